/*
 * Works out the height at which a placed item stands by finding its storey, then the room under
 * its centre, then that room's base. Explicit heights, rigid parts, fences, roads and plants in
 * holes each depart from that plain rule. Results are local to the storey; only the lookup made
 * outside a build adds the storey's elevation. Builders create faces at their local height first,
 * and the lift functions then raise those from a remembered index on, so the index must be taken
 * before the item's first face is added.
 */
#include "view3d/obj_base.h"

#include "base/num.h"
#include "data/ceilings.h"
#include "data/floors.h"
#include "data/holes.h"
#include "data/plants.h"
#include "data/structure.h"
#include "data/fences.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

_FloorView _item_storey(const Scene& sc, const std::shared_ptr<M::FurnitureItem>& f) {
  if (sc._fv) return *sc._fv;
  if (auto it = sc._furn_floor.find(f); f && it != sc._furn_floor.end()) {
    _FloorView fv(*sc.project, it->second);
    // The storey may have gone since the build (deleted, reordered): then it is the current one.
    const auto& items = fv.furnitures();
    if (fv.index == it->second && std::find(items.begin(), items.end(), f) != items.end()) return fv;
  }
  return _FloorView(*sc.project, sc.project->cur);
}

// Interiors are tried in a first pass over all rooms, so a point inside one room is not claimed by
// the outline of an earlier neighbour. The second pass catches points within the wall thickness. A
// failure to compute rooms counts as no room.
std::shared_ptr<M::Room> _room_at(const _FloorView& st, double x, double y) {
  Rooms rooms;
  try {
    rooms = st.rooms();
  } catch (const std::exception&) {
    return nullptr;
  }
  for (const auto& r : rooms)
    if (r && G::point_in_poly({x, y}, r->interior)) return r;
  for (const auto& r : rooms)
    if (r && G::point_in_poly({x, y}, r->polygon)) return r;
  return nullptr;
}

double _base_z_of(const _FloorView& st, double x, double y) {
  auto r = _room_at(st, x, y);
  return r ? std::max(0.0, r->base_h) : 0.0;
}

double _ceil_z_of(const M::Room* room) {
  double top = room ? room->ceil_top : 0.0;
  if (top == 0.0) top = WALL_H;
  if (!room) return top;
  const Value& rec = D::ceiling(room->ceil);
  const Value& kind = get(rec, "kind");
  if (!kind.is_string() || kind.get<std::string>() == "none") return top;
  const double c = room->ceil_h;
  // A ceiling height outside 150 to top - 30 is replaced by top - 30. With top at 2800, 2600 is
  // kept while 2790 and 100 both become 2770.
  if (c > top - 30.0 || c < 150.0) return top - 30.0;
  return c;
}

BaseItem _base_item(const M::FurnitureItem& f) {
  BaseItem b{f.key, f.cx, f.cy, std::nullopt, &f.attrs};
  if (f.z) b.z = double(*f.z);
  return b;
}

// Rigid items ignore the room's raised floor: those marked no_base, pillars, and beams with an
// explicit height. A beam without one follows the floor.
bool _rigid_base(const BaseItem& f) {
  if (f.attrs && truthy(get(*f.attrs, "no_base"))) return true;
  if (D::is_pillar(f.key)) return true;
  return D::is_beam(f.key) && f.z.has_value();
}

double _furn_base_dz(const _FloorView& st, const BaseItem& f) {
  return _rigid_base(f) ? 0.0 : _base_z_of(st, f.cx, f.cy);
}

// An explicit z comes first and counts from the room's floor: z = 900 on a base of 150 gives 1050,
// but 900 for a rigid item. A fence without z stands on a pad if there is one.
double _base_z(const _FloorView& st, const BaseItem& f) {
  if (f.z) return _rigid_base(f) ? *f.z : *f.z + _base_z_of(st, f.cx, f.cy);
  if (D::is_fence(f.key) && on_pad(st, f.cx, f.cy)) return SOLID_PAD_TOP;
  if (_rigid_base(f)) return 0.0;
  return _base_z_of(st, f.cx, f.cy);
}

