/*
 * Paints openings into an arc wall and reads the pixels back. The fixture fills the wall's strip
 * with BODY, then _paint_opening draws over it, so PAGE inside the strip means that the cut was
 * made there. Tests name a place by its distance along the arc and its depth from the face on the
 * normal side, and in_body turns that into plan coordinates. The number of segments for an arc is
 * checked separately, without painting.
 */
#include "render/openings.h"

#include "data/floors.h"
#include "data/styles.h"
#include "geom/wall_arc.h"
#include "openings_test_util.h"
#include "render/walls_union.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
namespace D = orvu::data;
namespace G = orvu::geom;
using namespace paint_test;

namespace {

// The count is span / 120 rounded down, then held between 2 and OPENING_SEG_MAX: 359 gives 2, 360
// gives 3 and 1319 gives 10, while 200 would give 1 and is raised to 2. 1e12 / 120 does not fit a
// 32-bit int, so the limit has to act before any conversion to one. NaN ends at the lower bound.
TEST(ArcOpeningSegments, OnePer120MillimetresHeldToTheCap) {
  const std::pair<double, int> cases[] = {{200, 2},
                                          {359, 2},
                                          {360, 3},
                                          {1200, 10},
                                          {1319, 10},
                                          {-500, 2},
                                          {1e12, R::OPENING_SEG_MAX},
                                          {std::numeric_limits<double>::infinity(), R::OPENING_SEG_MAX},
                                          {-std::numeric_limits<double>::infinity(), 2},
                                          {NaN, 2}};
  for (auto [span, n] : cases) EXPECT_EQ(R::_arc_segments(span), n) << span;
}

// An arc wall from (0, 0) to (4000, 0) bulging 800 mm, 200 thick; a window 1200 wide at s = 1500.
class ArcOpenings : public ::testing::Test {
 protected:
  void SetUp() override {
    p.style = "cream";
    w = wall(0, 0, 4000, 0, "w", 200);
    w->arc = 800.0;
    // A fatal failure in SetUp keeps the test body from running; on a straight wall these checks
    // would say nothing about the arc.
    ASSERT_TRUE(w->is_arc());
    op = std::make_shared<M::Opening>();
    op->kind = "window";
    op->s = 1500.0;
    op->width = 1200.0;
  }

  QImage paint(const R::Rooms& rooms = {}, bool floors = false) {
    return view.paint([&](QPainter& pr) {
      pr.setPen(Qt::NoPen);
      pr.setBrush(BODY);
      const G::Ring body = G::arc_strip_poly(w->p1(), w->p2(), w->arc.value(), w->thick.value());
      pr.drawPath(R::_path_of(body));
      R::_paint_opening(pr, p, rooms, *w, *op, D::style_of("cream"), floors);
    });
  }
  // The point `depth` into the body at s along the arc.
  G::Point in_body(double s, double depth) const { return w->point(s) - w->normal(s) * depth; }
  bool any(const QImage& img, const G::Point& q, const PixelTest& t) const {
    return view.any(img, q.x, q.y, t);
  }

