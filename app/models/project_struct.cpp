// Items hosted on a wall: the wall-relative geometry, attaching and releasing,
// and the re-posing pass that keeps hosted and spanning items on their carriers.

#include "base/errors.h"
#include "base/num.h"
#include "geom/vec.h"
#include "models/project.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace orvu::models {

namespace G = orvu::geom;
namespace S = orvu::models::structs;

namespace {

constexpr int ARC_SAMPLES = 40;  // 41 positions, both ends included
constexpr double MOVED_TOL = 1.0;  // mm per coordinate, degrees for the rotation

double degrees(double r) { return r * (180.0 / std::numbers::pi); }

double len_of(const Wall& w) { return num::py_max(0.000001, w.length()); }

// The sample of an arc wall nearest to `p`: (s, point); the lower index wins a tie.
std::pair<double, G::Point> nearest_arc_sample(const Wall& w, const G::Point& p) {
  const double L = len_of(w);
  double best_s = 0.0, best_d = 0.0;
  G::Point best_p;
  for (int i = 0; i <= ARC_SAMPLES; ++i) {
    const double s = L * i / ARC_SAMPLES;
    const G::Point q = w.point(s);
    const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    if (i == 0 || d < best_d) {
      best_s = s;
      best_d = d;
      best_p = q;
    }
  }
  return {best_s, best_p};
}

}  // namespace

Sig Project::_wall_sig(const Wall& w) {
  Sig out;
  for (double v : {w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), w.arc.value(), w.thick.value()})
    out.push_back(num::round_to(v, 1));
  return out;
}

std::pair<double, double> Project::_wall_rel_of(const FurnitureItem& f, const Wall& wall) {
  const G::Point c{f.cx.value(), f.cy.value()};
  const double L = len_of(wall);
  double s = 0.0;
  G::Point p;
  if (wall.is_arc()) {
    std::tie(s, p) = nearest_arc_sample(wall, c);
  } else {
    p = G::project_point_seg(c, wall.p1(), wall.p2());
    s = num::py_max(0.0, num::py_min(L, G::dist(wall.p1(), p)));
  }
  const G::Point n = wall.normal(s);
  return {s, (c.x - p.x) * n.x + (c.y - p.y) * n.y};
}

Pose Project::_attached_pose(const Wall& wall, const Value& h) {
  const double L = len_of(wall);
  const double s = num::py_max(0.0, num::py_min(L, S::num_or(get(h, "s"))));
  const G::Point p = wall.point(s), n = wall.normal(s), d = wall.dir(s);
  const double off = S::num_or(get(h, "off"));
  const double base = degrees(std::atan2(d.y, d.x));
  const double cur = S::num_or(get(h, "rot"));
  auto gap = [cur](double t) { return std::fabs(S::angle_diff(t, cur)); };
  const double pick = gap(base + 90.0) < gap(base) ? base + 90.0 : base;
  return {p.x + n.x * off, p.y + n.y * off, num::fmod_floor(pick, 360.0)};
}

G::Point Project::_nearest_on_wall(const Wall& w, const G::Point& pt, bool axis) {
  if (w.is_arc()) return nearest_arc_sample(w, pt).second;
  if (axis) {
    const auto ax = w.axis();
    return G::project_point_seg(pt, ax[0], ax[1]);
  }
  return G::project_point_seg(pt, w.p1(), w.p2());
}

bool Project::attach_furn_to_wall(const std::shared_ptr<FurnitureItem>& f, const std::shared_ptr<Wall>& wall,
                                  std::optional<double> s, std::optional<double> off) {
  if (!f || !wall) return false;
  const auto [s0, off0] = _wall_rel_of(*f, *wall);
  Value h = Value::object();
  h["wall"] = wall->uid;
  h["s"] = num::round_to(s.value_or(s0), 1);
  h["off"] = num::round_to(off.value_or(off0), 1);
  h["rot"] = f->rot.rounded(1);
  h["sig"] = S::sig_value(_wall_sig(*wall));
  Value at = S::attrs_of(*f);
  at["host"] = h;
  f->attrs = std::move(at);
  const Pose pose = _attached_pose(*wall, h);
  f->cx = pose.cx;
  f->cy = pose.cy;
  f->rot = pose.rot;
  return true;
}

bool Project::detach_furn(FurnitureItem& f) {
  const Value& at = S::attrs_of(f);
  auto it = at.find("host");
  if (it == at.end() || it->is_null()) return false;
  f.attrs = S::attrs_without(f, "host");
  return true;
}

int Project::sync_attached() {
  int count = 0;
  for (const auto& [idx, storey] : iter_floors()) {
    (void)idx;
    if (!storey || storey->furnitures.empty()) continue;
    std::unordered_map<std::string, std::shared_ptr<Wall>> walls;
    for (const auto& w : storey->walls)
      if (w) walls[w->uid] = w;
    // A copy of the list: the pass changes items, never the list, but the
    // copy keeps the loop safe whatever a step does.
    const auto items = storey->furnitures;
    for (const auto& fp : items) {
      if (!fp) continue;
      FurnitureItem& f = *fp;
      try {
        const Value at = S::attrs_of(f);
        const Value& sp = get(at, "span");
        if (sp.is_object()) {
          count += _sync_span(f, *storey, sp, at);
          continue;
        }
        const Value& h = get(at, "host");
        if (!h.is_object()) continue;
        auto wi = walls.find(S::text_of(get(h, "wall", Value(""))));
        if (wi == walls.end()) {
          f.attrs = S::attrs_without(f, "host");
          continue;
        }
        const Wall& w = *wi->second;
        const Sig sig = _wall_sig(w);
        const Pose pose = _attached_pose(w, h);
        if (!S::sig_equal(get(h, "sig"), sig)) {
          f.cx = pose.cx;
          f.cy = pose.cy;
          f.rot = pose.rot;
          Value nat = at;
          nat["host"]["sig"] = S::sig_value(sig);
          f.attrs = std::move(nat);
          ++count;
        } else if (std::fabs(f.cx.value() - pose.cx) > MOVED_TOL || std::fabs(f.cy.value() - pose.cy) > MOVED_TOL ||
                   std::fabs(S::angle_diff(f.rot.value(), pose.rot)) > MOVED_TOL) {
          f.attrs = S::attrs_without(f, "host");  // moved off its wall by the user
        }
      } catch (const ValueError&) {
        // One unreadable item (say, a size the catalogue cannot read) must not
        // keep the others from following their carriers.
      }
    }
  }
  return count;
}

}  // namespace orvu::models
