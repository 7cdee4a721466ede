// Speed of building each vanity, appliance, cabinet, sofa and hob row, and of
// the corner sofa with a cold and with a warm texture-map memo.

#include "furgen/catalogue.h"
#include "furgen/rows.h"
#include "furgen/vanity.h"

#include <benchmark/benchmark.h>

namespace orvu::furgen {
namespace {

void BM_BuildVanityRows(benchmark::State& state) {
  static const std::vector<GenModelSpec> rows = vanity_rows();
  const GenModelSpec& row = rows[std::size_t(state.range(0))];
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
}
BENCHMARK(BM_BuildVanityRows)->DenseRange(0, 29);

// Every call starts from an empty memo, so both records are made anew.
void BM_SofaColdMaps(benchmark::State& state) {
  for (auto _ : state) {
    TextureMaps maps;
    benchmark::DoNotOptimize(sofa_corner(2800, 1800, 800, 1000, true, "wood", std::ref(maps)));
  }
}
BENCHMARK(BM_SofaColdMaps);

void BM_SofaWarmMaps(benchmark::State& state) {
  TextureMaps maps;
  maps("fabric");
  maps("wood");
  for (auto _ : state)
    benchmark::DoNotOptimize(sofa_corner(2800, 1800, 800, 1000, true, "wood", std::ref(maps)));
}
BENCHMARK(BM_SofaWarmMaps);

}  // namespace
}  // namespace orvu::furgen
