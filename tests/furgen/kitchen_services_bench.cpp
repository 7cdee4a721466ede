// Speed of building every catalogue row, and of the kitchen runs whose door
// and slab counts grow with the width.

#include "furgen/catalogue.h"
#include "furgen/kitchen.h"

#include <benchmark/benchmark.h>

namespace orvu::furgen {
namespace {

void BM_BuildEveryRow(benchmark::State& state) {
  for (auto _ : state)
    for (const GenModelSpec& row : FURNITURE()) benchmark::DoNotOptimize(build(row.key));
  state.SetItemsProcessed(state.iterations() * std::int64_t(FURNITURE().size()));
}
BENCHMARK(BM_BuildEveryRow)->Unit(benchmark::kMillisecond);

void BM_KitCounter(benchmark::State& state) {
  const double w = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kit_counter(w, 1800, 850, "u", "wood"));
}
BENCHMARK(BM_KitCounter)->Arg(3600)->Arg(36000)->Arg(360000);

void BM_KitWallcab(benchmark::State& state) {
  const double w = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kit_wallcab(w, 1800, 2100, "u", "dark"));
}
BENCHMARK(BM_KitWallcab)->Arg(3600)->Arg(36000)->Arg(360000);

}  // namespace
}  // namespace orvu::furgen
