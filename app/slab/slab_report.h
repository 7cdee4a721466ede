#pragma once
// The slab take-off report as the window's commands reach it. Least version
// until the slab take-off lands: the report is not ready.

#include <optional>
#include <string>

namespace orvu::models {
class Project;
}

namespace orvu::slab {

// The slab take-off report for the project's slab settings (or the given
// ones). Throws ValueError when it cannot be made.
std::string report(models::Project& project, std::optional<std::string> kind = std::nullopt,
                   std::optional<double> board_w = std::nullopt, std::optional<double> gap = std::nullopt);

}  // namespace orvu::slab
