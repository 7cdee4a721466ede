#include "render/openings.h"

#include "data/floors.h"
#include "data/styles.h"
#include "openings_test_util.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
namespace D = orvu::data;
namespace G = orvu::geom;
using namespace paint_test;

namespace {

QColor floor_of(const std::string& key) { return R::_c(orvu::get(D::material(key), "base")); }

// A wall along +x from (0, 0) to (4000, 0), 200 thick: its body lies at
// y -200..0, its normal side (+y) holds the room `below`, the far side `above`.
class StraightOpenings : public ::testing::Test {
 protected:
  void SetUp() override {
    p.style = "cream";
    p.decor = {{"enabled", false}};  // symbols alone; the decor has its own tests
    w = wall(0, 0, 4000, 0, "w", 200);
  }

  std::shared_ptr<M::Opening> opening(const std::string& kind, double s, double width,
                                      const std::string& variant = "") {
    auto op = std::make_shared<M::Opening>();
    op->kind = kind;
    op->s = s;
    op->width = width;
    op->variant = variant;
    return op;
  }

  // The wall body in grey, then the opening.
  QImage paint(const M::Opening& op, const R::Rooms& rooms = {}, bool floors = true) {
    return view.paint([&](QPainter& pr) {
      pr.fillRect(QRectF(0, -200, 4000, 200), BODY);
      R::_paint_opening(pr, p, rooms, *w, op, D::style_of("cream"), floors);
    });
  }

  M::Project p;
  std::shared_ptr<M::Wall> w;
  std::shared_ptr<M::Room> below = room(rect_ring(0, 0, 4000, 3000), "b", "stone_slate");
  std::shared_ptr<M::Room> above = room(rect_ring(0, -3200, 4000, -200), "a", "wood_dark");
  PlanView view{0.1, -1500, -2000, 700, 400};
};

TEST_F(StraightOpenings, CutTakesTheFloorOfTheAdjoiningRoom) {
  auto bare = room(rect_ring(0, 0, 4000, 3000), "b");
  struct Case {
    const char* name;
    R::Rooms rooms;
    bool floors;
    QColor fill;
  } cases[] = {
      {"normal side wins", {above, below}, true, floor_of("stone_slate")},
      {"across the body", {above}, true, floor_of("wood_dark")},
      {"empty mat", {bare}, true, floor_of("wood_light")},  // the style's default floor
      {"floors off", {above, below}, false, PAGE},
      {"no room", {}, true, PAGE},
  };
  const auto op = opening("opening", 1000, 1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage img = paint(*op, c.rooms, c.floors);
    EXPECT_TRUE(near(view.at(img, 1500, -100), c.fill));
    EXPECT_TRUE(near(view.at(img, 1050, -100), c.fill));
    EXPECT_TRUE(near(view.at(img, 950, -100), BODY));  // the wall beside the span stays
    EXPECT_TRUE(near(view.at(img, 2050, -100), BODY));
  }
}

TEST_F(StraightOpenings, SpanIsHeldToTheWall) {
  struct Case {
    double s, width, s0;
  } cases[] = {{1000, 1000, 1000}, {-300, 1000, 0}, {3500, 1000, 3000}, {500, 5000, -1000}};
  for (const auto& c : cases) {
    const auto f = R::_opening_frame(*w, *opening("window", c.s, c.width));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->s0, c.s0);
    EXPECT_EQ(f->A.x, c.s0);
    EXPECT_EQ(f->B.x, c.s0 + c.width);
    EXPECT_EQ(f->Mc.x, c.s0 + c.width / 2);
    EXPECT_EQ(f->Mc.y, -100.0);  // the centre line lies across the body
    EXPECT_EQ(f->probe_d, 320.0);
  }
  // An opening wider than its wall reaches past the first end on the line's extension.
  const QImage img = paint(*opening("opening", 500, 5000));
  EXPECT_TRUE(near(view.at(img, -800, -100), PAGE));
  EXPECT_TRUE(near(view.at(img, 3900, -100), PAGE));
  EXPECT_EQ(view.at(img, -1200, -100), qRgb(255, 255, 255));
}

