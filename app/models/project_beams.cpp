// Looking along a beam: its supports, the walls under it, riding a wall's
// centre line; item footprints and the stair holes they cut in the slab above.

#include "base/num.h"
#include "data/structure.h"
#include "geom/intersect.h"
#include "geom/vec.h"
#include "models/project.h"

#include <cmath>
#include <numbers>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace S = orvu::models::structs;

namespace {

// Works out how an item, taken as a centre point and a direction, sits among the walls and pillars
// of the current storey. beam_supports_of and span_walls_of turn walls into signed positions with
// axis_crossing and let Slots keep one candidate per side. beam_below falls back on
// beam_ride_walls when the item's attributes do not decide. ride_on_wall is the one method here
// that writes, and it writes to the item passed in. Stair holes come from the storey beneath the
// one asked for.
constexpr double MIN_EDGE2 = 1e-06;     // mm²: a wall line shorter than this is no line
constexpr double END_REACH = 0.05;      // a crossing may lie this fraction of a wall beyond its ends
constexpr double PARALLEL_SIN = 0.0872; // about 5 degrees
constexpr double PILLAR_PAD = 1.0;      // mm beyond half a pillar's diagonal

double cross(const G::Point& a, const G::Point& b) { return a.x * b.y - a.y * b.x; }

// Nearest candidate on each side of the item's centre along its axis.
template <class T>
struct Slots {
  std::optional<std::pair<double, T>> neg, pos;

  // A crossing exactly at the centre, t = 0, belongs to the positive side; put measures its
  // distance by the same rule.
  std::optional<std::pair<double, T>>& side(double t) { return t >= 0.0 ? pos : neg; }
  void put(double t, T sup) {
    auto& slot = side(t);
    const double dist = t >= 0.0 ? t : -t;
    // The comparison is strict, so of two candidates at equal distance the one offered first
    // stays.
    if (!slot || dist < slot->first) slot = std::make_pair(dist, std::move(sup));
  }
  template <class R>
  std::pair<R, R> result() const {
    return {neg ? R(neg->second) : R(), pos ? R(pos->second) : R()};
  }
};

// Position along the axis (c, u) where it crosses the line through a with
// direction e, when that crossing lies on the wall's stretch (with the end reach).
std::optional<double> axis_crossing(const G::Point& c, const G::Point& u, const G::Point& a, const G::Point& e) {
  const double ee = G::dot(e, e);
  // The limit is a squared length: 1e-06 mm² means 0.001 mm. It also keeps the division by ee
  // below away from zero.
  if (ee < MIN_EDGE2) return std::nullopt;
  const auto p = G::line_isect(c, u, a, e);
  if (!p) return std::nullopt;
  // Fraction along the wall, 0 at a and 1 at a + e. With the end reach, a 4000 mm wall still
  // counts when crossed up to 200 mm past either end.
  const double s = G::dot(*p - a, e) / ee;
  if (s < -END_REACH || s > 1.0 + END_REACH) return std::nullopt;
  return G::dot(*p - c, u);
}

}  // namespace

// Pillars are placed first and walls second, and the order matters: the wall pass asks whether a
// side already holds a pillar. A side with no candidate comes back as an empty optional.
std::pair<std::optional<Support>, std::optional<Support>> Project::beam_supports_of(const FurnitureItem& f) const {
  const G::Point c{f.cx.value(), f.cy.value()}, u = S::item_dir(f);
  Slots<Support> slots;
  for (const auto& g : floor().furnitures) {
    if (!g || g.get() == &f || !D::is_pillar(g->key)) continue;
    const auto dims = S::item_dims(*g);
    const G::Point v{g->cx.value() - c.x, g->cy.value() - c.y};
    // Distance of the pillar's centre from the beam's axis line. A 400 x 400 pillar is accepted up
    // to about 283.8 mm: half its diagonal, 282.8, plus the pad.
    const double lateral = std::fabs(-v.x * u.y + v.y * u.x);
    if (lateral > std::hypot(dims[0], dims[1]) / 2.0 + PILLAR_PAD) continue;
    slots.put(G::dot(v, u), Support::of(g));
  }
  for (const auto& w : floor().walls) {
    if (!w) continue;
    const auto t = axis_crossing(c, u, w->p1(), w->p2() - w->p1());
    if (!t) continue;
    // A pillar on this side keeps it, however much nearer a wall is.
    const auto& held = slots.side(*t);
    if (held && _sup_is_pillar(held->second)) continue;
    slots.put(*t, Support::of(w));
  }
  return slots.result<std::optional<Support>>();
}

// Differs from beam_supports_of in two ways: pillars play no part, and crossings are taken on the
// wall's axis() instead of the line p1 to p2.
std::pair<std::shared_ptr<Wall>, std::shared_ptr<Wall>> Project::span_walls_of(const FurnitureItem& f) const {
  const G::Point c{f.cx.value(), f.cy.value()}, u = S::item_dir(f);
  Slots<std::shared_ptr<Wall>> slots;
  for (const auto& w : floor().walls) {
    if (!w) continue;
    const auto ax = w->axis();
    const auto t = axis_crossing(c, u, ax[0], ax[1] - ax[0]);
    if (t) slots.put(*t, w);
  }
  return slots.result<std::shared_ptr<Wall>>();
}

