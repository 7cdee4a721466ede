/*
 * Resolves a style key to its record and chooses the automatic floor. Both have fixed fallback
 * keys, and the floor choice ignores the style.
 */
#include "data/styles.h"

#include "base/text_form.h"
#include "data/lookup_fields.h"
#include "data/tables_floor.h"

namespace orvu::data {

const Value& style_of(std::string_view key) {
  auto it = STYLES().find(key);
  return it == STYLES().end() ? STYLES().at("cream") : *it;
}

std::string auto_floor_key(std::string_view /*style*/) { return detail::auto_floor_from(AUTO_FLOOR); }

namespace detail {

std::string auto_floor_from(std::string_view preferred) {
  if (preferred.empty()) return std::string();
  // Goes by `pattern`, not category, so "tile_wood" passes although it is filed under tiles.
  auto is_wood = [](std::string_view key) {
    auto it = MATERIALS().find(key);
    return it != MATERIALS().end() && text_form(get(*it, "pattern")) == "wood";
  };
  if (is_wood(preferred)) return std::string(preferred);
  for (const auto& k : _MAT_ORDER()) {
    if (is_wood(k)) return k;
  }
  return "wood_light";
}

}  // namespace detail

}  // namespace orvu::data