TEST_F(StraightOpenings, WindowPanesAndVariants) {
  struct Case {
    const char* variant;
    bool slats, mark;
  } cases[] = {{"", false, false},
               {"window_louver", true, false},
               {"window_slide", false, true},
               {"door_dbl", false, false}};
  const QColor slat = over(QColor(120, 155, 185, 230), PAGE);
  const QColor mark = over(QColor(110, 130, 150, 240), PAGE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const QImage img = paint(*opening("window", 1000, 1000, c.variant), {}, false);
    for (double y : {-50.0, -100.0, -150.0}) EXPECT_TRUE(view.any(img, 1700, y, is(PANE)));
    // Slats at 1/5 .. 4/5 of the width, between the pane lines.
    for (double x : {1200.0, 1400.0, 1600.0, 1800.0}) EXPECT_EQ(view.any(img, x, -75, is(slat)), c.slats);
    EXPECT_EQ(view.any(img, 1500, -75, is(mark)), c.mark);
    EXPECT_TRUE(near(view.at(img, 1300, -125), PAGE));
  }
  // The face line on the reference line, seen over a floor.
  const QColor slate = floor_of("stone_slate");
  const auto op = opening("window", 1000, 1000);
  const QImage img = view.paint(
      [&](QPainter& pr) { R::_paint_opening(pr, p, {below}, *w, *op, D::style_of("cream"), true); }, slate);
  EXPECT_TRUE(view.any(img, 1700, 0, is(over(QColor(255, 255, 255, 210), floor_of("stone_slate")))));
}

TEST_F(StraightOpenings, OpeningIsAnOutlinedCut) {
  const QImage img = paint(*opening("opening", 1000, 1000), {}, false);
  const QColor outline(60, 60, 60, 200);
  const auto edge = [&](QRgb px) {
    return near(px, over(outline, PAGE)) || near(px, over(outline, BODY)) ||
           near(px, over(outline, Qt::white));
  };
  EXPECT_TRUE(view.any(img, 1000, -100, edge));
  EXPECT_TRUE(view.any(img, 2000, -100, edge));
  EXPECT_TRUE(view.any(img, 1500, 0, edge));
  EXPECT_TRUE(view.any(img, 1500, -200, edge));
  EXPECT_TRUE(near(view.at(img, 1500, -100), PAGE));
}

TEST_F(StraightOpenings, DoorOpensIntoTheAdjoiningRoom) {
  struct Case {
    const char* name;
    R::Rooms rooms;
    int hinge;
    bool outswing;
    double hinge_x, dir;  // where the open leaf stands, toward +y (1) or -y (-1)
  } cases[] = {
      {"normal side first", {above, below}, 1, false, 1000, 1},
      {"room across the body", {above}, 1, false, 1000, -1},
      {"outswing", {above}, 1, true, 1000, 1},
      {"outswing, normal side", {below}, 1, true, 1000, -1},
      {"no room: hinge +1", {}, 1, false, 1000, 1},
      {"no room: hinge -1", {}, -1, false, 2000, -1},
      {"hinge -1 beside a room", {above}, -1, false, 2000, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = opening("door", 1000, 1000);
    op->hinge = c.hinge;
    op->outswing = c.outswing;
    const QImage img = paint(*op, c.rooms, false);
    // The leaf's band stands 20 mm either side of its line, from the hinge out to 1000 mm.
    EXPECT_TRUE(
        view.any_in(img, c.hinge_x - 30, 500 * c.dir - 50, c.hinge_x + 30, 500 * c.dir + 50, is(LEAF)));
    EXPECT_FALSE(
        view.any_in(img, c.hinge_x - 30, -500 * c.dir - 50, c.hinge_x + 30, -500 * c.dir + 50, is(LEAF)));
    const double other = c.hinge_x == 1000 ? 2000 : 1000;
    EXPECT_FALSE(view.any_in(img, other - 30, 500 * c.dir - 50, other + 30, 500 * c.dir + 50, is(LEAF)));
  }
}

TEST_F(StraightOpenings, DoubleDoorLeaves) {
  struct Case {
    const char* part;
    int hinge;
    double big;  // the leaf at the first edge
  } cases[] = {{"", 1, 500},
               {"lib_gen_door_double", -1, 500},
               {"lib_gen_door_parent_child", 1, 620},
               {"lib_gen_door_parent_child", -1, 380}};
  // The lowest leaf pixel in the band of a jamb: how far that leaf reaches into the room.
  auto reach = [&](const QImage& img, double x) {
    const auto b = view.bounds(img, is(LEAF), QRectF(x - 30, 0, 60, 1900));
    return b ? b->bottom() : -1.0;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + (c.hinge < 0 ? " hinge -1" : ""));
    auto op = opening("door", 1000, 1000, "door_dbl");
    op->part = c.part;
    op->hinge = c.hinge;
    const QImage img = paint(*op, {below}, false);
    EXPECT_NEAR(reach(img, 1000), c.big, 15);
    EXPECT_NEAR(reach(img, 2000), 1000 - c.big, 15);
    // The leaves meet at J, marked across the whole body.
    const auto meet = is(over(QColor(170, 160, 150, 150), PAGE));
    EXPECT_TRUE(view.any(img, 1000 + c.big, -100, meet));
    EXPECT_TRUE(view.any(img, 1000 + c.big, -190, meet));
  }
}