// The hole named in the item's attributes wins while it exists on this storey. A missing or
// outdated name falls back to the hole under the item's centre.
std::shared_ptr<M::FurnitureItem> _plant_hole(const _FloorView& st, const M::FurnitureItem& f) {
  std::vector<std::shared_ptr<M::FurnitureItem>> holes;
  for (const auto& it : st.furnitures())
    if (it && D::is_hole(it->key)) holes.push_back(it);
  if (holes.empty()) return nullptr;
  const Value& want = get(f.attrs, "hole");
  if (want.is_string() && !want.get<std::string>().empty())
    for (const auto& h : holes)
      if (h->uid == want.get<std::string>()) return h;
  return D::hole_at(st, f.cx, f.cy).first;
}

// Order matters: a plant in a hole stands on the hole's floor, whatever room or pad surrounds it.
double _furn_base_z_local(const _FloorView& st, const M::FurnitureItem& f) {
  if (D::is_plant(f.key) && _plant_hole(st, f)) return hole_floor_z(st, f.cx, f.cy);
  if (D::is_road(f.key)) {
    // A road lies on what is under it: a paved yard's or room's floor, a pad's
    // top; on bare ground it is sunk to end at the pads' top.
    if (on_pad(st, f.cx, f.cy)) return SOLID_PAD_TOP;
    if (_room_at(st, f.cx, f.cy)) return _base_z_of(st, f.cx, f.cy);
    return SOLID_PAD_TOP - D::road_thick(f);
  }
  return _base_z_of(st, f.cx, f.cy);
}

double _furn_base_z(const Scene& sc, const std::shared_ptr<M::FurnitureItem>& f) {
  if (!f) return 0.0;
  const double z = _furn_base_z_local(_item_storey(sc, f), *f);
  // During a build heights stay local to the storey. Outside one the item's recorded storey offset
  // is added, unless it is absent or not finite.
  if (sc._bld_active) return z;
  auto it = sc._furn_dz.find(f);
  return it != sc._furn_dz.end() && std::isfinite(it->second) ? z + it->second : z;
}

// An item's own height wins. Otherwise the stair climbs from its floor to the floor above: a
// storey of 3000 with a base of 150 above and 50 below gives 3100, and never less than 200. A
// storey height of 1 or less, as on the top storey, keeps the default.
double _stair_height(const Scene& sc, const M::FurnitureItem& f, double h_def) {
  if (f.h || !sc._fv) return h_def;
  double hs = 0.0;
  try {
    hs = sc._fv->stair_h();
  } catch (const std::exception&) {
  }
  if (!(hs > 1.0)) return h_def;
  try {
    hs += sc._fv->base_z_above(f.cx, f.cy);
  } catch (const std::exception&) {
  }
  return std::max(200.0, hs - _base_z_of(*sc._fv, f.cx, f.cy));
}

double _pillar_height(const Scene& sc, const M::FurnitureItem& f, double h_def) {
  if (f.h || !sc._fv) return h_def;
  double h = 0.0;
  try {
    h = sc._fv->floor_h();
  } catch (const std::exception&) {
  }
  return h > 1.0 ? h : h_def;
}

void _lift_faces(std::vector<Face>& faces, std::size_t n0, double dz) {
  for (std::size_t k = n0; k < faces.size(); ++k)
    for (auto& p : faces[k].pts) p[2] += dz;
}

// Does nothing for an item without z; _add_furniture lifts those by the room's base itself, so no
// item is raised twice.
void _furn_lift_z(const _FloorView& st, std::vector<Face>& faces, std::size_t n0, const BaseItem& f) {
  if (!f.z) return;
  const double dz = _base_z(st, f);
  if (!std::isfinite(dz) || std::abs(dz) < 1e-06) return;
  _lift_faces(faces, n0, dz);
}

}  // namespace orvu::view3d
