#include "view3d/builders.h"

#include "view3d/scene_consts.h"

#include <cmath>
#include <numbers>

namespace orvu::view3d {

namespace {

Face solid_face(std::vector<Vec3> pts, const MatColor& col, const std::string& mat) {
  Face f;
  f.pts = std::move(pts);
  f.col = col;
  f.mat = !mat.empty() ? mat : col.mat;
  return f;
}

}  // namespace

std::vector<Vec3> _wpts(double cx, double cy, double ang, const std::vector<Vec3>& pts) {
  const double c = std::cos(ang), s = std::sin(ang);
  std::vector<Vec3> out;
  out.reserve(pts.size());
  for (const auto& p : pts) out.push_back({cx + p[0] * c - p[1] * s, cy + p[0] * s + p[1] * c, p[2]});
  return out;
}

std::vector<Pt2> _ring(double r, int seg, double rot) {
  std::vector<Pt2> out;
  if (seg <= 0) return out;
  out.reserve(std::size_t(seg));
  for (int i = 0; i < seg; ++i) {
    const double a = rot + 2.0 * std::numbers::pi * i / seg;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

void _box(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
          const MatColor& col, Pt2 lc, double z0, const std::string& mat) {
  const double hw = w / 2.0, hd = d / 2.0;
  const auto [ox, oy] = lc;
  const auto P = _wpts(
      cx, cy, ang,
      {{ox - hw, oy - hd, 0.0}, {ox + hw, oy - hd, 0.0}, {ox + hw, oy + hd, 0.0}, {ox - hw, oy + hd, 0.0}});
  const double z1 = z0 + h;
  auto at = [&](int i, double z) { return Vec3{P[std::size_t(i)][0], P[std::size_t(i)][1], z}; };
  faces.push_back(solid_face({at(0, z0), at(1, z0), at(1, z1), at(0, z1)}, col, mat));
  faces.push_back(solid_face({at(3, z0), at(2, z0), at(2, z1), at(3, z1)}, col, mat));
  faces.push_back(solid_face({at(0, z0), at(3, z0), at(3, z1), at(0, z1)}, col, mat));
  faces.push_back(solid_face({at(1, z0), at(2, z0), at(2, z1), at(1, z1)}, col, mat));
  faces.push_back(solid_face({at(0, z1), at(1, z1), at(2, z1), at(3, z1)}, col, mat));
}

void _poly(std::vector<Face>& faces, double cx, double cy, double ang, const std::vector<Pt2>& pts2,
           double z0, double z1, const MatColor& col, const std::string& mat) {
  const std::size_t n = pts2.size();
  if (n == 0) return;
  std::vector<Vec3> b, t;
  b.reserve(n);
  t.reserve(n);
  for (const auto& p : pts2) {
    b.push_back({p[0], p[1], z0});
    t.push_back({p[0], p[1], z1});
  }
  b = _wpts(cx, cy, ang, b);
  t = _wpts(cx, cy, ang, t);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    faces.push_back(solid_face({b[i], b[j], t[j], t[i]}, col, mat));
  }
  faces.push_back(solid_face(std::move(t), col, mat));
}

void _prism_x(std::vector<Face>& faces, double cx, double cy, double ang, double x0, double x1,
              const std::vector<Pt2>& ring, const MatColor& col, const std::string& mat, double seg) {
  const std::size_t m = ring.size();
  if (m == 0) return;
  long long n = 1;
  if (seg > 1.0) {
    const double q = std::ceil((x1 - x0) / seg);
    // A huge or non-finite length from a file must not turn into a huge face count.
    if (std::isfinite(q) && q > 1.0) n = q < double(SCENE_PIECES_MAX) ? (long long)q : SCENE_PIECES_MAX;
  }
  std::vector<std::vector<Vec3>> rings;
  rings.reserve(std::size_t(n + 1));
  for (long long k = 0; k <= n; ++k) {
    const double x = x0 + (x1 - x0) * double(k) / double(n);
    std::vector<Vec3> r;
    r.reserve(m);
    for (const auto& [y, z] : ring) r.push_back({x, y, z});
    rings.push_back(_wpts(cx, cy, ang, r));
  }
  for (long long k = 0; k < n; ++k) {
    const auto& a = rings[std::size_t(k)];
    const auto& b = rings[std::size_t(k + 1)];
    for (std::size_t i = 0; i < m; ++i) {
      const std::size_t j = (i + 1) % m;
      faces.push_back(solid_face({a[i], a[j], b[j], b[i]}, col, mat));
    }
  }
  faces.push_back(solid_face({rings.front().rbegin(), rings.front().rend()}, col, mat));
  faces.push_back(solid_face(rings.back(), col, mat));
}

}  // namespace orvu::view3d
