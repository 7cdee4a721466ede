#pragma once
// Board cells: the place of every slab board of a room. Precast boards lie
// side by side along the run, each across the span and centred on the clear
// interior, the last narrow strip cast in place; timber sheets lie in rows
// along the run, odd rows offset by half a sheet, clipped to an outline when
// one is given.

#include "geom/vec.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::slab {

struct BoardCell {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double cx = 0.0, cy = 0.0;
  int rot = 0;         // 0: the board's length runs along x; 90: along y
  bool cut = false;    // shorter (or narrower) than the nominal board
  bool infill = false; // precast: narrower than a board, cast in place
};

BoardCell _cell(const std::array<double, 4>& rect, int rot, bool cut = false, bool infill = false);

// The stretches (lo, hi), ascending, of the scan line y = at (along_x) or
// x = at inside the closed polygon; an edge holds its lower end, not its upper.
std::vector<std::pair<double, double>> _line_intervals(const geom::Ring& poly, bool along_x, double at);

// A room laid with more cells than this stops there (far-off outlines from a file).
inline constexpr std::size_t MAX_CELLS = 100000;

// The cells of the room in laying order. `kind` "wood" lays timber sheets
// (`board_l` none or 0: 2440, at least 200), anything else precast boards
// (`board_l` none or not positive: the span). `gap` none: the kind's joint.
// `poly` replaces the room's frame and clips timber rows. Empty for a room
// without a usable outline, a box side under 100 mm, or a pitch that is not positive.
std::vector<BoardCell> board_cells(const models::Room& room, double board_w, std::string_view kind = "pc",
                                   std::optional<double> board_l = std::nullopt,
                                   std::optional<double> gap = std::nullopt, const geom::Ring* poly = nullptr);

}  // namespace orvu::slab
