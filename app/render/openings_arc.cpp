// Windows and openings in arc walls: the cut as a curved band and the window
// lines as polylines sampled along the arc, about one segment per 120 mm.

#include "render/openings.h"

#include "base/num.h"
#include "models/records.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

namespace M = orvu::models;
namespace G = orvu::geom;

namespace orvu::render {

namespace {

// The n lines between consecutive points.
void draw_chain(QPainter& painter, const std::vector<G::Point>& pts) {
  std::vector<QLineF> lines;
  lines.reserve(pts.size());
  // Writing the test as i + 1 < size keeps it right for an empty list, where size - 1 would wrap
  // around.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) lines.emplace_back(_qp(pts[i]), _qp(pts[i + 1]));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

}  // namespace

int _arc_segments(double span) {
  const double k = std::floor(span / 120.0);
  // Short spans, negative ones and NaN all end here, so callers can divide by the result.
  if (!(k >= 2.0)) return 2;
  // The cap is tested before the cast, since converting a double too large for int is undefined. A
  // span of 1000 mm passes through as 8.
  if (k >= OPENING_SEG_MAX) return OPENING_SEG_MAX;
  return static_cast<int>(k);
}

// Samples points and normals once at n + 1 stations, then builds the cut and the window lines from
// those samples, so their vertices line up across the wall. `_paint_opening` sends only windows
// and plain openings here.
void _paint_opening_arc(QPainter& painter, const M::Wall& w, const M::Opening& op, const Value& st,
                        const Rooms& rooms, bool floors) {
  const double L = w.length();
  if (!(L >= 1.0) || !std::isfinite(L)) return;
  const double W = op.width.value(), t = w.thick.value(), s = op.s.value();
  if (!std::isfinite(W) || !std::isfinite(t) || !std::isfinite(s)) return;
  const double s0 = num::py_min(num::py_max(s, 0.0), L - W);
  // Keeps the far end on the wall if rounding carries s0 + W past L.
  const double s1 = num::py_min(L, s0 + W);
  const int n = _arc_segments(s1 - s0);

  std::vector<G::Point> inner, normals;
  inner.reserve(n + 1);
  normals.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    // Both ends are included: from 500 to 1500 with n = 8 the stations are 125 mm apart.
    const double si = s0 + (s1 - s0) * i / n;
    inner.push_back(w.point(si));
    normals.push_back(w.normal(si));
  }
  G::Ring gap = inner;
  // The far edge is added in reverse, so the ring runs around the band instead of crossing it.
  for (int i = n; i >= 0; --i) gap.push_back(inner[i] - normals[i] * t);

  const double smid = (s0 + s1) / 2.0;
  const G::Point mid = w.point(smid), nmid = w.normal(smid);
  const double probe_d = t + 120.0;
  // The middle of the opening alone decides the colour of the whole band.
  painter.fillPath(_path_of(gap), _cut_colour(rooms, mid, nmid, probe_d, st, floors));

  if (op.kind == "opening") {
    painter.setPen(QPen(QColor(60, 60, 60, 200), 0));
    painter.setBrush(Qt::NoBrush);
    std::vector<QPointF> outline;
    outline.reserve(gap.size());
    for (const auto& p : gap) outline.push_back(_qp(p));
    painter.drawPolygon(outline.data(), static_cast<int>(outline.size()));
    return;
  }

  painter.setPen(QPen(QColor(255, 255, 255, 210), 0));
  draw_chain(painter, inner);
  painter.setPen(QPen(QColor(148, 185, 214), 0));
  std::vector<G::Point> pane(inner.size());
  for (int k = 1; k <= 3; ++k) {
    // Each point moves along its own normal, so the pane lines follow the curve at a constant
    // distance.
    for (int i = 0; i <= n; ++i) pane[i] = inner[i] - normals[i] * (t / 4.0 * k);
    draw_chain(painter, pane);
  }
  if (op.variant == "window_louver") {
    painter.setPen(QPen(QColor(120, 155, 185, 230), 0));
    for (int i = 1; i <= 4; ++i) {
      const double si = s0 + (s1 - s0) * i / 5.0;
      // The normal is taken again at each slat, so the slats fan out with the arc.
      const G::Point m = w.normal(si);
      const G::Point c = w.point(si) - m * (t / 2.0);
      painter.drawLine(_qp(c - m * (t * 0.34)), _qp(c + m * (t * 0.34)));
    }
  } else if (op.variant == "window_slide") {
    painter.setPen(QPen(QColor(110, 130, 150, 240), 0));
    const G::Point c = mid - nmid * (t / 2.0);
    painter.drawLine(_qp(c - nmid * (t * 0.4)), _qp(c + nmid * (t * 0.4)));
  }
}

}  // namespace orvu::render
