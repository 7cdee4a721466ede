#pragma once
// The whole-house fit-out: plans every indoor room at a level and style,
// sums the plan up and writes it into the project.

#include "base/value.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}

namespace orvu::autogen {

// Outside room picks beyond this many (those with a key) are not read.
inline constexpr std::size_t _ROOM_PICKS_MAX = 32;

struct PlanOptions {
  std::optional<std::string> style;  // none or a non-preset key: the level's default
  bool skip_furniture = false;
  bool skip_appliance = false;
  Value picks;                                   // outside choices; none: the rule base alone
  std::set<std::string, std::less<>> rooms;      // room keys to plan; empty: every room
  bool keep_user = false;                        // the user's own pieces stay (applied without clearing)
};

struct Rect;
// Footprints a fit-out of the current storey must keep clear: its building
// parts standing on the floor (stairs, floor holes, pillars), with
// `keep_user` the pieces the user placed, and the stairs of the storey below,
// whose wells open in this floor.
std::vector<Rect> _kept_rects(const models::Project& project, bool keep_user);

// The rooms the planner considers: the storey's indoor rooms of at least 0.7 m², in room order.
std::vector<std::shared_ptr<models::Room>> _norm_rooms(const models::Project& project);

// The fit-out plan of the current storey's indoor rooms (or of `opt.rooms`);
// the project is not changed.
Value plan_for(const models::Project& project, const std::string& level = "standard", const PlanOptions& opt = {});

// A multi-line Chinese text describing the plan.
std::string plan_summary(const Value& plan);

// Writes the plan into the project's current storey and returns it. With
// `clear` the storey's furniture (not its building parts) and the walls' own
// finishes go first; without, the automatic items of the planned rooms. The
// plan's values are checked first: ValueError leaves the project unchanged.
// Takes no undo snapshot.
const Value& apply_plan(models::Project& project, const Value& plan, bool clear = true);

// Integer counts rooms, furniture, lamps, elec, features, doors, windows and
// the list `skipped` of (room name or null, item key).
Value plan_stats(const Value& plan);

// Everything an outside selector may choose, by display name: styles,
// floors, walls, ceilings, furniture and lamps by category, feature walls.
Value options_for_prompt();

// key -> the `name` of its record in `src` (the key when it has none), in `keys`' order.
Value _names(const Value& src, const std::vector<std::string>& keys);

// (items inside the room that the fit-out placed, all items inside it);
// (0, 0) for a room without a key. Building parts do not count.
std::pair<int, int> room_item_stats(const models::Project& project, const models::Room& room);
// True when the room holds an item that the fit-out placed.
bool room_has_auto(const models::Project& project, const models::Room& room);

// Lays the room of `key` out again for its use; (removed, added), (0, 0) when
// no room of the storey has that key (nothing changes then).
std::pair<int, int> relayout_room(models::Project& project, const std::string& key,
                                  const std::optional<std::string>& level = std::nullopt,
                                  const std::optional<std::string>& style = std::nullopt,
                                  bool include_unmarked = false);

}  // namespace orvu::autogen
