/*
 * Decides whether and where segments and unbounded lines meet, using cross products.
 * segs_intersect checks the sides on which the ends lie and leaves the point to lines_cross, while
 * seg_intersect answers only yes or no and also accepts collinear segments that overlap.
 */
#include "geom/intersect.h"

#include <algorithm>
#include <cmath>

namespace orvu::geom {

double cross(const Point& o, const Point& p, const Point& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

std::optional<Point> segs_intersect(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double o1 = cross(a, b, c), o2 = cross(a, b, d);
  const double o3 = cross(c, d, a), o4 = cross(c, d, b);
  // A zero product passes, so an end lying on the other line still yields a point. Collinear pairs
  // pass too and are dropped by the determinant limit in lines_cross.
  if (o1 * o2 > 0 || o3 * o4 > 0) return std::nullopt;
  return lines_cross(a, b, c, d, 1e-9);
}

std::optional<Point> lines_cross(const Point& a, const Point& b, const Point& c, const Point& d, double min_den) {
  const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
  const double x3 = c.x, y3 = c.y, x4 = d.x, y4 = d.y;
  const double den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
  if (std::abs(den) < min_den) return std::nullopt;
  // The diagonals (0, 0)-(10, 10) and (0, 10)-(10, 0) give den = -200 and the point (5, 5).
  const double px = ((x1 * y2 - y1 * x2) * (x3 - x4) - (x1 - x2) * (x3 * y4 - y3 * x4)) / den;
  const double py = ((x1 * y2 - y1 * x2) * (y3 - y4) - (y1 - y2) * (x3 * y4 - y3 * x4)) / den;
  return Point{px, py};
}

bool _pt_on_seg(const Point& a, const Point& b, const Point& p, double eps) {
  return std::min(a.x, b.x) - eps <= p.x && p.x <= std::max(a.x, b.x) + eps &&
         std::min(a.y, b.y) - eps <= p.y && p.y <= std::max(a.y, b.y) + eps;
}

bool seg_intersect(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b);
  const double d3 = cross(a, b, c), d4 = cross(a, b, d);
  if ((d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0)) return true;
  // A value near zero only puts the end on the other segment's unbounded line; the box test then
  // keeps it between that segment's ends.
  if (std::abs(d1) < 1e-9 && _pt_on_seg(c, d, a)) return true;
  if (std::abs(d2) < 1e-9 && _pt_on_seg(c, d, b)) return true;
  if (std::abs(d3) < 1e-9 && _pt_on_seg(a, b, c)) return true;
  if (std::abs(d4) < 1e-9 && _pt_on_seg(a, b, d)) return true;
  return false;
}

std::optional<Point> line_isect(const Point& a, const Point& da, const Point& b, const Point& db) {
  const double den = da.x * db.y - da.y * db.x;
  if (std::abs(den) < 1e-12) return std::nullopt;
  const Point w = b - a;
  // s counts lengths of da, which need not be a unit vector.
  const double s = (w.x * db.y - w.y * db.x) / den;
  return Point{a.x + s * da.x, a.y + s * da.y};
}

}  // namespace orvu::geom
