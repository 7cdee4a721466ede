// Speed of building each tree, TV, projection, console and Song-style row,
// and of the grille console and grille projection wall whose slats grow with
// the width.

#include "furgen/catalogue.h"
#include "furgen/tv_consoles.h"
#include "furgen/tv_projection.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace orvu::furgen {
namespace {

const std::vector<const GenModelSpec*>& family_rows() {
  static const std::vector<const GenModelSpec*> rows = [] {
    std::vector<const GenModelSpec*> out;
    for (const GenModelSpec& r : FURNITURE())
      if ((r.no >= 60 && r.no <= 63) || (r.no >= 188 && r.no <= 194) || (r.no >= 207 && r.no <= 209) ||
          (r.no >= 228 && r.no <= 233) || (r.no >= 249 && r.no <= 257))
        out.push_back(&r);
    return out;
  }();
  return rows;
}

void BM_BuildTvSongTreeRow(benchmark::State& state) {
  const GenModelSpec& row = *family_rows().at(std::size_t(state.range(0)));
  state.SetLabel(row.key);
  for (auto _ : state) benchmark::DoNotOptimize(build(row.key));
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
