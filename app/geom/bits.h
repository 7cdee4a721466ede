#pragma once
// Equality to the last bit, for caches keyed on the exact numbers they were
// made from: 0.0 and -0.0 differ, a NaN equals only its own pattern.

#include "geom/vec.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace orvu::geom {

inline bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

inline bool same_bits(const Ring& a, const Ring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Point& p, const Point& q) {
           return same_bits(p.x, q.x) && same_bits(p.y, q.y);
         });
}

}  // namespace orvu::geom
