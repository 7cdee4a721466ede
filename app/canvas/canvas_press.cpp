// Mouse presses: the press entry with its right/middle back-out order, wall
// end grabs, the resize grips of a selected item, the left-click dispatcher
// with the click-by-click drawing tools, and the select tool's press.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/holes.h"
#include "data/plants.h"
#include "geom/wall_arc.h"
#include "models/project.h"
#include "prompts/prompts.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

QString fix0(double x) { return QString::fromStdString(num::fixed(x, 0)); }
QString fix2(double x) { return QString::fromStdString(num::fixed(x, 2)); }

// Item frame point (lx, ly) about (cx, cy) turned by rot degrees.
G::Point frame_point(double cx, double cy, double rot, double lx, double ly) {
  // A plain rotation matrix: at rot 90 the frame point (100, 0) lands at (cx, cy + 100).
  // _resize_apply uses the inverse of this turn, so the sign convention has to stay the same in
  // both.
  const double a = G::radians(rot), c = std::cos(a), s = std::sin(a);
  return {cx + lx * c - ly * s, cy + lx * s + ly * c};
}

// A null event counts as no modifiers held, which lets _press_select run without a mouse event.
Qt::KeyboardModifiers mods_of(const QMouseEvent* e) { return e ? e->modifiers() : Qt::KeyboardModifiers{}; }

}  // namespace

QString Canvas::_furn_name(const std::string& key) {
  // A name that is missing, empty or not a string falls back to a general word, so the status
  // texts built from it do not show an empty pair of brackets.
  const auto rec = D::furniture(key);
  const Value& name = get(*rec, "name");
  if (name.is_string() && !name.get<std::string>().empty()) return QString::fromStdString(name.get<std::string>());
  return QStringLiteral("模型");
}

// ---- press entry ------------------------------------------------------------

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  _last_pos = pos;
  command(QStringLiteral("这次点击"), [&] {
    const auto btn = e->button();
    if (btn == Qt::RightButton || btn == Qt::MiddleButton) {
      // The pan is set up before the back-out tests, so holding the button and moving pans the
      // view even when the same press has just cancelled a stroke.
      _drag = DragState{.kind = "pan", .last = pos, .btn = btn};
      // The back-out goes one step per press: an unfinished stroke first, then the underlay
      // calibration, then the tool or pending item, and last the selection. The returns keep one
      // press from taking two of the earlier steps at once.
      if (building || arc_mid || poly_c || poly_ref || dim_from) {
        building.reset();
        arc_mid.reset();
        poly_c.reset();
        poly_ref.reset();
        dim_from.reset();
        dim_to.reset();
        update();
        _status(QStringLiteral("已中断当前一笔，工具仍有效（Esc 退出工具）"));
        return;
      }
      if (mode == BG && (bg_cal_on || !bg_cal.empty())) {
        bg_cal.clear();
        bg_cal_on = false;
        update();
        _status(QStringLiteral("已取消标定（仍在底图工具 · 可拖动图纸 · Esc 退出）"));
        return;
      }
      // With no stroke open, the four wall tools stay active here; Esc is the way out of them.
      // This test must stay ahead of the next one, which would otherwise send a right press back
      // to the select tool.
      if (mode == WALL || mode == RECT || mode == ARC || mode == POLY) {
        _status(QStringLiteral("仍处于画墙模式 · 单击起点开始画墙 · Esc 退出工具"));
        update();
        return;
      }
      // A middle press drops a pending item but leaves an ordinary tool active; a right press
      // leaves both.
      if (pending_furn || pending_part || pending_fence || (btn == Qt::RightButton && mode != SELECT)) {
        set_mode(SELECT);
        _status(QStringLiteral("已回到选择工具"));
      }
      // The selection is not cleared yet: the release does that if the pan has not moved, so a
      // right drag pans and keeps the selection while a right click clears it.
      if (btn == Qt::RightButton && selection) _drag->cancel_sel = true;
      update();
      return;
    }
    if (btn == Qt::LeftButton) {
      // A pending drag left from an earlier press must not be armed by this one. _press_pos is the
      // point from which _arm_drag measures the pointer's travel.
      _pending_drag.reset();
      _press_pos = pos;
      _press_left(s2w(pos), e);
    }
  });
}

