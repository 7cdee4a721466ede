#pragma once
// The eye-level walk model shared by the 3D views: eye height, start point,
// collision data of a storey, the blocked test and the sliding move. Headings
// are degrees; yaw looks along (-sin yaw, cos yaw) on the plan (y down).

#include "geom/vec.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Wall;
}  // namespace orvu::models

namespace orvu::view3d {

inline constexpr double EYE_H = 1700.0;       // eye above the floor walked on, mm
inline constexpr double WALK_SPEED = 2600.0;  // mm per second
inline constexpr double WALK_RUN_MUL = 2.0;   // while Shift is held
inline constexpr double WALK_LOOK = 0.16;     // degrees per pointer pixel
inline constexpr double WALK_RADIUS = 160.0;  // outer collision samples, mm
// Longest move between two blocked tests: thinner than the thinnest partition
// a step could otherwise jump.
inline constexpr double WALK_SUBSTEP = 50.0;

// Wall outlines and the passages through doors and low openings of one storey.
struct WalkData {
  std::vector<orvu::geom::Ring> solids;
  std::vector<orvu::geom::Ring> passes;
};

// x, y (mm) and heading (degrees).
using WalkPose = std::array<double, 3>;

// The storeys below take `storey` (none: the current one); a walk keeps to one storey.
using WalkStorey = std::optional<int>;

// The storey a walk starts on: the lowest one shown in 3D, else the current one.
int walk_storey(const orvu::models::Project& project);
// Eye height at a plan point: storey elevation + EYE_H + the raised floor of
// the first room whose interior holds the point; on a straight stair of the
// storey, or in the well of one of the storey below, EYE_H over the flight,
// which climbs evenly from the foot of the one storey to the next.
double eye_z_at(orvu::models::Project& project, double x, double y, WalkStorey storey = std::nullopt);
// The storey a walker at (x, y) on `storey` is on after a step: past the
// middle of a flight the storey it climbs to, short of it the one it climbs
// from; `storey` itself off the stairs.
int walk_storey_at(orvu::models::Project& project, double x, double y, int storey);
// Moves `storey` on as walk_storey_at says; true when it changed (the walls to walk among change with it).
inline bool walk_climb(orvu::models::Project& project, double x, double y, int& storey) {
  const int s = walk_storey_at(project, x, y, storey);
  if (s == storey) return false;
  storey = s;
  return true;
}
// Centre of the largest indoor room, looking at its farthest outline point;
// `fallback` when there is none.
WalkPose walk_start(orvu::models::Project& project, const WalkPose& fallback = {0.0, 0.0, -30.0},
                    WalkStorey storey = std::nullopt);
// A wall that is not built in 3D: no fence and neither height nor end height above 0.
bool wall_is_absent(const orvu::models::Wall& w);
// Collision data of a storey.
WalkData walk_solids(orvu::models::Project& project, WalkStorey storey = std::nullopt);
// True when one of the five samples (centre and four at WALK_RADIUS) lies in a
// wall outline outside every passage.
bool walk_blocked(const WalkData& data, double x, double y);
// Moves `dist` mm along (vx, vy) normalised, x first, then y, each axis in
// sub-steps of at most WALK_SUBSTEP up to the first blocked one, so the walker
// slides along walls and never crosses one.
std::pair<double, double> walk_move(const WalkData& data, double x, double y, double vx, double vy,
                                    double dist);
// (forward, right) unit plan vectors of a heading.
std::pair<orvu::geom::Point, orvu::geom::Point> walk_forward(double yaw_deg);

}  // namespace orvu::view3d
