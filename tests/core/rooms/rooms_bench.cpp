// Wall network repair and room detection on generated storeys: what every
// wall edit (and every save) pays. Each house is drawn as 4 outer walls and
// 4 partitions running wall to wall, so the repair finds T and X junctions
// and cuts every wall into three; the rooms come from the repaired walls.

#include "canvas/bench_plans.h"
#include "conn/tnodes.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "rooms/rooms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace M = orvu::models;

namespace {

std::shared_ptr<M::Wall> centre_wall(double x1, double y1, double x2, double y2, int& seq) {
  const auto n = orvu::geom::wall_out_normal({x1, y1}, {x2, y2});
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1 - n.x * 100.0;
  w->y1 = y1 - n.y * 100.0;
  w->x2 = x2 - n.x * 100.0;
  w->y2 = y2 - n.y * 100.0;
  w->thick = 200.0;
  w->uid = "w" + std::to_string(++seq);
  return w;
}

// About `count` walls: houses of 3 x 3 rooms of 3 m, 2 m apart.
M::WallList plan(int count) {
  M::WallList ws;
  int seq = 0;
  const int houses = std::max(1, count / 8);
  const int per_row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(houses))));
  for (int h = 0; h < houses; ++h) {
    const double x0 = (h % per_row) * 11000.0, y0 = (h / per_row) * 11000.0, s = 9000.0;
    ws.push_back(centre_wall(x0, y0, x0 + s, y0, seq));
    ws.push_back(centre_wall(x0 + s, y0, x0 + s, y0 + s, seq));
    ws.push_back(centre_wall(x0 + s, y0 + s, x0, y0 + s, seq));
    ws.push_back(centre_wall(x0, y0 + s, x0, y0, seq));
    for (double k : {3000.0, 6000.0}) {
      ws.push_back(centre_wall(x0 + k, y0, x0 + k, y0 + s, seq));
      ws.push_back(centre_wall(x0, y0 + k, x0 + s, y0 + k, seq));
    }
  }
  return ws;
}

M::WallList copies(const M::WallList& ws) {
  M::WallList out;
  out.reserve(ws.size());
  for (const auto& w : ws) out.push_back(std::make_shared<M::Wall>(*w));
  return out;
}

void BM_EnsureTNodes(benchmark::State& state) {
  const auto drawn = plan(static_cast<int>(state.range(0)));
  M::Project p;
  std::size_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = copies(drawn);
    state.ResumeTiming();
    out = orvu::conn::ensure_t_nodes(ws, [&p](const std::string& tag) { return p.new_uid(tag); }).size();
  }
  state.SetLabel(std::to_string(drawn.size()) + " walls -> " + std::to_string(out));
}

void BM_RebuildRooms(benchmark::State& state) {
  M::Project p;
  p.walls() = orvu::conn::ensure_t_nodes(plan(static_cast<int>(state.range(0))),
                                         [&p](const std::string& tag) { return p.new_uid(tag); });
  std::size_t rooms = 0;
  for (auto _ : state) {
    p.invalidate_rooms();
    rooms = p.rooms().size();
  }
  state.SetLabel(std::to_string(p.walls().size()) + " walls, " + std::to_string(rooms) + " rooms");
}

// A rebuild after the storey's walls were all replaced, as after a colour
// pick: by turns two repaired plans of different sizes, each time as new
// records the network repair just returned, so nothing kept matches.
void BM_RebuildRoomsFresh(benchmark::State& state) {
  M::Project p;
  const int n = static_cast<int>(state.range(0));
  auto shifted = [](M::WallList ws, double d) {
    for (auto& w : ws) {
      w->x1 = w->x1.value() + d, w->y1 = w->y1.value() + d;
      w->x2 = w->x2.value() + d, w->y2 = w->y2.value() + d;
    }
    return ws;
  };
  // The same uids for the same plan, so that the room data stays as large.
  int seq = 0;
  const auto uid = [&seq](const std::string& tag) { return tag + "p" + std::to_string(++seq); };
  const M::WallList drawn[2] = {plan(n), shifted(plan(n + 80), 7.0)};
  p.walls() = orvu::conn::ensure_t_nodes(copies(drawn[1]), uid);
  p.rooms();
  std::size_t rooms = 0;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    seq = 0;
    p.walls() = orvu::conn::ensure_t_nodes(copies(drawn[i++ % 2]), uid);
    p.invalidate_rooms();
    state.ResumeTiming();
    rooms = p.rooms().size();
  }
  state.SetLabel(std::to_string(p.walls().size()) + " walls, " + std::to_string(rooms) + " rooms");
}

// The same with a ground ring beam on every wall: each rebuild asks which
// beams no wall carries, to close rooms along them.
void BM_RebuildRoomsRingBeams(benchmark::State& state) {
  M::Project p;
  p.walls() = orvu::conn::ensure_t_nodes(plan(static_cast<int>(state.range(0))),
                                         [&p](const std::string& tag) { return p.new_uid(tag); });
  const int beams = p.gen_ring_beam();
  std::size_t rooms = 0;
  for (auto _ : state) {
    p.invalidate_rooms();
    rooms = p.rooms().size();
  }
  state.SetLabel(std::to_string(p.walls().size()) + " walls, " + std::to_string(beams) + " ring beams, " +
                 std::to_string(rooms) + " rooms");
}

