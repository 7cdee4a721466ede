// Door, window and opening models in their walls, swing angles and sides, and door leaves.

#include "data/furniture.h"
#include "models/project.h"
#include "open_fixture.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace M = orvu::models;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;
using orvu::get;

namespace {

std::shared_ptr<M::Opening> opening(const std::string& part, double s = 1000, double width = 900) {
  auto op = std::make_shared<M::Opening>();
  op->part = part;
  op->s = s;
  op->width = width;
  return op;
}

double leaf_len(const V::Face& f) { return std::hypot(f.pts[1][0] - f.pts[0][0], f.pts[1][1] - f.pts[0][1]); }

}  // namespace

TEST(OpeningSwing, DoorAndGateAngles) {
  M::Project p;
  V::Scene s(p);
  struct Case {
    std::optional<double> open;
    double swing, want;
  };
  for (const Case& c : {Case{std::nullopt, 200, 180}, {std::nullopt, -30, 0}, {std::nullopt, 90, 90},
                        {0.0, 120, 0}, {50.0, 10, 45}, {250.0, 0, 180}}) {
    s.door_open = c.open;
    M::Opening op;
    op.swing_deg = c.swing;
    EXPECT_DOUBLE_EQ(s.door_deg(op), c.want) << c.swing;
  }
  s.door_open.reset();
  EXPECT_DOUBLE_EQ(s.door_deg(M::Opening{}), 90.0);
  // Gates share the view's setting, unclamped, closed while it is absent.
  for (auto [open, want] : {std::pair{std::optional<double>{}, 0.0}, {50.0, 45.0}, {150.0, 135.0}}) {
    s.door_open = open;
    EXPECT_DOUBLE_EQ(s._gate_deg(), want);
  }
}

TEST(OpeningSwing, DoorSideFollowsRooms) {
  // Two rooms, one each side of the middle wall y = 0; one room above the wall y = -3000.
  M::Project p;
  T::wall_box(p, 0, -3000, 4000, 3000);
  p.walls().push_back(T::wall(0, 0, 4000, 0));
  ASSERT_EQ(p.rooms(true).size(), 2u);
  V::Scene s(p);
  M::Opening in, out;
  out.outswing = true;
  struct Case {
    std::shared_ptr<M::Wall> w;
    int in, out;
  };
  const Case cases[] = {
      {T::wall(0, 0, 4000, 0), 1, -1},          // rooms both sides: +normal
      {T::wall(4000, 0, 0, 0), 1, -1},          // reversed: still +normal
      {T::wall(4000, -3000, 0, -3000), -1, 1},  // the room lies against the normal
      {T::wall(0, 9000, 4000, 9000), 1, -1},    // no room either side
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s._door_side(*c.w, 2000, in), c.in);
    EXPECT_EQ(s._door_side(*c.w, 2000, out), c.out);
  }
}

using OpeningModels = T::ModelFiles;