TEST_F(StraightOpenings, SlidingDoors) {
  const QColor pane = over(QColor(150, 190, 215, 110), PAGE);
  for (const char* part : {"lib_gen_door_glass", "lib_gen_door_slide", ""}) {
    SCOPED_TRACE(part);
    auto op = opening("door", 1000, 1000, "door_slide");
    op->part = part;
    const QImage img = paint(*op, {below}, false);
    const bool glass = std::string(part) == "lib_gen_door_glass";
    // A pane band 0.44 t deep around the centre line, only for the glass part.
    EXPECT_EQ(near(view.at(img, 1250, -100), pane), glass);
    EXPECT_EQ(near(view.at(img, 1250, -100), PAGE), !glass);
    const QColor panel = glass ? QColor(90, 140, 175, 210) : QColor(170, 160, 150, 170);
    const auto panel_ink = [&](QRgb px) {
      return near(px, over(panel, pane)) || near(px, over(panel, PAGE));
    };
    for (double y : {-56.0, -144.0}) EXPECT_TRUE(view.any(img, 1250, y, panel_ink));
    // The dashed meeting mark, and no leaf.
    EXPECT_TRUE(view.any_in(img, 1480, -190, 1520, -160, is(over(QColor(120, 110, 100, 170), PAGE))));
    EXPECT_FALSE(view.any_in(img, 0, 10, 4000, 1900, is(LEAF)));
  }
}

TEST_F(StraightOpenings, DoorInAnArcWallUsesTheChord) {
  w->arc = 600.0;
  ASSERT_TRUE(w->is_arc());
  auto op = opening("door", 1500, 1000);
  const auto f = R::_opening_frame(*w, *op);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->A, w->point(1500));
  EXPECT_EQ(f->B, w->point(2500));
  EXPECT_EQ(f->n, w->normal(2000));
  // No room: the hinge at A, the leaf turned a quarter toward the normal at the middle.
  const QImage img =
      view.paint([&](QPainter& pr) { R::_paint_opening(pr, p, {}, *w, *op, D::style_of("cream"), false); });
  const G::Point tip = f->A + f->n * 900.0;
  EXPECT_TRUE(view.any(img, tip.x, tip.y, is(LEAF), 3));
  const G::Point away = f->A - f->n * 900.0;
  EXPECT_FALSE(view.any(img, away.x, away.y, is(LEAF), 3));
  // The cut runs straight from A to B: page colour at the chord's middle, just inside the body.
  const G::Point in = (f->A + f->B) * 0.5 + f->o * 100.0;
  EXPECT_TRUE(near(view.at(img, in.x, in.y), PAGE));
}

