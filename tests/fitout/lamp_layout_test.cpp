// Lamp roles and the lamp layout of a room, on the 4000 x 3000 outline
// (0, 0)-(4000, 3000) unless a case says otherwise.

#include "autogen/lamp_layout.h"
#include "autogen/feature_walls.h"
#include "fitout_fixture.h"
#include "geom/polygon.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace G = orvu::geom;
using orvu::Value;

namespace {

using orvu::test::foot;
using Rows = std::vector<A::LampRow>;
A::LampRow role(const char* tag, const char* lamp) { return {tag, lamp, 0}; }
A::LampRow down(int n) { return {"down", "", n}; }

const G::Ring BOX{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};


// (cx, cy) of each record.
std::vector<G::Point> points(const std::vector<Value>& recs) {
  std::vector<G::Point> out;
  for (const Value& r : recs) out.push_back({r["cx"].get<double>(), r["cy"].get<double>()});
  return out;
}

class Lamps : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    orvu::test::register_model("lib_bed_x", "床", 1800, 2000, 450);
    orvu::test::register_model("lib_metal_office_desk", "桌子", 1200, 600, 760);
    orvu::test::register_model("lib_classicnightstand_01", "柜类", 450, 400, 550);
    orvu::test::register_model("lib_iuz9jxhde1", "卫浴", 800, 150, 700);
  }
  void TearDown() override { D::reset_model_registry(); }
};

}  // namespace

