// Placement searches: anchor and preference scores, the best wall and best
// centre searches, wall ranking, flank and front spots, chairs around a
// table, edge distance, feature alignment tier; hostile rooms return promptly.

#include "autogen/search.h"
#include "autogen/specs.h"
#include "autogen/trace.h"
#include "fitout_fixture.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace A = orvu::autogen;
namespace G = orvu::geom;
using orvu::Value;

namespace {

using orvu::test::rect_room;
using orvu::test::TraceLines;
using orvu::test::rect;

class FitSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    orvu::test::register_model("lib_cab", "柜类", 1000, 500, 2000);
    orvu::test::register_model("lib_rug", "地毯", 2000, 1400, 10);
    orvu::test::register_model("lib_table", "桌子", 1600, 900, 750);
    orvu::test::register_model("lib_chair", "椅子", 460, 560, 900);
    orvu::test::register_model("lib_tv_console", "柜类", 1800, 400, 500);
  }
};

}  // namespace

TEST_F(FitSearch, NearAndPreferScores) {
  const A::Rect a = rect("lib_sofa", 0, 0, 1000, 450);  // faces +y
  const A::Rect r = rect("lib_t", 0, 0, 500, 300);
  const double want = 450 + 300 + 200;
  struct Case {
    double cx, cy;
    bool side;
    double flank, score;
  } cases[] = {
      {0, want, false, 1, 4.0},
      {0, want + 200, false, 1, 3.0},
      {250, want, false, 1, 3.0},
      // beside: the left of an anchor facing +y is +x; flank < 0 turns to -x
      {1000 + 500 + 80, 0, true, 1, 4.0},
      {1000 + 500 + 80, 0, true, 0, 4.0},
      {-(1000 + 500 + 80), 0, true, -1, 4.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(A::_near_score(a, r, c.cx, c.cy, c.side, c.flank), c.score, 1e-9) << c.cx << "," << c.cy;

  const std::vector<A::Rect> doors{rect("__door__", 0, 0, 400, 300)}, wins{rect("__door__", 0, 0, 400, 150)};
  EXPECT_EQ(A::_prefer_score(Value{{"prefer", "far_door"}}, 7000, 0, {}, wins), 0.0);
  EXPECT_DOUBLE_EQ(A::_prefer_score(Value{{"prefer", "far_door"}}, 7000, 0, doors, wins), 15.0);
  EXPECT_NEAR(A::_prefer_score(Value{{"prefer", "near_door"}}, 6000, 0, doors, wins), 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(A::_prefer_score(Value{{"prefer", "window"}}, 1000, 0, doors, wins),
                   A::_prefer_score(Value{{"prefer", "near_window"}}, 1000, 0, doors, wins));
  EXPECT_EQ(A::_prefer_score(Value::object(), 0, 0, doors, wins), 0.0);
}

TEST_F(FitSearch, BestWallGridGapsAndTies) {
  // 4000 x 3000 room: a 1000 x 500 cabinet.
  const auto poly = rect_room(4000, 3000);
  const auto edges = A::_edges(poly);
  const auto inset = A::_inset(poly, A::MARGIN);
  const Value sp = A::_spec("lib_cab", "wall");
  const auto r = A::_best_wall(edges, inset, poly, {}, {}, "lib_cab", 1000, 500, sp, {}, "wall");
  ASSERT_TRUE(r);
  // Longest walls first (edge 0 and 2 tie at 4000): edge 0 wins, its back 45 mm off the wall, centred.
  EXPECT_EQ(r->rot, 0.0);
  EXPECT_NEAR(r->cy, 45 + 250, 1e-9);
  EXPECT_TRUE(std::fabs(r->cx - 2000) <= 75);
  EXPECT_EQ(r->face->y, 1.0);
  EXPECT_FALSE(r->z);

  // An edge exactly 2 ext_u + 80 long has one position, centred; 1 mm less has none.
  const auto one = A::_best_wall(A::_edges(rect_room(1080, 3000)), std::nullopt, rect_room(1080, 3000), {}, {},
                                 "lib_cab", 1000, 500, sp, {}, "wall", {.only = 0});
  ASSERT_TRUE(one);
  EXPECT_DOUBLE_EQ(one->cx, 540);
  EXPECT_FALSE(A::_best_wall(A::_edges(rect_room(1079, 3000)), std::nullopt, rect_room(1079, 3000), {}, {},
                             "lib_cab", 1000, 500, sp, {}, "wall", {.only = 0}));
  // only past the last edge, or an empty position window: nothing.
  EXPECT_FALSE(A::_best_wall(edges, inset, poly, {}, {}, "lib_cab", 1000, 500, sp, {}, "wall", {.only = 9}));
  Value bad = sp;
  bad["_t_win"] = Value::array({2000.0, 1000.0});
  EXPECT_FALSE(A::_best_wall(edges, inset, poly, {}, {}, "lib_cab", 1000, 500, bad, {}, "wall"));
  // A 90-degree wall swaps the half extents; the result keeps z.
  const auto side = A::_best_wall(edges, inset, poly, {}, {}, "lib_cab", 1000, 500, sp, {}, "wall",
                                  {.only = 1, .z = 350});
  ASSERT_TRUE(side);
  EXPECT_EQ(side->rot, 90.0);
  EXPECT_EQ(side->hx, 250.0);
  EXPECT_NEAR(side->cx, 4000 - 45 - 250, 1e-9);
  EXPECT_EQ(side->z, 350.0);
}

TEST_F(FitSearch, BestWallPointSteps) {
  // Only the gap term differs between the rows: 45 mm beats 600 mm by 277.5 points,
  // so a window that drops the tight row leaves the pulled-off one.
  const auto poly = rect_room(4000, 3000);
  const auto edges = A::_edges(poly);
  Value sp = A::_spec("lib_cab", "wall");
  sp["pos_t"] = 0.5;
  sp["_pos_pin"] = 1;
  // pos_pin with pos_t 0.5: the slot nearest the middle wins; a step off costs 22.5.
  const auto r = A::_best_wall(edges, std::nullopt, poly, {}, {}, "lib_cab", 1000, 500, sp, {}, "wall", {.only = 0});
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->cx, 2040, 1e-9);  // slots 540 + 150 k: 2040 lies nearest the middle
  EXPECT_DOUBLE_EQ(150.0 / 4000 * 600, 22.5);
  // A placed item on the tight row pushes the search to the 600 mm row.
  const std::vector<A::Rect> placed{rect("lib_x", 2000, 300, 2000, 300)};
  const auto far = A::_best_wall(edges, std::nullopt, poly, placed, {}, "lib_cab", 1000, 500,
                                 A::_spec("lib_cab", "wall"), {}, "wall", {.only = 0});
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->cy, 600 + 250, 1e-9);
}

TEST_F(FitSearch, BestWallWindowsAndTrace) {
  const auto poly = rect_room(4000, 3000);
  const auto edges = A::_edges(poly);
  const std::vector<A::Rect> wins{rect("__door__", 2000, 150, 600, 150)};
  Value sp = A::_spec("lib_tv_console", "wall");  // no fixed rule here: set the window flags by hand
  sp["avoid_win"] = true;
  sp["avoid_win_wall"] = true;
  const auto r = A::_best_wall(edges, std::nullopt, poly, {}, {}, "lib_tv_console", 1800, 400, sp, {}, "wall",
                               {.wins = wins});
  ASSERT_TRUE(r);
  EXPECT_NE(r->cy, 45 + 200);  // the window wall loses 500: another wall wins
  {
    TraceLines t("ORVU_DBG_FEATURE", "1");
    A::_best_wall(edges, std::nullopt, poly, {}, {}, "lib_tv_console", 1800, 400, A::_spec("lib_tv_console", "wall"),
                  {}, "wall", {.only = 0});
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0], "[best_wall] lib_tv_console only=0 not_edge=None  选中=(1990, 245)  淘汰统计=无候选");
    t.lines.clear();
    const std::vector<A::Rect> placed{rect("lib_x", 2000, 1500, 2000, 1500)};
    A::_best_wall(edges, std::nullopt, poly, placed, {}, "lib_tv_console", 1800, 400,
                  A::_spec("lib_tv_console", "wall"), {}, "wall", {.only = 0});
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].rfind("[best_wall] lib_tv_console only=0 not_edge=None  选中=None  淘汰统计={'压门口/家具': ", 0),
              0u)
        << t.lines[0];
  }
}

