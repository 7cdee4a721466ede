// Building parts drawn by kind: railings (a rounded band, the kind's infill
// and posts), ground holes (the border ring and the dark opening) and wall
// niches. These painters set pen and brush without a save of their own; the
// item painter's save and restore around each item contains them.

#include "render/symbols.h"

#include "base/num.h"
#include "data/holes.h"
#include "data/tables_structure.h"
#include "geom/hole.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_marks.h"
#include "render/sym_prims.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render {

namespace {

// The band along the whole railing, ry · d thick (at least 10): returns its centre line.
double _rail_bar(QPainter& p, double x0, double y0, double w, double d, const QColor& col, double ry) {
  const double cy = (y0 + y0 + d) / 2.0;
  const double th = num::py_max(10.0, d * ry);
  p.fillPath(_rr(x0, cy - th / 2.0, w, th, th / 2.0), col);
  return cy;
}

// Posts flush with both ends and evenly between, at most `gap` apart, ph · d across.
void _rail_posts(QPainter& p, double x0, double y0, double y1, double w, double d, const QColor& col,
                 double gap, double ph) {
  const RailPosts posts = rail_posts(x0, w, gap);
  const double cy = (y0 + y1) / 2.0;
  const double hh = num::py_max(12.0, d * ph) / 2.0;
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  for (double cx : posts.cx) p.drawRect(QRectF(cx - posts.pw / 2.0, cy - hh, posts.pw, 2.0 * hh));
}

// Lines across the rail at the n + 1 bar positions, ± reach about cy.
void rail_bars(QPainter& p, double x0, double w, double cy, double reach, std::int64_t n) {
  for (std::int64_t i = 0; i <= n; ++i) {
    const double x = x0 + w * static_cast<double>(i) / static_cast<double>(n);
    p.drawLine(QPointF(x, cy - reach), QPointF(x, cy + reach));
  }
}

// The part of the painter's local plane that reaches the device, inside the
// clip; empty when the transform cannot be undone.
QRectF seen_rect(const QPainter& p) {
  bool ok = false;
  const QTransform inv = p.combinedTransform().inverted(&ok);
  const QPaintDevice* dev = p.device();
  if (!ok || !dev) return {};
  QRectF r = inv.mapRect(QRectF(0, 0, dev->width(), dev->height()));
  if (p.hasClipping()) r = r.intersected(p.clipBoundingRect());
  return r;
}

// Device pixels per local millimetre along x.
double px_per_mm_x(const QPainter& p) {
  const QTransform t = p.combinedTransform();
  return std::hypot(t.m11(), t.m12());
}

}  // namespace

void _top_rail_glass(QPainter& p, double x0, double y0, double, double y1, double w, double d, const QColor& main,
                     const QColor& acc, const Value&, const M::FurnitureItem*) {
  if (!finite_all({x0, y0, y1, w, d})) return;
  const double cy = _rail_bar(p, x0, y0, w, d, main, 0.34);
  const double gh = num::py_max(8.0, 0.3 * d);
  const QRectF panel(x0 + 0.03 * w, cy - gh / 2.0, 0.94 * w, gh);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(acc.red(), acc.green(), acc.blue(), 150));
  p.drawRect(panel);
  p.setPen(QPen(main.darker(140), 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(panel);
  _rail_posts(p, x0, y0, y1, w, d, main.darker(135), 1100.0, 0.8);
}

void _top_rail_vert(QPainter& p, double x0, double y0, double, double y1, double w, double d, const QColor& main,
                    const QColor& acc, const Value&, const M::FurnitureItem*) {
  if (!finite_all({x0, y0, y1, w, d})) return;
  const double cy = _rail_bar(p, x0, y0, w, d, main, 0.26);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(acc.lighter(115), 0));
  rail_bars(p, x0, w, cy, 0.32 * d, rail_bays(w, 220.0));
  _rail_posts(p, x0, y0, y1, w, d, main.darker(130), 1100.0, 0.86);
}

