#pragma once
// Where placed items stand in the scene: the room under a point, its floor
// base and ceiling, an item's base height, and the heights stairs climb and
// pillars reach. Heights are mm above the floor of the item's own storey.
//
// Every rule answers against one storey. During a build that is the storey
// being built; outside one (the GPU view asking for lamps and models) an item
// is answered against the storey the last build found it on, so an upstairs
// lamp never snaps to a ground-floor wall.
//
// Sources: obj_base.cpp.

#include "view3d/scene_state.h"

#include <memory>
#include <optional>
#include <string>

namespace orvu::view3d {

// The storey an item is answered against (see above).
_FloorView _item_storey(const Scene& sc, const std::shared_ptr<orvu::models::FurnitureItem>& f);

// The first room whose interior holds the point, else the first whose outline does; null for none.
std::shared_ptr<orvu::models::Room> _room_at(const _FloorView& st, double x, double y);
// Floor base at the point, never below 0.
double _base_z_of(const _FloorView& st, double x, double y);
// Underside of the room's ceiling (WALL_H for no room).
double _ceil_z_of(const orvu::models::Room* room);

// The fields the base rules read; a free part passes its key, centre and no attrs.
struct BaseItem {
  std::string key;
  double cx = 0.0, cy = 0.0;
  std::optional<double> z;
  const Value* attrs = nullptr;
};
BaseItem _base_item(const orvu::models::FurnitureItem& f);

bool _rigid_base(const BaseItem& f);
double _furn_base_dz(const _FloorView& st, const BaseItem& f);
double _base_z(const _FloorView& st, const BaseItem& f);
double _furn_base_z_local(const _FloorView& st, const orvu::models::FurnitureItem& f);
// Local base, plus the storey's elevation when asked outside a build.
double _furn_base_z(const Scene& sc, const std::shared_ptr<orvu::models::FurnitureItem>& f);
std::shared_ptr<orvu::models::FurnitureItem> _plant_hole(const _FloorView& st,
                                                         const orvu::models::FurnitureItem& f);
double _stair_height(const Scene& sc, const orvu::models::FurnitureItem& f, double h_def);
double _pillar_height(const Scene& sc, const orvu::models::FurnitureItem& f, double h_def);
// Raises faces[n0..] by the item's base height when it has an explicit `z`.
void _furn_lift_z(const _FloorView& st, std::vector<Face>& faces, std::size_t n0, const BaseItem& f);
// Adds dz to the height of every point of faces[n0..].
void _lift_faces(std::vector<Face>& faces, std::size_t n0, double dz);

}  // namespace orvu::view3d
