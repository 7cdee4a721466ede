// Door, window and opening symbols: leaves with knobs and a swing arc, sliding
// panels on their tracks, window frames with casement, sliding or louvre
// lines, and the dashed or arched outline of an opening. Each takes its box
// from (x0, y0) to (x0 + w, y0 + d) and leaves its last pen and brush set.

#include "render/symbols.h"

#include "base/num.h"
#include "render/shapes.h"
#include "render/sym_prims.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orvu::render {

namespace {

void knob(QPainter& p, double cx, double cy, const QColor& acc) {
  p.setPen(Qt::NoPen);
  p.setBrush(acc);
  p.drawEllipse(QPointF(cx, cy), 5, 5);
}

// The window frame, 8 mm in, and its outline pen left set.
void frame(QPainter& p, double x0, double y0, double w, double d, const QColor& main, const QColor& acc) {
  _fill_stroke(p, _rr(x0 + 8, y0 + 8, w - 16, d - 16, 4), main, QPen(acc.darker(115), 0));
}

}  // namespace

void _top_door(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  _fill_stroke(p, _rr(x0 + 10, y0 + 8, w - 20, d - 16, 6), main, QPen(acc.darker(120), 0));
  knob(p, x0 + 18, y0 + 18, acc);
  // Quarter swing about the knob: Qt's integer rectangle, left and top
  // truncated toward zero, the diameter rounded to whole millimetres; a box
  // beyond the int range draws no arc.
  const double R = d - 36;
  p.setPen(QPen(acc.darker(135), 0));
  const double left = x0 + 18 - R, top = y0 + 18 - R;
  if (std::fabs(left) < 1e9 && std::fabs(top) < 1e9 && std::fabs(2 * R) < 1e9) {
    const int side = static_cast<int>(num::round_int(2 * R));
    p.drawArc(static_cast<int>(left), static_cast<int>(top), side, side, 1440, -1440);
  }
}

void _top_door_dbl(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  const QPen pen(acc.darker(120), 0);
  p.fillPath(_rr(x0 + 10, y0 + 8, w / 2 - 14, d - 16, 6), main);
  p.fillPath(_rr(x0 + w / 2 + 4, y0 + 8, w / 2 - 14, d - 16, 6), main);
  p.setPen(pen);
  p.drawPath(_rr(x0 + 10, y0 + 8, w / 2 - 14, d - 16, 6));
  p.drawPath(_rr(x0 + w / 2 + 4, y0 + 8, w / 2 - 14, d - 16, 6));
  knob(p, x0 + w / 2 - 4, y0 + 18, acc);
  p.drawEllipse(QPointF(x0 + w / 2 + 4, y0 + 18), 5, 5);
}

void _top_door_slide(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  p.fillPath(_rr(x0 + 10, y0 + 8, 0.7 * w, d - 16, 6), main);
  p.fillPath(_rr(x0 + 0.3 * w + 4, y0 + 8, 0.7 * w, d - 16, 6), main.darker(112));
  p.setPen(QPen(acc.darker(120), 0));
  p.drawPath(_rr(x0 + 10, y0 + 8, 0.7 * w, d - 16, 6));
  p.drawPath(_rr(x0 + 0.3 * w + 4, y0 + 8, 0.7 * w, d - 16, 6));
  p.setPen(QPen(acc.darker(140), 0));
  p.drawLine(QPointF(x0 + 10, y0 + 10), QPointF(x0 + w - 10, y0 + 10));
  p.drawLine(QPointF(x0 + 10, y0 + d - 10), QPointF(x0 + w - 10, y0 + d - 10));
}

void _top_window(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  frame(p, x0, y0, w, d, main, acc);
  p.drawLine(QPointF(x0 + w / 2, y0 + 10), QPointF(x0 + w / 2, y0 + d - 10));
  p.drawLine(QPointF(x0 + 10, y0 + d / 2), QPointF(x0 + w - 10, y0 + d / 2));
}

void _top_window_slide(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  frame(p, x0, y0, w, d, main, acc);
  p.drawLine(QPointF(x0 + w / 2, y0 + 10), QPointF(x0 + w / 2, y0 + d - 10));
}

std::int64_t _louver_bands(double d) {
  // One band per whole 30 mm of depth, at least 3; a huge depth stops at the mark cap.
  const double q = std::trunc(std::clamp(d / 30.0, 0.0, static_cast<double>(SYM_MARKS_MAX)));
  return std::max<std::int64_t>(3, std::isnan(q) ? 0 : static_cast<std::int64_t>(q));
}

void _top_window_louver(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  frame(p, x0, y0, w, d, main, acc);
  const std::int64_t n = _louver_bands(d);
  for (std::int64_t i = 1; i < n; ++i) {
    const double yy = y0 + 8 + (d - 16) * static_cast<double>(i) / static_cast<double>(n);
    p.drawLine(QPointF(x0 + 12, yy), QPointF(x0 + w - 12, yy));
  }
}

void _top_opening(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)main, (void)opt, (void)item;
  p.setPen(QPen(acc.darker(110), 0, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(x0 + 10, y0 + 10, w - 20, d - 20));
}

void _top_opening_arch(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)main, (void)opt, (void)item;
  p.setPen(QPen(acc.darker(110), 0));
  p.setBrush(Qt::NoBrush);
  const double arc_r = (w - 20) / 2;
  QPainterPath path;
  path.moveTo(x0 + 10, y0 + d - 10);
  path.lineTo(x0 + 10, y0 + 10 + arc_r);
  path.arcTo(QRectF(x0 + 10, y0 + 10, w - 20, 2 * arc_r), 180, -180);
  path.lineTo(x0 + w - 10, y0 + d - 10);
  path.closeSubpath();
  p.drawPath(path);
}

}  // namespace orvu::render
