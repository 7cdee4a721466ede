/*
 * Checks the small face builders against numbers worked by hand: members and ridges are cut into
 * boxes of five faces each, and two helpers give a triangle's area and a project's wall colour.
 */
#include "roof/faces.h"

#include "models/project.h"

#include <gtest/gtest.h>

namespace RF = orvu::roof;
using orvu::Value;
using V3 = orvu::mesh::Vec3;

TEST(RoofFaces, MemberBoxes) {
  // (length, faces) with the default 900 mm pieces.
  const std::pair<double, std::size_t> counts[] = {{19.9, 0}, {20.0, 5}, {900.0, 5}, {1800.0, 10}, {1801.0, 15}};
  // A piece is at most 900 mm long, so 1801 mm needs three pieces and 15 faces, while anything
  // under 20 mm gives none.
  for (const auto& [L, n] : counts)
    EXPECT_EQ(RF::_member_faces({0, 0, 0}, {L, 0, 0}, 100, 50, Qt::red).size(), n) << L;
  // The 2000 mm piece limit keeps this member whole, so f[0] is its start face and f[4] its top.
  const auto f = RF::_member_faces({0, 0, 0}, {1000, 0, 0}, 100, 50, Qt::red, 2000.0);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].pts, (std::vector<V3>{{0, 50, 0}, {0, -50, 0}, {0, -50, 50}, {0, 50, 50}}));
  EXPECT_EQ(f[4].pts, (std::vector<V3>{{0, 50, 50}, {0, -50, 50}, {1000, -50, 50}, {1000, 50, 50}}));
  EXPECT_EQ(f[0].kind, "mem");
  EXPECT_EQ(f[0].layer, RF::ROOF_LAYER_IN);
  EXPECT_TRUE(f[0].roof);
  EXPECT_FALSE(f[0].hint);
  // The height is added straight up, not square to the slope: the far top is 500 + 50 = 550.
  const auto s = RF::_member_faces({0, 0, 0}, {1000, 0, 500}, 100, 50, Qt::red, 2000.0);
  EXPECT_EQ(s[4].pts[0][2], 50.0);
  EXPECT_EQ(s[4].pts[2][2], 550.0);
  EXPECT_EQ(s[0].pts[0][0], s[0].pts[3][0]);  // the end stays vertical
  // The ridge has the same box but lists its top first.
  const auto r = RF::_ridge_faces({0, 0, 0}, {1000, 0, 0}, 100, 50, Qt::red);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].pts, f[4].pts);
  EXPECT_EQ(r[1].pts, f[0].pts);
  EXPECT_EQ(r[1].kind, "ridge");
  EXPECT_EQ(r[1].layer, RF::ROOF_LAYER_OUT);
  // An upright member is also cut by its true length, so 1000 mm gives two pieces.
  EXPECT_EQ(RF::_member_faces({0, 0, 0}, {0, 0, 1000}, 100, 50, Qt::red).size(), 10u);
}

TEST(RoofFaces, AreaAndWallColour) {
  EXPECT_DOUBLE_EQ(RF::_tri_area3({0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}), 500000.0);
  EXPECT_DOUBLE_EQ(RF::_tri_area3({0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}), 500000.0);
  EXPECT_DOUBLE_EQ(RF::_tri_area3({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0.0);
  orvu::models::Project p("x");
  p.style = "modern";
  EXPECT_EQ(RF::_wall_col(p), QColor("#F6F5F2"));
  // The same project is reused, so the style stays set while the wall material changes the colour.
  p.wall_mat = "panel_white";
  EXPECT_EQ(RF::_wall_col(p), QColor(237, 234, 228));
  p.wall_mat = "paint_white";
  EXPECT_EQ(RF::_wall_col(p), QColor(242, 239, 232));
}

