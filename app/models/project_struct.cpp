// Structural members of the plan: items hosted on walls or spanning supports.
// Least version until the re-posing pass is built: nothing moves.

#include "models/project.h"

namespace orvu::models {

int Project::sync_attached() { return 0; }

}  // namespace orvu::models
