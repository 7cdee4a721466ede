#pragma once
// The build-part model of every plain door and window of the storey, chosen
// from the kinds of the rooms on its two sides, its width, its sill and the style.

#include "base/value.h"
#include "geom/vec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::autogen {

using Kinds = std::vector<std::string>;

// `one_side`: rooms were found on at most one side of the door.
std::string door_part_for(double width, const Kinds& kinds, bool one_side);
// A sill of none is the standard sill (WIN_SILL).
std::string window_part_for(double width, const Kinds& kinds, std::optional<double> bottom, std::string_view style);
// The distinct kinds of the storey's rooms whose interior holds pt, in room order.
Kinds _room_kinds_at(models::Project& project, const geom::Point& pt);
// {wall, op, part} for every opening of kind "door" with a uid, in wall then opening order.
std::vector<Value> plan_doors(models::Project& project);
// {wall, op, part} for every window with a uid, in wall then opening order.
std::vector<Value> plan_windows(models::Project& project, std::string_view style);

}  // namespace orvu::autogen
