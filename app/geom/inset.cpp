/*
 * Shrinks a ring by shifting each edge sideways and crossing neighbouring shifted lines to get the
 * new corners. The ring is first cleaned, oriented and thinned, because the side of the shift
 * depends on the walking direction and two neighbours on one straight line have no single
 * crossing. The candidate is then judged against that thinned ring, not the caller's.
 */
#include "geom/inset.h"

#include "geom/polygon.h"
#include "geom/ring.h"

#include <cmath>

namespace orvu::geom {

std::optional<Ring> inset_polygon(const Ring& poly, double d) {
  if (poly.size() < 3) return std::nullopt;
  Ring work = poly;
  {
    Ring cleaned = clean_ring(poly).points;
    if (cleaned.size() >= 3) work = std::move(cleaned);
  }
  if (polygon_area(work) < 0) work = Ring(work.rbegin(), work.rend());

  // Drop repeats and points lying on the straight run between their walking-order neighbours.
  Ring simple;
  simple.reserve(work.size());
  for (const Point& p : work) {
    if (!simple.empty() && dist(simple.back(), p) < 1e-06) continue;
    // With a = (0, 0) and b = (5, 0), p = (10, 0) gives dt = 25 and b goes; p = (2, 0) gives dt =
    // -15, a turn back on itself, so b stays. The loop repeats because dropping b can line up the
    // points before it.
    while (simple.size() >= 2) {
      const Point& a = simple[simple.size() - 2];
      const Point& b = simple.back();
      const double cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      const double dt = (b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y);
      if (std::abs(cr) < 1e-06 && dt > 0)
        simple.pop_back();
      else
        break;
    }
    simple.push_back(p);
  }
  work = std::move(simple);
  const std::size_t n = work.size();

  struct Line {
    double x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  lines.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = work[i];
    const Point& b = work[(i + 1) % n];
    const Point m = perp(norm(b - a));
    lines.push_back({a.x + m.x * d, a.y + m.y * d, b.x + m.x * d, b.y + m.y * d});
  }

  Ring out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Corner i joins the shifted edges i - 1 and i, so `out` keeps the order of `work`.
    const Line& l1 = lines[(i + n - 1) % n];
    const Line& l2 = lines[i];
    const double x1 = l1.x1, y1 = l1.y1, x2 = l1.x2, y2 = l1.y2;
    const double x3 = l2.x1, y3 = l2.y1, x4 = l2.x2, y4 = l2.y2;
    const double den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (std::abs(den) < 1e-06) return std::nullopt;
    const double pp = x1 * y2 - y1 * x2;
    const double qq = x3 * y4 - y3 * x4;
    out.push_back({(pp * (x3 - x4) - (x1 - x2) * qq) / den, (pp * (y3 - y4) - (y1 - y2) * qq) / den});
  }
  if (!_inset_sane(work, out, d)) return std::nullopt;
  return out;
}

bool _inset_sane(const Ring& poly, const Ring& out, double d) {
  if (out.size() < 3) return false;
  const Bbox b = polygon_bbox(poly);
  const double pad = 2 * std::abs(d) + 1.0;
  for (const Point& p : out) {
    // The negated form also refuses NaN coordinates. For d = 10 a corner may lie up to 21 beyond
    // the box.
    if (!(b.min_x - pad <= p.x && p.x <= b.max_x + pad && b.min_y - pad <= p.y && p.y <= b.max_y + pad))
      return false;
  }
  const double a0 = std::abs(polygon_area(poly));
  // Only the candidate's area keeps its sign, so a ring that came out reversed fails the test
  // below.
  const double a1 = polygon_area(out);
  return a1 > 1e-06 && a1 <= a0 + 1e-06;
}

Ring normalize_polygon_ccw(const Ring& poly) {
  if (polygon_area(poly) < 0) return Ring(poly.rbegin(), poly.rend());
  return poly;
}

}  // namespace orvu::geom
