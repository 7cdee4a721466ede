#pragma once
// A room-type word from a room's size alone.

#include "geom/vec.h"

#include <string>

namespace orvu::geom {

// "阳台" for a bounding-box short side below 1700 mm, otherwise by `area` (m²) from "客厅" down to
// "储物间". `poly` must have at least one point.
std::string guess_room_type(double area, const Ring& poly);

// The default name of a detected room: the same word as guess_room_type.
std::string guess_room_name(double area, const Ring& poly);

}  // namespace orvu::geom
