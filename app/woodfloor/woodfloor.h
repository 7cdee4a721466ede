#pragma once
// Timber floors as the window's commands reach them. Least version until the
// timber-floor planner lands: the take-off report is not ready.

#include <string>

namespace orvu::models {
class Project;
}

namespace orvu::woodfloor {

// The timber-floor take-off report. Throws ValueError when it cannot be made.
std::string report(models::Project& project);

}  // namespace orvu::woodfloor
