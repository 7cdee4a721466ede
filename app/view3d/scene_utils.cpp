/*
 * Clips plan polygons to a band, hashes number pairs, derives texture axes for faces, places
 * points beside walls and fits model files to item sizes. The model fits share one process-wide
 * map without a lock, so lookups and clearing must stay on one thread. The other functions keep no
 * state between calls.
 */
#include "view3d/scene_utils.h"

#include "base/num.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace orvu::view3d {

namespace G = orvu::geom;

namespace {

// One Sutherland-Hodgman pass against an axis-parallel line: keeps inside vertices in order and
// adds a point where an edge crosses. Vertices on the line count as inside whichever side is kept.
G::Ring clip_half(const G::Ring& pts, int axis, double val, bool keep_less) {
  G::Ring out;
  std::size_t n = pts.size();
  auto coord = [axis](const G::Point& p) { return axis == 0 ? p.x : p.y; };
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point& a = pts[i];
    const G::Point& b = pts[(i + 1) % n];
    double av = coord(a) - val, bv = coord(b) - val;
    bool ain = keep_less ? av <= 0 : av >= 0;
    bool bin = keep_less ? bv <= 0 : bv >= 0;
    if (ain) out.push_back(a);
    if (ain != bin && std::abs(av - bv) > 1e-9) {
      // With val 4, an edge from x 0 to x 10 gives av -4, bv 6, t 0.4 and a crossing at x 4.
      double t = av / (av - bv);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

}  // namespace

G::Ring _clip_band(const G::Ring& poly, int axis, double lo, double hi) {
  G::Ring first = clip_half(poly, axis, lo, false);
  if (first.size() < 3) return {};
  return clip_half(first, axis, hi, true);
}

namespace detail {

std::uint32_t low_word(double v) {
  if (!std::isfinite(v)) return 0;
  // fmod is exact, so this is the integer part modulo 2^32 for any magnitude.
  double r = std::fmod(std::trunc(v), 4294967296.0);
  // fmod keeps the sign of its input, so -1 becomes 4294967295, the same word an integer -1 gives
  // in _hash2.
  if (r < 0) r += 4294967296.0;
  return static_cast<std::uint32_t>(r);
}

std::uint32_t hash2_words(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = 2166136261u;
  for (std::uint32_t v : {a, b}) h = (h ^ v) * 16777619u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h & 16777215u;
}

}  // namespace detail

orvu::mesh::TexBasis _face_uv(const std::vector<Vec3>& pts, double tile) {
  std::optional<Vec3> n = _face_normal(pts);
  Vec3 uh{1.0, 0.0, 0.0};
  if (n) {
    double l = std::sqrt((*n)[0] * (*n)[0] + (*n)[1] * (*n)[1]);
    // A level face has no horizontal part in its normal, so u stays on the x axis.
    if (l > 1e-6) uh = {-(*n)[1] / l, (*n)[0] / l, 0.0};
  }
  double u0 = 0.0, u1 = 0.0, z0 = 0.0, z1 = 0.0;
  bool first = true;
  for (const Vec3& p : pts) {
    double u = p[0] * uh[0] + p[1] * uh[1];
    if (first) {
      u0 = u1 = u;
      z0 = z1 = p[2];
      first = false;
    } else {
      u0 = std::min(u0, u);
      u1 = std::max(u1, u);
      z0 = std::min(z0, p[2]);
      z1 = std::max(z1, p[2]);
    }
  }
  // The 0.001 floor keeps the scale above zero when the face has no extent in that direction.
  double su = tile > 0 ? tile : std::max(0.001, u1 - u0);
  double sv = tile > 0 ? tile : std::max(0.001, z1 - z0);
  return orvu::pattern::basis({u0 * uh[0], u0 * uh[1], z1}, uh, {0.0, 0.0, -1.0}, su, sv);
}

Vec3 _wall_pt(const orvu::models::Wall& w, double s, double o, double z) {
  s = std::min(std::max(s, 0.0), w.length());
  G::Point p = w.point(s);
  G::Point n = w.normal(s);
  return {p.x + n.x * o, p.y + n.y * o, z};
}

namespace {

using CacheKey = std::tuple<std::string, std::string, std::string, std::string, std::string>;

std::map<CacheKey, MeshVerts>& mesh_cache() {
  static std::map<CacheKey, MeshVerts> cache;
  return cache;
}

// A size rounded to whole mm, as text so that NaN and infinities key as well.
std::string size_key(double v) { return num::repr(std::isfinite(v) ? num::round_to(v, 0) + 0.0 : v); }

constexpr std::size_t MESH_CACHE_MAX = 24;

}  // namespace

MeshVerts _mesh_verts(const std::string& path, double w, double d, std::optional<double> h,
                      const std::string& stretch) {
  CacheKey key{path, size_key(w), size_key(d), size_key(h.value_or(0.0)), stretch};
  auto& cache = mesh_cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshVerts mv;
  mv.mesh = orvu::mesh::load_mesh(path);
  // Fitted to the exact sizes of the first request; a later 600.2 after 599.9 gets this same fit.
  auto fitted = orvu::mesh::normalized(*mv.mesh, w, d, h, stretch);
  mv.verts = std::make_shared<const std::vector<Vec3>>(std::move(fitted.verts));
  // Clearing drops only the cache's own references: vertices already handed out live on through
  // their shared pointers.
  if (cache.size() > MESH_CACHE_MAX) cache.clear();
  cache.emplace(std::move(key), mv);
  return mv;
}

std::size_t _mesh_cache_size() { return mesh_cache().size(); }

void _mesh_cache_clear() { mesh_cache().clear(); }

}  // namespace orvu::view3d
