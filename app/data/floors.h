#pragma once
// Floor finishes and roads: finish records by key and category, and the road
// rules (surface, curve, width, slab thickness) of placed road items.

#include "base/value.h"
#include "data/lookup_fields.h"
#include "data/record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

// The finish record of `key`; the "wood_light" record for a key the table lacks.
const Value& material(std::string_view key);

// The finishes of category `cat`, in display order.
Listing materials_by_cat(std::string_view cat);

// True when the model library files `key` as a road (category or kind). Loads the library.
bool is_road(std::string_view key);

// The road surface record of an item key or surface key ("lib_" and then "gen_"
// dropped); the "road_cement" record when none matches.
const Value& road_surface(std::string_view key);

bool is_road_curve(std::string_view key);

// Road width of a placed road from its own `w` or the catalogue width (a curved
// piece's footprint is ROAD_CURVE_BBOX road widths). Raises ValueError for a
// `w` that is not a number.
namespace detail {
double road_width_of(const std::string& key, const Value& w);
double road_thick_of(const Value& attrs);
}  // namespace detail

template <class Item>
double road_width(const Item& item) {
  return detail::road_width_of(detail::item_key(item), detail::field_w(item));
}

// Road slab thickness from the item's `attrs.thick`, held to ROAD_THICK_MIN..MAX.
template <class Item>
double road_thick(const Item& item) {
  return detail::road_thick_of(detail::field_attrs(item));
}

}  // namespace orvu::data
