// Records compared field by field, numbers bit for bit.

#include "models/exact.h"

#include "geom/bits.h"
#include "models/records.h"

namespace orvu::models {

// Recurses through nested dictionaries and lists, so one leaf that differs makes the whole values
// differ.
bool same_value(const Value& a, const Value& b) {
  using T = Value::value_t;
  // An integer 1 and a float 1.0 stop here, although == would call them equal.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case T::object: {
      if (a.size() != b.size()) return false;
      // Both are walked in step, so the same members in another order count as different; the
      // equal sizes keep `ib` inside `b`.
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia.key() != ib.key() || !same_value(*ia, *ib)) return false;
      return true;
    }
    case T::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t k = 0; k < a.size(); ++k)
        if (!same_value(a[k], b[k])) return false;
      return true;
    }
    case T::number_float:
      // By bits 0.0 and -0.0 differ, while a NaN matches an identical NaN, which == would deny.
      return geom::same_bits(a.get<double>(), b.get<double>());
    default:
      return a == b;
  }
}

// Every field of the records, so that a new field cannot slip by.
static_assert(sizeof(Opening) == 280, "same_opening compares every field of an opening");
static_assert(sizeof(Wall) == 408, "same_wall compares every field of a wall");

bool same_opening(const Opening& a, const Opening& b) {
  return a.kind == b.kind && same_bits(a.s, b.s) && same_bits(a.width, b.width) && a.uid == b.uid &&
         a.hinge == b.hinge && a.variant == b.variant && a.part == b.part && same_bits(a.height, b.height) &&
         same_bits(a.bottom, b.bottom) && a.outswing == b.outswing && same_bits(a.swing_deg, b.swing_deg) &&
         same_value(a.decor, b.decor);
}

bool same_wall(const Wall& a, const Wall& b) {
  // The equal opening counts checked here let the loop below index both lists with one `k`.
  if (!(same_bits(a.x1, b.x1) && same_bits(a.y1, b.y1) && same_bits(a.x2, b.x2) && same_bits(a.y2, b.y2) &&
        a.uid == b.uid && same_bits(a.thick, b.thick) && same_bits(a.arc, b.arc) && same_bits(a.height, b.height) &&
        same_bits(a.h2, b.h2) && a.mat == b.mat && a.fence == b.fence && same_bits(a.fence_seg, b.fence_seg) &&
        a.split_from == b.split_from && a.absorbed == b.absorbed && a.openings.size() == b.openings.size() &&
        same_value(a.decor, b.decor)))
    return false;
  for (std::size_t k = 0; k < a.openings.size(); ++k) {
    const auto &p = a.openings[k], &q = b.openings[k];
    // One shared opening, or null on both sides, passes by pointer alone; null on one side only is
    // a difference. Openings are paired by position, so their order counts.
    if (p != q && (!p || !q || !same_opening(*p, *q))) return false;
  }
  return true;
}

}  // namespace orvu::models
