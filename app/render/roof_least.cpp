// Least roof overlay: the roof geometry is not built yet, so there is never a
// valid roof to outline.

#include "render/roof_plan.h"

namespace orvu::render::roof {

void draw_plan(QPainter&, models::Project&, double, std::optional<int>) {}

}  // namespace orvu::render::roof
