// Speed of the kernel's extrusion, the rug pile field and building every
// catalogue row.

#include "furgen/beds_bath.h"
#include "furgen/catalogue.h"
#include "furgen/kernel.h"

#include <benchmark/benchmark.h>

namespace orvu::furgen {
namespace {

// Times three generators with Google Benchmark: the arguments registered below each function set
// the input size or pick the row, set-up stays outside the timed loop, and DoNotOptimize keeps the
// unused results from being discarded.
void BM_Prism(benchmark::State& state) {
  const Outline poly = ellipse(0, 0, 500, 300, int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(prism(poly, 0, 100));
}
BENCHMARK(BM_Prism)->Arg(16)->Arg(256)->Arg(4096);

void BM_NapFaces(benchmark::State& state) {
  const int nx = int(state.range(0)), ny = int(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(_nap_faces(1600, 2300, 18, 1.1, nx, ny, 1.0));
}
BENCHMARK(BM_NapFaces)->Args({22, 32})->Args({220, 320})->Args({1000, 1000});

void BM_Build(benchmark::State& state) {
  const GenModelSpec& row = FURNITURE().rows()[std::size_t(state.range(0))];
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
}
// Both ends count, so rows 0 to 20 are indexed and the catalogue must hold at least 21.
BENCHMARK(BM_Build)->DenseRange(0, 20);

}  // namespace
}  // namespace orvu::furgen
