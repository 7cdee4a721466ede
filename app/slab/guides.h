#pragma once
// Partition guides of precast floor boards: where a new partition's axis has
// to stand inside a room so that boards of a standard length fit between a
// side of the room and the partition without cutting.

#include "slab/slab.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::slab {

// Bounding box of a room's clear inner outline.
struct ClearBox {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double W = 0.0, D = 0.0;
};

// None when the outline has fewer than 3 points, a point that is not finite,
// or a side under 100 mm.
std::optional<ClearBox> clear_box(const models::Room& room);

// One guide: the partition axis position (mm) and its label "板 2700/3300".
using Guide = std::pair<double, std::string>;

// Guides across the clear box: horizontal ones at y positions (boards spanning
// y), vertical ones at x positions. `side_ref` replaces the box's low and high
// sides, `side_gap` the joints at those sides (GAP_AXIS each by default).
// Empty for a room that is not indoor or has no clear box.
std::vector<Guide> partition_guides(const models::Room& room, bool horizontal,
                                    const std::optional<std::pair<double, double>>& side_ref = std::nullopt,
                                    const std::optional<std::pair<double, double>>& side_gap = std::nullopt);

}  // namespace orvu::slab
