#pragma once
// The fit-out levels and style presets the one-click fit-out is asked for,
// and the text that sums up a level x style choice. Tables are built once on
// first use and never change.

#include "base/value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::autogen {

// Level keys in dialog order: "simple", "standard", "luxury".
const std::vector<std::string>& LEVEL_ORDER();
// Level key -> {name, tagline, style, ceiling, wall_mat, floor, decor, max_items}.
const Value& LEVELS();
// Style key -> {tagline, floor, wall_premium, ceiling, feature, extras}, keys
// in catalogue order; extras: room kind -> [[model key, placement request]],
// the style's own pieces followed by the decor on coffee tables, dining
// tables and nightstands.
const Value& STYLE_PRESETS();
// (style key, display name) for each key of the catalogue's STYLE_ORDER.
const std::vector<std::pair<std::string, std::string>>& STYLE_NAMES();

// The preset of `style`; an empty object for an empty or unknown key.
const Value& preset(std::string_view style);
// The record of `level`, the "standard" one for an unknown key.
const Value& level_record(std::string_view level);
// `level` when it is a level key, else "standard": every lookup by level reads it so.
std::string level_key(std::string_view level);

// `style` when it is a preset key, else the level's default style.
std::string resolve_style(std::string_view level, std::string_view style);
// Floor finish, ceiling and wall finish keys of a room kind; "" for none.
std::string floor_for(std::string_view level, std::string_view kind, std::string_view style);
std::string ceiling_for(std::string_view level, std::string_view kind, double area, std::string_view style);
std::string wall_for(std::string_view level, std::string_view style);
// The feature wall's finish; "" for none (always at "simple").
std::string feature_mat_for(std::string_view level, std::string_view style);
// The feature-wall piece of a room kind: the style's, else the level's; "" for
// none. A piece the library lacks gives a present one of the same use.
std::string feature_key_for(std::string_view kind, std::string_view level, std::string_view style);

// The display texts of a level x style choice: level, level_name, style,
// style_name, picked, level_tagline, style_tagline, floor, wall, ceiling.
// An empty style means the level's default.
Value combo_info(std::string_view level, std::string_view style = {});

}  // namespace orvu::autogen
