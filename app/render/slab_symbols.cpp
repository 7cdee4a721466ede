// Inner marks of slab boards and timber-floor pieces: lines along the item's
// long axis (local x on a tie), a fixed inset short of each end, in cosmetic
// pens of the accent colour. The dispatch lays the box under them and its
// outline over them; these painters set the pen and leave it, never the brush.

#include "render/symbols.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace orvu::render {

namespace {

// A box that cannot be drawn (a size from a file that is not a finite number) gets no marks.
bool drawable(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void set_pen(QPainter& p, const QColor& acc, int darker, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(acc.darker(darker), 0);
  pen.setStyle(style);
  p.setPen(pen);
}

// The line across the short side at `across` (a coordinate), along the long axis.
void long_line(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, double across,
               double inset) {
  if (w >= d)
    p.drawLine(QPointF(x0 + inset, across), QPointF(x1 - inset, across));
  else
    p.drawLine(QPointF(across, y0 + inset), QPointF(across, y1 - inset));
}

// Lines at fractions `ts` of the short side, measured from its low edge.
void long_lines(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                std::initializer_list<double> ts, double inset) {
  for (double t : ts) long_line(p, x0, y0, x1, y1, w, d, w >= d ? y0 + d * t : x0 + w * t, inset);
}

}  // namespace

void _top_slab_pc(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, const QColor&,
                  const QColor& acc, const Value&, const models::FurnitureItem*) {
  if (!drawable({x0, y0, x1, y1, w, d})) return;
  set_pen(p, acc, 140, Qt::DashLine);
  long_lines(p, x0, y0, x1, y1, w, d, {0.38, 0.62}, 8.0);
}

void _top_slab_wood(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, const QColor&,
                    const QColor& acc, const Value&, const models::FurnitureItem*) {
  if (!drawable({x0, y0, x1, y1, w, d})) return;
  set_pen(p, acc, 110);
  long_lines(p, x0, y0, x1, y1, w, d, {0.3, 0.5, 0.7}, 10.0);
}

void _top_woodfloor(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, const QColor&,
                    const QColor& acc, const Value&, const models::FurnitureItem*) {
  if (!drawable({x0, y0, x1, y1, w, d})) return;
  set_pen(p, acc, 120);
  long_line(p, x0, y0, x1, y1, w, d, w >= d ? (y0 + y1) / 2 : (x0 + x1) / 2, 8.0);
}

void _top_woodfloor_log(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                        const QColor& main, const QColor& acc, const Value& opt,
                        const models::FurnitureItem* item) {
  if (!drawable({x0, y0, x1, y1, w, d})) return;
  _top_woodfloor(p, x0, y0, x1, y1, w, d, main, acc, opt, item);
  // An end circle touches both long sides and keeps 2 mm clear of its end.
  const double r = std::min(w, d) / 2;
  set_pen(p, acc, 120);
  if (w >= d) {
    const double ym = (y0 + y1) / 2;
    p.drawEllipse(QPointF(x0 + r + 2, ym), r, r);
    p.drawEllipse(QPointF(x1 - r - 2, ym), r, r);
  } else {
    const double xm = (x0 + x1) / 2;
    p.drawEllipse(QPointF(xm, y0 + r + 2), r, r);
    p.drawEllipse(QPointF(xm, y1 - r - 2), r, r);
  }
}

void _top_woodfloor_deck(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                         const QColor& main, const QColor& acc, const Value& opt,
                         const models::FurnitureItem* item) {
  _top_slab_wood(p, x0, y0, x1, y1, w, d, main, acc, opt, item);
}

}  // namespace orvu::render
