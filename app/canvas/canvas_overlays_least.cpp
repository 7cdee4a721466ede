// The overlay painters in their least form, and least stand-ins of the
// drawing-tool, placement and lookup services that the overlay calls. The
// primitives the highlights rest on (handles, snap ring, guide lines, wall and
// opening bands, item frames) draw their plain marks; previews, guides and
// labels of the tools draw nothing yet.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/openings.h"
#include "geom/wall_arc.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "render/overlay_px.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

std::optional<std::pair<double, double>> item_size(const M::FurnitureItem& f) {
  try {
    const D::Dims d = D::dims_of(f.to_dict());
    if (R::ovl::finite(d[0], d[1])) return std::pair{d[0], d[1]};
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

namespace {

// A rectangle about an item's centre in its own frame, `pad_px` outside its footprint.
void item_frame(QPainter& p, const M::FurnitureItem& f, double k, double pad_px, const QPen& pen,
                const QBrush& brush) {
  const auto sz = item_size(f);
  if (!sz || !R::ovl::finite(f.cx.value(), f.cy.value(), f.rot.value())) return;
  const double pad = px_mm(pad_px, k);
  const PainterSave keep(p);
  p.translate(f.cx, f.cy);
  p.rotate(f.rot);
  p.setPen(pen);
  p.setBrush(brush);
  const QRectF box(-sz->first / 2 - pad, -sz->second / 2 - pad, sz->first + 2 * pad, sz->second + 2 * pad);
  p.drawRoundedRect(box, pad, pad);
}

}  // namespace

// ---- overlay painters

void Canvas::_draw_snap_mark(QPainter& p, const std::optional<G::Point>& pt) {
  if (!pt) return;
  const double r = px_mm(5, k), arm = px_mm(8, k), dot = px_mm(1.8, k);
  const PainterSave keep(p);
  p.setPen(QPen(SEL_SNAP_COL, px_mm(1.6, k)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(pt->x, pt->y), r, r);
  p.drawLine(QPointF(pt->x - arm, pt->y), QPointF(pt->x + arm, pt->y));
  p.drawLine(QPointF(pt->x, pt->y - arm), QPointF(pt->x, pt->y + arm));
  p.setPen(Qt::NoPen);
  p.setBrush(SEL_SNAP_COL);
  p.drawEllipse(QPointF(pt->x, pt->y), dot, dot);
}

void Canvas::_draw_snap_kind(QPainter&, const G::Point&, const QString&) {}

void Canvas::_draw_alignment_guides(QPainter&, const std::optional<G::Point>&) {}

void Canvas::_draw_guide_line(QPainter& p, const G::Point& a, const G::Point& b, const QColor& col,
                              bool dash) {
  const PainterSave keep(p);
  p.setPen(QPen(col, px_mm(2, k), dash ? Qt::DashLine : Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  const double r = px_mm(3.5, k);
  p.drawEllipse(QPointF(a.x, a.y), r, r);
  p.drawEllipse(QPointF(b.x, b.y), r, r);
}

void Canvas::_draw_pick_cross(QPainter& p, const G::Point& pt) {
  const double arm = px_mm(6, k);
  const PainterSave keep(p);
  p.setPen(QPen(QColor(233, 96, 59, 220), px_mm(1.6, k)));
  p.drawLine(QPointF(pt.x - arm, pt.y), QPointF(pt.x + arm, pt.y));
  p.drawLine(QPointF(pt.x, pt.y - arm), QPointF(pt.x, pt.y + arm));
}

void Canvas::_draw_wall_preview(QPainter& p, const G::Point& a, const G::Point& b) {
  _draw_guide_line(p, a, b, OVL_ORANGE);
}

void Canvas::_draw_rect_preview(QPainter& p, const G::Point& a, const G::Point& b) {
  const PainterSave keep(p);
  p.setPen(QPen(OVL_ORANGE, px_mm(2, k)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)));
}

void Canvas::_draw_arc_preview(QPainter& p, const G::Point& p0, const G::Point& p1,
                               const G::Point& ghost_pt) {
  (void)ghost_pt;
  _draw_guide_line(p, p0, p1, OVL_ORANGE, true);
}

void Canvas::_draw_wall_len_hint(QPainter&, const G::Point&, const G::Point&) {}

void Canvas::_draw_handle(QPainter& p, const G::Point& pt, const QColor& col, double r, bool square) {
  if (!R::ovl::finite(pt.x, pt.y, r)) return;
  const PainterSave keep(p);
  p.setPen(QPen(Qt::white, px_mm(1.4, k)));
  p.setBrush(col);
  if (square)
    p.drawRect(QRectF(pt.x - r, pt.y - r, 2 * r, 2 * r));
  else
    p.drawEllipse(QPointF(pt.x, pt.y), r, r);
}

void Canvas::_draw_wall_highlight(QPainter& p, const std::shared_ptr<M::Wall>& w, const QColor& col,
                                  double width, const std::optional<QColor>& fill) {
  if (!w) return;
  const auto& solids = _wall_solids().solids;
  const auto it = solids.find(w->uid);
  if (it == solids.end() || it->second.empty()) return;
  QColor f;
  if (fill) {
    f = *fill;
  } else {
    // Lightened 34 % towards white, a little more opaque than the edge.
    const auto light = [](int c) { return int(std::lround(c + (255 - c) * 0.34)); };
    f = QColor(light(col.red()), light(col.green()), light(col.blue()),
               std::clamp(int(num::round_int(1.2 * col.alpha())), 30, 120));
  }
  QPolygonF poly;
  for (const auto& q : it->second) poly << QPointF(q.x, q.y);
  const PainterSave keep(p);
  p.setPen(QPen(col, std::max(px_mm(1, k), 0.55 * width)));
  p.setBrush(f);
  p.drawPolygon(poly);
}

void Canvas::_draw_wall_thickness(QPainter&, const M::Wall&) {}

void Canvas::_draw_wall_ramp_note(QPainter&, const M::Wall&, const QColor&) {}

std::pair<std::optional<G::Point>, std::optional<G::Point>> Canvas::_draw_opening_highlight(
    QPainter& p, const M::Wall& w, const M::Opening& op, const QColor& col) {
  if (!(w.length() >= 1.0)) return {};
  const double s0 = op.s, s1 = op.s + op.width;
  const G::Point a = w.point(s0), b = w.point(s1);
  if (!R::ovl::finite(a.x, a.y, b.x, b.y)) return {};
  // The band reaches 10 mm beyond each face; the body lies against the normal.
  const double t = w.thick;
  const G::Point na = w.normal(s0), nb = w.normal(s1);
  QPolygonF band;
  band << QPointF(a.x + na.x * 10, a.y + na.y * 10) << QPointF(b.x + nb.x * 10, b.y + nb.y * 10)
       << QPointF(b.x - nb.x * (t + 10), b.y - nb.y * (t + 10))
       << QPointF(a.x - na.x * (t + 10), a.y - na.y * (t + 10));
  QColor soft = col;
  soft.setAlpha(40);
  const PainterSave keep(p);
  p.setPen(QPen(col, px_mm(2.5, k)));
  p.setBrush(soft);
  p.drawPolygon(band);
  return {a, b};
}

void Canvas::_draw_opening_dims(QPainter&, const M::Wall&, double, double) {}

void Canvas::_draw_opening_preview(QPainter& p, const M::Wall& w, double s, double width,
                                   const std::string& kind) {
  (void)kind;
  M::Opening op;
  op.s = s;
  op.width = width;
  _draw_opening_highlight(p, w, op, QColor(233, 96, 59, 200));
}

void Canvas::_draw_fence_preview(QPainter& p, const M::Wall& w) {
  _draw_wall_highlight(p, _wall_by_uid(w.uid), OVL_PART_WALL, px_mm(3, k));
}

void Canvas::_draw_furn_ghost(QPainter& p, const std::optional<G::Point>& pt) {
  if (!pt || !pending_furn) return;
  const auto [w, d] = _pending_dims(*pending_furn);
  if (!R::ovl::finite(w, d, pt->x, pt->y, furn_rot)) return;
  const PainterSave keep(p);
  p.translate(pt->x, pt->y);
  p.rotate(furn_rot);
  p.setPen(QPen(OVL_ORANGE, px_mm(1.8, k), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(-w / 2, -d / 2, w, d));
}

void Canvas::_draw_furn_sel(QPainter& p, const M::FurnitureItem& f, const QColor& col) {
  (void)col;
  item_frame(p, f, k, 2, QPen(SEL_BLUE_EDGE, px_mm(1.6, k)), SEL_BLUE_FILL);
}

void Canvas::_draw_resize_grips(QPainter& p, const M::FurnitureItem& f, const QColor& ac) {
  const auto sz = item_size(f);
  if (!sz) return;
  const double r = px_mm(RESIZE_HANDLE_PX, k);
  const PainterSave keep(p);
  p.setPen(QPen(ac, px_mm(1.4, k)));
  p.setBrush(Qt::white);
  const auto grip = [&](int sx, int sy) {
    const G::Point c = G::Point{f.cx, f.cy} + G::rotate({sx * sz->first / 2, sy * sz->second / 2}, f.rot);
    if (!R::ovl::finite(c.x, c.y)) return;
    if (sx && sy)
      p.drawRect(QRectF(c.x - r, c.y - r, 2 * r, 2 * r));
    else
      p.drawEllipse(QPointF(c.x, c.y), r, r);
  };
  for (const auto& [sx, sy] : RESIZE_GRIP_CORNERS) grip(sx, sy);
  for (const auto& [sx, sy] : RESIZE_GRIP_EDGES) grip(sx, sy);
}

void Canvas::_draw_furn_mate(QPainter& p, const M::FurnitureItem& g) {
  QColor fill = SEL_BLUE_FILL;
  fill.setAlpha(40);
  item_frame(p, g, k, 2, QPen(SEL_BLUE_EDGE, px_mm(1.3, k), Qt::DashLine), fill);
}

void Canvas::_draw_room_gaps(QPainter&, double, double, double, double, double) {}

// ---- services of hit-testing and placement

void Canvas::_paint_ac_pairs(QPainter&) {}

std::pair<double, double> Canvas::_part_span(const M::Wall& w, const G::Point& pt) {
  const double L = w.length();
  double width = pending_part_w ? *pending_part_w
                                : num::float_or(get(D::buildpart(pending_part.value_or("")), "w"), 900.0);
  width = std::min(width, L - 60.0);
  if (width <= 60.0) width = std::max(60.0, 0.6 * L);
  const double along = G::dot(pt - w.p1(), w.dir());
  const double s = std::clamp(along - width / 2, 0.0, std::max(0.0, L - width));
  return {s, width};
}

void Canvas::_draw_gate_preview(QPainter& p, const std::shared_ptr<M::Wall>& w) {
  _draw_wall_highlight(p, w, OVL_PART_WALL, px_mm(8, k));
}

}  // namespace orvu::canvas
