// Structural part symbols: square, round, octagonal and decorative pillars,
// the beam band, and the smoke duct, floor hole, pipe cover and bay seat.
// Each sets its own pens before its first stroke and never sets a brush for
// its outlines (the painter carries none on entry).

#include "render/symbols.h"

#include "base/num.h"
#include "render/shapes.h"
#include "render/sym_prims.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

// Draws top-view symbols for structural parts with a QPainter, each fitted to the box that starts
// at x0, y0 and measures w by d. Most symbols build a path, pass it to body() for the fill and
// outline, then add detail lines on top. body() leaves its pen set on the painter, and several
// symbols draw their details with that same pen, so a pen change placed in between alters the
// later strokes. Pens of width 0 stay one pixel wide at every zoom.
void _fill_stroke(QPainter& p, const QPainterPath& path, const QColor& fill, const QPen& pen) {
  p.fillPath(path, fill);
  p.setPen(pen);
  p.drawPath(path);
}

namespace {

// The usual body: filled in `main`, stroked in the accent darkened by `darker`.
void body(QPainter& p, const QPainterPath& path, const QColor& main, const QColor& acc, int darker) {
  _fill_stroke(p, path, main, QPen(acc.darker(darker), 0));
}

}  // namespace

// Corners lie on the circle of radius r, turned by 22.5 degrees so that flat sides face the axes.
// With r = 100 the first corner is at about (cx + 92.4, cy + 38.3), and the flats lie 92.4 from
// the centre.
std::vector<QPointF> _oct_pts(double cx, double cy, double r) {
  const double rot = std::numbers::pi / 8.0;
  std::vector<QPointF> pts;
  pts.reserve(8);
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4.0 + rot;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return pts;
}

void _top_pillar(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  body(p, _rr(x0 + 10, y0 + 10, w - 20, d - 20, 6), main, acc, 120);
  // Uses the pen body() left behind. The cross ends 18 inside the box, 8 short of the outline at
  // 10.
  p.drawLine(QPointF(x0 + w / 2, y0 + 18), QPointF(x0 + w / 2, y0 + d - 18));
  p.drawLine(QPointF(x0 + 18, y0 + d / 2), QPointF(x0 + w - 18, y0 + d / 2));
}

void _top_pillar_round(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  const double r = std::min(w, d) / 2 - 8, cx = x0 + w / 2, cy = y0 + d / 2;
  p.fillPath(_circ(cx, cy, r), main);
  p.setPen(QPen(acc.darker(120), 0));
  p.drawEllipse(QPointF(cx, cy), r, r);
  const double inner = r - std::max(3.0, 0.18 * r);
  // The ring is dropped when r is 5 or less. For a 400 by 300 box r is 142 and the ring 116.44;
  // the minimum gap of 3 takes over below r of about 16.7.
  if (inner > 2.0) p.drawEllipse(QPointF(cx, cy), inner, inner);
  p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
  p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
}

void _top_pillar_oct(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  const double r = std::min(w, d) / 2 - 8, cx = x0 + w / 2, cy = y0 + d / 2;
  const std::vector<QPointF> pts = _oct_pts(cx, cy, r);
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(pts.begin(), pts.end())));
  path.closeSubpath();
  body(p, path, main, acc, 120);
  p.setPen(QPen(acc.darker(150), 0));
  // Corners i and i + 4 are opposite, so four lines join all eight.
  for (int i = 0; i < 4; ++i) p.drawLine(pts[i], pts[i + 4]);
}

void _top_pillar_deco(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  body(p, _rr(x0 + 8, y0 + 8, w - 16, d - 16, 8), main, acc, 120);
  const double r = std::min(w, d) / 2 - 12, cx = x0 + w / 2, cy = y0 + d / 2;
  const double ri = std::max(2.0, 0.62 * r);
  p.setPen(QPen(acc.darker(140), 0));
  p.drawEllipse(QPointF(cx, cy), ri, ri);
  // Qt's pen of the dash style alone: black, 1 mm wide, scaling with the view.
  p.setPen(Qt::DashLine);
  const double rd = std::max(2.0, ri - 4.0);
  p.drawEllipse(QPointF(cx, cy), rd, rd);
  // Replaces the dashed pen, which would otherwise draw the corner lines too.
  p.setPen(QPen(acc.darker(120), 0));
  // Scaling by k puts each line's start on the inner circle at 45 degrees. With r = 138 a line
  // runs from about 60.5 to 133.9 off the centre on both axes.
  const double k = std::sqrt(0.5);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      p.drawLine(QPointF(cx + sx * ri * k, cy + sy * ri * k), QPointF(cx + sx * r * 0.97, cy + sy * r * 0.97));
}

void _top_beam(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  // The band stops growing at 60, reached when d is 116. With d = 66 it is 30 wide and starts 18
  // below y0.
  const double band = std::min(60.0, 0.6 * (d - 16));
  const double yy = y0 + (d - band) / 2;
  body(p, _rr(x0 + 8, yy, w - 16, band, 4), main, acc, 120);
}

void _top_pipe_cover(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  body(p, _rr(x0 + 8, y0 + 8, w - 16, d - 16, 14), main, acc, 120);
  p.setPen(QPen(QColor(255, 255, 255, 90), 0));
  p.drawLine(QPointF(x0 + w / 2, y0 + 12), QPointF(x0 + w / 2, y0 + d - 12));
}

void _top_smoke_duct(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  body(p, _rr(x0 + 10, y0 + 10, w - 20, d - 20, 14), main, acc, 120);
  const double r = 0.3 * std::min(w, d);
  // Keeps the circle an outline, since drawEllipse fills with whatever brush is set.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(x0 + w / 2, y0 + d / 2), r, r);
}

void _top_bay_seat(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  body(p, _rr(x0 + 8, y0 + 8, w - 16, d - 16, 8), main, acc, 120);
  p.setPen(QPen(QColor(255, 255, 255, 140), 0));
  p.drawLine(QPointF(x0 + 14, y0 + d - 32), QPointF(x0 + w - 14, y0 + d - 32));
}

void _top_floor_hole(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)main, (void)opt, (void)item;
  p.setPen(QPen(acc.darker(110), 0, Qt::DashLine));
  // The hole stays see-through: no path is filled, main goes unused, and drawRect would fill with
  // a leftover brush.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x0 + 10, y0 + 10, w - 20, d - 20));
  p.setPen(QPen(acc.darker(135), 0));
  p.drawLine(QPointF(x0 + 14, y0 + 14), QPointF(x0 + w - 14, y0 + d - 14));
  p.drawLine(QPointF(x0 + w - 14, y0 + 14), QPointF(x0 + 14, y0 + d - 14));
}

}  // namespace orvu::render
