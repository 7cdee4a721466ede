/*
 * Checks the casing, sill, curtain box and curtain painted at openings in a straight wall. The
 * project's decor gives casing, sill and curtain colours of their own, so a test finds a part by
 * its colour and compares its bounds in plan millimetres. Tests change the opening, its decor or
 * the rooms and paint again. Settings on the opening lie over the project's: replacing op->decor
 * leaves the colours as they were.
 */
#include "render/openings.h"

#include "data/styles.h"
#include "openings_test_util.h"
#include "render/plan.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;
using orvu::Value;

namespace {

const QColor RED(255, 0, 0), GREEN(0, 255, 0);
// Curtain and box are both painted from curtain_c; the two darkening factors are what tells them
// apart in the picture.
const QColor CURTAIN = QColor(0, 0, 255).darker(118);
const QColor BOX = QColor(0, 0, 255).darker(135);

// Numbers, numeric text and booleans are taken as they are, true as 1. Text that is no number,
// null, arrays and anything not finite, even the text "inf", fall back to the default of 70.
TEST(DecorNumbers, BadValuesTakeTheCatalogueDefault) {
  struct Case {
    Value v;
    double want;
  } cases[] = {{100.0, 100.0}, {85, 85.0},  {"85", 85.0},  {true, 1.0},     {"abc", 70.0},
               {NaN, 70.0},    {INF, 70.0}, {"inf", 70.0}, {Value(), 70.0}, {Value::array({1}), 70.0}};
  for (const auto& c : cases) {
    const Value dec = {{"casing_w", c.v}};
    EXPECT_EQ(R::_decor_num(dec, "casing_w"), c.want) << c.v.dump();
  }
}

// A window 1200 wide at s0 = 1000 in a wall 4000 long, 200 thick, its body at
// y -200..0 and its room on the normal side (+y): the worked example.
class OpeningDecor : public ::testing::Test {
 protected:
  void SetUp() override {
    p.style = "cream";
    p.decor = {{"casing_c", "#FF0000"}, {"sill_c", "#00FF00"}, {"curtain_c", "#0000FF"}};
    w = wall(0, 0, 4000, 0, "w", 200);
    op = std::make_shared<M::Opening>();
    op->kind = "window";
    op->s = 1000.0;
    op->width = 1200.0;
  }
  QImage paint() {
    return view.paint(
        [&](QPainter& pr) { R::_paint_opening(pr, p, rooms, *w, *op, D::style_of("cream"), false); });
  }
  // Empty when the colour is nowhere in the picture, which the table of kinds and switches uses as
  // "not drawn".
  std::optional<QRectF> of(const QImage& img, const QColor& c) const { return view.bounds(img, is(c, 2)); }

