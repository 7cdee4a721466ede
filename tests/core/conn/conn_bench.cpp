// Wall network repair on storey-sized grid plans: a plan as drawn (every room
// edge one wall, drawn on the grid lines, so every end still has to be brought
// onto the centre lines), a plan already repaired (what each later edit pays;
// also as the very list the repair returned, which it knows as settled),
// long walls that cross and must be cut into the grid, and the walls of a
// colour pick drawn across a storey.

#include "conn/tnodes.h"
#include "conn_fixtures.h"
#include "models/records.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace C = orvu::conn;
namespace M = orvu::models;

namespace {

using conn_test::drawn_grid;
using conn_test::make;
using conn_test::picked_bands;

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
