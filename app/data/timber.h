#pragma once
// Timber floors: the joist kind word, joist sections and spacing, the build-up
// thickness, and the three catalogue parts the timber-floor planner places.

#include "base/value.h"
#include "data/lookup_fields.h"

#include <string>
#include <string_view>

namespace orvu::data {

// A joist kind as (kind word, section depth, section breadth, spacing), mm.
struct JoistSpec {
  std::string kind;
  double depth = 0.0;
  double breadth = 0.0;
  double spacing = 0.0;

  friend bool operator==(const JoistSpec&, const JoistSpec&) = default;
};

// "log" or "sq" for a stored or typed kind word (trimmed, any case, with or
// without the "woodfloor_" prefix); everything unknown is "sq".
std::string woodfloor_kind(const Value& kind);

// The joist of a normalised kind word ("woodfloor_" dropped, no trimming, no case change).
JoistSpec woodfloor_joist(const Value& kind);

// Joist depth plus deck thickness, mm.
double woodfloor_thick(const Value& kind);

// A new map of the parts wf_sq, wf_log and wf_deck.
Value _woodfloor_parts();

bool is_woodfloor(std::string_view key);
template <detail::Record Item>
bool is_woodfloor(const Item& item) {
  return is_woodfloor(detail::item_key(item));
}

}  // namespace orvu::data
