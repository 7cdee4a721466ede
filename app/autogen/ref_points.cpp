/*
 * Works out two reference points for the dining tables of a large living room and writes them into
 * their specs. _dining_refs fetches the kitchen and entrance points once, then stores them as x, y
 * pairs in each dining table spec.
 */
#include "autogen/ref_points.h"

#include "autogen/dining.h"
#include "autogen/feature_walls.h"
#include "autogen/limits.h"
#include "autogen/kinds.h"
#include "autogen/placement_services.h"
#include "base/text_form.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <set>
#include <string>

namespace orvu::autogen {

namespace G = orvu::geom;

std::optional<G::Point> _entry_pt(models::Project& project, const models::Room& room) {
  const auto own_ids = _wall_ids(room.key);
  if (own_ids.empty()) return std::nullopt;
  const std::set<std::string, std::less<>> own(own_ids.begin(), own_ids.end());
  // Walls that also belong to another room; a door in one of them leads to that room, so it does
  // not count as the entrance.
  std::set<std::string, std::less<>> shared;
  for (const auto& r : project.rooms())
    if (r && r->key != room.key)
      for (const auto id : _wall_ids(r->key)) shared.emplace(id);

  std::optional<G::Point> best;
  double best_w = 0.0;
  for (const auto& w : project.walls()) {
    if (!w || !own.contains(w->uid) || shared.contains(w->uid)) continue;
    const double L = w->length();
    for (const auto& op : w->openings) {
      if (!op || !_is_door_kind(op->kind)) continue;
      const double width = double(op->width);
      if (best && !(width > best_w)) continue;
      // Held to the wall's end: with L 3000, s 2800 and width 900 the middle would lie at 3250, so
      // 3000 is used.
      best = w->point(std::min(L, double(op->s) + width / 2));
      best_w = width;
    }
  }
  return best;
}

std::optional<G::Point> _dining_pt(models::Project& project, const models::Room& room) {
  for (const auto& r : project.rooms()) {
    if (!r || r->key == room.key || kind_of(*r) != "厨房") continue;
    try {
      return G::polygon_centroid(r->interior);
    } catch (const std::exception&) {
      // The first kitchen decides; when its outline gives no centroid, later kitchens are not
      // tried.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void _dining_refs(models::Project& project, const models::Room& room, std::string_view kind, Specs& specs) {
  if (kind != "客厅" || !(room.area >= _DINING_AREA)) return;
  const std::optional<G::Point> near = _dining_pt(project, room), avoid = _entry_pt(project, room);
  for (Value& s : specs) {
    if (!is_dining_table(text_or_empty(get(s, "key")))) continue;
    // Each point is written on its own, so a missing one leaves that entry of the spec as it was.
    if (near) s["near_pt"] = Value::array({near->x, near->y});
    if (avoid) s["avoid_pt"] = Value::array({avoid->x, avoid->y});
  }
}

}  // namespace orvu::autogen