TEST_F(FitSearch, WallRank) {
  // 6500 and 7000 count as 6000 and keep outline order; a door 899 mm off counts, 900 does not.
  const G::Ring poly{{0, 0}, {6500, 0}, {6500, 7000}, {0, 7000}};
  const auto edges = A::_edges(poly);
  EXPECT_EQ(A::_wall_rank(edges, {}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(A::_wall_rank(edges, {rect("d", 3000, 899, 1, 1)}), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(A::_wall_rank(edges, {rect("d", 3000, 900, 1, 1)}), (std::vector<int>{0, 1, 2, 3}));
  // A door zone near the end of the next wall counts against this one too (clamped to the segment).
  EXPECT_EQ(A::_wall_rank(edges, {rect("d", 6000, -300, 1, 1)}).back(), 1);
  const G::Ring small{{0, 0}, {3000, 0}, {3000, 1200}, {0, 1200}};
  EXPECT_EQ(A::_wall_rank(A::_edges(small), {rect("d", 1500, 100, 1, 1)}, {}).back(), 0);
  EXPECT_TRUE(A::_wall_rank({}, {}).empty());
}

TEST_F(FitSearch, BestCenterGridAndClearance) {
  const auto poly = rect_room(3000, 3000);
  const auto inset = A::_inset(poly, A::MARGIN);
  // Step max(180, 0.45 min(w, d)): 405 for 1600 x 900, so the grid ends at 2835 in a 3000 box.
  const auto r = A::_best_center(poly, inset, {}, {}, "lib_table", 1600, 900, Value::object(), {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->cx, 1620.0);
  EXPECT_EQ(r->cy, 1620.0);
  const auto sq = A::_best_center(poly, inset, {}, {}, "lib_table", 1000, 1000, Value::object(), {});
  ASSERT_TRUE(sq);
  EXPECT_EQ(sq->rot, 0.0);  // square: rotation 0 wins
  EXPECT_EQ(sq->cx, 1350.0);
  EXPECT_FALSE(r->z);
  EXPECT_EQ(*r->face, (G::Point{0, 1}));
  // A turned candidate faces where its rotation looks.
  const auto turned = A::_best_center(poly, inset, {}, {}, "lib_table", 2600, 400, Value::object(), {}, {.z = 800});
  ASSERT_TRUE(turned);
  EXPECT_EQ(*turned->z, 800.0);
  const G::Ring tall{{0, 0}, {800, 0}, {800, 3000}, {0, 3000}};
  const auto upright = A::_best_center(tall, A::_inset(tall, A::MARGIN), {}, {}, "lib_table", 2000, 400,
                                       Value::object(), {});
  ASSERT_TRUE(upright);
  EXPECT_EQ(upright->rot, 90.0);
  EXPECT_EQ(*upright->face, (G::Point{-1, 0}));
  // Fits in neither rotation: nothing.
  EXPECT_FALSE(A::_best_center(poly, inset, {}, {}, "lib_table", 3200, 3200, Value::object(), {}));

  // Clearance 620: 700 mm to the walls passes, 600 mm does not, though the table fits both.
  const auto room = [](double side) { return rect_room(side, side); };
  const double t = 400;  // step 180: the room's middle is a grid point
  EXPECT_TRUE(A::_best_center(room(t + 1400), std::nullopt, {}, {}, "lib_table", t, t, Value::object(), {},
                              {.clear = 620}));
  EXPECT_FALSE(A::_best_center(room(t + 1200), std::nullopt, {}, {}, "lib_table", t, t, Value::object(), {},
                               {.clear = 620}));
  EXPECT_TRUE(A::_best_center(room(t + 1200), std::nullopt, {}, {}, "lib_table", t, t, Value::object(), {}));
  // A rug under the ring does not count; a sofa there does.
  A::Rect rug = rect("lib_rug", 900, 300, 400, 100);
  rug.flat = true;
  EXPECT_TRUE(A::_best_center(room(1800), std::nullopt, {rug}, {}, "lib_table", t, t, Value::object(), {},
                              {.clear = 620}));
  EXPECT_FALSE(A::_best_center(room(1800), std::nullopt, {rect("lib_sofa", 900, 300, 400, 100)}, {}, "lib_table", t,
                               t, Value::object(), {}, {.clear = 620}));
}

TEST_F(FitSearch, BestCenterPointTerms) {
  const auto poly = rect_room(6000, 6000);
  // avoid_pt 12 m away scores like one 8 m away: the same pick.
  Value a{{"avoid_pt", Value::array({-12000.0, 3000.0})}}, b{{"avoid_pt", Value::array({-8000.0, 3000.0})}};
  const auto ra = A::_best_center(poly, std::nullopt, {}, {}, "lib_table", 900, 900, a, {});
  const auto rb = A::_best_center(poly, std::nullopt, {}, {}, "lib_table", 900, 900, b, {});
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->cx, rb->cx);
  // near_w 0 and absent mean the same weight.
  Value n0{{"near_pt", Value::array({1000.0, 1000.0})}, {"near_w", 0}}, n1{{"near_pt", Value::array({1000.0, 1000.0})}};
  const auto p0 = A::_best_center(poly, std::nullopt, {}, {}, "lib_table", 900, 900, n0, {});
  const auto p1 = A::_best_center(poly, std::nullopt, {}, {}, "lib_table", 900, 900, n1, {});
  ASSERT_TRUE(p0 && p1);
  EXPECT_EQ(p0->cx, p1->cx);
  EXPECT_EQ(p0->cy, p1->cy);
  EXPECT_LT(p0->cx, 3000);
}

TEST_F(FitSearch, FlankAndFront) {
  const auto poly = rect_room(6000, 5000);
  const auto inset = A::_inset(poly, A::MARGIN);
  A::Rect bed = rect("lib_bed", 3000, 1045, 900, 1000);
  // 1800 x 2000 bed, 500 x 400 nightstand: the first spot is (a.cx + 1190, a.cy - 800), backs in line.
  const auto ns = A::_flank_rect(bed, "lib_ns", 500, 400, poly, inset, {}, {}, 1);
  ASSERT_TRUE(ns);
  EXPECT_DOUBLE_EQ(ns->cx, 3000 + 1190);
  EXPECT_DOUBLE_EQ(ns->cy, 1045 - 800);
  // First side at 40 refused, at 260 free: the 260 spot, not the other side.
  const std::vector<A::Rect> block{rect("lib_chair", 4000, 245, 40, 100)};
  const auto far = A::_flank_rect(bed, "lib_ns", 500, 400, poly, inset, block, {}, 1);
  ASSERT_TRUE(far);
  EXPECT_DOUBLE_EQ(far->cx, 3000 + 900 + 250 + 260);
  // Both sides blocked: nothing.
  EXPECT_FALSE(A::_flank_rect(bed, "lib_ns", 500, 400, poly, inset, {rect("lib_x", 3000, 245, 3000, 300)}, {}, -1));

  // Front: a rug is flat and may lie over an armchair; the gaps 150, -50, 450, 120.
  A::Rect sofa = rect("lib_sofa", 3000, 500, 1000, 450);
  const auto rug = A::_front_rect(sofa, "lib_rug", 2000, 1400, poly, inset, {rect("lib_arm", 3000, 1800, 300, 300)}, {},
                                  150, 0);
  ASSERT_TRUE(rug);
  EXPECT_TRUE(rug->flat);
  EXPECT_DOUBLE_EQ(rug->cy, 500 + 450 + 700 + 150);
  const auto table = A::_front_rect(sofa, "lib_table", 1000, 600, poly, inset, {}, {});
  ASSERT_TRUE(table);
  EXPECT_FALSE(table->flat);
  EXPECT_DOUBLE_EQ(table->cy, 500 + 450 + 300 + 450);
  EXPECT_FALSE(A::_front_rect(sofa, "lib_table", 1000, 600, poly, inset, {}, {}, 450, 5000));
  // A footprint without a facing reads as facing +y.
  A::Rect bare = sofa;
  bare.face.reset();
  EXPECT_TRUE(A::_front_rect(bare, "lib_table", 1000, 600, poly, inset, {}, {}));
}

TEST_F(FitSearch, ChairsRowsAndRings) {
  const auto poly = rect_room(8000, 8000);
  const auto inset = A::_inset(poly, A::MARGIN);
  auto table = std::make_shared<A::Rect>(rect("lib_table", 4000, 4000, 800, 450));
  const std::vector<std::shared_ptr<A::Rect>> placed{table};
  const auto rows = A::chairs_around(table, "lib_chair", 460, 560, poly, inset, placed);
  ASSERT_EQ(rows.size(), 8u);
  const double third = 1600.0 / 3;
  struct Want {
    double dx, dy, rot;
  } want[] = {{-800 + third / 2, -770, 0},  {third / 2 - third / 2, -770, 0}, {800 - third / 2, -770, 0},
              {800 - third / 2, 770, 180},  {0, 770, 180},                   {-800 + third / 2, 770, 180},
              {-1120, 0, 270},              {1120, 0, 90}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(rows[i].cx - 4000, want[i].dx, 1e-9) << i;
    EXPECT_NEAR(rows[i].cy - 4000, want[i].dy, 1e-9) << i;
    EXPECT_EQ(rows[i].rot, want[i].rot) << i;
  }
  EXPECT_EQ(A::chairs_around(table, "lib_chair", 460, 560, poly, inset, placed, {}, 5).size(), 5u);
  EXPECT_TRUE(A::chairs_around(table, "lib_chair", 460, 560, poly, inset, placed, {}, 0).empty());
  // The same table as an equal copy is no longer the table: its chairs all touch it.
  const std::vector<std::shared_ptr<A::Rect>> copy{std::make_shared<A::Rect>(*table)};
  EXPECT_TRUE(A::chairs_around(table, "lib_chair", 460, 560, poly, inset, copy).empty());

  // 1000 x 880 rings, 1000 x 879 rows.
  auto t880 = std::make_shared<A::Rect>(rect("lib_table", 4000, 4000, 500, 440));
  auto t879 = std::make_shared<A::Rect>(rect("lib_table", 4000, 4000, 500, 439.5));
  EXPECT_EQ(A::chairs_around(t880, "lib_chair", 460, 560, poly, inset, {})[0].rot, 90.0);
  EXPECT_EQ(A::chairs_around(t879, "lib_chair", 460, 560, poly, inset, {})[0].rot, 0.0);
  // 1200 round: 6 chairs at radius 920, rotations 90, 150, ... 30.
  auto round = std::make_shared<A::Rect>(rect("lib_table", 4000, 4000, 600, 600));
  const auto ring = A::chairs_around(round, "lib_chair", 460, 560, poly, inset, {});
  ASSERT_EQ(ring.size(), 6u);
  const double rots[] = {90, 150, 210, 270, 330, 30};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(ring[i].rot, rots[i], 1e-9);
    EXPECT_NEAR(std::hypot(ring[i].cx - 4000, ring[i].cy - 4000), 920, 1e-9);
  }
  auto big = std::make_shared<A::Rect>(rect("lib_table", 4000, 4000, 800, 800));
  EXPECT_EQ(A::chairs_around(big, "lib_chair", 460, 560, poly, inset, {}).size(), 8u);
  // An item by the 60-degree chair drops the 6-ring: the 5-ring (0, 72, ... degrees).
  const std::vector<std::shared_ptr<A::Rect>> by60{std::make_shared<A::Rect>(rect("x", 4880, 4550, 20, 50))};
  const auto five = A::chairs_around(round, "lib_chair", 460, 560, poly, inset, by60);
  ASSERT_EQ(five.size(), 5u);
  EXPECT_NEAR(five[1].rot, 162, 1e-9);
  // limit 2: the positions at 0 and 180 degrees one by one.
  const auto two = A::chairs_around(round, "lib_chair", 460, 560, poly, inset, {}, {}, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[1].cx, 4000 - 920, 1e-9);
  // Another item within 70 mm, or a door core, rejects a chair.
  const std::vector<std::shared_ptr<A::Rect>> near_item{table, std::make_shared<A::Rect>(rect("x", 4000, 2800, 900, 100))};
  EXPECT_EQ(A::chairs_around(table, "lib_chair", 460, 560, poly, inset, near_item).size(), 5u);
  EXPECT_EQ(A::chairs_around(table, "lib_chair", 460, 560, poly, inset, placed, {rect("__door__", 5120, 4000, 200, 200)})
                .size(),
            7u);
}

TEST_F(FitSearch, EdgeDistanceCategoryTier) {
  const A::Edge e{{0, 0}, {1, 0}, {0, 1}, 4000};
  EXPECT_NEAR(A::_dist_to_edge(5000, 300, e), std::hypot(1000, 300), 1e-9);
  EXPECT_DOUBLE_EQ(A::_dist_to_edge(2000, 300, e), 300);
  EXPECT_EQ(A::_cat_of("lib_unknown_thing"), "其他");
  EXPECT_EQ(A::_cat_of("lib_cab"), "柜类");

  A::Rect anc = rect("lib_bed", 0, 0, 1000, 400);
  anc.rot = 0;
  EXPECT_EQ(A::_anchor_align_tier({0, -1500}, {0, 1}, anc), 0);
  EXPECT_EQ(A::_anchor_align_tier({0, -2200}, {0, 1}, anc), 0);  // exactly lim
  EXPECT_EQ(A::_anchor_align_tier({0, -2300}, {0, 1}, anc), 1);
  EXPECT_EQ(A::_anchor_align_tier({-1500, 0}, {1, 0}, anc), 1);
  EXPECT_EQ(A::_anchor_align_tier({0, -1500}, {std::sqrt(1 - 0.04), 0.2}, anc), 0);  // dot exactly -0.2
  anc.rot = 45;
  EXPECT_EQ(A::_anchor_align_tier({0, -1500}, {0, 1}, anc), 1);
  {
    TraceLines t("ORVU_DBG_FEATURE", "detail");
    anc.rot = 90;
    A::_anchor_align_tier({1500, 0}, {-1, 0}, anc);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0], "      [tier] lib_bed anc.rot=90 anc.back=(1.00,0.00) n_in=(-1.00,0.00) dot=-1.00 距离=1500");
  }
}

