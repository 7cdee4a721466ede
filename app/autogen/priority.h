#pragma once
// Placement priority: anchor pieces first (1), tables, chairs, cabinets and
// appliances next (2), everything else last (3); an item placed relative to
// a higher-ranked spec of its room moves up to that spec's rank.

#include "autogen/limits.h"
#include "base/value.h"

#include <string>
#include <vector>

namespace orvu::autogen {

inline constexpr std::array<std::string_view, 3> _PRIO1_CATS = {"床", "沙发", "电视墙"};
inline constexpr std::array<std::string_view, 4> _PRIO2_CATS = {"桌子", "椅子", "柜类", "电器"};

// Priority of a key; with a spec and its room's specs, raised to the rank of
// the specs it names as anchors (one level deep).
int furn_prio(const std::string& key, const Value* step = nullptr, const std::vector<Value>* room = nullptr);
// The keys of the specs of `room` that sp names as anchors, in token order.
std::vector<std::string> _spec_anchor_keys(const Value& sp, const std::vector<Value>& room);
// The specs stably sorted by priority.
std::vector<Value> prio_specs(const std::vector<Value>& specs);

}  // namespace orvu::autogen
