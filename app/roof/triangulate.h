#pragma once
// Ear-clipping triangulation of a ring and the regular refinement of a
// triangle list, for the roof surface meshes.

#include "roof/outline.h"

#include <array>
#include <utility>
#include <vector>

namespace orvu::roof {

using Tri = std::array<int, 3>;

// Distance from `p` to the segment a-b (to a when the segment is a point).
double _dist_seg(const Point& p, const Point& a, const Point& b);

// Twice the signed area of the triangle o, a, b.
double _cross(const Point& o, const Point& a, const Point& b);

// Triangles as index triples into `_clean(poly)`: n - 2 of them for n >= 3
// points (a fan closes what clipping cannot), none for an empty ring.
std::vector<Tri> _triangulate(const Ring& poly);

// Up to `depth` levels, every triangle whose longest edge exceeds `max_edge`
// is cut into four at its edge midpoints, which are appended to `pts`.
// Returns the refined list (the input list when no level runs).
std::vector<Tri> _subdivide(std::vector<Point>& pts, std::vector<Tri> tris, double max_edge, double depth);

}  // namespace orvu::roof
