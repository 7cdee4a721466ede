// Cost of building a furnished house and of finding wall lamps' walls.

#include "bench_house.h"
#include "view3d/obj_lamp.h"
#include "view3d/scene_state.h"

#include <benchmark/benchmark.h>

namespace {

namespace M = orvu::models;
namespace V = orvu::view3d;

// Stairs, ceiling and wall lamps, pillars, gates and holes spread over every storey.
void furnish(M::Project& p, int items) {
  const char* keys[] = {"stair", "lamp_wall_up", "pillar", "hole_circle", "lib_gate_3000", "niche"};
  for (int k = 0; k < p.floor_count(); ++k) {
    p.cur = k;
    for (int i = 0; i < items / p.floor_count(); ++i) {
      auto f = std::make_shared<M::FurnitureItem>();
      f->key = keys[i % 6];
      f->cx = 1500 + 3000 * (i % 20), f->cy = 1500 + 3000 * (i / 20);
      p.furnitures().push_back(f);
    }
  }
  p.cur = 0;
}

void BM_BuildFurnished(benchmark::State& state) {
  M::Project p;
  orvu::scenetest::make_house(p, 1000, 3);
  furnish(p, 300);
  V::Scene s(p);
  s.door_open = 100.0;
  for (auto _ : state) {
    s.mark_dirty();
    s._build();
    benchmark::DoNotOptimize(s._faces.data());
  }
  state.counters["faces"] = double(s._faces.size());
}
BENCHMARK(BM_BuildFurnished)->Unit(benchmark::kMillisecond);

void BM_WallPose(benchmark::State& state) {
  M::Project p;
  orvu::scenetest::make_house(p, 1000, 1);  // every 40th wall an arc: 25 of 1,000
  V::_FloorView st(p, 0);
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(V::_wall_pose(st, 1234.0 + x, 2345.0));
    x = x > 30000.0 ? 0.0 : x + 97.0;
  }
}
BENCHMARK(BM_WallPose)->Unit(benchmark::kMicrosecond);

}  // namespace
