#pragma once
// Corner solver: for all walls of a storey at once, how far each straight wall's ends are
// lengthened or shortened and which triangle closes the corner at each end, so that walls
// meeting at L, T and X junctions join cleanly. wall_solid (wall_solid.h) applies it.
//
// The latest solution is memoised process-wide, keyed by every wall's x1, y1, x2, y2, thick
// and arc rounded to 0.1 mm in list order; the key carries the geometry, so edits need no
// invalidation. A hit pairs the stored entries with the walls passed in, by position.

#include "geom/wall_geom.h"

#include <array>
#include <concepts>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace orvu::geom {

// Margin of a wall's face band, mm (also the wall network's face band margin).
inline constexpr double FACE_GAP = 60.0;
// The mitre point lies within MITER_LIMIT * (thicker wall) / 2 of the joint point.
inline constexpr double MITER_LIMIT = 4.0;
// Least free fraction of the most open wedge for a corner patch.
inline constexpr double WEDGE_FREE_MIN = 0.3;
// Near joints: partner's axis end within JOIN_TOL * thicker wall; sine of the angle at least
// JOIN_SIN_MIN; joint point within JOIN_STRETCH * thicker wall along each wall.
inline constexpr double JOIN_TOL = 1.0;
inline constexpr double JOIN_SIN_MIN = 0.2;
inline constexpr double JOIN_STRETCH = 2.0;

struct CornerEntry {
  // End extensions, mm (start, end): positive lengthens the wall past that end along dir().
  std::array<double, 2> ext{0.0, 0.0};
  // End patches (start, end): the triangle [P, A, C] (joint point, face point, mitre tip).
  std::array<std::optional<Ring>, 2> patch;

  friend bool operator==(const CornerEntry&, const CornerEntry&) = default;
};

// Each wall's entry by identity (wall_key), never by uid. Every wall passed in has one.
using CornerSolution = std::unordered_map<const void*, CornerEntry>;

CornerSolution corner_solve(const std::vector<WallGeom>& walls);

// Any range of wall records (or pointers / shared_ptrs to them) with double fields x1, y1,
// x2, y2, thick and arc: keyed by each record's address.
template <class Range>
  requires(!std::same_as<std::remove_cvref_t<Range>, std::vector<WallGeom>>)
CornerSolution corner_solve(const Range& walls) {
  return corner_solve(wall_geoms(walls));
}

}  // namespace orvu::geom
