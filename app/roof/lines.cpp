/*
 * Finds ridges, hips and valleys of a roof part and returns them as polylines lifted onto the
 * height field. The grid trace labels cells by their nearest edge, tests the borders between
 * labels for a crease, chains the borders into lines, straightens them, drops near duplicates and
 * lifts the rest. The corner trace walks inward from reflex corners instead and yields valleys
 * only. Both finish with the same repair, which replaces the heights of a line that crosses a
 * jump. The field is only read and nothing is kept between calls.
 */
#include "roof/lines.h"

#include "base/num.h"
#include "geom/polygon.h"
#include "roof/consts.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <cmath>
#include <optional>
#include <utility>

namespace G = orvu::geom;

namespace orvu::roof {

double _dist(const Point& a, const Point& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

double _dist(const P3& a, const P3& b) { return _dist(Point{a.x, a.y}, Point{b.x, b.y}); }

// Keeps the point farthest from a span's chord when it lies beyond `tol`, then treats both halves
// the same way. For (0,0), (5,4), (10,0) the middle is 4 off the chord, so it stays at `tol` 3 and
// goes at 5. The rafters pass (distance, height) pairs, so the points need not be plan points.
std::vector<Point> _simplify(const std::vector<Point>& pts, double tol) {
  const std::size_t n = pts.size();
  if (n < 3) return pts;
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  // Pending spans; the earlier half is taken first, as the recursion would.
  std::vector<std::pair<std::size_t, std::size_t>> stack{{0, n - 1}};
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    stack.pop_back();
    if (j - i < 2) continue;
    const Point A = pts[i], D = pts[j] - pts[i];
    double L = std::sqrt(D.x * D.x + D.y * D.y);
    // Ends that coincide would divide by zero. The cross product is 0 as well then, so no inner
    // point of that span is kept.
    if (L == 0.0) L = 1.0;
    double best = -1.0;
    std::size_t bi = 0;
    for (std::size_t k = i + 1; k < j; ++k) {
      const Point& p = pts[k];
      const double d = std::abs((p.x - A.x) * D.y - (p.y - A.y) * D.x) / L;
      if (d > best) {
        best = d;
        bi = k;
      }
    }
    if (best > tol && bi > 0) {
      keep[bi] = 1;
      stack.push_back({bi, j});
      stack.push_back({i, bi});
    }
  }
  std::vector<Point> out;
  for (std::size_t k = 0; k < n; ++k)
    if (keep[k]) out.push_back(pts[k]);
  return out;
}

// Each bend is measured against the previous usable segment, not the start of the run, so a curve
// of many 5 degree bends stays one run at the default 8. Neighbouring runs share the point of the
// bend.
std::vector<std::vector<Point>> _straight_runs(const std::vector<Point>& pl, double tol_deg) {
  if (pl.size() < 3) return {pl};
  std::vector<std::vector<Point>> runs{{pl[0]}};
  std::optional<Point> prev;
  for (std::size_t i = 1; i < pl.size(); ++i) {
    const Point a = pl[i - 1], b = pl[i];
    const double L = _dist(a, b);
    // Written as a negation so that a NaN length is skipped too.
    if (!(L >= 1.0)) continue;
    const Point d = (b - a) * (1.0 / L);
    if (prev) {
      // Rounding can push the product just past -1 on a full reversal; acos would then give NaN
      // and the cut would be missed.
      const double c = std::clamp(d.x * prev->x + d.y * prev->y, -1.0, 1.0);
      if (std::acos(c) * 180.0 / M_PI > tol_deg) runs.push_back({a});
    }
    runs.back().push_back(b);
    prev = d;
  }
  std::vector<std::vector<Point>> out;
  // A run is left with one point only when every segment was skipped, so such a line yields no
  // runs.
  for (auto& r : runs)
    if (r.size() >= 2) out.push_back(std::move(r));
  return out;
}

std::vector<P3> _dez_z(const std::vector<P3>& pl3, const Field& fld) {
  // With two points the ramp would give back the same end heights.
  if (pl3.size() < 3) return pl3;
  // The steepest rise per millimetre still taken as ordinary slope: a slope of 0.5 gives 0.65, so
  // a 1000 mm segment is sampled only if its ends differ by more than 650.
  const double lim = 1.1 * fld.slope + 0.1;
  bool spike = false;
  for (std::size_t m = 0; m + 1 < pl3.size() && !spike; ++m) {
    const P3 a = pl3[m], b = pl3[m + 1];
    const double dh = _dist(a, b);
    if (!(dh > 1.0)) continue;
    if (!(std::abs(b.z - a.z) > lim * dh)) continue;
    // A segment far longer than the field is wide is sampled at the cap.
    const int k = static_cast<int>(std::clamp(std::trunc(dh / 40.0), 3.0, 4096.0));
    const double step = dh / k;
    std::vector<double> jumps;
    jumps.reserve(k);
    double prev = fld.z({a.x, a.y});
    for (int i = 1; i <= k; ++i) {
      const double t = static_cast<double>(i) / k;
      const double z = fld.z({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      jumps.push_back(std::abs(z - prev));
      prev = z;
    }
    const double mx = *std::max_element(jumps.begin(), jumps.end());
    std::sort(jumps.begin(), jumps.end());
    const double md = jumps[k / 2];
    // A jump is one step far above both the slope limit and the median step. On an evenly steep
    // surface the median is as large as the maximum, so the second test spares it. At limit 0.65
    // and 40 mm steps the first threshold is 78 mm.
    if (mx > lim * 3.0 * step && mx > 6.0 * md) spike = true;
  }
  if (!spike) return pl3;
  const double z0 = pl3.front().z, z1 = pl3.back().z;
  std::vector<double> s(pl3.size(), 0.0);
  for (std::size_t j = 0; j + 1 < pl3.size(); ++j) s[j + 1] = s[j] + _dist(pl3[j], pl3[j + 1]);
  const double total = s.back() != 0.0 ? s.back() : 1.0;
  std::vector<P3> out;
  out.reserve(pl3.size());
  // Heights follow the plan length: from 3000 to 4000, a point a quarter of the way along gets
  // 3250. Plan positions stay as they were.
  for (std::size_t j = 0; j < pl3.size(); ++j) out.push_back({pl3[j].x, pl3[j].y, z0 + (z1 - z0) * (s[j] / total)});
  return out;
}

std::optional<bool> _crease(const Field& fld, const Ring& ring, const std::pair<Point, Point>& seg,
                            std::optional<int> ia, std::optional<int> ib, double eps) {
  const Point a = seg.first, b = seg.second;
  const Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  Point p;
  if (!ia || !ib) {
    const Point d = b - a;
    double L = std::hypot(d.x, d.y);
    if (L == 0.0) L = 1.0;
    p = {-d.y / L, d.x / L};
  } else {
    // The difference of the inward normals points across the line where both edges are equally
    // far. Normals (0,1) and (1,0) give a diagonal, right for a hip even though the grid border
    // itself runs along an axis. Equal normals give zero, both probes land on the middle and the
    // answer is none.
    const Point v = fld.E.at(*ia).n - fld.E.at(*ib).n;
    double L = std::hypot(v.x, v.y);
    if (L == 0.0) L = 1.0;
    p = v * (1.0 / L);
  }
  // Near the outline or an opening the full reach may leave the roof, so the probes move closer
  // until both are on it: 380 mm, then 228, 133 and so on to about 15.
  static constexpr double LADDER[] = {1.0, 0.6, 0.35, 0.2, 0.12, 0.07, 0.04};
  std::optional<std::pair<Point, Point>> probes;
  for (double f : LADDER) {
    const Point q1 = m + p * (eps * f), q2 = m - p * (eps * f);
    if (G::point_in_poly(q1, ring) && G::point_in_poly(q2, ring) && !fld.in_hole(q1) && !fld.in_hole(q2)) {
      probes = {q1, q2};
      break;
    }
  }
  if (!probes) return std::nullopt;
  const double z0 = fld.z(m), z1 = fld.z(probes->first), z2 = fld.z(probes->second);
  const double lo = std::min(z1, z2), hi = std::max(z1, z2);
  // The middle must clear both probes by 15 mm. With probes at 3000 and 3100, a middle of 3200 is
  // a ridge and one of 3110 is no crease, just a slope.
  if (z0 > hi + 15.0) return false;
  if (z0 < lo - 15.0) return true;
  return std::nullopt;
}

namespace {

using Key = std::pair<std::int64_t, std::int64_t>;

// The node of a point: its coordinates over the node size, rounded half to
// even; none beyond the 64-bit range.
std::optional<Key> node_key(const Point& q, double s) {
  const double kx = q.x / s, ky = q.y / s;
  constexpr double LIM = 9.2e18;
  // The negated test turns away NaN as well, before the conversion to an integer.
  if (!(std::abs(kx) < LIM && std::abs(ky) < LIM)) return std::nullopt;
  return Key{num::round_int(kx), num::round_int(ky)};
}

struct Piece {
  Point a, b;
  bool valley;
};

// The line lifted onto the surface, with extra points where the surface
// bulges over a segment.
std::vector<P3> lift(const std::vector<Point>& pl, const Field& fld) {
  std::vector<Point> pts;
  for (std::size_t m = 0; m + 1 < pl.size(); ++m) {
    const Point a = pl[m], b = pl[m + 1];
    const double z_mid = fld.z({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
    const double z_lin = (fld.z(a) + fld.z(b)) / 2.0;
    // If the surface at the middle is within 120 mm of the straight line, the segment stays whole.
    // Only its start is added, as the next segment or the last push supplies the end.
    if (std::abs(z_mid - z_lin) <= 120.0) {
      pts.push_back(a);
      continue;
    }
    const double kd = std::trunc(_dist(a, b) / 450.0);
    // A 2000 mm segment becomes 4 pieces of 500. k stays a double so that j / k below is not an
    // integer division.
    const double k = std::isnan(kd) ? 2.0 : std::clamp(kd, 2.0, 4096.0);
    for (int j = 0; j < static_cast<int>(k); ++j) pts.push_back(a + (b - a) * (j / k));
  }
  pts.push_back(pl.back());
  std::vector<P3> out;
  out.reserve(pts.size());
  for (const Point& q : pts) out.push_back({q.x, q.y, fld.z(q)});
  return _dez_z(out, fld);
}

}  // namespace

std::vector<Line3> _watershed(const Ring& ring, const Field& fld) {
  if (ring.size() < 3) return {};
  double x0 = ring[0].x, x1 = x0, y0 = ring[0].y, y1 = y0;
  for (const Point& q : ring) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  const double w = x1 - x0, h = y1 - y0;
  // Outlines narrower than 200 mm either way, or with NaN or infinite extents, give no lines.
  if (!(w >= 200.0 && h >= 200.0) || !std::isfinite(w) || !std::isfinite(h)) return {};
  const int N = GRID_N;
  const double cw = w / N, ch = h / N;
  // -1 marks cells whose centre is off the roof; they never form a border.
  std::vector<int> lab(static_cast<std::size_t>(N) * N, -1);
  const auto at = [&](int r, int c) -> int& { return lab[static_cast<std::size_t>(r) * N + c]; };
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const Point q{x0 + (c + 0.5) * cw, y0 + (r + 0.5) * ch};
      if (G::point_in_poly(q, ring) && !fld.in_hole(q)) at(r, c) = fld.nearest_edge(q, fld.w_ix);
    }
  std::vector<Piece> pieces;
  for (int r = 0; r < N - 1; ++r)
    for (int c = 0; c < N - 1; ++c) {
      // Looks only right and below, so no border is tested twice.
      const int a = at(r, c);
      if (a < 0) continue;
      const int right = at(r, c + 1), below = at(r + 1, c);
      if (right >= 0 && right != a) {
        const double x = x0 + (c + 1) * cw;
        const std::pair<Point, Point> side{{x, y0 + r * ch}, {x, y0 + (r + 1) * ch}};
        if (auto f = _crease(fld, ring, side, a, right)) pieces.push_back({side.first, side.second, *f});
      }
      if (below >= 0 && below != a) {
        const double y = y0 + (r + 1) * ch;
        const std::pair<Point, Point> side{{x0 + c * cw, y}, {x0 + (c + 1) * cw, y}};
        if (auto f = _crease(fld, ring, side, a, below)) pieces.push_back({side.first, side.second, *f});
      }
    }
  if (pieces.empty()) return {};

  const double big = std::max(cw, ch);
  // Nodes are wider than a cell (100 mm cells give 151 mm), so piece ends that lie close but do
  // not touch can still be joined.
  const double s = 1.5 * big + 1.0;
  std::map<Key, std::vector<std::pair<std::size_t, Point>>> adj;
  std::vector<char> taken(pieces.size(), 0);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto ka = node_key(pieces[i].a, s), kb = node_key(pieces[i].b, s);
    if (!ka || !kb) {
      // Marked as taken, so an unusable piece neither starts nor extends a line.
      taken[i] = 1;
      continue;
    }
    // Entered at both ends, each with the opposite end, so that a chain can pass through the piece
    // in either direction.
    adj[*ka].push_back({i, pieces[i].b});
    adj[*kb].push_back({i, pieces[i].a});
  }
  // The next free piece of the same kind at `end`, taken.
  const auto next = [&](const Point& end, bool f) -> std::optional<Point> {
    const auto k = node_key(end, s);
    if (!k) return std::nullopt;
    const auto it = adj.find(*k);
    if (it == adj.end()) return std::nullopt;
    for (const auto& [j, other] : it->second)
      if (!taken[j] && pieces[j].valley == f) {
        taken[j] = 1;
        return other;
      }
    return std::nullopt;
  };
  const double tol = std::max(150.0, std::min(cw, ch) * 1.2);
  std::vector<std::pair<std::vector<Point>, bool>> lines;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = 1;
    const bool f = pieces[i].valley;
    // Grown from both ends, since the first free piece may lie mid-line. Each step takes a piece,
    // so the loops end.
    std::deque<Point> line{pieces[i].a, pieces[i].b};
    while (auto q = next(line.back(), f)) line.push_back(*q);
    while (auto q = next(line.front(), f)) line.push_front(*q);
    const std::vector<Point> simple = _simplify(std::vector<Point>(line.begin(), line.end()), tol);
    for (auto& run : _straight_runs(simple)) {
      if (run.size() >= 3) {
        const Point A = run.front(), B = run.back();
        const double dx = B.x - A.x, dy = B.y - A.y, Lc = std::hypot(dx, dy);
        // Cell borders form stairs along a diagonal. A run longer than 4 cells whose points stay
        // within 2.2 cells of its chord becomes that chord: with 100 mm cells, over 400 long and
        // within 220. The length test comes first and keeps the division from zero.
        if (Lc > 4.0 * big && std::all_of(run.begin(), run.end(), [&](const Point& q) {
              return std::abs((q.x - A.x) * dy - (q.y - A.y) * dx) / Lc <= 2.2 * big;
            }))
          run = {A, B};
      }
      if (run.size() >= 2) lines.push_back({std::move(run), f});
    }
  }

  const double D = 2.4 * big;
  const auto dir = [](const std::vector<Point>& pl) {
    double l = _dist(pl.front(), pl.back());
    if (l == 0.0) l = 1.0;
    return (pl.back() - pl.front()) * (1.0 / l);
  };
  const auto near = [&](const Point& q, const std::vector<Point>& pl) {
    double best = std::numeric_limits<double>::infinity();
    for (const Point& o : pl) best = std::min(best, _dist(q, o));
    return best <= D;
  };
  std::vector<std::pair<std::vector<Point>, bool>> kept;
  for (auto& line : lines) {
    // Plain references: clang 14 cannot capture structured bindings in a lambda.
    std::vector<Point>& pl = line.first;
    const bool f = line.second;
    const Point da = dir(pl);
    const bool dup = std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
      if (k.second != f) return false;
      const Point db = dir(k.first);
      // The absolute value lets a line traced backwards match; 0.9 allows about 26 degrees between
      // them. Both ends must lie near a vertex of the kept line, and the earlier line wins.
      return std::abs(da.x * db.x + da.y * db.y) >= 0.9 && near(pl.front(), k.first) && near(pl.back(), k.first);
    });
    if (!dup) kept.push_back({std::move(pl), f});
  }
  std::vector<Line3> out;
  out.reserve(kept.size());
  for (const auto& [pl, f] : kept) out.push_back({lift(pl, fld), f});
  return out;
}

