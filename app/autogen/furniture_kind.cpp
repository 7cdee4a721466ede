/*
 * Separates furniture from building parts by catalogue category alone: a key whose category is
 * absent from ARCH_CATS counts as furniture, and a placed item answers through its key.
 */
#include "autogen/furniture_kind.h"

#include "data/furniture.h"
#include "data/tables_structure.h"
#include "models/records.h"

#include <algorithm>

namespace D = orvu::data;

namespace orvu::autogen {

bool is_removable_furniture(std::string_view key) {
  const std::string cat = text_of(get(*D::furniture(key), "cat"));
  const auto& arch = D::ARCH_CATS();
  return std::find(arch.begin(), arch.end(), cat) == arch.end();
}

bool is_removable_furniture(const models::FurnitureItem& item) { return is_removable_furniture(item.key); }

}  // namespace orvu::autogen