TEST(LampRoles, DefaultLampsAndCleaning) {
  EXPECT_EQ(A::_lamp_of_cat({"筒射灯", "吸顶灯"}), "lamp_down_round");
  EXPECT_EQ(A::_lamp_of_cat({"吊灯", "吊扇灯"}), "lamp_pend_1");
  EXPECT_EQ(A::_lamp_of_cat({"路灯"}), "");
  EXPECT_EQ(A::_lamp_of_cat({}), "");

  struct Case {
    Value in;
    Rows out;
  };
  const Case cases[] = {
      {Value::array({"main"}), {role("main", "lamp_ceil_round")}},
      {Value::array({"down"}), {down(2)}},
      {Value::array({"lamp_down_sq", "lamp_strip_led"}), {down(2), down(2)}},
      {Value::array({"lamp_pend_ring", "lamp_fan_3"}), {role("pend", "lamp_pend_ring"), role("pend", "lamp_fan_3")}},
      {Value::array({Value::array({"down", 20}), Value::array({"down", " 3 "}), Value::array({"down", 0}),
                     Value::array({"down", -4}), Value::array({"down", 2.9}), Value::array({"down", "x2"})}),
       {down(8), down(3), down(2), down(1), down(2), down(2)}},
      {Value::array({Value{{"role", "wall2"}, {"key", "no_such_lamp"}}, Value{{"tag", "table"}}}),
       {role("wall2", "lamp_wall_up"), role("table", "lamp_table_fab")}},
      {Value::array({Value::array({"main", "lamp_floor_1"})}), {role("main", "lamp_floor_1")}},
      {Value::array({"nothing", 5, Value::array(), Value::array({"beam", "lamp_ceil_round"})}), {}},
      {Value(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(A::_norm_lamp_roles(c.in), c.out) << c.in.dump();
  // A picked list is capped; entries that clean to nothing do not count.
  Value many = Value::array({"nothing"});
  for (int i = 0; i < 40; ++i) many.push_back("main");
  EXPECT_EQ(A::_norm_lamp_roles(many).size(), A::_LAMP_ROLES_MAX);

  EXPECT_EQ(A::song_lights({role("main", "lamp_ceil_round"), down(4), role("pend", "lamp_pend_1")}),
            (Rows{role("main", "lib_gen_song_paper_lamp"), down(4), role("pend", "lib_gen_song_paper_lamp")}));
}

TEST_F(Lamps, CeilingAndDownLights) {
  auto recs = A::layout_lamps(BOX, {role("main", "lamp_ceil_round"), down(4)});
  EXPECT_EQ(points(recs), (std::vector<G::Point>{{2000, 1500}, {1400, 600}, {3400, 1050}, {2600, 2400}, {600, 1950}}));
  const Value first = Value{{"key", "lamp_ceil_round"}, {"cx", 2000.0}, {"cy", 1500.0}, {"rot", 0},
                            {"mount", "ceil"},         {"z", 0.0},     {"on", true}};
  EXPECT_EQ(recs[0].dump(), first.dump());  // key order and number kinds
  EXPECT_EQ(recs[1]["key"], "lamp_down_round");
  recs = A::layout_lamps(BOX, {role("main", "lamp_ceil_round"), down(6)});
  ASSERT_EQ(recs.size(), 7u);
  EXPECT_EQ(points(recs)[5], (G::Point{2600, 600}));
  EXPECT_EQ(points(recs)[6], (G::Point{3400, 1950}));
  // Nothing without roles or outline.
  EXPECT_TRUE(A::layout_lamps(BOX, {}).empty());
  EXPECT_TRUE(A::layout_lamps({{0, 0}, {10, 0}}, {down(2)}).empty());
  EXPECT_TRUE(A::layout_lamps({{0, 0}, {0.2, 0}, {0.2, 0.2}}, {down(2)}).empty());
}

TEST_F(Lamps, WallSpotsMirrorAndWallPairs) {
  auto recs = A::layout_lamps(BOX, {role("spot", "lamp_spot_track")});
  EXPECT_EQ(points(recs), (std::vector<G::Point>{{1000, 160}, {2000, 160}, {3000, 160}}));
  EXPECT_EQ(recs[0]["rot"], 0);
  recs = A::layout_lamps(BOX, {role("mirror", "lamp_wall_mirror")});
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(points(recs)[0], (G::Point{2000, 70}));  // its back (140 mm deep) on the wall
  EXPECT_EQ(recs[0]["mount"], "wall");
  EXPECT_EQ(recs[0]["z"], 1950.0);
  // A window by the top side: the spots go to the bottom side, backs to it.
  A::Rect win = foot("", 2000, 150, 1200, 300, 0);
  recs = A::layout_lamps(BOX, {role("spot", "lamp_spot_track")}, {}, {}, {win});
  EXPECT_EQ(points(recs)[1], (G::Point{2000, 2840}));
  EXPECT_EQ(recs[1]["rot"], 180);

  // Arm lamps 260 mm deep: their backs on the wall.
  recs = A::layout_lamps(BOX, {role("wall2", "lamp_wall_arm")});
  EXPECT_EQ(points(recs), (std::vector<G::Point>{{1320, 130}, {2680, 130}}));
  EXPECT_EQ(recs[0]["z"], 1450.0);
  const G::Ring wide{{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}};
  EXPECT_EQ(points(A::layout_lamps(wide, {role("wall2", "lamp_wall_arm")})),
            (std::vector<G::Point>{{1750, 130}, {3250, 130}}));
  // Beside a bed with its head to the top wall.
  const A::Rect bed = foot("lib_bed_x", 2000, 1100, 1800, 2000, 0);
  recs = A::layout_lamps(BOX, {role("wall2", "lamp_wall_arm")}, {bed});
  EXPECT_EQ(points(recs), (std::vector<G::Point>{{840, 130}, {3160, 130}}));
}

TEST_F(Lamps, PendantsTableLampsAndClashes) {
  // The pendant aims at the middle too and clashes with the ceiling lamp.
  EXPECT_EQ(A::layout_lamps(BOX, {role("main", "lamp_ceil_round"), role("pend", "lamp_pend_1")}).size(), 1u);
  const A::Rect coffee = foot("lib_coffeetable_01", 1000, 2000, 1200, 600, 0);
  auto recs = A::layout_lamps(BOX, {role("pend", "lamp_pend_1")}, {coffee});
  EXPECT_EQ(points(recs)[0], (G::Point{1000, 2000}));
  EXPECT_EQ(recs[0]["z"], 650.0);

  const A::Rect desk = foot("lib_metal_office_desk", 3000, 400, 1200, 600, 0);
  for (const auto& [rot, want] : {std::pair{-90.0, 270}, std::pair{450.0, 90}}) {
    const A::Rect stand = foot("lib_classicnightstand_01", 500, 400, 450, 400, rot);
    recs = A::layout_lamps(BOX, {role("table", "lamp_table_fab")}, {desk, stand});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(points(recs)[0], (G::Point{500, 400}));
    EXPECT_EQ(recs[0]["rot"], want);
    EXPECT_EQ(recs[0]["z"], 550.0);  // the host's catalogue height
  }
  EXPECT_TRUE(A::layout_lamps(BOX, {role("table", "lamp_table_fab")}).empty());

  // A mirror light 60 mm behind its cabinet, next to the ceiling lamp at (2000, 1500).
  struct Clash {
    double dx, dy;
    std::size_t kept;
  };
  for (const Clash& c : {Clash{170, 500, 2}, Clash{170, 179, 1}, Clash{180, 0, 2}}) {
    const A::Rect cab = foot("lib_iuz9jxhde1", 2000 + c.dx, 1500 + c.dy + 60, 800, 150, 0);
    EXPECT_EQ(A::layout_lamps(BOX, {role("main", "lamp_ceil_round"), role("mirror", "lamp_wall_mirror")}, {cab}).size(),
              c.kept)
        << c.dx << "," << c.dy;
  }
  EXPECT_TRUE(A::layout_lamps(BOX, {role("main", "no_such_lamp")}).empty());
}

// A floor lamp stands in a corner place along the walls, inside the room and
// clear of what is placed; with no place it is dropped.
TEST_F(Lamps, FloorLampTakesACornerPlace) {
  auto recs = A::layout_lamps(BOX, {role("floor", "lamp_floor_1")});
  ASSERT_EQ(recs.size(), 1u);
  const G::Point p = points(recs)[0];
  EXPECT_TRUE(G::point_in_poly(p, BOX));
  const double to_x = std::min(p.x, 4000 - p.x), to_y = std::min(p.y, 3000 - p.y);
  EXPECT_LT(std::max(to_x, to_y), 1200.0) << "near a corner, not in the middle of a side";
  // A sofa in that corner moves the lamp elsewhere.
  const A::Rect sofa = foot("lib_sofa", p.x, p.y, 900, 900, 0);
  recs = A::layout_lamps(BOX, {role("floor", "lamp_floor_1")}, {sofa});
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_GT(std::hypot(points(recs)[0].x - p.x, points(recs)[0].y - p.y), 400.0);
  EXPECT_TRUE(A::layout_lamps({{0, 0}, {300, 0}, {300, 300}, {0, 300}}, {role("floor", "lamp_floor_1")}).empty());
}

TEST_F(Lamps, CeilingLampStaysInsideAnLShapedRoom) {
  // The box's centre (2000, 2000) and the centroid (1357.1, 1357.1) both lie in the notch.
  const G::Ring ell{{0, 0}, {4000, 0}, {4000, 1000}, {1000, 1000}, {1000, 4000}, {0, 4000}};
  const auto recs = A::layout_lamps(ell, {role("main", "lamp_ceil_round")});
  ASSERT_EQ(recs.size(), 1u);
  const G::Point p = points(recs)[0];
  EXPECT_TRUE(G::point_in_poly(p, ell));
  EXPECT_EQ(p, (G::Point{1357.1, 910.0}));
  // A room whose centroid is inside keeps it.
  EXPECT_EQ(A::_room_middle(BOX, A::_edges(BOX)), (G::Point{2000, 1500}));
}

TEST_F(Lamps, BedsideGeometry) {
  const auto edges = A::_edges(BOX);
  const A::Edge& top = edges[0];
  // Windows: exactly tol away is clear; beyond the end the end point counts.
  EXPECT_FALSE(A::_edge_windowed(top, {}));
  EXPECT_FALSE(A::_edge_windowed(top, {foot("", 2000, 900, 10, 10, 0)}));
  EXPECT_TRUE(A::_edge_windowed(top, {foot("", 2000, 899, 10, 10, 0)}));
  EXPECT_FALSE(A::_edge_windowed(top, {foot("", 4700, 600, 10, 10, 0)}));  // 600 from the line, 922 from the end
  EXPECT_TRUE(A::_edge_windowed(top, {foot("", 4500, 500, 10, 10, 0)}));

  // Head edge: a face at exactly 0.7 to the normal still counts; the nearer of two.
  A::Rect bed = foot("lib_bed_x", 2000, 1100, 1800, 2000, 0);
  EXPECT_EQ(A::_bed_head_edge(edges, bed), &edges[0]);
  bed.face = G::Point{std::sqrt(1 - 0.49), 0.7};
  EXPECT_EQ(A::_bed_head_edge(edges, bed), &edges[0]);
  bed.face = G::Point{1, 0};
  EXPECT_EQ(A::_bed_head_edge(edges, bed), &edges[3]);
  bed.face = G::Point{0.0, 0.0};
  EXPECT_EQ(A::_bed_head_edge(edges, bed), nullptr);

  const std::vector<A::Rect> beds{foot("lib_armchair", 0, 0, 1, 1, 0), bed, foot("lib_bed_x", 0, 0, 1, 1, 0)};
  EXPECT_EQ(A::_find_cat_rect(beds, "床"), &beds[1]);
  EXPECT_FALSE(A::_find_cat_rect({}, "床"));

  bed = foot("lib_bed_x", 2000, 1100, 1800, 2000, 0);
  auto ps = A::_bed_lamp_ps(top, bed, BOX, {});
  ASSERT_TRUE(ps);
  EXPECT_EQ(*ps, (std::vector<G::Point>{{840, 120}, {3160, 120}}));
  // 80 mm from the end is allowed; 79.9 is not, and the pair falls back to over the bed's head.
  bed.cx = 80 + 900 + 260;
  EXPECT_EQ(A::_bed_lamp_ps(top, bed, BOX, {})->front(), (G::Point{80, 120}));
  bed.cx = 79.9 + 900 + 260;
  ps = A::_bed_lamp_ps(top, bed, BOX, {});
  ASSERT_TRUE(ps);
  EXPECT_NEAR(ps->front().x, bed.cx - 900 - 120, 1e-9);
  bed.cx = 1000;  // too near the end for the first two offsets
  ps = A::_bed_lamp_ps(top, bed, BOX, {});
  ASSERT_TRUE(ps);
  EXPECT_NEAR(ps->front().x, 1000 - 900 * 0.65, 1e-9);
  bed.cx = 500;  // and for the third
  EXPECT_FALSE(A::_bed_lamp_ps(top, bed, BOX, {}));
  // A window zone's core over one side blocks every offset using that side.
  bed.cx = 2000;
  const A::Rect win = foot("", 840, 100, 400, 300, 0);
  ps = A::_bed_lamp_ps(top, bed, BOX, {win});
  ASSERT_TRUE(ps);
  EXPECT_NEAR(ps->front().x, 2000 - 900 * 0.65, 1e-9);
}
