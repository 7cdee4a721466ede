// Stair symbols: straight flights and steps with their treads, L and U stairs
// with landings, the spiral disc and the curved half ring, and the annular
// band path the curved stair is made of.

#include "render/symbols.h"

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

namespace {

double rad(double deg) { return deg * std::numbers::pi / 180.0; }

// A straight run: the inset body, n - 1 treads cutting the inset run into n
// steps, and the centre line from (cx, ya) to (cx, yb).
void flight(QPainter& p, double x0, double y0, double w, double d, const QColor& main, const QColor& acc,
            double radius, std::int64_t n, double ya, double yb) {
  _fill_stroke(p, _rr(x0 + 8, y0 + 8, w - 16, d - 16, radius), main, QPen(acc.darker(115), 0));
  for (std::int64_t i = 1; i < n; ++i) {
    // Treads divide the depth left after the 8 mm insets: d = 1216 with n = 10 puts them 120
    // apart. The loop leaves out both ends, where the body outline already runs.
    const double yy = y0 + 8 + (d - 16) * static_cast<double>(i) / static_cast<double>(n);
    p.drawLine(QPointF(x0 + 12, yy), QPointF(x0 + w - 12, yy));
  }
  p.drawLine(QPointF(x0 + w / 2, ya), QPointF(x0 + w / 2, yb));
}

// The closed outline through `pts`.
QPainterPath outline(std::initializer_list<QPointF> pts) {
  QPainterPath path;
  auto it = pts.begin();
  // Reads the first point unconditionally, so the list must not be empty; the two callers pass six
  // and eight points.
  path.moveTo(*it);
  for (++it; it != pts.end(); ++it) path.lineTo(*it);
  path.closeSubpath();
  return path;
}

// The L: the first leg down the x0 side, the corner landing at (x0, y1), the
// second leg along the y1 side; fw is the flight width.
QPainterPath stair_l_path(double ax0, double ay0, double ax1, double ay1, double fw) {
  return outline({QPointF(ax0, ay0), QPointF(ax0 + fw, ay0), QPointF(ax0 + fw, ay1 - fw), QPointF(ax1, ay1 - fw),
                  QPointF(ax1, ay1), QPointF(ax0, ay1)});
}

// The U, open towards y0: two legs fw wide joined by the landing band along y1.
QPainterPath stair_u_path(double ax0, double ay0, double ax1, double ay1, double fw) {
  return outline({QPointF(ax0, ay0), QPointF(ax0 + fw, ay0), QPointF(ax0 + fw, ay1 - fw),
                  QPointF(ax1 - fw, ay1 - fw), QPointF(ax1 - fw, ay0), QPointF(ax1, ay0), QPointF(ax1, ay1),
                  QPointF(ax0, ay1)});
}

// The painter and _shaped_body both take the flight width from here, which keeps the drawn L and
// the returned body the same shape.
double stair_l_fw(double w, double d) { return std::min(w, d) * 0.42; }
// Two legs of 0.4 w leave a gap of 0.2 w less the insets: for w = 2000 the legs are 800 each and
// the gap is 384.
double stair_u_fw(double w) { return w * 0.4; }

}  // namespace

std::int64_t _stair_steps(double d) {
  // One step per 120 mm of inset depth, clamped while still a double so the cast below stays in
  // range. d = 3000 gives 24.87 and so 24 steps; d = 500 gives 4, which the minimum lifts to 6.
  const double q = std::trunc(std::clamp((d - 16) / 120, 0.0, static_cast<double>(SYM_MARKS_MAX)));
  // NaN passes through both clamp and trunc, so it is turned into 0 here before the cast and ends
  // up as 6 steps.
  return std::max<std::int64_t>(6, std::isnan(q) ? 0 : static_cast<std::int64_t>(q));
}

void _top_stair(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  flight(p, x0, y0, w, d, main, acc, 4, _stair_steps(d), y0 + 8, y0 + d - 8);
}

void _top_steps(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  // Steps are three whatever the depth, and their centre line stops 12 mm from the box edge where
  // the stair's stops 8 mm from it.
  flight(p, x0, y0, w, d, main, acc, 3, 3, y0 + d - 12, y0 + 12);
}

void _top_stair_l(ORVU_SYMBOL_ARGS) {
  (void)opt, (void)item;
  const double ax0 = x0 + 8.0, ay0 = y0 + 8.0, ax1 = x1 - 8.0, ay1 = y1 - 8.0;
  const double fw = stair_l_fw(w, d);
  _fill_stroke(p, stair_l_path(ax0, ay0, ax1, ay1, fw), main, QPen(acc.darker(118), 0));
  const int n = 5;
  // The minimum of 1 keeps the run positive when the landing takes up the whole leg; a negative
  // run would carry the treads back past the start of the leg.
  const double run = std::max(1.0, ay1 - fw - ay0);
  for (int i = 1; i < n; ++i) {
    // run * i is worked out first and is a double, so dividing by the int n loses no fraction.
    const double yy = ay0 + run * i / n;
    p.drawLine(QPointF(ax0 + 4, yy), QPointF(ax0 + fw - 2, yy));
  }
  p.drawRect(QRectF(ax0, ay1 - fw, fw, fw));
  const double run2 = std::max(1.0, ax1 - ax0 - fw);
  for (int i = 1; i < n; ++i) {
    // The treads of the second leg are counted from the inner side of the landing, at ax0 + fw, so
    // none falls on the landing itself.
    const double xx = ax0 + fw + run2 * i / n;
    p.drawLine(QPointF(xx, ay1 - fw + 4), QPointF(xx, ay1 - 2));
  }
  // The centre line follows the first leg only, from the middle of the landing to 6 mm short of
  // its open end.
  p.drawLine(QPointF(ax0 + fw / 2, ay1 - fw / 2), QPointF(ax0 + fw / 2, ay0 + 6));
}

