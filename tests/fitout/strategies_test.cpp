// Room strategies on hand-made rooms: dispatch, bedroom walls and bedside
// sides, the wall behind a footprint, shower corners, the entering direction
// and the living room's TV and sofa walls with fallback sofas.

#include "autogen/strategies.h"
#include "fitout_fixture.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace G = orvu::geom;
using orvu::Value;

namespace {

A::Rect zone(double cx, double cy, double hx, double hy, std::string tag = "") {
  return orvu::test::rect("__door__", cx, cy, hx, hy, std::nullopt, std::move(tag));
}
using orvu::test::rect_room;

Value spec(const std::string& key, const std::string& mode = "wall") {
  return Value{{"key", key}, {"mode", mode}, {"near", nullptr}};
}

class FitStrategy : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    orvu::test::register_model("lib_bed", "床", 1800, 2000, 500);
    orvu::test::register_model("lib_bed2", "床", 1500, 2000, 500);
    orvu::test::register_model("lib_wardrobe", "柜类", 1000, 600, 2200);
    orvu::test::register_model("lib_small_cab", "柜类", 600, 500, 800);
    orvu::test::register_model("lib_ns", "柜类", 500, 400, 500);
    for (const char* k : {"lib_gen_shower_walkin", "lib_gen_shower_quadrant"})
      orvu::test::register_model(k, "卫浴", 1200, 900, 2000);
    orvu::test::register_model("lib_gen_shower_diamond", "卫浴", 800, 800, 2000);
    orvu::test::register_model("lib_gen_shower_corner", "卫浴", 900, 900, 2000);
    for (const char* k : {"lib_gen_sofa_corner", "lib_sofa_03", "lib_ai_sofa3", "lib_sofa_02", "lib_vintage_day_bed"})
      orvu::test::register_model(k, "沙发", 2400, 900, 800);
    orvu::test::register_model("lib_gen_tv_console", "柜类", 1800, 400, 500);
  }
};

}  // namespace

TEST_F(FitStrategy, DispatchByKind) {
  const auto poly = rect_room(4000, 3000);
  const auto edges = A::_edges(poly);
  for (const char* kind : {"主卧", "次卧", "儿童房"}) {
    A::Specs s{spec("lib_bed")};
    EXPECT_FALSE(A::_room_strategy(kind, s, edges, {}));
    EXPECT_EQ(s[0]["wall"], 0) << kind;
  }
  for (const char* kind : {"书房", "餐厅", "玄关"}) {
    A::Specs s{spec("lib_bed")};
    EXPECT_FALSE(A::_room_strategy(kind, s, edges, {}, {}, poly));
    EXPECT_FALSE(s[0].contains("wall"));
  }
  A::Specs living{spec("lib_gen_sofa_corner")};
  EXPECT_TRUE(A::_room_strategy("客厅", living, edges, {}, {}, poly));
}

TEST_F(FitStrategy, Bedroom) {
  // Walls ranked by hand: a door near wall 0 and 2, windows none.
  const auto edges = A::_edges(rect_room(4000, 3600));
  A::Specs s{spec("lib_ns"),       spec("lib_wardrobe"), spec("lib_bed"), spec("lib_small_cab"), spec("lib_wardrobe"),
             spec("lib_wardrobe"), spec("lib_wardrobe"), spec("lib_ns"),  spec("lib_ns"),        spec("lib_bed2")};
  s[0]["near"] = "#床";
  s[7]["near"] = "lib_bed";
  s[8]["near"] = "#床";
  s[8]["mode"] = "center";
  A::_strategy_bedroom(s, edges, {});
  // rank: 0, 2 (4000 each), 1, 3.
  EXPECT_EQ(s[2]["wall"], 0);
  EXPECT_EQ(s[2]["pos_t"], 0.5);
  EXPECT_EQ(s[1]["wall"], 2);
  EXPECT_FALSE(s[3].contains("wall"));  // 300000 mm²
  EXPECT_EQ(s[4]["wall"], 1);
  EXPECT_EQ(s[5]["wall"], 3);
  EXPECT_FALSE(s[6].contains("wall"));  // free walls used up
  EXPECT_EQ(s[0]["flank"], 1);
  EXPECT_EQ(s[0]["near"], "lib_bed");
  EXPECT_EQ(s[0]["side"], true);
  EXPECT_EQ(s[7]["flank"], -1);
  EXPECT_FALSE(s[8].contains("flank"));
  EXPECT_FALSE(s[9].contains("wall"));  // the second bed

  // A bed with its own wall keeps it; the best wall stays out of the cabinets' reach.
  A::Specs t{spec("lib_bed"), spec("lib_wardrobe")};
  t[0]["wall"] = 1;
  A::_strategy_bedroom(t, edges, {});
  EXPECT_EQ(t[0]["wall"], 1);
  EXPECT_FALSE(t[0].contains("pos_t"));
  EXPECT_EQ(t[1]["wall"], 2);

  // A door by wall 0 and a window by wall 2 send the bed to wall 1 and the wardrobes to 3, then 2.
  A::Specs d{spec("lib_bed"), spec("lib_wardrobe"), spec("lib_wardrobe")};
  A::_strategy_bedroom(d, edges, {zone(2000, 300, 400, 300)}, {zone(2000, 3450, 600, 150)});
  EXPECT_EQ(d[0]["wall"], 1);
  EXPECT_EQ(d[1]["wall"], 3);
  EXPECT_EQ(d[2]["wall"], 2);

  // No bed: nothing changes.
  A::Specs u{spec("lib_ns")};
  u[0]["near"] = "#床";
  const A::Specs before = u;
  A::_strategy_bedroom(u, edges, {});
  EXPECT_EQ(u, before);
}

