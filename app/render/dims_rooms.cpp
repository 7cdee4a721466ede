#include "render/dims_rooms.h"

#include "models/records.h"
#include "models/room.h"

#include <algorithm>

namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render::dims_detail {

RoomProbe::RoomProbe(const Rooms& rooms) {
  entries_.reserve(rooms.size());
  for (const auto& r : rooms) {
    if (!r || r->interior.empty()) continue;
    Entry e{&r->interior, {}, true};
    double big = 0.0;
    bool first = true;
    for (const auto& q : r->interior) {
      if (!finite(q)) {
        e.boxed = false;  // no box bounds a ring with such a point: always test it
        break;
      }
      if (first) e.box = {q.x, q.y, q.x, q.y};
      first = false;
      e.box.min_x = std::min(e.box.min_x, q.x);
      e.box.min_y = std::min(e.box.min_y, q.y);
      e.box.max_x = std::max(e.box.max_x, q.x);
      e.box.max_y = std::max(e.box.max_y, q.y);
      big = std::max({big, std::fabs(q.x), std::fabs(q.y)});
    }
    // The crossing test interpolates edge points; a margin far above its
    // rounding keeps every point it could count as inside within the box.
    const double pad = 1e-9 * (big + 1.0);
    e.box = {e.box.min_x - pad, e.box.min_y - pad, e.box.max_x + pad, e.box.max_y + pad};
    entries_.push_back(e);
  }
}

bool RoomProbe::contains(const G::Point& p) const {
  for (const Entry& e : entries_) {
    if (e.boxed && (p.x < e.box.min_x || p.x > e.box.max_x || p.y < e.box.min_y || p.y > e.box.max_y))
      continue;
    if (G::point_in_poly(p, *e.ring)) return true;
  }
  return false;
}

double probe_dist(const M::Wall& w, double inv) { return w.thick.value() + 30.0 * inv + 2.0; }

std::pair<bool, bool> RoomProbe::at(const M::Wall& w, double inv, double mx, double my, double nx,
                                    double ny) const {
  const double probe = probe_dist(w, inv);
  const bool pa = contains({mx + nx * probe, my + ny * probe});
  const bool pb = contains({mx - nx * probe, my - ny * probe});
  return {pa, pb};
}

bool finite(const WallDimFrame& f) {
  return std::isfinite(f.L) && std::isfinite(f.mx) && std::isfinite(f.my) && std::isfinite(f.ux) &&
         std::isfinite(f.uy) && std::isfinite(f.vx) && std::isfinite(f.vy) && finite(f.a) && finite(f.b);
}

bool finite(const std::vector<double>& ticks, const std::vector<DimSegment>& segs) {
  for (double t : ticks)
    if (!std::isfinite(t)) return false;
  for (const auto& s : segs)
    if (!std::isfinite(s.t0) || !std::isfinite(s.t1) || !std::isfinite(s.L)) return false;
  return true;
}

void sort_unique(std::vector<double>& v) {
  std::erase_if(v, [](double x) { return std::isnan(x); });  // no order holds NaN
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace orvu::render::dims_detail
