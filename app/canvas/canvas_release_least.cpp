// The release, double-click, wheel and key handlers in their least form:
// drag ends with one undo step when the plan changed, click cycling, zoom,
// view rotation, undo keys. Their full forms join later.

#include "canvas/canvas.h"

#include "base/num.h"
#include "conn/tnodes.h"
#include "models/project.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;

namespace {

// Lists the drag kinds that may alter the plan. A kind missing here ends its drag without a
// snapshot comparison and so leaves no undo step, so a new editing drag needs an entry.
bool model_changing(const std::string& kind) {
  static const char* kinds[] = {"wall_ep", "wall_move", "op_move", "move_furn",
                                "move_free", "move_text", "bg_move", "resize_furn"};
  return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; });
}

}  // namespace

// A drag ends when the left button or the button that started it is released, but only a left
// release commits its result. A left release with no drag counts as a click.
void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  const bool left = e->button() == Qt::LeftButton;
  if (left) _clear_press();
  if (_drag && (left || e->button() == _drag->btn)) {
    // The state is moved out, yet _drag stays engaged until the reset below, so code called in
    // between still sees a drag in progress.
    DragState dr = std::move(*_drag);
    try {
      if (left) {
        _regen_timer->stop();
        if (dr.kind == "wall_ep" || dr.kind == "wall_move") {
          // T nodes come first, then the regeneration, and both precede the snapshot test, so one
          // undo step covers the walls and what follows from them.
          project.walls() =
              conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
          _regenerate();
        }
        // The state from before the drag is what gets pushed. A wall dragged out and back to its
        // start compares equal, so it adds no undo step and emits nothing.
        if (model_changing(dr.kind) && dr.start && !M::value_eq(_snapshot(), *dr.start)) {
          _push(std::move(dr.start));
          Q_EMIT changed();
        }
      }
    } catch (const std::exception& ex) {
      // Errors stop here so that the drag is still reset below.
      qWarning("[canvas] 拖动结束处理失败：%s", ex.what());
    }
    _drag.reset();
    return;
  }
  if (_drag || !left) return;
  if (mode == SELECT && !pending_part) {
    _cycle_pick(pos);
    _hover_debounce(pos, s2w(pos));
  }
}

// Wall and rectangle drawing end on a double-click of any button, because the mode is tested
// before the button.
void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (mode == WALL || mode == RECT) {
    building.reset();
    update();
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  const QPointF pos = e->position();
  // A double-click within 8 pixels of the stored point on both axes is swallowed instead of
  // fitting the view: offsets of 6 and 8 match, 9 does not. The point is cleared either way, so it
  // serves once.
  if (_dbl_fit_at && std::fabs(pos.x() - _dbl_fit_at->x()) <= 8.0 && std::fabs(pos.y() - _dbl_fit_at->y()) <= 8.0) {
    _dbl_fit_at.reset();
    _cycle_on_click = false;
    return;
  }
  _dbl_fit_at.reset();
  const G::Point p = s2w(pos);
  // Over the selected element the double-click acts as another press, not as a fit.
  if (mode == SELECT && !pending_furn && !pending_part && !pending_fence && _grab_selected_at(p)) {
    _pending_drag.reset();
    _press_pos = pos;
    _press_left(p, e);
    _cycle_on_click = false;
    return;
  }
  auto_fit();
}

void Canvas::wheelEvent(QWheelEvent* e) {
  const double dy = e->angleDelta().y();
  if (e->modifiers() & Qt::ShiftModifier) {
    // One wheel notch is 120 units, hence 15 degrees; a notch down from 0 gives 345. Rounding of a
    // tiny negative sum can yield 360 itself, which the next line folds to 0.
    view_rot = num::fmod_floor(view_rot + dy / 120.0 * 15.0, 360.0);
    if (view_rot >= 360.0) view_rot = 0.0;
  } else {
    const QPointF pos = e->position();
    const G::Point before = s2w(pos);
    // One notch scales by 1.0015^120, about 1.2.
    k = std::clamp(k * std::pow(1.0015, dy), 0.004, 10.0);
    // Keep `before` under the cursor: the pan applies before the rotation.
    double x = pos.x(), y = pos.y();
    // Turns the cursor back about the widget centre. With a view rotation of 90, a cursor 100
    // pixels right of the centre becomes a point 100 above it.
    if (view_rot != 0.0) {
      const double cx = width() / 2.0, cy = height() / 2.0;
      const double a = G::radians(-view_rot);
      const double ddx = x - cx, ddy = y - cy;
      x = cx + ddx * std::cos(a) - ddy * std::sin(a);
      y = cy + ddx * std::sin(a) + ddy * std::cos(a);
    }
    ox = x - before.x * k;
    oy = y - before.y * k;
  }
  _user_view = true;
  update();
  e->accept();
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  const auto mods = e->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  if (ctrl && e->key() == Qt::Key_Z && !shift) {
    undo();
    return;
  }
  if (ctrl && ((e->key() == Qt::Key_Z && shift) || e->key() == Qt::Key_Y)) {
    redo();
    return;
  }
  // In a drawing mode Escape returns to selecting; a further press clears the selection.
  if (e->key() == Qt::Key_Escape) {
    _cycle_on_click = false;
    if (mode != SELECT)
      set_mode(SELECT);
    else
      _clear_selection();
    return;
  }
  if (mode == POLY && e->key() == Qt::Key_R) {
    const auto it = std::find(POLY_SHAPES.begin(), POLY_SHAPES.end(), poly_n);
    // A shape outside the list (a digit key chose 7) goes on to the list's second.
    const size_t next = it == POLY_SHAPES.end() ? 1 : size_t(it - POLY_SHAPES.begin() + 1) % POLY_SHAPES.size();
    set_poly_n(POLY_SHAPES[next]);
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace orvu::canvas
