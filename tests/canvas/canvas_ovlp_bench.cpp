// One ghost frame of an ordinary item (the click's pose, the wall stop and
// the room-gap rays) and the grown outline of one wall, on generated storeys
// of walls in a grid of 3 m rooms with 2,000 items. Rooms and wall solids are
// built once before timing, as the paint finds them in their caches.

#include "canvas/canvas.h"
#include "models/project.h"
#include "models/room.h"

#include <benchmark/benchmark.h>

#include <QPainterPath>

#include <memory>
#include <string>

namespace M = orvu::models;
namespace C = orvu::canvas;

namespace {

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
    p.walls().push_back(w);
  };
  for (int r = 0; r <= side && made < n; ++r)
    for (int i = 0; i < side && made < n; ++i) {
      wall(i * 3000, r * 3000, (i + 1) * 3000, r * 3000);
      if (made < n) wall(r * 3000, i * 3000, r * 3000, (i + 1) * 3000);
    }
  for (int i = 0; i < 2000; ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->uid = "f" + std::to_string(i);
    f->key = "cabinet";
    f->cx = (i % side) * 3000 + 1500;
    f->cy = (i / side % side) * 3000 + 1200;
    p.furnitures().push_back(f);
  }
}

struct Fixture {
  M::Project project;
  std::unique_ptr<C::Canvas> canvas;
  explicit Fixture(int n) {
    storey(project, n);
    canvas = std::make_unique<C::Canvas>(project);
    canvas->k = 0.1;
    project.rooms();
    canvas->_wall_solids();
  }
};

void BM_GhostFrame(benchmark::State& state) {
  Fixture fx(int(state.range(0)));
  C::Canvas& c = *fx.canvas;
  const orvu::geom::Point at{4470, 4330};  // inside a room, clear of its walls
  for (auto _ : state) {
    const C::PlacePose pose = c._place_pose("cabinet", at);
    const auto gaps = c._probe_gaps(pose.at.x, pose.at.y, 300, 200);
    benchmark::DoNotOptimize(gaps);
  }
}
BENCHMARK(BM_GhostFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_WallHiPath(benchmark::State& state) {
  Fixture fx(int(state.range(0)));
  C::Canvas& c = *fx.canvas;
  const auto w = fx.project.walls()[fx.project.walls().size() / 2];
  for (auto _ : state) {
    const QPainterPath path = c._wall_hi_path(w, 15.0);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_WallHiPath)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