// One edit as the canvas runs it: repair, store, rebuild.
void BM_EditCycle(benchmark::State& state) {
  const auto drawn = plan(static_cast<int>(state.range(0)));
  M::Project p;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = copies(drawn);
    state.ResumeTiming();
    p.walls() = orvu::conn::ensure_t_nodes(ws, [&p](const std::string& tag) { return p.new_uid(tag); });
    p.invalidate_rooms();
    benchmark::DoNotOptimize(p.rooms().size());
  }
}

// A live wall drag as the canvas runs it on a grid of 3 m rooms: the middle
// partition moved 300 mm and back, the walls unrepaired, the rooms rebuilt.
struct DragPlan {
  explicit DragPlan(int n) {
    const int side = orvu::test::wall_grid(p, n);
    const double x = 3000.0 * (side / 2), y = 3000.0 * (side / 2) + 1500.0;
    for (const auto& w : p.walls())
      if (w->x1.value() == x && w->x2.value() == x && std::min(w->y1.value(), w->y2.value()) < y &&
          std::max(w->y1.value(), w->y2.value()) > y)
        moved = w;
    base = moved->x1.value();
  }
  // The step of iteration i: the wall out and back by turns.
  void step(int i) {
    const double x = base + (i % 2 ? 300.0 : 0.0);
    moved->x1 = x;
    moved->x2 = x;
  }
  M::Project p;
  std::shared_ptr<M::Wall> moved;
  double base = 0.0;
};

// The face walk and outlines of one drag step on the repaired walls, with the
// storey's memo (second argument 1) or without.
void BM_FacesOfDragStep(benchmark::State& state) {
  DragPlan d(static_cast<int>(state.range(0)));
  std::array<orvu::rooms::PrepList, 2> prepared;
  for (int i = 0; i < 2; ++i) {
    d.step(i);
    orvu::rooms::PrepList all;
    for (const auto& w : d.p.walls()) all.push_back({w, false, false});
    prepared[static_cast<std::size_t>(i)] = orvu::rooms::_with_t_nodes(orvu::rooms::_expand_arcs(all));
  }
  std::shared_ptr<orvu::rooms::FaceMemo> memo;
  const bool with_memo = state.range(1) != 0;
  std::size_t faces = 0;
  int i = 0;
  for (auto _ : state) {
    const auto& arr = prepared[static_cast<std::size_t>(++i % 2)];
    faces = with_memo ? orvu::rooms::_faces_of(arr, memo).size() : orvu::rooms::_faces_of(arr).size();
  }
  state.SetLabel(std::to_string(prepared[0].size()) + " edges, " + std::to_string(faces) + " faces");
}

// The whole rebuild of one drag step.
void BM_RebuildRoomsDragStep(benchmark::State& state) {
  DragPlan d(static_cast<int>(state.range(0)));
  d.p.rooms();
  int i = 0;
  std::size_t rooms = 0;
  for (auto _ : state) {
    d.step(++i);
    d.p.invalidate_rooms();
    rooms = d.p.rooms().size();
  }
  state.SetLabel(std::to_string(d.p.walls().size()) + " walls, " + std::to_string(rooms) + " rooms");
}

// The walls alone of a storey of about n walls in a grid of 3 m rooms and its middle partition,
// the wall a drag moves; `repaired` runs the network repair first, as every
// edit but a drag in progress leaves the walls.
struct DragWalls {
  DragWalls(int n, bool repaired) {
    M::Project p("g");
    side = orvu::test::wall_grid(p, n);
    walls = p.walls();
    if (repaired) walls = orvu::conn::ensure_t_nodes(walls, [&p](const std::string& tag) { return p.new_uid(tag); });
    const double x = 3000.0 * (side / 2), y = 3000.0 * (side / 2) + 1500.0;
    for (const auto& w : walls)
      if (w->x1.value() == x && w->x2.value() == x && std::min(w->y1.value(), w->y2.value()) < y &&
          std::max(w->y1.value(), w->y2.value()) > y)
        moved = w;
  }
  // The partition 300 mm off its place and back, by turns.
  void step() {
    const double dx = (++i % 2 ? 300.0 : -300.0);
    moved->x1 = moved->x1.value() + dx;
    moved->x2 = moved->x2.value() + dx;
  }
  int side = 1, i = 0;
  M::WallList walls;
  std::shared_ptr<M::Wall> moved;
};

