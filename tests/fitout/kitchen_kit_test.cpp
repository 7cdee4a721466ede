// Kitchen kits: world boxes at four turns, free wall segments, clear depth,
// corner clearances and the inset gap, shape fit, width, the kitchen strategy
// on hand-made rooms and its trace lines.

#include "autogen/kitchen_kit.h"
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

A::Rect zone(double cx, double cy, double hx, double hy) { return orvu::test::rect("__door__", cx, cy, hx, hy); }

const A::Edge WALL{{0, 0}, {1, 0}, {0, 1}, 4000};

class FitKitchen : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    for (const char* k : {"lib_gen_counter_straight", "lib_gen_counter_straight_wood", "lib_gen_counter_u"})
      orvu::test::register_model(k, "厨房", 3600, 600, 900);
    orvu::test::register_model("lib_gen_counter_l", "厨房", 3600, 1600, 900);
    for (const char* k : {"lib_gen_wallcab_straight", "lib_gen_wallcab_straight_wood"})
      orvu::test::register_model(k, "厨房", 3600, 350, 700);
    orvu::test::register_model("lib_gen_range_hood", "厨房", 900, 500, 600);
  }
};

}  // namespace

TEST_F(FitKitchen, WorldBoxesAtFourTurns) {
  A::Rect r = zone(2000, 1000, 1800, 900);
  r.key = "lib_gen_counter_l";
  const auto same = [](const std::vector<A::RunBox>& got, const std::vector<A::RunBox>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x0, want[i].x0, 1e-6);
      EXPECT_NEAR(got[i].y0, want[i].y0, 1e-6);
      EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6);
      EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6);
    }
  };
  same(*A::_kit_world_boxes(r), {{200, 100, 3800, 726}, {200, 726, 826, 1900}});
  r.rot = 180;
  same(*A::_kit_world_boxes(r), {{200, 1274, 3800, 1900}, {3174, 100, 3800, 1274}});
  std::swap(r.hx, r.hy);
  for (const double rot : {90.0, 89.5, 90.5}) {
    r.rot = rot;
    same(*A::_kit_world_boxes(r), {{2274, -800, 2900, 2800}, {1100, -800, 2274, -174}});
  }
  for (const double rot : {270.0, -90.0}) {
    r.rot = rot;
    same(*A::_kit_world_boxes(r), {{1100, -800, 1726, 2800}, {1726, 2174, 2900, 2800}});
  }
  r.key = "lib_sofa";
  EXPECT_FALSE(A::_kit_world_boxes(r));
}

