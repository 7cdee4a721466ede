// Stair marks: "上" on a stair's own storey, its box and "下" on the storey above.

#include "data/model_library.h"
#include "paint_helpers.h"
#include "render/overlays.h"
#include "support/label_boxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;

namespace {

constexpr double K = 0.1;  // px per mm
constexpr double OX = -1000, OY = -1000;
constexpr double CX = 2000, CY = 3000;  // the stair's centre

std::shared_ptr<M::FurnitureItem> item(const std::string& key, double rot = 0.0) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = CX;
  f->cy = CY;
  f->rot = rot;
  return f;
}

class StairMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    D::reset_model_registry();
    p.add_floor();
    p.add_floor();  // three storeys, the stair on the lowest
    p.floors()[0]->furnitures = {item("stair")};
  }
  void TearDown() override { D::reset_model_registry(); }

  QImage paint(int cur, bool furniture = true, double k = K) {
    p.set_cur(cur);
    return paint_plan_image(500, 800, K, OX, OY,
                            [&](QPainter& pr) { R::_paint_stair_marks(pr, p, k, furniture); });
  }
  // Ink in a 5 x 5 px box around plan point (x, y).
  static int ink_at(const QImage& img, double x, double y) {
    return ink(img, QRect(int((x - OX) * K) - 2, int((y - OY) * K) - 2, 5, 5));
  }

  M::Project p;
};

}  // namespace

TEST_F(StairMarks, UpArrowOnTheStairsOwnStorey) {
  const QImage img = paint(0);
  // A 600 mm arrow from the centre towards larger y; nothing towards smaller y.
  EXPECT_GT(ink_at(img, CX, CY + 300), 0);
  EXPECT_GT(ink_at(img, CX, CY + 590), 0);
  EXPECT_EQ(ink_at(img, CX, CY + 650), 0);
  EXPECT_EQ(ink_at(img, CX, CY - 300), 0);
  // The label sits on the centre; no box around the stair.
  EXPECT_GT(ink_at(img, CX, CY), 0);
  EXPECT_EQ(ink_at(img, CX - 600, CY), 0);
  // Without furniture the storey shows nothing of its own stairs.
  EXPECT_EQ(ink(paint(0, false)), 0);
}

TEST_F(StairMarks, BoxAndDownArrowOnTheStoreyAbove) {
  for (bool furniture : {true, false}) {
    const QImage img = paint(1, furniture);
    // The 1200 x 4200 box, its edges solid.
    EXPECT_GT(ink_at(img, CX - 600, CY + 1500), 0);
    EXPECT_GT(ink_at(img, CX + 600, CY - 1500), 0);
    EXPECT_GT(ink_at(img, CX, CY - 2100), 0);
    EXPECT_EQ(ink_at(img, CX - 700, CY), 0);
    // A diagonal passes a quarter of the way in.
    EXPECT_GT(ink(img, QRect(int((CX - 300 - OX) * K) - 3, int((CY - 1050 - OY) * K) - 3, 7, 7)), 0);
    // A 540 mm arrow towards smaller y.
    EXPECT_GT(ink_at(img, CX, CY - 400), 0);
    EXPECT_EQ(ink_at(img, CX, CY + 400), 0);
    // The tip: the topmost ink of the centre column between the box's top edge and the label.
    const int top = int((CY - 1900 - OY) * K);
    const QRect shaft = ink_bounds(img.copy(int((CX - OX) * K) - 1, top, 3, int(1700 * K)));
    EXPECT_NEAR(top + shaft.top(), (CY - 540 - OY) * K, 1.5) << furniture;
  }
}

TEST_F(StairMarks, OnlyTheStoreyDirectlyBelowAndOnlyStairsCount) {
  EXPECT_EQ(ink(paint(2)), 0);  // the stair stands two storeys down
  p.floors()[0]->furnitures = {item("steps"), item("beam")};
  EXPECT_EQ(ink(paint(0)), 0);
  EXPECT_EQ(ink(paint(1)), 0);
  // A single storey has no storey below.
  M::Project one;
  one.furnitures() = {item("stair")};
  const QImage img = paint_plan_image(500, 800, K, OX, OY, [&](QPainter& pr) { R::_paint_stair_marks(pr, one, K); });
  EXPECT_EQ(ink_at(img, CX, CY - 400), 0);
  EXPECT_GT(ink_at(img, CX, CY + 400), 0);
}

