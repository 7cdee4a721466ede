// Cost of the wall tool's snapping chain (wall snap, partition guides and
// their snap), which the preview runs on every pointer move, and of a
// rebuild of the clickable length labels, on generated storeys of 3 m rooms.

#include "canvas/canvas.h"
#include "models/project.h"
#include "models/room.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;
namespace G = orvu::geom;

namespace {

// About n walls: a grid of 3000 mm rooms on 200 mm walls.
void storey(M::Project& p, int n) {
  int side = 1;
  while (2 * side * (side + 1) < n) ++side;
  int made = 0;
  const auto wall = [&](double x1, double y1, double x2, double y2) {
    auto w = std::make_shared<M::Wall>();
    w->uid = "w" + std::to_string(made++);
    w->x1 = x1;
    w->y1 = y1;
    w->x2 = x2;
    w->y2 = y2;
    w->thick = 200.0;
    p.walls().push_back(w);
  };
  for (int r = 0; r <= side && made < n; ++r)
    for (int i = 0; i < side && made < n; ++i) {
      wall(i * 3000, r * 3000, (i + 1) * 3000, r * 3000);
      if (made < n) wall(r * 3000, i * 3000, r * 3000, (i + 1) * 3000);
    }
}

struct Fixture {
  explicit Fixture(int n) : canvas(project) {
    storey(project, n);
    canvas.resize(1200, 900);
    canvas.k = 0.1;
    project.rooms();
  }
  M::Project project;
  C::Canvas canvas;
};

void BM_WallChain(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  const G::Point start{1500, 1400};
  const auto room = f.canvas._slab_room_at(start.x, start.y);
  int i = 0;
  for (auto _ : state) {
    const G::Point p{2900.0 + (i++ % 40), 1440.0};
    const G::Point s = f.canvas._wall_snap(start, p);
    benchmark::DoNotOptimize(f.canvas._slab_guide_snap(start, s));
    if (room)
      if (const auto b = orvu::slab::clear_box(*room))
        benchmark::DoNotOptimize(f.canvas._slab_guides(*room, *b, true));
  }
}
BENCHMARK(BM_WallChain)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LengthLabelRebuild(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    f.canvas._dim_lab_sig.reset();  // force the rebuild
    f.canvas.k = 0.1 + 1e-4 * (i++ % 2);
    benchmark::DoNotOptimize(f.canvas._dim_lab_hits().size());
  }
}
BENCHMARK(BM_LengthLabelRebuild)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LengthLabelCached(benchmark::State& state) {
  Fixture f(int(state.range(0)));
  f.canvas._dim_lab_hits();
  for (auto _ : state) benchmark::DoNotOptimize(f.canvas._dim_lab_hits().size());
}
BENCHMARK(BM_LengthLabelCached)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