std::optional<int> Canvas::_wall_end_hit(const M::Wall* w, const G::Point& p) const {
  if (!w) return std::nullopt;
  // Dividing by k turns a pixel distance into plan millimetres, so the reach looks equally large
  // on screen at different zooms; the floor keeps the ends easy to hit when zoomed far in.
  const double reach = std::max(SNAP_PX / k, WALL_END_MIN_MM);
  const auto ends = G::arc_out_ends(w->p1(), w->p2(), w->arc.value(), w->thick.value());
  // The stored end and its counterpart from arc_out_ends both count. The start is tested first, so
  // where the reaches of both ends overlap on a short wall, 0 wins.
  if (G::dist(p, w->p1()) <= reach || G::dist(p, ends[0]) <= reach) return 0;
  if (G::dist(p, w->p2()) <= reach || G::dist(p, ends[1]) <= reach) return 1;
  return std::nullopt;
}

// ---- resize grips -----------------------------------------------------------

std::vector<Grip> Canvas::_resize_grips(const M::FurnitureItem* f) const {
  std::vector<Grip> out;
  // Roads get no grips, and neither do items whose size cannot be read or is too small. No grips
  // also means that _resize_hit finds nothing, which is how resizing by drag is ruled out for
  // them.
  if (!f || D::is_road(f->key)) return out;
  const auto dims = _dims_or_none(*f);
  if (!dims) return out;
  const double w = (*dims)[0], d = (*dims)[1];
  // Written as negated comparisons so that a NaN side fails the test as well.
  if (!(w >= RESIZE_MIN_SIDE) || !(d >= RESIZE_MIN_SIDE)) return out;
  std::vector<std::pair<int, int>> signs(RESIZE_GRIP_CORNERS.begin(), RESIZE_GRIP_CORNERS.end());
  // Items with hole_one_axis get corner grips without edge grips, as an edge would change one side
  // alone. The corners come first in the list, and _resize_hit takes the first grip within reach.
  if (!D::hole_one_axis(f->key)) signs.insert(signs.end(), RESIZE_GRIP_EDGES.begin(), RESIZE_GRIP_EDGES.end());
  // The signs pick the side in the item's own frame: for an item 1000 by 600, (1, -1) gives the
  // local point (500, -300), and a 0 keeps that axis at the middle.
  for (const auto& [sx, sy] : signs)
    out.push_back({sx, sy, frame_point(f->cx.value(), f->cy.value(), f->rot.value(), sx * w / 2, sy * d / 2)});
  return out;
}

std::optional<std::pair<int, int>> Canvas::_resize_hit(const M::FurnitureItem* f, const G::Point& p) const {
  if (!f) return std::nullopt;
  const auto dims = _dims_or_none(*f);
  if (!dims) return std::nullopt;
  // The pixel reach is capped at a share of the shorter side, so that on a small item the grips
  // leave room to grab the body for a move. RESIZE_GRAB_MIN_MM is the floor of both terms, so the
  // cap cannot push the reach below it.
  const double reach = std::min(std::max(RESIZE_GRAB_PX / k, RESIZE_GRAB_MIN_MM),
                                std::max(RESIZE_GRAB_MIN_MM, RESIZE_GRAB_SHARE * std::min((*dims)[0], (*dims)[1])));
  for (const auto& g : _resize_grips(f))
    if (G::dist(p, g.at) <= reach) return std::pair{g.sx, g.sy};
  return std::nullopt;
}

