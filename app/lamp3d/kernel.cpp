/*
 * Turns simple shape descriptions into coloured polygon faces for the lamp builders. The shape
 * functions place their points in a plan turned by (ca, sa) about (ox, oy), except _rod, which
 * takes finished end points, and all of them hand their polygons to _poly, the one place that
 * appends to the caller's list. Facing comes either from a wanted direction, for which _poly may
 * reverse the points, or, without one, from the order in which the points are listed. Nothing is
 * kept between calls.
 */
#include "lamp3d/kernel.h"

#include "view3d/vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::lamp3d {

namespace V = orvu::view3d;

double _len(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

std::optional<Vec3> _face_normal(const std::vector<Vec3>& pts) {
  Vec3 n{0.0, 0.0, 0.0};
  const std::size_t m = pts.size();
  for (std::size_t i = 0; i < m; ++i) {
    const Vec3& a = pts[i];
    const Vec3& b = pts[(i + 1) % m];
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  // The negated test also catches a NaN length, which a plain "less than" would let through to
  // _norm3.
  if (!(_len(n) >= 1e-9)) return std::nullopt;
  return V::_norm3(n);
}

QColor _col(const Value& sp, std::string_view key, double dark) {
  std::string s = text_of(get(sp, key));
  if (s.empty()) s = "#C9C3B8";
  const QColor c(QString::fromStdString(s));
  if (!(dark > 0.0)) return c;
  // With dark = 0.1 a channel of 201 becomes 180.9 and is cut to 180; the lower bound keeps a dark
  // above 1 from giving negative channels.
  const auto ch = [dark](int v) { return std::max(0, int(v * (1.0 - dark))); };
  return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

void _poly(Faces& faces, std::vector<Vec3> pts, const QColor& col, const std::optional<Vec3>& want,
           double emis) {
  if (pts.size() < 3) return;
  // A polygon with no usable normal keeps its point order and is still appended.
  if (want)
    if (const auto n = _face_normal(pts); n && V::_dot(*n, *want) < 0.0) std::reverse(pts.begin(), pts.end());
  V::Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.layer = 2;
  if (emis != 0.0) f.emis = emis;
  faces.push_back(std::move(f));
}

Pt2 _pt(double ox, double oy, double ca, double sa, double lx, double ly) {
  // Turns first, then shifts: with ca = 0 and sa = 1 the local point (100, 0) lands at (ox, oy +
  // 100).
  return {ox + lx * ca - ly * sa, oy + lx * sa + ly * ca};
}

Pt2 _polar(double r, double deg) {
  const double a = deg * std::numbers::pi / 180.0;
  return {r * std::cos(a), r * std::sin(a)};
}

namespace {

// Point i of a ring of `segs` points of radius r at height z.
Vec3 ring_pt(double ox, double oy, double ca, double sa, double r, double z, int i, int segs) {
  const double a = (2.0 * std::numbers::pi * i) / segs;
  const auto [x, y] = _pt(ox, oy, ca, sa, r * std::cos(a), r * std::sin(a));
  return {x, y, z};
}

}  // namespace

void _rev(Faces& faces, double ox, double oy, double ca, double sa, const Profile& prof, const QColor& col,
          int segs, bool bot, bool top, double emis) {
  const auto P = [&](double r, double z, int i) { return ring_pt(ox, oy, ca, sa, r, z, i, segs); };
  for (std::size_t k = 0; k + 1 < prof.size(); ++k) {
    const auto [r0, z0] = prof[k];
    const auto [r1, z1] = prof[k + 1];
    // A band whose two rings both lie almost on the axis would be a sliver, so it is left out. A
    // band with only one such ring is still drawn and closes to a near point.
    if (r0 < 0.4 && r1 < 0.4) continue;
    for (int i = 0; i < segs; ++i) {
      const int j = (i + 1) % segs;
      // No direction is wanted here, so this order decides the facing: outward when z rises from
      // one profile point to the next. Profiles should therefore be listed from bottom to top.
      _poly(faces, {P(r0, z0, i), P(r0, z0, j), P(r1, z1, j), P(r1, z1, i)}, col, std::nullopt, emis);
    }
  }
  if (prof.empty()) return;
  if (bot && prof.front().first > 1.0) {
    std::vector<Vec3> ring;
    for (int i = 0; i < segs; ++i) ring.push_back(P(prof.front().first, prof.front().second, i));
    _poly(faces, std::move(ring), col, Vec3{0.0, 0.0, -1.0}, emis);
  }
  if (top && prof.back().first > 1.0) {
    std::vector<Vec3> ring;
    // Listed this way the ring is clockwise from above and its normal points down, so it is the
    // wanted direction that makes _poly turn it upwards.
    for (int i = segs - 1; i >= 0; --i) ring.push_back(P(prof.back().first, prof.back().second, i));
    _poly(faces, std::move(ring), col, Vec3{0.0, 0.0, 1.0}, emis);
  }
}

void _ann(Faces& faces, double ox, double oy, double ca, double sa, double z, double r0, double r1,
          const QColor& col, const Vec3& want, double emis, int segs) {
  const auto P = [&](double r, int i) { return ring_pt(ox, oy, ca, sa, r, z, i, segs); };
  // An inner radius this small leaves no visible hole, so one polygon replaces segs quads.
  if (r0 <= 1.0) {
    std::vector<Vec3> disc;
    for (int i = 0; i < segs; ++i) disc.push_back(P(r1, i));
    _poly(faces, std::move(disc), col, want, emis);
    return;
  }
  for (int i = 0; i < segs; ++i) {
    const int j = (i + 1) % segs;
    _poly(faces, {P(r0, i), P(r1, i), P(r1, j), P(r0, j)}, col, want, emis);
  }
}

void _bx(Faces& faces, double ox, double oy, double ca, double sa, double w, double d, double h,
         const QColor& col, const BoxOpts& o) {
  const double hw = w / 2.0, hd = d / 2.0;
  const auto [cx, cy] = o.lc;
  // Corners run counter-clockwise from (-hw, -hd). The offset lc is added before the turn, so an
  // off-centre box swings round with the lamp.
  const Pt2 c[4] = {_pt(ox, oy, ca, sa, cx - hw, cy - hd), _pt(ox, oy, ca, sa, cx + hw, cy - hd),
                    _pt(ox, oy, ca, sa, cx + hw, cy + hd), _pt(ox, oy, ca, sa, cx - hw, cy + hd)};
  const double z0 = o.z, z1 = o.z + h;
  const auto at = [&](int k, double z) { return Vec3{c[k].first, c[k].second, z}; };
  for (const auto& [a, b] : {std::pair{0, 1}, {3, 2}, {0, 3}, {1, 2}})
    _poly(faces, {at(a, z0), at(b, z0), at(b, z1), at(a, z1)}, col, std::nullopt, o.emis);
  if (o.top) _poly(faces, {at(0, z1), at(1, z1), at(2, z1), at(3, z1)}, col, Vec3{0.0, 0.0, 1.0}, o.emis);
  if (o.bot) _poly(faces, {at(0, z0), at(3, z0), at(2, z0), at(1, z0)}, col, Vec3{0.0, 0.0, -1.0}, o.emis);
}

void _rod(Faces& faces, const Vec3& p0, const Vec3& p1, double s, const QColor& col, std::optional<double> s2,
          double emis) {
  const Vec3 D{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const double L = _len(D);
  // Coinciding ends, or a NaN length, have no direction to divide out, so no bar is made.
  if (!(L >= 1e-06)) return;
  const Vec3 u{D[0] / L, D[1] / L, D[2] / L};
  // A near-vertical bar is almost parallel to the z axis and their cross product would vanish, so
  // the x axis stands in, as for the upright pole of _k_floor_arc.
  const Vec3 ref = std::abs(u[2]) < 0.9 ? Vec3{0.0, 0.0, 1.0} : Vec3{1.0, 0.0, 0.0};
  const Vec3 p = V::_norm3(V::_cross(u, ref));
  // With the z axis as reference p is horizontal, so s is the half-width sideways and t the
  // half-height across the bar.
  const Vec3 q = V::_norm3(V::_cross(u, p));
  const double t = s2.value_or(s);
  const auto C = [&](double x, double y) {
    Vec3 out;
    for (int k = 0; k < 3; ++k) out[k] = p0[k] + (s * x) * p[k] + (t * y) * q[k];
    return out;
  };
  const Vec3 A[4] = {C(1, 1), C(1, -1), C(-1, -1), C(-1, 1)};
  Vec3 B[4];
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) B[k][c] = A[k][c] + u[c] * L;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    _poly(faces, {A[i], A[j], B[j], B[i]}, col, std::nullopt, emis);
  }
  _poly(faces, {B[0], B[1], B[2], B[3]}, col, u, emis);
}

}  // namespace orvu::lamp3d
