#pragma once
// The design notes that explain a storey's automatic roof, and the eave
// height the roof rests on.

#include "models/room.h"
#include "roof/record.h"

#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// Notes in order: the split, one line per part, the rooms left open, the cover count.
std::vector<Note> _design(const std::vector<RoofRecordPtr>& parts, std::size_t covers,
                          const std::vector<RoomPtr>& skipped);

// The highest top of the walls bounding an indoor room of storey `idx` (gable
// walls raised by the roof left out) and of its top ring beams; the project's
// default wall height when there is none.
double _wall_top(models::Project& project, int idx);

// Tops of storey `idx`'s top ring beams, in item order.
std::vector<double> _ring_top_tops(models::Project& project, int idx);

}  // namespace orvu::roof
