#include "geom/ray.h"

#include <algorithm>
#include <cmath>

namespace orvu::geom {

std::optional<double> _ray_poly_t(const Point& o, const Point& d, const Ring& poly) {
  const size_t n = poly.size();
  std::optional<double> best;
  for (size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double den = d.x * ey - d.y * ex;
    if (std::abs(den) < 1e-12) continue;  // parallel, zero-length edge or zero direction
    const double wx = a.x - o.x, wy = a.y - o.y;
    const double t = (wx * ey - wy * ex) / den;
    const double u = (wx * d.y - wy * d.x) / den;
    // The slack lets a ray through a shared vertex hit both edges, and an origin on the boundary give 0.
    if (t >= -1e-6 && -1e-6 <= u && u <= 1.000001) {
      if (!best || t < *best) best = std::max(t, 0.0);
    }
  }
  return best;
}

std::optional<double> ray_exit_dist(const Point& o, const Point& d, const Ring& poly) {
  return _ray_poly_t(o, d, poly);
}

std::optional<double> ray_hit_dist(const Point& o, const Point& d, const std::vector<Ring>& polys) {
  std::optional<double> best;
  for (const Ring& poly : polys) {
    const auto t = _ray_poly_t(o, d, poly);
    if (t && (!best || *t < *best)) best = t;
  }
  return best;
}

}  // namespace orvu::geom
