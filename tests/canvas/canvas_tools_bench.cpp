// Cost of the wall tool's snapping chain (wall snap, partition guides and
// their snap), which the preview runs on every pointer move, and of a
// rebuild of the clickable length labels, on generated storeys of 3 m rooms.

#include "bench_plans.h"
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

struct Fixture {
  explicit Fixture(int n) : canvas(project) {
    orvu::test::wall_grid(project, n, 200.0);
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
