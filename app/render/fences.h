#pragma once
// Fence walls cut at the gates that stand on them: the plan and the 3D scene
// draw a fence wall as the stretches of fence between its gates.

#include <memory>
#include <vector>

namespace orvu::models {
class Project;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

// A stretch of fence is kept only when longer than this (mm).
inline constexpr double MIN_FENCE_SEG = 120.0;

using WallPtrs = std::vector<std::shared_ptr<models::Wall>>;

// New straight wall from distance s0 to s1 along `wall` (s0 < s1), carrying its
// uid, thickness, heights, finish and fence; no openings.
std::shared_ptr<models::Wall> _slice_wall(const models::Wall& wall, double s0, double s1);

// The pieces of `wall` between its gates, in order along it; `wall` itself
// (the same record) when no gate cuts it. May be empty.
WallPtrs gate_split_wall(const std::shared_ptr<models::Wall>& wall, models::Project& project);

// The pieces of every wall, wall after wall; `walls` unchanged when the
// current storey has no gate at all.
WallPtrs gate_split_walls(const WallPtrs& walls, models::Project& project);

}  // namespace orvu::render
