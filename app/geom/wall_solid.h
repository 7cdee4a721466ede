#pragma once
// The closed outline of one wall, as every view draws, fills, unites and hit-tests it: a
// straight wall's band with its ends moved by the corner solution's extensions and shaped by
// its end patches; an arc wall's band polygon.

#include "geom/wall_corner.h"

#include <concepts>
#include <optional>
#include <type_traits>

namespace orvu::geom {

// Outline of w under `solve` (normally corner_solve of the storey's walls). A wall without an
// entry gets neither extensions nor tips. The first point is not repeated.
Ring wall_solid(const WallGeom& w, const CornerSolution& solve);

// A wall record (or pointer / shared_ptr to one) with double fields x1, y1, x2, y2, thick, arc.
template <class W>
  requires(!std::same_as<std::remove_cvref_t<W>, WallGeom>)
Ring wall_solid(const W& w, const CornerSolution& solve) {
  return wall_solid(wall_geom(w), solve);
}

// Outline of a straight wall whose reference line (already extended) runs p1 -> p2: along the
// reference side, across the p2 end, back along the out side, across the p1 end; 4 to 8 points.
Ring wall_solid_poly(const Point& p1, const Point& p2, double t,
                     const std::optional<Ring>& half0 = std::nullopt,
                     const std::optional<Ring>& half1 = std::nullopt);

}  // namespace orvu::geom