  M::Project p;
  std::shared_ptr<M::Wall> w;
  std::shared_ptr<M::Opening> op;
  R::Rooms rooms = {room(rect_ring(0, 0, 4000, 3000), "b")};
  // At 0.5 px per mm the picture shows x -400..3000 and y -500..500, so the wall's far end at 4000
  // is outside it.
  PlanView view{0.5, -400, -500, 1700, 500};
};

TEST_F(OpeningDecor, WorkedExample) {
  const QImage img = paint();
  // The opening runs from 1000 to 2200. The casing adds 70 on each side and the sill 60, so 10 mm
  // of casing stay in view at each end; curtain and box add 300, which gives 700..2500.
  expect_span(of(img, RED), 930, 2270, 0, 18, 4);    // casing: visible beside the sill
  expect_span(of(img, GREEN), 940, 2260, 0, 45, 4);  // sill fill
  expect_span(of(img, BOX), 700, 2500, 0, 150, 4);   // dashed curtain box
  expect_span(of(img, CURTAIN), 700, 2500, 11, 110, 4);
  // Closed, the two panels meet in the middle.
  EXPECT_TRUE(view.any_in(img, 1300, 50, 1900, 140, is(CURTAIN, 2)));

  op->decor = {{"curtain_open", 100}};
  const QImage open = paint();
  expect_span(of(open, CURTAIN), 700, 2500, 11, 110, 4);
  // Fully open, the panels are gathered beside the window: the outer bounds stay the same while
  // the strip in front of the glass is clear.
  EXPECT_FALSE(view.any_in(open, 950, 50, 2250, 140, is(CURTAIN, 2)));
  EXPECT_TRUE(view.any_in(open, 700, 50, 940, 140, is(CURTAIN, 2)));
  EXPECT_TRUE(view.any_in(open, 2260, 50, 2500, 140, is(CURTAIN, 2)));
}

TEST_F(OpeningDecor, WhatEachKindAndSwitchDraws) {
  // Two rows show precedence: `enabled` false wins over an explicit `casing` true, and switching
  // the curtain off removes its box as well, while switching the box off keeps the curtain.
  struct Case {
    const char* name;
    const char* kind;
    Value decor;
    bool casing, sill, box, curtain;
  } cases[] = {
      {"window", "window", Value::object(), true, true, true, true},
      {"door", "door", Value::object(), true, false, false, false},
      {"opening", "opening", Value::object(), true, false, false, false},
      {"decor off", "window", {{"enabled", false}, {"casing", true}}, false, false, false, false},
      {"casing off", "window", {{"casing", false}}, false, true, true, true},
      {"sill off", "window", {{"sill", false}}, true, false, true, true},
      {"box off", "window", {{"curtain_box", false}}, true, true, false, true},
      {"curtain off", "window", {{"curtain", false}}, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    op->kind = c.kind;
    op->decor = c.decor;
    const QImage img = paint();
    EXPECT_EQ(bool(of(img, RED)), c.casing);
    EXPECT_EQ(bool(of(img, GREEN)), c.sill);
    EXPECT_EQ(bool(of(img, BOX)), c.box);
    EXPECT_EQ(bool(of(img, CURTAIN)), c.curtain);
  }
}

TEST_F(OpeningDecor, StandsOnTheFaceTheRoomSees) {
  op->kind = "opening";
  expect_span(of(paint(), RED), 930, 2270, 0, 18, 4);
  rooms = {room(rect_ring(0, -3200, 4000, -200), "a")};  // only across the body
  // The wall's body is 200 thick on the negative side, so the far face is y = -200 and the 18 mm
  // casing stands beyond it, down to -218.
  expect_span(of(paint(), RED), 930, 2270, -218, -200, 4);
  rooms = {};  // no room: the normal side
  expect_span(of(paint(), RED), 930, 2270, 0, 18, 4);
}

TEST_F(OpeningDecor, NarrowOpeningsAndShallowSettings) {
  // The casing reaches at most a third of the width into the opening.
  op->kind = "opening";
  op->width = 30.0;
  const QImage narrow = paint();
  // A third of 30 mm is 10: the casing covers 1000..1010 and 1020..1030 and leaves the middle
  // open. y = 9 is half its depth of 18.
  EXPECT_TRUE(near(view.at(narrow, 1005, 9), RED));
  EXPECT_FALSE(near(view.at(narrow, 1015, 9), RED));
  EXPECT_TRUE(near(view.at(narrow, 1025, 9), RED));

  op->kind = "window";
  op->width = 1200.0;
  op->decor = {{"casing_t", 5}, {"sill_out", 10}, {"curtain_out", 20}, {"sill_over", 0}};
  const QImage img = paint();
  // Each setting is below the least depth its part may have, so 5 becomes 12 for the casing, 10
  // becomes 30 for the sill and 20 becomes 60 for the curtain.
  EXPECT_NEAR(of(img, RED)->bottom(), 12, 3);
  EXPECT_NEAR(of(img, GREEN)->bottom(), 30, 3);
  EXPECT_NEAR(of(img, CURTAIN)->bottom(), 60, 3);
}

TEST_F(OpeningDecor, HeldToTheWallsEnds) {
  // Unlimited, the casing would start at -70, the sill at -60 and the curtain at -300, all before
  // the wall's start.
  op->s = 0.0;
  op->kind = "opening";
  EXPECT_NEAR(of(paint(), RED)->left(), 0, 3);
  op->kind = "window";
  const QImage img = paint();
  EXPECT_NEAR(of(img, GREEN)->left(), 0, 3);
  EXPECT_NEAR(of(img, CURTAIN)->left(), 0, 3);
  EXPECT_NEAR(of(img, BOX)->left(), 0, 3);
}

TEST_F(OpeningDecor, CurtainOpeningIsHeldToPercent) {
  struct Case {
    Value open;
    bool closed;
  } cases[] = {{"", true}, {Value(), true}, {-5, true},   {"abc", true}, {NaN, true},
               {10, true}, {50, false},     {100, false}, {500, false},  {"100", false}};
  for (const auto& c : cases) {
    op->decor = {{"curtain_open", c.open}};
    // `closed` means only that some curtain shows between x 1300 and 1900: at 10 percent it still
    // does, at 50 the panels have left that strip. Unreadable and negative values count as 0, and
    // 500 counts as 100.
    EXPECT_EQ(view.any_in(paint(), 1300, 50, 1900, 140, is(CURTAIN, 2)), c.closed) << c.open.dump();
  }
}

TEST_F(OpeningDecor, BadNumbersTakeTheirDefaults) {
  const QImage good = paint();
  struct Case {
    const char* key;
    Value v;
  } cases[] = {{"casing_w", "abc"},   {"casing_w", NaN},   {"casing_t", INF},     {"lining_t", "x"},
               {"sill_out", "1e999"}, {"sill_over", -INF}, {"curtain_side", NaN}, {"curtain_out", "nan"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.v.dump());
    op->decor = {{c.key, c.v}};
    QImage img;
    EXPECT_NO_THROW(img = paint());
    // The whole picture is compared, so a bad value may not shift any other part either; "1e999"
    // is text too large for a double.
    EXPECT_EQ(img, good);
  }
  // Huge values paint and return.
  for (const char* key : {"casing_w", "casing_t", "sill_over", "sill_out", "curtain_side", "curtain_out"}) {
    op->decor = {{key, 1e300}};
    EXPECT_NO_THROW(paint()) << key;
  }
  // The whole plan paints with a bad project-wide value.
  p.decor["casing_w"] = "abc";
  // paint_plan reaches the opening through the project's walls, whereas paint() hands it over
  // directly. The opening still holds curtain_out = 1e300 from the loop, so this run meets both
  // kinds of bad value.
  p.walls() = {w};
  w->openings = {op};
  set_rooms(p, rooms);
  EXPECT_NO_THROW(view.paint([&](QPainter& pr) { R::paint_plan(pr, p, view.k); }));
}

}  // namespace