// One step of a wall drag through room finding, with the storey's memo
// (range(1): the walls repaired first) or without (range(2) = 0).
void BM_FindRoomsDragStep(benchmark::State& state) {
  DragWalls plan(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!plan.moved) {
    state.SkipWithError("no partition to drag");
    return;
  }
  const bool memo = state.range(2) != 0;
  orvu::rooms::FindMemo fm;
  if (memo) orvu::rooms::find_room_polygons(plan.walls, {}, fm);
  std::size_t faces = 0;
  for (auto _ : state) {
    plan.step();
    faces = memo ? orvu::rooms::find_room_polygons(plan.walls, {}, fm).size()
                 : orvu::rooms::find_room_polygons(plan.walls).size();
  }
  state.SetLabel(std::to_string(plan.walls.size()) + " walls, " + std::to_string(faces) + " faces");
}

// The junction repair alone in the same step.
void BM_TNodesDragStep(benchmark::State& state) {
  DragWalls plan(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!plan.moved) {
    state.SkipWithError("no partition to drag");
    return;
  }
  const bool memo = state.range(2) != 0;
  std::shared_ptr<orvu::rooms::PrepMemo> pm;
  auto prep = [&plan] {
    orvu::rooms::PrepList all;
    for (const auto& w : plan.walls) all.push_back({w, false, false});
    return all;
  };
  if (memo) orvu::rooms::_with_t_nodes(prep(), 1.0, pm);
  std::size_t out = 0;
  for (auto _ : state) {
    plan.step();
    out = memo ? orvu::rooms::_with_t_nodes(prep(), 1.0, pm).size() : orvu::rooms::_with_t_nodes(prep(), 1.0).size();
  }
  state.SetLabel(std::to_string(plan.walls.size()) + " walls -> " + std::to_string(out));
}

// The rebuild at the release of a wall drag: the middle partition of the
// repaired grid dragged 300 mm and back by turns in two steps that rebuild
// the rooms on the unrepaired walls, as the canvas does, then the network
// repaired (all untimed) and the rooms rebuilt with what was kept.
void BM_RebuildRoomsRelease(benchmark::State& state) {
  M::Project p("g");
  const int side = orvu::test::wall_grid(p, static_cast<int>(state.range(0)));
  const auto uid = [&p](const std::string& tag) { return p.new_uid(tag); };
  p.walls() = orvu::conn::ensure_t_nodes(p.walls(), uid);
  const double x = 3000.0 * (side / 2), y = 3000.0 * (side / 2) + 1500.0;
  std::string moved;
  for (const auto& w : p.walls())
    if (w->x1.value() == x && w->x2.value() == x && std::min(w->y1.value(), w->y2.value()) < y &&
        std::max(w->y1.value(), w->y2.value()) > y)
      moved = w->uid;
  if (moved.empty()) {
    state.SkipWithError("no partition to drag");
    return;
  }
  p.rooms();
  int i = 0;
  std::size_t rooms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double dx = ++i % 2 ? 150.0 : -150.0;
    for (int step = 0; step < 2; ++step) {
      for (const auto& w : p.walls())
        if (w->uid == moved) w->x1 = w->x1.value() + dx, w->x2 = w->x2.value() + dx;
      p.invalidate_rooms();
      p.rooms();
    }
    p.walls() = orvu::conn::ensure_t_nodes(p.walls(), uid);
    p.invalidate_rooms();
    state.ResumeTiming();
    rooms = p.rooms().size();
  }
  state.SetLabel(std::to_string(p.walls().size()) + " walls, " + std::to_string(rooms) + " rooms");
}

// The room finder's junction repair with a fresh memo right after the network
// repair, as after a colour pick: on the list the repair returned as a fixpoint
// (range(1) = 1), or with that fixpoint forgotten, so that the passes run.
void BM_TNodesAfterRepair(benchmark::State& state) {
  const auto drawn = plan(static_cast<int>(state.range(0)));
  const bool settled = state.range(1) != 0;
  M::Project p;
  std::size_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orvu::rooms::PrepList all;
    for (auto& w : orvu::conn::ensure_t_nodes(copies(drawn), [&p](const std::string& tag) { return p.new_uid(tag); }))
      all.push_back({w, false, false});
    if (!settled) orvu::conn::_forget_settled();
    std::shared_ptr<orvu::rooms::PrepMemo> memo;
    state.ResumeTiming();
    out = orvu::rooms::_with_t_nodes(all, 1.0, memo).size();
  }
  state.SetLabel(std::to_string(out) + " walls");
}

}  // namespace

BENCHMARK(BM_TNodesAfterRepair)
    ->ArgsProduct({{1000, 5000}, {0, 1}})
    ->ArgNames({"walls", "settled"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacesOfDragStep)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRoomsDragStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRoomsRelease)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRoomsDragStep)
    ->ArgsProduct({{1000, 5000}, {0, 1}, {0, 1}})
    ->ArgNames({"walls", "repaired", "memo"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TNodesDragStep)
    ->ArgsProduct({{1000, 5000}, {0, 1}, {0, 1}})
    ->ArgNames({"walls", "repaired", "memo"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnsureTNodes)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRooms)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRoomsFresh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRoomsRingBeams)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditCycle)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
