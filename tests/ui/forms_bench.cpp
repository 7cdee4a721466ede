// One wall setter cycle (undo snapshot, regeneration, panel rebuild) and the
// uniform wall decoration on storeys of many walls; the fence ring of a room
// among them.

#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "support/plan_records.h"
#include "wallfence/wallfence.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace MW = orvu::mainwin;
namespace M = orvu::models;
using Sel = orvu::canvas::SelectionRef;

namespace {

// A window whose storey holds `n` walls: one closed 6 m x 4 m room, then rows
// of loose 4 m walls; the room's first wall is selected and decorated.
struct Plan {
  std::unique_ptr<MW::MainWindow> win;
  std::shared_ptr<M::Wall> first;

  explicit Plan(int n) : win(std::make_unique<MW::MainWindow>()) {
    auto& p = win->project;
    const double pts[][4] = {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}};
    for (const auto& c : pts)
      p.walls().push_back(orvu::test::make_wall(c[0], c[1], c[2], c[3], p.new_uid("w"), 200.0));
    for (int i = 4; i < n; ++i) {
      const double x = (i % 50) * 4000.0, y = 10000.0 + (i / 50) * 3000.0;
      p.walls().push_back(orvu::test::make_wall(x, y, x + 4000.0, y, p.new_uid("w"), 200.0));
    }
    first = p.walls().front();
    first->decor = orvu::Value{{"skirt_h", 120.0}, {"skirt_style", "round"}};
    p.invalidate_rooms();
    p.rooms();
    win->canvas().selection = Sel{"wall", first->uid};
    win->panel_prop->refresh(win->canvas().selection);
  }
  void drain() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    win->canvas()._undo.clear();  // keep snapshot trimming out of the timing
  }
};

void BM_SetWallThick(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  auto& panel = *plan.win->panel_prop;
  double t = 200.0;
  for (auto _ : state) {
    t = t == 200.0 ? 240.0 : 200.0;
    panel._set_wall_thick(plan.first->uid, t);
    state.PauseTiming();
    plan.drain();
    state.ResumeTiming();
  }
}

void BM_UniformWallDecor(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  auto& panel = *plan.win->panel_prop;
  for (auto _ : state) {
    panel._uniform_wall_decor(plan.first->uid);
    state.PauseTiming();
    plan.drain();
    state.ResumeTiming();
  }
}

void BM_ApplyFenceRing(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  auto& p = plan.win->project;
  const auto room = p.rooms()[0];
  bool wood = false;
  for (auto _ : state) {
    wood = !wood;
    benchmark::DoNotOptimize(
        orvu::wallfence::apply_fence_ring(p, *room, wood ? "fence_wood" : "fence_brick"));
  }
}

}  // namespace

BENCHMARK(BM_SetWallThick)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniformWallDecor)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyFenceRing)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