TEST_F(StairMarks, TurnedAndSmallStairs) {
  // Turned by 45° below: the box is the axis-aligned box around the turned stair.
  p.floors()[0]->furnitures = {item("stair", 45)};
  const double h = (1200 + 4200) / 2 / std::sqrt(2.0);
  const QImage turned = paint(1);
  EXPECT_GT(ink_at(turned, CX - h, CY), 0);
  EXPECT_GT(ink_at(turned, CX, CY + h), 0);
  // Small stairs still get 300 mm arrows.
  auto small = item("stair");
  small->w = 400.0;
  small->d = 400.0;
  p.floors()[0]->furnitures = {small};
  const QImage up = paint(0);
  EXPECT_GT(ink_at(up, CX, CY + 290), 0);
  EXPECT_EQ(ink_at(up, CX, CY + 340), 0);
  const QImage down = paint(1);
  EXPECT_GT(ink_at(down, CX, CY - 290), 0);
  EXPECT_EQ(ink_at(down, CX, CY - 340), 0);
}

TEST_F(StairMarks, LabelsKeepTheirPixelSize) {
  // The 40 x 36 px around the centre hold the label and the start of the arrow's shaft.
  auto centre = [&](double k) {
    p.set_cur(0);
    const QImage img = paint_plan_image(200, 200, k, CX - 100 / k, CY - 100 / k,
                                        [&](QPainter& pr) { R::_paint_stair_marks(pr, p, k); });
    return img.copy(80, 82, 40, 36);
  };
  const QImage a = centre(0.05), b = centre(0.3);
  EXPECT_GT(ink_bounds(a).width(), 8);
  EXPECT_NEAR(ink_bounds(a).width(), ink_bounds(b).width(), 1);
  EXPECT_NEAR(ink(a), ink(b), 6);
}

TEST_F(StairMarks, BadNumbersSkipTheStair) {
  auto bad = item("stair");
  bad->cx = std::nan("");
  auto inf_size = item("stair");
  inf_size->w = HUGE_VAL;
  inf_size->d = HUGE_VAL;
  auto huge = item("stair");
  huge->cx = 1e300;
  huge->w = 1e300;
  p.floors()[0]->furnitures = {bad, inf_size, huge};
  const QImage up = paint(0);
  EXPECT_GT(ink_at(up, CX, CY + 290), 0);  // the infinite stair's shortest arrow
  EXPECT_EQ(ink_at(up, CX, CY + 340), 0);
  paint(1);                                // far boxes paint and return
  // Scale 0 counts as 1: the last pen is the arrow's, 1.6 mm wide.
  QImage img = blank(10, 10);
  QPainter pr(&img);
  p.floors()[0]->furnitures = {item("stair")};
  p.set_cur(0);
  R::_paint_stair_marks(pr, p, 0.0);
  EXPECT_DOUBLE_EQ(pr.pen().widthF(), 1.6);
  EXPECT_EQ(pr.brush().style(), Qt::NoBrush);
}

// The label keeps clear of its own arrow: the shaft runs from the stair's
// centre along the arrow's direction, and no point of it lies in the text's box.
TEST_F(StairMarks, LabelsClearOfTheirArrows) {
  struct Case {
    int cur;
    double rot;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "上"}, Case{0, 90, "上"}, Case{0, 30, "上"}, Case{1, 0, "下"},
                        Case{1, 90, "下"}, Case{1, 200, "下"}}) {
    p.floors()[0]->furnitures = {item("stair", c.rot)};
    p.set_cur(c.cur);
    const auto texts = orvu::test::printed_texts(500, 800, [&](QPainter& pr) {
      pr.scale(K, K);
      pr.translate(-OX, -OY);
      R::_paint_stair_marks(pr, p, K, true);
    });
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_EQ(texts[0].text, QString::fromUtf8(c.text));
    const QPolygonF box(QVector<QPointF>(texts[0].q.begin(), texts[0].q.end()));
    // Up on the stair's storey runs along (-sin, cos); down on the storey above along (sin, -cos).
    const double a = c.rot * M_PI / 180.0, s = c.cur == 0 ? 1.0 : -1.0;
    const QPointF dir(-std::sin(a) * s, std::cos(a) * s);
    const QPointF foot((CX - OX) * K, (CY - OY) * K);
    for (double t = 0.0; t <= 25.0; t += 0.5)
      EXPECT_FALSE(box.containsPoint(foot + dir * t, Qt::OddEvenFill)) << c.text << " rot " << c.rot << " t " << t;
  }
}
