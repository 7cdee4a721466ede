// The overlay: everything drawn over the finished plan while the user works,
// in world millimetres, once per repaint. Standing layers first (air
// conditioner links, underlay marks, the editable length label), then the
// current tool's own layer from a table by mode, then the items waiting to be
// placed, and last the selection, snapped-wall and hover highlights
// (canvas_highlight.cpp). Each layer gets the painter back as it was.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/openings.h"
#include "models/project.h"
#include "render/openings.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

using Layer = void (Canvas::*)(QPainter&);

// The tool's own layer; the modes exclude each other, so at most one applies.
struct ModeLayer {
  std::string_view mode;
  Layer paint;
};
const std::array<ModeLayer, 8> MODE_LAYERS = {{
    {WALL, &Canvas::_ovl_wall},
    {RECT, &Canvas::_ovl_rect},
    {POLY, &Canvas::_ovl_poly},
    {ARC, &Canvas::_ovl_arc},
    {MEASURE, &Canvas::_ovl_measure},
    {DIM, &Canvas::_ovl_measure},
    {PICK, &Canvas::_ovl_pick},
    {TEXT, &Canvas::_ovl_text},
}};

// Layers of the canvas state, in drawing order; each tests its own condition.
const std::array<Layer, 6> STATE_LAYERS = {
    &Canvas::_ovl_part,      &Canvas::_ovl_fence,     &Canvas::_ovl_furn,
    &Canvas::_ovl_selection, &Canvas::_ovl_drag_snap, &Canvas::_ovl_hover,
};

}  // namespace

void Canvas::_paint_overlay(QPainter& p) {
  const auto layer = [&](Layer paint) {
    const PainterSave keep(p);
    (this->*paint)(p);
  };
  layer(&Canvas::_paint_ac_pairs);
  layer(&Canvas::_paint_bg_overlay);
  _place_dim_edit();
  layer(&Canvas::_paint_dim_lab_hl);
  for (const auto& ml : MODE_LAYERS)
    if (mode == ml.mode) {
      layer(ml.paint);
      break;
    }
  for (Layer paint : STATE_LAYERS) layer(paint);
}

// The snap mark shared by the wall, rectangle and arc tools: the wall a snap
// landed on, then the ring on the snapped point.
void Canvas::_ovl_snap_mark(QPainter& p, const G::Point& s) {
  if (!_snap_hit) return;
  if (_snap_wall) _draw_wall_highlight(p, _wall_by_uid(*_snap_wall), OVL_SNAP_WALL, px_mm(3, k));
  _draw_snap_mark(p, s);
}

void Canvas::_ovl_wall(QPainter& p) {
  if (!ghost) return;
  // The chain a click here would run; the wall snap clears the snap record
  // first, so the mark shows wall snaps only.
  const WallChain ch = _wall_chain(building, *ghost);
  const std::optional<G::Point> a = ch.start;
  const G::Point s = ch.end;
  const QString& label = ch.label;
  _draw_alignment_guides(p, ghost);
  if (a) _draw_wall_preview(p, *a, s);
  _ovl_snap_mark(p, s);
  _draw_slab_guides(p, a, s, label);
}

void Canvas::_ovl_rect(QPainter& p) {
  if (!ghost) return;
  const G::Point s = _snap(*ghost, building.has_value());
  _draw_alignment_guides(p, ghost);
  _ovl_snap_mark(p, s);
  if (building) _draw_rect_preview(p, *building, s);
}

void Canvas::_ovl_poly(QPainter& p) {
  if (!ghost) return;
  if (!poly_c && !poly_ref) {
    // The wall the polygon would lean on: 18 px, never under 150 mm; arc walls are never offered.
    const auto w = _nearest_wall(*ghost, std::max(px_mm(SNAP_PX, k), 150.0));
    if (w && !w->is_arc()) _draw_wall_highlight(p, w, OVL_LEAN_WALL, px_mm(3, k));
  } else {
    _draw_poly_preview(p, _poly_geom(*ghost));
  }
}

