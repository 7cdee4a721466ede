#pragma once
// Records compared as a file tells them apart, for caches keyed on the exact
// records they were made from: numbers by their bits and kind (0.0 and -0.0,
// 1 and 1.0 differ), values kind for kind with members in order, every field.

#include "base/value.h"
#include "geom/bits.h"
#include "models/num_field.h"

namespace orvu::models {

struct Opening;
struct Wall;

// Every bit of a number field that a record or a file can tell apart.
// Inline: the wall network's passes ask it of every end.
inline bool same_bits(const Num& a, const Num& b) {
  return geom::same_bits(a.value(), b.value()) && a.is_int() == b.is_int() && a.int_value() == b.int_value();
}
bool same_value(const Value& a, const Value& b);
bool same_opening(const Opening& a, const Opening& b);
bool same_wall(const Wall& a, const Wall& b);

}  // namespace orvu::models
