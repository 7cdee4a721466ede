/*
 * Cuts a ring into triangles by clipping ears and refines such a list by halving edges. Triangles
 * are index triples throughout; those of `_triangulate` count into the cleaned ring, so the caller
 * must pair them with the same cleaned points before `_subdivide` appends midpoints to them.
 */
#include "roof/triangulate.h"

#include <algorithm>
#include <cmath>

namespace orvu::roof {

double _dist_seg(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double L2 = dx * dx + dy * dy;
  if (L2 < 1e-9) return std::hypot(p.x - a.x, p.y - a.y);
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2;
  // Keeps the foot of the perpendicular on the segment: for (0,0)-(10,0) and the point (13,4), t =
  // 1.3 becomes 1 and the distance is 5.
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

// Positive when o, a, b turn counter-clockwise with y up, which is the order the clipping below
// takes for convex.
double _cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<Tri> _triangulate(const Ring& poly) {
  const Ring P = _clean(poly);
  const int n = static_cast<int>(P.size());
  if (n < 3) return {};
  if (n == 3) return {{0, 1, 2}};
  std::vector<int> work(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) work[static_cast<std::size_t>(i)] = i;
  std::vector<Tri> out;
  out.reserve(static_cast<std::size_t>(n - 2));
  int passes = 0;
  // Every pass clips one ear or ends the loop, so n - 3 passes suffice and the limit is only a
  // backstop.
  while (work.size() > 3 && passes < 4 * n + 20) {
    ++passes;
    const int m = static_cast<int>(work.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i) {
      const int a = work[static_cast<std::size_t>((i + m - 1) % m)];
      const int b = work[static_cast<std::size_t>(i)];
      const int c = work[static_cast<std::size_t>((i + 1) % m)];
      const Point &pa = P[a], &pb = P[b], &pc = P[c];
      if (_cross(pa, pb, pc) <= 1e-9) continue;
      bool inside = false;
      for (int j : work) {
        if (j == a || j == b || j == c) continue;
        const Point& pj = P[j];
        // Only points strictly inside block an ear; one on its border, such as a repeated corner,
        // does not.
        if (_cross(pa, pb, pj) > 1e-9 && _cross(pb, pc, pj) > 1e-9 && _cross(pc, pa, pj) > 1e-9) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.push_back({a, b, c});
      work.erase(work.begin() + i);
      // Ends the scan, since `m` and `i` no longer fit the shortened list.
      clipped = true;
    }
    if (!clipped) break;
  }
  if (work.size() == 3) {
    out.push_back({work[0], work[1], work[2]});
  } else {
    // Five corners left over give three triangles, which keeps the total at n - 2.
    for (std::size_t k = 1; k + 1 < work.size(); ++k) out.push_back({work[0], work[k], work[k + 1]});
  }
  return out;
}

std::vector<Tri> _subdivide(std::vector<Point>& pts, std::vector<Tri> tris, double max_edge, double depth) {
  const double whole = std::trunc(depth);
  // Capped before the cast so that a huge depth fits an int; a NaN or negative depth runs no
  // level, and 2.9 runs two.
  const int levels = whole > 0.0 ? static_cast<int>(std::min(whole, 64.0)) : 0;
  for (int level = 0; level < levels; ++level) {
    std::vector<Tri> next;
    next.reserve(tris.size() * 4);
    bool split = false;
    for (const Tri& t : tris) {
      // Copies, not references: the push_back calls below may move the storage of `pts`.
      const Point pa = pts.at(static_cast<std::size_t>(t[0]));
      const Point pb = pts.at(static_cast<std::size_t>(t[1]));
      const Point pc = pts.at(static_cast<std::size_t>(t[2]));
      const double longest = std::max({std::hypot(pb.x - pa.x, pb.y - pa.y), std::hypot(pc.x - pb.x, pc.y - pb.y),
                                       std::hypot(pa.x - pc.x, pa.y - pc.y)});
      if (!(longest > max_edge)) {
        next.push_back(t);
        continue;
      }
      split = true;
      const int N = static_cast<int>(pts.size());
      // These numbers must match the order of the three push_back calls. A lone triangle on 3
      // points becomes 4 triangles on 6; neighbours each add their own copy of a shared midpoint.
      const int ab = N, bc = N + 1, ca = N + 2;
      pts.push_back({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
      pts.push_back({(pb.x + pc.x) / 2, (pb.y + pc.y) / 2});
      pts.push_back({(pc.x + pa.x) / 2, (pc.y + pa.y) / 2});
      // All four pieces keep the winding of the triangle they replace.
      next.push_back({t[0], ab, ca});
      next.push_back({ab, t[1], bc});
      next.push_back({ca, bc, t[2]});
      next.push_back({ab, bc, ca});
    }
    tris = std::move(next);
    if (!split) break;
  }
  return tris;
}

}  // namespace orvu::roof
