// Corner solve of a storey-sized wall grid: a full solve, and a memo hit on unchanged walls
// (what every repaint pays).

#include "geom/wall_joint.h"
#include "geom/walls.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace G = orvu::geom;

namespace {

// n x n rooms of 3 m, each grid edge one 200 mm wall.
std::vector<G::WallGeom> grid(int n) {
  std::vector<G::WallGeom> ws;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j < n; ++j) {
      ws.push_back({nullptr, {j * 3000.0, i * 3000.0}, {(j + 1) * 3000.0, i * 3000.0}, 200, 0});
      ws.push_back({nullptr, {i * 3000.0, j * 3000.0}, {i * 3000.0, (j + 1) * 3000.0}, 200, 0});
    }
  }
  return ws;
}

void BM_CornerSolveFresh(benchmark::State& state) {
  const auto ws = grid(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(G::_corner_solve(ws));
  state.SetLabel(std::to_string(ws.size()) + " walls");
}
BENCHMARK(BM_CornerSolveFresh)->Arg(5)->Arg(10)->Arg(20);

void BM_CornerSolveMemoHit(benchmark::State& state) {
  const auto ws = grid(static_cast<int>(state.range(0)));
  G::corner_solve(ws);
  for (auto _ : state) benchmark::DoNotOptimize(G::corner_solve(ws));
  state.SetLabel(std::to_string(ws.size()) + " walls");
}
BENCHMARK(BM_CornerSolveMemoHit)->Arg(5)->Arg(10)->Arg(20);

void BM_WallSolids(benchmark::State& state) {
  const auto ws = grid(static_cast<int>(state.range(0)));
  const auto sol = G::corner_solve(ws);
  for (auto _ : state) {
    for (const auto& w : ws) benchmark::DoNotOptimize(G::wall_solid(w, sol));
  }
}
BENCHMARK(BM_WallSolids)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