TEST_F(StraightOpenings, NumbersThatAreNotFiniteSkipTheOpening) {
  const QImage bare = view.paint([&](QPainter& pr) { pr.fillRect(QRectF(0, -200, 4000, 200), BODY); });
  struct Case {
    const char* name;
    const char* kind;
    double s, width, swing, thick;
  } cases[] = {
      {"NaN width", "window", 1000, NaN, 90, 200},      {"infinite width", "door", 1000, INF, 90, 200},
      {"NaN s", "opening", NaN, 1000, 90, 200},         {"NaN swing", "door", 1000, 1000, NaN, 200},
      {"infinite swing", "door", 1000, 1000, INF, 200}, {"NaN thickness", "window", 1000, 1000, 90, NaN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto op = opening(c.kind, c.s, c.width);
    op->swing_deg = c.swing;
    w->thick = c.thick;
    QImage img;
    EXPECT_NO_THROW(img = paint(*op, {below}));
    EXPECT_EQ(img, bare);
  }
  w->thick = 200.0;
  w->x2 = NaN;
  EXPECT_EQ(paint(*opening("door", 1000, 1000), {below}), bare);
}

TEST_F(StraightOpenings, HugeNumbersStayBounded) {
  // A huge but finite swing is drawn as 180 degrees.
  auto op = opening("door", 1000, 1000);
  op->swing_deg = 180.0;
  const QImage flat = paint(*op, {below});
  op->swing_deg = 1e300;
  EXPECT_EQ(paint(*op, {below}), flat);
  // A huge width or position paints and returns.
  for (double width : {1e12, 1e300}) {
    EXPECT_NO_THROW(paint(*opening("door", 1000, width), {below}));
    EXPECT_NO_THROW(paint(*opening("window", -1e300, width), {below}));
  }
}

// ---- The door leaf ----

TEST(DoorLeaf, StepsFollowTheAngleHalfEven) {
  const std::pair<double, int> cases[] = {{90, 10},  {180, 20}, {45, 5},   {22.5, 2},
                                          {31.5, 4}, {40.5, 4}, {13.5, 2}, {0, 2}};
  for (auto [deg, steps] : cases) EXPECT_EQ(R::_door_leaf_steps(deg), steps) << deg;
}

class DoorLeafImage : public ::testing::Test {
 protected:
  QImage leaf(double sweep, double rad = 900, double deg = 90) const {
    return view.paint([&](QPainter& pr) { R::_draw_door_leaf(pr, {0, 0}, 0.0, sweep, rad, deg); });
  }
  // Plan y = 0 lies on the image's middle line, so up and down mirror exactly.
  PlanView view{0.2, -1100, -1100, 440, 440};
};

TEST_F(DoorLeafImage, WorkedExample) {
  const QImage img = leaf(-1);
  // The leaf's two sides at x = -20 and +20 up to the cap at y = -900.
  for (double x : {-20.0, 20.0}) EXPECT_TRUE(view.any(img, x, -450, is(LEAF)));
  EXPECT_TRUE(view.any(img, 0, -900, is(LEAF)));
  EXPECT_FALSE(view.any(img, 0, -450, is(LEAF), 0));
  // The swing arc from (900, 0) to the leaf's end, through the point at -45 degrees.
  const auto arc = is(over(QColor(145, 134, 124, 180), Qt::white));
  EXPECT_TRUE(view.any(img, 636.4, -636.4, arc));
  EXPECT_TRUE(view.any(img, 895, -5, arc));
  expect_span(view.bounds(img, inked), -20, 900, -900, 0);
}

TEST_F(DoorLeafImage, SweepSignsMirrorAndAnglesAreHeld) {
  const QImage down = leaf(1), up = leaf(-1);
  const auto bu = view.bounds(up, inked);
  ASSERT_TRUE(bu);
  expect_span(view.bounds(down, inked), bu->left(), bu->right(), -bu->bottom(), -bu->top(), 5);
  EXPECT_NEAR(ink(down), ink(up), ink(up) / 50);
  EXPECT_TRUE(view.any(down, 20, 450, is(LEAF)));
  EXPECT_EQ(leaf(1, 900, 400), leaf(1, 900, 180));
  EXPECT_EQ(leaf(1, 900, -30), leaf(1, 900, 0));
  // Closed: the leaf lies along a0.
  EXPECT_TRUE(view.any(leaf(1, 900, 0), 450, 20, is(LEAF)));
  // At 180 the leaf lies along a0 + pi.
  EXPECT_TRUE(view.any(leaf(1, 900, 180), -450, 20, is(LEAF)));
  // A radius of 0 leaves the 40 mm cap across the hinge.
  const auto b = view.bounds(leaf(1, 0), inked);
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->width(), 40, 10);
  EXPECT_LE(b->height(), 10);
}

TEST_F(DoorLeafImage, RestoresThePainterAndSkipsNaN) {
  QImage img = blank(100, 100);
  QPainter pr(&img);
  const PainterState before = dress(pr);
  R::_draw_door_leaf(pr, {40, 40}, 0.5, 1, 40, 70);
  EXPECT_TRUE(PainterState(pr) == before);
  pr.end();
  EXPECT_GT(ink(img), 0);
  EXPECT_EQ(leaf(1, 900, NaN), blank(440, 440));
  EXPECT_EQ(leaf(1, NaN), blank(440, 440));
}

}  // namespace
