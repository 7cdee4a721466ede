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

void wheel(QuickView3D& v, int d) {
  QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  v.wheelEvent(&e);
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
  // The wheel zooms within 1.5 .. 150 m.
  v.dist = 12.0;
  wheel(v, 120);
  EXPECT_NEAR(v.dist, 12.0 * std::pow(1.0015, 120), 1e-9);
  v.dist = 150.0;
  wheel(v, 120);
  EXPECT_EQ(v.dist, 150.0);
  v.dist = 1.5;
  wheel(v, -120);
  EXPECT_EQ(v.dist, 1.5);
  // Escape outside walk mode is the widget's own business.
  key(v, QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(v.walk);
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
