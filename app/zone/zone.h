#pragma once
// Room function analysis: what each indoor room of the current storey is for
// (living room, bedrooms, kitchen, bathrooms ...), judged from its size and
// shape, its exterior windows and their compass side, its doors and the
// entrance, with the reasons in words; applying a result names and types the
// rooms.

#include "base/value.h"

#include <memory>
#include <string>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::zone {

// The fifteen room functions, in the order the room-function choices show them.
const std::vector<std::string>& ZONE_TYPES();

// An analysis of `rooms`: a map with "rooms" (the room features, one per
// analysed room), "by_key", "entry" (the entrance door or null), "assign"
// (room key to {type, name, why, facts}), "has_open" and "notes". Changes
// nothing in the project. With `respect_known`, functions stored in the rooms
// are kept.
Value analyze(orvu::models::Project& project, const std::vector<std::shared_ptr<orvu::models::Room>>& rooms,
              bool respect_known = true);
// Only the "assign" map of analyze, without the room records: what the room
// rebuild reads after every edit. The room records of the last call (of any
// project) are taken again where they were made from exactly the same inputs,
// so that an edit remakes only the records of the rooms it touched; the answer
// is the same as without them.
Value analyze_assign(orvu::models::Project& project, const std::vector<std::shared_ptr<orvu::models::Room>>& rooms,
                     bool respect_known = true);
// The function and name analyze_assign gives each room it assigns, in its
// order, without the reasons: what the room rebuild takes. Shares the records
// of the last call with analyze_assign.
struct RoomUse {
  std::string key, type, name;
};
std::vector<RoomUse> analyze_uses(orvu::models::Project& project,
                                  const std::vector<std::shared_ptr<orvu::models::Room>>& rooms,
                                  bool respect_known = true);
// The same over the current storey's rooms.
Value analyze(orvu::models::Project& project, bool respect_known = true);
// Writes the names and functions of `res`'s "assign" into the current storey's
// room data (an empty `res`: analyse first) and rebuilds the rooms once;
// answers the number of rooms written. A room whose name or use the user set
// keeps them; the entries written are marked as the analysis's ("zone_auto").
int apply(orvu::models::Project& project, const Value& res);
// Whether a room's entry holds a name or use the user set (typed or chosen),
// not one an analysis wrote.
bool user_named(const Value& entry);
// The current storey's rooms as the user named them: each room's name and use
// are those the user set, blank where an analysis or room finding gave them.
// Copies; the project's rooms stay as they are.
std::vector<std::shared_ptr<orvu::models::Room>> user_rooms(orvu::models::Project& project);
// The plain-text report of an analysis result, lines joined by "\n".
std::string report(const Value& res);

}  // namespace orvu::zone
