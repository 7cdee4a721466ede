// Speed of building each boundary-wall and gate row, and of the walls and
// the gate whose members grow with the run.

#include "furgen/catalogue.h"
#include "furgen/fences.h"
#include "furgen/gates.h"

#include <benchmark/benchmark.h>

#include <string>

namespace orvu::furgen {
namespace {

// One benchmark per row, named after its key.
[[maybe_unused]] const bool rows_registered = [] {
  for (const GenModelSpec& row : FURNITURE()) {
    if (row.no < 156 || row.no > 169) continue;
    const std::string key = row.key;
    benchmark::RegisterBenchmark(("BM_BuildFenceGateRow/" + key).c_str(), [key](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(build(key));
    });
  }
  return true;
}();

void BM_FenceGateWidth(benchmark::State& state, Groups (*gen)(double, double, double), double l, double h) {
  for (auto _ : state) benchmark::DoNotOptimize(gen(double(state.range(0)), l, h));
}
BENCHMARK_CAPTURE(BM_FenceGateWidth, fence_iron, fence_iron, 160.0, 1800.0)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000);
BENCHMARK_CAPTURE(BM_FenceGateWidth, fence_bamboo, fence_bamboo, 140.0, 1600.0)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000);
BENCHMARK_CAPTURE(BM_FenceGateWidth, gate_brick_iron, gate_brick_iron, 240.0, 2750.0)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000);

}  // namespace
}  // namespace orvu::furgen
