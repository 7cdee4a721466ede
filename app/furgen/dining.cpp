#include "furgen/rows.h"

namespace orvu::furgen {

std::vector<GenModelSpec> dining_rows() { return {}; }

}  // namespace orvu::furgen
