// Hit-testing and the mouse, wheel and key handlers in their least form:
// selection, click cycling, pans, zoom, view rotation, plain moves of items
// and walls, undo keys. The editing gestures of the tools join them later.

#include "canvas/canvas.h"

#include "base/num.h"
#include "conn/tnodes.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

bool model_changing(const std::string& kind) {
  static const char* kinds[] = {"wall_ep", "wall_move", "op_move", "move_furn",
                                "move_free", "move_text", "bg_move", "resize_furn"};
  return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; });
}

// Position of p along a straight wall's line from p1, and its distance from the axis.
std::pair<double, double> along_and_off(const M::Wall& w, const G::Point& p) {
  const auto ax = w.axis();
  const G::Point d = G::norm(ax[1] - ax[0]);
  const G::Point v = p - ax[0];
  return {G::dot(v, d), std::fabs(v.x * -d.y + v.y * d.x)};
}

bool in_item(const M::FurnitureItem& f, const G::Point& p) {
  double w = 0, d = 0;
  try {
    const auto dims = D::dims_of(f.key, f.w ? Value(f.w->value()) : Value(), f.d ? Value(f.d->value()) : Value(),
                                 Value());
    w = dims[0];
    d = dims[1];
  } catch (const std::exception&) {
    return false;
  }
  const G::Point local = G::rotate(p - G::Point{f.cx.value(), f.cy.value()}, -f.rot.value());
  return std::fabs(local.x) <= w / 2 && std::fabs(local.y) <= d / 2;
}

}  // namespace

// ---- hit-testing --------------------------------------------------------

std::vector<Hit> Canvas::_hits_all(const G::Point& p) {
  std::vector<Hit> hits;
  const double thr = THR_PX / k;
  if (!hide_furn) {
    const auto& items = project.furnitures();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (*it && in_item(**it, p)) hits.push_back({SelectionRef{.kind = "furniture", .uid = (*it)->uid}});
  }
  for (const auto& fp : project.free_parts())
    if (fp && G::dist(p, {fp->cx.value(), fp->cy.value()}) <= fp->width() / 2 + thr)
      hits.push_back({SelectionRef{.kind = "free", .uid = fp->uid}});
  for (const auto& t : project.texts())
    if (t && G::dist(p, {t->cx.value(), t->cy.value()}) <= std::max(t->size, thr))
      hits.push_back({SelectionRef{.kind = "text", .uid = t->uid}});
  for (const auto& dn : project.dims())
    if (dn && G::dist_point_seg(p, {dn->x1.value(), dn->y1.value()}, {dn->x2.value(), dn->y2.value()}) <= thr)
      hits.push_back({SelectionRef{.kind = "dim", .uid = dn->uid}});
  for (const auto& w : project.walls()) {
    if (!w || w->is_arc()) continue;
    const auto [s, off] = along_and_off(*w, p);
    if (off > w->thick.value() / 2 + thr) continue;
    for (const auto& op : w->openings)
      if (op && s >= op->s.value() && s <= op->s.value() + op->width.value())
        hits.push_back({SelectionRef{.kind = "opening", .wall_uid = w->uid, .op_uid = op->uid}, w, op});
  }
  for (const auto& w : project.walls()) {
    if (!w || w->is_arc()) continue;
    const auto ax = w->axis();
    if (G::dist_point_seg(p, ax[0], ax[1]) <= w->thick.value() / 2 + thr)
      hits.push_back({SelectionRef{.kind = "wall", .uid = w->uid}, w});
  }
  const auto rooms = project.rooms();
  for (size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i] && rooms[i]->polygon.size() >= 3 && G::point_in_poly(p, rooms[i]->polygon))
      hits.push_back({SelectionRef{.kind = "room", .index = int(i)}, nullptr, nullptr, rooms[i]});
  return hits;
}

std::optional<SelKey> Canvas::_sel_key(const std::optional<SelectionRef>& sel) {
  if (!sel) return std::nullopt;
  const std::string& kind = sel->kind;
  if (kind == "furniture" || kind == "free" || kind == "text" || kind == "dim" || kind == "wall")
    return SelKey{.kind = kind, .a = sel->uid};
  if (kind == "opening") return SelKey{.kind = kind, .a = sel->wall_uid, .b = sel->op_uid};
  if (kind == "room") return SelKey{.kind = kind, .index = sel->index};
  return std::nullopt;
}

std::optional<SelKey> Canvas::_sel_key(const Hit& hit) { return _sel_key(std::optional<SelectionRef>(hit.ref)); }

