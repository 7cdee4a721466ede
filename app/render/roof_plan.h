#pragma once
// The roof overlay on the plan: eave outlines, creases, fall arrows and labels.

#include <optional>

class QPainter;

namespace orvu::models {
class Project;
}

namespace orvu::render::roof {

// Fall arrows per eave edge at most: a huge edge from a file stays cheap to paint.
inline constexpr int ARROW_MAX_N = 64;

// Eave outline, ridges, hips, valleys and labels of the project's roof; nothing
// when the roof geometry is not valid or belongs to another storey than the
// current one. The painter's state is the same afterwards, also on an error.
void draw_plan(QPainter& painter, models::Project& project, double scale_px_mm,
               std::optional<int> idx = std::nullopt);

}  // namespace orvu::render::roof
