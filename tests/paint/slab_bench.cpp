// Slab boards and timber floors at storey scale: the snapping that runs on
// every cursor move, the take-off over many rooms, and the timber-floor planner.

#include "models/project.h"
#include "models/records.h"
#include "paint_helpers.h"
#include "slab/slab_report.h"
#include "slab/snap_board.h"
#include "woodfloor/woodfloor.h"

#include <benchmark/benchmark.h>

namespace SL = orvu::slab;
namespace WLF = orvu::woodfloor;
using namespace paint_test;

namespace {

// A 6 x 12 m room and n placed items, every tenth a slab board on a cell.
void BM_SnapBoard(benchmark::State& state) {
  auto r = room(rect_ring(120, 120, 5880, 11880), "r");
  r->outer = rect_ring(0, 0, 6000, 12000);
  std::vector<std::shared_ptr<M::FurnitureItem>> placed;
  for (int i = 0; i < state.range(0); ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = i % 10 == 0 ? "slab_pc_600_3000" : "sofa";
    f->cx = 3000.0;
    f->cy = 300.0 + 610.0 * (i % 19);
    placed.push_back(f);
  }
  double x = 0;
  for (auto _ : state) {
    x = x > 5000 ? 100 : x + 37;
    benchmark::DoNotOptimize(SL::snap_board(*r, "slab_pc_600_3000", x, 6000, placed));
  }
}
BENCHMARK(BM_SnapBoard)->Arg(10)->Arg(100)->Arg(1000);

// A precast upper storey of n rooms 3.6 x 4.2 m.
void BM_FloorStats(benchmark::State& state) {
  M::Project p;
  p.slab_kind = "precast";
  p.add_floor();
  std::vector<std::shared_ptr<M::Room>> rooms;
  for (int i = 0; i < state.range(0); ++i) {
    const double x = (i % 30) * 4000.0, y = (i / 30) * 5000.0;
    auto r = room(rect_ring(x + 120, y + 120, x + 3480, y + 4080), "k" + std::to_string(i));
    r->outer = rect_ring(x, y, x + 3600, y + 4200);
    rooms.push_back(r);
  }
  set_rooms(p, rooms);
  for (auto _ : state) benchmark::DoNotOptimize(SL::floor_stats(p, 1));
}
BENCHMARK(BM_FloorStats)->Arg(10)->Arg(100)->Arg(1000);

// A hall of w x d metres.
void BM_PlanRoom(benchmark::State& state) {
  const double w = state.range(0) * 1000.0, d = state.range(1) * 1000.0;
  auto r = room(rect_ring(0, 0, w, d), "hall");
  for (auto _ : state) benchmark::DoNotOptimize(WLF::plan_room(*r));
}
BENCHMARK(BM_PlanRoom)->Args({5, 5})->Args({20, 30})->Args({100, 100})->Unit(benchmark::kMillisecond);

}  // namespace
