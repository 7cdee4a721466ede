#include "view3d/view3d.h"

#include "scene_fixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace V = orvu::view3d;
namespace M = orvu::models;
namespace T = orvu::scenetest;

namespace {

class ViewInput : public ::testing::Test {
 protected:
  ViewInput() : view(project) { view.resize(400, 300); }

  void press(Qt::MouseButton b, QPointF at, Qt::MouseButtons held = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, at, at, b, held | b, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &e);
  }
  void move(QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, at, at, Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &e);
  }
  void release(Qt::MouseButton b, QPointF at, Qt::MouseButtons held = {}) {
    QMouseEvent e(QEvent::MouseButtonRelease, at, at, b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &e);
  }
  void wheel(int dy, int dx = 0) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &e);
  }
  bool key(int k, bool down = true, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k, mods);
    e.ignore();
    QCoreApplication::sendEvent(&view, &e);
    return e.isAccepted();
  }

  M::Project project;
  V::View3D view;
};

}  // namespace

TEST_F(ViewInput, OrbitDragsPansAndZoom) {
  press(Qt::LeftButton, {100, 100});
  move({120, 90}, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(view.yaw, 90 + 20 * 0.55);
  EXPECT_DOUBLE_EQ(view.pitch, 58 + 10 * 0.4);
  move({120, -1000}, Qt::LeftButton);
  EXPECT_EQ(view.pitch, 86.0);
  move({120, 5000}, Qt::LeftButton);
  EXPECT_EQ(view.pitch, 6.0);

  // The right button takes the drag over; the left release does not end it.
  press(Qt::RightButton, {120, 5000}, Qt::LeftButton);
  release(Qt::LeftButton, {120, 5000}, Qt::RightButton);
  ASSERT_TRUE(view._drag_btn.has_value());
  EXPECT_EQ(*view._drag_btn, Qt::RightButton);
  double yaw = view.yaw;
  move({130, 5000}, Qt::RightButton);
  EXPECT_EQ(view.yaw, yaw);
  EXPECT_NE(view.pan_x, 0.0);
  release(Qt::RightButton, {130, 5000});
  EXPECT_FALSE(view._drag_pt.has_value());

  // A side button starts nothing; a lost left release turns nothing but tracks.
  press(Qt::BackButton, {0, 0});
  EXPECT_FALSE(view._drag_pt.has_value());
  press(Qt::LeftButton, {0, 0});
  yaw = view.yaw;
  move({50, 0}, Qt::NoButton);
  EXPECT_EQ(view.yaw, yaw);
  EXPECT_EQ(*view._drag_pt, QPointF(50, 0));

  wheel(120);
  EXPECT_NEAR(view.zoom, 1.0 / 0.9, 1e-12);
  for (int i = 0; i < 20; ++i) wheel(120);
  EXPECT_EQ(view.zoom, 6.0);
  for (int i = 0; i < 40; ++i) wheel(-120);
  EXPECT_EQ(view.zoom, 0.35);
  wheel(0, 120);
  EXPECT_EQ(view.zoom, 0.35);
}

TEST_F(ViewInput, PanFollowsThePointer) {
  // Default camera (yaw 90) stands south of the centre looking north: a drag
  // to the right moves the centre west, a drag down moves it north (away).
  view._pan_by(10, 0);
  EXPECT_LT(view.pan_x, 0);
  EXPECT_NEAR(view.pan_y, 0, 1e-9);
  double k = (4000 * 2.5 + 2600) / (1.9 * 300);
  EXPECT_NEAR(view.pan_x, -10 * k, 1e-9);
  view.pan_x = 0;
  view._pan_by(0, 10);
  EXPECT_NEAR(view.pan_x, 0, 1e-9);
  EXPECT_NEAR(view.pan_y, -10 * k * std::sin(58 * M_PI / 180), 1e-9);

  V::View3D zero(project);
  zero.setMinimumSize(0, 0);
  zero.resize(0, 0);
  zero._pan_by(1, 0);
  EXPECT_NEAR(zero.pan_x, -(4000 * 2.5 + 2600) / 1.9, 1e-6);
}

TEST_F(ViewInput, LeftPressStopsSpin) {
  view.set_spin(true);
  press(Qt::RightButton, {0, 0});
  EXPECT_TRUE(view._spin);
  press(Qt::LeftButton, {0, 0});
  EXPECT_FALSE(view._spin);
}

TEST_F(ViewInput, WalkLooksAndSteps) {
  view.set_walk(true);
  view.eye_x = 0, view.eye_y = 0, view.eye_yaw = 0, view.eye_pitch = 0;
  press(Qt::MiddleButton, {100, 100});
  move({99, 100}, Qt::MiddleButton);
  EXPECT_NEAR(view.eye_yaw, 359.84, 1e-9);
  move({99, 2000}, Qt::MiddleButton);
  EXPECT_EQ(view.eye_pitch, 80.0);
  EXPECT_EQ(view.pan_x, 0.0);

  view.eye_yaw = 0;
  wheel(1);
  EXPECT_NEAR(view.eye_y, 260, 1e-9);
  wheel(-480);
  EXPECT_NEAR(view.eye_y, 0, 1e-9);
  EXPECT_TRUE(view._walk_data.has_value());
  wheel(0, 120);
  EXPECT_NEAR(view.eye_y, 0, 1e-9);
}

TEST_F(ViewInput, WalkModeSwitchAndKeys) {
  QSignalSpy spy(&view, &V::View3D::walk_changed);
  view.set_walk(false);
  EXPECT_EQ(spy.count(), 0);
  view._cx() = 700, view._cy() = 800, view.yaw = 33;
  view.set_walk(true);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_TRUE(spy.at(0).at(0).toBool());
  // No indoor room: the scene centre, looking along the orbit heading.
  EXPECT_EQ(view.eye_x, 700);
  EXPECT_EQ(view.eye_y, 800);
  EXPECT_EQ(view.eye_yaw, 33);
  view.set_walk(true);
  EXPECT_EQ(spy.count(), 1);

  view.eye_yaw = 0;
  EXPECT_TRUE(key(Qt::Key_W));
  EXPECT_TRUE(key(Qt::Key_S));
  EXPECT_TRUE(key(Qt::Key_F1));  // consumed, not named
  view._on_tick();
  EXPECT_EQ(view.eye_y, 800);  // W and S cancel
  key(Qt::Key_S, false);
  key(Qt::Key_D);
  view._on_tick();
  // Diagonal at walking speed: 104 mm along (forward + right) / sqrt 2.
  EXPECT_NEAR(std::hypot(view.eye_x - 700, view.eye_y - 800), 104, 1e-9);
  EXPECT_NEAR(view.eye_x - 700, -104 / std::sqrt(2.0), 1e-9);

  // Shift alone makes the next steps run; its release ends it.
  key(Qt::Key_D, false);
  // Qt reports a Shift key's own state as it is after the event.
  key(Qt::Key_Shift, true);
  EXPECT_TRUE(view._shift);
  double y = view.eye_y;
  view._on_tick();
  EXPECT_NEAR(view.eye_y - y, 208, 1e-9);
  key(Qt::Key_Shift, false, Qt::ShiftModifier);
  EXPECT_FALSE(view._shift);
  y = view.eye_y;
  view._on_tick();
  EXPECT_NEAR(view.eye_y - y, 104, 1e-9);

  // Left and A share a name: releasing Left stops the sideways move.
  key(Qt::Key_W, false);
  key(Qt::Key_A);
  key(Qt::Key_Left);
  key(Qt::Key_Left, false);
  EXPECT_TRUE(view._keys.empty());

  // Focus loss forgets held keys and Shift.
  key(Qt::Key_W, true, Qt::ShiftModifier);
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(&view, &out);
  EXPECT_TRUE(view._keys.empty());
  EXPECT_FALSE(view._shift);

  EXPECT_TRUE(key(Qt::Key_Escape));
  EXPECT_FALSE(view.walk);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_FALSE(spy.at(1).at(0).toBool());
  EXPECT_FALSE(key(Qt::Key_W));  // orbit mode: to the base handler
  EXPECT_TRUE(view._keys.empty());
}

TEST_F(ViewInput, TickSpinsAndShorterIntervalsStepLess) {
  view.set_spin(true);
  for (int i = 0; i < 25; ++i) view._on_tick();
  EXPECT_NEAR(view.yaw, 90 + 17.5, 1e-9);

  view.set_walk(true);
  view.eye_x = 0, view.eye_y = 0, view.eye_yaw = 0;
  view._timer->setInterval(20);
  key(Qt::Key_Up);
  view._on_tick();
  EXPECT_NEAR(view.eye_y, 52, 1e-9);
  EXPECT_NEAR(view.yaw, 107.5, 1e-9);  // no spin while walking
}
