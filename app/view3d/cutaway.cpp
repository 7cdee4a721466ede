/*
 * Collects the directions in which walls face their rooms, then picks the walls to leave out for
 * one camera heading. The first step needs the built storeys; the second works on its result
 * alone, so another heading needs only a new CutAway.
 */
#include "view3d/cutaway.h"

#include "models/project.h"
#include "models/records.h"

#include <cmath>

namespace orvu::view3d {

namespace {

// A room side turned away by more than a grazing angle: its room lies beyond the wall.
constexpr double GRAZING = 0.08;

}  // namespace

RoomSides room_sides(Scene& sc) {
  RoomSides out;
  for (int i : sc._built) {
    const _FloorView fv(*sc.project, i);
    const Rooms rooms = fv.rooms();
    for (const auto& w : fv.walls()) {
      if (!w || w->uid.empty()) continue;
      const double L = w->length();
      if (!(L >= 1.0) || !std::isfinite(L)) continue;
      std::vector<std::array<double, 2>> normals;
      for (int sign : {1, -1}) {
        if (!sc._side_room(*w, L / 2.0, &rooms, sign)) continue;
        // An arc turns: its ends and middle.
        for (double s : w->is_arc() ? std::vector<double>{0.0, L / 2.0, L} : std::vector<double>{L / 2.0}) {
          const auto n = w->normal(s);
          normals.push_back({n.x * sign, n.y * sign});
        }
      }
      if (!normals.empty()) out[w->uid] = std::move(normals);
    }
  }
  return out;
}

CutAway::CutAway(const RoomSides& sides, double dx, double dy) {
  const double len = std::hypot(dx, dy);
  // A zero or non-finite direction leaves the set empty, so nothing is cut.
  if (!(len > 0.0) || !std::isfinite(len)) return;
  dx /= len;
  dy /= len;
  for (const auto& [uid, normals] : sides) {
    if (uid.empty() || normals.empty()) continue;
    bool away = true;
    // One normal that fails the test keeps the wall. After scaling to unit length, a product of
    // -0.05 stays and -0.5 is cut.
    for (const auto& n : normals) away = away && n[0] * dx + n[1] * dy < -GRAZING;
    if (away) cut_.insert(uid);
  }
}

}  // namespace orvu::view3d
