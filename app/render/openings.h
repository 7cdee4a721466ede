#pragma once
// Doors, windows and openings on the plan. Least version (openings_least.cpp)
// until the opening painter is built.

#include "base/value.h"

#include <memory>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct Opening;
struct Room;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// Fills the opening's gap in the wall band (floor colour of the room beside
// it when `floors`, else the style's page colour), then its glazing or leaf.
void _paint_opening(QPainter& painter, models::Project& project,
                    const std::vector<std::shared_ptr<models::Room>>& rooms, const models::Wall& w,
                    const models::Opening& op, const Value& st, bool floors);

}  // namespace orvu::render
