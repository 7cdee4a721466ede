// Free dimension notes: line, outward arrowheads and the length in metres.

#include "paint_helpers.h"
#include "render/overlays.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
using namespace paint_test;

namespace {

constexpr double K = 0.1;  // px per mm
const QColor DIM_RED(190, 70, 70);

QImage paint_dim(R::PlanPoint a, R::PlanPoint b, double dk = 1.0, double k = K) {
  return paint_plan_image(500, 300, K, 0, 0, [&](QPainter& p) { R::_paint_dim(p, a, b, k, dk); });
}

int red_in(const QImage& img, QRect r) {
  int n = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += near(img.pixel(x, y), DIM_RED, 2);
  return n;
}

}  // namespace

TEST(FreeDims, LengthText) {
  const struct {
    double len;
    const char* text;
  } cases[] = {{3600, "3.60 m"}, {50, "0.05 m"}, {12345, "12.35 m"}, {0, "0.00 m"}, {-3600, "3.60 m"}};
  for (const auto& c : cases) EXPECT_EQ(R::_dim_note_text({100, 7}, {100 + c.len, 7}), c.text);
  EXPECT_EQ(R::_dim_note_text({0, 0}, {3000, 4000}), "5.00 m");
  EXPECT_FALSE(R::_dim_note_text({-1e308, -1e308}, {1e308, 1e308}));
}

TEST(FreeDims, LineArrowsAndLabel) {
  // 1000..4600 along y = 1500: pixels 100..460 on row 150.
  const QImage img = paint_dim({1000, 1500}, {4600, 1500});
  EXPECT_TRUE(near(img.pixel(280, 150), DIM_RED, 2));
  // Arrowheads point outwards: their arms lie inside the dimension, 5.5 px back and aside.
  EXPECT_GT(red_in(img, QRect(102, 144, 4, 4)), 0);
  EXPECT_GT(red_in(img, QRect(102, 152, 4, 4)), 0);
  EXPECT_GT(red_in(img, QRect(454, 144, 4, 4)), 0);
  EXPECT_EQ(red_in(img, QRect(92, 140, 7, 20)), 0);
  EXPECT_EQ(red_in(img, QRect(462, 140, 7, 20)), 0);
  // The text starts 8 px right of the middle, its baseline 8 px above the line.
  const QRect text = ink_bounds(img.copy(280, 120, 100, 29));
  EXPECT_NEAR(text.left(), 8, 2);
  EXPECT_LE(text.bottom() + 120, 143);
  EXPECT_GT(text.width(), 25);
  EXPECT_EQ(ink(img.copy(200, 100, 75, 45)), 0);  // nothing left of the middle above the line
  // Drawn from the other end it looks the same.
  EXPECT_EQ(ink_bounds(paint_dim({4600, 1500}, {1000, 1500})), ink_bounds(img));
}

TEST(FreeDims, VerticalDimensionKeepsItsTextUpright) {
  const QImage img = paint_dim({2500, 500}, {2500, 2500});
  const QRect text = ink_bounds(img.copy(252, 120, 150, 30));
  EXPECT_GT(text.width(), 2 * text.height());
}

TEST(FreeDims, DimensionFactorAndShortLines) {
  const QImage one = paint_dim({1000, 1500}, {4600, 1500});
  const QImage two = paint_dim({1000, 1500}, {4600, 1500}, 2.0);
  // At dk 2 the arms reach 11 px and the text doubles.
  EXPECT_GT(red_in(two, QRect(108, 137, 4, 4)), 0);
  EXPECT_EQ(red_in(one, QRect(108, 137, 4, 4)), 0);
  const QRect t1 = ink_bounds(one.copy(281, 100, 150, 44)), t2 = ink_bounds(two.copy(281, 60, 200, 76));
  EXPECT_GT(t2.height(), t1.height() * 3 / 2);
  // At dk 0.5 the text stays at 8 px: as tall as at dk 0.6.
  const QImage half = paint_dim({1000, 1500}, {4600, 1500}, 0.5);
  const QImage sixth = paint_dim({1000, 1500}, {4600, 1500}, 0.6);
  EXPECT_EQ(ink_bounds(half.copy(281, 100, 150, 48)).height(), ink_bounds(sixth.copy(281, 100, 150, 48)).height());
  // Coinciding ends: no arrowheads, the text beside the point.
  const QImage dot = paint_dim({2000, 1500}, {2000, 1500});
  EXPECT_EQ(red_in(dot, QRect(190, 140, 20, 20)), red_in(dot, QRect(199, 149, 3, 3)));
  EXPECT_GT(ink(dot.copy(205, 120, 80, 30)), 0);
  // 1e-6 mm long gets no arrowheads; longer does.
  const QImage tiny = paint_dim({0, 1500}, {1e-6, 1500});
  EXPECT_EQ(red_in(tiny, QRect(0, 140, 15, 20)), red_in(tiny, QRect(0, 149, 2, 3)));
  const QImage small = paint_dim({0, 1500}, {0.01, 1500});
  EXPECT_GT(red_in(small, QRect(0, 140, 15, 20)), red_in(small, QRect(0, 149, 2, 3)));
}

TEST(FreeDims, BadNumbersAndThePainterAfter) {
  const double nan = std::nan("");
  EXPECT_EQ(ink(paint_dim({nan, 0}, {1000, 1000})), 0);
  EXPECT_EQ(ink(paint_dim({0, 0}, {1000, HUGE_VAL})), 0);
  paint_dim({-1e308, 1e308}, {1e308, -1e308});  // far ends paint and return
  EXPECT_GT(ink(paint_dim({1000, 1500}, {4600, 1500}, nan)), 0);
  EXPECT_GT(ink(paint_dim({1000, 1500}, {4600, 1500}, 1e300)), 0);
  // Scale 0 counts as 1; the painter keeps the cosmetic dimension pen.
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.setPen(QPen(Qt::green, 3));
  R::_paint_dim(p, {0, 0}, {30, 0}, 0.0);
  EXPECT_EQ(p.pen().color(), DIM_RED);
  EXPECT_EQ(p.pen().widthF(), 0.0);
}

TEST(FreeDims, SkipCollection) {
  M::Project prj;
  auto d1 = std::make_shared<M::DimNote>();
  d1->x1 = 1000.0, d1->y1 = 1000.0, d1->x2 = 4000.0, d1->y2 = 1000.0, d1->uid = "d1";
  auto d2 = std::make_shared<M::DimNote>();
  d2->x1 = 1000.0, d2->y1 = 2500.0, d2->x2 = 4000.0, d2->y2 = 2500.0, d2->uid = "d2";
  prj.dims() = {d1, d2};
  auto paint = [&](const R::UidSet* skip) {
    return paint_plan_image(500, 300, K, 0, 0, [&](QPainter& p) { R::paint_dims(p, prj, K, skip, 1.0); });
  };
  const R::UidSet none, first{"d1"};
  const QImage all = paint(nullptr);
  EXPECT_EQ(paint(&none), all);
  const QImage some = paint(&first);
  EXPECT_EQ(ink(some, QRect(100, 90, 300, 20)), 0);
  EXPECT_GT(ink(some, QRect(100, 240, 300, 20)), 0);
}
