#pragma once
// The wall-network steps room finding builds on, as the room finder calls them.

#include "geom/vec.h"

#include <utility>

namespace orvu::models {
struct Wall;
}

namespace orvu::rooms {

// Centre line of a wall: an arc wall's own ends, otherwise the drawn line
// shifted by half the thickness towards the body.
std::pair<orvu::geom::Point, orvu::geom::Point> _midline(const orvu::models::Wall& w);

}  // namespace orvu::rooms
