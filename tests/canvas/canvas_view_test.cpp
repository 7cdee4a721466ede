// The view transform, the fit of the view and the re-fit on resize.

#include "canvas_fixture.h"

#include <QResizeEvent>

#include <cmath>
#include <limits>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

namespace {
// A canvas on `p`, sized without being shown (no resize event).
std::unique_ptr<C::Canvas> sized(M::Project& p, int w, int h) {
  auto c = std::make_unique<C::Canvas>(p);
  c->setAttribute(Qt::WA_DontShowOnScreen);
  c->resize(w, h);
  return c;
}
// The scale must be above zero as well as finite, because s2w has to undo the multiplication by k.
void expect_finite_view(const C::Canvas& c) {
  EXPECT_TRUE(std::isfinite(c.k) && c.k > 0);
  EXPECT_TRUE(std::isfinite(c.ox));
  EXPECT_TRUE(std::isfinite(c.oy));
}
}  // namespace

TEST_F(CanvasTest, WorldScreenRoundTripUnderRotation) {
  C::Canvas& c = *canvas;
  c.k = 0.1;
  c.ox = 0;
  c.oy = 0;
  c.view_rot = 90;
  // At k 0.1 the point lands on (500, 300), which is 100 to the right of the view's centre (400,
  // 300). The quarter turn about that centre carries it to 100 below: (400, 400).
  const QPointF s = c.w2s({5000, 3000});
  EXPECT_NEAR(s.x(), 400, 1e-9);
  EXPECT_NEAR(s.y(), 400, 1e-9);
  const G::Point w = c.s2w({400, 400});
  EXPECT_NEAR(w.x, 5000, 1e-9);
  EXPECT_NEAR(w.y, 3000, 1e-9);

  for (double rot : {0.0, 17.5, 90.0, 200.0, 359.9}) {
    c.view_rot = rot;
    c.k = 0.37;
    c.ox = -55;
    c.oy = 12;
    for (G::Point p : {G::Point{0, 0}, G::Point{1234.5, -987.25}, G::Point{-40000, 25000}}) {
      const G::Point back = c.s2w(c.w2s(p));
      EXPECT_NEAR(back.x, p.x, 1e-6) << rot;
      EXPECT_NEAR(back.y, p.y, 1e-6) << rot;
    }
  }
}

TEST(CanvasView, AutoFitEmptyAndOneWall) {
  M::Project p;
  auto c = sized(p, 800, 600);
  c->view_rot = 30;
  // The fit must reset both the rotation and the user's claim on the view, even when there is
  // nothing to frame.
  c->_user_view = true;
  c->auto_fit();
  EXPECT_EQ(c->k, 0.12);
  EXPECT_EQ(c->ox, 60.0);
  EXPECT_EQ(c->oy, 60.0);
  EXPECT_EQ(c->view_rot, 0.0);
  EXPECT_FALSE(c->_user_view);

  // An underlay that is switched off is not framed either.
  p.bg() = Value{{"path", "a.png"}, {"w", 1000}, {"h", 800}, {"on", false}};
  c->auto_fit();
  EXPECT_EQ(c->k, 0.12);

  auto w = std::make_shared<M::Wall>();
  w->x2 = 4000;
  w->uid = "w";
  p.walls().push_back(w);
  c->auto_fit();
  // The wall spans 4000 × 0, and 900 on each side makes 5800 × 1800. The width is the tighter
  // limit: 800 / 5800 is below 600 / 1800. The factor 0.98 leaves a small rim.
  EXPECT_NEAR(c->k, 800.0 / 5800 * 0.98, 1e-12);
  EXPECT_NEAR(c->ox, 400 - 2000 * c->k, 1e-9);
  EXPECT_NEAR(c->oy, 300, 1e-9);
}

TEST(CanvasView, AutoFitFramesShownUnderlayCorners) {
  M::Project p;
  auto c = sized(p, 1000, 1000);
  // 100 x 50 px at 20 mm/px from (1000, 2000), no image on disk.
  p.bg() = Value{{"path", "missing.png"}, {"w", 100}, {"h", 50}, {"mpp", 20.0}, {"x", 1000}, {"y", 2000}};
  c->auto_fit();
  // Box 1000..3000 x 2000..3000 plus 900 on each side: 3800 x 2800.
  EXPECT_NEAR(c->k, 1000.0 / 3800 * 0.98, 1e-12);
  const QPointF centre = c->w2s({2000, 2500});
  EXPECT_NEAR(centre.x(), 500, 1e-9);
  EXPECT_NEAR(centre.y(), 500, 1e-9);

  // No stored size and no image: the four corners sit on the origin.
  p.bg() = Value{{"path", "missing.png"}, {"x", 700}, {"y", -300}};
  c->auto_fit();
  // The box has no size of its own, so the margins alone make it 1800 × 1800 around (700, -300).
  EXPECT_NEAR(c->k, 1000.0 / 1800 * 0.98, 1e-12);
  EXPECT_NEAR(c->w2s({700, -300}).x(), 500, 1e-9);
}

