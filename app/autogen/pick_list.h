#pragma once
// Specs from outside picks: a pick names a catalogue item (a key text, or a
// map with its key and placement wishes) and the rule base makes its placement spec.

#include "autogen/specs.h"

#include <optional>

namespace orvu::autogen {

// The placement spec of one pick; none when it names nothing placeable or is neither a text nor a map.
std::optional<PlacementSpec> spec_from_pick(const Value& item);
// The specs of a pick list, each map pick repeated `n` times (1 to 6); unplaceable picks left out.
Specs pick_list(const Value& items);

}  // namespace orvu::autogen
