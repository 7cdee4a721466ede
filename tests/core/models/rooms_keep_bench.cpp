// Carrying room settings over a rebuild in which every room's key and
// footprint changed: each room is found by the nearest remembered footprint.

#include "models/project.h"
#include "models/room.h"

#include "../rooms/room_walls.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace M = orvu::models;

namespace {

// `n` separate rooms of 3 x 3 m on a square grid, walls named with `tag`, shifted by dx.
void draw(M::Project& p, int n, const std::string& tag, double dx) {
  p.walls().clear();
  const int per_row = static_cast<int>(std::ceil(std::sqrt(double(n))));
  for (int i = 0; i < n; ++i) {
    const double x = (i % per_row) * 4000.0 + dx, y = (i / per_row) * 4000.0;
    for (auto& w : orvu::testing::rect_walls(x, y, x + 3000, y + 3000, tag + std::to_string(i) + "_"))
      p.walls().push_back(w);
  }
  p.invalidate_rooms();
}

void BM_RebuildFindsNudgedRooms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  M::Project p;
  std::size_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    draw(p, n, "a", 0.0);
    p.room_data() = orvu::Value::object();
    for (const auto& r : p.rooms()) p.room_data()[r->key] = {{"name", "n"}, {"fp", M::Project::room_fp(r->interior, r->area, r->polygon)}};
    draw(p, n, "b", 30.0);  // new keys, footprints 30 mm off
    state.ResumeTiming();
    kept = 0;
    for (const auto& r : p.rooms()) kept += r->name == "n";
  }
  state.SetLabel(std::to_string(kept) + " of " + std::to_string(n) + " rooms kept their settings");
}

}  // namespace

BENCHMARK(BM_RebuildFindsNudgedRooms)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
