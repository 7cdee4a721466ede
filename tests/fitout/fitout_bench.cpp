// Fit-out rule base and placement geometry: spec lists over every kind,
// level and style, the zone, route and blocking tests on generated flats, and
// applying a whole-house plan to a flat of about 50 rooms.

#include "autogen/door_window_parts.h"
#include "autogen/elec_layout.h"
#include "autogen/feature_walls.h"
#include "autogen/kinds.h"
#include "autogen/lamp_layout.h"
#include "autogen/dining_chairs.h"
#include "autogen/layout.h"
#include "autogen/placement_services.h"
#include "autogen/routes.h"
#include "autogen/search.h"
#include "autogen/strategies.h"
#include "autogen/rule_base.h"
#include "autogen/specs.h"
#include "autogen/whole_house.h"
#include "fitout_fixture.h"
#include "models/project.h"
#include "models/room.h"
#include "support/generated_house.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <QCoreApplication>

namespace A = orvu::autogen;
namespace M = orvu::models;

namespace {

// One iteration sweeps the full product of kinds, levels and styles at a fixed area of 24, so the
// reported time is for the whole sweep and not for one call. The style list opens with an empty
// optional, which measures the case of no style beside each named one.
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

// Builds the flat once and keeps the room list beside its project, so the timed loops do not pay
// for finding rooms. The walls have to be in place before rooms() is asked, hence the order in the
// constructor.
struct Flat {
  M::Project project;
  orvu::models::RoomList rooms;
  explicit Flat(int n) {
    orvu::test::make_flat(project, n);
    rooms = project.rooms();
  }
};

// The argument is the room count handed to make_flat, and one iteration covers every room of the
// flat.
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
  // Pushed in room order, so doors[i] belongs to the i-th room; the timed loop relies on this when
  // it pairs the two by index.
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
  // The items step down a diagonal from (300, 300) to (2500, 1950) for i = 11, each 600 x 400
  // since the sizes are half extents.
  for (int i = 0; i < 12; ++i) placed.push_back({"lib_x", 300.0 + 200 * i, 300.0 + 150 * i, 300, 200, 0});
  std::vector<std::vector<A::Rect>> doors;
  for (const auto& r : f.rooms) doors.push_back(A::door_zones(f.project, *r));
  for (auto _ : state) {
    int blocked = 0;
    // Each door list meets the same grid, 0 to 2850 on both axes, which is 20 x 20 = 400
    // candidates per room.
    for (const auto& d : doors)
      for (double x = 0; x < 3000; x += 150)
        for (double y = 0; y < 3000; y += 150) blocked += A::_door_blocked({"lib_y", x, y, 400, 250, 0}, placed, d);
    // The sum of the results is handed over as a used value, so the compiler cannot drop the calls
    // as dead code.
    benchmark::DoNotOptimize(blocked);
  }
}
BENCHMARK(BM_DoorBlocked)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One entry per room: floor, ceiling and four items round its middle.
orvu::Value plan_of(M::Project& p) {
  using orvu::Value;
  Value rooms = Value::array();
  for (const auto& r : p.rooms()) {
    const auto c = r->center();
    Value furn = Value::array();
    // The four items stand 100 apart along x and are turned 0, 90, 180 and 270 degrees.
    for (int k = 0; k < 4; ++k)
      furn.push_back(Value{{"key", "sofa"}, {"cx", c.x + 100.0 * k}, {"cy", c.y}, {"rot", 90 * k}});
    // The room's own key ties this entry to the room it was made from.
    rooms.push_back(Value{{"key", r->key}, {"floor", "wood_oak"}, {"ceiling", "ceil_flat"}, {"ceiling_h", 2750.0},
                          {"furniture", furn}});
  }
  return Value{{"level", "standard"}, {"style", "cream"}, {"rooms", rooms}};
}

// The plan is built once from the untouched house, and the same project takes it in every
// iteration. From the second iteration on, the plan therefore meets a project that has already had
// it applied.
void BM_ApplyPlan(benchmark::State& st) {
  M::Project p("bench");
  orvu::test::make_house(p, 110, 1);
  const orvu::Value plan = plan_of(p);
  st.counters["rooms"] = double(plan["rooms"].size());
  for (auto _ : st) A::apply_plan(p, plan, true);
}
BENCHMARK(BM_ApplyPlan)->Unit(benchmark::kMillisecond);