TEST_F(FitSearch, HostileRoomsReturnPromptly) {
  // A 5 km room: the grids are capped, so the searches end quickly.
  const auto huge = rect_room(5'000'000, 4000);
  const auto edges = A::_edges(huge);
  EXPECT_TRUE(A::_best_wall(edges, std::nullopt, huge, {}, {}, "lib_cab", 1000, 500, A::_spec("lib_cab", "wall"), {},
                            "wall"));
  EXPECT_TRUE(A::_best_center(huge, std::nullopt, {}, {}, "lib_table", 300, 300, Value::object(), {}));
  // NaN corners: nothing, at once.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const G::Ring bad{{0, 0}, {nan, 0}, {4000, nan}, {0, 3000}};
  EXPECT_FALSE(A::_best_wall(A::_edges(bad), std::nullopt, bad, {}, {}, "lib_cab", 1000, 500,
                             A::_spec("lib_cab", "wall"), {}, "wall"));
  EXPECT_FALSE(A::_best_center(bad, std::nullopt, {}, {}, "lib_table", 300, 300, Value::object(), {}));
  auto t = std::make_shared<A::Rect>(rect("lib_table", nan, 0, 500, 500));
  EXPECT_TRUE(A::chairs_around(t, "lib_chair", 460, 560, bad, std::nullopt, {}).empty());
}
