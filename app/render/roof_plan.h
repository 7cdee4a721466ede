#pragma once
// The roof overlay on the plan: eave outlines, creases, fall arrows and labels.

#include <QRectF>

#include <optional>
#include <string>
#include <vector>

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

// One piece of what draw_plan paints at this scale: `what` holds every input
// of its pixels (so equal texts paint equal pixels), `box` a plan box (mm)
// that holds them. A repaint after a roof edit is needed only inside the
// boxes of the pieces that came or went.
struct PlanPiece {
  std::string what;
  QRectF box;
};
std::vector<PlanPiece> plan_pieces(models::Project& project, double scale_px_mm);

}  // namespace orvu::render::roof
