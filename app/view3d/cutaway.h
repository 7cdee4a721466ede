#pragma once
// The orbit views' cut-away. A wall whose room sides all turn away from the
// camera stands between the camera and its rooms: it is left out together
// with everything its column holds (openings, glass, trims, curtains, corner
// patches), which all name it as their `wall`. The far walls' room sides,
// partitions with a side towards the camera and walls seen edge-on stay, so
// windows and curtains on far walls show from every heading. The software
// view and the GPU view use the same rule.

#include "view3d/scene_state.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvu::view3d {

// The plan normals of each wall's room sides (pointing into the room), by wall uid.
using RoomSides = std::map<std::string, std::vector<std::array<double, 2>>>;

// The room sides of the walls of the storeys the scene built last.
RoomSides room_sides(Scene& sc);

class CutAway {
 public:
  CutAway() = default;  // cuts nothing: the walk
  // (dx, dy): the plan direction from the orbit target towards the camera.
  CutAway(const RoomSides& sides, double dx, double dy);

  bool cuts(const std::optional<std::string>& wall) const { return wall && cut_.count(*wall) > 0; }
  bool hides(const Face& f) const { return cuts(f.wall); }
  bool hides(const ModelPlacement& p) const { return cuts(p.wall); }
  const std::set<std::string>& walls() const { return cut_; }

 private:
  std::set<std::string> cut_;
};

}  // namespace orvu::view3d
