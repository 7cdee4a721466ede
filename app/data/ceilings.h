#pragma once
// Ceiling treatments a room can carry.

#include "data/record.h"

#include <string>
#include <string_view>

namespace orvu::data {

const Texts& CEIL_KINDS();
const Texts& CEIL_CATS();  // display order
// key -> {name, cat, kind, drop, [band, step, gap, cell, bar, frame, raft, rbar,] color, accent}; 15 rows.
const Value& CEILINGS();
const Texts& CEIL_ORDER();

// The row of `key`; the "ceil_none" row when the key is missing or its row is empty.
const Value& ceiling(std::string_view key);
bool is_ceiling(std::string_view key);
Listing ceilings_by_cat(std::string_view cat);
std::string ceil_name(std::string_view key);

}  // namespace orvu::data
