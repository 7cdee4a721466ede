#pragma once
// Where the next slab board of a room goes: the free board cell nearest to
// the pointer, with a line of construction advice.

#include "data/slab_boards.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {
struct Room;
struct FurnitureItem;
}  // namespace orvu::models

namespace orvu::slab {

// A snapped board: centre, rotation (0 or 90), advice text and its size as
// laid, (w, d) = (length, width). A failure answer holds the pointer, rot 0,
// the failure text (empty for a key that is no board) and size (0, 0): it
// places nothing.
struct BoardSpot {
  double cx = 0.0, cy = 0.0;
  int rot = 0;
  std::string text;
  double w = 0.0, d = 0.0;

  bool refused() const { return w == 0.0 && d == 0.0; }
};

// A placed slab board whose centre lies nearer than this to a cell's centre takes the cell.
inline constexpr double TAKEN_MM = 80.0;

// The nearest free cell of `room` for the board of `key` (or `spec`) near
// (x, y), given the storey's placed items; none when every cell is taken.
std::optional<BoardSpot> snap_board(const models::Room& room, std::string_view key, double x, double y,
                                    const std::vector<std::shared_ptr<models::FurnitureItem>>& placed = {},
                                    const std::optional<data::SlabBoardSpec>& spec = std::nullopt);

}  // namespace orvu::slab
