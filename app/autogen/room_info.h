#pragma once
// A room described as its walls: each edge of its clear outline with its
// length, the side of the room it lies on and the doors and windows on it.

#include "base/value.h"

#include <optional>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::autogen {

// [{id, len (m, 2 decimals), side ("左"/"右"/"上"/"下"), open ("门", "窗", "窗/门" or "")}]
// per edge of the room's outline turned counter-clockwise; none when the room
// has no usable outline.
std::optional<Value> room_layout_info(models::Project& project, const models::Room& room);

}  // namespace orvu::autogen
