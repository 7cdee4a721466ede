// Dimension line primitives and the row painter.

#include "render/dims.h"
#include "render/dims_rooms.h"
#include "render/floors.h"
#include "render/label_room.h"

#include "base/num.h"
#include "models/records.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace G = orvu::geom;

namespace orvu::render {

using G::Point;

namespace {

const QColor DIM_LABEL_INK(46, 100, 196, 235);

QPointF qp(Point p) { return {p.x, p.y}; }

}  // namespace

// Width 0 makes the pen cosmetic: the line stays one device pixel wide at every zoom.
QPen dims_detail::dim_line_pen() { return QPen(QColor(46, 100, 196, 215), 0); }

namespace {

thread_local bool t_paint_all = false;

// Device pixels of pad around a row's lines and labels: a cosmetic line's
// antialiased edge, and the rounding of positions to the raster.
constexpr double AA_PAD_PX = 3.0;
// Glyph overhang beyond the label's advance and line height, in label heights.
constexpr double GLYPH_PAD = 0.5;

// Unit, perpendicular directions (well within rounding): the only frames
// whose labels are boxed along u and v.
bool orthonormal(Point u, Point v) {
  // NaN fails these comparisons as well, so a broken frame counts as not orthonormal and band()
  // then keeps the row.
  return std::fabs(dims_detail::dot2(u, u) - 1.0) <= 1e-6 &&
         std::fabs(dims_detail::dot2(v, v) - 1.0) <= 1e-6 && std::fabs(dims_detail::dot2(u, v)) <= 1e-6;
}

}  // namespace

// The former value is kept, not just cleared at the end, so that nested scopes work: the inner one
// ending leaves the outer one in force.
_DimsPaintAll::_DimsPaintAll() : prev_(t_paint_all) { t_paint_all = true; }
_DimsPaintAll::~_DimsPaintAll() { t_paint_all = prev_; }

namespace dims_detail {

// Works out the device area in plan coordinates and the pads for the tests below. Each early
// return leaves area_ empty, and with no area every test answers true, so a transform or scale
// that can't be handled costs time but loses no row.
Reach::Reach(const QPainter& painter, double inv, double dk) : inv_(inv), dk_(dk), fm_(_dim_font(dk)) {
  if (t_paint_all || !std::isfinite(inv) || !std::isfinite(dk)) return;
  const QTransform t = painter.combinedTransform();
  if (t.type() == QTransform::TxProject) return;  // a box maps to no box
  bool invertible = false;
  const QTransform back = t.inverted(&invertible);
  if (!invertible) return;
  // Rows are left out by the device alone, not by the part of it a repaint
  // reaches: their texts give way to one another the same in either paint.
  const auto area = _painted_area(painter, false);
  if (!area) return;
  // The Frobenius norm bounds how far one device pixel reaches on the plan.
  const double px = std::sqrt(back.m11() * back.m11() + back.m12() * back.m12() + back.m21() * back.m21() +
                              back.m22() * back.m22());
  half_th_ = fm_.height() / 2.0 * std::fabs(inv);
  // At 0.1 pixels per mm without rotation the inverse has 10 on its diagonal, so px is sqrt(200),
  // about 14.1 mm, and the first term about 42 mm. That is more than the true 30 mm, which only
  // makes the test more cautious.
  pad_ = AA_PAD_PX * px + GLYPH_PAD * fm_.height() * std::fabs(inv);
  arrow_ = std::fabs(DIM_ARROW_PX * dk * inv);
  if (!std::isfinite(pad_) || !std::isfinite(half_th_) || !std::isfinite(arrow_)) return;
  // Set last, once all pads are known to be finite, because a filled area_ is what switches the
  // tests on.
  area_ = area;
}

// True unless the box, grown by r and the pad, lies wholly beyond one edge of the area. With the
// left edge at 0 and a total growth of 42, a box ending at x = -50 is out and one ending at -40 is
// kept. Numbers that are not finite keep it.
bool Reach::box(double x0, double y0, double x1, double y1, double r) const {
  if (!area_) return true;
  if (!finite(x0) || !finite(y0) || !finite(x1) || !finite(y1) || !finite(r)) return true;
  const QRectF& A = *area_;
  // The slack grows with the coordinates, since rounding errors do: far from the origin a fixed
  // tolerance would be lost.
  const double slack =
      1e-9 * (std::fabs(x0) + std::fabs(y0) + std::fabs(x1) + std::fabs(y1) + std::fabs(r) +
              std::fabs(A.left()) + std::fabs(A.top()) + std::fabs(A.right()) + std::fabs(A.bottom()));
  r += pad_ + slack;
  return !(x1 + r < A.left() || x0 - r > A.right() || y1 + r < A.top() || y0 - r > A.bottom());
}

// Tests a rectangle laid along the row's own directions, t along u and s along v from a. It is
// tighter than box() for slanted rows, whose upright bounding box would cover much empty plan.
bool Reach::band(Point a, Point u, Point v, double t0, double t1, double s0, double s1) const {
  if (!area_) return true;
  if (!finite(a) || !finite(t0) || !finite(t1) || !finite(s0) || !finite(s1)) return true;
  if (!orthonormal(u, v)) return true;
  // Separating axes of the area's box and of the parallelogram a + u t + v s,
  // grown by the pad (a little more for the frame's rounding).
  const double grow = pad_ * 1.01;
  const double ht = (t1 - t0) / 2.0 * (1.0 + 1e-5) + grow, hs = (s1 - s0) / 2.0 * (1.0 + 1e-5) + grow;
  const Point c = a + u * ((t0 + t1) / 2.0) + v * ((s0 + s1) / 2.0);
  const QRectF& A = *area_;
  const Point C{A.center().x(), A.center().y()};
  const double HX = A.width() / 2.0, HY = A.height() / 2.0;
  if (!finite(c) || !finite(ht) || !finite(hs) || !finite(HX) || !finite(HY)) return true;
  const Point d = c - C;
  const double slack = 1e-9 * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(C.x) + std::fabs(C.y) + ht + hs +
                               std::fabs(HX) + std::fabs(HY));
  // Two convex shapes are apart when, along some axis, their centres lie further apart than their
  // half-extents together. Along x, a row of half-length 300 and an area of half-width 500 span
  // 800, so centres 900 apart prove a gap.
  const auto apart = [&](Point n) {
    const double span =
        ht * std::fabs(dot2(u, n)) + hs * std::fabs(dot2(v, n)) + HX * std::fabs(n.x) + HY * std::fabs(n.y);
    return std::fabs(dot2(d, n)) > span + slack;
  };
  // The edge normals of both shapes are the only axes that need trying: two for the area and two
  // for the row.
  return !(apart({1.0, 0.0}) || apart({0.0, 1.0}) || apart({-u.y, u.x}) || apart({-v.y, v.x}));
}

// Gives the lowest and highest position along v that a row's extension lines, arrowheads and, if
// asked for, labels take up. It must follow _ext_line and _arrow_at: a mark drawn further out
// there but not counted here could vanish at the edge of the device.
std::pair<double, double> Reach::across(double hw, double off, double lab, bool labels) const {
  // As _ext_line and _arrow_at place them.
  const double s_in = num::py_max(hw + DIM_EXT_GAP_PX * dk_ * inv_, off - DIM_EXT_IN_PX * dk_ * inv_);
  const double s_out = off + DIM_EXT_OVER_PX * dk_ * inv_;
  double lo = std::min({s_in, s_out, off - arrow_}), hi = std::max({s_in, s_out, off + arrow_});
  if (labels) {
    lo = std::min(lo, lab - half_th_);
    hi = std::max(hi, lab + half_th_);
  }
  return {lo, hi};
}

// Half the text's diagonal, so the circle holds the label at any rotation. A text of 40 by 30
// pixels gives 25 pixels, or 250 mm at inv = 10.
double Reach::label_radius(const DimSegment& s) const {
  const double tw = label_text(fm_, s).tw, th = fm_.height();
  return std::hypot(tw, th) / 2.0 * std::fabs(inv_);
}

// Answers whether any part of the row may show, trying the straight band, the anchored labels and
// the curved path in turn and stopping at the first that reaches the area. A value that is not
// finite counts as reaching.
bool Reach::row(Point a, Point u, Point v, double hw, const std::vector<double>& ticks,
                const std::vector<DimSegment>& segs, double off, double lab,
                const std::optional<Point>& anchor, const std::vector<Point>& path) const {
  if (!area_) return true;
  if (!finite(hw) || !finite(off) || !finite(lab)) return true;
  // Along u: the ticks with their arrowheads, and the segments an unanchored
  // label stays within (a label is left out where its segment is shorter than its text).
  double t0 = std::numeric_limits<double>::infinity(), t1 = -t0;
  for (double t : ticks) {
    if (!finite(t)) return true;
    t0 = std::min(t0, t);
    t1 = std::max(t1, t);
  }
  if (!anchor)
    for (const DimSegment& s : segs) {
      if (!finite(s.t0) || !finite(s.t1)) return true;
      t0 = std::min({t0, s.t0, s.t1});
      t1 = std::max({t1, s.t0, s.t1});
    }
  // With no ticks or segments the limits are still infinite and crossed, so there is no band to
  // test.
  if (t0 <= t1) {
    const auto [s0, s1] = across(hw, off, lab, !anchor);
    if (band(a, u, v, t0 - arrow_, t1 + arrow_, s0, s1)) return true;
  }
  // Anchored labels all stand at the one anchor, away from the positions along u, so they are
  // tested by circle and were left out of the band above.
  if (anchor) {
    const Point c = *anchor + v * lab;
    for (const DimSegment& s : segs)
      if (box(c.x, c.y, c.x, c.y, label_radius(s))) return true;
  }
  if (!path.empty()) {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Point& p : path) {
      const Point q = p + v * off;
      if (!finite(q)) return true;
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    if (box(x0, y0, x1, y1, 0.0)) return true;
  }
  return false;
}

// Tests n stacked rows at once as the union of their extents across, so that a caller can drop a
// whole stack with one question. For n = 0 the limits stay infinite and band() answers true.
bool Reach::stack(Point a, Point u, Point v, double base, double t0, double t1, int n) const {
  if (!area_) return true;
  double s0 = std::numeric_limits<double>::infinity(), s1 = -s0;
  for (int i = 0; i < n; ++i) {
    const auto [off, lab] = _dim_stack_base(base, inv_, i, dk_);
    const auto [lo, hi] = across(base, off, lab, true);
    s0 = std::min(s0, lo);
    s1 = std::max(s1, hi);
  }
  const double slack = 1.0 + 1e-9 * (std::fabs(t0) + std::fabs(t1));
  return band(a, u, v, t0 - slack - arrow_, t1 + slack + arrow_, s0, s1);
}

// One circle radius covers all marks of an arc row. The arrowheads count with twice arrow_ because
// their strokes run back and sideways by the same amount, about 1.41 times arrow_ for unit
// directions. A v longer than one stretches the radius; a shorter one doesn't shrink it.
bool Reach::arc(const std::vector<Point>& path, const std::vector<Point>& ends, Point anchor, Point v,
                double hw, double off, double lab, double L) const {
  if (!area_) return true;
  // Everything lies within r of a path point, an end or the anchor.
  const double r =
      std::max({std::fabs(hw + DIM_EXT_GAP_PX * dk_ * inv_), std::fabs(off + DIM_EXT_OVER_PX * dk_ * inv_),
                std::fabs(off) + 2.0 * arrow_, std::fabs(lab) + label_radius({0.0, L, L, {}})}) *
      std::max(1.0, std::sqrt(dot2(v, v)));
  double x0 = anchor.x, y0 = anchor.y, x1 = anchor.x, y1 = anchor.y;
  for (const auto* pts : {&path, &ends})
    for (const Point& p : *pts) {
      if (!finite(p)) return true;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  return box(x0, y0, x1, y1, r);
}

// Box of the middles of the straight walls, none when there are none. It is remembered by the
// list's address, not its contents: a list changed in place would still get the old box. The
// reference returned is to that memory, so asking about another list changes what it shows.
const std::optional<G::Bbox>& Reach::middles(const models::WallList& walls) const {
  if (mids_of_ == &walls) return mids_;
  mids_of_ = &walls;
  mids_.reset();
  for (const auto& g : walls) {
    if (!g || g->is_arc()) continue;
    const auto [ga1, ga2] = g->axis();
    const Point m{(ga1.x + ga2.x) / 2.0, (ga1.y + ga2.y) / 2.0};
    if (!finite(m)) continue;
    if (!mids_) {
      mids_ = G::Bbox{m.x, m.y, m.x, m.y};
      continue;
    }
    mids_->min_x = std::min(mids_->min_x, m.x);
    mids_->min_y = std::min(mids_->min_y, m.y);
    mids_->max_x = std::max(mids_->max_x, m.x);
    mids_->max_y = std::max(mids_->max_y, m.y);
  }
  return mids_;
}

}  // namespace dims_detail

void _ext_line(QPainter& painter, Point a, Point u, Point v, double hw, double t, double off, double inv,
               double dk) {
  const Point g = a + u * t;
  // The line starts a gap beyond the face, but no further back from the dimension line than the
  // inner length. Rows stacked far out thus get short ticks rather than lines all the way from the
  // wall.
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
  // Two strokes run back from the tip at 45 degrees. With ud = (1, 0), v = (0, 1), out = 1 and a
  // reach of 100 they end at (-100, 100) and (-100, -100) from it.
  for (double s : {1.0, -1.0}) painter.drawLine(qp(t), qp(t + back * reach + v * (reach * s)));
  painter.restore();
}

void _arrow(QPainter& painter, Point a, Point u, Point v, double t, double off, double inv, double dk,
            double out) {
  _arrow_at(painter, a + u * t, u, v, off, inv, dk, out);
}

// A tick gets an arrow forward when a segment ends there and one backward when a segment starts
// there. Ticks 0, 1000, 3000 with segments 0-1000 and 1000-3000 give {-1}, {1, -1} and {1}.
TickOuts _tick_outs(const std::vector<double>& ticks, const std::vector<DimSegment>& segs) {
  TickOuts out;
  for (double t : ticks) {
    if (std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == t; })) continue;
    bool fwd = false, back = false;
    for (const auto& s : segs) {
      if (std::fabs(s.t1 - t) < 1e-6) fwd = true;
      if (std::fabs(s.t0 - t) < 1e-6) back = true;
    }
    // A tick that no segment touches still gets one arrow, pointing outward from the middle of the
    // row.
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
    // The same test as in paint_row, so the line is not broken for a label that is left out there;
    // anchored labels skip it in both.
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
  // Sorting needs comparable values, which is why NaN was turned away first; a row without length
  // has nothing to draw.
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
  // Turns row positions into lengths along the drawn line. Ticks 0 to 3000 on a path 3300 long
  // give k = 1.1, so a label at 1500 breaks it at 1650. The half-width is not scaled, as the text
  // keeps its size.
  const double k = total / (ts.back() - ts.front());