void _top_stair_u(ORVU_SYMBOL_ARGS) {
  (void)opt, (void)item, (void)d;
  const double ax0 = x0 + 8.0, ay0 = y0 + 8.0, ax1 = x1 - 8.0, ay1 = y1 - 8.0;
  const double fw = stair_u_fw(w);
  _fill_stroke(p, stair_u_path(ax0, ay0, ax1, ay1, fw), main, QPen(acc.darker(118), 0));
  const int n = 5;
  const double run = std::max(1.0, ay1 - fw - ay0);
  for (int i = 1; i < n; ++i) {
    const double yy = ay0 + run * i / n;
    p.drawLine(QPointF(ax0 + 4, yy), QPointF(ax0 + fw - 2, yy));
    // Mirror of the tread above: 4 mm clear of the outer side and 2 mm of the inner one.
    p.drawLine(QPointF(ax1 - fw + 2, yy), QPointF(ax1 - 4, yy));
  }
  p.drawLine(QPointF(ax0, ay1 - fw), QPointF(ax1, ay1 - fw));
  // The flight widths cancel, so this is the middle of the body. The line therefore runs in the
  // gap between the legs and stops 4 mm before the landing.
  const double mid = (ax0 + fw + ax1 - fw) / 2;
  p.drawLine(QPointF(mid, ay0 + 4), QPointF(mid, ay1 - fw - 4));
}

std::optional<QPainterPath> _shaped_body(std::string_view kind, double w, double d) {
  // The same 8 mm insets as in the L and U painters, applied to a box centred on 0. Change them
  // together or the returned body no longer matches the drawing.
  const double ax0 = -w / 2 + 8.0, ay0 = -d / 2 + 8.0, ax1 = w / 2 - 8.0, ay1 = d / 2 - 8.0;
  if (kind == "stair_l") return stair_l_path(ax0, ay0, ax1, ay1, stair_l_fw(w, d));
  if (kind == "stair_u") return stair_u_path(ax0, ay0, ax1, ay1, stair_u_fw(w));
  return std::nullopt;
}

QPainterPath _arc_band_path(double cx, double cy, double r_in, double r_out, double a0, double a1, int seg) {
  seg = std::max(seg, 1);  // the sweep is divided by it
  QPolygonF pts;
  // Each arc contributes seg + 1 points, both ends included.
  pts.reserve(2 * seg + 2);
  for (int i = 0; i <= seg; ++i) {
    const double a = rad(a0 + (a1 - a0) * i / seg);
    pts << QPointF(cx + r_out * std::cos(a), cy + r_out * std::sin(a));
  }
  // The inner arc is walked backwards so that the outline goes round the band; in the forward
  // direction its edges would cross.
  for (int i = seg; i >= 0; --i) {
    const double a = rad(a0 + (a1 - a0) * i / seg);
    pts << QPointF(cx + r_in * std::cos(a), cy + r_in * std::sin(a));
  }
  QPainterPath path;
  path.addPolygon(pts);
  path.closeSubpath();
  return path;
}

void _top_stair_spiral(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  const double cx = x0 + w / 2, cy = y0 + d / 2, r = std::min(w, d) / 2 - 10;
  p.fillPath(_circ(cx, cy, r), main.lighter(104));
  p.setPen(QPen(acc.darker(118), 0));
  p.drawEllipse(QPointF(cx, cy), r, r);
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    // Fourteen lines about 25.7 degrees apart, the first pointing to y0, each running from the hub
    // at 0.22 r to the rim.
    const double a = rad(-90 + 360.0 * i / n);
    p.drawLine(QPointF(cx + 0.22 * r * std::cos(a), cy + 0.22 * r * std::sin(a)),
               QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(cx, cy), 0.22 * r, 0.22 * r);
}

void _top_stair_curve(ORVU_SYMBOL_ARGS) {
  (void)x1, (void)y1, (void)opt, (void)item;
  const double cx = x0 + w / 2, cy = y0 + d / 2;
  const double ro = std::min(w, d) / 2 - 10, ri = ro * 0.38;
  // The end is written as 380 and not 20 so that interpolation sweeps 180 degrees forward through
  // 270. Sines are added with y down, so angles grow clockwise here and the ring bulges towards
  // y0.
  const double a0 = 200.0, a1 = 380.0;
  _fill_stroke(p, _arc_band_path(cx, cy, ri, ro, a0, a1), main.lighter(103), QPen(acc.darker(118), 0));
  const int n = 10;
  // Nine treads 18 degrees apart, from 218 to 362; the two ends are already edges of the band.
  for (int i = 1; i < n; ++i) {
    const double a = rad(a0 + (a1 - a0) * i / n);
    p.drawLine(QPointF(cx + ri * std::cos(a), cy + ri * std::sin(a)),
               QPointF(cx + ro * std::cos(a), cy + ro * std::sin(a)));
  }
  p.setBrush(Qt::NoBrush);
  // A full circle, so the inner edge continues round the side where the band is open.
  p.drawEllipse(QPointF(cx, cy), ri, ri);
}

}  // namespace orvu::render
