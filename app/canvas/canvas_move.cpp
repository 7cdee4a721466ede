// Pointer moves: arming a pending drag, one step of the live drag per move,
// and otherwise the hover record, the tool's ghost point and the cursor.

#include "canvas/canvas.h"

#include "data/floors.h"
#include "data/gates.h"
#include "data/plants.h"
#include "geom/wall_arc.h"
#include "geom/wall_gap.h"
#include "models/project.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

bool near_last(const std::optional<QPointF>& last, const QPointF& pos) {
  return last && std::fabs(pos.x() - last->x()) < HOVER_MIN_PX && std::fabs(pos.y() - last->y()) < HOVER_MIN_PX;
}

}  // namespace

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  _last_pos = pos;
  try {
    const G::Point p = s2w(pos);
    if (_pending_drag && !_arm_drag(pos)) return;
    if (_drag) return _drag_step(*_drag, pos, p);

    if (mode == PICK) {
      _pick_cur = p;
      update();
    } else if (mode == BG && bg_cal_on) {
      ghost = _bg_cal_point(p);
      update();
    } else if (pending_furn) {
      if (near_last(_hover_pos, pos)) return;
      _hover_pos = pos;
      ghost = p;
      hover.reset();
      update();
    } else if (mode == SELECT && !pending_part && !pending_fence) {
      _hover_resize_cursor(p);
      _hover_debounce(pos, p);
    } else {
      ghost = p;
      hover.reset();
      if (pending_part || pending_fence)
        if (const auto w = _nearest_wall(p, PART_WALL_BAND)) hover = SelectionRef{.kind = "wall", .uid = w->uid};
      update();
    }
  } catch (const std::exception& ex) {
    std::cerr << "[canvas] 移动处理失败：" << ex.what() << std::endl;
  }
}

bool Canvas::_hover_debounce(const QPointF& pos, const G::Point& p) {
  if (near_last(_hover_pos, pos)) return false;
  _hover_pos = pos;
  ghost = p;
  std::optional<SelectionRef> hit;
  if (auto h = _hits(p)) hit = std::move(h->ref);
  std::optional<std::string> dim;
  if (!hit)
    if (const auto lab = _dim_lab_at(p)) dim = lab->wall_uid;
  if (hit == _hit_cache && dim == _dim_hover) return false;
  _hit_cache = hit;
  _dim_hover = dim;
  hover = hit;
  update();
  return true;
}

void Canvas::_move_endpoint(M::Wall& w, int which, const G::Point& p, bool locked) {
  // The grid would undo the right-angle lock when the fixed end lies off the
  // grid (a wall's stored line is half a thickness off it): keep the locked axis.
  const G::Point q = _snap_keep_axis(which == 0 ? w.p2() : w.p1(), p, locked, false);
  if (which == 0) {
    w.x1 = q.x;
    w.y1 = q.y;
  } else {
    w.x2 = q.x;
    w.y2 = q.y;
  }
}

