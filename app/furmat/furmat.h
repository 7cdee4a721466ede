#pragma once
// Furniture materials: the table of surface materials a part or a piece of
// furniture can be given, keyed by material key in display order.

#include "base/value.h"

namespace orvu::furmat {

// key -> {name}: the 19 materials in display order ("wood" 实木 … "plant" 绿植).
const Value& MATS();

}  // namespace orvu::furmat