TEST(CanvasView, AutoFitHugePlansStayFinite) {
  M::Project p;
  auto c = sized(p, 1000, 700);
  auto add = [&](double x1, double y1, double x2, double y2) {
    auto w = std::make_shared<M::Wall>();
    w->x1 = x1;
    w->y1 = y1;
    w->x2 = x2;
    w->y2 = y2;
    w->uid = "w" + std::to_string(p.walls().size());
    p.walls().push_back(w);
  };
  add(0, 0, 500000, 100000);  // a 500 m site: the zoom is clamped, the plan still centred
  c->auto_fit();
  // Unclamped, the zoom would be about 1000 / 501800 * 0.98 = 0.00195, so the lower limit 0.008
  // applies and the plan runs past the view's edges.
  EXPECT_EQ(c->k, 0.008);
  EXPECT_NEAR(c->w2s({250000, 50000}).x(), 500, 1e-6);

  const double big = std::numeric_limits<double>::max();
  add(-big, -big, big, big);  // the span overflows to infinity
  c->auto_fit();
  expect_finite_view(*c);
  EXPECT_EQ(c->k, 0.008);

  p.walls().clear();
  // The non-finite wall must not spoil the box: the expected zoom is the one for the 4000 wall
  // alone, 5800 wide with its margins.
  add(std::numeric_limits<double>::quiet_NaN(), 0, std::numeric_limits<double>::infinity(), 10);
  add(0, 0, 4000, 0);
  c->auto_fit();
  expect_finite_view(*c);
  EXPECT_NEAR(c->k, 1000.0 / 5800 * 0.98, 1e-12);

  // A NaN target must not reach ox and oy, where it would spoil each later transform.
  c->center_on(G::Point{std::numeric_limits<double>::quiet_NaN(), 0});
  expect_finite_view(*c);
}

TEST_F(CanvasTest, CenterOnRaisesZoomOnly) {
  C::Canvas& c = *canvas;
  c.view_rot = 33;
  c.k = 0.2;
  // The second argument is a floor for the zoom: 0.2 is raised to 0.45, while 0.6 further down
  // stays.
  c.center_on(G::Point{1500, -700}, 0.45);
  EXPECT_EQ(c.k, 0.45);
  EXPECT_TRUE(c._user_view);
  const QPointF s = c.w2s({1500, -700});
  EXPECT_NEAR(s.x(), 400, 1e-9);
  EXPECT_NEAR(s.y(), 300, 1e-9);
  c.k = 0.6;
  c.center_on(G::Point{0, 0}, 0.45);
  EXPECT_EQ(c.k, 0.6);

  c._user_view = false;
  const double ox = c.ox;
  // Without a point the call does nothing at all: the view is neither moved nor marked as the
  // user's.
  c.center_on(std::nullopt, 0.45);
  EXPECT_EQ(c.ox, ox);
  EXPECT_FALSE(c._user_view);
}

TEST(CanvasView, ResizeRefitsUntilTheUserMovesTheView) {
  M::Project p;
  one_room(p);
  C::Canvas c(p);
  c.setAttribute(Qt::WA_DontShowOnScreen);
  // A minimum size would keep the widget from getting as narrow as 80 pixels.
  c.setMinimumSize(0, 0);
  c.show();
  c.resize(80, 600);
  c.k = 1.0;
  // The event is sent by hand after k is set, so an unchanged k shows that this very event did not
  // fit the view.
  QResizeEvent e1(QSize(80, 600), QSize(800, 600));
  QApplication::sendEvent(&c, &e1);
  EXPECT_EQ(c.k, 1.0);  // 80 px wide: no fit
  c.resize(81, 81);
  // One pixel above the limit on both sides is enough for the fit to run again.
  EXPECT_NE(c.k, 1.0);
  // From here the view belongs to the user, so a resize to an ample size must leave k alone.
  c._user_view = true;
  c.k = 1.0;
  c.resize(900, 700);
  EXPECT_EQ(c.k, 1.0);
}
