#include "render/dims_rooms.h"

#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <array>

namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render {

using dims_detail::finite;

namespace {

// Questions asked of a list before its grid pays off.
constexpr std::size_t INDEX_AFTER = 24;
// At most this many cells a side; a box over more cells than MAX_SPREAD is tested for every point.
constexpr double MAX_CELLS = 1024.0;
constexpr int MAX_SPREAD = 64;

}  // namespace

DimRooms::DimRooms(const models::RoomList& rooms) : DimRooms(rooms.vec()) { held_ = rooms; }

DimRooms::DimRooms(const Rooms& rooms) {
  entries_.reserve(rooms.size());
  for (const auto& r : rooms) {
    if (!r || r->interior.empty()) continue;
    Entry e{&r->interior, r->interior[0].x, r->interior[0].y, r->interior[0].x, r->interior[0].y, true};
    double big = 0.0;
    for (const auto& q : r->interior) {
      if (!finite(q)) {
        e.boxed = false;  // no box bounds such a ring: always test it
        break;
      }
      e.x0 = std::min(e.x0, q.x);
      e.y0 = std::min(e.y0, q.y);
      e.x1 = std::max(e.x1, q.x);
      e.y1 = std::max(e.y1, q.y);
      big = std::max({big, std::fabs(q.x), std::fabs(q.y)});
    }
    // The crossing test interpolates along edges; a margin far above its
    // rounding keeps every point that it could count as inside within the box.
    const double pad = 1e-9 * (big + 1.0);
    e.x0 -= pad;
    e.y0 -= pad;
    e.x1 += pad;
    e.y1 += pad;
    entries_.push_back(e);
  }
}

bool DimRooms::test(const Entry& e, const G::Point& p) const {
  if (e.boxed && (p.x < e.x0 || p.x > e.x1 || p.y < e.y0 || p.y > e.y1)) return false;
  return G::point_in_poly(p, *e.ring);
}

void DimRooms::index() const {
  indexed_ = true;
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Entry& e : entries_) {
    if (!e.boxed) continue;
    if (!any) {
      x0 = e.x0, y0 = e.y0, x1 = e.x1, y1 = e.y1;
      any = true;
    }
    x0 = std::min(x0, e.x0), y0 = std::min(y0, e.y0), x1 = std::max(x1, e.x1), y1 = std::max(y1, e.y1);
  }
  const double w = x1 - x0, h = y1 - y0;
  double cell = std::sqrt(w / double(entries_.size()) * h);
  cell = std::max({cell, w / MAX_CELLS, h / MAX_CELLS});
  if (!any || !std::isfinite(cell) || !(cell > 0.0)) {
    // No usable grid: every question tests every room.
    for (std::size_t i = 0; i < entries_.size(); ++i) wide_.push_back(int(i));
    return;
  }
  gx0_ = x0, gy0_ = y0, cell_ = cell;
  nx_ = int(w / cell) + 1;
  ny_ = int(h / cell) + 1;
  // Cell of a coordinate, held to the grid; monotonic, so a box's cells hold every point of it.
  const auto at = [&](double v, double g0, int n) {
    const double d = std::floor((v - g0) / cell_);
    return d < 0.0 ? 0 : d > n - 1 ? n - 1 : int(d);
  };
  std::vector<int> count(std::size_t(nx_) * ny_ + 1, 0);
  std::vector<std::array<int, 4>> span(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    span[i] = {-1, 0, 0, 0};
    if (!e.boxed) {
      wide_.push_back(int(i));
      continue;
    }
    const int ix0 = at(e.x0, gx0_, nx_), ix1 = at(e.x1, gx0_, nx_), iy0 = at(e.y0, gy0_, ny_),
              iy1 = at(e.y1, gy0_, ny_);
    if ((ix1 - ix0 + 1) * (iy1 - iy0 + 1) > MAX_SPREAD) {
      wide_.push_back(int(i));
      continue;
    }
    span[i] = {ix0, ix1, iy0, iy1};
    for (int iy = iy0; iy <= iy1; ++iy)
      for (int ix = ix0; ix <= ix1; ++ix) ++count[std::size_t(iy) * nx_ + ix + 1];
  }
  for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
  start_ = count;
  ids_.assign(std::size_t(count.back()), 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto [ix0, ix1, iy0, iy1] = span[i];
    if (ix0 < 0) continue;
    for (int iy = iy0; iy <= iy1; ++iy)
      for (int ix = ix0; ix <= ix1; ++ix) ids_[std::size_t(count[std::size_t(iy) * nx_ + ix]++)] = int(i);
  }
}

void DimRooms::prepare() const {
  if (!indexed_ && entries_.size() > 8) index();
}

bool DimRooms::contains(const G::Point& p) const {
  if (!indexed_ && ++asked_ > INDEX_AFTER && entries_.size() > 8) index();
  if (!indexed_) {
    for (const Entry& e : entries_)
      if (test(e, p)) return true;
    return false;
  }
  for (int i : wide_)
    if (test(entries_[std::size_t(i)], p)) return true;
  // A point that is not finite lies in no box; outside the grid it lies in none either.
  if (nx_ == 0 || !finite(p)) return false;
  const double dx = std::floor((p.x - gx0_) / cell_), dy = std::floor((p.y - gy0_) / cell_);
  if (dx < 0.0 || dy < 0.0 || dx > nx_ - 1 || dy > ny_ - 1) return false;
  const std::size_t c = std::size_t(dy) * std::size_t(nx_) + std::size_t(dx);
  for (int k = start_[c]; k < start_[c + 1]; ++k)
    if (test(entries_[std::size_t(ids_[std::size_t(k)])], p)) return true;
  return false;
}

std::pair<bool, bool> DimRooms::at(const M::Wall& w, double inv, double mx, double my, double nx,
                                   double ny) const {
  const double probe = dims_detail::probe_dist(w, inv);
  const bool pa = contains({mx + nx * probe, my + ny * probe});
  const bool pb = contains({mx - nx * probe, my - ny * probe});
  return {pa, pb};
}

}  // namespace orvu::render

namespace orvu::render::dims_detail {

double probe_dist(const M::Wall& w, double inv) { return w.thick.value() + 30.0 * inv + 2.0; }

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
