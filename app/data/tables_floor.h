#pragma once
// Floor finishes, road surfaces, room kinds and plan styles.
// Tables are built once on first use and never change; callers only read them.

#include "data/record.h"

#include <string>
#include <utility>
#include <vector>

namespace orvu::data {

// ---- floor finishes
// key -> {name, cat, base [r,g,b], pattern, rug?, tile?}; 34 rows (tile_white stored before tile_gray).
const Value& MATERIALS();
// The 34 finish keys in display order.
const Texts& _MAT_ORDER();
// (key, display name) for each key of _MAT_ORDER.
const std::vector<std::pair<std::string, std::string>>& MATERIAL_LIST();
// Finish categories in display order ("木地板" ... "其他").
const Texts& MATERIAL_CATS();

inline constexpr const char* AUTO_FLOOR = "wood_light";
inline constexpr const char* YARD_MAT = "yard_paving";

// ---- roads
inline constexpr const char* ROAD_CAT = "道路";
inline constexpr double ROAD_THICK_DEF = 100.0;
inline constexpr double ROAD_THICK_MIN = 30.0;
inline constexpr double ROAD_THICK_MAX = 400.0;
// key -> {name, kind, mat, curb [w,h], lane, joint, band?, plank?, curve?}; 10 rows.
const Value& ROAD_SURFACES();
// A curved road piece's footprint is this many road widths wide.
inline constexpr double ROAD_CURVE_BBOX = 2.5;

// ---- room kinds and heights
const Texts& SOLID_TYPES();  // ("地基")
inline constexpr double SOLID_H_DEFAULT = 100.0;
inline constexpr double SOLID_H_MIN = 30.0;
inline constexpr double SOLID_H_MAX = 3000.0;
inline constexpr const char* SOLID_MAT = "concrete";
inline constexpr double SOLID_PAD_TOP = -1.0;
inline constexpr const char* YARD_TYPE = "院内";
const Texts& YARD_TYPES();  // (YARD_TYPE)
inline constexpr double BASE_H_DEFAULT = 0.0;
inline constexpr double BASE_H_MIN = 0.0;
inline constexpr double BASE_H_MAX = 2000.0;

// ---- plan styles
// key -> {name, preview [4 colours], bg, page, wall, wall_shadow, default_floor, decor {...}}; 7 rows.
const Value& STYLES();
const Texts& STYLE_ORDER();

}  // namespace orvu::data
