// Wall faces seen from a room, feature-wall widths and chairs around a
// placed dining table, on one 4000 x 3000 room (walls on their centre
// lines, 200 thick: the clear interior is 100..3900 x 100..2900).

#include "autogen/dining_chairs.h"
#include "autogen/dining_table_least.h"
#include "autogen/feature_walls.h"
#include "data/model_library.h"
#include "geom/polygon.h"
#include "geom/rect.h"
#include "models/project.h"
#include "models/room.h"

#include "core/rooms/room_walls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;
using orvu::Value;

namespace {

class FitRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& w : orvu::testing::rect_walls(0, 0, 4000, 3000, "w")) project.walls().push_back(w);
    D::reset_model_registry();
  }
  void TearDown() override { D::reset_model_registry(); }
  std::shared_ptr<M::Room> room() {
    const auto rs = project.rooms();
    return rs.empty() ? nullptr : rs.front();
  }
  M::Project project;
};

}  // namespace

TEST(FitHelpers, HalfAndBackRotation) {
  struct Case {
    double rot;
    std::pair<double, double> half;
  };
  for (const Case& c : {Case{0, {600, 300}}, Case{90, {300, 600}}, Case{180, {600, 300}}, Case{-180, {600, 300}},
                        Case{-90, {300, 600}}, Case{45, {300, 600}}, Case{360, {600, 300}}})
    EXPECT_EQ(A::_half(1200, 600, c.rot), c.half) << c.rot;
  EXPECT_EQ(A::_rot_for_back(1, 0), 90);
  EXPECT_EQ(A::_rot_for_back(-1, 0), 270);
  EXPECT_EQ(A::_rot_for_back(0, 1), 180);
  EXPECT_EQ(A::_rot_for_back(0, -1), 0);
  EXPECT_EQ(A::_rot_for_back(1, -1), 90);  // a tie goes to the x axis
}

TEST_F(FitRoom, InnerFacesLieOnTheInteriorAndPointIn) {
  const auto r = room();
  ASSERT_TRUE(r);
  for (const auto& w : project.walls()) {
    const auto f = A::_inner_face(project, *r, *w);
    ASSERT_TRUE(f) << w->uid;
    EXPECT_NEAR(f->L, w->length(), 1e-9);
    // On the clear outline, with the inward normal into the room.
    EXPECT_LT(G::dist_point_poly(f->a, r->interior), 1e-6) << w->uid;
    EXPECT_TRUE(G::point_in_poly(f->a + f->n * 10.0, r->interior)) << w->uid;
    EXPECT_NEAR(std::hypot(f->u.x, f->u.y), 1.0, 1e-9);
  }
  // The top wall's face sits at y = 100 opposite the wall's middle.
  const auto top = A::_inner_face(project, *r, *project.walls()[0]);
  EXPECT_NEAR(top->a.y, 100.0, 1e-9);
  EXPECT_NEAR(top->a.x, 2000.0, 1e-9);
  EXPECT_NEAR(top->n.y, 1.0, 1e-12);
  // A wall under 1 mm has no face.
  M::Wall stub;
  stub.x2 = 0.5;
  EXPECT_FALSE(A::_inner_face(project, *r, stub));
  EXPECT_EQ(A::_room_side(stub, *r), 1);
}

TEST(FitHelpers, FaceRunAlongTheOutline) {
  const G::Ring box = {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}};
  // The whole edge reaches the face point; held to half the wall length each way.
  EXPECT_NEAR(*A::_face_run(box, {2000, 100}, {0, 1}, {1, 0}, 4000), 3800, 1e-9);
  EXPECT_NEAR(*A::_face_run(box, {2000, 100}, {0, 1}, {1, 0}, 3000), 3000, 1e-9);
  // A notch: only the stretch that reaches the face point counts.
  const G::Ring notch = {{100, 100}, {1500, 100}, {1500, 400}, {2500, 400}, {2500, 100}, {3900, 100},
                         {3900, 2900}, {100, 2900}};
  EXPECT_NEAR(*A::_face_run(notch, {1000, 100}, {0, 1}, {1, 0}, 4000), 1400, 1e-9);
  // No edge along the face there, or one 6 mm off the line.
  EXPECT_FALSE(A::_face_run(notch, {2000, 100}, {0, 1}, {1, 0}, 4000));
  EXPECT_FALSE(A::_face_run(box, {2000, 106}, {0, 1}, {1, 0}, 4000));
}