G::Point Canvas::_resize_anchor(const M::FurnitureItem& f, int sx, int sy, double w0, double d0) const {
  // The anchor lies opposite the grip and stays put during the resize. For w0 = 1000 the right
  // edge grip (1, 0) gives the local point (-500, 0); an axis with sign 0 stays on the centre
  // line.
  const double lx = sx ? -sx * w0 / 2 : 0.0, ly = sy ? -sy * d0 / 2 : 0.0;
  return frame_point(f.cx.value(), f.cy.value(), f.rot.value(), lx, ly);
}

// Works from the size, turn and anchor frozen at the press, not from the item's present size, so
// repeated moves do not add up errors. It pushes no undo step and does not move the item out of
// walls; the release does both.
void Canvas::_resize_apply(const DragState& dr, const G::Point& p) {
  const auto f = _find_furn(dr.uid);
  if (!f || !dr.anchor) return;
  const auto [sx, sy] = dr.h;
  const double w0 = dr.w0, d0 = dr.d0;
  const double a = G::radians(dr.rot), c = std::cos(a), s = std::sin(a);
  const G::Point an = *dr.anchor;
  const double vx = p.x - an.x, vy = p.y - an.y;
  // The inverse turn brings the pointer's offset from the anchor into the item's frame, where
  // width and depth lie along the axes.
  const double lx = c * vx + s * vy, ly = -s * vx + c * vy;
  const auto& fields = D::FURN_SIZE_FIELDS();
  const double wmin = fields[0].lower, wmax = fields[0].upper, dmin = fields[1].lower, dmax = fields[1].upper;
  double nw = w0, nd = d0;
  if (dr.lock && sx != 0 && sy != 0) {
    const double ux = sx * w0, uy = sy * d0;
    // Projects the pointer onto the diagonal from the anchor to the grip; t is the scale. With
    // 1000 by 500 and the pointer at local (1500, 500), t = (1500000 + 250000) / 1250000 = 1.4,
    // giving 1400 by 700.
    double t = (lx * ux + ly * uy) / (ux * ux + uy * uy);
    // The limits of both sides are turned into limits on the one scale, so the ratio survives when
    // a side reaches its bound. Clamping width and depth separately would distort the item.
    t = std::max(std::max(wmin / w0, dmin / d0), std::min(std::min(wmax / w0, dmax / d0), t));
    nw = w0 * t;
    nd = d0 * t;
  } else {
    // Multiplying by the sign makes the extent positive for grips on the left or top as well. A
    // pointer dragged past the anchor gives a negative extent, which stops at the minimum instead
    // of turning the item over.
    if (sx != 0) nw = std::max(wmin, std::min(wmax, sx * lx));
    if (sy != 0) nd = std::max(dmin, std::min(dmax, sy * ly));
  }
  // The new centre lies half the new size away from the anchor, turned back into the plan. At rot
  // 0, with the anchor at x = 0, sx = 1 and nw = 1400, it is x = 700. Without this shift the item
  // would grow on both sides.
  const double ox_ = sx ? sx * nw / 2 : 0.0, oy_ = sy ? sy * nd / 2 : 0.0;
  f->w = nw;
  f->d = nd;
  f->cx = an.x + ox_ * c - oy_ * s;
  f->cy = an.y + ox_ * s + oy_ * c;
  _status(QStringLiteral("尺寸 %1 × %2 mm（角点=等比 · Shift=自由改宽深 · 边中点=只改一维 · Ctrl+Z 可退回）")
              .arg(fix0(nw), fix0(nd)));
}

