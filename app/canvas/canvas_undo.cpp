#include "canvas/canvas.h"

#include "models/dict_digits.h"
#include "models/project.h"

namespace orvu::canvas {

namespace M = orvu::models;

// Room data stays as it is in a snapshot: a room that is gone for the moment
// keeps its settings when undo brings it back. Lengths keep every bit: going
// back must not move a wall by the file's 0.1 mm rounding.
Value Canvas::_snapshot() const { return M::dict_form(project, false, M::Digits::exact); }

void Canvas::_push(std::optional<Value> snap) {
  _undo.push_back(snap ? std::move(*snap) : _snapshot());
  while (_undo.size() > size_t(UNDO_MAX)) _undo.pop_front();
  _redo.clear();
}

// A snapshot that cannot be read back leaves the project and both lists as
// they were (the error is printed); the lists change before `changed` goes
// out, so its listeners see them as they now are.
void Canvas::undo() {
  if (_undo.empty()) return;
  _step(_undo, _redo);
}

void Canvas::redo() {
  if (_redo.empty()) return;
  _step(_redo, _undo);
}

void Canvas::_step(std::deque<Value>& from, std::deque<Value>& to) {
  std::optional<M::Project> fresh;
  try {
    fresh.emplace(M::Project::from_dict(from.back()));
  } catch (const std::exception& e) {
    qWarning("[canvas] 撤销记录无法恢复：%s", e.what());
    return;
  }
  to.push_back(_snapshot());
  from.pop_back();
  _adopt(std::move(*fresh));
}

void Canvas::_restore(const Value& d) { _adopt(M::Project::from_dict(d)); }

void Canvas::_adopt(M::Project&& fresh) {
  // The live object keeps its address: the main window and the panels hold it.
  project.replace_with(std::move(fresh));
  project.invalidate_rooms();
  bg_release_unused();
  _solid_cache.reset();
  selection.reset();
  _auto_forget_gone();
  dim_from.reset();
  dim_to.reset();
  _close_dim_edit();
  update();
  Q_EMIT changed();
  Q_EMIT selection_changed(std::nullopt);
}

}  // namespace orvu::canvas
