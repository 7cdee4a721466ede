#pragma once
// Holes (planting pits): which parts are holes, their shape and border, their
// outer and inner outlines, the holes of the current storey and the hole at a point.

#include "base/value.h"
#include "data/lookup_fields.h"
#include "geom/vec.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

// True when the key's structural record has a kind beginning with "hole_".
bool is_hole(std::string_view key);

// The outline shape word of a key's hole kind; "circle" for anything else.
std::string hole_shape_of(std::string_view key);
// The outline shape word of a hole kind word; "circle" for anything else.
std::string hole_shape_kind(const Value& kind);
// True for the hole kinds sized by their width alone.
bool hole_one_axis(std::string_view key);

namespace detail {

double hole_border_of(const Value& attrs);

// The fields of a placed hole as the outline rules read them.
struct HoleFields {
  std::string key;
  Value cx, cy, rot, w, d, attrs;
};

template <class Item>
HoleFields hole_fields(const Item& item) {
  return {item_key(item), field_cx(item), field_cy(item), field_rot(item),
          field_w(item), field_d(item), field_attrs(item)};
}

std::pair<double, double> furn_dims_of(const HoleFields& f);
geom::Ring hole_ring(const HoleFields& f, const Value& w, const Value& d, bool inner);

// The index of the hole at (x, y) among `holes` and whether the point lies in its soil.
std::pair<std::optional<std::size_t>, bool> hole_at_of(const std::vector<HoleFields>& holes, double x, double y,
                                                       double tol);

double plant_snap_mm();
std::string hole_label_of(const std::string& key);

}  // namespace detail

// The border width of a placed hole; HOLE_BORDER_DEF unless its `attrs.border` is above 0.
template <class Item>
double hole_border(const Item& item) {
  return detail::hole_border_of(detail::field_attrs(item));
}

// The item's rotation in degrees (0.0 when none).
template <class Item>
double hole_rot(const Item& item) {
  return detail::truthy_float_strict(detail::field_rot(item));
}

// The item's own width and depth, or the catalogue record's where it has none.
template <class Item>
std::pair<double, double> _furn_dims(const Item& item) {
  return detail::furn_dims_of(detail::hole_fields(item));
}

// The outer outline of a placed hole; `w`, `d` replace the item's size when given.
template <class Item>
geom::Ring hole_outer(const Item& item, const Value& w = Value(), const Value& d = Value()) {
  return detail::hole_ring(detail::hole_fields(item), w, d, false);
}

// The inner (soil) outline: the outer one shrunk by the border on every side.
template <class Item>
geom::Ring hole_inner(const Item& item, const Value& w = Value(), const Value& d = Value()) {
  return detail::hole_ring(detail::hole_fields(item), w, d, true);
}

// The hole items of the project's current storey, in list order.
template <class Project>
auto plant_holes(Project&& project) {
  const auto& items = detail::project_items(project);
  std::vector<std::remove_cvref_t<decltype(*std::begin(items))>> out;
  for (const auto& it : items)
    if (is_hole(detail::item_key(it))) out.push_back(it);
  return out;
}

// The hole at (x, y): the first hole whose soil holds the point, with true; else
// the hole whose centre is nearest within `tol` (the later of equals), with
// false; else none. Holes whose outline cannot be built are skipped.
template <class Project>
auto hole_at(Project&& project, double x, double y, double tol = detail::plant_snap_mm()) {
  auto holes = plant_holes(project);
  using Item = typename decltype(holes)::value_type;
  std::vector<detail::HoleFields> fields;
  fields.reserve(holes.size());
  for (const auto& h : holes) fields.push_back(detail::hole_fields(h));
  const auto [index, inside] = detail::hole_at_of(fields, x, y, tol);
  return std::pair<Item, bool>(index ? holes[*index] : Item{}, inside);
}

// The hole's display name: its catalogue record's name, or "地孔" when that is empty.
template <class Item>
std::string hole_label(const Item& item) {
  return detail::hole_label_of(detail::item_key(item));
}

}  // namespace orvu::data
