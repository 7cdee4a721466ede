// Ring clean-up and polygon inset of long outlines (traced or imported rings
// with tens of thousands of points).

#include "geom/inset.h"
#include "geom/ring.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace G = orvu::geom;

namespace {

// A star of n corners (radii alternating 100 m and 99 m), each followed by the
// midpoint of its edge, which the clean-up removes.
G::Ring star_with_midpoints(int n) {
  auto corner = [n](int i) {
    const double a = 2 * std::numbers::pi * i / n, rad = i % 2 ? 99000.0 : 100000.0;
    return G::Point{rad * std::cos(a), rad * std::sin(a)};
  };
  G::Ring r;
  for (int i = 0; i < n; ++i) {
    const G::Point p = corner(i), q = corner((i + 1) % n);
    r.push_back(p);
    r.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2});
  }
  return r;
}

void BM_CleanRing(benchmark::State& state) {
  const G::Ring r = star_with_midpoints(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(G::clean_ring(r));
  state.SetLabel(std::to_string(r.size()) + " points");
}
BENCHMARK(BM_CleanRing)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InsetPolygon(benchmark::State& state) {
  const G::Ring r = star_with_midpoints(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(G::inset_polygon(r, 100.0));
  state.SetLabel(std::to_string(r.size()) + " points");
}
BENCHMARK(BM_InsetPolygon)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
