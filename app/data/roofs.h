#pragma once
// Roof catalogue: the default roof parameters, style presets in four families,
// roof coverings with their code minimum slopes, the code thresholds, framing
// defaults and the constants of the automatic roof massing.

#include "data/record.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

// ---- parameter limits and defaults
inline constexpr double ROOF_T_MIN = 40.0;
inline constexpr double ROOF_T_MAX = 400.0;
inline constexpr double ROOF_T_DEF = 120.0;
inline constexpr double ROOF_EAVE_MIN = 0.0;
inline constexpr double ROOF_EAVE_MAX = 2000.0;
inline constexpr double ROOF_EAVE_DEF = 600.0;
inline constexpr double ROOF_PITCH_MIN = 1.0;
inline constexpr double ROOF_PITCH_MAX = 75.0;
inline constexpr double ROOF_PITCH_DEF = 26.565;
inline constexpr double ROOF_FLARE_MAX = 900.0;
inline constexpr const char* ROOF_MAT_DEF = "tile_cn";
inline constexpr const char* ROOF_CAT_NONE = "未指定";

// The default roof parameter record (25 fields).
const Value& ROOF_DEF();
const Texts& ROOF_CATS();  // "现代屋顶", "中式屋顶", "欧式屋顶", "日式屋顶"
// key -> {name, cat, kind, pitch, eave, t, mat, [other ROOF_DEF fields,] note}; 21 rows.
const Value& ROOFS();
const Texts& ROOF_ORDER();
// Code thresholds, 20 entries.
const Value& ROOF_STD();
// (region, basic snow pressure range).
const std::vector<std::pair<std::string, std::string>>& SNOW_ZONES();
// key -> {name, color, accent, mat, min_pct, clause, weight, rib, seg, note}; 7 rows.
const Value& ROOF_MATS();

// ---- framing members {on, b, h, pitch} (TRUSS_DEF: {on, pitch, width})
const Value& PURLIN_DEF();
const Value& RAFTER_DEF();
const Value& BATTEN_DEF();
const Value& TRUSS_DEF();

// ---- roof geometry and massing
inline constexpr double ROOF_MEM_MIN = 200.0;
// Members of one kind per roof part at most: far above any house (a 60 x 30 m
// hall takes some 1500 battens), against outlines kilometres long from a file.
inline constexpr int ROOF_MEM_MAX_N = 4000;
inline constexpr double ROOF_RIDGE_W = 180.0;
const Value& ROOF_DORMER_DEF();  // {w, h, depth}
const Texts& ROOF_AVOID_WORDS();
inline constexpr int ROOF_VOL_MAX = 4;
inline constexpr double ROOF_VOL_MIN_A = 12.0;
inline constexpr double ROOF_VOL_MIN_W = 1.8;
inline constexpr double ROOF_VOL_DROP = 300.0;
inline constexpr double ROOF_VOL_AR_GABLE = 1.6;
inline constexpr double ROOF_VOL_AR_HIP = 1.15;
inline constexpr double ROOF_VOL_SMALL_A = 25.0;
// family -> {gable, hip, small}: style keys for secondary volumes by shape.
const Value& ROOF_CAT_AUTO();

// ---- lookups (a none key is passed as "")
// A new parameter record: ROOF_DEF overlaid with the style's row, or ROOF_DEF
// with an empty kind, named "未指定", when the style is unknown.
Value roof_style(std::string_view key);
bool is_roof(std::string_view key);
Listing roofs_by_cat(std::string_view cat);
std::string roof_name(std::string_view key);
// The covering row of `key`; the ROOF_MAT_DEF row when the key is missing or its row is empty.
const Value& roof_mat(std::string_view key);
// Display text of a pitch (a number or numeric text; anything else reads as
// ROOF_PITCH_DEF). Throws ValueError for an infinite pitch.
std::string roof_pitch_text(const Value& pitch);

}  // namespace orvu::data
