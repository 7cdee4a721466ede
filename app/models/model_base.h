#pragma once
// Constants and small free functions of the plan data model.

#include "base/value.h"

#include <array>
#include <string>
#include <string_view>

namespace orvu::models {

// Version of the meaning of opening bottoms written as "op_bottom_fmt"; files
// with a smaller value have their openings migrated when read.
inline constexpr int OP_BOTTOM_FMT = 2;
inline constexpr double DEFAULT_WALL_H = 3000.0;
inline constexpr double DEFAULT_WALL_THICK = 180.0;
// Chinese numerals 0..10, used for automatic storey names.
inline constexpr std::array<std::string_view, 11> _CN_NUM = {"零", "一", "二", "三", "四", "五",
                                                             "六", "七", "八", "九", "十"};

// Automatic storey name of a level: "一层" .. "十层", otherwise digits + "层";
// a level that is no whole number reads as 1.
std::string cn_floor_name(const Value& level);
std::string cn_floor_name(long long level);

// Elevation in mm as metres for plan sheets: "±0.000", "+3.000", "-0.450".
// Throws ValueError when the value is not a number.
std::string elev_text(const Value& z_mm);

// A room base height brought into the catalogue's limits; a value without a
// numeric reading gives the catalogue's default.
double clamp_base(const Value& v);

// Room kind suggested by a room name (the fit-out rule base's name table);
// empty when none matches or the rule base fails.
std::string _kind_of_name(const Value& name);

}  // namespace orvu::models

namespace orvu::models {

// `s` without leading and trailing white space (ASCII blanks and the Unicode
// spaces, the ideographic space among them).
std::string strip_text(std::string_view s);

}  // namespace orvu::models
