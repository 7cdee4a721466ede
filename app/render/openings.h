#pragma once
// Doors, windows and openings on the plan. Least version (openings_least.cpp)
// until the opening painter is built.

#include "base/value.h"
#include "geom/vec.h"

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct Opening;
struct Room;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// A door's leaf and swing as the plan draws them: the leaf stands open from
// the hinge to its tip, on the side away from the wall body, and the swing is
// the arc about the hinge from the tip to the far jamb. Angles are Qt's
// (degrees, counter-clockwise on screen from +x).
struct DoorSwing {
  geom::Point hinge, tip, jamb;
  double radius = 0.0;
  double start_deg = 0.0, sweep_deg = 0.0;
};

// None for anything but a door, and for a door whose ends are not finite or
// whose wall has no direction there.
std::optional<DoorSwing> door_swing(const models::Wall& w, const models::Opening& op);

// Points whose bounding box holds the whole leaf and swing arc (none without a swing).
std::vector<geom::Point> door_swing_reach(const models::Wall& w, const models::Opening& op);

// Fills the opening's gap in the wall band (floor colour of the room beside
// it when `floors`, else the style's page colour), then its glazing or leaf.
void _paint_opening(QPainter& painter, models::Project& project,
                    const std::vector<std::shared_ptr<models::Room>>& rooms, const models::Wall& w,
                    const models::Opening& op, const Value& st, bool floors);

}  // namespace orvu::render
