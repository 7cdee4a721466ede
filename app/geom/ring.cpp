/*
 * Cleans outline rings and moves their edges sideways, one distance per edge. offset_loop_edges
 * starts from clean_ring and uses the returned indices to carry the distances over to the kept
 * vertices. It then joins edges that run on in the same direction by the same distance, shifts
 * each edge's line along its normal and crosses neighbouring lines to get the new corners.
 * outer_loop calls it with negated distances and hands back the input ring when no usable result
 * comes out.
 */
#include "geom/ring.h"

#include "geom/intersect.h"
#include "geom/polygon.h"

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
    // A vertex on top of a neighbour is dropped; testing this first also keeps zero lengths out of
    // the division below.
    if (lv < 1e-9 || lw < 1e-9) return true;
    const double cr = vx * wy - vy * wx;
    const double dt = (vx * wx + vy * wy) / (lv * lw);
    // The dot product must be positive because a full reversal has a near-zero cross product too;
    // that case is left to the next test.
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
        // Ahead is judged by index, not ring order: dropping vertex 0 of 5 finds both neighbours,
        // 4 and 1, ahead, while dropping vertex 4 leaves 3 and 0 for the next pass.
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
  // The dot product rules out opposite directions. For (100, 0) and (100, 0.05) the cross product
  // 5 is within the limit of about 8.7; (100, 0.1) gives 10 and fails.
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

}  // namespace

std::optional<Ring> offset_loop_edges(const Ring& poly, const std::vector<double>& dists) {
  if (poly.size() < 3 || dists.size() != poly.size()) return std::nullopt;
  if (polygon_area(poly) <= 0) return std::nullopt;

  Ring loop = poly;
  std::vector<double> ds = dists;
  CleanRing cleaned = clean_ring(poly);
  if (cleaned.points.size() < poly.size()) {
    // Each kept edge keeps the distance of the input edge that starts at the same point.
    loop = std::move(cleaned.points);
    ds.clear();
    // The distance of a dropped vertex is lost: without vertex 2, the edge from 1 to 3 moves by
    // dists[1] alone.
    for (std::size_t k : cleaned.indices) ds.push_back(dists[k]);
    if (polygon_area(loop) <= 0) return std::nullopt;
  }

  const std::size_t n = loop.size();
  std::vector<Edge> edges;
  for (std::size_t i = 0; i < n; ++i) {
    const Edge e{loop[i], loop[(i + 1) % n], ds[i]};
    if (!edges.empty() && mergeable(edges.back(), e))
      edges.back().end = e.end;
    else
      edges.push_back(e);
  }
  // Vertex 0 may lie inside a straight run, so the last edge can continue into the first and
  // absorbs it.
  if (edges.size() > 1 && mergeable(edges.back(), edges.front())) {
    edges.back().end = edges.front().end;
    edges.erase(edges.begin());
  }
  if (edges.size() < 3) return std::nullopt;

  struct Line {
    double x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  lines.reserve(edges.size());
  for (const Edge& e : edges) {
    // On a positively oriented loop this normal points inward: an edge along +x at y = 0 with
    // distance 5 moves to y = 5.
    const Point m = perp(norm(e.end - e.start));
    lines.push_back(
        {e.start.x + e.dist * m.x, e.start.y + e.dist * m.y, e.end.x + e.dist * m.x, e.end.y + e.dist * m.y});
  }

  Ring out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l1 = lines[(i + lines.size() - 1) % lines.size()];
    const Line& l2 = lines[i];
    const auto p = lines_cross({l1.x1, l1.y1}, {l1.x2, l1.y2}, {l2.x1, l2.y1}, {l2.x2, l2.y2}, 1e-6);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }

  // Reject long mitre points of sharp corners and the far corners of almost parallel neighbours.
  double dmax = 0.0;
  bool first = true;
  for (double v : ds) {
    const double a = std::abs(v);
    if (first || a > dmax) dmax = a;
    first = false;
  }
  // With a largest distance of 100 the limit is 202: moving outward, a square corner lands about
  // 141 from the loop and a 60 degree corner 200, while much sharper ones are refused.
  const double limit = 2 * dmax + 2;
  for (const Point& p : out)
    if (dist_point_poly(p, loop) > limit) return std::nullopt;

  // A 10 by 30 loop moved in by 6 all round would be -2 wide and 18 deep, so its area of -36 is
  // refused.
  if (polygon_area(out) <= 0) return std::nullopt;
  return out;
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
  // For distances of 100, each side of the bounding box may move out by up to 201.
  const double pad = 2 * top + 1;
  const Bbox b = polygon_bbox(poly), o = polygon_bbox(*res);
  if (o.min_x < b.min_x - pad || o.min_y < b.min_y - pad || o.max_x > b.max_x + pad ||
      o.max_y > b.max_y + pad)
    return poly;
  return *res;
}

}  // namespace orvu::geom
