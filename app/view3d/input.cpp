// Pointer and key input of the software view: orbit turns, pans and zooms;
// in walk mode the pointer looks around, the wheel steps and keys walk.

#include "base/num.h"
#include "view3d/view3d.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

// Another of these buttons pressed during a drag takes the drag over from the new position. A left
// press also stops the automatic spin.
void View3D::mousePressEvent(QMouseEvent* e) {
  Qt::MouseButton b = e->button();
  if (b != Qt::LeftButton && b != Qt::MiddleButton && b != Qt::RightButton) return;
  _drag_pt = e->position();
  _drag_btn = b;
  if (b == Qt::LeftButton && _spin) _spin = false;
}

void View3D::mouseMoveEvent(QMouseEvent* e) {
  if (!_drag_pt) return;
  QPointF pos = e->position();
  double dx = pos.x() - _drag_pt->x(), dy = pos.y() - _drag_pt->y();
  // The stored point moves with each event, so dx and dy are increments since the last event, not
  // distances from the press.
  _drag_pt = pos;
  if (walk) {
    // The floored modulo keeps the yaw in 0 to 360 for turns either way: 350 plus 20 gives 10, and
    // 10 minus 20 gives 350.
    eye_yaw = num::fmod_floor(eye_yaw + dx * WALK_LOOK, 360.0);
    // A floored modulo of a value just below 0 can round up to 360 itself.
    if (eye_yaw >= 360.0) eye_yaw = 0.0;
    eye_pitch = std::max(-80.0, std::min(80.0, eye_pitch + dy * WALK_LOOK));
    update();
    return;
  }
  // A drag of 100 pixels to the right turns the view by 55 degrees. The pitch stays within 6 to
  // 86, so the orbit reaches neither the horizon nor the vertical.
  if (_drag_btn == Qt::LeftButton && (e->buttons() & Qt::LeftButton)) {
    yaw = yaw + dx * 0.55;
    pitch = std::max(6.0, std::min(86.0, pitch - dy * 0.4));
    update();
  } else if (_drag_btn == Qt::MiddleButton || _drag_btn == Qt::RightButton) {
    _pan_by(dx, dy);
  }
}

void View3D::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing a button other than the one that owns the drag leaves the drag running.
  if (_drag_btn && e->button() == *_drag_btn) {
    _drag_pt.reset();
    _drag_btn.reset();
  }
}

void View3D::wheelEvent(QWheelEvent* e) {
  double d = e->angleDelta().y();
  if (walk) {
    if (d == 0) return;
    _guarded("滚轮前进失败", [&] {
      // The solids are built on first use and kept between steps. When walk_climb returns true
      // they are dropped, and the next step builds them again for walk_floor.
      if (!_walk_data) _walk_data = walk_solids(project(), walk_floor);
      auto [fwd, right] = walk_forward(eye_yaw);
      // Only the sign of the wheel delta counts: each event moves a tenth of WALK_SPEED, however
      // large the delta.
      double step = WALK_SPEED * 0.1 * (d > 0 ? 1.0 : -1.0);
      std::tie(eye_x, eye_y) = walk_move(*_walk_data, eye_x, eye_y, fwd.x, fwd.y, step);
      if (walk_climb(project(), eye_x, eye_y, walk_floor)) _walk_data.reset();
    });
    update();
    return;
  }
  _zoom_at(e->position(), d);
  update();
}

// The map is filled on the first call. The left and right arrows share the names of A and D, while
// up and down have names of their own.
std::optional<std::string> View3D::_key_name(int k) {
  if (_KEYMAP.empty()) {
    _KEYMAP = {{Qt::Key_W, "w"},   {Qt::Key_A, "a"},       {Qt::Key_S, "s"},    {Qt::Key_D, "d"},
               {Qt::Key_Up, "up"}, {Qt::Key_Down, "down"}, {Qt::Key_Left, "a"}, {Qt::Key_Right, "d"}};
  }
  auto it = _KEYMAP.find(k);
  if (it == _KEYMAP.end()) return std::nullopt;
  return it->second;
}

void View3D::keyPressEvent(QKeyEvent* e) {
  if (!walk) {
    QWidget::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    set_walk(false);
    e->accept();
    return;
  }
  _shift = e->modifiers().testFlag(Qt::ShiftModifier);
  if (auto name = _key_name(e->key())) {
    _keys.insert(*name);
    _guarded("行走失败", [this] { _walk_step(0.0); });
  }
  e->accept();
}

void View3D::keyReleaseEvent(QKeyEvent* e) {
  if (!walk) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  _shift = e->modifiers().testFlag(Qt::ShiftModifier);
  if (auto name = _key_name(e->key())) _keys.erase(*name);
  e->accept();
}

// Once focus is gone the key releases go to another widget, so held keys are forgotten here or the
// walk would go on.
void View3D::focusOutEvent(QFocusEvent* e) {
  _keys.clear();
  _shift = false;
  QWidget::focusOutEvent(e);
}

}  // namespace orvu::view3d
