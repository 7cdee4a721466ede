// Marks of slab boards and timber-floor pieces: lines along the long axis,
// inset from the ends, in hairlines of the darkened accent colour.

#include "paint_helpers.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace R = orvu::render;
using orvu::Value;
using namespace paint_test;

namespace {

const QColor ACC(0x7A, 0x5A, 0x34);

// Draws `fn` for a w x d box at k px/mm about the middle of an iw x ih image.
QImage draw(R::PlanSymbolFn fn, double w, double d, double k, int iw, int ih, QColor main = Qt::gray,
            QColor acc = ACC) {
  QImage img = blank(iw, ih);
  QPainter p(&img);
  p.translate(iw / 2.0, ih / 2.0);
  p.scale(k, k);
  fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, main, acc, Value::object(), nullptr);
  p.end();
  return img;
}

// Ink bounds within `tol` px (a dashed line may end in a gap).
void expect_bounds(const QImage& img, QRect want, int tol = 1) {
  const QRect b = ink_bounds(img);
  EXPECT_NEAR(b.left(), want.left(), tol);
  EXPECT_NEAR(b.top(), want.top(), tol);
  EXPECT_NEAR(b.right(), want.right(), tol);
  EXPECT_NEAR(b.bottom(), want.bottom(), tol);
}

}  // namespace

TEST(SlabSymbols, LinesRunAlongTheLongAxisInsetFromTheEnds) {
  // 200 x 100 precast board at 2 px/mm: lines at y0 + 38 and y0 + 62, from x0 + 8 to x1 - 8.
  const QImage pc = draw(R::_top_slab_pc, 200, 100, 2, 500, 300);
  expect_bounds(pc, QRect(QPoint(250 - 184, 150 - 24), QPoint(250 + 184, 150 + 24)), 3);
  EXPECT_EQ(ink(pc, QRect(0, 140, 500, 20)), 0);
  // Dashed: the line has gaps.
  const int on = ink(pc, QRect(66, 125, 369, 3));
  EXPECT_GT(on, 100);
  EXPECT_LT(on, 369);
  // 600 wide, 3000 deep at 0.1 px/mm: x0 + 228 and x0 + 372, from y0 + 8 to y1 - 8.
  const QImage deep = draw(R::_top_slab_pc, 600, 3000, 0.1, 100, 400);
  expect_bounds(deep, QRect(QPoint(43, 51), QPoint(57, 349)), 3);
  EXPECT_EQ(ink(deep, QRect(46, 0, 8, 400)), 0);
  // A square board counts as wide: its lines run along x.
  const QImage square = draw(R::_top_slab_pc, 100, 100, 2, 300, 300);
  expect_bounds(square, QRect(QPoint(150 - 84, 150 - 24), QPoint(150 + 84, 150 + 24)), 3);
  // Timber boards and decks: three lines at 0.3, 0.5 and 0.7, 10 mm short of the ends.
  for (R::PlanSymbolFn fn : {R::_top_slab_wood, R::_top_woodfloor_deck}) {
    const QImage img = draw(fn, 200, 100, 2, 500, 300);
    expect_bounds(img, QRect(QPoint(250 - 180, 150 - 40), QPoint(250 + 180, 150 + 40)));
    EXPECT_EQ(ink(img, QRect(250, 0, 1, 300)), 3);
    EXPECT_EQ(img, draw(R::_top_slab_wood, 200, 100, 2, 500, 300));
  }
  // A square joist: one line through the middle, 8 mm short of the ends.
  const QImage joist = draw(R::_top_woodfloor, 100, 300, 1, 200, 400);
  expect_bounds(joist, QRect(QPoint(100, 200 - 142), QPoint(100, 200 + 142)));
}

TEST(SlabSymbols, LogJoistEndCirclesTouchBothSides) {
  // 300 x 100: circles of radius 50 centred 52 mm in from each end.
  const QImage log = draw(R::_top_woodfloor_log, 300, 100, 1, 400, 200);
  expect_bounds(log, QRect(QPoint(200 - 148, 100 - 50), QPoint(200 + 148, 100 + 50)));
  EXPECT_GT(ink(log, QRect(0, 100, 400, 1)), 250);  // the centre line between the circles
  // Deeper than wide: the circles sit at the ends of y.
  const QImage deep = draw(R::_top_woodfloor_log, 100, 300, 1, 200, 400);
  expect_bounds(deep, QRect(QPoint(100 - 50, 200 - 148), QPoint(100 + 50, 200 + 148)));
  // Square: the two circles overlap, each 2 mm off the middle.
  const QImage square = draw(R::_top_woodfloor_log, 100, 100, 1, 200, 200);
  expect_bounds(square, QRect(QPoint(100 - 52, 100 - 50), QPoint(100 + 52, 100 + 50)));
}

TEST(SlabSymbols, AccentDecidesTheColourAndMarksStayHairlines) {
  const QImage a = draw(R::_top_slab_wood, 200, 100, 1, 300, 200, Qt::red);
  EXPECT_EQ(a, draw(R::_top_slab_wood, 200, 100, 1, 300, 200, Qt::blue));
  EXPECT_NE(a, draw(R::_top_slab_wood, 200, 100, 1, 300, 200, Qt::red, QColor(20, 120, 40)));
  // The pens: accent darkened by 110 for timber boards, 120 for joists, 140 for precast boards.
  auto on_line = [](const QImage& img, int x, int y, QColor c) {
    return near(img.pixel(x, y), c, 2) || near(img.pixel(x, y - 1), c, 2);
  };
  EXPECT_TRUE(on_line(a, 150, 100, ACC.darker(110)));
  EXPECT_TRUE(on_line(draw(R::_top_woodfloor, 300, 100, 1, 400, 200), 200, 100, ACC.darker(120)));
  EXPECT_TRUE(on_line(draw(R::_top_slab_pc, 200, 100, 1, 300, 200), 59, 88, ACC.darker(140)));
  // One device pixel wide at every zoom: three lines, three inked pixels down the middle.
  const QImage big = draw(R::_top_slab_wood, 200, 100, 4, 1000, 500);
  EXPECT_EQ(ink(big, QRect(500, 0, 1, 500)), 3);
  EXPECT_EQ(ink(a, QRect(150, 0, 1, 200)), 3);
}

TEST(SlabSymbols, ShortPiecesAndSizesThatAreNoNumbers) {
  // A long side under twice the inset still draws, between the inset points.
  const QImage tiny = draw(R::_top_slab_pc, 12, 10, 10, 200, 200);
  EXPECT_GT(ink(tiny), 0);
  expect_bounds(tiny, QRect(QPoint(100 - 20, 100 - 12), QPoint(100 + 20, 100 + 12)), 3);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (R::PlanSymbolFn fn :
       {R::_top_slab_pc, R::_top_slab_wood, R::_top_woodfloor, R::_top_woodfloor_log, R::_top_woodfloor_deck}) {
    EXPECT_EQ(ink(draw(fn, nan, 100, 1, 100, 100)), 0);
    EXPECT_EQ(ink(draw(fn, 100, inf, 1, 100, 100)), 0);
    draw(fn, 1e300, 1e299, 1, 100, 100);  // huge but finite: drawn or clipped, never stuck
  }
}
