#pragma once
// Whether triangles over a flat polygon cover exactly that polygon: their
// areas add up to the polygon's own and no triangle reaches outside it.
// Own plane geometry only (Newell normal, shoelace in the plane the polygon
// faces most, crossing-number inside test), so it judges any triangulator.

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orvu::testing {

struct FlatCover {
  double polygon = 0.0;    // the polygon's area
  double triangles = 0.0;  // the triangles' summed area
  int outside = 0;         // triangles whose centre lies outside the polygon

  bool exact(double rel = 1e-9) const {
    return outside == 0 && std::fabs(triangles - polygon) <= rel * polygon + 1e-15;
  }
  std::string text() const {
    return "polygon " + std::to_string(polygon) + ", triangles " + std::to_string(triangles) + ", outside " +
           std::to_string(outside);
  }
};

inline FlatCover flat_cover(const std::vector<std::array<double, 3>>& pts,
                            const std::vector<std::array<int, 3>>& tris) {
  double n[3] = {0, 0, 0};
  const std::size_t m = pts.size();
  for (std::size_t i = 0; i < m; ++i) {
    const auto &a = pts[i], &b = pts[(i + 1) % m];
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  int ax = 0;
  if (std::fabs(n[1]) > std::fabs(n[ax])) ax = 1;
  if (std::fabs(n[2]) > std::fabs(n[ax])) ax = 2;
  const int u = ax == 0 ? 1 : 0, v = ax == 2 ? 1 : 2;
  // Areas measured in the plane of the polygon: projected, then scaled back.
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double scale = len > 0.0 ? len / std::fabs(n[ax]) : 1.0;
  FlatCover c;
  c.polygon = len / 2.0;
  auto inside = [&](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = m - 1; i < m; j = i++) {
      const double xi = pts[i][u], yi = pts[i][v], xj = pts[j][u], yj = pts[j][v];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  for (const auto& t : tris) {
    const auto &a = pts[t[0]], &b = pts[t[1]], &q = pts[t[2]];
    const double twice = (b[u] - a[u]) * (q[v] - a[v]) - (q[u] - a[u]) * (b[v] - a[v]);
    c.triangles += std::fabs(twice) / 2.0 * scale;
    if (std::fabs(twice) * scale <= 1e-12 * (c.polygon + 1.0)) continue;  // flat: covers nothing
    if (!inside((a[u] + b[u] + q[u]) / 3.0, (a[v] + b[v] + q[v]) / 3.0)) ++c.outside;
  }
  return c;
}

}  // namespace orvu::testing
