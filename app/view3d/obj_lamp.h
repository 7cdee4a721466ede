#pragma once
// Where a lamp hangs, stands or is fixed, and the lamp itself in the scene.
//
// Sources: obj_lamp.cpp.

#include "geom/vec.h"
#include "view3d/scene_state.h"

#include <optional>
#include <string>

namespace orvu::view3d {

struct WallPose {
  double x = 0.0, y = 0.0;  // 20 mm in front of the wall face nearest the query
  orvu::geom::Point n;      // that face's outward unit normal
};

// The face of the storey's nearest wall (at least 1 mm long) that looks towards (x, y).
std::optional<WallPose> _wall_pose(const _FloorView& st, double x, double y);

struct LampPose {
  double cx = 0.0, cy = 0.0, ang = 0.0;
  double z = 0.0;      // bottom of the body above the storey floor
  std::string mount;   // "ceil", "wall", else a floor lamp ("floor" for a wall lamp with no wall)
  double h_vis = 0.0;  // visible height of the body
};

// The pose of lamp `f` (record `sp`, height h), answered against the item's own storey.
LampPose _lamp_pose(const Scene& sc, const Value& sp, const std::shared_ptr<orvu::models::FurnitureItem>& f,
                    double w, double d, double h);

// Draws a lamp item; false when its key has no lamp record.
bool _add_lamp(Scene& sc, std::vector<Face>& faces, const std::shared_ptr<orvu::models::FurnitureItem>& f);

}  // namespace orvu::view3d