TEST_F(FitStrategy, WallOfRect) {
  const auto edges = A::_edges(rect_room(4000, 3000));
  A::Rect r = zone(2000, -50, 500, 300);
  r.face = G::Point{0, 1};
  EXPECT_EQ(A::_wall_of_rect(edges, r), (std::pair<std::optional<long long>, double>{0, 2000.0}));
  r.cy = -61;
  EXPECT_FALSE(A::_wall_of_rect(edges, r).first);
  r.face.reset();
  EXPECT_EQ(A::_wall_of_rect(edges, r), (std::pair<std::optional<long long>, double>{std::nullopt, 0.0}));
  EXPECT_FALSE(A::_wall_of_rect({}, r).first);
}

TEST_F(FitStrategy, BathroomCorners) {
  // 2000 x 2400 counter-clockwise, the door by the corner (2000, 2400).
  const G::Ring poly{{0, 0}, {0, 2400}, {2000, 2400}, {2000, 0}};
  const auto edges = A::_edges(poly);
  A::Specs s{spec("lib_x"), spec("lib_gen_shower_corner")};
  A::_strategy_bathroom(s, edges, {zone(1700, 2100, 300, 300)}, {}, poly, A::_inset(poly, A::MARGIN));
  ASSERT_TRUE(s[1].contains("_corners"));
  EXPECT_FALSE(s[0].contains("wall"));
  // One candidate per corner passes the facing test.
  EXPECT_EQ(s[1]["_corners"].size(), 4u);
  // The corner farthest from the door wins: (0, 0), backed on wall 3 at its end.
  const Value& first = s[1]["_corners"][0];
  EXPECT_EQ(first, Value::array({3, 1.0, Value::array({1250.0, 2000.0})}));
  EXPECT_EQ(s[1]["wall"], first[0]);
  EXPECT_EQ(s[1]["pos_t"], first[1]);
  EXPECT_EQ(s[1]["_t_win"], first[2]);
  // Worked window: 900 shower at the end of a 2000 wall: (1250, 2000).
  bool seen = false;
  for (const auto& c : s[1]["_corners"])
    if (c[0] == 3 && c[1] == 1.0) {
      EXPECT_EQ(c[2], Value::array({1250.0, 2000.0}));
      seen = true;
    }
  EXPECT_TRUE(seen);

  // Narrow room: walk-in becomes diamond; quadrant stays.
  const auto thin = rect_room(1000, 2400);
  A::Specs w{spec("lib_gen_shower_walkin")}, q{spec("lib_gen_shower_quadrant")};
  A::_strategy_bathroom(w, A::_edges(thin), {}, {}, thin);
  A::_strategy_bathroom(q, A::_edges(thin), {}, {}, thin);
  EXPECT_EQ(w[0]["key"], "lib_gen_shower_diamond");
  EXPECT_EQ(q[0]["key"], "lib_gen_shower_quadrant");
  A::Specs x{spec("lib_gen_shower_walkin")};
  A::_strategy_bathroom(x, A::_edges(rect_room(1050, 2400)), {}, {}, rect_room(1050, 2400));
  EXPECT_EQ(x[0]["key"], "lib_gen_shower_walkin");
  // Triangle: nothing.
  const G::Ring tri{{0, 0}, {3000, 0}, {0, 3000}};
  A::Specs t{spec("lib_gen_shower_corner")};
  A::_strategy_bathroom(t, A::_edges(tri), {}, {}, tri);
  EXPECT_FALSE(t[0].contains("wall"));
}

