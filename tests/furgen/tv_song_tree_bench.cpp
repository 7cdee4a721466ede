// Speed of building each tree, TV, projection, console and Song-style row,
// and of the grille console and grille projection wall whose slats grow with
// the width.

#include "furgen/catalogue.h"
#include "furgen/tv_consoles.h"
#include "furgen/tv_projection.h"
#include "row_bench.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows =
      bench::rows_numbered({{60, 63}, {188, 194}, {207, 209}, {228, 233}, {249, 257}});
  return rows;
}

void BM_BuildTvSongTreeRow(benchmark::State& state) {
  bench::build_row(state, family_rows());
}
BENCHMARK(BM_BuildTvSongTreeRow)->DenseRange(0, 28);

void BM_ConsoleGrille(benchmark::State& state) {
  const double w = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(tv_console_grille(w, 400.0, 430.0));
}
BENCHMARK(BM_ConsoleGrille)->Arg(2000)->Arg(20000)->Arg(200000);

void BM_ProjectionWallGrille(benchmark::State& state) {
  const double w = double(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(tvwall_projection(w, 240.0, 2500.0, "grille"));
}
BENCHMARK(BM_ProjectionWallGrille)->Arg(2000)->Arg(20000)->Arg(200000);

}  // namespace
}  // namespace orvu::furgen
