/*
 * Chooses a door or window model for each opening of a project. plan_doors() and plan_windows()
 * share plan_openings(), which probes both sides of the wall for room kinds and asks a rule
 * function for the part. Each result is an object with the wall's uid, the opening's uid and the
 * part. In the rule functions the first matching line wins, so their order is the priority.
 */
#include "autogen/door_window_parts.h"

#include "autogen/kinds.h"
#include "data/tables_parts.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>

namespace orvu::autogen {

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace {

bool has(const Kinds& kinds, std::string_view k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

// Keeps the first-seen order and drops duplicates, so two rooms of one kind count once.
void add_new(Kinds& kinds, const Kinds& more) {
  for (const auto& k : more)
    if (!has(kinds, k)) kinds.push_back(k);
}

// Each opening of `want` with a uid, probed a wall's thickness + 120 mm out on
// both sides of its middle (slid back inside the wall where it sticks out).
template <typename Part>
std::vector<Value> plan_openings(M::Project& project, bool (*want)(std::string_view), Part part) {
  std::vector<Value> out;
  const auto walls = project.walls();
  for (const auto& w : walls) {
    if (!w) continue;
    for (const auto& o : w->openings) {
      if (!o || !want(o->kind) || o->uid.empty()) continue;
      const double L = w->length();
      // A wall this short has no dependable direction for the normal.
      if (L < 1.0) continue;
      const double wd = double(o->width), s = double(o->s);
      // On a wall of 3000, an opening 900 wide at s 2500 is held at 2100, so its middle is 2550.
      // When the opening is wider than the wall, the start becomes 0.
      const double t = std::min(std::max(s, 0.0), std::max(0.0, L - wd)) + wd / 2;
      const G::Point p = w->point(t), n = w->normal(t);
      // A wall 200 thick is probed 320 away from the point on each side.
      const double d = double(w->thick) + 120.0;
      Kinds kinds;
      int sides = 0;
      for (const double g : {1.0, -1.0}) {
        const Kinds ks = _room_kinds_at(project, p + n * (g * d));
        if (ks.empty()) continue;
        // Counts the sides that lie in some room: normally 1 for an outer wall and 2 between
        // rooms.
        ++sides;
        add_new(kinds, ks);
      }
      Value e = Value::object();
      e["wall"] = w->uid;
      e["op"] = o->uid;
      e["part"] = part(*o, kinds, sides);
      out.push_back(std::move(e));
    }
  }
  return out;
}

}  // namespace

// Room kinds come before width: a 1600 wide bathroom door is still glass. Width decides only for
// the rest, where 1500 already gives the double door.
std::string door_part_for(double width, const Kinds& kinds, bool one_side) {
  if (has(kinds, "卫生间")) return D::DOOR_PART_GLASS;
  if (has(kinds, "厨房") || has(kinds, "阳台")) return D::DOOR_PART_SLIDE;
  if (one_side && has(kinds, "玄关")) return D::DOOR_PART_PARENT;
  if (width >= 1500.0) return D::DOOR_PART_DOUBLE;
  return D::DOOR_PART_SINGLE;
}

std::string window_part_for(double width, const Kinds& kinds, std::optional<double> bottom, std::string_view style) {
  const double w = width, b = bottom.value_or(D::WIN_SILL);
  // Comes first, so a sill of 150 or less gives the floor window even in a bathroom. A missing
  // bottom counts as WIN_SILL.
  if (b <= 150.0) return D::WINDOW_PART_FLOOR;
  if (has(kinds, "卫生间")) return D::WINDOW_PART_LOUVER;
  // In a kitchen 900 wide slides and 899 tilts.
  if (has(kinds, "厨房")) return w >= 900.0 ? D::WINDOW_PART_SLIDE : D::WINDOW_PART_TILT;
  if (has(kinds, "阳台")) return D::WINDOW_PART_SLIDE;
  // "wabi" gives the lattice only in these three room kinds; "song" gives it in every room not
  // settled above.
  if (style == "wabi" && (has(kinds, "客厅") || has(kinds, "餐厅") || has(kinds, "书房"))) return D::WINDOW_PART_LATTICE;
  if (style == "song") return D::WINDOW_PART_LATTICE;
  if (w >= 1800.0 && (has(kinds, "客厅") || has(kinds, "餐厅"))) return D::WINDOW_PART_FIX;
  if (b >= 1200.0) return D::WINDOW_PART_TILT;
  return D::WINDOW_PART_OPEN;
}

// Overlapping rooms each add their kind; a point outside all rooms gives an empty list, which
// plan_openings() reads as a side without a room.
Kinds _room_kinds_at(M::Project& project, const G::Point& pt) {
  Kinds out;
  for (const auto& r : project.rooms())
    if (r && G::point_in_poly(pt, r->interior)) add_new(out, {kind_of(*r)});
  return out;
}

std::vector<Value> plan_doors(M::Project& project) {
  return plan_openings(
      project, [](std::string_view k) { return k == "door"; },
      [](const M::Opening& o, const Kinds& kinds, int sides) {
        // sides can also be 0, but kinds is then empty and the one-sided rule cannot match.
        return door_part_for(double(o.width), kinds, sides <= 1);
      });
}

std::vector<Value> plan_windows(M::Project& project, std::string_view style) {
  // The opening record always carries its sill (a file without one reads it
  // as its format's default), so the stored value is passed as it is.
  return plan_openings(
      project, [](std::string_view k) { return k.starts_with("window"); },
      [style](const M::Opening& o, const Kinds& kinds, int) {
        return window_part_for(double(o.width), kinds, double(o.bottom), style);
      });
}

}  // namespace orvu::autogen
