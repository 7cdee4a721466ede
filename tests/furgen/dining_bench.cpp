// Speed of building each dining and living-area row, of the woven band and
// of the ellipsoid at growing segment counts.

#include "furgen/catalogue.h"
#include "furgen/dining_kit.h"
#include "furgen/plants.h"
#include "furgen/rows.h"

#include <benchmark/benchmark.h>

namespace orvu::furgen {
namespace {

void BM_BuildDining(benchmark::State& state) {
  static const std::vector<GenModelSpec> rows = dining_rows();
  const GenModelSpec& row = rows[std::size_t(state.range(0))];
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
}
BENCHMARK(BM_BuildDining)->DenseRange(0, 25);

void BM_Weave(benchmark::State& state) {
  const int seg = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(_weave(140, 170, 16, 92, 4, seg, 0.02));
}
BENCHMARK(BM_Weave)->Arg(8)->Arg(64)->Arg(512);

void BM_Sphere(benchmark::State& state) {
  const int seg = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(sphere(0, 0, 0, 50, seg, 7, 0.94));
}
BENCHMARK(BM_Sphere)->Arg(8)->Arg(64)->Arg(512);

}  // namespace
}  // namespace orvu::furgen
