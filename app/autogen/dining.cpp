/*
 * Looks table keys up in _DINING_SETS by exact match; an unknown key gives false or an empty chair
 * name.
 */
#include "autogen/dining.h"

#include <algorithm>

namespace orvu::autogen {

bool is_dining_table(std::string_view key) {
  return std::any_of(_DINING_SETS.begin(), _DINING_SETS.end(), [&](const auto& e) { return e.first == key; });
}

std::string dining_set_chair(std::string_view table_key) {
  for (const auto& [table, chair] : _DINING_SETS)
    if (table == table_key) return std::string(chair);
  return {};
}

}  // namespace orvu::autogen
