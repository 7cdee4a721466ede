// Room function analysis and the structure check on generated storeys: what
// each edit pays (the rebuild runs the analysis, the canvas and the badge each
// inspect). A storey is a grid of 3 x 3.6 m rooms drawn as full-length grid
// lines, a door in every other partition, a window in every outer wall piece
// and a free window marker in every fifth room.

#include "conn/tnodes.h"
#include "diag/checks.h"
#include "diag/diag.h"
#include "models/project.h"
#include "models/room.h"
#include "zone/analysis.h"
#include "zone/zone.h"

#include "core/rooms/room_walls.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace M = orvu::models;
using orvu::testing::cwall;

namespace {


// A storey of about `rooms` rooms.
std::unique_ptr<M::Project> storey(int rooms) {
  auto p = std::make_unique<M::Project>("bench");
  const int nx = static_cast<int>(std::ceil(std::sqrt(double(rooms))));
  const int ny = (rooms + nx - 1) / nx;
  const double dx = 3000.0, dy = 3600.0;
  M::WallList ws;
  int seq = 0;
  for (int i = 0; i <= nx; ++i) ws.push_back(cwall(i * dx, 0, i * dx, ny * dy, "w" + std::to_string(++seq)));
  for (int j = 0; j <= ny; ++j) ws.push_back(cwall(0, j * dy, nx * dx, j * dy, "w" + std::to_string(++seq)));
  p->walls() = orvu::conn::ensure_t_nodes(ws, [&p](const std::string& t) { return p->new_uid(t); });
  int k = 0;
  for (const auto& w : p->walls()) {
    const auto ax = w->axis();
    const bool outer = (ax[0].x == 0 && ax[1].x == 0) || (ax[0].y == 0 && ax[1].y == 0) ||
                       (ax[0].x == nx * dx && ax[1].x == nx * dx) || (ax[0].y == ny * dy && ax[1].y == ny * dy);
    auto o = std::make_shared<M::Opening>();
    o->kind = outer ? "window" : "door";
    o->width = outer ? 1500.0 : 800.0;
    o->s = w->length() / 2 - o->width.value() / 2;
    o->uid = "op" + std::to_string(++k);
    if (outer || k % 2 == 0) w->openings.push_back(o);
  }
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      if ((i + j) % 5 == 0) {
        auto fp = std::make_shared<M::FreePart>();
        fp->part = "window_open";
        fp->cx = i * dx + dx / 2;
        fp->cy = j * dy + dy / 2;
        fp->uid = "fp" + std::to_string(i) + "_" + std::to_string(j);
        p->free_parts().push_back(fp);
      }
  p->invalidate_rooms();
  p->rooms();
  return p;
}

// The fewest rooms whose storey has at least `walls` walls: a grid of nx x ny
// rooms has (nx + 1)·ny + (ny + 1)·nx wall pieces once its lines are split.
int rooms_for_walls(int walls) {
  int rooms = 1;
  for (;; ++rooms) {
    const int nx = static_cast<int>(std::ceil(std::sqrt(double(rooms))));
    const int ny = (rooms + nx - 1) / nx;
    if ((nx + 1) * ny + (ny + 1) * nx >= walls) return rooms;
  }
}

void label(benchmark::State& state, M::Project& p) {
  state.SetLabel(std::to_string(p.walls().size()) + " walls, " + std::to_string(p.rooms().size()) + " rooms");
}

void analyze_each(benchmark::State& state, M::Project& p) {
  for (auto _ : state) benchmark::DoNotOptimize(orvu::zone::analyze(p, false));
  label(state, p);
}

void inspect_each(benchmark::State& state, M::Project& p) {
  for (auto _ : state) benchmark::DoNotOptimize(orvu::diag::inspect(p));
  label(state, p);
}

void BM_ZoneAnalyze(benchmark::State& state) { analyze_each(state, *storey(static_cast<int>(state.range(0)))); }
void BM_DiagInspect(benchmark::State& state) { inspect_each(state, *storey(static_cast<int>(state.range(0)))); }

// The two by the number of walls, as large plans grow.
void BM_ZoneAnalyzeWalls(benchmark::State& state) {
  analyze_each(state, *storey(rooms_for_walls(static_cast<int>(state.range(0)))));
}
void BM_DiagInspectWalls(benchmark::State& state) {
  inspect_each(state, *storey(rooms_for_walls(static_cast<int>(state.range(0)))));
}
// Without the memo: what the inspection of a changed storey costs.
void BM_DiagInspectFreshWalls(benchmark::State& state) {
  auto p = storey(rooms_for_walls(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(orvu::diag::_inspect_uncached(*p));
  label(state, *p);
}

void BM_ZoneApply(benchmark::State& state) {
  auto p = storey(static_cast<int>(state.range(0)));
  const orvu::Value res = orvu::zone::analyze(*p, false);
  for (auto _ : state) benchmark::DoNotOptimize(orvu::zone::apply(*p, res));
  label(state, *p);
}

// One edit as the window pays it: the rebuild (which analyses), the canvas
// marks' inspection and the badge's.
void BM_EditRebuildAndInspect(benchmark::State& state) {
  auto p = storey(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p->invalidate_rooms();
    benchmark::DoNotOptimize(p->rooms().size());
    benchmark::DoNotOptimize(orvu::diag::inspect(*p));
    benchmark::DoNotOptimize(orvu::diag::count(*p));
  }
  label(state, *p);
}

// Drags the inner upright wall piece nearest the middle of the storey `by` mm
// sideways, the ends of the pieces that meet it following, and rebuilds.
void drag_mid_wall(M::Project& p, double by) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const auto& w : p.walls())
    for (const auto& q : w->axis()) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  std::shared_ptr<M::Wall> best;
  double best_d = 1e300;
  for (const auto& w : p.walls()) {
    const auto ax = w->axis();
    if (ax[0].x != ax[1].x || ax[0].x <= x0 || ax[0].x >= x1) continue;
    const double d = std::abs(ax[0].x - mx) + std::abs((ax[0].y + ax[1].y) / 2 - my);
    if (d < best_d) best_d = d, best = w;
  }
  const auto ax = best->axis();
  const double half = best->thick.value() / 2 + 1e-6;
  for (const auto& w : p.walls()) {
    if (w == best) continue;
    for (auto [x, y] : {std::pair{&w->x1, &w->y1}, std::pair{&w->x2, &w->y2}})
      for (const auto& e : ax)
        if (std::abs(x->value() - e.x) < 1e-6 && std::abs(y->value() - e.y) <= half) *x = x->value() + by;
  }
  best->x1 = best->x1.value() + by;
  best->x2 = best->x2.value() + by;
  p.invalidate_rooms();
  p.rooms();
}

// The analysis the room rebuild runs at one step of a wall drag: the storey
// and the same storey with its middle wall dragged 150 mm, by turns. Second
// argument 1: with the memo of the step before (as the rebuild runs it), 0:
// every record made afresh.
void BM_ZoneAssignDrag(benchmark::State& state) {
  const int rooms = rooms_for_walls(static_cast<int>(state.range(0)));
  auto a = storey(rooms), b = storey(rooms);
  drag_mid_wall(*b, 150.0);
  // The rooms as the rebuild hands them over: named and typed from the stored
  // entries only (none here), before the analysis names them.
  const auto fresh = [](M::Project& p) {
    std::vector<std::shared_ptr<M::Room>> out;
    for (const auto& r : p.rooms()) {
      out.push_back(std::make_shared<M::Room>(*r));
      out.back()->name.clear();
      out.back()->room_type.clear();
    }
    return out;
  };
  const auto ra = fresh(*a), rb = fresh(*b);
  int i = 0;
  for (auto _ : state) {
    const bool on_a = i++ % 2 == 0;
    M::Project& p = on_a ? *a : *b;
    const auto& rooms = on_a ? ra : rb;
    if (state.range(1)) benchmark::DoNotOptimize(orvu::zone::analyze_assign(p, rooms, false));
    else benchmark::DoNotOptimize(orvu::zone::_analyze_assign(p, rooms, false, nullptr, nullptr));
  }
  label(state, *a);
}

}  // namespace

BENCHMARK(BM_ZoneAssignDrag)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneAnalyze)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagInspect)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneAnalyzeWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagInspectWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagInspectFreshWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneApply)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditRebuildAndInspect)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
