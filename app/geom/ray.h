#pragma once
// Rays against polygon outlines: the ray parameter of the nearest boundary crossing.

#include "geom/vec.h"

#include <optional>
#include <vector>

namespace orvu::geom {

// Parameter t >= 0 of the nearest crossing of o + t*d with the outline, or absent.
// Module-private, declared for tests.
std::optional<double> _ray_poly_t(const Point& o, const Point& d, const Ring& poly);

// Cast from inside an outline: where the ray leaves it (same value as _ray_poly_t).
std::optional<double> ray_exit_dist(const Point& o, const Point& d, const Ring& poly);

// The smallest hit over all outlines, or absent when every one is missed.
std::optional<double> ray_hit_dist(const Point& o, const Point& d, const std::vector<Ring>& polys);

}  // namespace orvu::geom
