#include "slab/snap_board.h"

namespace orvu::slab {

std::optional<BoardSpot> snap_board(const models::Room& room, std::string_view key, double x, double y,
                                    const std::vector<std::shared_ptr<models::FurnitureItem>>& placed) {
  (void)room;
  (void)key;
  (void)x;
  (void)y;
  (void)placed;
  return std::nullopt;
}

}  // namespace orvu::slab
