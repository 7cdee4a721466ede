// Room operations of the project and the wall-network repair.
// Least versions until room detection is built: no rooms are found, the wall
// network is taken as it is, and the per-room data is kept untouched (a
// normalisation that finds no rooms must not drop the user's room choices).

#include "models/project.h"
#include "models/room.h"

namespace orvu::models {

std::vector<std::shared_ptr<Room>>& Project::rooms(bool force) {
  Floor& f = floor();
  if (f._rooms_dirty || force) rebuild_rooms();
  return floor()._rooms;
}

void Project::invalidate_rooms() {
  Floor& f = floor();
  f._rooms_dirty = true;
  f._rooms.clear();
}

void Project::rebuild_rooms() {
  Floor& f = floor();
  f._rooms.clear();
  f._rooms_dirty = false;
}

int Project::normalize_room_data() { return 0; }

}  // namespace orvu::models
