// Ring beams: one beam item per straight wall along its centre line, at the
// foundation or under the storey above; and the room edges of ring beams that
// no wall carries.

#include "base/num.h"
#include "conn/grid.h"
#include "conn/tnodes.h"
#include "data/depth_rules.h"
#include "data/structure.h"
#include "data/tables_floor.h"
#include "data/tables_structure.h"
#include "geom/vec.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace S = orvu::models::structs;

namespace {

constexpr double RING_MIN_LEN = 100.0;     // mm: shorter walls get no beam, shorter beams close no room
constexpr double RIDE_MIN_WALL = 1.0;      // mm: walls shorter than this carry nothing
constexpr double RIDE_END_MARGIN = 600.0;  // mm a beam may reach past a wall's end and still ride it
constexpr double RIDE_TOL = 20.0;          // mm beyond half a wall's thickness (the ride test's default)

// A straight wall with finite numbers that can carry a beam; the repair's own
// test of finite numbers decides, so that a wall it leaves alone carries nothing.
bool can_carry(const Wall& w) { return !w.is_arc() && conn::wall_is_finite(w) && w.length() >= RIDE_MIN_WALL; }

// The segment p1-p2 lies along the centre line of wall w, within half its
// thickness plus `tol`, and overlaps it (with a margin past its ends).
bool rides(const Wall& w, const G::Point& p1, const G::Point& p2, double tol) {
  const double L = w.length();
  const auto [a, b] = w.axis();
  const double limit = w.thick.value() * 0.5 + tol;
  if (G::dist_point_seg(p1, a, b) > limit || G::dist_point_seg(p2, a, b) > limit) return false;
  const double m = RIDE_END_MARGIN / L;
  const G::Point ab = b - a;
  const double ab2 = G::dot(ab, ab);
  auto param = [&, a = a](const G::Point& p) { return ab2 < 1e-9 ? 0.0 : G::dot(p - a, ab) / ab2; };
  const double t1 = param(p1), t2 = param(p2);
  return num::py_min(t1, t2) <= 1.0 + m && num::py_max(t1, t2) >= -m;
}

// The carrying walls of a storey in a box grid, so that a beam is tested only
// against the walls near its first end: each wall's box is its centre line
// grown by the reach of the ride test.
class Carriers {
 public:
  Carriers(const std::vector<std::shared_ptr<Wall>>& walls, double tol) : tol_(tol), grid_(1.0) {
    std::vector<conn::detail::Box> boxes;
    for (const auto& w : walls) {
      if (!w || !can_carry(*w)) continue;
      const auto [a, b] = w->axis();
      // A little more than the reach, so that rounding never loses a wall.
      const double pad = w->thick.value() * 0.5 + tol + 1.0;
      walls_.push_back(w.get());
      boxes.push_back(conn::detail::grown({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, pad));
    }
    grid_ = conn::detail::BoxGrid(conn::detail::cell_size_for(boxes), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) grid_.insert(static_cast<int>(i), boxes[i]);
  }

  bool carry(const G::Point& p1, const G::Point& p2) {
    found_.clear();
    grid_.query({p1.x, p1.y, p1.x, p1.y}, found_);
    return std::any_of(found_.begin(), found_.end(), [&](int i) { return rides(*walls_[static_cast<std::size_t>(i)], p1, p2, tol_); });
  }

 private:
  double tol_;
  std::vector<const Wall*> walls_;
  conn::detail::BoxGrid grid_;
  std::vector<int> found_;
};

}  // namespace

std::vector<std::shared_ptr<Wall>> Project::ring_walls() const {
  std::vector<std::shared_ptr<Wall>> out;
  for (const auto& w : floor().walls)
    if (w && !w->is_arc()) out.push_back(w);
  return out;
}

bool Project::_beam_rides_wall(const G::Point& p1, const G::Point& p2, double tol) const {
  return std::any_of(floor().walls.begin(), floor().walls.end(),
                     [&](const std::shared_ptr<Wall>& w) { return w && can_carry(*w) && rides(*w, p1, p2, tol); });
}

std::vector<std::shared_ptr<Wall>> Project::ring_room_segments() const {
  std::vector<std::shared_ptr<Wall>> out;
  // A copy: the ride test reads the storey, nothing here changes it.
  const auto items = floor().furnitures;
  // The walls' index, made for the first ring beam that needs it.
  std::optional<Carriers> carriers;
  for (const auto& f : items) {
    if (!f || !D::is_beam(f->key)) continue;
    if (!truthy(get(S::attrs_of(*f), "ring"))) continue;
    const double L = f->w ? f->w->value() : 0.0;
    if (!(L >= RING_MIN_LEN)) continue;
    const double bw = (f->d && f->d->value() != 0.0) ? f->d->value() : D::RING_BEAM_BW;
    const G::Point half = S::item_dir(*f) * (L / 2.0);
    const G::Point c{f->cx.value(), f->cy.value()};
    const G::Point p1 = c - half, p2 = c + half;
    // A beam with a number that is not finite closes no room.
    if (!(std::isfinite(p1.x) && std::isfinite(p1.y) && std::isfinite(p2.x) && std::isfinite(p2.y) && std::isfinite(bw)))
      continue;
    if (!carriers) carriers.emplace(floor().walls, RIDE_TOL);
    if (carriers->carry(p1, p2)) continue;
    const G::Point shift = G::wall_out_normal(p1, p2) * (bw / 2.0);
    auto seg = std::make_shared<Wall>();
    seg->x1 = p1.x - shift.x;
    seg->y1 = p1.y - shift.y;
    seg->x2 = p2.x - shift.x;
    seg->y2 = p2.y - shift.y;
    seg->uid = f->uid;
    seg->thick = bw;
    seg->height = 0.0;
    out.push_back(std::move(seg));
  }
  return out;
}

int Project::gen_ring_beam(std::string_view level, std::string_view mode, bool keep) {
  const std::string tag = level == "top" ? "ring_top" : "ring_ground";
  const bool top = tag == "ring_top";
  std::string md = S::lower(mode.empty() ? std::string_view("sunk") : mode);
  if (md != "sunk" && md != "up") md = "sunk";
  auto& items = furnitures();
  if (keep) {
    std::erase_if(items, [&](const std::shared_ptr<FurnitureItem>& f) {
      return f && D::is_beam(f->key) && S::text_of(get(S::attrs_of(*f), "ring")) == tag;
    });
  }
  const double fh = floor_h();
  int n = 0;
  for (const auto& w : ring_walls()) {
    // Walls that the repair leaves alone for their numbers get no beam either.
    if (!conn::wall_is_finite(*w)) continue;
    const double L = w->length();
    if (L < RING_MIN_LEN) continue;
    double h = D::GROUND_BEAM_H, z = 0.0;
    if (top) {
      h = num::py_max(D::TOP_BEAM_H_MIN, D::beam_h_for_span(Value(L)));
      z = num::py_max(0.0, fh - h);
    } else {
      z = md == "up" ? D::SOLID_PAD_TOP : D::SOLID_PAD_TOP - 1.0 - h;
    }
    const auto [a, b] = w->axis();
    auto f = std::make_shared<FurnitureItem>();
    f->key = D::RING_BEAM_KEY;
    f->cx = (a.x + b.x) / 2.0;
    f->cy = (a.y + b.y) / 2.0;
    f->rot = num::fmod_floor(std::atan2(b.y - a.y, b.x - a.x) * (180.0 / std::numbers::pi), 360.0);
    f->uid = new_uid("f");
    f->w = Num(num::round_to(L, 1));
    f->d = Num(D::RING_BEAM_BW);
    f->h = Num(num::round_to(h, 1));
    f->z = Num(num::round_to(z, 1));
    Value at = Value::object();
    at["ring"] = tag;
    at["ring_mode"] = top ? std::string("top") : md;
    at["no_base"] = true;
    f->attrs = std::move(at);
    items.push_back(std::move(f));
    ++n;
  }
  return n;
}

}  // namespace orvu::models
