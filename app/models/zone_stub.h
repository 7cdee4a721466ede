#pragma once
// Room function analysis as the room rebuild calls it. Least version until the
// analysis is built: it assigns nothing.

#include "base/value.h"

#include <memory>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::zone {

// A map whose "assign" maps room keys to {name, type, ...}; no effect on the project.
Value analyze(orvu::models::Project& project, const std::vector<std::shared_ptr<orvu::models::Room>>& rooms,
              bool respect_known = true);

}  // namespace orvu::zone
