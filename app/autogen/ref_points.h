#pragma once
// Where a living room's dining table should stand near (the kitchen) and keep
// away from (the entrance).

#include "autogen/specs.h"
#include "geom/vec.h"

#include <optional>
#include <string_view>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::autogen {

// The middle of the widest door or wall opening on a wall that the room shares
// with no other room of the storey (the first of equal widths, walls and
// openings in stored order); none when there is none.
std::optional<geom::Point> _entry_pt(models::Project& project, const models::Room& room);

// The centroid of the clear outline of the storey's first kitchen other than
// the room; none when there is none or that outline gives no centroid.
std::optional<geom::Point> _dining_pt(models::Project& project, const models::Room& room);

// In a living room ("客厅") of at least _DINING_AREA m², gives every dining
// table spec the kitchen point as "near_pt" and the entrance point as
// "avoid_pt", each only when there is one.
void _dining_refs(models::Project& project, const models::Room& room, std::string_view kind, Specs& specs);

}  // namespace orvu::autogen
