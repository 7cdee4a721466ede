/*
 * Decides which rooms a roof covers and turns outlines into described volumes. `_vol_bases` runs
 * the second part: `_split_volumes` tries cuts at the corners that `_reflex_ix` finds and rates
 * the pieces by `_poly_dims`, then the pieces are filtered, sorted and capped, and `_vol_meta`
 * describes each one. Ring coordinates are millimetres, hence the divisions by 1e6 and 1000 for
 * square metres and metres.
 */
#include "roof/volumes.h"

#include "base/num.h"
#include "data/lookup_fields.h"
#include "data/rooms_kinds.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "models/room.h"
#include "roof/params.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace D = orvu::data;
namespace G = orvu::geom;

namespace orvu::roof {


std::string _room_kind(const models::Room& r) {
  // A use made of blanks alone counts as empty and gives way to the name; the result may still be
  // empty.
  std::string kind(D::detail::strip_blanks(r.room_type));
  if (!kind.empty()) return kind;
  return std::string(D::detail::strip_blanks(r.name));
}

bool is_cover_room(const models::Room& r, const Value& p) {
  // Tested first, so with `avoid` off even rooms that are not indoors are covered.
  if (!_switch_on(p, "avoid")) return true;
  if (!D::is_indoor_room(r)) return false;
  const std::string kind = _room_kind(r);
  for (const std::string& w : D::ROOF_AVOID_WORDS())
    if (kind.find(w) != std::string::npos) return false;
  return true;
}

namespace {

// The least turn of a re-entrant corner a volume is split at (radians, 20°).
constexpr double SPLIT_TURN_MIN = 0.35;

}  // namespace

std::vector<int> _reflex_ix(const Ring& poly) {
  const int n = static_cast<int>(poly.size());
  if (n < 4) return {};
  // Makes the corner test work for rings of either winding.
  const double sign = G::polygon_area(poly) >= 0.0 ? 1.0 : -1.0;
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    const Point& a = poly[(i + n - 1) % n];
    const Point& b = poly[i];
    const Point& c = poly[(i + 1) % n];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    // The margin keeps straight and nearly straight corners out of the list.
    if (sign * cross < -1e-6) out.push_back(i);
  }
  return out;
}

// Projects all points on each edge's direction and its normal and keeps the box of least area. A
// ring of 8000 x 4000 gives width 4000, length 8000 and aspect 2.
PolyDims _poly_dims(const Ring& poly) {
  const std::size_t n = poly.size();
  std::optional<std::pair<double, double>> best;
  double best_a = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point& s = poly[i];
    const Point& e = poly[(i + 1) % n];
    const double L = std::hypot(e.x - s.x, e.y - s.y);
    // Too short to give a direction; a zero length would divide by zero.
    if (L < 1.0) continue;
    const Point u{(e.x - s.x) / L, (e.y - s.y) / L};
    double smin = INFINITY, smax = -INFINITY, tmin = INFINITY, tmax = -INFINITY;
    for (const Point& p : poly) {
      const double ps = p.x * u.x + p.y * u.y, pt = -p.x * u.y + p.y * u.x;
      smin = std::min(smin, ps), smax = std::max(smax, ps);
      tmin = std::min(tmin, pt), tmax = std::max(tmax, pt);
    }
    const double a = (smax - smin) * (tmax - tmin);
    if (!best || a < best_a) best = {smax - smin, tmax - tmin}, best_a = a;
  }
  if (!best) return {};
  const double w = std::min(best->first, best->second), l = std::max(best->first, best->second);
  // A sliver no wider than 1 mm gets a fixed large aspect instead of a division by almost nothing.
  return {w, l, w > 1.0 ? l / w : 99.0};
}

