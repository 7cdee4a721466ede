#pragma once
// Grass and gravel tufts scattered over yards: one tuft per cell of a square
// grid fixed to the plan origin, placed by a hash of the cell's indices. The
// same yard always shows the same tufts and neighbouring yards continue one
// another's pattern. Pure functions, safe on any thread.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::pattern {

// Grid spacing in mm per kind of yard; any other kind uses 260.
inline constexpr std::array<std::pair<std::string_view, double>, 2> _YARD_TUFT_DENSITY{{
    {"grass", 260.0},
    {"gravel", 150.0},
}};
inline constexpr double _YARD_TUFT_MIN_PX = 7.0;     // smallest spacing on the output device
inline constexpr std::size_t _YARD_TUFT_MAX = 6000;  // most tufts of one call

struct Tuft {
  double x = 0.0, y = 0.0;  // foot, plan mm
  double angle = 0.0;       // radians in plan coordinates; -pi/2 points up the plan
  double length = 0.0;      // mm
  int variant = 0;          // 0, 1 or 2: one of three looks
};

// The tufts of every grid cell that meets the box (x0, y0)-(x1, y1), edges
// included, row by row from the top, at most _YARD_TUFT_MAX. The spacing is
// widened so that it never falls below 7 px at k px/mm. Empty for an empty or
// inverted box, and where the grid starts so far out that a cell no longer
// moves a coordinate.
std::vector<Tuft> yard_tufts(std::string_view kind, double x0, double y0, double x1, double y1, double k);

// Integer hash of a cell, 0 .. 2^31 - 1; negative indices are fine.
std::int64_t _hash2(std::int64_t x, std::int64_t y);

}  // namespace orvu::pattern
