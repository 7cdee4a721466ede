#pragma once
// Structural parts, stairs and rails: what a part key is, and the entries of
// the building-part library's categories.

#include "base/value.h"
#include "data/lookup_fields.h"
#include "data/record.h"

#include <string>
#include <string_view>

namespace orvu::data {

// The record of `key`; the "pillar" record for a key the table lacks.
const Value& structpart(std::string_view key);

// The parts of category `cat` in table order (a record without `cat` counts as
// the first structural category).
Listing structparts_by_cat(std::string_view cat);

bool is_struct(std::string_view key);

// Through the catalogue-wide record lookup (loads the library): pillar kinds and beams.
bool is_pillar(std::string_view key);
template <detail::Record Item>
bool is_pillar(const Item& item) {
  return is_pillar(detail::item_key(item));
}
bool is_beam(std::string_view key);
template <detail::Record Item>
bool is_beam(const Item& item) {
  return is_beam(detail::item_key(item));
}

bool is_stair(std::string_view key);
// A stair that leads to the storey above: every stair but "steps".
bool is_stair_up(std::string_view key);

// "rail_" + style word; "" for the empty word.
std::string rail_kind(std::string_view style);
bool is_rail(std::string_view key);

// Whether the part offers a surface material: structural parts other than
// floor openings, niches, rails, fences and holes.
bool has_surface(std::string_view key);

// The building-part library's entries of a category: its build parts, then its structural parts.
Listing arch_by_cat(std::string_view cat);
// The library models listed under a building-part category (gates under 门).
Listing arch_models_by_cat(std::string_view cat);
// True when the library model's category is one of ARCH_MODEL_CATS. Does not load the library.
bool is_arch_model(std::string_view key);

}  // namespace orvu::data
