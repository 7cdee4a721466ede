// Frame members of a storey: pillars where wall ends gather, and infill walls
// between neighbouring pillars.

#include "base/num.h"
#include "conn/tnodes.h"
#include "data/structure.h"
#include "data/tables_structure.h"
#include "geom/intersect.h"
#include "geom/vec.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace S = orvu::models::structs;

namespace {

// Builds frame members from what the current storey already holds. gen_pillars gathers wall ends
// into joints and puts a pillar at each joint that has none; gen_walls_between_pillars links
// neighbouring pillars where no wall covers the gap. Both append to the storey's own lists, return
// how many they added, and consult those lists as they grow, so earlier additions count in later
// checks. Walls and pillars with non-finite coordinates are left out of the geometry.
constexpr double CROSS_REACH = 3.0;      // times tol: how far a centre-line crossing may lie from a joint
constexpr double INFILL_MIN = 600.0;     // mm between pillars
constexpr double INFILL_MAX = 12000.0;
constexpr double PARALLEL_SIN = 0.0872;  // about 5 degrees
constexpr double COVER_PAD = 30.0;       // mm beyond half a wall's thickness
constexpr double COVER_SHARE = 0.7;      // of the stretch between two pillars
constexpr double SAME_PILLAR = 1.0;      // mm: a pillar item at a pillar point

struct Joint {
  std::vector<G::Point> pts;  // the first is the anchor
  std::vector<std::shared_ptr<Wall>> walls;
};

// Tests a square, not a circle: with tol = 10, points 9 apart on both axes are near although their
// distance is 12.7.
bool near_both_axes(const G::Point& a, const G::Point& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Walls whose numbers are all finite, as the wall repair takes them: a wall it
// leaves alone would put pillars and infill walls at points that are no numbers.
bool sound(const std::shared_ptr<Wall>& w) { return w && conn::_wall_key(*w).finite; }

bool finite_at(const FurnitureItem& f) { return std::isfinite(f.cx.value()) && std::isfinite(f.cy.value()); }

}  // namespace

int Project::gen_pillars(std::string_view key, std::optional<double> tol) {
  const std::string k = key.empty() ? std::string(D::PILLAR_KEY) : std::string(key);
  std::vector<std::shared_ptr<Wall>> wl;
  std::copy_if(walls().begin(), walls().end(), std::back_inserter(wl), sound);
  double t_max = 0.0;
  for (const auto& w : wl) t_max = num::py_max(t_max, w->thick.value());
  const double base = (tol && std::isfinite(*tol)) ? *tol : D::PILLAR_JOIN_TOL;
  // Scales with the thickest wall, since thick walls can meet with their ends further apart. A 200
  // mm wall gives 1.2 * 200 + 20 = 260. Even a negative tol cannot bring the reach below 20.
  const double reach = num::py_max(base, 1.2 * t_max + 20.0);

  std::vector<Joint> groups;
  auto _grp = [&](const G::Point& p) -> Joint& {
    for (auto& g : groups)
      if (near_both_axes(g.pts.front(), p, reach)) return g;
    // The new joint has no points yet, and the test above reads pts.front(), so the caller must
    // add one before the next lookup. The reference holds until groups grows again.
    return groups.emplace_back();
  };
  for (const auto& w : wl) {
    for (const G::Point& end : {w->p1(), w->p2()}) {
      Joint& g = _grp(end);
      g.pts.push_back(end);
      const bool listed =
          std::any_of(g.walls.begin(), g.walls.end(), [&](const std::shared_ptr<Wall>& o) { return *o == *w; });
      // A short wall with both ends in one joint is listed once, so it is not paired with itself
      // below.
      if (!listed) g.walls.push_back(w);
    }
  }

  auto& items = furnitures();
  int n = 0;
  for (const Joint& g : groups) {
    G::Point c;
    for (const auto& p : g.pts) c = c + p;
    c = c * (1.0 / static_cast<double>(g.pts.size()));
    std::optional<std::pair<double, G::Point>> best;
    const double lim = CROSS_REACH * reach;
    for (size_t i = 0; i < g.walls.size(); ++i) {
      for (size_t j = i + 1; j < g.walls.size(); ++j) {
        const auto a = g.walls[i]->axis(), b = g.walls[j]->axis();
        const auto q = G::line_isect(a[0], a[1] - a[0], b[0], b[1] - b[0]);
        if (!q) continue;
        const double d2 = (q->x - c.x) * (q->x - c.x) + (q->y - c.y) * (q->y - c.y);
        // Walls that are almost parallel may cross far from the joint; with a reach of 260,
        // crossings over 780 mm from the mean point are dropped.
        if (d2 > lim * lim) continue;
        if (!best || d2 < best->first) best = std::make_pair(d2, *q);
      }
    }
    // The mean of the ends serves where no usable crossing exists, as at a free end or between
    // collinear walls.
    const G::Point p = best ? best->second : c;
    // Pillars placed for earlier joints in this run are in items too, so two joints that resolve
    // to nearly the same point get one pillar.
    const bool taken = std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<FurnitureItem>& f) {
      return f && D::is_pillar(f->key) && near_both_axes({f->cx.value(), f->cy.value()}, p, reach);
    });
    if (taken) continue;
    auto f = std::make_shared<FurnitureItem>();
    f->key = k;
    f->cx = p.x;
    f->cy = p.y;
    f->rot = 0.0;
    f->uid = new_uid("f");
    items.push_back(std::move(f));
    ++n;
  }
  return n;
}