TEST_F(FitRoom, FeatureWidthByModel) {
  D::_store_model("tvw_full", Value{{"name", "背景墙"}, {"cat", "电视墙"}, {"fit", "stretch"}, {"w", 2400.0}});
  D::_store_model("lib_gen_tvwall_curve", Value{{"name", "弧形"}, {"cat", "电视墙"}, {"fit", "stretch"}, {"w", 2400.0}});
  D::_store_model("tvw_fixed", Value{{"name", "定宽"}, {"cat", "电视墙"}, {"w", 2400.0}});
  EXPECT_DOUBLE_EQ(*A::_feature_width("tvw_full", 4000), 3990.0);
  EXPECT_DOUBLE_EQ(*A::_feature_width("tvw_full", 1000), 1100.0);
  EXPECT_NEAR(*A::_feature_width("lib_gen_tvwall_curve", 4000), 4000 * 2.0 / 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(*A::_feature_width("lib_gen_tvwall_curve", 1500), 1100.0);
  EXPECT_FALSE(A::_feature_width("tvw_fixed", 4000));
}

TEST_F(FitRoom, ChairsAroundAPlacedTable) {
  D::_store_model("lib_gen_dining_square", Value{{"name", "方餐桌"}, {"cat", "餐桌"}, {"w", 900.0}, {"d", 900.0}});
  D::_store_model("lib_gen_dining_bar", Value{{"name", "长餐桌"}, {"cat", "餐桌"}, {"w", 1800.0}, {"d", 900.0}});
  D::_store_model("lib_gen_dining_chair", Value{{"name", "餐椅"}, {"cat", "餐椅"}, {"w", 450.0}, {"d", 450.0}});
  D::_store_model("lib_gen_dining_chair_wood", Value{{"name", "木椅"}, {"cat", "餐椅"}, {"w", 450.0}, {"d", 450.0}});
  D::_store_model("sofa3", Value{{"name", "沙发"}, {"cat", "沙发"}, {"w", 2000.0}, {"d", 900.0}});
  EXPECT_TRUE(A::is_dining_table("lib_chinese_tea_table"));
  EXPECT_FALSE(A::is_dining_table("lib_gen_dining_chair"));
  EXPECT_FALSE(A::is_dining_table(""));

  M::FurnitureItem t;
  t.key = "lib_gen_dining_square";
  t.cx = 2000;
  t.cy = 1500;
  const auto ring = A::dining_chairs_for(project, t);
  ASSERT_EQ(ring.size(), 6u);  // a square table up to 1500 mm gets six
  for (const auto& c : ring) {
    EXPECT_EQ(c.key, "lib_gen_dining_chair");
    EXPECT_GE(c.rot, 0.0);
    EXPECT_LT(c.rot, 360.0);
    for (const auto& q : G::rect_corners(c.cx, c.cy, c.rot, 450, 450))
      EXPECT_TRUE(G::point_in_poly(q, room()->interior));
  }

  t.key = "lib_gen_dining_bar";
  t.w = 1800.0;
  const auto rows = A::dining_chairs_for(project, t);
  EXPECT_EQ(rows.size(), 8u);  // three on each long side, one at each end
  for (const auto& c : rows) EXPECT_EQ(c.key, "lib_gen_dining_chair_wood");

  // Not a table, no room, a chair the library does not hold.
  t.key = "sofa3";
  EXPECT_TRUE(A::dining_chairs_for(project, t).empty());
  t.key = "lib_gen_dining_square";
  t.w.reset();
  EXPECT_TRUE(A::dining_chairs_for(project, t, std::string("no_such_chair")).empty());
  t.cx = 9000;
  EXPECT_TRUE(A::dining_chairs_for(project, t).empty());
}
