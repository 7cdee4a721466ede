#pragma once
// The wall dimension layer of a detailed plan (dims_layer.cpp): the outside
// dimensions around the building, then the rows of free-standing walls, of arc
// walls on a room's edge and, with `inner`, of partitions between rooms.

#include <memory>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::render {

void _paint_wall_meta(QPainter& painter, models::Project& project,
                      const std::vector<std::shared_ptr<models::Room>>& rooms, double scale_px_mm,
                      double dk = 1.0, bool inner = false);

}  // namespace orvu::render
