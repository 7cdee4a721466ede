#pragma once
// Constants of the 3D scene assembly, lengths in mm.

#include "data/tables_floor.h"

#include <array>
#include <string_view>
#include <utility>

namespace orvu::view3d {

// Ceiling height of a room without its own top; the orbit camera looks at
// WALL_H * 0.35 above the ground.
inline constexpr double WALL_H = 3000.0;
inline constexpr double BEAM_AXIS_MM = 24.0;
inline constexpr double BEAM_AXIS_OUT = 120.0;
// Height of a door opening that gives none of its own.
inline constexpr double DOOR_H = 2100.0;
// Extra length at each solved wall end, so joined wall bodies overlap.
inline constexpr double WALL_JOINT_MM = 3.0;
// Top of a foundation pad, and default top of a pad block, below the storey floor.
inline constexpr double SOLID_PAD_TOP = orvu::data::SOLID_PAD_TOP;

// Rug pile cell per rug kind: width along x, depth along y, brightness amplitude.
struct RugCell {
  double w, d, amp;
};
inline constexpr std::array<std::pair<std::string_view, RugCell>, 4> _RUG_CELL{{
    {"cut", {320.0, 320.0, 0.035}},
    {"loop", {460.0, 170.0, 0.026}},
    {"shag", {220.0, 220.0, 0.055}},
    {"tile", {260.0, 260.0, 0.03}},
}};
inline constexpr std::size_t _RUG_MAX_FACES = 600;
inline constexpr double RUG_TILE_STEP = 500.0;

// Most pieces one room or wall may yield where a project number sets the count
// (seams, bars, chords, fence copies): a huge room from a file stays cheap.
inline constexpr long long SCENE_PIECES_MAX = 10000;

}  // namespace orvu::view3d
