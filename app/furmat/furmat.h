#pragma once
// Furniture materials: the table of surface materials a part or a piece of
// furniture can be given, keyed by material key in display order.

#include "base/value.h"

#include <string_view>

namespace orvu::furmat {

// key -> {name, pat, rough, metal, tile, ns}: the 19 materials in display
// order ("wood" 实木 … "plant" 绿植). `pat` names the pattern that paints the
// texture, `tile` is the metres one image covers, `ns` the relief strength.
const Value& MATS();

// The key whose row `info` gives: `key` when the table has it, else "matte".
std::string_view row_key(std::string_view key);
// The row of `key`; the "matte" row for any key the table lacks.
const Value& info(std::string_view key);
// {"roughness", "metalness"} of the row of `key`, as floating-point numbers.
Value params(std::string_view key);

}  // namespace orvu::furmat
