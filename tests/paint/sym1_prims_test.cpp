// The drawing primitives of the plan symbols: the white rounded footprint and
// its radius, boxes and lines in the current pen, one-pixel outlines at every
// scale, and the guards that hand the painter state back.

#include "render/painter_consts.h"
#include "render/sym_prims.h"
#include "sym1_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace R = orvu::render;
using orvu::Value;
using namespace sym_test;

namespace {

const QColor WHITE(255, 255, 255);

// A 1000 x 2000 footprint at 0.2 px/mm with radius r (none: the default).
QImage footprint(std::optional<double> r) {
  Canvas c;
  return c.paint([&](QPainter& p) {
    R::_pl_open(p, -500, -1000, 1000, 2000, r);
    p.restore();
  });
}

}  // namespace

TEST(SymPrims, FootprintRadiusDefaultsToSixHundredthsOfTheSmallerSide) {
  Canvas c;
  // Inside the corner at 25 mm from both sides: inside a radius of 60 (the
  // default), outside radius 500 (700 clamped to half of 1000); square corners fill it.
  struct Case {
    std::optional<double> r;
    double in;  // mm from both sides of the top-left corner
    bool white;
  } cases[] = {{std::nullopt, 25, true}, {std::nullopt, 10, false}, {0.0, 8, true},
               {700.0, 120, false},      {700.0, 160, true},        {-5.0, 8, true}};
  for (const Case& k : cases) {
    const QImage img = footprint(k.r);
    EXPECT_EQ(same_rgb(c.at(img, -500 + k.in, -1000 + k.in), WHITE), k.white)
        << (k.r ? *k.r : -1) << " at " << k.in;
  }
  // The footprint's outline is the symbol colour, its inside white.
  const QImage img = footprint(std::nullopt);
  EXPECT_TRUE(same_rgb(c.at(img, 0, 0), WHITE));
  EXPECT_TRUE(same_rgb(img.pixel(c.px(0, -1000)), R::_SIL_LINE, 40));
}

TEST(SymPrims, OpenLeavesOutlinePenNoBrushAndOneSavedState) {
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.setPen(QPen(Qt::red, 3));
  p.setBrush(Qt::green);
  const State before = State::of(p);
  R::_pl_open(p, -10, -10, 20, 20);
  EXPECT_EQ(p.pen(), QPen(R::_SIL_LINE, 0));
  EXPECT_EQ(p.brush().style(), Qt::NoBrush);
  p.restore();
  EXPECT_TRUE(State::of(p) == before);
}

TEST(SymPrims, BoxRadiusIsClampedAndBoxesAreOutlinesAfterOpen) {
  Canvas c{400, 200, 2.0};
  const QImage img = c.paint([](QPainter& p) {
    p.fillRect(QRectF(-60, -30, 120, 60), Qt::blue);  // something under the symbol
    R::PlOpen open(p, -80, -40, 160, 80, 0.0);
    R::_pl_box(p, -50, -20, 100, 40, 60.0);  // radius 20: both short ends half circles
  });
  // Whatever lies under the box shows through it: only its outline is drawn.
  EXPECT_TRUE(same_rgb(c.at(img, 0, 0), QColor(255, 255, 255)));  // the footprint hid the blue
  // The ends are half circles: the middle of the short end is on the outline,
  // the point 2 mm in from the box's corner is not.
  EXPECT_GT(c.ink_at(img, -50, 0, 1), 0);
  EXPECT_TRUE(same_rgb(c.at(img, -48, -18), QColor(255, 255, 255)));
  // A box with the white brush set is filled.
  const QImage filled = c.paint([](QPainter& p) {
    p.fillRect(QRectF(-60, -30, 120, 60), Qt::blue);
    p.setPen(QPen(R::_SIL_LINE, 0));
    p.setBrush(QColor(255, 255, 255));
    R::_pl_box(p, -50, -20, 100, 40);
  });
  EXPECT_TRUE(same_rgb(c.at(filled, 0, 0), QColor(255, 255, 255)));
  EXPECT_TRUE(same_rgb(c.at(filled, -55, 0), QColor(0, 0, 255)));
}

TEST(SymPrims, OutlinesStayOnePixelWideAtEveryScale) {
  for (double k : {0.05, 1.0, 25.0}) {
    QImage img = blank(200, 200);
    QPainter p(&img);
    p.translate(100, 100.5);
    p.scale(k, k);
    {
      R::PlOpen open(p, -1e6, -1e6, 1, 1);  // footprint far away; only the pen matters
      R::_pl_ln(p, -2.0 / k * 40, 0, 2.0 / k * 40, 0);
    }
    p.end();
    int rows = 0;
    for (int y = 0; y < 200; ++y)
      if (ink(img, QRect(0, y, 200, 1)) > 0) ++rows;
    EXPECT_EQ(rows, 1) << k;
  }
}

TEST(SymPrims, GuardsRestoreWhenAPainterThrows) {
  UnbalancedWatch watch;
  QImage img = blank(50, 50);
  QPainter p(&img);
  p.setPen(QPen(Qt::red, 2));
  const State before = State::of(p);
  EXPECT_THROW(
      {
        R::PlOpen open(p, -10, -10, 20, 20);
        R::PainterSave inner(p);
        p.rotate(30);
        R::opt_int(Value{{"seats", "three"}}, "seats");
      },
      std::invalid_argument);
  EXPECT_TRUE(State::of(p) == before);
  p.end();
  EXPECT_EQ(watch.warnings(), 0);
}

TEST(SymPrims, OptionReadersAndCounts) {
  const Value opt{{"n", 3}, {"f", 0.25}, {"b", true}, {"t", "tall"}, {"z", 0}, {"s", ""}, {"x", 2.5}};
  EXPECT_EQ(R::opt_int(opt, "n"), 3);
  EXPECT_EQ(R::opt_int(opt, "b"), 1);
  EXPECT_THROW(R::opt_int(opt, "x"), std::invalid_argument);
  EXPECT_THROW(R::opt_int(opt, "t"), std::invalid_argument);
  EXPECT_DOUBLE_EQ(R::opt_num(opt, "f"), 0.25);
  EXPECT_DOUBLE_EQ(R::opt_num(opt, "n"), 3.0);
  EXPECT_THROW(R::opt_num(opt, "t"), std::invalid_argument);
  EXPECT_TRUE(R::opt_flag(opt, "b"));
  EXPECT_FALSE(R::opt_flag(opt, "z"));
  EXPECT_FALSE(R::opt_flag(opt, "s"));
  EXPECT_EQ(R::opt_text(opt, "t"), "tall");
  EXPECT_EQ(R::opt_text(opt, "n"), "");
  // Counts round half to even and stay within their bounds.
  EXPECT_EQ(R::round_count(2.5), 2);
  EXPECT_EQ(R::round_count(3.5), 4);
  EXPECT_EQ(R::round_count(1e300), R::SYM_MARKS_MAX);
  EXPECT_EQ(R::round_count(std::numeric_limits<double>::quiet_NaN(), 1), 1);
  EXPECT_EQ(R::round_count(-7.0, 1), 1);
  EXPECT_FALSE(R::finite_all({1.0, std::numeric_limits<double>::infinity()}));
}
