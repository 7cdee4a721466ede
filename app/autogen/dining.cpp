#include "autogen/dining.h"

#include <algorithm>

namespace orvu::autogen {

bool is_dining_table(std::string_view key) {
  return std::any_of(_DINING_SETS.begin(), _DINING_SETS.end(), [&](const auto& e) { return e.first == key; });
}

}  // namespace orvu::autogen