Qt::CursorShape Canvas::_resize_cursor(const M::FurnitureItem& f, std::pair<int, int> hs) {
  const auto [sx, sy] = hs;
  const double th = G::radians(f.rot.value()), c = std::cos(th), s = std::sin(th);
  const double dx = sx * c - sy * s, dy = sx * s + sy * c;
  // Opposite grips share a cursor, so the direction is folded into 0..180. The corner (1, 1) gives
  // 45 degrees and the falling diagonal at rot 0; with the item turned by 45 it gives 90 and the
  // vertical cursor.
  const double a = num::fmod_floor(std::atan2(dy, dx) * 180.0 / M_PI, 180.0);
  if (a >= 157.5 || a < 22.5) return Qt::SizeHorCursor;
  if (a >= 67.5 && a < 112.5) return Qt::SizeVerCursor;
  if (a >= 22.5 && a < 67.5) return Qt::SizeFDiagCursor;
  return Qt::SizeBDiagCursor;
}

void Canvas::_set_resize_cursor(std::optional<Qt::CursorShape> cur) {
  // Hovering calls this on pointer moves, so an unchanged shape returns early. No value gives the
  // cursor back to the widget's default through unsetCursor.
  if (cur == _resize_cursor_now) return;
  _resize_cursor_now = cur;
  if (!cur)
    unsetCursor();
  else
    setCursor(*cur);
}

void Canvas::_hover_resize_cursor(const G::Point& p) {
  std::optional<Qt::CursorShape> cur;
  if (mode == SELECT && !pending_furn && !pending_part && !pending_fence && selection &&
      selection->kind == "furniture") {
    const auto f = _find_furn(selection->uid);
    // A selected item that no longer exists gives a null pointer, which _resize_hit answers with
    // no grip, so f is dereferenced only when it is there.
    if (const auto hs = _resize_hit(f.get(), p)) cur = _resize_cursor(*f, *hs);
  }
  _set_resize_cursor(cur);
}

// ---- left-click dispatch ----------------------------------------------------

