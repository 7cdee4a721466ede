#pragma once
// Wall decor defaults, building parts (doors, windows, wall openings) and
// opening defaults. Built once on first use; callers only read them.

#include "data/record.h"

namespace orvu::data {

// ---- wall decor settings
const Texts& DECOR_KEYS();      // the 43 keys of DECOR_DEFAULTS, same order
const Value& DECOR_DEFAULTS();  // one flat record of 43 values
const Value& _DECOR_OFF();      // laid over the effective settings when `enabled` is false
inline constexpr const char* CURTAIN_MODEL_MAIN = "lib_gen_curtain_panel";
inline constexpr const char* CURTAIN_MODEL_SHEER = "lib_gen_curtain_sheer";
inline constexpr const char* CURTAIN_MODEL_BLIND = "lib_gen_curtain_blind";

// ---- building parts
const Texts& BUILDPARTS_CATS();  // "门", "窗", "门洞"
inline constexpr double WIN_SILL = 900.0;
// key -> {name, cat, kind, w, d, bottom?, model?, color, accent}; 17 rows.
const Value& BUILDPARTS();
const Texts& DOOR_PARTS();
inline constexpr const char* DOOR_PART_SINGLE = "lib_gen_door_single";
inline constexpr const char* DOOR_PART_DOUBLE = "lib_gen_door_double";
inline constexpr const char* DOOR_PART_PARENT = "lib_gen_door_parent_child";
inline constexpr const char* DOOR_PART_SLIDE = "lib_gen_door_slide";
inline constexpr const char* DOOR_PART_GLASS = "lib_gen_door_glass";
inline constexpr const char* WINDOW_PART_OPEN = "window_open";
inline constexpr const char* WINDOW_PART_SLIDE = "window_slide";
inline constexpr const char* WINDOW_PART_LOUVER = "window_louver";
inline constexpr const char* WINDOW_PART_FIX = "window_fix";
inline constexpr const char* WINDOW_PART_FLOOR = "window_floor";
inline constexpr const char* WINDOW_PART_TILT = "window_tilt";
inline constexpr const char* WINDOW_PART_LATTICE = "window_lattice";
const Texts& OPENING_PARTS();
inline constexpr const char* OPENING_PART_RECT = "opening_rect";
inline constexpr const char* OPENING_PART_ARCH = "opening_arch";

// Part key or part kind -> opening kind ("door", "window", "opening"); 13 rows.
const Value& _BUILDPART_TO_OPENING();
// Opening variant -> {width, height, bottom}; 8 rows ("" is the plain single door).
const Value& OPENING_DEFAULTS();

}  // namespace orvu::data
