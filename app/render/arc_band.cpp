/*
 * Builds the closed outline of a ring sector as one polygon, out along the outer arc and back
 * along the inner one.
 */
#include "render/arc_band.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

QPainterPath _arc_band_path(double cx, double cy, double r_in, double r_out, double a0, double a1, int seg) {
  seg = std::max(1, seg);
  const double k = std::numbers::pi / 180.0;
  QPolygonF poly;
  poly.reserve(2 * (seg + 1));
  for (int i = 0; i <= seg; ++i) {
    const double a = (a0 + (a1 - a0) * i / seg) * k;
    poly << QPointF(cx + r_out * std::cos(a), cy + r_out * std::sin(a));
  }
  // The inner arc runs from a1 back to a0, so each end closes with a straight edge; starting at a0
  // again would cross the band.
  for (int i = 0; i <= seg; ++i) {
    const double a = (a1 + (a0 - a1) * i / seg) * k;
    poly << QPointF(cx + r_in * std::cos(a), cy + r_in * std::sin(a));
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  return path;
}

}  // namespace orvu::render
