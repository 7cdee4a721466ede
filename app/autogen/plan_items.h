#pragma once
// The fit-out's bookkeeping of the items it places: placing a room entry's
// items (marked `attrs` {auto: 1}), finding the items inside rooms, removing
// them again, and keeping room names and uses across a new room detection.

#include "base/value.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {
class Project;
struct FurnitureItem;
struct Room;
}

namespace orvu::autogen {

using RoomKeys = std::set<std::string, std::less<>>;

// The list under `key` of a plan record or entry; empty when it is no list.
const Value& list_of(const Value& rec, const char* key);

// True when the item carries a truthy `auto` mark.
bool is_auto_item(const models::FurnitureItem& item);

// Appends one item per entry of the room entry's furniture, lamps and elec
// lists (unknown lamps and unplaceable switch keys left out). Throws
// ValueError for an entry without a numeric key position.
void _place_room_items(models::Project& project, const Value& rp);

// Items of the current storey whose centre lies inside one of the rooms of `keys`.
std::vector<std::shared_ptr<models::FurnitureItem>> _items_in_rooms(models::Project& project, const RoomKeys& keys,
                                                                    bool auto_only = true);

// Removes the automatic items (all with `include_unmarked`) of the rooms of
// `keys`, or of the whole storey when `keys` is none or empty; the number removed.
int drop_auto_furniture(models::Project& project, const std::optional<RoomKeys>& keys = std::nullopt,
                        bool include_unmarked = false);

// The storey's room of `key` as the room list holds it now (of rooms sharing a key, the last); null when none.
std::shared_ptr<models::Room> _room_of_key(models::Project& project, std::string_view key);

struct RoomIdentity {
  std::string key, fp, name, type;
};
// (key, footprint key, name, type) of every current room, in room order.
std::vector<RoomIdentity> room_identities(models::Project& project);
// Gives re-detected rooms their recorded names and types back; the number changed.
int restore_room_identities(models::Project& project, const std::vector<RoomIdentity>& snap);

}  // namespace orvu::autogen
