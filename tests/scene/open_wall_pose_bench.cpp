// Cost of finding a wall lamp's wall on a storey of 1,000 walls, 50 of them arcs.

#include "models/project.h"
#include "scene_fixture.h"
#include "view3d/obj_lamp.h"
#include "view3d/scene_state.h"

#include <benchmark/benchmark.h>

#include <random>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;

namespace {

void BM_WallPose(benchmark::State& state) {
  M::Project p;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> pos(0, 60000), len(500, 5000);
  for (int i = 0; i < 1000; ++i) {
    const double x = pos(rng), y = pos(rng);
    auto w = i % 2 ? T::wall(x, y, x + len(rng), y) : T::wall(x, y, x, y + len(rng));
    if (i % 20 == 0) w->arc = 400;  // every twentieth an arc: 50 in all
    p.walls().push_back(w);
  }
  V::Scene s(p);
  const V::_FloorView st = s._storey();
  for (auto _ : state) {
    const auto pose = V::_wall_pose(st, pos(rng), pos(rng));
    benchmark::DoNotOptimize(pose);
  }
}
BENCHMARK(BM_WallPose)->Unit(benchmark::kMicrosecond);

}  // namespace
