#include "geom/ring.h"

#include "geom/intersect.h"
#include "geom/polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <queue>

namespace orvu::geom {

CleanRing clean_ring(const Ring& poly, double sin_tol) {
  const std::size_t n = poly.size();
  auto unchanged = [&] {
    CleanRing all{poly, std::vector<std::size_t>(n)};
    for (std::size_t i = 0; i < n; ++i) all.indices[i] = i;
    return all;
  };
  if (n < 3) return unchanged();

  // The ring as a linked list over input positions: removals never reorder it,
  // so a pass that scans positions upwards visits vertices in ascending index.
  std::vector<std::size_t> prev(n), next(n);
  for (std::size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  std::vector<char> gone(n, 0);
  std::size_t live = n;

  auto drops = [&](std::size_t i) {
    const Point& a = poly[prev[i]];
    const Point& b = poly[i];
    const Point& c = poly[next[i]];
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double wx = c.x - b.x, wy = c.y - b.y;
    const double lv = std::hypot(vx, vy), lw = std::hypot(wx, wy);
    if (lv < 1e-9 || lw < 1e-9) return true;
    const double cr = vx * wy - vy * wx;
    const double dt = (vx * wx + vy * wy) / (lv * lw);
    if (std::abs(cr) <= sin_tol * lv * lw && dt > 0) return true;  // straight run
    return dt <= _REVERSAL_COS;                                     // doubles back
  };

  // A vertex kept with the same two neighbours would be kept again, so a pass
  // only tests the vertices never tested or whose neighbours changed since.
  // A change ahead of the scan is tested in this pass, one behind it in the next.
  using MinHeap = std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>>;
  std::vector<std::size_t> first(n);
  for (std::size_t i = 0; i < n; ++i) first[i] = i;
  MinHeap pass(std::greater<>(), std::move(first));
  std::vector<std::size_t> later;
  std::vector<char> queued(n, 1), queued_later(n, 0);

  while (!pass.empty() && live >= 3) {
    while (!pass.empty() && live >= 3) {
      const std::size_t i = pass.top();
      pass.pop();
      queued[i] = 0;
      if (gone[i] || !drops(i)) continue;
      gone[i] = 1;
      --live;
      const std::size_t a = prev[i], c = next[i];
      next[a] = c;
      prev[c] = a;
      for (std::size_t k : {a, c}) {
        if (k > i) {
          if (!queued[k]) pass.push(k), queued[k] = 1;
        } else if (!queued_later[k]) {
          later.push_back(k);
          queued_later[k] = 1;
        }
      }
    }
    for (std::size_t k : later) {
      queued_later[k] = 0;
      if (!queued[k]) pass.push(k), queued[k] = 1;
    }
    later.clear();
  }
  if (live < 3) return unchanged();

  CleanRing out;
  out.points.reserve(live);
  out.indices.reserve(live);
  for (std::size_t i = 0; i < n; ++i) {
    if (gone[i]) continue;
    out.points.push_back(poly[i]);
    out.indices.push_back(i);
  }
  return out;
}

bool same_dir(double vx, double vy, double wx, double wy) {
  const double lv = std::hypot(vx, vy), lw = std::hypot(wx, wy);
  if (lv < 1e-9 || lw < 1e-9) return false;
  return std::abs(vx * wy - vy * wx) <= _SAME_DIR_SIN * lv * lw && vx * wx + vy * wy > 0;
}

namespace {

struct Edge {
  Point start, end;
  double dist = 0.0;
};

bool mergeable(const Edge& e, const Edge& f) {
  return same_dir(e.end.x - e.start.x, e.end.y - e.start.y, f.end.x - f.start.x, f.end.y - f.start.y) &&
         std::abs(e.dist - f.dist) < 1e-9;
}

// The loop's real corners (clean_ring) and its edges with their distances,
// neighbours along one line at one distance taken as one edge.
struct OffsetEdges {
  Ring loop;
  std::vector<Edge> edges;
  double dmax = 0.0;  // the largest |distance| (NaN when the first one is)
};

OffsetEdges offset_edges(const Ring& poly, const std::vector<double>& dists) {
  OffsetEdges r;
  CleanRing cleaned = clean_ring(poly);
  r.loop = std::move(cleaned.points);
  const std::size_t n = r.loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Edge e{r.loop[i], r.loop[(i + 1) % n], dists[cleaned.indices[i]]};
    if (i == 0 || std::abs(e.dist) > r.dmax) r.dmax = std::abs(e.dist);
    if (!r.edges.empty() && mergeable(r.edges.back(), e))
      r.edges.back().end = e.end;
    else
      r.edges.push_back(e);
  }
  if (r.edges.size() > 1 && mergeable(r.edges.back(), r.edges.front())) {
    r.edges.back().end = r.edges.front().end;
    r.edges.erase(r.edges.begin());
  }
  return r;
}

// Each edge moved by its distance; corner i where the moved edges i - 1 and i
// cross. Absent when two neighbours are parallel.
std::optional<Ring> offset_corners(const std::vector<Edge>& edges) {
  const std::size_t n = edges.size();
  std::vector<std::array<Point, 2>> lines(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point off = perp(norm(edges[i].end - edges[i].start)) * edges[i].dist;
    lines[i] = {edges[i].start + off, edges[i].end + off};
  }
  Ring out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& l1 = lines[(i + n - 1) % n];
    const auto p = lines_cross(l1[0], l1[1], lines[i][0], lines[i][1], 1e-6);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

// Long mitre points of sharp corners and the far corners of almost parallel
// neighbours lie farther than this from the loop.
bool corners_near(const Ring& corners, const OffsetEdges& oe) {
  const double limit = 2 * oe.dmax + 2;
  for (const Point& p : corners)
    if (dist_point_poly(p, oe.loop) > limit) return false;
  return true;
}

}  // namespace

std::optional<Ring> offset_loop_edges(const Ring& poly, const std::vector<double>& dists) {
  if (poly.size() < 3 || dists.size() != poly.size()) return std::nullopt;
  if (polygon_area(poly) <= 0) return std::nullopt;
  const OffsetEdges oe = offset_edges(poly, dists);
  if (oe.loop.size() < poly.size() && polygon_area(oe.loop) <= 0) return std::nullopt;
  if (oe.edges.size() < 3) return std::nullopt;
  auto out = offset_corners(oe.edges);
  if (!out || !corners_near(*out, oe) || polygon_area(*out) <= 0) return std::nullopt;
  return out;
}

std::optional<Ring> offset_loop_unfolded(const Ring& poly, const std::vector<double>& dists) {
  if (poly.size() < 3 || dists.size() != poly.size() || polygon_area(poly) <= 0) return std::nullopt;
  OffsetEdges oe = offset_edges(poly, dists);
  std::vector<Edge>& edges = oe.edges;
  Ring corners;
  while (edges.size() >= 3) {
    auto c = offset_corners(edges);
    if (!c) return std::nullopt;
    corners = std::move(*c);
    const std::size_t n = edges.size();
    // The edge whose moved copy runs most against its own direction goes first.
    std::size_t worst = n;
    double least = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const Point u = norm(edges[i].end - edges[i].start);
      const Point run = corners[(i + 1) % n] - corners[i];
      const double along = run.x * u.x + run.y * u.y;
      if (along <= 0.0 && (worst == n || along < least)) {
        worst = i;
        least = along;
      }
    }
    if (worst == n) break;
    edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(worst));
  }
  if (edges.size() < 3) return std::nullopt;
  if (!corners_near(corners, oe) || polygon_area(corners) <= 0 || !ring_is_simple(corners)) return std::nullopt;
  return corners;
}