TEST_F(OpeningModels, PlacementSizesCentresAndTurns) {
  model("lib_gen_door_single", {{"d", 0}});
  model("lib_gen_window_open", {{"d", 95}});
  model("lib_gen_opening_rect");
  model("lib_gen_opening_arch");
  model("lib_gen_opening_garden", {{"d", 200}});
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 0, 4000, 200);  // direction (0, 1), normal (-1, 0); no rooms: door side +1
  const double pi = std::numbers::pi;

  // A door 150 wide and 150 tall takes the least 200 x 200, the default depth, and the wall's turn.
  auto door = opening("lib_gen_door_single", 1000, 150);
  auto pl = s._door_model_pl(*w, *door, 1000, 1150, 450, 300);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->path, cube);
  EXPECT_EQ(get(*pl->fi, "fit"), "stretch");
  EXPECT_TRUE(get(*orvu::data::furniture("lib_gen_door_single"), "fit").is_null());  // the catalogue's stays
  EXPECT_EQ((std::array{pl->w, pl->d, pl->h, pl->z0}), (std::array{200.0, 110.0, 200.0, 300.0}));
  EXPECT_DOUBLE_EQ(pl->cx, 100.0);  // half the thickness from the wall line, against the normal
  EXPECT_DOUBLE_EQ(pl->cy, 1075.0);
  EXPECT_DOUBLE_EQ(pl->ang, pi / 2);
  door->outswing = true;
  pl = s._door_model_pl(*w, *door, 1000, 1150, 450, 300);
  EXPECT_DOUBLE_EQ(pl->ang, -pi / 2);
  EXPECT_DOUBLE_EQ(pl->cx, 100.0);

  // Windows turn with the wall whatever the rooms; a window 100 wide is placed 120 wide.
  auto win = opening("window_open", 1000, 100);
  pl = s._window_model_pl(*w, *win, 1000, 1100, 900, 2400);
  ASSERT_TRUE(pl);
  EXPECT_EQ((std::array{pl->w, pl->d, pl->h, pl->z0, pl->ang}), (std::array{120.0, 95.0, 1500.0, 900.0, pi / 2}));

  // Openings: no part takes the variant's model; a known part keeps its own.
  struct Case {
    std::string part, variant, model;
    double d;
  };
  for (const Case& c : {Case{"", "opening_arch", "lib_gen_opening_arch", 180.0}, {"", "", "lib_gen_opening_rect", 180.0},
                        {"opening_garden", "", "lib_gen_opening_garden", 200.0}}) {
    auto op = opening(c.part);
    op->variant = c.variant;
    pl = s._opening_model_pl(*w, *op, 1000, 1900, 0, 2100);
    ASSERT_TRUE(pl) << c.model;
    EXPECT_EQ(get(*pl->fi, "name"), c.model);
    EXPECT_EQ(pl->d, c.d);
  }

  // A wall of no thickness puts the centre on its line.
  auto thin = T::wall(0, 0, 0, 4000, 0);
  EXPECT_DOUBLE_EQ(s._window_model_pl(*thin, *win, 1000, 1100, 900, 2400)->cx, 0.0);

  // No usable model: an unknown part, no part, a file deleted since the library loaded.
  EXPECT_FALSE(s._door_model_pl(*w, *opening("no_such_door"), 1000, 1900, 2100, 0));
  EXPECT_FALSE(s._window_model_pl(*w, *opening(""), 1000, 1900, 900, 2400));
  std::filesystem::remove(cube);
  EXPECT_FALSE(s._door_model_pl(*w, *door, 1000, 1150, 450, 300));
}

using DoorLeaves = T::ModelFiles;

TEST_F(DoorLeaves, ClosedDoorShowsItsModel) {
  model("lib_gen_door_single");
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0);
  auto door = opening("lib_gen_door_single");
  std::vector<V::Face> f;
  // Closed (0 or exactly 1 degree): the model, recorded for the GPU view; no leaf.
  for (double swing : {0.0, 1.0}) {
    door->swing_deg = swing;
    f.clear();
    s._extra_models.clear();
    s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
    EXPECT_EQ(s._extra_models.size(), 1u);
    ASSERT_EQ(f.size(), 12u);  // one face per triangle of the cube
    EXPECT_TRUE(f[0].cull);
  }
  // The GPU view's hidden scene records the placement alone.
  s.skip_mesh_models = true;
  f.clear();
  s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
  EXPECT_TRUE(f.empty());
  EXPECT_EQ(s._extra_models.size(), 2u);
  // Open beyond one degree: always leaves.
  s.door_open = 50.0;
  f.clear();
  s._extra_models.clear();
  s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
  EXPECT_EQ(f.size(), 4u);
  EXPECT_TRUE(s._extra_models.empty());
}

