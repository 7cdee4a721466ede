#include "models/name_kind.h"

namespace orvu::models {

std::string name_kind(const Value& /*name*/) { return {}; }

}  // namespace orvu::models
