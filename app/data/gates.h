#pragma once
// Gates: library models of the gate category placed on walls. Overall width =
// clear span + 2 piers; a gate on a wall cuts a gap centred on its `gate_s`.

#include "base/value.h"
#include "data/lookup_fields.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

// True when the model library files `key` under GATE_CAT. Loads the library.
bool is_gate(std::string_view key);

// Pier width of a gate model: 0.14 of its catalogue width, within 320..440 mm.
double gate_pier_w(std::string_view key);

// Clear span for an overall width (the model's width when none), at least GATE_SPAN_MIN.
double gate_span_of(std::string_view key, const Value& width = Value());

// Overall width for a clear span held to GATE_SPAN_MIN..GATE_SPAN_MAX.
double gate_width_for_span(std::string_view key, const Value& span);

namespace detail {
// The gap (start, end) on a wall of length `wall_len` for a gate of `key`
// with its own width `w` (null for the model's) and `attrs`.
std::pair<double, double> gate_gap(double wall_len, const std::string& key, const Value& w, const Value& attrs);
bool gate_on_wall(const std::string& key, const Value& attrs, std::string_view wall_uid);
}  // namespace detail

// The gate items of the project's current storey that stand on the wall `wall_uid`, in list order.
template <class Project>
auto gates_on_wall(Project&& project, std::string_view wall_uid) {
  const auto& items = detail::project_items(project);
  std::vector<std::remove_cvref_t<decltype(*std::begin(items))>> out;
  for (const auto& it : items)
    if (detail::gate_on_wall(detail::item_key(it), detail::field_attrs(it), wall_uid)) out.push_back(it);
  return out;
}

// The stretch (start, end) of the wall, in mm from its first end, that the
// gate's gap takes: centred on `gate_s` (the middle when it has none), kept
// inside the wall and never longer than the wall.
template <class Wall, class Item>
std::pair<double, double> gate_span_at(const Wall& wall, const Item& gate) {
  return detail::gate_gap(detail::wall_length(wall), detail::item_key(gate), detail::field_w(gate),
                          detail::field_attrs(gate));
}

}  // namespace orvu::data
