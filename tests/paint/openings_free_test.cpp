#include "render/openings.h"

#include "openings_test_util.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
using namespace paint_test;

namespace {

std::shared_ptr<M::FreePart> part(const std::string& key, double cx, double cy, double rot = 0,
                                  std::optional<double> w = std::nullopt, const std::string& uid = "") {
  auto fp = std::make_shared<M::FreePart>();
  fp->part = key;
  fp->cx = cx;
  fp->cy = cy;
  fp->rot = rot;
  if (w) fp->w = *w;
  fp->uid = uid;
  return fp;
}

class FreeParts : public ::testing::Test {
 protected:
  QImage paint(const R::UidSet* skip = nullptr) {
    return view.paint([&](QPainter& pr) { R::paint_free_parts(pr, p, skip); });
  }
  QImage symbol(const std::string& key, double w) {
    return view.paint([&](QPainter& pr) { R::draw_part_symbol(pr, key, w); });
  }
  M::Project p;
  PlanView view{0.2, -1500, -1500, 600, 600};
};

TEST_F(FreeParts, DoorSymbolOpensTowardMinusY) {
  p.free_parts() = {part("lib_gen_door_single", 0, 0, 0, 900.0)};
  const QImage img = paint();
  // Jambs and the back line, no line on the swing side.
  EXPECT_TRUE(view.any(img, -450, 30, is(R::FREE_COL_DOOR)));
  EXPECT_TRUE(view.any(img, 450, 30, is(R::FREE_COL_DOOR)));
  EXPECT_TRUE(view.any(img, 0, 60, is(R::FREE_COL_DOOR)));
  EXPECT_FALSE(view.any(img, 0, -60, inked));
  // The leaf stands on the near jamb, 900 long toward -y; its arc starts at the far jamb.
  EXPECT_TRUE(view.any(img, -470, -450, is(LEAF)));
  expect_span(view.bounds(img, inked), -470, 450, -900, 60);
}

TEST_F(FreeParts, TurnedPartsAndKinds) {
  // Turned by 90 degrees the width runs down the screen and the leaf opens toward +x.
  p.free_parts() = {part("lib_gen_door_single", 0, 0, 90, 900.0)};
  expect_span(view.bounds(paint(), inked), -60, 900, -470, 450);

  // Sliding and glass doors swing like a single door; a parent-and-child door has two equal leaves.
  EXPECT_EQ(symbol("lib_gen_door_slide", 1000), symbol("lib_gen_door_single", 1000));
  EXPECT_EQ(symbol("lib_gen_door_glass", 1000), symbol("lib_gen_door_single", 1000));
  EXPECT_EQ(symbol("lib_gen_door_parent_child", 1000), symbol("lib_gen_door_double", 1000));
  EXPECT_NE(symbol("lib_gen_door_double", 1000), symbol("lib_gen_door_single", 1000));
  const auto dbl = view.bounds(symbol("lib_gen_door_double", 1000), inked);
  ASSERT_TRUE(dbl);
  EXPECT_NEAR(dbl->top(), -500, 6);  // each leaf half the width

  // An unknown key is a single door as wide as its width method says (the first door row).
  auto unknown = part("no_such_part", 0, 0);
  EXPECT_EQ(unknown->width(), 880.0);
  p.free_parts() = {unknown};
  EXPECT_EQ(paint(), symbol("lib_gen_door_single", 880));
}

TEST_F(FreeParts, WindowsAndOpenings) {
  const QImage win = symbol("window_slide", 1200);
  EXPECT_TRUE(view.any(win, 0, 0, is(R::FREE_COL_WIN)));  // the centre line
  EXPECT_TRUE(view.any(win, 0, -60, is(R::FREE_COL_WIN)));
  EXPECT_TRUE(view.any(win, 600, 30, is(R::FREE_COL_WIN)));
  const QImage hole = symbol("opening_round", 1200);
  const auto edge = is(over(R::FREE_COL_OPEN, Qt::white));
  EXPECT_TRUE(view.any(hole, 0, 60, edge));
  EXPECT_TRUE(view.any(hole, -600, 0, edge));
  EXPECT_FALSE(view.any(hole, 0, 0, inked, 3));
  for (const QImage& img : {win, hole}) expect_span(view.bounds(img, inked), -600, 600, -60, 60);
}

TEST_F(FreeParts, SkipListAndPainterState) {
  // Nothing to draw: nothing drawn and the painter as it was.
  QImage img = blank(50, 50);
  QPainter pr(&img);
  const PainterState before = dress(pr);
  R::paint_free_parts(pr, p);
  EXPECT_EQ(img, blank(50, 50));
  p.free_parts() = {part("window_open", 10, 10, 30, std::nullopt, "a")};
  R::paint_free_parts(pr, p);
  EXPECT_TRUE(PainterState(pr) == before);
  // draw_part_symbol leaves the symbol's pen and no brush.
  R::draw_part_symbol(pr, "lib_gen_door_single", 900);
  EXPECT_EQ(pr.pen().color(), R::FREE_COL_DOOR);
  EXPECT_EQ(pr.brush().style(), Qt::NoBrush);
  pr.end();

  p.free_parts() = {part("window_open", -800, 0, 0, 600.0, "a"), part("window_open", 800, 0, 0, 600.0, "b")};
  const R::UidSet skip_a = {"a"}, none;
  const QImage both = paint(), only_b = paint(&skip_a);
  EXPECT_EQ(paint(&none), both);
  EXPECT_TRUE(view.any(both, -800, 0, is(R::FREE_COL_WIN)));
  EXPECT_FALSE(view.any_in(only_b, -1200, -100, -400, 100, inked));
  EXPECT_TRUE(view.any(only_b, 800, 0, is(R::FREE_COL_WIN)));
}

TEST_F(FreeParts, PartsWithoutFiniteNumbersAreLeftOut) {
  p.free_parts() = {part("window_open", NaN, 0), part("window_open", 0, 0, NaN),
                    part("lib_gen_door_single", 0, 0, 0, std::numeric_limits<double>::infinity()),
                    part("lib_gen_door_single", 0, 0, 0, NaN)};
  EXPECT_EQ(paint(), blank(600, 600));
  EXPECT_EQ(symbol("lib_gen_door_single", NaN), blank(600, 600));
}

}  // namespace