  M::Project p;
  std::shared_ptr<M::Wall> w;
  std::shared_ptr<M::Opening> op;
  // At 0.1 px per mm the 500 x 300 px picture covers x -500..4500 and y -1500..1500, with room for
  // the bulge on either side.
  PlanView view{0.1, -500, -1500, 500, 300};
};

TEST_F(ArcOpenings, CutFollowsTheArcBetweenTheEdges) {
  const QImage img = paint();
  // Depth 75 lies between the pane lines at 50 and 100, so these samples meet only the cut or the
  // body.
  auto at = [&](double s) { return view.at(img, in_body(s, 75).x, in_body(s, 75).y); };
  // The window covers 1500..2700 along the arc: the samples lie 50 mm inside each edge and, below,
  // 100 mm outside it.
  for (double s : {1550.0, 2100.0, 2650.0}) EXPECT_TRUE(near(at(s), PAGE)) << s;
  for (double s : {1400.0, 2800.0}) EXPECT_TRUE(near(at(s), BODY)) << s;
  // Three pane lines along the arc at a quarter, a half and three quarters of the thickness.
  for (double s : {1800.0, 2400.0})
    for (double depth : {50.0, 100.0, 150.0})
      EXPECT_TRUE(any(img, in_body(s, depth), is(PANE))) << s << " " << depth;
}

TEST_F(ArcOpenings, WindowVariantsStandSquareToTheArc) {
  // Slats and marks are translucent and lie on the cut, so the expected colour is their blend with
  // PAGE.
  const QColor slat = over(QColor(120, 155, 185, 230), PAGE);
  const QColor mark = over(QColor(110, 130, 150, 240), PAGE);
  struct Case {
    const char* variant;
    bool slats, mark;
  } cases[] = {{"", false, false}, {"window_louver", true, false}, {"window_slide", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    op->variant = c.variant;
    const QImage img = paint();
    for (int i = 1; i <= 4; ++i) {
      // The width is divided into fifths, which puts the slats at 1740, 1980, 2220 and 2460.
      const double s = 1500 + 1200 * i / 5.0;
      // Both sides of the centre line, between the pane lines.
      EXPECT_EQ(any(img, in_body(s, 75), is(slat)), c.slats);
      EXPECT_EQ(any(img, in_body(s, 125), is(slat)), c.slats);
    }
    // The slide marks are looked for at mid-window between each face and its nearest pane line, at
    // depths 25 and 175.
    EXPECT_EQ(any(img, in_body(2100, 25), is(mark)), c.mark);
    EXPECT_EQ(any(img, in_body(2100, 175), is(mark)), c.mark);
  }
}

TEST_F(ArcOpenings, OpeningIsAnOutlinedBandWithoutPanes) {
  op->kind = "opening";
  const QImage img = paint();
  const QColor outline(60, 60, 60, 200);
  // The outline is translucent too and may lie over the cut, the body or the white outside, so any
  // of the three blends counts as an edge.
  const auto edge = [&](QRgb px) {
    return near(px, over(outline, PAGE)) || near(px, over(outline, BODY)) ||
           near(px, over(outline, Qt::white));
  };
  EXPECT_TRUE(any(img, in_body(2100, 0), edge));
  EXPECT_TRUE(any(img, in_body(2100, 200), edge));
  EXPECT_TRUE(any(img, in_body(1500, 100), edge));
  EXPECT_TRUE(near(view.at(img, in_body(2100, 100).x, in_body(2100, 100).y), PAGE));
  EXPECT_FALSE(view.bounds(img, is(PANE)));
}

TEST_F(ArcOpenings, CutTakesTheFloorOfTheRoomBeside) {
  const double smid = 2100;
  // The probe stands in front of the opening's middle, 1500 + 1200 / 2, at the thickness plus 120:
  // 200 + 120 = 320 mm from the face line.
  const G::Point probe = w->point(smid) + w->normal(smid) * 320.0;
  auto r = room(rect_ring(probe.x - 200, probe.y - 200, probe.x + 200, probe.y + 200), "r", "stone_slate");
  const QColor slate = R::_c(orvu::get(D::material("stone_slate"), "base"));
  const G::Point q = in_body(1600, 75);
  EXPECT_TRUE(near(view.at(paint({r}, true), q.x, q.y), slate));
  EXPECT_TRUE(near(view.at(paint({r}, false), q.x, q.y), PAGE));
  // The same room a little further away than t + 120 is not found.
  auto far = room(rect_ring(probe.x - 200, probe.y + 20, probe.x + 200, probe.y + 400), "f", "stone_slate");
  EXPECT_TRUE(near(view.at(paint({far}, true), q.x, q.y), PAGE));
}

TEST_F(ArcOpenings, OnlyDoorsCarryDecor) {
  p.decor = {{"casing_c", "#FF0000"}};
  const double smid = 2100;
  const G::Point probe = w->point(smid) + w->normal(smid) * 320.0;
  const R::Rooms rooms = {
      room(rect_ring(probe.x - 1500, probe.y - 300, probe.x + 1500, probe.y + 1500), "r")};
  const auto red = is(QColor(255, 0, 0));
  for (const char* kind : {"window", "opening"}) {
    op->kind = kind;
    EXPECT_FALSE(view.bounds(paint(rooms), red)) << kind;
  }
  // On an arc only the door gets a casing; in a straight wall windows and plain openings get one
  // as well, as the OpeningDecor table shows.
  op->kind = "door";
  EXPECT_TRUE(view.bounds(paint(rooms), red));
}

TEST_F(ArcOpenings, BadNumbersAreSkippedOrHeld) {
  op->kind = "opening";
  // The body alone, without an opening. Equality with it proves that a bad width or position draws
  // nothing at all, not even an outline.
  const QImage bare = view.paint([&](QPainter& pr) {
    pr.setPen(Qt::NoPen);
    pr.setBrush(BODY);
    pr.drawPath(R::_path_of(G::arc_strip_poly(w->p1(), w->p2(), w->arc.value(), w->thick.value())));
  });
  for (double width : {NaN, std::numeric_limits<double>::infinity()}) {
    op->width = width;
    EXPECT_EQ(paint(), bare);
  }
  op->width = 1200.0;
  op->s = NaN;
  EXPECT_EQ(paint(), bare);
  // Wider than the wall: the band starts at the arc's first end and covers all of it.
  op->s = 0.0;
  for (double width : {1e6, 1e300}) {
    op->width = width;
    QImage img;
    EXPECT_NO_THROW(img = paint());
    // For 1e300 it is enough that painting returns; the pixels are checked for 1e6 only.
    if (width != 1e6) continue;
    // With a chord of 4000 and a bulge of 800 the radius is 2900 and the arc about 4414 mm long,
    // so 4200 is still on the wall.
    for (double s : {100.0, 2000.0, 4200.0}) {
      const G::Point q = in_body(s, 100);
      EXPECT_TRUE(near(view.at(img, q.x, q.y), PAGE)) << s;
    }
  }
}

}  // namespace