TEST_F(FitStrategy, EntranceDirection) {
  const auto poly = rect_room(4000, 3000);
  const auto edges = A::_edges(poly);
  EXPECT_EQ(*A::_entrance_dir(edges, {zone(2000, 200, 100, 100)}, poly), (G::Point{0, 1}));
  EXPECT_FALSE(A::_entrance_dir(edges, {zone(2000, 200, 100, 100, "卧室")}, poly));
  EXPECT_EQ(*A::_entrance_dir(edges, {zone(2000, 200, 100, 100, "卧室"), zone(200, 1500, 100, 100)}, poly),
            (G::Point{1, 0}));
  EXPECT_FALSE(A::_entrance_dir(edges, {zone(2000, 1500, 100, 100)}, poly));
}

TEST_F(FitStrategy, LivingRoomFromEntrance) {
  const auto poly = rect_room(5000, 5000);
  const auto edges = A::_edges(poly);
  const std::vector<A::Rect> doors{zone(4000, 600, 500, 600)};
  A::Specs s{spec("lib_gen_sofa_corner"), spec("lib_gen_tv_console"), spec("lib_x")};
  s[1]["opp"] = "#沙发";
  s[2]["_not_wall"] = 0;
  A::Specs* same = &s;
  const auto tv = A::_strategy_living(s, edges, doors, {}, poly);
  ASSERT_EQ(&s, same);
  ASSERT_EQ(tv, 3);
  ASSERT_EQ(s.size(), 6u);
  const char* order[] = {"lib_gen_sofa_corner", "lib_sofa_03", "lib_ai_sofa3", "lib_sofa_02", "lib_gen_tv_console",
                         "lib_x"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(s[i]["key"], order[i]) << i;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s[i]["wall"], 1) << i;
    EXPECT_EQ(s[i]["pos_t"], 0.5) << i;
    EXPECT_EQ(s[i]["_face_walls"], Value::array({1})) << i;
    EXPECT_EQ(s[i]["_not_wall"], 3) << i;
  }
  EXPECT_EQ(s[4]["wall"], 3);
  EXPECT_FALSE(s[4].contains("_not_wall"));  // a TV console may stand on the TV wall
  EXPECT_EQ(s[5]["_not_wall"], 0);           // kept
}

TEST_F(FitStrategy, LivingRoomSofaKeepsItsWall) {
  // The TV goes to wall 3 from the entrance; a sofa already on wall 0 stays there and
  // is drawn to the point across from the TV wall's middle, here the wall's start.
  const G::Ring poly{{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}};
  A::Specs s{spec("lib_sofa_02")};
  s[0]["wall"] = 0;
  s[0]["_not_wall"] = 1;
  ASSERT_EQ(A::_strategy_living(s, A::_edges(poly), {zone(4000, 600, 500, 600)}, {}, poly), 3);
  EXPECT_EQ(s[0]["wall"], 0);
  EXPECT_EQ(s[0]["pos_t"], 0.0);
  EXPECT_EQ(s[0]["_not_wall"], 3);
  EXPECT_EQ(s.size(), 1u);  // rank 4: no fallback sofa
}

TEST_F(FitStrategy, LivingRoomFallbackAndSides) {
  const auto edges = A::_edges(rect_room(5000, 4000));
  // No outline: the first sofa's wall decides; sofa_03 gets only sofa_02.
  A::Specs s{spec("lib_sofa_03"), spec("lib_vintage_day_bed"), spec("lib_gen_tv_console")};
  s[2]["opp"] = "#沙发";
  s[2]["wall"] = 1;
  const auto tv = A::_strategy_living(s, edges, {});
  ASSERT_EQ(tv, 2);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1]["key"], "lib_sofa_02");
  EXPECT_EQ(s[0]["wall"], 0);
  // The day bed: best-ranked wall other than the sofa and TV walls.
  EXPECT_EQ(s[2]["wall"], 1);
  EXPECT_EQ(s[2]["_not_wall"], 2);
  EXPECT_EQ(s[3]["wall"], 1);  // the console keeps its own wall

  // Only side sofas: nothing decided, nothing changed.
  A::Specs side{spec("lib_vintage_day_bed")};
  const A::Specs before = side;
  EXPECT_FALSE(A::_strategy_living(side, edges, {}));
  EXPECT_EQ(side, before);
  // No sofa, no edges: nothing.
  A::Specs none{spec("lib_x")};
  EXPECT_FALSE(A::_strategy_living(none, edges, {}));
  EXPECT_FALSE(A::_strategy_living(s, {}, {}));
  // A main sofa without a rank gets no fallback; missing library models are never inserted.
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_gen_sofa_corner", "沙发", 2400, 900, 800);
  A::Specs lone{spec("lib_gen_sofa_corner")};
  EXPECT_TRUE(A::_strategy_living(lone, edges, {}));
  EXPECT_EQ(lone.size(), 1u);
}
