#pragma once
// One storey: its records, the user's per-room choices, the underlay and the
// cache of rooms found from its walls. Storeys are objects with an identity
// (the project holds them by shared pointer); they are never compared by content.

#include "base/value.h"
#include "models/records.h"
#include "models/room_list.h"

#include <memory>
#include <string>
#include <vector>

namespace orvu::models {

struct Room;
struct FacesMemo;

// Everything a rebuild of a storey's rooms reads, as it stood: the walls and
// ring-beam segments by value (their openings copied, never shared), the room
// entries and the style.
struct RoomsInputs {
  bool set = false;
  std::string style;
  std::vector<Wall> walls, rings;
  Value room_data;
};

class Floor {
 public:
  explicit Floor(std::string name = {}, int level = 1);
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;
  Floor(Floor&&) = default;
  Floor& operator=(Floor&&) = default;

  std::string name;  // empty: the name made from the level
  int level = 1;     // position from the bottom, counting from 1
  double h = 0.0;    // storey height; 0 = the project's def_wall_h
  bool visible = true;
  std::vector<std::shared_ptr<Wall>> walls;
  std::vector<std::shared_ptr<FurnitureItem>> furnitures;
  std::vector<std::shared_ptr<FreePart>> free_parts;
  std::vector<std::shared_ptr<TextNote>> texts;
  std::vector<std::shared_ptr<DimNote>> dims;
  Value room_data = Value::object();  // room key -> dictionary of choices
  RoomList _rooms;  // cache, never stored
  // The rooms an invalidation let go of, held until the next rebuild has made
  // its own: a new room never takes the place in memory of one just dropped,
  // so the address of a room tells one finding from the next.
  RoomList _rooms_dropped;
  bool _rooms_dirty = true;
  // What the cached rooms were found from, so that a save can tell whether
  // finding them again would change anything.
  RoomsInputs _rooms_inputs;
  // The room faces last found and what they were found from; never stored.
  std::shared_ptr<FacesMemo> _faces_memo;
  Value bg = Value::object();  // underlay record; empty = none

  Value to_dict() const;
  // `level` is used when `d` has no "level". Raises ValueError on a record
  // without its required keys or a value of the wrong type.
  static std::shared_ptr<Floor> from_dict(const Value& d, int level = 1);
  // Same content and uids through the dictionary form, sharing nothing.
  std::shared_ptr<Floor> clone() const;
};

}  // namespace orvu::models