TEST(DoorLeaf, SingleLeafSwungSquare) {
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0);  // normal (0, 1); no rooms: opens toward it
  auto door = opening("");
  std::vector<V::Face> f;
  s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
  ASSERT_EQ(f.size(), 4u);
  // Hinged at a_mm, standing 900 long and 40 thick on the normal's side.
  EXPECT_TRUE(T::near3(f[0].pts[0], {980, 0, 20}));
  EXPECT_TRUE(T::near3(f[0].pts[1], {980, 900, 20}));
  EXPECT_TRUE(T::near3(f[0].pts[2], {980, 900, 2080}));
  EXPECT_TRUE(T::near3(f[1].pts[1], {1020, 0, 20}));
  EXPECT_NEAR(f[0].hint->v[0], -1.0, 1e-12);
  EXPECT_EQ(f[2].hint, V::Hint::xyz({0, 0, 1}));
  EXPECT_NEAR(f[3].hint->v[1], 1.0, 1e-12);
  EXPECT_EQ(f[0].col, QColor(210, 200, 186));
  // hinge -1: hinged at b_mm.
  door->hinge = -1;
  f.clear();
  s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
  EXPECT_NEAR(f[0].pts[0][0], 1880.0, 1e-9);  // hinge edge 20 mm short of b_mm
  EXPECT_NEAR(f[0].pts[1][1], 900.0, 1e-9);
  // Closed without a model: the leaf lies in the opening from the far end back.
  s.door_open = 0.0;
  f.clear();
  s._add_door_leaf(f, *w, *door, 1000, 1900, 2100, 0);
  EXPECT_TRUE(T::near3(f[3].pts[0], {1000, -20, 20}));
}

TEST(DoorLeaf, DoubleLeavesSlidingPanelsAndHeights) {
  orvu::test::empty_model_registry();  // a closed door shows leaves, not a library model
  M::Project p;
  V::Scene s(p);
  auto w = T::wall(0, 0, 4000, 0);
  std::vector<V::Face> f;
  struct Case {
    std::string part;
    int hinge;
    double first, second;
  };
  for (const Case& c : {Case{"lib_gen_door_parent_child", 1, 930, 570}, {"lib_gen_door_parent_child", -1, 570, 930},
                        {"lib_gen_door_double", 1, 750, 750}, {"lib_gen_door_double", -1, 750, 750}}) {
    auto d = opening(c.part, 1000, 1500);
    d->variant = "door_dbl";
    d->hinge = c.hinge;
    f.clear();
    s._add_door_leaf(f, *w, *d, 1000, 2500, 2100, 0);
    ASSERT_EQ(f.size(), 8u);
    EXPECT_NEAR(leaf_len(f[0]), c.first, 1e-9) << c.part << c.hinge;
    EXPECT_NEAR(leaf_len(f[4]), c.second, 1e-9) << c.part << c.hinge;
  }

  // Sliding: closed 30..870, opened half way 30..450; the second panel one thickness behind.
  auto slide = opening("lib_gen_door_glass", 0, 900);
  slide->variant = "door_slide";
  for (auto [open, x1] : {std::pair{0.0, 870.0}, {50.0, 450.0}}) {
    s.door_open = open;
    f.clear();
    s._add_door_leaf(f, *w, *slide, 0, 900, 2100, 0);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(T::near3(f[0].pts[0], {30, 0, 20}));
    EXPECT_TRUE(T::near3(f[0].pts[1], {x1, 0, 20}));
    EXPECT_TRUE(T::near3(f[1].pts[1], {x1, -200, 20}));
    EXPECT_EQ(f[1].hint, V::Hint::xy(-0.0, -1.0));
    EXPECT_EQ(f[0].col, QColor(166, 205, 226, 110));  // glass
  }

  // The leaf keeps 20 mm clear of sill and head, and reaches at least 120 above the sill.
  for (auto [top, z1] : {std::pair{500.0, 480.0}, {400.0, 420.0}}) {
    f.clear();
    s._add_door_leaf(f, *w, *opening(""), 1000, 1900, top, 300);
    EXPECT_DOUBLE_EQ(f[0].pts[0][2], 320.0);
    EXPECT_DOUBLE_EQ(f[0].pts[2][2], z1);
  }
}
