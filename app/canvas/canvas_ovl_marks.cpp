// Snap marks, alignment guides, guide lines and the pick cross; the length,
// angle and ramp hints of walls; handles, resize grips, opening and wall
// highlights and the thickness tag. Each sets the pen and brush it needs;
// those that draw text save and restore the painter around it.

#include "canvas/canvas.h"
#include "canvas/canvas_ovl_calc.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "geom/bits.h"
#include "models/project.h"
#include "render/overlay_px.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace R = orvu::render;

namespace {

QPointF qp(const G::Point& p) { return {p.x, p.y}; }

bool ok(const G::Point& p) { return R::ovl::finite(p.x, p.y); }

// A copy of the painter's font at a pixel size.
QFont px_font(const QPainter& p, int px, bool bold) {
  QFont f = p.font();
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

}  // namespace

// ---- snap marks and guides

void Canvas::_draw_snap_mark(QPainter& p, const std::optional<G::Point>& pt) {
  if (!pt || !ok(*pt)) return;
  // All sizes go through px_mm, so the mark does not change with the zoom: cross arms of 5 px, a
  // ring at 8 px and a solid dot of 1.8 px.
  const double r = px_mm(5, k);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(SEL_SNAP_COL, px_mm(1.6, k)));
  p.drawEllipse(qp(*pt), r + px_mm(3, k), r + px_mm(3, k));
  p.drawLine(QPointF(pt->x - r, pt->y), QPointF(pt->x + r, pt->y));
  p.drawLine(QPointF(pt->x, pt->y - r), QPointF(pt->x, pt->y + r));
  p.setBrush(SEL_SNAP_COL);
  p.setPen(Qt::NoPen);
  p.drawEllipse(qp(*pt), px_mm(1.8, k), px_mm(1.8, k));
}

// Writes the kind of snap on a white plate, 9 px right of and below the point, so that it stays
// clear of the ring of _draw_snap_mark.
void Canvas::_draw_snap_kind(QPainter& p, const G::Point& pt, const QString& kind) {
  if (kind.isEmpty() || !ok(pt)) return;
  const PainterSave keep(p);
  p.translate(pt.x + px_mm(9, k), pt.y + px_mm(9, k));
  // From here one unit is one screen pixel, which is why the font, its metrics and the box use
  // plain pixel numbers.
  p.scale(1.0 / k, 1.0 / k);
  p.setFont(px_font(p, 11, true));
  const QFontMetricsF fm(p.font());
  const double tw = fm.horizontalAdvance(kind), th = fm.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 225));
  p.drawRoundedRect(QRectF(-3, -2, tw + 6, th + 4), 3, 3);
  p.setPen(QColor(24, 128, 74, 255));
  p.drawText(QRectF(0, 0, tw, th), Qt::AlignLeft | Qt::AlignVCenter, kind);
}

