#include "geom/wall_arc.h"

#include "base/num.h"
#include "geom/wall_faces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::geom {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double SEG_MM = 120.0;
constexpr int SEG_MIN = 8;
constexpr int SEG_MAX = 64;

// Angle wrapped into [-pi, pi).
double wrap_pi(double a) { return num::fmod_floor(a + PI, TWO_PI) - PI; }

// Angle at distance s along the arc, s clamped to its ends.
double angle_at(const ArcGeom& g, double s) {
  const double L = g.r * std::abs(g.sweep);
  const double tt = L > 1e-06 ? std::min(1.0, std::max(0.0, s / L)) : 0.0;
  return g.a1 + g.sweep * tt;
}

Point point_at_angle(const ArcGeom& g, double th) {
  return {g.cx + g.r * std::cos(th), g.cy + g.r * std::sin(th)};
}

Point tangent_at_angle(const ArcGeom& g, double th) {
  const Point d{-std::sin(th), std::cos(th)};
  return g.sweep < 0 ? Point{-d.x, -d.y} : d;
}

}  // namespace

std::optional<ArcGeom> arc_geometry(const Point& p1, const Point& p2, double bulge) {
  const double L = dist(p1, p2);
  if (L < 1e-06) return std::nullopt;
  const double h = std::abs(bulge);
  if (!(h >= 0.5)) return std::nullopt;  // NaN bulge counts as straight
  const double a = L / 2.0;
  const double r = (h * h + a * a) / (2.0 * h);
  const Point u = norm(p2 - p1);
  const Point f = bulge > 0 ? perp(u) : perp(u) * -1.0;
  const Point mid{(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0};
  const Point m = mid + f * h;
  const Point c = m - f * r;
  const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
  const double a2 = std::atan2(p2.y - c.y, p2.x - c.x);
  double sweep = wrap_pi(a2 - a1);
  // The wrapped difference is the shorter way round, which passes the apex only below a
  // half circle. Travel through the apex lowers the angle for a positive bulge and raises it
  // for a negative one; when the shorter way turns against that (a half circle or more),
  // the arc is the long way round.
  const double turn = bulge > 0 ? -1.0 : 1.0;
  if (sweep * turn <= 0.0) sweep = turn * (TWO_PI - std::abs(sweep));
  if (std::abs(sweep) < 1e-06) return std::nullopt;
  return ArcGeom{c.x, c.y, r, a1, sweep};
}

double arc_length(const Point& p1, const Point& p2, double bulge) {
  if (const auto g = arc_geometry(p1, p2, bulge)) return g->r * std::abs(g->sweep);
  return dist(p1, p2);
}

Point arc_point(const Point& p1, const Point& p2, double bulge, double s) {
  if (const auto g = arc_geometry(p1, p2, bulge)) return point_at_angle(*g, angle_at(*g, s));
  return p1 + norm(p2 - p1) * s;
}

Point arc_dir(const Point& p1, const Point& p2, double bulge, double s) {
  if (const auto g = arc_geometry(p1, p2, bulge)) return tangent_at_angle(*g, angle_at(*g, s));
  return norm(p2 - p1);
}

ArcNear dist_point_arc(const Point& p, const Point& p1, const Point& p2, double bulge) {
  const auto g = arc_geometry(p1, p2, bulge);
  if (!g) {
    const SegT st = point_seg_t(p, p1, p2);
    return {st.t, st.distance};
  }
  const double thp = std::atan2(p.y - g->cy, p.x - g->cx);
  const double span = std::abs(g->sweep);
  double tt;
  if (span < PI) {
    // Beside the span: behind the start within half a turn goes to the start, else the end.
    const double rel = wrap_pi(thp - g->a1);
    tt = std::min(1.0, std::max(0.0, rel / g->sweep));
  } else {
    // A half circle or more: the angle travelled from p1 the way of the arc; a point in the
    // gap goes to the end it is nearer to round the circle.
    const double trav = num::fmod_floor(g->sweep < 0 ? g->a1 - thp : thp - g->a1, TWO_PI);
    if (trav <= span) tt = trav / span;
    else tt = (trav - span <= TWO_PI - trav) ? 1.0 : 0.0;
  }
  const double s = g->r * span * tt;
  const Point q = arc_point(p1, p2, bulge, s);
  return {s, dist(p, q)};
}

std::array<Point, 2> arc_out_ends(const Point& p1, const Point& p2, double bulge, double t) {
  std::array<Point, 2> out;
  const double ss[2] = {0.0, arc_length(p1, p2, bulge)};
  for (int i = 0; i < 2; ++i) {
    const Point pt = arc_point(p1, p2, bulge, ss[i]);
    const Point d = arc_dir(p1, p2, bulge, ss[i]);
    out[i] = {pt.x + t * d.y, pt.y + t * -d.x};
  }
  return out;
}

Ring arc_strip_poly(const Point& p1, const Point& p2, double bulge, double t, double pad) {
  const auto g = arc_geometry(p1, p2, bulge);
  if (!g) return wall_strip(p1, p2, t, pad);
  const double L = g->r * std::abs(g->sweep);
  const double k = std::floor(std::abs(g->sweep) * g->r / SEG_MM);
  const int n = !(k < SEG_MAX) ? SEG_MAX : std::max(SEG_MIN, static_cast<int>(k));
  const double a = -pad;
  const double b = t + pad;
  Ring inner, outer;
  inner.reserve(n + 1);
  outer.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double s = L * i / n;
    const double th = angle_at(*g, s);
    const Point pt = point_at_angle(*g, th);
    const Point d = tangent_at_angle(*g, th);
    const Point o{d.y, -d.x};
    inner.push_back(pt + o * a);
    outer.push_back(pt + o * b);
  }
  inner.insert(inner.end(), outer.rbegin(), outer.rend());
  return inner;
}

}  // namespace orvu::geom
