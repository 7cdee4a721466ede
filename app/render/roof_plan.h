#pragma once
// The roof overlay on the plan. Least version (roof_least.cpp) until the roof
// module is built.

#include <optional>

class QPainter;

namespace orvu::models {
class Project;
}

namespace orvu::render::roof {

// Eave outline, ridges, hips, valleys and labels of the project's roof; nothing
// when the roof geometry is not valid or belongs to another storey than `idx`.
void draw_plan(QPainter& painter, models::Project& project, double scale_px_mm,
               std::optional<int> idx = std::nullopt);

}  // namespace orvu::render::roof