// The whole-house planner on a typed flat of 3, 10 and 50 rooms at each level.
void BM_PlanFor(benchmark::State& st) {
  orvu::test::baked_model_registry();
  M::Project p;
  orvu::test::make_flat(p, int(st.range(1)));
  const std::string level = A::LEVEL_ORDER()[std::size_t(st.range(0))];
  st.SetLabel(level);
  for (auto _ : st) benchmark::DoNotOptimize(A::plan_for(p, level, {}));
}
BENCHMARK(BM_PlanFor)->ArgsProduct({{0, 1, 2}, {3, 10, 50}})->Unit(benchmark::kMillisecond);

// Laying one living room of the 50-room flat out again (its automatic items replaced each time).
void BM_RelayoutRoom(benchmark::State& st) {
  orvu::test::baked_model_registry();
  M::Project p;
  orvu::test::make_flat(p, 50);
  std::string key;
  for (const auto& r : p.rooms())
    if (key.empty() && r->room_type == "客厅") key = r->key;
  for (auto _ : st) benchmark::DoNotOptimize(A::relayout_room(p, key, "standard"));
}
BENCHMARK(BM_RelayoutRoom)->Unit(benchmark::kMillisecond);

// An open room of w x h metres with n placed 300 x 300 items spread over it.
struct OpenRoom {
  orvu::geom::Ring poly;
  std::optional<orvu::geom::Ring> inset;
  std::vector<A::Edge> edges;
  std::vector<A::Rect> placed;
  OpenRoom(double w, double h, int n) {
    // The ring lists four corners and does not repeat the first one at the end.
    poly = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    inset = A::_inset(poly, A::MARGIN);
    edges = A::_edges(poly);
    // The remainders keep each centre at least 400 from the walls, so the 150 half size leaves 250
    // free. In a 3 m square room item 3 gets x = 400 + (2931 mod 2200) = 1131 and y = 400 + 1839 =
    // 2239. Overlaps are not prevented: 100 items need 9 m², more than the 6.25 m² they can lie
    // in.
    for (int i = 0; i < n; ++i)
      placed.push_back({"lib_x", 400.0 + std::fmod(977.0 * i, w - 800), 400.0 + std::fmod(613.0 * i, h - 800), 150,
                        150, 0});
  }
};

// Width and depth in metres; users multiply by 1000 to get millimetres.
const double ROOM_M[3][2] = {{3, 3}, {8, 6}, {15, 10}};

// Room, items and spec are built before the loop, so just the wall search is timed. The arguments
// choose a row of ROOM_M and the number of placed items.
void BM_BestWall(benchmark::State& state) {
  orvu::test::baked_model_registry();
  const auto& m = ROOM_M[state.range(0)];
  OpenRoom room(m[0] * 1000, m[1] * 1000, int(state.range(1)));
  const orvu::Value sp = A::_spec("lib_x", "wall");
  for (auto _ : state)
    benchmark::DoNotOptimize(
        A::_best_wall(room.edges, room.inset, room.poly, room.placed, {}, "lib_x", 1200, 500, sp, {}, "wall"));
}
BENCHMARK(BM_BestWall)->ArgsProduct({{0, 1, 2}, {0, 20, 100}})->Unit(benchmark::kMicrosecond);

// The same rooms and item counts as the wall search, so the two can be compared, though the item
// here is 1200 x 800 instead of 1200 x 500.
void BM_BestCenter(benchmark::State& state) {
  orvu::test::baked_model_registry();
  const auto& m = ROOM_M[state.range(0)];
  OpenRoom room(m[0] * 1000, m[1] * 1000, int(state.range(1)));
  const orvu::Value sp = A::_spec("lib_x", "center");
  for (auto _ : state)
    benchmark::DoNotOptimize(
        A::_best_center(room.poly, room.inset, room.placed, {}, "lib_x", 1200, 800, sp, {}));
}
BENCHMARK(BM_BestCenter)->ArgsProduct({{0, 1, 2}, {0, 20, 100}})->Unit(benchmark::kMicrosecond);

