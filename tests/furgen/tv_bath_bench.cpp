// Speed of building each TV, art and bathroom row, and of the two TV walls
// whose piece counts grow with the width.

#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"
#include "row_bench.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows = bench::rows_numbered({{47, 77}});
  return rows;
}

void BM_BuildTvBathRow(benchmark::State& state) {
  bench::build_row(state, family_rows());
}
BENCHMARK(BM_BuildTvBathRow)->DenseRange(0, 26);

void BM_SlatWall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tvwall_wood_slat(double(state.range(0))));
}
BENCHMARK(BM_SlatWall)->Arg(2000)->Arg(4000)->Arg(8000);

void BM_VitrineWall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tvwall_glass_vitrine(double(state.range(0))));
}
BENCHMARK(BM_VitrineWall)->Arg(2000)->Arg(4000)->Arg(8000);

}  // namespace
}  // namespace orvu::furgen