void Canvas::_draw_alignment_guides(QPainter& p, const std::optional<G::Point>& g) {
  if (!g || !ok(*g)) return;
  // The pixel reach grows in millimetres as the view zooms out; when zoomed in, SNAP_DIST_MM keeps
  // it from shrinking further.
  const double thr = std::max(SNAP_PX / k, SNAP_DIST_MM);
  p.setPen(QPen(QColor(38, 168, 96, 150), px_mm(1, k), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  for (const auto& s : ovlc::alignment_guides(project.walls(), *g, thr))
    if (ok(s.a) && ok(s.b)) p.drawLine(qp(s.a), qp(s.b));
}

void Canvas::_draw_guide_line(QPainter& p, const G::Point& a, const G::Point& b, const QColor& col, bool dash) {
  if (!ok(a) || !ok(b)) return;
  p.setPen(QPen(col, px_mm(2, k), dash ? Qt::DashLine : Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  p.drawLine(qp(a), qp(b));
  // The dots at both ends keep the pen set above, so a dashed line also gets dashed dot outlines.
  p.setBrush(col);
  const double r = px_mm(3.5, k);
  p.drawEllipse(qp(a), r, r);
  p.drawEllipse(qp(b), r, r);
}

void Canvas::_draw_pick_cross(QPainter& p, const G::Point& pt) {
  if (!ok(pt)) return;
  const double r = px_mm(6, k);
  p.setPen(QPen(QColor(233, 96, 59, 220), px_mm(1.6, k)));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(pt.x - r, pt.y), QPointF(pt.x + r, pt.y));
  p.drawLine(QPointF(pt.x, pt.y - r), QPointF(pt.x, pt.y + r));
}

// ---- wall hints

void Canvas::_draw_wall_ramp_note(QPainter& p, const M::Wall& w, const std::optional<QColor>& col) {
  // Marks the two end heights of a ramped wall: a filled dot with `height` at p1 and a hollow one
  // with `h2` at p2. Other walls, and those under 1 mm, get nothing.
  if (!w.is_ramp() || !(w.length() >= 1.0)) return;
  const QColor c = col.value_or(QColor(60, 60, 60));
  const G::Point d = w.dir(), n{d.y, -d.x};
  // The 320 is in world millimetres, so the marks keep their place in the plan while their own
  // size stays in pixels.
  const std::array<G::Point, 2> q = {w.p1() + n * 320.0, w.p2() + n * 320.0};
  const std::array<double, 2> hs = {w.height.value(), w.h2.value()};
  if (!ok(q[0]) || !ok(q[1])) return;
  const PainterSave keep(p);
  for (int i = 0; i < 2; ++i) {
    p.setPen(QPen(c, px_mm(1.6, k)));
    p.setBrush(i == 0 ? QBrush(c) : QBrush(Qt::NoBrush));
    p.drawEllipse(qp(q[i]), px_mm(5, k), px_mm(5, k));
  }
  // The scale comes after the dots, which are placed in millimetres. The text positions below must
  // therefore be multiplied by k: x = 2000 at k = 0.1 becomes 200.
  p.scale(1.0 / k, 1.0 / k);
  p.setFont(px_font(p, 12, true));
  const QFontMetricsF fm(p.font());
  for (int i = 0; i < 2; ++i) {
    const QString text = ovlc::int_text(hs[i]);
    const double tx = q[i].x * k, ty = q[i].y * k, tw = fm.horizontalAdvance(text);
    const QRectF box(tx - tw / 2 - 3, ty + 4, tw + 6, fm.height());
    p.setBrush(Qt::NoBrush);
    p.fillRect(box, QColor(255, 255, 255, 215));
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
  }
}

void Canvas::_draw_wall_angle_hint(QPainter& p, const std::optional<G::Point>& a, const std::optional<G::Point>& b) {
  // Only a is tested here; angle_hint itself refuses differences that are not finite, which covers
  // b.
  if (!a || !b || !ok(*a)) return;
  const auto h = ovlc::angle_hint(*a, *b);
  if (!h) return;
  const PainterSave keep(p);
  p.setPen(QPen(QColor(120, 120, 120, 160), px_mm(1.4, k), Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  // The level reference line, running from a to the x of b; the arc spans from it to the wall.
  p.drawLine(qp(*a), QPointF(b->x, a->y));
  p.setPen(QPen(QColor(80, 80, 80, 200), px_mm(1.6, k)));
  p.drawArc(QRectF(a->x - h->r, a->y - h->r, 2 * h->r, 2 * h->r), h->start16, h->span16);
  p.scale(1.0 / k, 1.0 / k);
  // The text sits on the arc's bisector, 18 px beyond the radius: ref 180 and span -45 put it at
  // 157.5 degrees. The radius is in millimetres, so it is multiplied by k to match the scaled
  // painter.
  const double mid = (h->ref + h->span / 2) * std::numbers::pi / 180.0;
  const double rd = h->r * k;
  const double tx = a->x * k + (rd + 18) * std::cos(mid), ty = a->y * k + (rd + 18) * std::sin(mid);
  p.setPen(QColor(60, 60, 60));
  p.setFont(px_font(p, 12, false));
  const QFontMetricsF fm(p.font());
  p.drawText(QPointF(tx - fm.horizontalAdvance(h->text) / 2, ty + fm.ascent() / 2), h->text);
}

void Canvas::_draw_wall_len_hint(QPainter& p, const G::Point& a, const G::Point& b) {
  const double L = G::dist(a, b);
  if (!(L >= 1.0) || !std::isfinite(L)) return;
  const G::Point u = (b - a) * (1.0 / L), m = (a + b) * 0.5, n{-u.y, u.x};
  // Half the thickness of a new wall plus 14 px keeps the text outside the wall body at any zoom.
  const double off = _wall_t() / 2 + px_mm(14, k);
  _draw_len_label(p, m.x + n.x * off, m.y + n.y * off, u.x, u.y, ovlc::int_text(L));
}

// Draws a text centred on (lx, ly) along the direction (ux, uy). The order of translate, rotate
// and scale matters: the point is in millimetres, while the text box around the new origin is in
// pixels.
void Canvas::_draw_len_label(QPainter& p, double lx, double ly, double ux, double uy, const QString& text) {
  if (!R::ovl::finite(lx, ly, ux, uy)) return;
  const PainterSave keep(p);
  p.translate(lx, ly);
  p.rotate(ovlc::upright_deg(ux, uy));
  p.scale(1.0 / k, 1.0 / k);
  p.setFont(px_font(p, 12, true));
  p.setPen(QColor(60, 60, 60));
  const QFontMetricsF fm(p.font());
  const double tw = fm.horizontalAdvance(text), th = fm.height();
  p.drawText(QRectF(-tw / 2, -th / 2, tw, th), Qt::AlignCenter, text);
}

// ---- handles, grips and highlights

void Canvas::_draw_handle(QPainter& p, const G::Point& pt, const QColor& col, double r, bool square) {
  // r is in millimetres and callers convert it beforehand; only the white outline is converted
  // here.
  if (!R::ovl::finite(pt.x, pt.y, r)) return;
  p.setBrush(col);
  p.setPen(QPen(QColor(255, 255, 255), px_mm(1.4, k)));
  if (square)
    p.drawRect(QRectF(pt.x - r, pt.y - r, 2 * r, 2 * r));
  else
    p.drawEllipse(qp(pt), r, r);
}

void Canvas::_draw_resize_grips(QPainter& p, const M::FurnitureItem& f, const QColor& ac) {
  const double r = px_mm(RESIZE_HANDLE_PX, k);
  // A grip that moves both axes is a corner and is drawn square; one that moves a single axis is
  // round.
  for (const Grip& g : _resize_grips(&f)) _draw_handle(p, g.at, ac, r, g.sx != 0 && g.sy != 0);
}

// Frames an opening and returns its two ends on the wall line, so the caller can go on from them.
// Both are empty when the wall is under 1 mm long or a corner is not finite, and nothing is drawn
// then.
std::pair<std::optional<G::Point>, std::optional<G::Point>> Canvas::_draw_opening_highlight(
    QPainter& p, const M::Wall& w, const M::Opening& op, const QColor& col) {
  const double L = w.length();
  if (!(L >= 1.0)) return {};
  const double width = op.width;
  // Pushes the opening back onto the wall: on L = 3000 a width of 900 at 2500 is drawn from 2100.
  const double s0 = std::min(std::max(op.s.value(), 0.0), L - width);
  // One normal, taken at the middle of the opening, serves both ends, so on a curved wall the
  // frame remains a straight-sided quad.
  const G::Point n = w.normal(s0 + width / 2), o{-n.x, -n.y};
  const G::Point a0 = w.point(s0), a1 = w.point(s0 + width);
  // The frame reaches 10 mm past both faces: thickness 240 gives -10 to 250.
  const double t_in = -10.0, t_out = w.thick.value() + 10.0;
  const std::array<G::Point, 4> quad = {a0 + o * t_in, a1 + o * t_in, a1 + o * t_out, a0 + o * t_out};
  for (const auto& q : quad)
    if (!ok(q)) return {};
  QPolygonF poly;
  for (const auto& q : quad) poly << qp(q);
  QColor soft = col;
  soft.setAlpha(40);
  p.setBrush(soft);
  p.setPen(QPen(col, px_mm(2.5, k)));
  p.drawPolygon(poly);
  return {a0, a1};
}

using G::same_bits;

// Returns the wall's outline grown by pad, in millimetres. A missing wall, an outline of fewer
// than three points or a coordinate that is not finite gives an empty path, and these cases leave
// the memo untouched.
QPainterPath Canvas::_wall_hi_path(const std::shared_ptr<M::Wall>& w, double pad) {
  QPainterPath path;
  if (!w) return path;
  G::Ring solid = _wall_solid_of(w);
  if (solid.size() < 3) return path;
  QPolygonF poly;
  for (const auto& q : solid) {
    if (!ok(q)) return path;
    poly << qp(q);
  }
  // The path follows from the outline and the pad alone, and its union and
  // simplification cost more than the rest of a highlight: the same outline
  // (every coordinate equal) and pad give the path made before.
  for (const HiPathMemo& m : _hi_paths)
    if (same_bits(m.pad, pad) && same_bits(m.solid, solid)) return m.path;
  constexpr std::size_t HI_PATHS_KEPT = 8;
  path.addPolygon(poly);
  path.closeSubpath();
  // Overlapping parts are merged before stroking, so that no inner edges show up in the drawn
  // outline.
  path = path.simplified();
  if (pad > 0) {
    QPainterPathStroker st;
    // Half of a stroke falls outside the outline, so growing by pad takes twice the width: 15 mm
    // needs 30. The miter join keeps corners pointed where a round join would blunt them.
    st.setWidth(2 * pad);
    st.setJoinStyle(Qt::MiterJoin);
    st.setCapStyle(Qt::FlatCap);
    path = path.united(st.createStroke(path)).simplified();
  }
  // Drops the path stored first, not the one used least recently, since a hit above does not
  // reorder the list. The memo so never holds more than eight entries after this call.
  if (_hi_paths.size() >= HI_PATHS_KEPT) _hi_paths.erase(_hi_paths.begin());
  _hi_paths.push_back({std::move(solid), pad, path});
  return path;
}

// Fills and outlines the wall's path grown by 15 mm. Without an explicit fill the colour is
// derived from the outline.
void Canvas::_draw_wall_highlight(QPainter& p, const std::shared_ptr<M::Wall>& w, const QColor& col, double width,
                                  const std::optional<QColor>& fill) {
  if (!w) return;
  const QPainterPath path = _wall_hi_path(w, 15.0);
  // The pen takes 0.55 of the given width but at least one screen pixel: at k = 0.1 a width of 100
  // gives 55 mm, and a width of 10 is raised to 10 mm from 5.5.
  p.setPen(QPen(col, std::max(1.0 / k, width * 0.55)));
  p.setBrush(fill.value_or(ovlc::derived_fill(col)));
  p.drawPath(path);
}

void Canvas::_draw_wall_thickness(QPainter& p, const M::Wall& w) {
  const double t = w.thick.value();
  if (!(t > 0)) return;
  G::Point anchor, u;
  if (w.is_arc()) {
    const double L = w.length();
    u = w.dir(L / 2);
    // The arc branch starts from the middle of the wall line and steps half the thickness across
    // it, to land in the middle of the body; the straight branch takes the midpoint of the axis.
    anchor = w.point(L / 2) + G::Point{u.y, -u.x} * (t / 2);
  } else {
    const auto ax = w.axis();
    anchor = (ax[0] + ax[1]) * 0.5;
    u = w.dir();
  }
  const QString text = ovlc::int_text(t);
  if (!ok(anchor) || !ok(u) || text.isEmpty()) return;
  const PainterSave keep(p);
  p.translate(qp(anchor));
  p.rotate(ovlc::upright_deg(u.x, u.y));
  p.scale(1.0 / k, 1.0 / k);
  // A default font is used instead of the painter's, so the tag does not depend on what was drawn
  // before.
  QFont f;
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const double tw = fm.horizontalAdvance(text), th = fm.height();
  const auto pass = [&](double dx, double dy, const QColor& c) {
    p.setPen(c);
    p.drawText(QRectF(-tw / 2 - 2 + dx, -th / 2 - 1 + dy, tw + 4, th + 2), Qt::AlignCenter, text);
  };
  // The dark copy goes first, one pixel right and down, and the white text over it; the shadow
  // keeps the number readable on light fills.
  pass(1, 1, QColor(20, 48, 110, 200));
  pass(0, 0, QColor(255, 255, 255, 245));
}

}  // namespace orvu::canvas