void Canvas::_drag_step(DragState& dr, const QPointF& pos, const G::Point& p) {
  if (dr.last_w && *dr.last_w == p) return;
  dr.last_w = p;

  if (dr.kind == "pan") {
    const QPointF last = dr.last.value_or(pos);
    G::Point d{pos.x() - last.x(), pos.y() - last.y()};
    if (view_rot != 0.0) d = G::rotate(d, -view_rot);
    ox += d.x;
    oy += d.y;
    _user_view = true;
    dr.moved = true;
    dr.last = pos;
    update();
  } else if (dr.kind == "bg_move") {
    Value& bg = project.bg();
    if (!bg.is_object() || bg.empty() || !dr.base_bg || !dr.grab) return;
    bg["x"] = dr.base_bg->x + (p.x - dr.grab->x);
    bg["y"] = dr.base_bg->y + (p.y - dr.grab->y);
    update();
  } else if (dr.kind == "resize_furn") {
    _resize_apply(dr, p);
    _schedule_regen();
  } else if (dr.kind == "move_furn") {
    const auto f = _find_furn(dr.uid);
    if (!f) return;
    if (dr.base_group.size() > 1) {
      G::Point b{f->cx.value(), f->cy.value()};
      for (const auto& e : dr.base_group)
        if (e.uid == dr.uid) {
          b = {e.cx, e.cy};
          break;
        }
      const double dx = p.x - b.x, dy = p.y - b.y;
      std::vector<std::pair<std::shared_ptr<M::FurnitureItem>, G::Point>> moves;
      for (const auto& e : dr.base_group) {
        const auto g = _find_furn(e.uid);
        if (!g) continue;
        const G::Point to{e.cx + dx, e.cy + dy};
        if (_furn_wall_hit(g->key, to.x, to.y, g->rot.value(), g.get())) return;  // the whole group stays
        moves.emplace_back(g, to);
      }
      for (const auto& [g, to] : moves) {
        g->cx = to.x;
        g->cy = to.y;
      }
      _schedule_regen();
      return;
    }
    double x = p.x, y = p.y;
    const bool plant = D::is_plant(f->key);
    std::shared_ptr<M::FurnitureItem> hole;
    if (plant) {
      const G::Point off = dr.grab_off.value_or(G::Point{});
      const G::Point ref = dr.plant_base.value_or(G::Point{f->cx.value(), f->cy.value()});
      const PlantSpot spot = _plant_keep_in_hole(*f, ref.x, ref.y, p.x - off.x, p.y - off.y);
      if (!spot.x || !spot.y) {
        _status(QStringLiteral("庭院绿植只能栽种在地孔里（松手会退回原来的位置）"));
        return;
      }
      if (!spot.hole) return;  // it did not start in a hole: it stays
      x = *spot.x;
      y = *spot.y;
      hole = spot.hole;
    }
    if (!D::is_gate(f->key) && !D::is_road(f->key)) {
      const auto r = _furn_stop_at_wall(f->key, x, y, f->rot.value(), f.get());
      if (!r) return;
      x = r->x;
      y = r->y;
    }
    f->cx = x;
    f->cy = y;
    if (plant) {
      Value at = f->attrs.is_object() ? f->attrs : Value::object();
      at["hole"] = hole->uid;
      if (hole->uid.empty()) at.erase("hole");
      f->attrs = std::move(at);
    }
    _schedule_regen();
  } else if (dr.kind == "wall_ep") {
    const auto w = _find_wall(dr.uid);
    if (!w) return;
    const auto [q, locked] = _endpoint_ortho(*w, dr.which, p);
    _move_endpoint(*w, dr.which, q, locked);
    dr.endpoint_pos = dr.which == 0 ? w->p1() : w->p2();
    dr.snapped = _snap_hit ? true : locked;
    _schedule_regen();
  } else if (dr.kind == "wall_move") {
    const auto w = _find_wall(dr.uid);
    if (!w || !dr.grab || !dr.base_wall) return;
    const auto [x1, y1, x2, y2] = *dr.base_wall;
    auto [dx, dy, locked] = _drag_axis_lock(*w, p.x - dr.grab->x, p.y - dr.grab->y);
    std::vector<std::shared_ptr<M::Wall>> others;
    for (const auto& o : project.walls())
      if (o && o != w) others.push_back(o);
    const G::Point sh =
        G::wall_gap_shift(G::Point{x1 + dx, y1 + dy}, G::Point{x2 + dx, y2 + dy}, w->thick.value(), others, 0.0524,
                          20.0, WALL_TOUCH_EPS);
    dx += sh.x;
    dy += sh.y;
    w->x1 = x1 + dx;
    w->y1 = y1 + dy;
    w->x2 = x2 + dx;
    w->y2 = y2 + dy;
    dr.dx = dx;
    dr.dy = dy;
    dr.snapped = sh.x != 0.0 || sh.y != 0.0 || locked;
    _schedule_regen();
  } else if (dr.kind == "move_free") {
    const auto fp = _find_free(dr.uid);
    if (!fp) return;
    if (const auto w = _nearest_wall(p, PART_WALL_BAND)) return _convert_free_to_wall(fp, w, p);
    fp->cx = p.x;
    fp->cy = p.y;
    update();
  } else if (dr.kind == "move_text") {
    const auto t = _find_text(dr.uid);
    if (!t) return;
    const G::Point off = dr.grab_off.value_or(G::Point{});
    t->cx = p.x - off.x;
    t->cy = p.y - off.y;
    update();
  } else if (dr.kind == "op_move") {
    const auto w = _find_wall(dr.uid);
    const auto o = _find_op(dr.uid, dr.op_uid);
    if (!w || !o) return;
    const double L = w->length();
    // Along the arc on an arc wall: the chord's projection would not follow the pointer.
    o->s = std::max(0.0, std::min(L - o->width.value(), _along_wall(*w, p)));
    _schedule_regen();
  }
}

}  // namespace orvu::canvas
