// Room function analysis and the structure check on generated storeys: what
// each edit pays (the rebuild runs the analysis, the canvas and the badge each
// inspect). A storey is a grid of 3 x 3.6 m rooms drawn as full-length grid
// lines, a door in every other partition, a window in every outer wall piece
// and a free window marker in every fifth room.

#include "conn/tnodes.h"
#include "diag/diag.h"
#include "models/project.h"
#include "models/room.h"
#include "zone/zone.h"

#include "core/rooms/room_walls.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BM_ZoneAnalyze)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagInspect)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneAnalyzeWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagInspectWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneApply)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditRebuildAndInspect)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
