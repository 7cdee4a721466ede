#pragma once
// Segment and line intersection tests.

#include "geom/vec.h"

#include <optional>

namespace orvu::geom {

// Twice the signed area of the triangle o, p, q (positive when q lies right of o->p on the y-down plan).
double cross(const Point& o, const Point& p, const Point& q);

// The point where segments ab and cd meet; absent for parallel, collinear and degenerate pairs.
// Crossing point of the infinite lines through a-b and c-d (determinant form);
// absent when the determinant's magnitude is below `min_den` (near-parallel lines).
std::optional<Point> lines_cross(const Point& a, const Point& b, const Point& c, const Point& d, double min_den);

std::optional<Point> segs_intersect(const Point& a, const Point& b, const Point& c, const Point& d);

// True when the segments cross, touch or overlap (tolerance 1e-9 on orientation values).
bool seg_intersect(const Point& a, const Point& b, const Point& c, const Point& d);

// Box test only: p within the bounding box of ab grown by eps. Module-private, declared for tests.
bool _pt_on_seg(const Point& a, const Point& b, const Point& p, double eps = 1e-9);

// Crossing of the unbounded lines a + s*da and b + t*db; absent when |da x db| < 1e-12.
std::optional<Point> line_isect(const Point& a, const Point& da, const Point& b, const Point& db);

}  // namespace orvu::geom
