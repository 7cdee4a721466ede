/*
 * Every point here is an end of the reference line plus a multiple of one unit normal, so
 * coincident ends, whose normal is zero, collapse strip and axis onto those ends.
 */
#include "geom/wall_faces.h"

#include <cmath>

namespace orvu::geom {

Point wall_out_normal(const Point& p1, const Point& p2) {
  const Point ed = norm(p2 - p1);
  return {ed.y, -ed.x};
}

Ring wall_strip(const Point& p1, const Point& p2, double t, double pad) {
  const Point n = wall_out_normal(p1, p2);
  // With t = 100 and pad = 5 the strip spans offsets -5 to 105 from the reference line.
  const double a = -pad;
  const double b = t + pad;
  return {p1 + n * a, p2 + n * a, p2 + n * b, p1 + n * b};
}

std::array<Point, 2> wall_axis(const Point& p1, const Point& p2, double t) {
  const Point n = wall_out_normal(p1, p2);
  const double h = t * 0.5;
  return {p1 + n * h, p2 + n * h};
}

bool pt_in_convex(const Ring& poly, const Point& p, double tol) {
  int sign = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    const double cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // Near the edge's line (or a zero-length edge): the other edges decide.
    if (std::abs(cr) <= tol * std::hypot(b.x - a.x, b.y - a.y)) continue;
    // The first decisive edge fixes the side, which is how either orientation works; one later
    // edge disagreeing puts p outside.
    const int s = cr > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

Bbox poly_bbox(const Ring& poly) { return polygon_bbox(poly); }

}  // namespace orvu::geom
