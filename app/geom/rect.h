#pragma once
// Turned rectangles (centre, width, depth, angle) and overlap tests between outlines.

#include "geom/vec.h"

#include <utility>

namespace orvu::geom {

// Corners (-w/2,-d/2), (w/2,-d/2), (w/2,d/2), (-w/2,d/2) turned by `rot` degrees about the centre.
Ring rect_corners(double cx, double cy, double rot, double w, double d);

// Any shared point counts, touching included.
bool poly_overlap(const Ring& pa, const Ring& pb);

// The outline with orientation sum >= 0: the input as it is, or its reverse.
Ring ccw_poly(const Ring& poly);

// (smallest, largest) of x*nx + y*ny over a non-empty point list. Module-private, declared for tests.
std::pair<double, double> _proj_axis(const Ring& pts, double nx, double ny);

// Separating-axis test over both outlines' edge normals: true when they overlap by more than
// `min_overlap` mm along every axis. Exact for convex outlines only.
bool poly_overlap_area(const Ring& pa, const Ring& pb, double min_overlap = 0.05);

}  // namespace orvu::geom
