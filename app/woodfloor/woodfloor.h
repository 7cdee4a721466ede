#pragma once
// Timber floors of rooms: the joist section, spacing and deck board size a
// room's stored choices stand for, the plan of joists across the short side
// with deck boards on top, the members (furniture items tagged with the room
// key) that a build places, and the take-off.

#include "base/value.h"
#include "geom/vec.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::woodfloor {

using UidFn = std::function<std::string(const std::string& tag)>;

// "sq" (square-sawn joists) or "log"; anything that is not a log is "sq".
std::string norm_kind(const Value& kind);

// The catalogue's (height, width, spacing) of a kind's joist, mm.
std::tuple<double, double, double> joist_section(const Value& kind);

// The spacing `v` stands for: above 50 it is kept, at most JOIST_SPACING_MAX;
// 50 or less, or no number, gives the kind's default.
double clamp_pitch(const Value& v, const Value& kind);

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

// The clear box joists are laid across: joists span `ispan` (the shorter
// side) and repeat along `irun`; along_x: the lines advance along x.
struct SpanRec {
  bool along_x = true;
  double ispan = 0.0, irun = 0.0;
  double ix0 = 0.0, iy0 = 0.0, ix1 = 0.0, iy1 = 0.0;
  geom::Ring poly;  // the outline measured: `interior`, else `polygon`
};

// None for fewer than 3 points, a point that is not finite, or a side under 100 mm.
std::optional<SpanRec> _span_of(const models::Room& room);

// A room needing more joist lines than this, or more deck cells than the
// board cells lay, is too large to plan.
inline constexpr std::int64_t MAX_JOIST_LINES = 20000;
// A build never adds more members than this.
inline constexpr std::size_t MAX_BUILD_ITEMS = 20000;

// The room's timber-floor plan {kind, typ, jh, jw, pitch, n, joist_len, z,
// joists, decks, span, run, along_x, deck_t, deck_w, deck_l}; `kind`, `h` and
// `pitch` replace the room's stored choices. None when the room has no usable
// outline or is too large to plan.
std::optional<Value> plan_room(const models::Room& room, const std::optional<Value>& kind = std::nullopt,
                               const std::optional<Value>& h = std::nullopt,
                               const std::optional<Value>& pitch = std::nullopt);

// The take-off of a plan: {kind, joist_n, joist_len (mm), joist_len_total (m),
// joist_vol (m³), deck_n, deck_area (m²), deck_sheets (whole boards), wood_vol}.
Value quantity(const Value& plan);

// Plans the room and replaces its members by the plan's; the build summary
// {joists, decks, kind, pitch, joist_len, z}, or none (nothing changed) when
// the room cannot be planned. A plan of more than MAX_BUILD_ITEMS members
// changes nothing either: its summary counts 0 and 0 and says why in `refused`.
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

// The four report lines of one room's plan `plan` with its take-off `q` and built item count.
std::vector<std::string> _room_block(const models::Room& room, const Value& plan, const Value& q, int built);

// The take-off text of the current storey's rooms with a timber floor, lines joined by "\n".
std::string report(models::Project& project);

}  // namespace orvu::woodfloor
