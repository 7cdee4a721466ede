#pragma once
// Room function analysis as the room rebuild and the main window call it.
// Least version until the analysis is built: it finds and assigns nothing.

#include "base/value.h"

#include <memory>
#include <string>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::zone {

// A map with "rooms" (the analysed rooms) and "assign" (room key to {name,
// type, ...}); no effect on the project.
Value analyze(orvu::models::Project& project, const std::vector<std::shared_ptr<orvu::models::Room>>& rooms,
              bool respect_known = true);
// The same over the current storey's rooms.
Value analyze(orvu::models::Project& project, bool respect_known = true);
// Writes the proposed names and types of `res`'s "assign" into the current
// storey; answers the number of rooms written.
int apply(orvu::models::Project& project, const Value& res);
// The report text of an analysis result.
std::string report(const Value& res);

}  // namespace orvu::zone
