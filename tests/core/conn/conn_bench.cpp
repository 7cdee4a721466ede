// Wall network repair on storey-sized grid plans: a plan as drawn (every room
// edge one wall, drawn on the grid lines, so every end still has to be brought
// onto the centre lines), a plan already repaired (what each later edit pays;
// also as the very list the repair returned, which it knows as settled),
// long walls that cross and must be cut into the grid, and the walls of a
// colour pick drawn across a storey.

#include "conn/tnodes.h"
#include "core/rooms/room_walls.h"
#include "models/records.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace C = orvu::conn;
namespace M = orvu::models;

namespace {

std::shared_ptr<M::Wall> make(double x1, double y1, double x2, double y2, int& seq) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->thick = 200.0;
  w->uid = "w" + std::to_string(++seq);
  return w;
}

// n x n rooms of 3 m with a door in every other wall: 2 n (n + 1) walls.
M::WallList drawn_grid(int n) {
  M::WallList ws;
  int seq = 0;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      ws.push_back(make(j * 3000.0, i * 3000.0, (j + 1) * 3000.0, i * 3000.0, seq));
      ws.push_back(make(i * 3000.0, j * 3000.0, i * 3000.0, (j + 1) * 3000.0, seq));
    }
  for (size_t k = 0; k < ws.size(); k += 2) {
    auto o = std::make_shared<M::Opening>();
    o->kind = "door";
    o->s = 1000.0;
    o->width = 900.0;
    ws[k]->openings.push_back(o);
  }
  return ws;
}

// n + 1 long walls each way, crossing at every grid node.
M::WallList long_walls(int n) {
  M::WallList ws;
  int seq = 0;
  const double len = n * 3000.0;
  for (int i = 0; i <= n; ++i) {
    ws.push_back(make(-100.0, i * 3000.0, len + 100.0, i * 3000.0, seq));
    ws.push_back(make(i * 3000.0, -100.0, i * 3000.0, len + 100.0, seq));
  }
  return ws;
}

M::WallList copy_of(const M::WallList& ws) {
  M::WallList out;
  out.reserve(ws.size());
  for (const auto& w : ws) out.push_back(std::make_shared<M::Wall>(*w));
  return out;
}

M::UidFn uid_maker() {
  return [seq = 1000000](const std::string& tag) mutable { return tag + std::to_string(++seq); };
}

void run(benchmark::State& state, const M::WallList& plan) {
  size_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    M::WallList ws = copy_of(plan);
    state.ResumeTiming();
    auto res = C::ensure_t_nodes(ws, uid_maker());
    out = res.size();
    benchmark::DoNotOptimize(res);
  }
  state.SetLabel(std::to_string(plan.size()) + " walls in, " + std::to_string(out) + " out");
}

// Grid sizes giving about 100, 1,000 and 5,000 walls.
int side_for(int walls) { return walls <= 100 ? 7 : walls <= 1000 ? 22 : 50; }

void BM_RepairDrawnGrid(benchmark::State& state) { run(state, drawn_grid(side_for(int(state.range(0))))); }
BENCHMARK(BM_RepairDrawnGrid)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RepairCleanGrid(benchmark::State& state) {
  const auto plan = C::ensure_t_nodes(drawn_grid(side_for(int(state.range(0)))), uid_maker());
  run(state, plan);
}
BENCHMARK(BM_RepairCleanGrid)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The repaired plan given again as it is, as the window does after an edit
// that left the walls be: the repair knows it as its last fixpoint.
void BM_RepairSettledAgain(benchmark::State& state) {
  const auto plan =
      C::ensure_t_nodes(C::ensure_t_nodes(drawn_grid(side_for(int(state.range(0)))), uid_maker()), uid_maker());
  size_t out = 0;
  for (auto _ : state) {
    auto res = C::ensure_t_nodes(plan, uid_maker());
    out = res.size();
    benchmark::DoNotOptimize(res);
  }
  state.SetLabel(std::to_string(plan.size()) + " walls in, " + std::to_string(out) + " out");
}
BENCHMARK(BM_RepairSettledAgain)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RepairLongWalls(benchmark::State& state) { run(state, long_walls(side_for(int(state.range(0))))); }
BENCHMARK(BM_RepairLongWalls)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// What one colour pick hands the repair: n walls as separate 3 m rooms on a
// 3.5 m pitch, 16 to a row, and 600 new walls as 150 rooms shifted by half a
// room, so that most of them cross the storey's walls.
M::WallList picked_bands(int n) {
  M::WallList ws;
  for (int r = 0; int(ws.size()) < n; ++r) {
    const double x = (r % 16) * 3500.0, y = (r / 16) * 3500.0;
    for (auto& w : orvu::testing::rect_walls(x, y, x + 3000, y + 3000, "h" + std::to_string(r) + "_"))
      if (int(ws.size()) < n) ws.push_back(w);
  }
  int seq = 0;
  for (int r = 0; r < 150; ++r) {
    const double x = (r % 16) * 3500.0 + 1750, y = (r / 16) * 3500.0 + 1750;
    ws.push_back(make(x, y, x + 3000, y, seq));
    ws.push_back(make(x + 3000, y, x + 3000, y + 3000, seq));
    ws.push_back(make(x + 3000, y + 3000, x, y + 3000, seq));
    ws.push_back(make(x, y + 3000, x, y, seq));
  }
  return ws;
}

void BM_RepairPickedBands(benchmark::State& state) {
  const M::WallList plan = picked_bands(int(state.range(0)));
  size_t out = 0;
  for (auto _ : state) {
    state.PauseTiming();
    M::WallList ws = copy_of(plan);
    state.ResumeTiming();
    C::TakenIn taken;
    auto res = C::ensure_t_nodes(ws, uid_maker(), taken);
    out = res.size();
    benchmark::DoNotOptimize(res);
  }
  state.SetLabel(std::to_string(plan.size()) + " walls in, " + std::to_string(out) + " out");
}
BENCHMARK(BM_RepairPickedBands)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