bool ring_is_simple(const Ring& r) {
  const std::size_t n = r.size();
  if (n < 3) return false;
  struct Seg {
    Bbox box;
    std::size_t i;
  };
  std::vector<Seg> segs(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = r[i];
    const Point& b = r[(i + 1) % n];
    segs[i] = {{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, i};
  }
  // Sweep along x: only edges whose x ranges overlap are compared (a ring
  // with points that are no numbers keeps its order and compares all pairs).
  const bool sweep = std::all_of(r.begin(), r.end(), [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
  if (sweep)
    std::sort(segs.begin(), segs.end(), [](const Seg& p, const Seg& q) { return p.box.min_x < q.box.min_x; });
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b) {
      const Bbox& p = segs[a].box;
      const Bbox& q = segs[b].box;
      if (sweep && q.min_x > p.max_x) break;
      const std::size_t i = std::min(segs[a].i, segs[b].i), j = std::max(segs[a].i, segs[b].i);
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (p.max_x < q.min_x || q.max_x < p.min_x || p.max_y < q.min_y || q.max_y < p.min_y) continue;
      if (seg_intersect(r[i], r[(i + 1) % n], r[j], r[(j + 1) % n])) return false;
    }
  return true;
}

Ring outer_loop(const Ring& poly, const std::vector<double>& dists) {
  if (poly.size() < 3 || dists.size() != poly.size()) return poly;
  std::optional<Ring> res;
  try {
    std::vector<double> neg;
    neg.reserve(dists.size());
    for (double v : dists) neg.push_back(-v);
    res = offset_loop_edges(poly, neg);
  } catch (const std::exception&) {
    res.reset();
  }
  if (!res) return poly;
  double top = dists[0];
  for (double v : dists)
    if (v > top) top = v;
  const double pad = 2 * top + 1;
  const Bbox b = polygon_bbox(poly), o = polygon_bbox(*res);
  if (o.min_x < b.min_x - pad || o.min_y < b.min_y - pad || o.max_x > b.max_x + pad ||
      o.max_y > b.max_y + pad)
    return poly;
  return *res;
}

}  // namespace orvu::geom
