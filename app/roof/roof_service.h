#pragma once
// The roof as the window's commands reach it: its parameter dictionary, its
// take-off report and the one-click build. Least version until the roof
// engine lands: parameters are kept as given, the report and the build answer
// that the engine is not ready.

#include "base/value.h"

#include <string>
#include <utility>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// Merges the keyword values `kw` (an object) into a copy of the project's
// `roof` dictionary and stores the copy back. No validation.
void set_param(models::Project& project, const Value& kw);
// The project's roof parameters (an object; empty when none are stored).
Value params(const models::Project& project);
// The take-off and code-check report. Throws ValueError when it cannot be made.
std::string report(models::Project& project);
// Builds the roof: (count, status text). Count 0 with the reason when none is made.
std::pair<int, std::string> build(models::Project& project);

}  // namespace orvu::roof
