#include "furgen/rows.h"

namespace orvu::furgen {

std::vector<GenModelSpec> fittings_rows() { return {}; }

}  // namespace orvu::furgen
