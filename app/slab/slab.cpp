#include "slab/slab.h"

#include <utility>

namespace orvu::slab {

namespace {

// Read and replaced on the GUI thread only, like every painter input.
LayRoomFn& replacement() {
  static LayRoomFn fn;
  return fn;
}

}  // namespace

std::optional<RoomLayout> lay_room(const models::Room& room, double board_w, double gap) {
  if (const LayRoomFn& fn = replacement()) return fn(room, board_w, gap);
  return std::nullopt;
}

LayRoomFn set_lay_room(LayRoomFn fn) { return std::exchange(replacement(), std::move(fn)); }

}  // namespace orvu::slab