SelectionRef Canvas::_sel_of(const Hit& hit) {
  const SelectionRef& h = hit.ref;
  if (h.kind == "opening") return SelectionRef{.kind = h.kind, .wall_uid = h.wall_uid, .op_uid = h.op_uid};
  if (h.kind == "room") return SelectionRef{.kind = h.kind, .index = h.index};
  return SelectionRef{.kind = h.kind, .uid = h.uid};
}

QString Canvas::_kind_name(const std::string& kind) {
  if (kind == "furniture") return QStringLiteral("构件");
  if (kind == "wall") return QStringLiteral("墙");
  if (kind == "opening") return QStringLiteral("洞口");
  if (kind == "free") return QStringLiteral("门窗标记");
  if (kind == "text") return QStringLiteral("文字");
  if (kind == "dim") return QStringLiteral("尺寸标注");
  if (kind == "room") return QStringLiteral("房间");
  return QString::fromStdString(kind);
}

void Canvas::_set_resize_cursor(std::optional<Qt::CursorShape> cur) {
  if (cur == _resize_cursor_now) return;
  _resize_cursor_now = cur;
  if (!cur)
    unsetCursor();
  else
    setCursor(*cur);
}

bool Canvas::_clear_selection(const QString& msg) {
  if (!selection) return false;
  selection.reset();
  _cycle_on_click = false;
  Q_EMIT selection_changed(std::nullopt);
  if (!msg.isEmpty()) _status(msg);
  update();
  return true;
}

bool Canvas::_grab_selected_at(const G::Point& p) {
  const auto key = _sel_key(selection);
  if (!key) return false;
  for (const auto& h : _hits_all(p))
    if (_sel_key(h) == key) return true;
  return false;
}

void Canvas::_update_hover(const QPointF& pos) {
  if (mode != SELECT) return;
  if (_hover_pos && std::fabs(pos.x() - _hover_pos->x()) < HOVER_MIN_PX &&
      std::fabs(pos.y() - _hover_pos->y()) < HOVER_MIN_PX)
    return;
  _hover_pos = pos;
  const auto hits = _hits_all(s2w(pos));
  std::optional<SelectionRef> top;
  if (!hits.empty()) top = _sel_of(hits.front());
  hover = top;
  if (top != _hit_cache) {
    _hit_cache = top;
    update();
  }
}

void Canvas::_press_left(const G::Point& p, QMouseEvent* e) {
  _cycle_on_click = false;
  if (mode == BG) {
    _press_bg(p);
    return;
  }
  if (mode != SELECT || pending_furn || pending_part || pending_fence) return;

  const auto hits = _hits_all(p);
  const auto cur = _sel_key(selection);
  bool arm = false;
  if (hits.size() > 1 && cur)
    arm = std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return _sel_key(h) == cur; });
  _cycle_on_click = arm;
  _cycle_from = arm ? cur : std::nullopt;

  if (hits.empty()) {
    _clear_selection();
    _pending_drag = DragState{.kind = "pan", .btn = Qt::LeftButton};
    return;
  }
  const Hit& top = hits.front();
  selection = _sel_of(top);
  Q_EMIT selection_changed(selection);
  update();

  DragState dr{.btn = Qt::LeftButton, .uid = top.ref.uid, .grab = p};
  const std::string& kind = top.ref.kind;
  if (kind == "furniture") {
    auto f = _furn_by_uid(top.ref.uid);
    if (!f) return;
    dr.kind = "move_furn";
    dr.copy = e && (e->modifiers() & Qt::ControlModifier);
    dr.data["base"] = Value::array({f->cx.value(), f->cy.value()});
  } else if (kind == "free" || kind == "text") {
    dr.kind = kind == "free" ? "move_free" : "move_text";
    G::Point at{};
    if (kind == "free") {
      for (const auto& fp : project.free_parts())
        if (fp && fp->uid == top.ref.uid) at = {fp->cx.value(), fp->cy.value()};
    } else {
      for (const auto& t : project.texts())
        if (t && t->uid == top.ref.uid) at = {t->cx.value(), t->cy.value()};
    }
    dr.data["base"] = Value::array({at.x, at.y});
  } else if (kind == "wall") {
    dr.kind = "wall_move";
    const auto& w = *top.wall;
    dr.data["base"] = Value::array({w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value()});
  } else if (kind == "opening") {
    dr.kind = "op_move";
    dr.wall_uid = top.ref.wall_uid;
    dr.op_uid = top.ref.op_uid;
  } else if (kind == "room") {
    dr.kind = "pan";
  } else {
    return;
  }
  if (model_changing(dr.kind)) dr.start = _snapshot();
  _pending_drag = std::move(dr);
}

