#include "furgen/rows.h"

namespace orvu::furgen {

std::vector<GenModelSpec> tv_bath_rows() { return {}; }

}  // namespace orvu::furgen
