#pragma once
// Views over the model registry for the asset libraries and placement:
// library categories, models of a category, user-model groups and the default
// height of wall-hung models.

#include "data/record.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvu::data {

inline constexpr const char* USER_CAT = "用户模型";  // title of the user-model tab
// Built-in model key -> default height above the storey floor (mm); 47 rows.
const Value& WALL_HANG_Z();

// WALL_HANG_Z's height for `key`, else 0.0.
double default_z(std::string_view key);
// Categories of the built-in furniture models, most used first ("家居模型" and
// "电视墙" ahead). With `only`, just those categories are counted (paged ones included).
Texts model_cats(const std::optional<Texts>& only = std::nullopt);
// The built-in models of one category in registry order (none for lamp and part categories).
Listing models_by_cat(std::string_view cat);
// "灯具模型", "建筑模型", "庭院绿植" or "家居模型" for a model record.
std::string user_group(const Value& fi);

}  // namespace orvu::data
