/*
 * Answers which models are dining tables and which chair goes with each, by scanning a small fixed
 * table for an exact key.
 */
#include "autogen/dining_table_least.h"

#include <array>
#include <utility>

namespace orvu::autogen {

namespace {

// The rows equal those of _DINING_SETS in dining.h, so a new set needs a row in both for the
// lookups to agree.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> DINING_SETS = {{
    {"lib_gen_dining_square", "lib_gen_dining_chair"},
    {"lib_gen_dining_round", "lib_gen_dining_chair"},
    {"lib_gen_dining_bar", "lib_gen_dining_chair_wood"},
    {"lib_gen_dining_oval", "lib_gen_dining_chair"},
    {"lib_gen_dining_marble", "lib_gen_dining_chair"},
    {"lib_gen_dining_farmhouse", "lib_gen_dining_chair_wood"},
    {"lib_round_wooden_table_01", "lib_dining_chair_02"},
    {"lib_chinese_tea_table", "lib_chinese_stool"},
}};

}  // namespace

bool is_dining_table(std::string_view key) {
  for (const auto& [table, chair] : DINING_SETS)
    if (table == key) return true;
  return false;
}

std::string dining_set_chair(std::string_view table_key) {
  for (const auto& [table, chair] : DINING_SETS)
    if (table == table_key) return std::string(chair);
  return {};
}

}  // namespace orvu::autogen
