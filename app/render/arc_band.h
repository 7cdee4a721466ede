#pragma once
// The ring sector that curved stairs are drawn as, on the plan and in the
// building-part library.

#include <QPainterPath>

namespace orvu::render {

// The closed band about (cx, cy) between radii r_in and r_out from angle a0 to
// a1 (degrees, from +x towards +y): seg + 1 points along the outer arc from a0
// to a1, then seg + 1 along the inner arc back to a0. A seg below 1 counts as 1.
QPainterPath _arc_band_path(double cx, double cy, double r_in, double r_out, double a0, double a1, int seg = 14);

}  // namespace orvu::render
