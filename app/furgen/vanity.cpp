#include "furgen/rows.h"

namespace orvu::furgen {

std::vector<GenModelSpec> vanity_rows() { return {}; }

}  // namespace orvu::furgen