void Canvas::_press_left(const G::Point& p, QMouseEvent* e) {
  // Cleared before the dispatch, so a press taken by a tool does not leave the click-cycle flag of
  // an earlier select press standing.
  _cycle_on_click = false;
  // The order of the tests decides who gets the click: underlay and pick modes, then a pending
  // part or fence, then the drawing tools, then pending furniture, and the select tool last.
  if (mode == BG) return _press_bg(p);
  if (mode == PICK) return _press_pick(p);
  if (pending_part) return _place_part_at(p);
  if (pending_fence) return _place_fence_at(p);
  if (mode == POLY) return _poly_press(p);

  if (mode == WALL) {
    // The chain step works out both ends: ch.end is the point for this click, and ch.start, when
    // set, replaces the stored start of the wall.
    const WallChain ch = _wall_chain(building, p);
    if (!building) {
      building = ch.end;
      update();
      return;
    }
    const G::Point a = ch.start.value_or(*building), b = ch.end;
    const QString& hint = ch.label;
    _commit_wall(a, b);
    // The next wall starts where this one ended. A second click within 5 mm of the start ends the
    // chain instead.
    if (G::dist(a, b) > 5)
      building = b;
    else
      building.reset();
    if (!hint.isEmpty())
      _status(QStringLiteral("隔墙落在预制板推荐位（") + hint +
              QStringLiteral("，板边齐墙边、板长到隔墙轴线留 10 缝）—— 定尺板不用切；不用推荐位可再往外挪半格再点"));
    update();
    return;
  }
  if (mode == RECT) {
    if (!building) {
      building = _snap(p, false);
    } else {
      _commit_rect(*building, _snap(p, true));
      building.reset();
    }
    update();
    return;
  }
  if (mode == ARC) {
    // Three clicks make an arc: the first sets building, the second arc_mid, and the third gives
    // the bulge and commits. Both points are then cleared, so the next click starts a new arc.
    if (!building) {
      building = _snap(p, false);
      arc_mid.reset();
      update();
    } else if (!arc_mid) {
      arc_mid = _snap(p, true);
      update();
    } else {
      _commit_arc(*building, *arc_mid, _arc_bulge(p));
      building.reset();
      arc_mid.reset();
    }
    return;
  }
  if (mode == MEASURE) {
    const G::Point q = _snap(p, false);
    // Both points set means that the last measurement is finished but still held, so this click
    // starts a new one.
    if (!dim_from || dim_to) {
      dim_from = q;
      dim_to.reset();
      _status(QStringLiteral("测量：起点 (%1, %2) mm —— 再点一下终点；右键/Esc 取消").arg(fix0(q.x), fix0(q.y)));
    } else {
      dim_to = q;
      const double dx = q.x - dim_from->x, dy = q.y - dim_from->y;
      // The length is shown in metres: dx = 3000 and dy = 4000 give 5.00 m.
      _status(QStringLiteral("测量结果 %1 m （%2, %3 mm）—— 可继续点下一段起点；Esc / 右键 退出")
                  .arg(fix2(std::hypot(dx, dy) / 1000), fix0(dx), fix0(dy)));
    }
    update();
    return;
  }
  if (mode == DIM) {
    const G::Point q = _dim_pick(p, dim_from).first;
    if (!dim_from || dim_to) {
      dim_from = q;
      dim_to.reset();
      _status(QStringLiteral("尺寸标注：起点 (%1, %2) mm —— 再点一下终点；右键/Esc 取消").arg(fix0(q.x), fix0(q.y)));
      update();
      return;
    }
    const double dx = q.x - dim_from->x, dy = q.y - dim_from->y;
    // Two clicks less than 1 mm apart drop the start and add no note, so no undo step is pushed
    // either.
    if (std::hypot(dx, dy) < 1.0) {
      dim_from.reset();
      dim_to.reset();
      update();
      return;
    }
    // Pushed before the note is made and before new_uid runs, so that undo returns to the plan
    // without it.
    _push();
    auto dn = std::make_shared<M::DimNote>();
    dn->x1 = dim_from->x;
    dn->y1 = dim_from->y;
    dn->x2 = q.x;
    dn->y2 = q.y;
    dn->uid = project.new_uid("d");
    project.dims().push_back(dn);
    dim_from.reset();
    dim_to.reset();
    Q_EMIT changed();
    _status(QStringLiteral("已添加尺寸标注 %1 m（%2, %3 mm）—— 可继续标注下一段；选中后 Delete 删除，Esc/右键 退出")
                .arg(fix2(std::hypot(dx, dy) / 1000), fix0(dx), fix0(dy)));
    update();
    return;
  }
  if (mode == TEXT) {
    const G::Point q = _snap(p, false);
    const auto got = prompts::prompts().get_text(this, QStringLiteral("添加文字"), QStringLiteral("文字内容："), {});
    // A cancelled prompt and a text of blanks both end up empty, and the method returns before
    // _push, leaving no empty undo step.
    const QString text = got ? got->trimmed() : QString();
    if (text.isEmpty()) {
      _status(QStringLiteral("已取消添加文字"));
      return;
    }
    _push();
    auto t = std::make_shared<M::TextNote>();
    t->text = text.toStdString();
    t->cx = q.x;
    t->cy = q.y;
    t->size = _text_size;
    t->uid = project.new_uid("t");
    project.texts().push_back(t);
    Q_EMIT changed();
    update();
    // to_int can give nothing, for which the status shows "nan" instead of a number.
    const auto whole = num::to_int(Value(_text_size));
    _status(QStringLiteral("已添加文字「%1」（字高 %2mm）—— 可继续点别处加字；Esc/右键 退出")
                .arg(text, whole ? QString::number(*whole) : QStringLiteral("nan")));
    return;
  }
  if (pending_furn) return _press_place(p);
  _press_select(p, e);
}

// ---- select-tool press ------------------------------------------------------

