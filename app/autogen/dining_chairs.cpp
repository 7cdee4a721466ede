#include "autogen/dining_chairs.h"

#include "autogen/anchors.h"
#include "autogen/dining.h"
#include "autogen/feature_walls.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "geom/rect.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace M = orvu::models;

namespace {

constexpr double CHAIR_SPACING = 12.0;  // between two chairs

G::Ring box(double cx, double cy, double hx, double hy) { return G::rect_corners(cx, cy, 0.0, 2 * hx, 2 * hy); }

struct Chairs {
  const G::Ring& room;
  const std::vector<G::Ring>& obstacles;
  double w, d;
  std::vector<ChairPlace> taken;
  std::vector<G::Ring> taken_rects;

  bool fits(const ChairPlace& c, const std::vector<G::Ring>& others) const {
    const G::Ring r = G::rect_corners(c.cx, c.cy, c.rot, w, d);
    for (const auto& q : r)
      if (!G::point_in_poly(q, room)) return false;
    for (const auto& o : obstacles)
      if (G::poly_overlap_area(r, o, -GAP_ITEM)) return false;
    for (const auto& o : others)
      if (G::poly_overlap_area(r, o, -CHAIR_SPACING)) return false;
    return true;
  }
};

}  // namespace

std::vector<ChairPlace> dining_chairs_for(M::Project& project, const M::FurnitureItem& fi,
                                          const std::optional<std::string>& key) {
  if (!is_dining_table(fi.key)) return {};
  std::string k = key && !key->empty() ? *key : dining_set_chair(fi.key);
  if (k.empty()) k = std::string(_DINING_CHAIR);
  k = _present(k);
  if (!D::pickable(k)) return {};
  const D::Dims td = D::dims_of(fi.to_dict());
  const D::Dims cd = D::default_dims(k);
  const double cx = fi.cx, cy = fi.cy, rot = fi.rot;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rot)) return {};

  std::shared_ptr<M::Room> room;
  for (const auto& r : project.rooms())
    if (r && r->interior.size() >= 3 && G::point_in_poly({cx, cy}, r->interior)) {
      room = r;
      break;
    }
  if (!room) return {};

  std::vector<G::Ring> obstacles;
  for (const auto& f : project.furnitures()) {
    if (!f || f.get() == &fi || f->key == k) continue;
    try {
      const D::Dims fd = D::dims_of(f->to_dict());
      const auto [hx, hy] = _aabb_half(fd[0], fd[1], f->rot);
      obstacles.push_back(box(f->cx, f->cy, hx, hy));
    } catch (const std::exception&) {
      // an item without a readable size blocks nothing
    }
  }

  const auto [hx, hy] = _aabb_half(td[0], td[1], rot);
  const double aw = 2 * hx, ad = 2 * hy, w = cd[0], d = cd[1];
  Chairs ch{room->interior, obstacles, w, d, {}, {}};
  const auto take = [&](const ChairPlace& c) {
    ch.taken.push_back(c);
    ch.taken_rects.push_back(G::rect_corners(c.cx, c.cy, c.rot, w, d));
  };

  if (std::fabs(aw - ad) <= 0.12 * std::max(aw, ad)) {
    const double radius = aw / 2 + d / 2 + _CHAIR_GAP;
    const int full = std::min(_CHAIR_MAX, std::max(aw, ad) <= 1500.0 ? 6 : 8);
    const auto ring = [&](int n) {
      std::vector<ChairPlace> out;
      for (int i = 0; i < n; ++i) {
        const double th = 2 * std::numbers::pi * i / n;
        double r = std::atan2(std::cos(th), -std::sin(th)) * 180.0 / std::numbers::pi;
        r = std::fmod(std::fmod(r, 360.0) + 360.0, 360.0);
        out.push_back({k, cx + radius * std::cos(th), cy + radius * std::sin(th), r});
      }
      return out;
    };
    for (int n = full; n >= 3; --n) {
      std::vector<G::Ring> rects;
      const auto cand = ring(n);
      bool all = true;
      for (const auto& c : cand) {
        if (!ch.fits(c, rects)) {
          all = false;
          break;
        }
        rects.push_back(G::rect_corners(c.cx, c.cy, c.rot, w, d));
      }
      if (all) return cand;
    }
    for (const auto& c : ring(full))
      if (ch.fits(c, ch.taken_rects)) take(c);
    return ch.taken;
  }

  const std::array<G::Point, 4> normals = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
  for (const auto& n : normals) {
    if (int(ch.taken.size()) >= _CHAIR_MAX) break;
    const double r = _rot_for_back(n.x, n.y);
    const double alx = -n.y, aly = n.x;
    const double L = std::fabs(alx) * aw + std::fabs(aly) * ad;
    const double cw = std::fabs(alx) * w + std::fabs(aly) * d;
    const double cdp = std::fabs(n.x) * d + std::fabs(n.y) * w;
    const double dist = std::fabs(n.x) * hx + std::fabs(n.y) * hy + cdp / 2 + _CHAIR_GAP;
    const double per = std::floor(L / (cw + _CHAIR_HALO));
    const int m = int(std::min<double>(std::isfinite(per) ? per : 0.0, _CHAIR_MAX - int(ch.taken.size())));
    for (int i = 0; i < m; ++i) {
      const double t = -L / 2 + (i + 0.5) * L / m;
      const ChairPlace c{k, cx + alx * t + n.x * dist, cy + aly * t + n.y * dist, r};
      if (ch.fits(c, ch.taken_rects)) take(c);
    }
  }
  return ch.taken;
}

}  // namespace orvu::autogen