// ---- Qt handlers ---------------------------------------------------------

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  _last_pos = pos;
  if (e->button() == Qt::RightButton || e->button() == Qt::MiddleButton) {
    _drag = DragState{.kind = "pan", .last = pos, .btn = e->button()};
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  _pending_drag.reset();
  _press_pos = pos;
  try {
    _press_left(s2w(pos), e);
  } catch (const std::exception& ex) {
    qWarning("[canvas] 按下处理失败：%s", ex.what());
  }
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  _last_pos = pos;
  if (_pending_drag && !_arm_drag(pos)) return;
  if (!_drag) {
    _update_hover(pos);
    return;
  }
  DragState& dr = *_drag;
  if (dr.kind == "pan") {
    const QPointF last = dr.last.value_or(pos);
    const G::Point d = G::rotate({pos.x() - last.x(), pos.y() - last.y()}, -view_rot);
    ox += d.x;
    oy += d.y;
    _user_view = true;
    dr.moved = true;
    dr.last = pos;
    update();
    return;
  }
  if (!dr.grab) return;
  const G::Point w = s2w(pos);
  const double dx = w.x - dr.grab->x, dy = w.y - dr.grab->y;
  const Value& base = get(dr.data, "base");
  auto b = [&](size_t i) { return base.is_array() && i < base.size() ? num::float_or(base[i], 0.0) : 0.0; };
  dr.moved = true;
  if (dr.kind == "move_furn") {
    if (auto f = _furn_by_uid(dr.uid)) {
      f->cx = b(0) + dx;
      f->cy = b(1) + dy;
    }
  } else if (dr.kind == "move_free") {
    for (const auto& fp : project.free_parts())
      if (fp && fp->uid == dr.uid) {
        fp->cx = b(0) + dx;
        fp->cy = b(1) + dy;
      }
    update();
  } else if (dr.kind == "move_text") {
    for (const auto& t : project.texts())
      if (t && t->uid == dr.uid) {
        t->cx = b(0) + dx;
        t->cy = b(1) + dy;
      }
    update();
  } else if (dr.kind == "wall_move") {
    if (auto wl = _wall_by_uid(dr.uid)) {
      wl->x1 = b(0) + dx;
      wl->y1 = b(1) + dy;
      wl->x2 = b(2) + dx;
      wl->y2 = b(3) + dy;
    }
  }
  if (dr.kind == "resize_furn" || dr.kind == "move_furn" || dr.kind == "wall_ep" || dr.kind == "wall_move" ||
      dr.kind == "op_move")
    _schedule_regen();
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  const bool left = e->button() == Qt::LeftButton;
  if (left) _clear_press();
  if (_drag && (left || e->button() == _drag->btn)) {
    DragState dr = std::move(*_drag);
    try {
      if (left) {
        _regen_timer->stop();
        if (dr.kind == "wall_ep" || dr.kind == "wall_move") {
          project.walls() =
              conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
          _regenerate();
        }
        if (model_changing(dr.kind) && dr.start && !M::value_eq(_snapshot(), *dr.start)) {
          _push(std::move(dr.start));
          Q_EMIT changed();
        }
      }
    } catch (const std::exception& ex) {
      qWarning("[canvas] 拖动结束处理失败：%s", ex.what());
    }
    _drag.reset();
    return;
  }
  if (_drag || !left) return;
  if (mode == SELECT && !pending_part) {
    _cycle_pick(pos);
    _update_hover(pos);
  }
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (mode == WALL || mode == RECT) {
    building.reset();
    update();
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  const QPointF pos = e->position();
  if (_dbl_fit_at && std::fabs(pos.x() - _dbl_fit_at->x()) <= 8.0 && std::fabs(pos.y() - _dbl_fit_at->y()) <= 8.0) {
    _dbl_fit_at.reset();
    _cycle_on_click = false;
    return;
  }
  _dbl_fit_at.reset();
  const G::Point p = s2w(pos);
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
    view_rot = num::fmod_floor(view_rot + dy / 120.0 * 15.0, 360.0);
    if (view_rot >= 360.0) view_rot = 0.0;
  } else {
    const QPointF pos = e->position();
    const G::Point before = s2w(pos);
    k = std::clamp(k * std::pow(1.0015, dy), 0.004, 10.0);
    // Keep `before` under the cursor: the pan applies before the rotation.
    double x = pos.x(), y = pos.y();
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