void Canvas::_press_select(const G::Point& p, QMouseEvent* e) {
  // The grips of the present selection are tested before the hit list, so they can be grabbed even
  // where another object lies on top. Drags are stored as pending, with a snapshot from before the
  // change; _arm_drag starts them once the pointer has moved far enough.
  const auto mods = mods_of(e);

  // 1. An end of the selected wall.
  if (selection && selection->kind == "wall") {
    const auto w = _find_wall(selection->uid);
    if (const auto which = _wall_end_hit(w.get(), p); w && which) {
      _pending_drag = DragState{.kind = "wall_ep", .start = _snapshot(), .uid = w->uid, .which = *which,
                                .old_target = *which == 0 ? w->p1() : w->p2()};
      return;
    }
  }
  // 2. A grip of the selected item.
  if (selection && selection->kind == "furniture") {
    const auto f = _find_furn(selection->uid);
    if (const auto h = _resize_hit(f.get(), p)) {
      const auto dims = _dims_or_none(*f).value();  // the grip test has read them
      const auto [sx, sy] = *h;
      // Corners keep the ratio unless Shift is held. Items with hole_one_axis stay locked even
      // with Shift, since they may not change one side alone.
      const bool lock = !(mods & Qt::ShiftModifier) || D::hole_one_axis(f->key);
      DragState dr{.kind = "resize_furn", .start = _snapshot(), .uid = f->uid};
      dr.h = *h;
      // Size, turn and anchor are taken as they are at the press; _resize_apply measures from
      // these on later moves.
      dr.w0 = dims[0];
      dr.d0 = dims[1];
      dr.rot = f->rot.value();
      dr.lock = lock;
      dr.anchor = _resize_anchor(*f, sx, sy, dims[0], dims[1]);
      _pending_drag = std::move(dr);
      // If the press ends without a drag, it still counts as a click for cycling, with the present
      // selection as the place to go on from.
      _cycle_on_click = true;
      _cycle_from = _sel_key(selection);
      _status(QStringLiteral("拖动%1调尺寸：角点=等比 · Shift=自由改宽深 · 边中点=只改一维（对面不动）")
                  .arg(sx != 0 && sy != 0 ? QStringLiteral("角点") : QStringLiteral("边中点")));
      return;
    }
  }
  // 3. A wall-length label.
  if (const auto lab = _dim_lab_at(p)) {
    _open_dim_edit(_find_wall(lab->wall_uid), lab->length);
    return;
  }
  // 4-7. The hit list and click cycling.
  const auto hits = _hits_all(p);
  const auto cur = _sel_key(selection);
  // Cycling needs more than one object under the pointer and the present selection among them;
  // otherwise the click simply selects the first hit.
  _cycle_on_click = hits.size() > 1 && cur &&
                    std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return _sel_key(h) == cur; });
  _cycle_from = _cycle_on_click ? cur : std::nullopt;

  if (hits.empty()) {
    selection.reset();
    Q_EMIT selection_changed(std::nullopt);
    // A press on empty plan clears the selection at once, while the left-button pan waits until
    // the pointer has moved.
    _pending_drag = DragState{.kind = "pan", .last = e ? std::optional(e->position()) : _press_pos,
                              .btn = Qt::LeftButton};
    update();
    return;
  }
  const Hit& top = hits.front();
  const std::string& kind = top.ref.kind;
  if (kind == "furniture") {
    selection = SelectionRef{.kind = "furniture", .uid = top.ref.uid};
    const auto f = _find_furn(top.ref.uid);
    DragState dr{.kind = "move_furn", .start = _snapshot(), .uid = top.ref.uid};
    dr.base_group = _group_base(f);
    if (f && D::is_plant(f->key)) {
      // A plant remembers where it stood, which _plant_drag_settle needs to send it back when it
      // is dropped outside a hole.
      dr.plant_base = G::Point{f->cx.value(), f->cy.value()};
      dr.grab_off = G::Point{p.x - f->cx.value(), p.y - f->cy.value()};
    }
    if (_group_peers(f).size() > 1) {
      _status(QStringLiteral("这套餐桌椅是一个「组合」，拖动 / R 旋转会整体一起动（Delete 单把椅子只删那把，Delete "
                             "餐桌连椅子一起删）"));
    } else {
      // The search starts at the second hit, as the first is the item just selected.
      const auto under = std::find_if(hits.begin() + 1, hits.end(),
                                      [](const Hit& h) { return h.ref.kind == "wall" || h.ref.kind == "opening"; });
      if (under != hits.end())
        _status(QStringLiteral("这里压着%1：同一点再点一次可改选它（Delete 删的就是改选中的那个）")
                    .arg(_kind_name(under->ref.kind)));
    }
    if (mods & Qt::ControlModifier) {
      // Ctrl just marks the drag as a copy. The copy is made when _arm_drag starts the drag, so
      // Ctrl with a click and no movement adds nothing.
      if (_furn_can_copy(f)) {
        dr.copy = true;
        _status(QStringLiteral("按住 Ctrl 拖动「%1」= 复制一件（原件留在原处，松手落位；Ctrl+Z 退回，Esc / 右键 取消选中）")
                    .arg(_furn_name(f->key)));
      } else if (f) {
        _status(QStringLiteral("「%1」不支持拖动复制（大门 / 楼板 / 木楼构件请用原来的工具逐件摆）").arg(_furn_name(f->key)));
      }
    }
    _pending_drag = std::move(dr);
  } else if (kind == "wall") {
    const auto& w = top.wall;
    selection = SelectionRef{.kind = "wall", .uid = w->uid};
    // Tested again, because the check at the top covers just a wall that was already selected;
    // here a single press can select a wall and grab its end.
    if (const auto which = _wall_end_hit(w.get(), p)) {
      _pending_drag = DragState{.kind = "wall_ep", .start = _snapshot(), .uid = w->uid, .which = *which,
                                .old_target = *which == 0 ? w->p1() : w->p2()};
    } else {
      DragState dr{.kind = "wall_move", .start = _snapshot(), .uid = w->uid, .grab = p};
      // The wall's ends at the press are kept with the grab point, so the move can be worked out
      // from its start.
      dr.base_wall = std::array<double, 4>{w->x1.value(), w->y1.value(), w->x2.value(), w->y2.value()};
      _pending_drag = std::move(dr);
    }
  } else if (kind == "free") {
    selection = SelectionRef{.kind = "free", .uid = top.ref.uid};
    _pending_drag = DragState{.kind = "move_free", .start = _snapshot(), .uid = top.ref.uid};
    _status(QStringLiteral("自由门窗标记：拖动移动, R 旋转, Delete 删除"));
  } else if (kind == "text") {
    selection = SelectionRef{.kind = "text", .uid = top.ref.uid};
    const auto t = _find_text(top.ref.uid);
    DragState dr{.kind = "move_text", .start = _snapshot(), .uid = top.ref.uid};
    dr.grab_off = t ? G::Point{p.x - t->cx.value(), p.y - t->cy.value()} : G::Point{0.0, 0.0};
    _pending_drag = std::move(dr);
    _status(QStringLiteral("文字标注：拖动移动 · 滚轮调字号 · R 旋转 · Delete 删除"));
  } else if (kind == "opening") {
    selection = SelectionRef{.kind = "opening", .wall_uid = top.ref.wall_uid, .op_uid = top.ref.op_uid};
    // For an opening the drag's uid holds the wall's id, and op_uid the opening's own.
    _pending_drag =
        DragState{.kind = "op_move", .start = _snapshot(), .uid = top.ref.wall_uid, .op_uid = top.ref.op_uid};
  } else if (kind == "room") {
    selection = SelectionRef{.kind = "room", .index = top.ref.index};
  } else if (kind == "dim") {
    // A press selects a dimension note too (no drag), as the click cycle and Delete can.
    selection = SelectionRef{.kind = "dim", .uid = top.ref.uid};
  }
  Q_EMIT selection_changed(selection);
  update();
}

}  // namespace orvu::canvas
