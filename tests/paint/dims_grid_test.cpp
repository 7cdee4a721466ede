// The background grid of plan images and the path shapes of the symbol painters.

#include "render/grid.h"
#include "render/shapes.h"

#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;

namespace {

// Columns of a one-row-high image that carry ink in row y.
std::vector<int> ink_columns(const QImage& img, int y) {
  std::vector<int> out;
  for (int x = 0; x < img.width(); ++x)
    if ((img.pixel(x, y) | 0xff000000u) != qRgb(255, 255, 255)) out.push_back(x);
  return out;
}

}  // namespace

TEST(Shapes, RoundedRectRadiusIsHeldToTheShortSide) {
  // 20 x 10 with the default radius 8: radius 5, the short ends fully round.
  const QPainterPath rr = R::_rr(0, 0, 20, 10);
  EXPECT_EQ(rr.boundingRect(), QRectF(0, 0, 20, 10));
  EXPECT_TRUE(rr.contains(QPointF(5, 5)));
  EXPECT_FALSE(rr.contains(QPointF(0.5, 0.5)));  // outside the corner arc
  EXPECT_TRUE(rr.contains(QPointF(5, 0.2)));     // the arc meets the top at x = 5
  EXPECT_FALSE(rr.contains(QPointF(1.2, 1.2)));  // within 5 of the corner, outside r = 5
  // A radius below the limit rounds only the corners.
  const QPainterPath small = R::_rr(0, 0, 100, 100, 8.0);
  EXPECT_TRUE(small.contains(QPointF(9, 0.5)));
  EXPECT_FALSE(small.contains(QPointF(0.5, 0.5)));
  // A negative radius gives square corners; a negative width still limits by its size.
  EXPECT_TRUE(R::_rr(0, 0, 100, 100, -3.0).contains(QPointF(0.2, 0.2)));
  const QPainterPath neg = R::_rr(20, 0, -20, 10);
  EXPECT_EQ(neg.boundingRect(), QRectF(0, 0, 20, 10));
  EXPECT_FALSE(neg.contains(QPointF(1.2, 1.2)));
  EXPECT_TRUE(R::_rr(0, 0, 10, 10, std::nan("")).contains(QPointF(0.2, 0.2)));
}

TEST(Shapes, CircleAndEllipse) {
  const QPainterPath c = R::_circ(10, 20, 5);
  EXPECT_EQ(c.boundingRect(), QRectF(5, 15, 10, 10));
  EXPECT_TRUE(c.contains(QPointF(10, 20)));
  EXPECT_FALSE(c.contains(QPointF(6, 16)));
  const QPainterPath e = R::_ell(0, 0, 30, 10);
  EXPECT_EQ(e.boundingRect(), QRectF(-30, -10, 60, 20));
  EXPECT_TRUE(e.contains(QPointF(25, 0)));
  EXPECT_FALSE(e.contains(QPointF(0, 12)));
}

TEST(Grid, PassesStartAtTheMultipleBelowAndIncludeTheHighEdge) {
  // 0.1 px/mm: x0 = -50 starts the fine lines at -100; the line at x1 = 1000 is drawn.
  const QImage img = paint_plan_image(121, 3, 0.1, -110, 0, [](QPainter& p) {
    R::paint_grid(p, -50, 0, 1000, 30, 0.1, 100.0, 1000.0, QColor(0, 0, 0), QColor(255, 0, 0));
  });
  const std::vector<int> cols = ink_columns(img, 1);
  ASSERT_EQ(cols.size(), 12u);  // -100, 0, 100, ... 1000
  EXPECT_EQ(cols.front(), 1);
  EXPECT_EQ(cols.back(), 111);
  // Major lines at 0 and 1000 lie over the fine ones.
  EXPECT_EQ(img.pixel(11, 1), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(111, 1), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(21, 1), qRgb(0, 0, 0));
}

TEST(Grid, TooDenseOrEmptySpacingDrawsNothingAndKeepsThePainter) {
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.scale(0.001, 0.001);
  p.setPen(QPen(Qt::green, 3));
  p.setBrush(Qt::blue);
  R::paint_grid(p, 0, 0, 50000, 50000, 0.001);              // 0.1 px and 1 px apart: neither family
  R::paint_grid(p, 0, 0, 50000, 50000, 1.0, 0.0, -1000.0);  // no spacing: no endless pass
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
  EXPECT_EQ(p.brush().color(), QColor(Qt::blue));
  p.end();
  EXPECT_EQ(ink(img), 0);
}
