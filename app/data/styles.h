#pragma once
// Plan styles by key, and the floor finish that automatic room floors get.

#include "base/value.h"

#include <string>
#include <string_view>

namespace orvu::data {

// The style record of `key`; the "cream" record for a key the table lacks.
const Value& style_of(std::string_view key);

// The automatic floor finish: AUTO_FLOOR when it is a wood-look finish, else the
// first wood-look finish in display order. The same for every style.
std::string auto_floor_key(std::string_view style = "cream");

namespace detail {
// The rule of auto_floor_key for a given preferred finish key.
std::string auto_floor_from(std::string_view preferred);
}  // namespace detail

}  // namespace orvu::data
