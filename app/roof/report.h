#pragma once
// What the roof gives the window besides its faces: the take-off quantities,
// the code hints, the dialog's summary, the report text and the one-click
// build that can slope the end walls of shed and flat roofs (and put them
// back). Each reads the roof through `geometry`; only the build writes.

#include "base/value.h"
#include "roof/record.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
}

// The roof engine's own answers; the window reaches them through the engine
// in place (roof/roof_service.h), whose shorthands carry the same names.
namespace orvu::roof::reports {

// The take-off record of the roof storey (24 keys, unrounded); none when no
// roof can be made.
std::optional<Value> stats(models::Project& project);
// The same for a roof the caller already asked `geometry` for, so one call
// builds no second roof record.
std::optional<Value> stats(const RoofRecordPtr& g);

// Code hints, a list of [level, text]: 2 change, 1 verify, 0 note.
Value check(models::Project& project);

// The summary the dialog and the project form show; {ok: false, why} when
// no roof can be made.
Value plan(models::Project& project);

// The take-off and code report, lines joined by "\n".
std::string report(models::Project& project);

// Merges `kw` (an object, may be empty) into the roof parameters, then sets
// or restores the gable walls: (walls changed or restored, status text).
std::pair<int, std::string> build(models::Project& project, const Value& kw = Value::object());

// Restores every marked wall of every storey; with `on` marks the walls of
// the roof storey that run up a shed or flat roof and slopes their tops.
std::pair<int, std::string> _apply_gable_walls(models::Project& project, bool on);

// The distinct kinds of the rooms left uncovered ("房间" for a room of no
// kind), in code-point order.
std::vector<std::string> skipped_kinds(const RoofRecord& g);

// The mark a sloped wall keeps its own heights under.
inline constexpr char GABLE_KEY[] = "rf_gable";

}  // namespace orvu::roof::reports
