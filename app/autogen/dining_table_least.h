#pragma once
// The dining-set table: which models are dining tables and the chair model
// each one is set with.

#include <string>
#include <string_view>

namespace orvu::autogen {

// The chair model used when a table names none of its own.
inline constexpr std::string_view _DINING_CHAIR = "lib_dining_chair_02";

// True exactly for the table keys of the dining-set table.
bool is_dining_table(std::string_view key);

// The chair model paired with a dining table; empty for any other key.
std::string dining_set_chair(std::string_view table_key);

}  // namespace orvu::autogen
