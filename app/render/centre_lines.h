#pragma once
// Dash-dot centre lines (axes) of straight walls, reaching a little past each end.

#include "geom/vec.h"

#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::models {
struct Wall;
}

namespace orvu::render {

using AxisSegment = std::pair<geom::Point, geom::Point>;

// One segment per straight wall of non-zero length: its axis lengthened by `ext` at both ends.
std::vector<AxisSegment> wall_axis_segments(const std::vector<std::shared_ptr<models::Wall>>& walls,
                                            double ext = 120.0);

// Draws those segments 1.2 device pixels wide in a 12-3-1-3 mm dash-dot
// pattern; leaves that pen and no brush set.
void _paint_wall_axis(QPainter& painter, const std::vector<std::shared_ptr<models::Wall>>& walls,
                      double scale_px_mm);

}  // namespace orvu::render
