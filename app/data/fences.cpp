/*
 * Looks fence parts up in the structural parts table and turns their `w` and `h` into a bay length
 * and a height; a wall's own height wins over the part's.
 */
#include "data/fences.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/lookup_fields.h"
#include "data/tables_structure.h"

namespace orvu::data {

bool is_fence(std::string_view key) {
  return text_form(get(detail::row_of(STRUCTPARTS(), key), "kind")).starts_with("fence_");
}

double fence_seg_len(std::string_view key) {
  if (!is_fence(key)) return FENCE_SEG_DEFAULT;
  return detail::fence_seg_from(get(detail::row_of(STRUCTPARTS(), key), "w"));
}

// A width at or below 0 gives the default, not the minimum; only positive widths are clamped.
double detail::fence_seg_from(const Value& w_value) {
  const double w = truthy_float_strict(w_value);
  if (w <= 0) return FENCE_SEG_DEFAULT;
  return num::py_max(num::py_min(w, FENCE_SEG_MAX), FENCE_SEG_MIN);
}

double fence_default_h(std::string_view key) {
  const Value& h = get(detail::row_of(STRUCTPARTS(), key), "h");
  return truthy(h) ? detail::to_float_strict(h) : 1800.0;
}

double fence_height_for(std::string_view key, const Value& wall_h) {
  const double h = detail::truthy_float_strict(wall_h);
  return h > 0 ? h : fence_default_h(key);
}

}  // namespace orvu::data
