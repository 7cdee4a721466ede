/*
 * Gives the corners of a turned rectangle and two overlap tests for outlines. poly_overlap looks
 * for contained vertices and meeting edges, so it handles concave rings and counts mere touching.
 * poly_overlap_area compares the rings' extents along every edge normal and wants more than a
 * given depth on each; it suits convex rings, as a shape standing in a concave ring's notch can
 * count as a hit.
 */
#include "geom/rect.h"

#include "geom/intersect.h"
#include "geom/polygon.h"

#include <algorithm>
#include <cmath>

namespace orvu::geom {

Ring rect_corners(double cx, double cy, double rot, double w, double d) {
  const double a = radians(rot);
  const double ca = std::cos(a), sa = std::sin(a);
  const double hw = w / 2, hd = d / 2;
  const Point local[4] = {{-hw, -hd}, {hw, -hd}, {hw, hd}, {-hw, hd}};
  Ring out;
  out.reserve(4);
  for (const Point& p : local) out.push_back({cx + p.x * ca - p.y * sa, cy + p.x * sa + p.y * ca});
  return out;
}

bool poly_overlap(const Ring& pa, const Ring& pb) {
  // The vertex tests catch a ring wholly inside the other, where no edges meet; the edge tests
  // catch bars crossed like a plus, where no vertex is inside.
  for (const Point& p : pa)
    if (point_in_poly(p, pb)) return true;
  for (const Point& p : pb)
    if (point_in_poly(p, pa)) return true;
  const size_t na = pa.size(), nb = pb.size();
  for (size_t i = 0; i < na; ++i) {
    const Point& a1 = pa[i];
    const Point& a2 = pa[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j)
      if (seg_intersect(a1, a2, pb[j], pb[(j + 1) % nb])) return true;
  }
  return false;
}

Ring ccw_poly(const Ring& poly) {
  if (polygon_area(poly) >= 0) return poly;
  return Ring(poly.rbegin(), poly.rend());
}

// The ring must not be empty, as pts[0] is read at once. The extents are true lengths only for a
// unit axis.
std::pair<double, double> _proj_axis(const Ring& pts, double nx, double ny) {
  double lo = pts[0].x * nx + pts[0].y * ny, hi = lo;
  for (size_t i = 1; i < pts.size(); ++i) {
    const double v = pts[i].x * nx + pts[i].y * ny;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  return {lo, hi};
}

namespace {

// False as soon as an edge normal of `edges` shows a and b overlapping by no more than the allowance.
bool axes_overlap(const Ring& edges, const Ring& a, const Ring& b, double min_overlap) {
  const size_t n = edges.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& p1 = edges[i];
    const Point& p2 = edges[(i + 1) % n];
    // The normal keeps the edge's length, which scales the extents, so the allowance is scaled as
    // well. On an edge of length 10 a real overlap of 0.4 gives ov = 4, which is below 0.5 * 10
    // and counts as apart.
    const double nx = p2.y - p1.y, ny = p1.x - p2.x;
    if (std::abs(nx) < 1e-12 && std::abs(ny) < 1e-12) continue;  // zero-length edge
    const auto [a0, a1] = _proj_axis(a, nx, ny);
    const auto [b0, b1] = _proj_axis(b, nx, ny);
    const double ov = std::min(a1, b1) - std::max(a0, b0);
    const double len = std::sqrt(nx * nx + ny * ny);
    if (ov <= min_overlap * len) return false;
  }
  return true;
}

}  // namespace

bool poly_overlap_area(const Ring& pa, const Ring& pb, double min_overlap) {
  if (pa.empty() || pb.empty()) return false;
  const Ring a = ccw_poly(pa), b = ccw_poly(pb);
  return axes_overlap(a, a, b, min_overlap) && axes_overlap(b, a, b, min_overlap);
}

}  // namespace orvu::geom
