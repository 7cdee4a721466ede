#include "canvas/canvas.h"

#include "base/retire.h"
#include "models/dict_digits.h"
#include "models/project.h"
#include "models/records.h"

#include <QThread>

namespace orvu::canvas {

namespace M = orvu::models;

// Room data stays as it is in a snapshot: a room that is gone for the moment
// keeps its settings when undo brings it back. Lengths keep every bit: going
// back must not move a wall by the file's 0.1 mm rounding.
Value Canvas::_snapshot() const { return M::dict_form(project, false, M::Digits::exact); }

namespace {

// Whether the record `uid` of `recs` reads otherwise than the entry at its
// place in the snapshot's `list`, or the two lists differ in length: either
// makes the whole snapshots differ. Nothing known otherwise.
template <class T>
bool record_differs(const std::vector<std::shared_ptr<T>>& recs, const Value& list, const std::string& uid) {
  if (!list.is_array()) return false;
  if (list.size() != recs.size()) return true;
  for (std::size_t i = 0; i < recs.size(); ++i)
    if (recs[i] && recs[i]->uid == uid) return !M::value_eq(M::dict_form(*recs[i], M::Digits::exact), list[i]);
  return false;
}

}  // namespace

// value_eq compares member by member, so one part that differs settles it:
// the dragged record first (it is what a drag moves), the whole snapshot only
// when that part still reads the same.
bool Canvas::_reads_as(const Value& snap, const std::string& kind, const std::string& uid) const {
  const Value& floors = get(snap, "floors");
  const int cur = project.cur;
  if (!M::value_eq(get(snap, "cur"), Value(cur))) return false;
  if (floors.is_array() && floors.size() != project.floors().size()) return false;
  if (floors.is_array() && cur >= 0 && std::size_t(cur) < floors.size() && project.floors()[std::size_t(cur)]) {
    const M::Floor& f = *project.floors()[std::size_t(cur)];
    const Value& at = floors[std::size_t(cur)];
    const bool differs = (kind == "wall_ep" || kind == "wall_move" || kind == "op_move")
                             ? record_differs(f.walls, get(at, "walls"), uid)
                         : (kind == "move_furn" || kind == "resize_furn") ? record_differs(f.furnitures, get(at, "furnitures"), uid)
                         : kind == "move_text" ? record_differs(f.texts, get(at, "texts"), uid)
                         : kind == "move_free" ? record_differs(f.free_parts, get(at, "free_parts"), uid)
                                               : false;
    if (differs) return false;
  }
  return M::value_eq(_snapshot(), snap);
}

void Canvas::_push(std::optional<Value> snap) {
  _undo.push_back(snap ? std::move(*snap) : _snapshot());
  // Inside a command the lists settle when it ends: a failed one puts them back.
  if (_cmd) {
    if (!_cmd->redo) _cmd->redo = std::exchange(_redo, {});
    return;
  }
  _trim_undo();
  if (!_redo.empty()) orvu::parallel::retire(std::make_shared<const std::deque<Value>>(std::exchange(_redo, {})));
}

// A snapshot is a whole project, thousands of small records: the one a full
// list drops (at every edit once it is full) and the cleared redo list are
// freed off the window's thread.
void Canvas::_trim_undo() {
  while (_undo.size() > size_t(UNDO_MAX)) {
    orvu::parallel::retire(std::make_shared<const Value>(std::move(_undo.front())));
    _undo.pop_front();
  }
}

bool Canvas::command(const QString& what, const std::function<void()>& fn) {
  const int level = QThread::currentThread()->loopLevel();
  if (_cmd && _cmd->loop_level == level) {
    fn();  // called by the outer command, which answers for it
    return true;
  }
  // The first command, or one that a dialog of the outer command runs in its
  // own event loop: nothing may leave that loop, so it answers for itself.
  std::optional<CommandMark> outer = std::exchange(_cmd, CommandMark{});
  _cmd->undo_len = _undo.size();
  _cmd->loop_level = level;
  QString why;
  try {
    fn();
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  } catch (...) {
    why = QStringLiteral("未知错误");
  }
  if (!why.isEmpty()) {
    _command_failed(what, why);
    _cmd = std::move(outer);
    return false;
  }
  std::optional<std::deque<Value>> redo = std::move(_cmd->redo);
  _cmd = std::move(outer);
  if (_cmd) {
    // The outer command still may fail: the lists settle when it ends.
    if (redo && !_cmd->redo) _cmd->redo = std::move(redo);
    return true;
  }
  _trim_undo();
  if (redo && !redo->empty()) orvu::parallel::retire(std::make_shared<const std::deque<Value>>(std::move(*redo)));
  return true;
}

void Canvas::_command_failed(const QString& what, const QString& why) noexcept {
  CommandMark mark = std::move(*_cmd);
  _cmd.reset();
  QString stuck;  // why the project could not be put back
  try {
    if (_undo.size() > mark.undo_len) {
      // The command's first snapshot is the project as the command found it.
      Value before = std::move(_undo[mark.undo_len]);
      _undo.erase(_undo.begin() + std::ptrdiff_t(mark.undo_len), _undo.end());
      if (mark.redo) _redo = std::move(*mark.redo);
      _restore(before);
    } else if (mark.redo) {
      _redo = std::move(*mark.redo);
    }
  } catch (const std::exception& e) {
    stuck = QString::fromUtf8(e.what());
  } catch (...) {
    stuck = QStringLiteral("未知错误");
  }
  qWarning("[canvas] %s失败：%s", qPrintable(what), qPrintable(why));
  if (!stuck.isEmpty()) qWarning("[canvas] 撤回失败：%s", qPrintable(stuck));
  try {
    const QString line = stuck.isEmpty() ? QString(what + QStringLiteral("失败，已撤回：") + why)
                                         : QString(what + QStringLiteral("失败：") + why + QStringLiteral("（没能撤回：") +
                                                   stuck + QStringLiteral("）"));
    _status(line);
  } catch (...) {
  }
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
    _status(QStringLiteral("撤销记录无法恢复：") + QString::fromUtf8(e.what()));
    return;
  }
  to.push_back(_snapshot());
  orvu::parallel::retire(std::make_shared<const Value>(std::move(from.back())));
  from.pop_back();
  _adopt(std::move(*fresh));
  // What the status bar said was about the state just left.
  _status(QString());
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
