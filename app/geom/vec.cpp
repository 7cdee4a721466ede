/*
 * Implements the point and vector primitives. The segment queries share point_seg_t, which
 * projects a point onto the segment, clamps the parameter and measures the distance;
 * dist_point_seg and project_point_seg each use one half of its answer.
 */
#include "geom/vec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::geom {

double dist(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double seg_len(const Point& a, const Point& b) { return dist(a, b); }

Point norm(const Point& v) {
  const double l = std::hypot(v.x, v.y);
  if (l < 1e-9) return {0.0, 0.0};
  return {v.x / l, v.y / l};
}

double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y; }

Point perp(const Point& v) { return {-v.y, v.x}; }

double radians(double deg) { return deg * (std::numbers::pi / 180.0); }

Point rotate(const Point& v, double deg) {
  const double r = radians(deg);
  const double c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Point line_point_from_t(const Point& a, const Point& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

SegT point_seg_t(const Point& p, const Point& a, const Point& b) {
  const double abx = b.x - a.x, aby = b.y - a.y;
  const double l2 = abx * abx + aby * aby;
  // A segment this short is treated as the single point a, which avoids dividing by a near-zero
  // squared length.
  if (l2 < 1e-9) return {0.0, dist(p, a)};
  double t = ((p.x - a.x) * abx + (p.y - a.y) * aby) / l2;
  // For p = (15, 3) on the segment (0, 0) to (10, 0), t = 1.5 becomes 1 and the distance is
  // measured to the end point.
  t = std::min(1.0, std::max(0.0, t));
  return {t, dist(p, line_point_from_t(a, b, t))};
}

double dist_point_seg(const Point& p, const Point& a, const Point& b) {
  return point_seg_t(p, a, b).distance;
}

Point project_point_seg(const Point& p, const Point& a, const Point& b) {
  return line_point_from_t(a, b, point_seg_t(p, a, b).t);
}

}  // namespace orvu::geom
