/*
 * Builds what sits on ridges, hips and peaks: rows of ridge tiles, stacked courses beneath them,
 * the bed that closes the gap to the slopes, and finials. Tile rows and stacks are paid for from a
 * triangle budget that is checked before anything is built, so they appear whole or not at all.
 * _ridge_stack and _ridge_tiles take their tile count from the same function, which keeps the
 * early check and the later row in step.
 */
#include "roof/faces.h"

#include "base/num.h"
#include "tilegen/tiles.h"

#include <algorithm>
#include <cmath>

namespace TG = orvu::tilegen;

namespace orvu::roof {

namespace {

P3 _lift(const P3& p, double dz) { return {p.x, p.y, p.z + dz}; }

double len3(const P3& a, const P3& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

}  // namespace

int _tile_tris(const Value& ti) {
  const auto t = num::to_float(get(ti, "tris"));
  // Clamped before the cast, so a huge number cannot overflow int; a missing or non-finite one
  // costs 3.
  return t && std::isfinite(*t) ? static_cast<int>(std::clamp(std::trunc(*t), 3.0, 1e6)) : 3;
}

std::optional<int> _ridge_count(const P3& a3, const P3& b3) {
  // Counted along the segment in space, so a hip's row reaches its top end.
  const double L = len3(a3, b3);
  if (!std::isfinite(L)) return std::nullopt;
  // The tile length is half the segment held to 160..420, and neighbours advance by 0.88 of it: L
  // 2000 gives 420, then 2000 / 369.6 = 5.4, so 5 tiles.
  const double tl = std::min(420.0, std::max(160.0, L / 2.0));
  const double k = num::round_to(L / (0.88 * tl), 0);
  return static_cast<int>(std::max(1.0, std::min(k, 1e6)));
}

Face _tile_face(const QColor& col, const char* sub) {
  Face f;
  f.col = col;
  f.layer = ROOF_LAYER_TILE;
  f.hint = mesh::Hint::xyz({0.0, 0.0, 1.0});
  f.roof = true;
  f.no_edge = true;
  f.kind = "tile";
  f.sub = sub;
  return f;
}

QColor _shade_of(const QColor& cb, int shade) {
  if (shade == TG::SH_MAIN) return cb;
  if (shade == TG::SH_LIT) return cb.lighter(112);
  return cb.darker(114);
}

std::pair<std::vector<Face>, int> _ridge_tiles(const P3& a3, const P3& b3, const Value& ti, std::string_view key,
                                                const std::vector<QColor>& cols, int budget, double w_in,
                                                double h_in) {
  if (!truthy(ti) || budget <= 0 || cols.empty()) return {};
  const double w = w_in != 0.0 ? w_in : RIDGE_W() * 2.2;
  const double h = h_in != 0.0 ? h_in : RIB_H + 14.0;
  const double Lp = std::hypot(b3.x - a3.x, b3.y - a3.y);
  if (!(Lp >= 120.0)) return {};
  const auto n_opt = _ridge_count(a3, b3);
  if (!n_opt) return {};
  const int n = *n_opt, tris = _tile_tris(ti);
  // Multiplied in 64 bits, as a million tiles at a million triangles would overflow int.
  if (static_cast<long long>(n) * tris > budget) return {};
  double L3 = len3(a3, b3);
  const double Ld = L3 == 0.0 ? 1.0 : L3;
  const P3 u{(b3.x - a3.x) / Ld, (b3.y - a3.y) / Ld, (b3.z - a3.z) / Ld};
  double vl = std::hypot(-u.y, u.x);
  if (vl == 0.0) vl = 1.0;
  // `v` is level and square to the run, and `nv` is u x v, which points up: u (1,0,0) gives v
  // (0,1,0) and nv (0,0,1).
  const P3 v{-u.y / vl, u.x / vl, 0.0};
  P3 nv{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  double nl = std::sqrt(nv.x * nv.x + nv.y * nv.y + nv.z * nv.z);
  if (nl == 0.0) nl = 1.0;
  nv = {nv.x / nl, nv.y / nl, nv.z / nl};
  const double step = L3 / n;
  const auto kit = TG::build(key, 0.96 * step, w, 0.75 * h);
  std::vector<Face> out;
  out.reserve(kit.size() * n);
  for (int i = 0; i < n; ++i) {
    const double s = step * (i + 0.5);
    const P3 c{a3.x + u.x * s, a3.y + u.y * s, a3.z + u.z * s + 0.45 * h};
    const QColor cb = i % 2 == 0 ? cols[0].lighter(112) : cols[0];
    for (const auto& [pts, shade] : kit) {
      Face f = _tile_face(_shade_of(cb, shade), "ridge");
      for (const auto& q : pts) {
        // The kit is 0.96 of a step long, so taking off 0.48 centres it on `c` and leaves a small
        // joint between tiles.
        const double x = q[0] - 0.48 * step, y = q[1], z = q[2];
        f.pts.push_back({c.x + u.x * x + v.x * y + nv.x * z, c.y + u.y * x + v.y * y + nv.y * z,
                         c.z + u.z * x + v.z * y + nv.z * z});
      }
      out.push_back(std::move(f));
    }
  }
  return {std::move(out), n * tris};
}

std::pair<std::vector<Face>, int> _ridge_stack(const P3& a3, const P3& b3, const Value& ti, std::string_view key,
                                                const std::vector<QColor>& cols, int budget, int layers) {
  if (!truthy(ti) || budget <= 0 || cols.empty()) return {};
  if (!(std::hypot(b3.x - a3.x, b3.y - a3.y) >= 120.0)) return {};
  const auto nseg = _ridge_count(a3, b3);
  if (!nseg) return {};
  layers = std::clamp(layers, 0, 64);
  const int tris = _tile_tris(ti);
  // Five faces for the base, five per layer, then the row: 2 layers and 5 tiles of 40 triangles
  // need 15 + 200 = 215.
  if (static_cast<long long>(layers + 1) * 5 + static_cast<long long>(*nseg) * tris > budget) return {};
  const QColor c0 = cols[0];
  std::vector<Face> out = _ridge_faces(a3, b3, RIDGE_W() * 2.4, RIDGE_H * 0.5, c0.darker(112));
  int spent = 5;
  double z = RIDGE_H * 0.5;
  for (int i = 0; i < layers; ++i) {
    const double w = RIDGE_W() * (1.9 - 0.32 * i);
    auto course = _ridge_faces(_lift(a3, z), _lift(b3, z), w, RIDGE_H * 0.55, i % 2 ? c0.lighter(108) : c0);
    out.insert(out.end(), course.begin(), course.end());
    spent += 5;
    z += RIDGE_H * 0.55;
  }
  // Lifting both ends alike keeps the length and so the tile count, and the row still fits what
  // the check above set aside. With 2 layers z is 45 + 2 x 49.5 = 144.
  auto [tiles, used] =
      _ridge_tiles(_lift(a3, z), _lift(b3, z), ti, key, cols, budget - spent, RIDGE_W() * 1.9, RIB_H + 10.0);
  out.insert(out.end(), tiles.begin(), tiles.end());
  return {std::move(out), spent + used};
}

std::vector<Face> _ridge_bed(const P3& a3, const P3& b3, double hw, double lift, const Field& fld,
                             const QColor& col) {
  const double dx = b3.x - a3.x, dy = b3.y - a3.y, L = std::hypot(dx, dy);
  if (!(L >= 1.0) || !std::isfinite(L) || !(hw > 0.0)) return {};
  const double vx = -dy / L * hw, vy = dx / L * hw;
  std::vector<Face> out;
  std::vector<mesh::Vec3> tops;
  for (double s : {1.0, -1.0}) {
    const auto foot = [&](const P3& q) {
      const Point at{q.x + s * vx, q.y + s * vy};
      // The foot follows the roof but is held to `top`, so a surface above the bed cannot turn the
      // face upside down; where the field has no finite height the line's own z serves.
      const double top = q.z + lift, z = fld.z(at);
      return std::pair{mesh::Vec3{at.x, at.y, std::isfinite(z) ? std::min(z, top) : q.z}, mesh::Vec3{at.x, at.y, top}};
    };
    const auto [a0, a1] = foot(a3);
    const auto [b0, b1] = foot(b3);
    Face f = _tile_face(col, "bed");
    // The second side runs from b to a, so both faces wind alike as seen from the ridge.
    f.pts = s > 0 ? std::vector<mesh::Vec3>{a0, b0, b1, a1} : std::vector<mesh::Vec3>{b0, a0, a1, b1};
    out.push_back(std::move(f));
    // Appending b before a walks round the rectangle; the other order would cross the top face
    // over itself.
    if (s > 0) tops = {a1, b1};
    else tops.insert(tops.end(), {b1, a1});
  }
  // Closed on top: the joints between the tiles of the row show the bed.
  Face top = _tile_face(col, "bed");
  top.pts = std::move(tops);
  out.push_back(std::move(top));
  return out;
}

std::vector<Face> _apex_cap(double cx, double cy, double z, double w, double h, const std::vector<QColor>& cols) {
  const QColor c = (cols.empty() ? QColor() : cols[0]).darker(105);
  const double hw = w * 0.5;
  const auto square = [&](double half, double zz) {
    return std::array<mesh::Vec3, 4>{mesh::Vec3{cx - half, cy - half, zz}, mesh::Vec3{cx + half, cy - half, zz},
                                     mesh::Vec3{cx + half, cy + half, zz}, mesh::Vec3{cx - half, cy + half, zz}};
  };
  const auto base = square(hw, z);
  const mesh::Vec3 tip{cx, cy, z + h};
  std::vector<Face> out;
  for (int m = 0; m < 4; ++m) {
    Face f = _tile_face(c, "apex");
    f.pts = {base[m], base[(m + 1) % 4], tip};
    out.push_back(std::move(f));
  }
  Face plate = _tile_face(c.lighter(112), "apex");
  // The plate is level with the tip: w 200 gives a base half width of 100 and a plate half width
  // of 45.
  const auto top = square(0.45 * hw, z + h);
  plate.pts.assign(top.begin(), top.end());
  out.push_back(std::move(plate));
  return out;
}

}  // namespace orvu::roof