void _top_rail_iron(QPainter& p, double x0, double y0, double, double y1, double w, double d, const QColor& main,
                    const QColor& acc, const Value&, const M::FurnitureItem*) {
  if (!finite_all({x0, y0, y1, w, d})) return;
  const double cy = _rail_bar(p, x0, y0, w, d, main, 0.24);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(acc.lighter(110), 0));
  const std::int64_t n = rail_bays(w, 300.0);
  const double bay = w / static_cast<double>(n);
  // A disc fills at most its bay: discs of a deep railing never pile up on each other.
  const double r = num::py_max(16.0, num::py_min(0.3 * d, bay / 2.0));
  const double reach = num::py_max(0.3 * d, r);
  // Only what reaches the device is drawn: the bays in sight, and where they
  // are closer than a pixel, the solid strips that their marks merge into.
  const QRectF seen = seen_rect(p);
  if (!(seen.bottom() >= cy - reach && seen.top() <= cy + reach)) return;
  const double from = num::py_max(0.0, std::floor((seen.left() - r - x0) / bay));
  const double to = num::py_min(static_cast<double>(n), std::ceil((seen.right() + r - x0) / bay));
  if (!(from <= to)) return;
  if (bay * px_per_mm_x(p) < 1.0) {
    const double a = x0 + bay * from, b = x0 + bay * to;
    p.fillRect(QRectF(a, cy - 0.3 * d, b - a, 0.6 * d), acc.lighter(110));
    p.setPen(QPen(acc, 0));
    p.setBrush(acc);
    p.drawRect(QRectF(a, cy - r, b - a, 2.0 * r));
    return;
  }
  const auto i0 = static_cast<std::int64_t>(from), i1 = static_cast<std::int64_t>(to);
  for (std::int64_t i = i0; i <= i1; ++i) {
    const double x = x0 + w * static_cast<double>(i) / static_cast<double>(n);
    p.drawLine(QPointF(x, cy - 0.3 * d), QPointF(x, cy + 0.3 * d));
  }
  p.setPen(QPen(acc, 0));
  p.setBrush(acc);
  for (std::int64_t i = i0; i < i1; ++i)
    p.drawEllipse(QPointF(x0 + w * (static_cast<double>(i) + 0.5) / static_cast<double>(n), cy), r, r);
}

void _top_rail_wood(QPainter& p, double x0, double y0, double, double y1, double w, double d, const QColor& main,
                    const QColor& acc, const Value&, const M::FurnitureItem*) {
  if (!finite_all({x0, y0, y1, w, d})) return;
  const double cy = _rail_bar(p, x0, y0, w, d, main, 0.4);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(acc.darker(115), 0));
  for (double f : {-0.26, 0.26}) _pl_ln(p, x0 + 0.03 * w, cy + f * d, x0 + 0.97 * w, cy + f * d);
  _rail_posts(p, x0, y0, y1, w, d, main.darker(125), 900.0, 0.92);
}

namespace {

// The hole's border: the item's own when it reads as a number above 0, else
// the default. A border that is no number at all (hand-edited text) must not
// stop the storey's paint, so it reads as the default too.
double border_of(const M::FurnitureItem* item) {
  if (!item) return D::HOLE_BORDER_DEF;
  try {
    return D::hole_border(*item);
  } catch (const std::exception&) {
    return D::HOLE_BORDER_DEF;
  }
}

// The outline as a closed path: its stroke draws the edge back to the first point too.
QPainterPath closed_path(const G::Ring& pts) {
  QPainterPath path = _path_of(pts);
  if (!pts.empty()) path.closeSubpath();
  return path;
}

}  // namespace

void _top_ground_hole(QPainter& p, double, double, double, double, double w, double d, const QColor& main,
                      const QColor& acc, const Value& opt, const M::FurnitureItem* item) {
  if (!finite_all({w, d})) return;
  const std::string shape = D::hole_shape_kind(get(opt, "kind"));
  const double b = border_of(item);
  const G::Ring outer = G::hole_outline(shape, w, d);
  const G::Ring inner = G::hole_outline(shape, w - 2.0 * b, d - 2.0 * b);
  const bool opening = G::polygon_area(inner) > 1.0;
  const QPainterPath outer_path = closed_path(outer), inner_path = closed_path(inner);
  p.setPen(Qt::NoPen);
  p.fillPath(outer_path, main);
  if (opening) p.fillPath(inner_path, QColor(52, 47, 41));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(acc, 0));
  p.drawPath(outer_path);
  if (opening) p.drawPath(inner_path);
}

void _top_niche(QPainter& p, double x0, double y0, double, double y1, double w, double d, const QColor& main,
                const QColor& acc, const Value&, const M::FurnitureItem*) {
  if (!finite_all({x0, y0, y1, w, d})) return;
  const QPainterPath recess = _rr(x0 + 10, y0 + 10, w - 20, d - 20, 6);
  p.fillPath(recess, main);
  p.setPen(QPen(acc.darker(120), 0));
  p.drawPath(recess);
  p.setPen(QPen(QColor(255, 255, 255, 150), 0));
  p.drawRect(QRectF(x0 + 0.2 * w, y0 + 0.2 * d, 0.6 * w, 0.6 * d));
  const double r = num::py_min(w, d) * 0.46;
  const double cx = x0 + 10, cy = y1 - 10;
  QPainterPath arc;
  for (int i = 0; i <= 12; ++i) {
    const double a = 7.5 * i * std::numbers::pi / 180.0;
    const QPointF pt(cx + r * std::cos(a), cy - r * std::sin(a));
    if (i == 0) arc.moveTo(pt);
    else arc.lineTo(pt);
  }
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.fillPath(_circ(0, 0, 26), QColor(196, 208, 214));
  p.fillPath(_circ(-0.28 * w, -0.28 * d, 24), acc);
}

}  // namespace orvu::render
