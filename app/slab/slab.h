#pragma once
// Floor slabs: the precast board layout of a room.

#include <functional>
#include <optional>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::slab {

// An axis-aligned rectangle in plan millimetres.
struct Rect {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// Precast boards laid side by side across a room's box.
struct RoomLayout {
  std::vector<Rect> boards;
  std::optional<Rect> infill;  // the strip left after the last board, when wider than 1 mm
  double plan_area_m2 = 0.0;   // area of the room's outline
  double odd_area_m2 = 0.0;    // the outline's bounding box less plan_area_m2, never below 0
};

// The board layout of one room, boards `board_w` wide with `gap` between
// them; none when the room has no usable box. The layout itself is not built
// yet: every room answers none.
std::optional<RoomLayout> lay_room(const models::Room& room, double board_w, double gap);

// Replaces what lay_room answers (tests draw layouts the built-in one does not
// make yet); an empty function restores the built-in layout. Returns the
// function in force before.
using LayRoomFn = std::function<std::optional<RoomLayout>(const models::Room&, double, double)>;
LayRoomFn set_lay_room(LayRoomFn fn);

}  // namespace orvu::slab