// One of the bedroom, living-room, kitchen and bathroom strategies over every room of a flat.
void BM_RoomStrategy(benchmark::State& state) {
  orvu::test::baked_model_registry();
  Flat f(int(state.range(1)));
  // Holds what a strategy needs for one room, worked out ahead so that zones, edges and insets
  // stay out of the timing.
  struct R {
    orvu::geom::Ring poly;
    std::optional<orvu::geom::Ring> inset;
    std::vector<A::Edge> edges;
    std::vector<A::Rect> doors, wins;
  };
  std::vector<R> rooms;
  for (const auto& r : f.rooms)
    rooms.push_back({r->interior, A::_inset(r->interior, A::MARGIN), A::_edges(r->interior),
                     A::door_zones(f.project, *r), A::win_zones(f.project, *r)});
  const char* kinds[] = {"主卧", "客厅", "厨房", "卫生间"};
  // The chosen kind is run on all rooms of the flat, whatever type each one has.
  const char* kind = kinds[state.range(0)];
  state.SetLabel(kind);
  const A::Specs list = A::specs_for(kind, "standard", 12.0);
  for (auto _ : state)
    for (const auto& r : rooms) {
      // The strategy gets a fresh copy for each room, so a change it makes to the list cannot
      // reach the next room. The copy is part of the measured time.
      A::Specs specs = list;
      benchmark::DoNotOptimize(A::_room_strategy(kind, specs, r.edges, r.doors, r.wins, r.poly, r.inset));
    }
}
BENCHMARK(BM_RoomStrategy)->ArgsProduct({{0, 1, 2, 3}, {3, 10, 50}})->Unit(benchmark::kMicrosecond);
// The TV wall of every room of a baked library, with its doors and windows.
void BM_FeatureRect(benchmark::State& state) {
  orvu::test::baked_model_registry();
  Flat f(int(state.range(0)));
  // Each pair holds the doors first and the windows second, in room order; the loop below finds
  // the room by the same index.
  std::vector<std::pair<std::vector<A::Rect>, std::vector<A::Rect>>> zones;
  for (const auto& r : f.rooms) zones.push_back({A::door_zones(f.project, *r), A::win_zones(f.project, *r)});
  for (auto _ : state)
    for (std::size_t i = 0; i < zones.size(); ++i) {
      const auto& r = *f.rooms.begin()[std::ptrdiff_t(i)];
      benchmark::DoNotOptimize(
          A::_feature_rect(f.project, r, r.interior, {}, zones[i].first, "lib_gen_tvwall_stone", zones[i].second));
    }
}
BENCHMARK(BM_FeatureRect)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Lamps, then switches and sockets, of every room at the luxury level.
void BM_LampsAndElec(benchmark::State& state) {
  orvu::test::baked_model_registry();
  Flat f(int(state.range(0)));
  std::vector<std::string> kinds;
  for (const auto& r : f.rooms) kinds.push_back(A::kind_of(*r));
  for (auto _ : state)
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const auto& r = *f.rooms.begin()[std::ptrdiff_t(i)];
      // The lamp result is thrown away, so the electrical layout after it does not depend on it
      // and the time is the plain sum of both.
      benchmark::DoNotOptimize(A::layout_lamps(r.interior, A::lamp_rows(kinds[i], "luxury")));
      benchmark::DoNotOptimize(A::layout_elec(f.project, r, r.interior, {}, kinds[i]));
    }
}
BENCHMARK(BM_LampsAndElec)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_DoorWindowParts(benchmark::State& state) {
  Flat f(int(state.range(0)));
  // Counted once before timing, so the time can be read against the number of planned entries.
  state.counters["entries"] = double(A::plan_doors(f.project).size() + A::plan_windows(f.project, "").size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(A::plan_doors(f.project));
    benchmark::DoNotOptimize(A::plan_windows(f.project, "modern"));
  }
}
BENCHMARK(BM_DoorWindowParts)->Arg(3)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// A living room of 15, 25 or 60 m² with 6, 12 or 18 specs (the rule base's list, repeated to length).
void BM_LayoutRoom(benchmark::State& state) {
  orvu::test::baked_model_registry();
  const double area = std::array{15.0, 25.0, 60.0}[std::size_t(state.range(0))];
  // The room is 1.25 side by side / 1.25, which keeps the area while making it oblong: 25 m² gives
  // a side of 5000 and a room of 6250 x 4000.
  const double side = std::sqrt(area) * 1000.0;
  M::Room room;
  room.interior = {{0, 0}, {side * 1.25, 0}, {side * 1.25, side / 1.25}, {0, side / 1.25}};
  const auto base = A::specs_for("客厅", A::LEVEL_ORDER().back(), area);
  A::Specs specs;
  // The index wraps round the base list until the wanted length is reached. The test for an empty
  // base prevents a remainder by zero and a loop that could not end.
  for (std::size_t i = 0; !base.empty() && specs.size() < std::size_t(state.range(1)); ++i)
    specs.push_back(base[i % base.size()]);
  const std::vector<A::Rect> doors{A::Rect{"", 600, 600, 450, 600}};
  for (auto _ : state) {
    // Copied afresh so each iteration lays out the same list, even if the layout changes the one
    // it is given.
    A::Specs s = specs;
    benchmark::DoNotOptimize(A::layout_room(room, s, doors, {}, "客厅"));
  }
}
// These are pairs, not a product: three runs in which area and spec count grow together.
BENCHMARK(BM_LayoutRoom)->Args({0, 6})->Args({1, 12})->Args({2, 18})->Unit(benchmark::kMillisecond);

