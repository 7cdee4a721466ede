#pragma once
// Outlines of the catalogue's hole shapes.

#include "geom/vec.h"

#include <string_view>

namespace orvu::geom {

// "circle" (ellipse w x d of `segs` points), "square" (side w), "triangle" and "hexagon"
// (inscribed in diameter w), anything else a w x d rectangle; sizes below 1 mm count as 1.
// Turned by `rot` degrees about the centre, positively oriented, then placed at (cx, cy).
Ring hole_outline(std::string_view shape, double w, double d, double rot = 0.0, double cx = 0.0,
                  double cy = 0.0, int segs = 36);

}  // namespace orvu::geom
