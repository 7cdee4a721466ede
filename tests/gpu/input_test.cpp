// The GPU view's camera under synthetic keys, drags and wheel turns.

#include "gpu_fixture.h"

#include "gpu3d/quick_view.h"
#include "models/project.h"
#include "sample/demo.h"
#include "view3d/walk.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace orvu::gpu3d {
namespace {

void key(QuickView3D& v, QEvent::Type t, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(t, k, mods);
  if (t == QEvent::KeyPress) v.keyPressEvent(&e);
  else v.keyReleaseEvent(&e);
}

void mouse(QuickView3D& v, QEvent::Type t, QPointF at, Qt::MouseButton b) {
  QMouseEvent e(t, at, v.mapToGlobal(at), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
  if (t == QEvent::MouseButtonPress) v.mousePressEvent(&e);
  else if (t == QEvent::MouseMove) v.mouseMoveEvent(&e);
  else v.mouseReleaseEvent(&e);
}

void drag(QuickView3D& v, Qt::MouseButton b, QPointF from, QPointF to) {
  mouse(v, QEvent::MouseButtonPress, from, b);
  mouse(v, QEvent::MouseMove, to, b);
  mouse(v, QEvent::MouseButtonRelease, to, b);
}

void wheel(QuickView3D& v, int d, QPointF at = QPointF(10, 10)) {
  QWheelEvent e(at, at, QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  v.wheelEvent(&e);
}

// Where the orbit camera (target cx, cy on the ground, heading, tilt, distance;
// 60 degrees high) shows the ground point (x, y) of the plan, in pixels.
QPointF shown_at(const QuickView3D& v, double x, double y) {
  const double yr = v.yaw * std::numbers::pi / 180.0, pr = v.pitch * std::numbers::pi / 180.0;
  // Eye and ground point in metres, plan axes (x east, y south), z up.
  const double ex = v.cx / 1000.0 + v.dist * std::cos(pr) * std::sin(yr);
  const double ey = v.cy / 1000.0 - v.dist * std::cos(pr) * std::cos(yr);
  const double ez = v.dist * std::sin(pr);
  const double d[3] = {x / 1000.0 - ex, y / 1000.0 - ey, -ez};
  // Looking at the target: forward, right and up of the eye.
  const double fw[3] = {v.cx / 1000.0 - ex, v.cy / 1000.0 - ey, -ez};
  const double fl = std::sqrt(fw[0] * fw[0] + fw[1] * fw[1] + fw[2] * fw[2]);
  const double f[3] = {fw[0] / fl, fw[1] / fl, fw[2] / fl};
  double r[3] = {f[1], -f[0], 0.0};  // forward x up, in a frame whose y runs south
  const double rl = std::hypot(r[0], r[1]);
  r[0] /= rl, r[1] /= rl;
  const double u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const double along = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
  const double sx = (d[0] * r[0] + d[1] * r[1]) / along, sy = (d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) / along;
  const double t = std::tan(std::numbers::pi / 6.0), aspect = double(v.width()) / v.height();
  return {(sx / (t * aspect) + 1.0) / 2.0 * v.width(), (1.0 - sy / t) / 2.0 * v.height()};
}

TEST(QuickViewInput, KeyNames) {
  const struct {
    int key;
    const char* name;
  } cases[] = {{Qt::Key_W, "w"}, {Qt::Key_Up, "w"},   {Qt::Key_S, "s"},    {Qt::Key_Down, "s"},
               {Qt::Key_A, "a"}, {Qt::Key_Left, "a"}, {Qt::Key_D, "d"},    {Qt::Key_Right, "d"},
               {Qt::Key_Q, ""},  {Qt::Key_Shift, ""}, {Qt::Key_Escape, ""}};
  for (const auto& c : cases) EXPECT_EQ(QuickView3D::_key_name(c.key).value_or(""), c.name) << c.key;
}

TEST(QuickViewInput, OrbitDragPanAndZoom) {
  models::Project project;
  QuickView3D v(project);
  v.resize(1000, 600);
  v._debounce->stop();
  // A left drag turns and tilts; the tilt stops at its limits.
  v.yaw = 300.0;
  v.pitch = 10.0;
  drag(v, Qt::LeftButton, {500, 300}, {600, 200});
  EXPECT_NEAR(v.yaw, 340.0, 1e-9);
  EXPECT_NEAR(v.pitch, 4.0, 1e-9);
  // Headings stay in [0, 360) both ways round.
  v.yaw = 359.8;
  drag(v, Qt::LeftButton, {500, 300}, {501, 300});
  EXPECT_NEAR(v.yaw, 0.2, 1e-9);
  drag(v, Qt::LeftButton, {500, 300}, {499, 300});
  EXPECT_NEAR(v.yaw, 359.8, 1e-9);
  // Right and middle drags pan: 100 px right at 12 m over 1000 px, heading 180, is 2400 mm west.
  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
    v.yaw = 180.0;
    v.dist = 12.0;
    v.cx = v.cy = 0.0;
    drag(v, b, {500, 300}, {600, 300});
    EXPECT_NEAR(v.cx, -2400.0, 1e-6) << b;
    EXPECT_NEAR(v.cy, 0.0, 1e-6) << b;
    EXPECT_NEAR(v._ctxv["camX"].toDouble(), -2.4 + 12.0 * std::cos(62.0 * std::numbers::pi / 180.0) * std::sin(std::numbers::pi), 1e-9);
  }
  // A move without a pressed button does nothing.
  const double yaw = v.yaw;
  mouse(v, QEvent::MouseMove, {900, 100}, Qt::NoButton);
  EXPECT_EQ(v.yaw, yaw);
  // The wheel zooms within 1.5 .. 150 m: up closer, as in the plan, a tenth a
  // notch; a burst of notches in one event counts as two.
  v.dist = 12.0;
  wheel(v, 120);
  EXPECT_NEAR(v.dist, 12.0 * 0.9, 1e-9);
  wheel(v, -120);
  EXPECT_NEAR(v.dist, 12.0, 1e-9);
  wheel(v, 1200);
  EXPECT_NEAR(v.dist, 12.0 * 0.81, 1e-9);
  v.dist = 1.5;
  wheel(v, 120);
  EXPECT_EQ(v.dist, 1.5);
  v.dist = 150.0;
  wheel(v, -120);
  EXPECT_EQ(v.dist, 150.0);
  // Escape outside walk mode is the widget's own business.
  key(v, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(v.walk);
}

// The wheel closes in on what is under the pointer: that ground point stays
// under it, both ways and from any heading; at the centre only the distance changes.
TEST(QuickViewInput, WheelZoomsTowardsThePointer) {
  models::Project project;
  QuickView3D v(project);
  v.resize(1000, 600);
  v._debounce->stop();
  struct Case {
    double yaw, pitch;
    QPointF at;
    int delta;
  };
  for (const Case& c : {Case{180, 62, {800, 450}, 120}, Case{180, 62, {800, 450}, -120}, Case{30, 40, {120, 80}, 120},
                        Case{300, 25, {640, 520}, 240}, Case{90, 75, {500, 300}, 120}}) {
    v.yaw = c.yaw, v.pitch = c.pitch, v.dist = 12.0, v.cx = 4000.0, v.cy = 3000.0;
    // The ground point under the pointer, found by sweeping the plan.
    double gx = 4000.0, gy = 3000.0;
    for (int it = 0; it < 60; ++it) {
      const QPointF p = shown_at(v, gx, gy), px = shown_at(v, gx + 1.0, gy), py = shown_at(v, gx, gy + 1.0);
      const double a = px.x() - p.x(), b = py.x() - p.x(), cc = px.y() - p.y(), dd = py.y() - p.y();
      const double det = a * dd - b * cc, ex = c.at.x() - p.x(), ey = c.at.y() - p.y();
      gx += (dd * ex - b * ey) / det;
      gy += (a * ey - cc * ex) / det;
    }
    ASSERT_NEAR(shown_at(v, gx, gy).x(), c.at.x(), 1e-6);
    wheel(v, c.delta, c.at);
    const QPointF after = shown_at(v, gx, gy);
    EXPECT_NEAR(after.x(), c.at.x(), 1e-6) << c.yaw << " " << c.at.x();
    EXPECT_NEAR(after.y(), c.at.y(), 1e-6) << c.yaw << " " << c.at.y();
  }
  v.yaw = 180, v.pitch = 62, v.dist = 12.0, v.cx = 4000.0, v.cy = 3000.0;
  wheel(v, 120, {500, 300});
  EXPECT_NEAR(v.cx, 4000.0, 1e-9);
  EXPECT_NEAR(v.cy, 3000.0, 1e-9);
}

// A walk starts on the lowest storey shown in 3D, not on a hidden current one.
TEST(QuickViewInput, WalkStartsOnTheLowestShownStorey) {
  models::Project project = sample::make_demo();
  project.add_floor(true);  // a copy of the flat above, now current
  ASSERT_EQ(project.floor_count(), 2);
  for (const bool ground_shown : {true, false}) {
    project.floors()[0]->visible = ground_shown;
    project.cur = 0;
    QuickView3D v(project);
    v.resize(1000, 600);
    v.set_walk(true);
    const int want = ground_shown ? 0 : 1;
    EXPECT_EQ(v.walk_floor, want);
    EXPECT_EQ(project.cur, 0);  // the plan stays on its storey
    EXPECT_NEAR(v._ctxv["camY"].toDouble(), (project.floor_z(want) + 1700.0) / 1000.0, 1e-9);
  }
}

TEST(QuickViewInput, SectorCrossedDuringADragWaitsForTheRelease) {
  models::Project project;
  QuickView3D v(project);
  v.resize(1000, 600);
  v.yaw = 0.0;
  v._update_cam();
  v._debounce->stop();
  mouse(v, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  mouse(v, QEvent::MouseMove, {300, 100}, Qt::LeftButton);  // 80 degrees: two sectors on
  EXPECT_TRUE(v._sector_pending);
  EXPECT_FALSE(v._debounce->isActive());
  mouse(v, QEvent::MouseButtonRelease, {300, 100}, Qt::LeftButton);
  EXPECT_TRUE(v._debounce->isActive());
}

TEST(QuickViewInput, WalkingKeysLookAndWheel) {
  models::Project project = sample::make_demo();
  QuickView3D v(project);
  v.resize(1000, 600);
  v.set_walk(true);
  ASSERT_TRUE(v.walk);
  v.eye_yaw = 0.0;  // facing south (+y)
  const double x0 = v.eye_x, y0 = v.eye_y;
  // W and S together cancel; W with Shift walks 208 mm a tick.
  key(v, QEvent::KeyPress, Qt::Key_W);
  key(v, QEvent::KeyPress, Qt::Key_Down);
  v._on_tick();
  EXPECT_EQ(v.eye_x, x0);
  EXPECT_EQ(v.eye_y, y0);
  key(v, QEvent::KeyRelease, Qt::Key_S);  // the arrow's twin releases the direction
  // A Shift press carries the state from before it, as the window system sends it.
  key(v, QEvent::KeyPress, Qt::Key_Shift);
  EXPECT_TRUE(v._shift);
  v._on_tick();
  EXPECT_NEAR(std::hypot(v.eye_x - x0, v.eye_y - y0), 208.0, 1e-6);
  EXPECT_GT(v.eye_y, y0);
  EXPECT_NEAR(v._ctxv["camZ"].toDouble(), -v.eye_y / 1000.0, 1e-12);
  key(v, QEvent::KeyRelease, Qt::Key_W, Qt::ShiftModifier);
  const double y1 = v.eye_y;
  v._on_tick();
  EXPECT_EQ(v.eye_y, y1);
  // A drag turns the head; the tilt stops at 80.
  drag(v, Qt::LeftButton, {500, 300}, {500, 1300});
  EXPECT_EQ(v.eye_pitch, 80.0);
  drag(v, Qt::RightButton, {500, 300}, {600, 300});
  EXPECT_NEAR(v.eye_yaw, 16.0, 1e-9);
  // A wheel step walks 260 mm forward whatever its size; 0 does nothing.
  v.eye_yaw = 0.0;
  const double y2 = v.eye_y;
  wheel(v, 0);
  EXPECT_EQ(v.eye_y, y2);
  wheel(v, 15);
  EXPECT_NEAR(v.eye_y - y2, 260.0, 1e-6);
  // Escape leaves walk mode and forgets the held keys.
  key(v, QEvent::KeyPress, Qt::Key_D);
  key(v, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(v.walk);
  EXPECT_TRUE(v._keys.empty());
}

// A rebuild of the same scene keeps a pan; a scene whose centre moved, or the
// view's reset, centres the orbit again.
TEST(QuickViewInput, RebuildKeepsAPan) {
  models::Project project = sample::make_demo();
  QuickView3D v(project);
  v.resize(800, 600);
  v.reload(true);
  ASSERT_TRUE(v._scene_c);
  const auto centre = *v._scene_c;
  v.cx += 1500.0;
  v.reload(true);
  EXPECT_NEAR(v.cx, centre.first + 1500.0, 1e-9);
  v.reset_view();
  EXPECT_NEAR(v.cx, centre.first, 1e-9);
  EXPECT_NEAR(v.cy, centre.second, 1e-9);
}

}  // namespace
}  // namespace orvu::gpu3d
