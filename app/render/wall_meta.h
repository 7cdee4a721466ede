#pragma once
// Automatic wall dimensions of a storey. Least version (wall_meta_least.cpp)
// until plan dimensions are built.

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