std::vector<std::shared_ptr<Wall>> Project::beam_ride_walls(const FurnitureItem& f, double min_overlap) const {
  const G::Point c{f.cx.value(), f.cy.value()}, u = S::item_dir(f);
  const auto dims = S::item_dims(f);
  const double half = dims[0] / 2.0, bw = dims[1];
  std::vector<std::shared_ptr<Wall>> out;
  for (const auto& w : floor().walls) {
    if (!w || w->is_arc()) continue;
    const G::Point e = w->p2() - w->p1();
    const double ee = G::dot(e, e);
    if (ee < MIN_EDGE2) continue;
    const double L = std::sqrt(ee);
    const G::Point ed{e.x / L, e.y / L};
    // The absolute value lets a wall drawn against the beam's direction pass as well as one drawn
    // along it.
    if (std::fabs(cross(ed, u)) > PARALLEL_SIN) continue;
    const auto ax = w->axis();
    const G::Point r = c - ax[0];
    const double lateral = std::fabs(-r.x * ed.y + r.y * ed.x);
    if (lateral > (w->thick.value() + bw) / 2.0 + 1.0) continue;
    const double s0 = G::dot(r, ed);
    // Length shared by the beam and the wall, both measured along the wall. With half = 1500, s0 =
    // 500 and L = 4000 the beam spans -1000..2000, so 2000 mm overlap. The result is negative when
    // the two lie apart.
    const double overlap = num::py_min(s0 + half, L) - num::py_max(s0 - half, 0.0);
    if (overlap < min_overlap) continue;
    out.push_back(w);
  }
  return out;
}

// Gives the upright box around the turned item, as min x, min y, max x, max y. A 1000 x 500 item
// at 90 degrees gets hx = 250 and hy = 500. At oblique angles the box is larger than the item
// itself.
Footprint Project::furn_footprint(const FurnitureItem& f) {
  const auto dims = S::item_dims(f);
  const double a = G::radians(f.rot.value());
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double hx = (dims[0] * c + dims[1] * s) / 2.0, hy = (dims[0] * s + dims[1] * c) / 2.0;
  const double cx = f.cx.value(), cy = f.cy.value();
  return {cx - hx, cy - hy, cx + hx, cy + hy};
}

// An explicit "wall" or "none" in the attributes wins, in any letter case; other text leaves the
// answer to the geometry.
std::string Project::beam_below(const FurnitureItem& f) const {
  const std::string v = S::lower(S::text_of(get(S::attrs_of(f), "below")));
  if (v == "wall" || v == "none") return v;
  return beam_ride_walls(f).empty() ? "none" : "wall";
}

// Moves the item onto the wall's axis and turns it along the wall. Without a given wall it picks
// the nearest straight one within tol_deg of the item's direction; a given wall skips that angle
// test. A null result means the item was left untouched.
std::shared_ptr<Wall> Project::ride_on_wall(FurnitureItem& f, std::shared_ptr<Wall> wall, bool span, double tol_deg) {
  const G::Point e = S::item_dir(f);
  const double tol = std::sin(G::radians(tol_deg));
  const G::Point c{f.cx.value(), f.cy.value()};
  if (!wall) {
    double best = 0.0;
    for (const auto& w : walls()) {
      if (!w || w->is_arc()) continue;
      const G::Point u = w->dir(0.0);
      if (std::fabs(cross(u, e)) > tol) continue;
      const G::Point q = G::project_point_seg(c, w->p1(), w->p2());
      const double m = G::dot(q - c, q - c);
      if (!wall || m < best) {
        wall = w;
        best = m;
      }
    }
  }
  if (!wall || wall->is_arc()) return nullptr;
  const double L = num::py_max(0.000001, wall->length());
  // Clamped to the wall's length, so an item beyond an end lands on that end.
  const double s = num::py_max(0.0, num::py_min(L, _wall_rel_of(f, *wall).first));
  const auto ax = wall->axis();
  const G::Point v = ax[1] - ax[0];
  double n = std::hypot(v.x, v.y);
  if (n == 0.0) n = 1.0;
  const G::Point u{v.x / n, v.y / n};
  const G::Point P = ax[0] + u * s;
  const double g = std::atan2(u.y, u.x) * (180.0 / std::numbers::pi);
  const double cur = f.rot.value();
  auto gap = [cur](double t) { return std::fabs(S::angle_diff(t, cur)); };
  // A wall direction fits two rotations; the one nearer the present rotation is taken, so the item
  // does not flip. For g = 0 and a rotation of 170, 180 is 10 away and wins.
  const double r = gap(g + 180.0) < gap(g) ? g + 180.0 : g;
  f.cx = P.x;
  f.cy = P.y;
  f.rot = num::fmod_floor(r, 360.0);
  if (span) f.w = Num(num::round_to(L, 1));
  return wall;
}

std::vector<Footprint> Project::stair_holes_of(std::optional<int> i) const {
  const int k = i ? *i : cur;
  std::vector<Footprint> out;
  // The lowest storey has no storey beneath to cut its slab. An index out of range gives an empty
  // list here instead of being clamped.
  if (k <= 0 || k >= floor_count()) return out;
  for (const auto& f : _floors[static_cast<size_t>(k - 1)]->furnitures)
    if (f && D::is_stair_up(f->key)) out.push_back(furn_footprint(*f));
  return out;
}

}  // namespace orvu::models