void Canvas::_ovl_arc(QPainter& p) {
  if (!ghost) return;
  if (building && arc_mid) {
    _draw_arc_preview(p, *building, *arc_mid, *ghost);
    return;
  }
  const G::Point s = _snap(*ghost, building.has_value());
  _ovl_snap_mark(p, s);
  if (!building) return;
  _draw_guide_line(p, *building, s, OVL_ORANGE, true);
  _draw_wall_len_hint(p, *building, s);
  _draw_handle(p, *building, OVL_ORANGE, px_mm(4.5, k));
}

void Canvas::_ovl_measure(QPainter& p) {
  if (!ghost || dim_to) return;
  G::Point s;
  QString kind;
  if (mode == DIM) {
    std::tie(s, kind) = _dim_pick(*ghost, dim_from);
  } else {
    s = _snap(*ghost, false);  // the measuring tool never labels its snaps
  }
  if (_snap_hit) {
    _draw_snap_mark(p, s);
    if (!kind.isEmpty() && kind != QStringLiteral("网格")) _draw_snap_kind(p, s, kind);
  }
  if (!dim_from) {
    _draw_handle(p, s, OVL_MEASURE, px_mm(3.5, k));
  } else {
    _draw_handle(p, *dim_from, OVL_MEASURE, px_mm(3.5, k));
    _draw_guide_line(p, *dim_from, s, OVL_MEASURE);
  }
}

void Canvas::_ovl_pick(QPainter& p) {
  if (_pick_cur) _draw_pick_cross(p, *_pick_cur);
}

void Canvas::_ovl_text(QPainter& p) {
  const double h = _text_size;
  if (!ghost || !std::isfinite(h)) return;
  p.translate(ghost->x, ghost->y);
  p.setPen(QPen(OVL_TEXT_EDGE, px_mm(1.4, k), Qt::DashLine));
  p.setBrush(OVL_TEXT_FILL);
  p.drawRect(QRectF(-0.55 * h, -h / 2, 1.1 * h, h));
}

void Canvas::_ovl_part(QPainter& p) {
  if (!pending_part) return;
  const auto host = (hover && hover->kind == "wall") ? _wall_by_uid(hover->uid) : nullptr;
  if (host) {
    _draw_wall_highlight(p, host, OVL_PART_WALL, px_mm(8, k));
    if (!ghost) return;
    const auto [s, width] = _part_span(*host, *ghost);
    _draw_opening_preview(p, *host, s, width, D::buildpart_opening_kind(*pending_part));
    _draw_opening_dims(p, *host, s, width);
    return;
  }
  if (!ghost) return;
  const double pw = pending_part_w ? *pending_part_w
                                   : num::float_or(get(D::buildpart(*pending_part), "w"),
                                                   std::numeric_limits<double>::quiet_NaN());
  if (!std::isfinite(pw) || !std::isfinite(pending_part_rot)) return;
  p.translate(ghost->x, ghost->y);
  p.rotate(pending_part_rot);
  {
    const Faded fade(p, 0.85);
    R::draw_part_symbol(p, *pending_part, pw);
  }
  p.setPen(QPen(OVL_ORANGE, px_mm(1.8, k), Qt::DashLine));
  p.setBrush(QColor(233, 96, 59, 40));
  p.drawRect(QRectF(-pw / 2, -PART_GHOST_D / 2, pw, PART_GHOST_D));
}

void Canvas::_ovl_fence(QPainter& p) {
  if (!pending_fence || !hover || hover->kind != "wall") return;
  if (const auto w = _wall_by_uid(hover->uid)) _draw_fence_preview(p, *w);
}

void Canvas::_ovl_furn(QPainter& p) {
  if (!pending_furn) return;
  if (ghost && D::is_gate(*pending_furn)) {
    if (const auto w = _nearest_wall(*ghost, GATE_SNAP_BAND)) {
      _draw_gate_preview(p, w);
      return;
    }
    const Value& name = get(*D::furniture(*pending_furn), "name");
    const QString nm = (name.is_string() && !name.get<std::string>().empty())
                           ? QString::fromStdString(name.get<std::string>())
                           : QStringLiteral("大门");
    _status(QStringLiteral("「%1」要放在墙上 —— 把鼠标移到围墙/院墙的墙线上").arg(nm));
    return;
  }
  _draw_furn_ghost(p, ghost);
}

}  // namespace orvu::canvas
