// Dimension line primitives and the row painter.

#include "render/dims.h"
#include "render/dims_rooms.h"

#include "base/num.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace G = orvu::geom;

namespace orvu::render {

using G::Point;

namespace {

const QColor DIM_LABEL_INK(46, 100, 196, 235);

QPointF qp(Point p) { return {p.x, p.y}; }

}  // namespace

QPen dims_detail::dim_line_pen() { return QPen(QColor(46, 100, 196, 215), 0); }

void _ext_line(QPainter& painter, Point a, Point u, Point v, double hw, double t, double off, double inv,
               double dk) {
  const Point g = a + u * t;
  const double s_in = num::py_max(hw + DIM_EXT_GAP_PX * dk * inv, off - DIM_EXT_IN_PX * dk * inv);
  const double s_out = off + DIM_EXT_OVER_PX * dk * inv;
  painter.drawLine(qp(g + v * s_in), qp(g + v * s_out));
}

void _arrow_at(QPainter& painter, Point tip, Point ud, Point v, double off, double inv, double dk,
               double out) {
  const double reach = DIM_ARROW_PX * dk * inv;
  const Point t = tip + v * off;
  const Point back = ud * -out;
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (double s : {1.0, -1.0}) painter.drawLine(qp(t), qp(t + back * reach + v * (reach * s)));
  painter.restore();
}

void _arrow(QPainter& painter, Point a, Point u, Point v, double t, double off, double inv, double dk,
            double out) {
  _arrow_at(painter, a + u * t, u, v, off, inv, dk, out);
}

TickOuts _tick_outs(const std::vector<double>& ticks, const std::vector<DimSegment>& segs) {
  TickOuts out;
  for (double t : ticks) {
    if (std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == t; })) continue;
    bool fwd = false, back = false;
    for (const auto& s : segs) {
      if (std::fabs(s.t1 - t) < 1e-6) fwd = true;
      if (std::fabs(s.t0 - t) < 1e-6) back = true;
    }
    if (!fwd && !back) (t >= (ticks.front() + ticks.back()) / 2.0 ? fwd : back) = true;
    std::vector<double> dirs;
    if (fwd) dirs.push_back(1.0);
    if (back) dirs.push_back(-1.0);
    out.emplace_back(t, std::move(dirs));
  }
  return out;
}

std::vector<LabelGap> _dim_boxes(const std::vector<DimSegment>& segs, double inv, double dk, bool anchor) {
  const QFontMetrics fm(_dim_font(dk));
  std::vector<LabelGap> out;
  for (const auto& s : segs) {
    const int tw = dims_detail::label_text(fm, s).tw;
    if (!anchor && dims_detail::too_short(s, inv, tw)) continue;
    out.push_back({(s.t0 + s.t1) / 2.0, (tw / 2.0 + DIM_BREAK_PX * dk) * inv});
  }
  return out;
}

void _dim_line_broken(QPainter& painter, Point a, Point u, Point v, const std::vector<double>& ticks,
                      const std::vector<DimSegment>& segs, double off, double inv, double dk,
                      const std::optional<Point>& anchor, const std::vector<Point>& path) {
  std::vector<double> ts = ticks;
  // A tick that is not a number has no place on the line.
  if (std::any_of(ts.begin(), ts.end(), [](double t) { return std::isnan(t); })) return;
  std::sort(ts.begin(), ts.end());
  if (ts.size() < 2 || ts.back() - ts.front() < 1e-6) return;

  std::vector<Point> pts;
  if (!path.empty()) {
    pts.reserve(path.size());
    for (const Point& p : path) pts.push_back(p + v * off);
  } else {
    pts = {a + u * ts.front() + v * off, a + u * ts.back() + v * off};
  }
  std::vector<double> cum(pts.size(), 0.0);
  for (std::size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + G::dist(pts[i - 1], pts[i]);
  const double total = cum.back();
  if (!(total >= 1e-6)) return;
  const double k = total / (ts.back() - ts.front());

  std::vector<std::pair<double, double>> gaps;
  for (const LabelGap& g : _dim_boxes(segs, inv, dk, anchor.has_value())) {
    const double c = (g.tm - ts.front()) * k;
    const double g0 = c - g.half, g1 = c + g.half;
    if (!(g1 > 0.0 && g0 < total)) continue;
    gaps.emplace_back(num::py_max(0.0, g0), num::py_min(total, g1));
  }
  std::sort(gaps.begin(), gaps.end());

  const auto at = [&](double s) {
    s = num::py_max(0.0, num::py_min(total, s));
    std::size_t i = 1;
    while (i < pts.size() - 1 && cum[i] < s) ++i;
    const double d = cum[i] - cum[i - 1];
    const double w = d < 1e-9 ? 0.0 : (s - cum[i - 1]) / d;
    return pts[i - 1] + (pts[i] - pts[i - 1]) * w;
  };
  const auto piece = [&](double s0, double s1) {
    if (s1 - s0 <= 1e-6) return;
    Point prev = at(s0);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      if (cum[i] > s0 && cum[i] < s1) {
        painter.drawLine(qp(prev), qp(pts[i]));
        prev = pts[i];
      }
    }
    painter.drawLine(qp(prev), qp(at(s1)));
  };
  double cur = 0.0;
  for (const auto& [g0, g1] : gaps) {
    if (g0 > cur) piece(cur, g0);
    cur = num::py_max(cur, g1);
  }
  piece(cur, total);
}

void _paint_dim_row(QPainter& painter, Point a, Point u, Point v, double hw, const std::vector<double>& ticks,
                    const std::vector<DimSegment>& segs, double off, double lab, double inv,
                    const std::optional<Point>& anchor, double dk, const std::vector<Point>& path,
                    bool marks) {
  if (segs.empty()) return;
  painter.setPen(dims_detail::dim_line_pen());
  if (marks)
    for (double t : ticks) _ext_line(painter, a, u, v, hw, t, off, inv, dk);
  _dim_line_broken(painter, a, u, v, ticks, segs, off, inv, dk, anchor, path);
  if (marks)
    for (const auto& [t, dirs] : _tick_outs(ticks, segs))
      for (double d : dirs) _arrow(painter, a, u, v, t, off, inv, dk, d);

  // Labels stay upright: a row pointing left reads like one pointing right.
  double ang = std::atan2(u.y, u.x) * (180.0 / std::numbers::pi);
  if ((ang > 90.0 && ang <= 180.0) || (ang >= -180.0 && ang < -90.0)) ang += 180.0;
  const QFont font = _dim_font(dk);
  const QFontMetrics fm(font);
  for (const auto& s : segs) {
    const auto [text, tw] = dims_detail::label_text(fm, s);
    Point c;
    if (anchor) {
      c = *anchor + v * lab;
    } else {
      if (dims_detail::too_short(s, inv, tw)) continue;
      c = a + u * ((s.t0 + s.t1) / 2.0) + v * lab;
    }
    const int th = fm.height();
    painter.save();
    painter.translate(qp(c));
    painter.rotate(ang);
    painter.scale(inv, inv);
    painter.setFont(font);
    painter.setPen(QPen(DIM_LABEL_INK));
    painter.drawText(QRectF(-tw / 2.0, -th / 2.0, tw, th), Qt::AlignCenter, text);
    painter.restore();
  }
}

}  // namespace orvu::render
