#pragma once
// Wall finishes and the texture library's two groups (floor and wall finishes).

#include "data/record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

// key -> {name, cat, base [r,g,b], pattern, tile (metres)}; 17 rows in display order.
const Value& WALL_MATERIALS();
const Texts& WALLMAT_ORDER();
const Texts& WALLMAT_CATS();  // "乳胶漆", "壁纸", "集成墙板", "大理石", "木饰面", "瓷砖"
const Texts& TEX_GROUPS();    // "地面", "墙面"
// Group -> its category sequence (the very MATERIAL_CATS and WALLMAT_CATS).
const std::vector<std::pair<std::string, const Texts*>>& TEX_CATS();

// The row of `key`; the "paint_white" row when the key is missing or its row is empty.
const Value& wallmat(std::string_view key);
Listing wallmat_list();
// Categories of a texture group; MATERIAL_CATS for a group not in TEX_CATS.
const Texts& tex_cats(std::string_view group);
// (key, record) of one category: wall finishes for "墙面", floor finishes (display order) otherwise.
Listing tex_items(std::string_view group, std::string_view cat);
// Display name of a floor or wall finish, or the key itself when the table has no name for it.
std::string tex_name(std::string_view group, std::string_view key);

}  // namespace orvu::data
