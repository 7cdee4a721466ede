#include "autogen/feature_walls.h"

#include "autogen/placement_services.h"

#include "base/value.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;

std::pair<double, double> _half(double w, double d, double rot) {
  if (std::fmod(rot, 180.0) == 0.0) return {w / 2, d / 2};
  return {d / 2, w / 2};
}

int _room_side(const models::Wall& wall, const models::Room& room) {
  const double L = wall.length();
  if (!(L >= 1.0)) return 1;
  const G::Point mid = wall.point(L / 2), n = wall.normal(L / 2);
  const double reach = wall.thick.value() + 150.0;
  for (int side : {1, -1})
    if (G::point_in_poly(mid + n * (side * reach), room.interior)) return side;
  return 1;
}

int _rot_for_back(double dx, double dy) {
  if (std::fabs(dx) >= std::fabs(dy)) return dx > 0 ? 90 : 270;
  return dy > 0 ? 180 : 0;
}

std::optional<InnerFace> _inner_face(const models::Project&, const models::Room& room, const models::Wall& wall) {
  const double L = wall.length();
  if (!(L >= 1.0)) return std::nullopt;
  const int side = _room_side(wall, room);
  const G::Point normal = wall.normal(L / 2);
  G::Point a = wall.point(L / 2);
  if (side == -1) a = a - normal * wall.thick.value();
  const G::Point u = (wall.point(L) - wall.point(0.0)) * (1.0 / L);
  return InnerFace{a, normal * double(side), u, L};
}

std::optional<double> _face_run(const G::Ring& poly, const G::Point& ip, const G::Point& n_in, const G::Point& u,
                                double L) {
  std::optional<double> best;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point& p = poly[i];
    const G::Point& q = poly[(i + 1) % n];
    const double len = G::dist(p, q);
    if (!(len > 0.0)) continue;
    const G::Point e = (q - p) * (1.0 / len);
    if (std::fabs(G::dot(e, u)) < 0.999) continue;
    // Both ends within 5 mm of the face line.
    if (std::fabs(G::dot(p - ip, n_in)) > 5.0 || std::fabs(G::dot(q - ip, n_in)) > 5.0) continue;
    const double t0 = G::dot(p - ip, u), t1 = G::dot(q - ip, u);
    const double lo = std::min(t0, t1), hi = std::max(t0, t1);
    if (lo > 1.0 || hi < -1.0) continue;  // does not reach the face point
    const double run = std::min(hi, L / 2) - std::max(lo, -L / 2);
    if (!best || run > *best) best = run;
  }
  if (!best || !(*best > 1.0)) return std::nullopt;
  return best;
}

std::optional<double> _feature_width(std::string_view key, double span) {
  const Value& fit = get(*D::furniture(key), "fit");
  if (!(fit.is_string() && fit.get_ref<const std::string&>() == "stretch")) return std::nullopt;
  if (std::find(_FEATURE_PART_KEYS.begin(), _FEATURE_PART_KEYS.end(), key) != _FEATURE_PART_KEYS.end())
    return std::max(_FEATURE_MIN_W, span * _FEATURE_PART_RATIO);
  return std::max(_FEATURE_MIN_W, span - 2 * _FEATURE_EDGE);
}

}  // namespace orvu::autogen
