#pragma once
// How tall a road's model is fitted. A road row's height is its body's
// thickness; its curbs rise above the body by their own height, so the model
// is taller than the row. Fitting the whole model into the item's height
// would squeeze the curbs with the body: the height scales with the body.

#include "base/num.h"
#include "base/text_form.h"
#include "base/value.h"
#include "data/tables_floor.h"

#include <cmath>
#include <optional>
#include <string>

namespace orvu::view3d {

// The row height of a stretched road model record (fit mode `fit`), which
// its body fills; none for any other record. A road `h` tall then fits the
// model's whole natural height scaled by h over this.
inline std::optional<double> road_row_h(const Value& rec, const std::string& fit) {
  if (fit != "stretch" || text_form(get(rec, "cat")) != data::ROAD_CAT) return std::nullopt;
  const double row_h = num::float_or(get(rec, "h"), 0.0);
  if (!(row_h > 0.0) || !std::isfinite(row_h)) return std::nullopt;
  return row_h;
}

}  // namespace orvu::view3d
