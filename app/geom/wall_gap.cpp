/*
 * The dragged wall occupies the band 0..t along its out normal, and every straight neighbour that
 * is parallel and runs beside it is projected onto the same axis. Two flush positions are tried
 * per overlapping band, and the shortest shift over all walls wins.
 */
#include "geom/wall_gap.h"

#include "geom/wall_faces.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvu::geom {

Point wall_gap_shift(const Point& p1, const Point& p2, double t, const std::vector<WallGeom>& walls,
                     double par_tol, double overlap, double eps) {
  const double L = std::hypot(p2.x - p1.x, p2.y - p1.y);
  if (L < 1.0) return {0.0, 0.0};
  const Point u{(p2.x - p1.x) / L, (p2.y - p1.y) / L};
  const Point n = wall_out_normal(p1, p2);
  std::optional<double> best;
  double sel = 0.0;
  for (const WallGeom& o : walls) {
    if (o.is_arc() || o.length() < 1.0) continue;
    const Point v = o.dir();
    if (std::abs(u.x * v.y - u.y * v.x) > par_tol) continue;
    const double ta = (o.p1.x - p1.x) * u.x + (o.p1.y - p1.y) * u.y;
    const double tb = (o.p2.x - p1.x) * u.x + (o.p2.y - p1.y) * u.y;
    // Shared run along the wall: with L = 1000 and a neighbour from 900 to 1500 it is 100.
    if (std::min(L, std::max(ta, tb)) - std::max(0.0, std::min(ta, tb)) < overlap) continue;
    const Point m = wall_out_normal(o.p1, o.p2);
    const double d = (o.p1.x - p1.x) * n.x + (o.p1.y - p1.y) * n.y;
    double b0, b1;
    // The neighbour's body lies toward its own normal, so one drawn the opposite way extends to
    // smaller offsets.
    if (dot(m, n) > 0) {
      b0 = std::min(d, d + o.thick);
      b1 = std::max(d, d + o.thick);
    } else {
      b0 = std::min(d - o.thick, d);
      b1 = std::max(d - o.thick, d);
    }
    if (!(b0 < t - eps && b1 > eps)) continue;
    // With t = 100 and a band 80..180 the shifts are -20 and 180, so -20 wins.
    for (const double cand : {b0 - t, b1}) {
      const double g = std::abs(cand);
      if (!best || g < *best) {
        best = g;
        sel = cand;
      }
    }
  }
  if (!best) return {0.0, 0.0};
  return {n.x * sel, n.y * sel};
}

}  // namespace orvu::geom