TEST_F(FitKitchen, FreeSegments) {
  using Segs = std::vector<A::Seg>;
  struct Case {
    std::vector<A::Rect> zones;
    Segs want;
  } cases[] = {
      {{}, {{0, 4000}}},
      {{zone(1000, 450, 450, 450)}, {{1570, 4000}, {0, 430}}},
      {{zone(1000, 800, 600, 100)}, {{1720, 4000}, {0, 280}}},
      {{zone(1000, -300, 450, 450)}, {{0, 4000}}},
      {{zone(1000, -250, 450, 450)}, {{1570, 4000}, {0, 430}}},
      {{zone(-100, 300, 280, 300)}, {{300, 4000}}},
      {{zone(-100.5, 300, 280, 300)}, {{0, 4000}}},
      {{zone(1000, 450, 450, 450), zone(1600, 300, 280, 300)}, {{2000, 4000}, {0, 430}}},
      {{zone(2000, 300, 1879, 300)}, {}},
      {{zone(2000, 300, 2500, 300)}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(A::_kit_free_segs(WALL, c.zones), c.want) << c.zones.size();
  const A::Edge w3{{0, 0}, {1, 0}, {0, 1}, 3000};
  EXPECT_EQ(A::_kit_free_segs(w3, {zone(1500, 300, 380, 300)}), (Segs{{0, 1000}, {2000, 3000}}));
  EXPECT_EQ(A::_kit_free_span(WALL, {zone(1000, 450, 450, 450)}), 2430.0);
  EXPECT_EQ(A::_kit_free_span({{0, 0}, {1, 0}, {0, 1}, 1}, {}), 0.0);
}

TEST_F(FitKitchen, DepthCornersAndInsetGap) {
  const G::Ring room{{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}};
  const G::Ring ins{{25, 25}, {2975, 25}, {2975, 3975}, {25, 3975}};
  const A::Edge top{{0, 0}, {1, 0}, {0, 1}, 3000};
  EXPECT_EQ(A::_kit_depth(top, room), 4000.0);
  EXPECT_EQ(A::_kit_depth(top, ins), 3975.0);
  for (const auto& e : A::_edges(room)) EXPECT_EQ(A::_inset_gap(e, ins).gap, 0.0);
  EXPECT_EQ(A::_inset_gap(top, G::Ring{{0, 0}, {1, 1}}).gap, 0.0);
  EXPECT_EQ(A::_kit_corner_clear({top}, {}, ins), (std::vector<A::Seg>{{3000, 3000}}));
  // Door zone leaving (0, 1000) and (1900, 3000).
  EXPECT_EQ(A::_kit_corner_clear({top}, {zone(1450, 300, 330, 300)}, std::nullopt),
            (std::vector<A::Seg>{{1000, 1100}}));
  EXPECT_EQ(A::_kit_corner_clear({top}, {zone(0, 300, 3300, 300)}, std::nullopt), (std::vector<A::Seg>{{0, 0}}));

  // L room: the first wall's line meets the inset 25 mm past its end (an inner
  // corner); only that corner loses clearance, and only those 25 mm.
  const G::Ring L{{0, 0}, {2000, 0}, {2000, -1000}, {4000, -1000}, {4000, 2000}, {0, 2000}};
  const G::Ring Li{{25, 25}, {2025, 25}, {2025, -975}, {3975, -975}, {3975, 1975}, {25, 1975}};
  const A::Edge e0{{0, 0}, {1, 0}, {0, 1}, 2000};
  const auto g = A::_inset_gap(e0, Li);
  EXPECT_DOUBLE_EQ(g.gap, 25.0);
  EXPECT_TRUE(g.at_end);
  EXPECT_EQ(A::_kit_corner_clear({e0}, {}, Li), (std::vector<A::Seg>{{2000, 1975}}));
}

TEST_F(FitKitchen, ShapeFitAndWidth) {
  ASSERT_EQ(A::_kit_leg_len("l"), 1600.0);
  EXPECT_EQ(A::_kit_leg_len("straight"), 0.0);
  EXPECT_EQ(A::_kit_leg_d("straight"), 626.0);
  using P = std::pair<double, double>;
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double span;
    std::optional<A::Seg> room;
    P want;
  } cases[] = {
      {4000, A::Seg{1500, 2000}, {1500, 0}}, {6000, std::nullopt, {3500, 1900}}, {3700, std::nullopt, {1200, 0}},
      {3000, std::nullopt, {0, 0}},          {4500, A::Seg{1200, 1200}, {2400, 1200}},
      {4000, A::Seg{1199, 5000}, {1500, 0}}, {4000, A::Seg{inf, inf}, {1500, 0}},
      {0, std::nullopt, {0, 0}},             {-10, std::nullopt, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(A::_kit_shape_fit(c.span, c.room), c.want) << c.span;
  orvu::test::empty_model_registry();  // the catalogue's fallback depth (600) is too short a leg
  EXPECT_EQ(A::_kit_shape_fit(6000), (P{0, 0}));
  for (const auto& [avail, w] : std::vector<P>{{3333, 3300}, {4230, 4200}, {5000, 4200}, {950, 950}, {949.9, 900},
                                               {899, 900}, {-50, 900}})
    EXPECT_EQ(A::kit_run_width(avail), w) << avail;
}

TEST_F(FitKitchen, StrategyStraightAndHood) {
  const G::Ring room{{0, 0}, {3600, 0}, {3600, 2400}, {0, 2400}};
  const auto edges = A::_edges(room);
  A::Specs specs{A::_spec("lib_gen_counter_straight"), A::_spec("lib_gen_wallcab_straight"),
                 A::_spec("lib_gen_range_hood"), A::_spec("lib_x")};
  specs[1]["_palette"] = "wood";
  specs[0]["wall"] = 3;
  specs[0]["_w"] = 1;
  A::Specs* same = &specs;
  A::_strategy_kitchen(specs, edges, {}, {}, room, A::_inset(room, A::MARGIN));
  ASSERT_EQ(&specs, same);
  ASSERT_EQ(specs.size(), 3u);
  EXPECT_EQ(specs[0]["key"], "lib_gen_counter_straight_wood");
  EXPECT_EQ(specs[1]["key"], "lib_gen_wallcab_straight_wood");
  EXPECT_EQ(specs[2]["key"], "lib_x");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(specs[i]["wall"], 0);
    EXPECT_EQ(specs[i]["_w"], 3450.0);
    EXPECT_EQ(specs[i]["pos_t"], 0.5);
    EXPECT_EQ(specs[i]["_pos_pin"], 1);
  }
  // A window on wall 0 hands the kits to wall 2, the other long wall.
  A::Specs win{A::_spec("lib_gen_counter_straight")};
  A::_strategy_kitchen(win, edges, {}, {zone(1800, 150, 600, 150)}, room);
  EXPECT_EQ(win[0]["wall"], 2);
  // Counters only: the hood stays.
  A::Specs only{A::_spec("lib_gen_counter_straight"), A::_spec("lib_gen_range_hood")};
  A::_strategy_kitchen(only, edges, {}, {}, room);
  EXPECT_EQ(only.size(), 2u);
  // No outline: nothing at all.
  A::Specs none{A::_spec("lib_gen_counter_straight"), A::_spec("lib_gen_wallcab_straight"), A::_spec("lib_gen_range_hood")};
  A::_strategy_kitchen(none, edges, {}, {});
  EXPECT_EQ(none.size(), 3u);
  EXPECT_FALSE(none[0].contains("wall"));
}

TEST_F(FitKitchen, StrategyDoorsAndTrace) {
  // 4000 x 2000: a door on wall 0 leaves (1570, 4000) there; the wall touched by
  // the door scores -1 on door hits, so wall 2 (free, same length) wins.
  const G::Ring room{{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}};
  const auto edges = A::_edges(room);
  const std::vector<A::Rect> doors{zone(1000, 450, 450, 450)};
  A::Specs specs{A::_spec("lib_gen_counter_straight")};
  {
    orvu::test::TraceLines t("ORVU_KIT_TRACE", "1");
    A::_strategy_kitchen(specs, edges, doors, {}, room);
    ASSERT_FALSE(t.lines.empty());
    EXPECT_EQ(t.lines[0], "[kit] e0 span=2430 clear=(2000, 2000) run_l=0 run_u=0 cap=1100 l_seg=None at_hi=False");
    EXPECT_EQ(t.lines.back(),
              "[kit] 主墙 #2 L=4000 span=4000 净深=2000 形状=straight run=4000 seg=None at_hi=False "
              "评分=(13, 0, 0, 0, 4400.0, 4000.0)");
  }
  EXPECT_EQ(specs[0]["wall"], 2);
  // Only wall 0 usable: a straight kit on the longest free stretch.
  const G::Ring narrow{{0, 0}, {4000, 0}, {4000, 800}, {0, 800}};
  A::Specs s2{A::_spec("lib_gen_counter_straight")};
  A::_strategy_kitchen(s2, A::_edges(narrow), doors, {}, narrow);
  ASSERT_TRUE(s2[0].contains("wall"));
  EXPECT_EQ(s2[0]["wall"], 0);
  EXPECT_EQ(s2[0]["_w"], 2300.0);
  EXPECT_EQ(s2[0]["pos_t"], 2785.0 / 4000);
}

TEST_F(FitKitchen, CoveredAndTooShortWallsGetNoPins) {
  // Every wall either covered by its doors or shorter than a kit: keys set, no pins.
  const G::Ring room{{0, 0}, {1000, 0}, {1000, 800}, {0, 800}};
  const auto edges = A::_edges(room);
  const std::vector<A::Rect> doors{zone(500, 300, 800, 300)};
  A::Specs specs{A::_spec("lib_gen_counter_straight"), A::_spec("lib_gen_wallcab_straight")};
  A::_strategy_kitchen(specs, edges, doors, {}, room);
  for (const auto& sp : specs) {
    EXPECT_FALSE(sp.contains("wall"));
    EXPECT_FALSE(sp.contains("_pos_pin"));
  }
  EXPECT_EQ(specs[0]["key"], "lib_gen_counter_straight");
  // A wall that its door covers whole is no candidate, though it is the longest.
  const G::Ring r2{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
  A::Specs s2{A::_spec("lib_gen_counter_straight")};
  A::_strategy_kitchen(s2, A::_edges(r2), {zone(1500, 300, 1580, 300)}, {}, r2);
  EXPECT_NE(s2[0]["wall"], 0);
}

TEST_F(FitKitchen, LKitPosition) {
  // Straight 5000 wall with deep room: U on 5000 x 3000 with free corners.
  const G::Ring room{{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}};
  A::Specs specs{A::_spec("lib_gen_counter_straight")};
  A::_strategy_kitchen(specs, A::_edges(room), {}, {}, room);
  // Span 5000, leg 1600 both ends: U run 5000 - 3200 - 900 = 900 < 1200; L run 2500, cap 3000 - 900.
  EXPECT_EQ(specs[0]["key"], "lib_gen_counter_l");
  EXPECT_EQ(specs[0]["wall"], 0);
  EXPECT_EQ(specs[0]["_w"], 2100.0);
  EXPECT_EQ(specs[0]["pos_t"], (2100.0 / 2 + 45) / 5000);
}

TEST_F(FitKitchen, RunOnTheLongestFreeStretchWithTheFridgeSlotAtItsEnd) {
  struct Case {
    const char* what;
    G::Ring room;
    std::vector<A::Rect> doors, wins;
    long long wall;
  };
  // A galley with its window at the narrow end and its door in one long wall;
  // a 2.6 x 3.6 m kitchen whose door cuts one long wall and window the far end.
  const std::vector<Case> cases = {
      {"galley", {{0, 0}, {1400, 0}, {1400, 4800}, {0, 4800}}, {zone(1000, 4200, 400, 450)}, {zone(700, 150, 500, 150)}, 3},
      {"kitchen", {{0, 0}, {2600, 0}, {2600, 3600}, {0, 3600}}, {zone(2200, 600, 400, 450)}, {zone(1300, 3450, 600, 150)}, 3},
  };
  for (const Case& c : cases) {
    A::Specs specs{A::_spec("lib_gen_counter_straight"), A::_spec("lib_gen_wallcab_straight"), A::_spec("lib_8sjrm8fnhh")};
    A::_strategy_kitchen(specs, A::_edges(c.room), c.doors, c.wins, c.room);
    EXPECT_EQ(specs[0]["key"], "lib_gen_counter_straight") << c.what;
    EXPECT_EQ(specs[0]["wall"], c.wall) << c.what;
    EXPECT_GE(specs[0]["_w"].get<double>(), 1800.0) << c.what;
    // The fridge's slot at the far end of the run, along the same wall, clear of the run.
    const Value& f = specs[2];
    ASSERT_TRUE(f.contains("_slot")) << c.what;
    EXPECT_EQ(f["wall"], c.wall) << c.what;
    const double L = A::_edges(c.room)[std::size_t(c.wall)].len;
    const double run_end = specs[0]["pos_t"].get<double>() * L + specs[0]["_w"].get<double>() / 2;
    EXPECT_GE(f["pos_t"].get<double>() * L - A::_FRIDGE_SLOT_W / 2, run_end) << c.what;
    EXPECT_LE(f["pos_t"].get<double>() * L + A::_FRIDGE_SLOT_W / 2, L) << c.what;
  }
}
