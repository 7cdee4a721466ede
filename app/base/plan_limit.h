#pragma once
// The bound of every plan value read from outside (project files, undo
// snapshots): coordinates and sizes in millimetres, angles in degrees. 100 km
// lies beyond any building; doubles there still resolve far below 0.1 mm, and
// squares and sums of such values stay finite, so geometry can trust them.

namespace orvu::num {

inline constexpr double PLAN_LIMIT = 1e8;

// True for a finite x with |x| <= PLAN_LIMIT (false for NaN).
constexpr bool within_plan(double x) { return x >= -PLAN_LIMIT && x <= PLAN_LIMIT; }

}  // namespace orvu::num
