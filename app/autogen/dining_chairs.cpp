/*
 * Proposes chairs for a table already on the plan. It settles the chair model, finds the room
 * around the table's centre, collects the footprints and door zones that block, and leaves the
 * positions to chairs_around(). Input it cannot use, such as a non-dining table or a centre
 * outside every room, gives an empty list.
 */
#include "autogen/dining_chairs.h"

#include "autogen/anchors.h"
#include "autogen/dining.h"
#include "autogen/groups.h"
#include "autogen/search.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "geom/inset.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace M = orvu::models;

std::vector<ChairPlace> dining_chairs_for(M::Project& project, const M::FurnitureItem& fi,
                                          const std::optional<std::string>& key) {
  if (!is_dining_table(fi.key)) return {};
  // An empty key counts as no key.
  std::string k = key && !key->empty() ? *key : dining_set_chair(fi.key);
  if (k.empty()) k = std::string(_DINING_CHAIR);
  k = _present(k);
  if (!D::pickable(k)) return {};
  D::Dims td{}, cd{};
  try {
    td = D::dims_of(fi.to_dict());
    cd = D::default_dims(k);
  } catch (const std::exception&) {
    return {};
  }
  const double cx = fi.cx, cy = fi.cy, rot = fi.rot;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rot)) return {};

  std::shared_ptr<M::Room> room;
  // The first room in project order that holds the centre is used; outlines with fewer than three
  // points are skipped.
  for (const auto& r : project.rooms())
    if (r && r->interior.size() >= 3 && G::point_in_poly({cx, cy}, r->interior)) {
      room = r;
      break;
    }
  if (!room) return {};
  const G::Ring poly = G::normalize_polygon_ccw(room->interior);
  const auto inset = _inset(poly, MARGIN);

  const auto box = [](const std::string& fk, double x, double y, double w, double d, double r) {
    const auto [hx, hy] = _aabb_half(w, d, r);
    return std::make_shared<Rect>(Rect{fk, x, y, hx, hy, r});
  };
  const auto table = box(fi.key, cx, cy, td[0], td[1], rot);
  // Chairs of the model never block new ones, except those of another table's set.
  const std::string own = fi.group.empty() ? fi.uid : fi.group;
  std::vector<std::shared_ptr<Rect>> placed{table};
  for (const auto& f : project.furnitures()) {
    if (!f || f.get() == &fi) continue;
    // With own "A", chairs of model k in group "A" or in no group are skipped, while one in group
    // "B" goes on to block.
    if (f->key == k && (f->group.empty() || f->group == own)) continue;
    try {
      const D::Dims fd = D::dims_of(f->to_dict());
      placed.push_back(box(f->key, f->cx, f->cy, fd[0], fd[1], f->rot));
    } catch (const std::exception&) {
      // an item without a readable size blocks nothing
    }
  }
  std::vector<Rect> doors;
  try {
    doors = door_zones(project, *room);
  } catch (const std::exception&) {
    // Without readable door zones the chairs are still proposed, just not kept off any door.
    doors.clear();
  }
  std::vector<ChairPlace> out;
  for (const auto& c : chairs_around(table, k, cd[0], cd[1], poly, inset, placed, doors))
    out.push_back({k, c.cx, c.cy, c.rot});
  return out;
}

}  // namespace orvu::autogen
