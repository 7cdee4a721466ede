#pragma once
// Keeping a dragged wall out of parallel neighbours: the smallest move across the wall that
// lays it flush against the nearer face of one overlapping parallel wall.

#include "geom/wall_geom.h"

#include <concepts>
#include <type_traits>
#include <vector>

namespace orvu::geom {

// Shift (a multiple of the dragged wall's out normal) for the dragged wall p1 -> p2 of
// thickness t against `walls` (the dragged wall left out); (0, 0) when nothing overlaps.
// par_tol: largest |sine| between directions for parallel walls; overlap: least run beside
// the dragged wall, mm; eps: contact tolerance, mm.
Point wall_gap_shift(const Point& p1, const Point& p2, double t, const std::vector<WallGeom>& walls,
                     double par_tol = 0.0524, double overlap = 20.0, double eps = 0.5);

// A range of wall records (or pointers / shared_ptrs to them) with double fields x1, y1, x2,
// y2, thick and arc.
template <class Range>
  requires(!std::same_as<std::remove_cvref_t<Range>, std::vector<WallGeom>>)
Point wall_gap_shift(const Point& p1, const Point& p2, double t, const Range& walls,
                     double par_tol = 0.0524, double overlap = 20.0, double eps = 0.5) {
  return wall_gap_shift(p1, p2, t, wall_geoms(walls), par_tol, overlap, eps);
}

}  // namespace orvu::geom
