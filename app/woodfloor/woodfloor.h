#pragma once
// Timber floors of rooms: the joist section, spacing and deck board size a
// room's stored choices stand for, and the members (joists and deck boards,
// furniture items tagged with the room key) that a build places. The planner
// that lays the members out is not here yet: a room plans to nothing, so a
// build changes nothing, and the take-off report is not ready.

#include "base/value.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::woodfloor {

using UidFn = std::function<std::string(const std::string& tag)>;

// One numeric option: `v` as a number when it is one (or numeric text) above
// 0, limited to lo..hi; otherwise `dflt`.
double _num(const Value& v, double dflt, double lo, double hi);

// The joist section (height, width) in mm of the room's kind, or of `kind`
// when given: square timber from `sq_h` and `sq_b`, logs (d, d) from `log_d`.
std::pair<double, double> section_of(const models::Room& room, const std::optional<Value>& kind = std::nullopt);

// The joist spacing in mm: the room's `wf_pitch` when above 50 (at most 600),
// else the kind's own (400 square timber, 500 logs).
double pitch_of(const models::Room& room, const std::optional<Value>& kind = std::nullopt);

// Deck board (thickness, width, length) in mm.
std::tuple<double, double, double> deck_of(const models::Room& room);

// The room's timber-floor layout; none while the planner is not in place.
std::optional<Value> plan_room(const models::Room& room);

// Counts of a layout (`joist_n`, `deck_n`, `deck_sheets`); empty for no layout.
Value quantity(const std::optional<Value>& plan);

// Plans the room and replaces its members by the plan's; the build summary
// {joists, decks, kind, pitch, joist_len, z}, or none (nothing changed) when
// the room cannot be planned.
std::optional<Value> build_room(models::Project& project, const models::Room& room, const UidFn& uid_fn = {});

// Replaces the room's members by the members of `plan` (a planner layout).
Value build_from_plan(models::Project& project, const models::Room& room, const Value& plan,
                      const UidFn& uid_fn = {});

// Removes the room's members from the storey's furniture, the others keeping
// their order; the number removed.
int remove_room_items(models::Project& project, const models::Room& room);

// The number of the room's members on the storey.
int built_count(models::Project& project, const models::Room& room);

// Members are tied to their room by its key, which changes when a wall of the
// room is split or joined. Timber-floor items whose room key names no room of
// the storey any more and whose centre lies in `room` are given its key; the
// number given. build_room and remove_room_items do this first, and
// built_count counts such items as the room's.
int adopt_strays(models::Project& project, const models::Room& room);

// The timber-floor take-off report. Throws ValueError when it cannot be made.
std::string report(models::Project& project);

}  // namespace orvu::woodfloor
