/*
 * Measures a ring from its points and edges, the closing edge included, so the first point need
 * not be repeated at the end. Centroid and box need at least one point and throw without it; for
 * an empty ring the area is 0, the distance infinite and the inside test false.
 */
#include "geom/polygon.h"

#include "base/errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvu::geom {

namespace {

void require_points(const Ring& poly) {
  if (poly.empty()) throw ValueError("多边形没有顶点");
}

}  // namespace

double polygon_area(const Ring& poly) {
  const size_t n = poly.size();
  double s = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const Point& p1 = poly[i];
    const Point& p2 = poly[(i + 1) % n];
    // The square (0, 0), (10, 0), (10, 10), (0, 10) sums to 0 + 100 + 100 + 0 = 200, halved below
    // to 100.
    s += p1.x * p2.y - p2.x * p1.y;
  }
  return s / 2.0;
}

Point polygon_centroid(const Ring& poly) {
  require_points(poly);
  const size_t n = poly.size();
  double a = 0.0, cx = 0.0, cy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const Point& p1 = poly[i];
    const Point& p2 = poly[(i + 1) % n];
    const double cross = p1.x * p2.y - p2.x * p1.y;
    a += cross;
    cx += (p1.x + p2.x) * cross;
    cy += (p1.y + p2.y) * cross;
  }
  if (std::abs(a) < 1e-9) {
    double sx = 0.0, sy = 0.0;
    for (const Point& p : poly) {
      sx += p.x;
      sy += p.y;
    }
    return {sx / double(n), sy / double(n)};
  }
  // a is twice the signed area, so 3a stands for six times the area. Its sign cancels that of the
  // sums, and orientation does not matter.
  return {cx / (3.0 * a), cy / (3.0 * a)};
}

Bbox polygon_bbox(const Ring& poly) {
  require_points(poly);
  // Starts from a real vertex, since starting from zeros would draw the origin into the box.
  Bbox b{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
  for (const Point& p : poly) {
    // Comparisons as min()/max() over the lists: the first of equal values wins.
    if (p.x < b.min_x) b.min_x = p.x;
    if (p.y < b.min_y) b.min_y = p.y;
    if (p.x > b.max_x) b.max_x = p.x;
    if (p.y > b.max_y) b.max_y = p.y;
  }
  return b;
}

double polygon_min_x(const Ring& poly) { return polygon_bbox(poly).min_x; }

double polygon_min_y(const Ring& poly) { return polygon_bbox(poly).min_y; }

double dist_point_poly(const Point& p, const Ring& poly) {
  const size_t n = poly.size();
  if (n < 2) return std::numeric_limits<double>::infinity();
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < n; ++i) best = std::min(best, dist_point_seg(p, poly[i], poly[(i + 1) % n]));
  return best;
}

bool point_in_poly(const Point& pt, const Ring& poly) {
  const size_t n = poly.size();
  const double x = pt.x, y = pt.y;
  bool inside = false;
  // For an empty ring this wraps to the largest size_t, but the loop then does not run and j is
  // not used.
  size_t j = n - 1;
  for (size_t i = 0; i < n; ++i) {
    const double xi = poly[i].x, yi = poly[i].y;
    const double xj = poly[j].x, yj = poly[j].y;
    // A vertex exactly at y counts as not above, so an outline passing through the ray at a vertex
    // toggles once, and one merely touching it there toggles twice or not at all.
    if ((yi > y) != (yj > y)) {
      double den = yj - yi;
      if (den == 0.0) den = 1e-12;  // unreachable after the straddle test; keeps the division defined
      if (x < (xj - xi) * (y - yi) / den + xi) inside = !inside;
    }
    j = i;
  }
  return inside;
}

}  // namespace orvu::geom