  std::vector<std::pair<double, double>> gaps;
  for (const LabelGap& g : _dim_boxes(segs, inv, dk, anchor.has_value())) {
    const double c = (g.tm - ts.front()) * k;
    const double g0 = c - g.half, g1 = c + g.half;
    if (!(g1 > 0.0 && g0 < total)) continue;
    gaps.emplace_back(num::py_max(0.0, g0), num::py_min(total, g1));
  }
  std::sort(gaps.begin(), gaps.end());

  // Finds the point at length s along the line by interpolating within its stretch. Repeated path
  // points make a stretch of no length, where the weight is 0 instead of a division by zero. A
  // positive total means there are at least two points.
  const auto at = [&](double s) {
    s = num::py_max(0.0, num::py_min(total, s));
    std::size_t i = 1;
    while (i < pts.size() - 1 && cum[i] < s) ++i;
    const double d = cum[i] - cum[i - 1];
    const double w = d < 1e-9 ? 0.0 : (s - cum[i - 1]) / d;
    return pts[i - 1] + (pts[i] - pts[i - 1]) * w;
  };
  // Draws the stretch from s0 to s1, bending at each path point strictly between them, so a curved
  // line keeps its shape around the gaps.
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
  // Sweeps over the sorted gaps and draws what lies between. Gaps 400-600 and 550-800 on a line of
  // 1000 overlap: it draws 0-400, moves on to 600 and then 800, and ends with 800-1000.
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
  // Makes a Reach for this one row; a caller with several rows can call paint_row with a shared
  // one and save the work.
  dims_detail::paint_row(painter, dims_detail::Reach(painter, inv, dk), a, u, v, hw, ticks, segs, off, lab,
                         inv, anchor, dk, path, marks);
}

