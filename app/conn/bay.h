#pragma once
// Bays: an arc wall drawn over a stretch of straight wall and bowing out of
// the building stands in for that stretch, so that the room behind it takes
// in the bay. An arc bowing into a room leaves the stretch standing: the two
// close a room of their own.

#include "models/wall_list.h"

#include <vector>

namespace orvu::conn {

// For each wall, the place of the arc wall that stands in for it, or -1: a
// straight wall whose centre-line ends are the arc's ends (within `touch` per
// axis) and on whose side the arc bows no wall encloses the ground. The
// network there is read as the centre lines meeting at shared ends.
std::vector<int> _bay_cover(const models::WallList& walls, double touch);

}  // namespace orvu::conn
