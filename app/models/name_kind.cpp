/*
 * Finds a room's kind by keyword search in its name.
 */
#include "models/name_kind.h"

#include "base/text_form.h"

namespace orvu::models {

std::string name_kind(const Value& name) {
  const std::string text = text_form(name);
  if (text.empty()) return {};
  // Table order decides, not position: "餐厅客厅" gives "客厅".
  for (const auto& [word, kind] : NAME_KINDS)
    if (text.find(word) != std::string::npos) return std::string(kind);
  return {};
}

}  // namespace orvu::models