int Project::gen_walls_between_pillars(std::optional<double> thick) {
  auto& items = furnitures();
  std::vector<G::Point> pillars;
  for (const auto& f : items)
    if (f && D::is_pillar(f->key) && finite_at(*f)) pillars.push_back({f->cx.value(), f->cy.value()});
  if (pillars.size() < 2) return 0;
  // A thickness that is missing, zero or not finite becomes 0 here; a negative one passes through.
  // Both are replaced by the pillar's width further down.
  const double th0 = (thick && *thick != 0.0 && std::isfinite(*thick)) ? *thick : 0.0;
  auto& wl = walls();

  // Two pillars are neighbours when no third lies in the circle that has their connection as its
  // diameter.
  auto _adjacent = [&](size_t i, size_t j) {
    const G::Point a = pillars[i], b = pillars[j];
    const G::Point c{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    const double r2 = ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)) / 4.0;
    for (size_t k = 0; k < pillars.size(); ++k) {
      if (k == i || k == j) continue;
      const G::Point& p = pillars[k];
      // In a rectangular grid the other corners lie exactly on a diagonal's circle. For (0,0) and
      // (4000,3000) the corner (4000,0) is at 6250000 mm² from the centre, equal to r2, so the
      // diagonal is refused. The extra 1.0 absorbs rounding.
      if ((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r2 + 1.0) return false;
    }
    return true;
  };

  // Needs a and b apart, as it divides by their distance; the caller's INFILL_MIN check sees to
  // that.
  auto _covered = [&](const G::Point& a, const G::Point& b) {
    const double L = G::dist(a, b);
    const G::Point u{(b.x - a.x) / L, (b.y - a.y) / L};
    const G::Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    for (const auto& w : wl) {
      if (!sound(w) || w->is_arc()) continue;
      const G::Point e = w->p2() - w->p1();
      const double len = std::hypot(e.x, e.y);
      if (len < 1.0) continue;
      if (std::fabs((e.x / len) * u.y - (e.y / len) * u.x) > PARALLEL_SIN) continue;
      const double T = w->thick.value() != 0.0 ? w->thick.value() : 180.0;
      const double halfw = T / 2.0 + COVER_PAD;
      const auto [m1, m2] = w->axis();
      const G::Point q = G::project_point_seg(m, m1, m2);
      // The midpoint between the pillars must lie near the wall's axis: for a 180 mm wall, within
      // 90 + 30 = 120 mm.
      if ((q.x - m.x) * (q.x - m.x) + (q.y - m.y) * (q.y - m.y) > halfw * halfw) continue;
      const double ta = G::dot(a - m1, e) / len, tb = G::dot(b - m1, e) / len;
      const double lo = num::py_min(ta, tb), hi = num::py_max(ta, tb);
      // Each wall is judged alone, and shares are not added up. Between pillars 4000 mm apart,
      // 3000 mm of wall gives 0.75 and covers; 2500 mm gives 0.625 and does not.
      if ((num::py_min(hi, len) - num::py_max(lo, 0.0)) / num::py_max(1e-06, hi - lo) >= COVER_SHARE) return true;
    }
    return false;
  };

  int n = 0;
  for (size_t i = 0; i < pillars.size(); ++i) {
    for (size_t j = i + 1; j < pillars.size(); ++j) {
      const G::Point a = pillars[i], b = pillars[j];
      const double L = G::dist(a, b);
      if (L < INFILL_MIN || L > INFILL_MAX) continue;
      if (!_adjacent(i, j) || _covered(a, b)) continue;
      double th = th0;
      // The first pillar item at the pair's first point lends its width; 180 stays when that width
      // is not finite.
      if (th <= 0.0) {
        th = 180.0;
        for (const auto& f : items) {
          if (f && D::is_pillar(f->key) && std::fabs(f->cx.value() - a.x) < SAME_PILLAR &&
              std::fabs(f->cy.value() - a.y) < SAME_PILLAR) {
            // A width that is no finite number counts as none.
            if (const double pw = S::item_dims(*f)[0]; std::isfinite(pw)) th = pw;
            break;
          }
        }
      }
      auto w = std::make_shared<Wall>();
      w->x1 = a.x;
      w->y1 = a.y;
      w->x2 = b.x;
      w->y2 = b.y;
      w->thick = th;
      w->uid = new_uid("w");
      // The project's storey height, so infill walls fit a storey of any height.
      w->height = def_wall_h;
      // wl is the storey's own wall list, so _covered sees this wall when later pairs are tested.
      wl.push_back(std::move(w));
      ++n;
    }
  }
  return n;
}

}  // namespace orvu::models
