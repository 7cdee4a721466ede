/*
 * Brings the plan's derived state up to date after an edit and turns presses into drags.
 * _regenerate syncs attached parts, rebuilds the rooms and repaints, while _regen_topology first
 * works over the walls and free parts. A press leaves _pending_drag and _press_pos behind, which
 * _arm_drag turns into _drag once the pointer has moved far enough and _clear_press drops.
 */
#include "canvas/canvas.h"

#include "conn/tnodes.h"
#include "models/project.h"

#include <QTimer>

#include <cmath>
#include <iostream>

namespace orvu::canvas {

void Canvas::_regenerate() {
  _solid_cache.reset();
  try {
    _sync_attached();
  } catch (const std::exception& e) {
    // Rooms and the repaint must still follow the edit.
    std::cerr << "[canvas] 附着构件同步失败：" << e.what() << std::endl;
  }
  project.invalidate_rooms();
  project.rooms();
  update();
}

void Canvas::_schedule_regen() {
  update();
  // A running timer is not restarted, so a stream of moves cannot keep putting the regeneration
  // off.
  if (!_regen_timer->isActive()) _regen_timer->start();
}

void Canvas::_regen_topology() {
  // During a drag the wall list stays as it is; the release runs ensure_t_nodes after wall drags.
  if (_drag) {
    _regenerate();
    return;
  }
  project.walls() = conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
}

bool Canvas::_arm_drag(const QPointF& pos) {
  if (_drag) return true;
  if (!_pending_drag || !_press_pos) return false;
  if (std::fabs(pos.x() - _press_pos->x()) < DRAG_START_PX && std::fabs(pos.y() - _press_pos->y()) < DRAG_START_PX)
    return false;
  DragState pd = std::move(*_pending_drag);
  _pending_drag.reset();
  if (pd.copy) _start_copy_drag(pd);
  // The pan starts from here, so the view does not jump by the distance that armed it.
  if (pd.kind == "pan") pd.last = pos;
  _drag = std::move(pd);
  if (_drag->kind == "resize_furn") _set_resize_cursor(std::nullopt);
  return true;
}

void Canvas::_clear_press() {
  _pending_drag.reset();
  _press_pos.reset();
  _hover_pos.reset();
  _hit_cache.reset();
}

}  // namespace orvu::canvas