void dims_detail::paint_row(QPainter& painter, const Reach& reach, Point a, Point u, Point v, double hw,
                            const std::vector<double>& ticks, const std::vector<DimSegment>& segs, double off,
                            double lab, double inv, const std::optional<Point>& anchor, double dk,
                            const std::vector<Point>& path, bool marks) {
  if (segs.empty()) return;
  // Set before the reach test, so the painter is left with this pen whether the row is drawn or
  // skipped.
  painter.setPen(dims_detail::dim_line_pen());
  if (!reach.row(a, u, v, hw, ticks, segs, off, lab, anchor, path)) return;

  // Labels stay upright: a row pointing left reads like one pointing right.
  double ang = std::atan2(u.y, u.x) * (180.0 / std::numbers::pi);
  // Adding half a turn rights the text: a row pointing left has 180, which becomes 360, and 135
  // becomes 315, the same as -45. Exactly 90 and -90 stay as they are.
  if ((ang > 90.0 && ang <= 180.0) || (ang >= -180.0 && ang < -90.0)) ang += 180.0;
  const QFont font = _dim_font(dk);
  const QFontMetrics fm(font);
  const int th = fm.height();
  // Each label's place first: on its line, else a line's height to either
  // side, else left out where earlier labels hold every place. The line
  // breaks only for labels that stay on it.
  struct Placed {
    QString text;
    int tw;
    Point c;
    QPointF shift;
  };
  std::vector<Placed> placed;
  std::vector<DimSegment> on_line;
  for (const auto& s : segs) {
    auto [text, tw] = dims_detail::label_text(fm, s);
    Point c;
    if (anchor) {
      c = *anchor + v * lab;
    } else {
      if (dims_detail::too_short(s, inv, tw)) continue;
      c = a + u * ((s.t0 + s.t1) / 2.0) + v * lab;
    }
    // The painter is moved into the label's own frame, where text sizes in pixels hold, just to
    // ask for a place; the text is drawn later in the same frame.
    painter.save();
    painter.translate(qp(c));
    painter.rotate(ang);
    painter.scale(inv, inv);
    const double step = th + 2.0;
    const auto at = place_label(painter, QRectF(-tw / 2.0, -th / 2.0, tw, th),
                                {QPointF(), QPointF(0.0, -step), QPointF(0.0, step)});
    painter.restore();
    if (!at) continue;
    // A zero shift means the label stayed on the line. Only those segments go to the line painter,
    // so it runs unbroken past labels that moved aside.
    if (at->isNull()) on_line.push_back(s);
    placed.push_back({std::move(text), tw, c, *at});
  }

  // Without marks the extension lines and arrowheads are left out, while the dimension line and
  // labels are still drawn.
  if (marks)
    for (double t : ticks) _ext_line(painter, a, u, v, hw, t, off, inv, dk);
  _dim_line_broken(painter, a, u, v, ticks, on_line, off, inv, dk, anchor, path);
  if (marks)
    for (const auto& [t, dirs] : _tick_outs(ticks, segs))
      for (double d : dirs) _arrow(painter, a, u, v, t, off, inv, dk, d);

  // Texts come last so that no line of this row is drawn over them. The frame must match the one
  // used for placing, or the shift would point elsewhere.
  for (const Placed& l : placed) {
    painter.save();
    painter.translate(qp(l.c));
    painter.rotate(ang);
    painter.scale(inv, inv);
    painter.setFont(font);
    painter.setPen(QPen(DIM_LABEL_INK));
    painter.drawText(QRectF(-l.tw / 2.0, -th / 2.0, l.tw, th).translated(l.shift), Qt::AlignCenter, l.text);
    painter.restore();
  }
}

}  // namespace orvu::render