// The walkway repair on rooms of 4x3, 12x10 and 30x20 m cut by full-height columns
// that it removes one a pass, up to its six passes.
void BM_WalkFix(benchmark::State& state) {
  orvu::test::baked_model_registry();
  const std::array<std::pair<double, double>, 3> sizes{{{4000.0, 3000.0}, {12000.0, 10000.0}, {30000.0, 20000.0}}};
  const auto [w, h] = sizes[std::size_t(state.range(0))];
  const orvu::geom::Ring poly{{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
  std::vector<A::RectP> cols;
  // Columns are 100 wide and span the full depth, with 800 clear between neighbours. The 4 m room
  // gets three, at 1200, 2100 and 3000; both larger rooms reach the cap of seven, one more than
  // the number of passes.
  for (double x = 1200.0; x < w - 600.0 && cols.size() < 7; x += 900.0)
    cols.push_back(std::make_shared<A::Rect>(A::Rect{"lib_dining_chair_02", x, h / 2, 50, h / 2}));
  const std::vector<A::Rect> doors{A::Rect{"", 300, h / 2, 300, 450}};
  const A::LayoutCtx base = A::_make_ctx(poly, doors, {});
  for (auto _ : state) {
    // The repair takes columns out of the context, so every iteration starts from a new copy with
    // both lists refilled. The lists hold shared pointers, so the rectangles themselves are the
    // same ones each time.
    A::LayoutCtx ctx = base;
    ctx.placed = cols;
    ctx.out = cols;
    std::vector<A::PlaceRec> recs;
    A::_walk_fix(ctx, recs);
    benchmark::DoNotOptimize(ctx.placed.size());
  }
}
BENCHMARK(BM_WalkFix)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Chairs around a table placed on a storey of 10, 100 and 1,000 other items.
void BM_DiningChairsFor(benchmark::State& state) {
  orvu::test::baked_model_registry();
  M::Project project;
  orvu::test::make_flat(project, 4);
  const auto rooms = project.rooms();
  const auto& ring = rooms.front()->interior;
  double cx = 0, cy = 0;
  // The mean of the ring's corners serves as the table's position and as the reference point of
  // the item grid.
  for (const auto& p : ring) cx += p.x / double(ring.size()), cy += p.y / double(ring.size());
  for (long long i = 0; i < state.range(0); ++i) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = "lib_gen_dining_chair_wood";
    f->uid = "f" + std::to_string(i);
    // Rows of 40 items, 300 apart, starting 6000 left of and 3000 above the table; the integer
    // division i / 40 picks the row. With 10 or 100 items they all stay at least 2400 from the
    // table's centre, while with 1,000 the grid runs across it, and item 420 has the very same
    // centre.
    f->cx = cx + double(i % 40) * 300.0 - 6000.0;
    f->cy = cy + double(i / 40) * 300.0 - 3000.0;
    project.furnitures().push_back(f);
  }
  auto t = std::make_shared<M::FurnitureItem>();
  t->key = "lib_gen_dining_square";
  t->uid = "T";
  t->cx = cx;
  t->cy = cy;
  project.furnitures().push_back(t);
  for (auto _ : state) benchmark::DoNotOptimize(A::dining_chairs_for(project, *t));
}
BENCHMARK(BM_DiningChairsFor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Created before any benchmark runs and alive until main returns, so Qt code called by them
  // finds an application object.
  QCoreApplication app(argc, argv);
  // Reads the benchmark flags and removes the ones it knows from argc and argv; this has to come
  // before the run for filters and output options to count.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
