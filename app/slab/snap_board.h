#pragma once
// Where the next slab board of a room goes when a click places one.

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

// The free board position nearest to the click: centre, rotation in
// degrees, a description text and the board's size (w, d) in mm.
struct BoardSpot {
  double cx = 0.0, cy = 0.0, rot = 0.0;
  std::string text;
  double w = 0.0, d = 0.0;
};

// The nearest free position of `room` for a board of `key` near (x, y),
// given the storey's placed items; none when no board fits. The room's
// board layout is not built yet, so no position is free.
std::optional<BoardSpot> snap_board(const models::Room& room, std::string_view key, double x, double y,
                                    const std::vector<std::shared_ptr<models::FurnitureItem>>& placed);

}  // namespace orvu::slab
