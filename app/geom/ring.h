#pragma once
// Ring clean-up (drop repeated, straight-on and doubling-back vertices) and edge-wise loop offsets.

#include "geom/vec.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace orvu::geom {

// Largest |sine| between two directions that still counts as the same direction (about 0.05 deg).
inline constexpr double _SAME_DIR_SIN = 0.00087;
// Turn cosine at or below which an outline counts as doubling back (about 170 deg or more).
inline constexpr double _REVERSAL_COS = -0.985;

struct CleanRing {
  Ring points;
  // Position in the input of each kept point, ascending.
  std::vector<std::size_t> indices;
};

// The ring's real corners and where they came from; the input unchanged (with all indices)
// when the clean-up would leave fewer than 3 points.
CleanRing clean_ring(const Ring& poly, double sin_tol = _SAME_DIR_SIN);

// Both vectors non-zero and pointing the same way within _SAME_DIR_SIN.
bool same_dir(double vx, double vy, double wx, double wy);

// Every edge i of a positively oriented loop moved by dists[i] (positive: inward), neighbours
// re-intersected. Absent for a bad loop, parallel neighbours, far-flung corners or a non-positive result.
std::optional<Ring> offset_loop_edges(const Ring& poly, const std::vector<double>& dists);

// As offset_loop_edges, but an edge that its neighbours' offsets swallow whole
// drops out and the neighbours meet directly (a short edge moved by 0 between
// edges moved by more would fold the outline over). Absent when the result is
// no simple ring of positive area.
std::optional<Ring> offset_loop_unfolded(const Ring& poly, const std::vector<double>& dists);

// No two edges of the ring meet but neighbours at their shared corner.
bool ring_is_simple(const Ring& r);

// The loop moved outward by `dists`; the input points whenever that fails or strays too far.
Ring outer_loop(const Ring& poly, const std::vector<double>& dists);

}  // namespace orvu::geom
