#pragma once
// Garden plants: library models of the plant category, and the plants of the current storey.

#include "data/lookup_fields.h"

#include <string_view>
#include <vector>

namespace orvu::data {

// True when the model library files `key` under PLANT_CAT. Loads the library.
bool is_plant(std::string_view key);

// The plant items of the project's current storey, in list order.
template <class Project>
auto plants_of(Project&& project) {
  const auto& items = detail::project_items(project);
  std::vector<std::remove_cvref_t<decltype(*std::begin(items))>> out;
  for (const auto& it : items)
    if (is_plant(detail::item_key(it))) out.push_back(it);
  return out;
}

}  // namespace orvu::data
