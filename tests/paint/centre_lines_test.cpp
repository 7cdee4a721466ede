#include "render/centre_lines.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;

TEST(CentreLines, SegmentsReachPastTheEnds) {
  auto straight = wall(0, 0, 3000, 0, "a", 200);
  auto arc = wall(0, 1000, 3000, 1000, "b");
  arc->arc = 600.0;
  auto dot = wall(500, 500, 500, 500, "c");
  const auto segs = R::wall_axis_segments({straight, arc, dot});
  ASSERT_EQ(segs.size(), 1u);
  const auto [a, b] = segs[0];
  EXPECT_DOUBLE_EQ(std::hypot(b.x - a.x, b.y - a.y), 3240.0);
  // Centred on the axis: the reference line shifted half the thickness toward the body.
  const auto axis = straight->axis();
  EXPECT_DOUBLE_EQ(a.y, axis[0].y);
  EXPECT_DOUBLE_EQ((a.x + b.x) / 2, (axis[0].x + axis[1].x) / 2);
  const auto bare = R::wall_axis_segments({straight}, 0.0);
  EXPECT_DOUBLE_EQ(bare[0].first.x, axis[0].x);
  EXPECT_DOUBLE_EQ(bare[0].second.x, axis[1].x);
}

TEST(CentreLines, DashDotKeepsItsWidthOnScreen) {
  auto w = wall(0, 0, 3000, 0, "a", 200);
  // At 1 px/mm the 19 mm period shows gaps along the line; the line stays about 1 px wide.
  const QImage img = paint_plan_image(3400, 60, 1.0, -200, -130, [&](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    R::_paint_wall_axis(p, {w}, 1.0);
    EXPECT_EQ(p.brush().style(), Qt::NoBrush);
  });
  const QRect bounds = ink_bounds(img);
  EXPECT_NEAR(bounds.left(), 200 - 120, 1);
  EXPECT_NEAR(bounds.right(), 200 + 3000 + 120, 1);
  EXPECT_LE(bounds.height(), 3);
  int gaps = 0;
  const int row = bounds.center().y();
  for (int x = 100; x < 3300; ++x) gaps += img.pixel(x, row) == qRgb(255, 255, 255);
  EXPECT_GT(gaps, 300);
  // Scale 0 counts as 1; an empty list still sets the pen.
  QImage none = blank(10, 10);
  QPainter p(&none);
  R::_paint_wall_axis(p, {}, 0.0);
  EXPECT_DOUBLE_EQ(p.pen().widthF(), 1.2);
}