std::vector<Ring> _split_volumes(const Ring& poly, int depth) {
  // Depth 0 and 1 may cut, depth 2 returns the ring whole, which gives the limit of four pieces.
  if (depth >= 2 || _area(poly) < D::ROOF_VOL_MIN_A * 1e6) return {poly};
  const int n = static_cast<int>(poly.size());
  std::optional<std::pair<Ring, Ring>> best;
  double best_score = 0.0;
  for (int i : _reflex_ix(poly)) {
    const Point& v = poly[i];
    // The many slight corners of an arc wall are no wing's corner.
    const Point& pa = poly[(i + n - 1) % n];
    const Point& pc = poly[(i + 1) % n];
    // The angle between the incoming and the outgoing edge, from 0 to pi: a square corner gives
    // 1.57 and is tried, a 5° step of an arc gives 0.087 and is skipped.
    const double turn = std::atan2(std::abs((v.x - pa.x) * (pc.y - v.y) - (v.y - pa.y) * (pc.x - v.x)),
                                   (v.x - pa.x) * (pc.x - v.x) + (v.y - pa.y) * (pc.y - v.y));
    if (turn < SPLIT_TURN_MIN) continue;
    // Two cuts are tried at each corner, along the line of either edge that meets there.
    const std::pair<Point, Point> sides[] = {{poly[(i + n - 1) % n], v}, {v, poly[(i + 1) % n]}};
    for (const auto& [s, e] : sides) {
      const double L = std::hypot(e.x - s.x, e.y - s.y);
      if (L < 1.0) continue;
      const Point u{(e.x - s.x) / L, (e.y - s.y) / L};
      const Point m{-u.y, u.x};
      Ring A = _clip_keep(poly, v, m);
      Ring B = _clip_keep(poly, v, {-m.x, -m.y});
      if (A.size() < 3 || B.size() < 3) continue;
      const double aA = _area(A) / 1e6, aB = _area(B) / 1e6;
      if (std::min(aA, aB) < D::ROOF_VOL_MIN_A) continue;
      // Pieces that overlap (a side the clipper left uncut) are no split.
      if (aA + aB > _area(poly) / 1e6 * (1.0 + 1e-6)) continue;
      const PolyDims dA = _poly_dims(A), dB = _poly_dims(B);
      if (std::min(dA.width, dB.width) < D::ROOF_VOL_MIN_W * 1000.0) continue;
      const double balance = std::min(aA, aB) / std::max(aA, aB);
      // Compact pieces of like size score best: two equal squares reach 0.5 + 0.5 + 0.5 = 1.5, two
      // equal pieces of aspect 2 about 1.17.
      double score = 1.0 / (1.0 + dA.aspect) + 1.0 / (1.0 + dB.aspect) + 0.5 * balance;
      // The penalty outweighs the whole balance bonus of 0.5, so a long strip wins only where
      // other cuts score poorly too.
      if (std::max(dA.aspect, dB.aspect) > 6.0) score -= 0.6;
      // The rings are moved away here, so their areas and sides must be taken before. On a tie the
      // earlier cut stays.
      if (!best || score > best_score) best = {std::move(A), std::move(B)}, best_score = score;
    }
  }
  if (!best) return {poly};
  std::vector<Ring> out = _split_volumes(best->first, depth + 1);
  for (Ring& r : _split_volumes(best->second, depth + 1)) out.push_back(std::move(r));
  return out;
}

Value _vol_meta(const Ring& base, bool main) {
  const PolyDims d = _poly_dims(base);
  Value m = Value::object();
  m["area"] = num::round_to(_area(base) / 1e6, 1);
  m["w"] = num::round_to(d.width / 1000.0, 2);
  m["l"] = num::round_to(d.length / 1000.0, 2);
  m["ar"] = num::round_to(d.aspect, 2);
  m["main"] = main;
  // Wings carry the set drop, the main volume none.
  m["drop"] = main ? 0.0 : D::ROOF_VOL_DROP;
  return m;
}

std::vector<RoofVolume> _vol_bases(const std::vector<Ring>& rings, const Value& p) {
  const bool split = _switch_on(p, "auto");
  std::vector<Ring> all;
  for (const Ring& r : rings) {
    if (split)
      for (Ring& piece : _split_volumes(r)) all.push_back(std::move(piece));
    else
      all.push_back(r);
  }
  // Removes rings of at most 1 mm² before sorting, so none of them can become the main volume.
  std::erase_if(all, [](const Ring& r) { return _area(r) <= 1.0; });
  // Stable, so among equal areas the earlier ring comes first and the choice of the main volume is
  // repeatable.
  std::stable_sort(all.begin(), all.end(), [](const Ring& a, const Ring& b) { return _area(a) > _area(b); });
  if (all.size() > std::size_t(D::ROOF_VOL_MAX)) all.resize(std::size_t(D::ROOF_VOL_MAX));
  std::vector<RoofVolume> out;
  for (std::size_t k = 0; k < all.size(); ++k) {
    // Must come before the ring is moved into the result, as the figures are read from it.
    Value meta = _vol_meta(all[k], k == 0);
    out.emplace_back(std::move(all[k]), std::move(meta));
  }
  return out;
}

}  // namespace orvu::roof
