// Fit-out rule base and placement geometry: spec lists over every kind,
// level and style, and the zone, route and blocking tests on generated flats.

#include "autogen/kinds.h"
#include "autogen/placement_services.h"
#include "autogen/routes.h"
#include "autogen/rule_base.h"
#include "autogen/specs.h"
#include "fitout_fixture.h"
#include "models/project.h"
#include "models/room.h"
#include "support/generated_house.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace A = orvu::autogen;
namespace M = orvu::models;

namespace {

void BM_SpecsForEveryKindLevelStyle(benchmark::State& state) {
  orvu::test::baked_model_registry();
  std::vector<std::optional<std::string>> styles{std::nullopt};
  for (const auto& [k, n] : A::STYLE_NAMES()) styles.emplace_back(k);
  for (auto _ : state)
    for (const auto kind : A::TEMPLATE_KINDS)
      for (const auto& level : A::LEVEL_ORDER())
        for (const auto& style : styles) benchmark::DoNotOptimize(A::specs_for(kind, level, 24.0, style));
}
BENCHMARK(BM_SpecsForEveryKindLevelStyle)->Unit(benchmark::kMillisecond);

struct Flat {
  M::Project project;
  orvu::models::RoomList rooms;
  explicit Flat(int n) {
    orvu::test::make_flat(project, n);
    rooms = project.rooms();
  }
};

void BM_DoorZones(benchmark::State& state) {
  Flat f(int(state.range(0)));
  for (auto _ : state)
    for (const auto& r : f.rooms) benchmark::DoNotOptimize(A::door_zones(f.project, *r));
}
BENCHMARK(BM_DoorZones)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_WinZones(benchmark::State& state) {
  Flat f(int(state.range(0)));
  for (auto _ : state)
    for (const auto& r : f.rooms) benchmark::DoNotOptimize(A::win_zones(f.project, *r));
}
BENCHMARK(BM_WinZones)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RoomRoutes(benchmark::State& state) {
  Flat f(int(state.range(0)));
  std::vector<std::vector<A::Rect>> doors;
  for (const auto& r : f.rooms) doors.push_back(A::door_zones(f.project, *r));
  for (auto _ : state)
    for (std::size_t i = 0; i < doors.size(); ++i)
      benchmark::DoNotOptimize(A::room_routes(f.rooms.begin()[std::ptrdiff_t(i)]->interior, doors[i]));
}
BENCHMARK(BM_RoomRoutes)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Every candidate of a 150 mm grid over each room against 12 placed items and its doors.
void BM_DoorBlocked(benchmark::State& state) {
  Flat f(int(state.range(0)));
  std::vector<A::Rect> placed;
  for (int i = 0; i < 12; ++i) placed.push_back({"lib_x", 300.0 + 200 * i, 300.0 + 150 * i, 300, 200, 0});
  std::vector<std::vector<A::Rect>> doors;
  for (const auto& r : f.rooms) doors.push_back(A::door_zones(f.project, *r));
  for (auto _ : state) {
    int blocked = 0;
    for (const auto& d : doors)
      for (double x = 0; x < 3000; x += 150)
        for (double y = 0; y < 3000; y += 150) blocked += A::_door_blocked({"lib_y", x, y, 400, 250, 0}, placed, d);
    benchmark::DoNotOptimize(blocked);
  }
}
BENCHMARK(BM_DoorBlocked)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