std::vector<Line3> _valley_rays(const Ring& ring_in, const Field& fld, double step) {
  const Ring ring = _clean(ring_in);
  const std::size_t n = ring.size();
  std::vector<Line3> out;
  if (n < 4 || !(step > 0.0)) return out;
  const bool ccw = G::polygon_area(ring) > 0.0;
  const double tmax = fld.dmax * 3.0 + 4000.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point pv = ring[(i + n - 1) % n], v = ring[i], nx2 = ring[(i + 1) % n];
    const Point d1 = G::norm(v - pv), d2 = G::norm(nx2 - v);
    const double cr = d1.x * d2.y - d1.y * d2.x;
    // The turn's sign marks a reflex corner only relative to the ring's orientation; a straight
    // corner gives 0 and is skipped.
    if (!(ccw ? cr < 0.0 : cr > 0.0)) continue;
    // Points into the roof along the bisector: on a counter-clockwise ring, arriving along (1,0)
    // and leaving along (0,-1) gives the diagonal (1,1).
    const Point dr = G::norm(d1 - d2);
    std::vector<Point> pts{v};
    // Capped: a huge depth or a step too small to move t would never end.
    double t = step;
    for (int s = 0; t <= tmax && s < 100000; ++s, t += step) {
      const Point p = v + dr * t;
      if (!G::point_in_poly(p, ring) || fld.in_hole(p)) break;
      double near = std::numeric_limits<double>::infinity();
      for (const auto& [ea, eb] : fld.edges) near = std::min(near, _dist_seg(p, ea, eb));
      // The corner itself is the closest point of its two edges to the ray, at distance t. A
      // smaller distance means another edge has taken over, so the valley ends; 1 mm absorbs
      // rounding.
      if (near < t - 1.0) break;
      pts.push_back(p);
    }
    // Very short rays are dropped: at the default step one step (180) is too little and two (360)
    // are enough.
    if (pts.size() < 2 || !(_dist(pts.back(), pts.front()) > 300.0)) continue;
    std::vector<P3> pl3;
    pl3.reserve(pts.size());
    for (const Point& q : pts) pl3.push_back({q.x, q.y, fld.z(q)});
    out.push_back({_dez_z(pl3, fld), true});
  }
  return out;
}

}  // namespace orvu::roof
