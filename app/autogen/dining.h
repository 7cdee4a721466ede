#pragma once
// Dining sets of the fit-out: each dining-table model with the chair model set
// around it.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace orvu::autogen {

// Table key to chair key, in the rule base's order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> _DINING_SETS = {{
    {"lib_gen_dining_square", "lib_gen_dining_chair"},
    {"lib_gen_dining_round", "lib_gen_dining_chair"},
    {"lib_gen_dining_bar", "lib_gen_dining_chair_wood"},
    {"lib_gen_dining_oval", "lib_gen_dining_chair"},
    {"lib_gen_dining_marble", "lib_gen_dining_chair"},
    {"lib_gen_dining_farmhouse", "lib_gen_dining_chair_wood"},
    {"lib_round_wooden_table_01", "lib_dining_chair_02"},
    {"lib_chinese_tea_table", "lib_chinese_stool"},
}};

// The chair model used when a table names none of its own.
inline constexpr std::string_view _DINING_CHAIR = "lib_dining_chair_02";

// True exactly for the table keys of _DINING_SETS.
bool is_dining_table(std::string_view key);

// The chair model paired with a dining table; empty for any other key.
std::string dining_set_chair(std::string_view table_key);

}  // namespace orvu::autogen
