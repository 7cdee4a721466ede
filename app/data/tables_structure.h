#pragma once
// Structural and garden parts (pillars, beams, stairs, railings, holes, fences,
// slab boards, timber floors), the architecture library's categories and the
// constants the structural generators, placement tools and views share.
// Built once on first use; callers only read them.

#include "data/record.h"

#include <array>
#include <vector>

namespace orvu::data {

// ---- structural parts
const Texts& STRUCTPARTS_CATS();  // "构件", "楼梯", "楼板", "木楼", "栏杆", "围墙", "地孔"
// key -> {name, cat, w, d, h, kind, color, accent, mat?, mat2?, model?}: 33 literal rows
// (integer sizes), then 18 precast and 3 wooden slab boards and 3 timber-floor parts (float sizes).
const Value& STRUCTPARTS();

// ---- slab boards
inline constexpr const char* SLAB_CAT = "楼板";
const Texts& SLAB_PART_KINDS();                 // "slab_pc", "slab_wood"
const std::vector<double>& SLAB_BOARD_W_STD();  // 500.0, 600.0
inline constexpr double SLAB_BOARD_L_MIN = 1800.0;
inline constexpr double SLAB_BOARD_L_MAX = 4200.0;
inline constexpr double SLAB_BOARD_L_STEP = 300.0;
inline constexpr double SLAB_PC_H = 120.0;
inline constexpr double SLAB_GAP_PC = 10.0;
inline constexpr double SLAB_GAP_WOOD = 3.0;
// (length, width, thickness) of the wooden boards, in the order they are offered.
const std::vector<std::array<double, 3>>& SLAB_WOOD_SPECS();

// ---- timber floors
inline constexpr const char* WOODFLOOR_CAT = "木楼";
const Texts& WOODFLOOR_PART_KINDS();  // "woodfloor_sq", "woodfloor_log", "woodfloor_deck"
inline constexpr double JOIST_SPACING_MAX = 600.0;
inline constexpr double JOIST_SPACING_SQ = 400.0;
inline constexpr double JOIST_SPACING_LOG = 500.0;
inline constexpr double JOIST_SQ_B = 50.0;
inline constexpr double JOIST_SQ_H = 150.0;
inline constexpr double JOIST_LOG_D = 140.0;
inline constexpr double JOIST_BEARING = 40.0;
inline constexpr double WOODFLOOR_H_DEF = 2600.0;
inline constexpr double WOODFLOOR_DECK_T = 18.0;
inline constexpr double WOODFLOOR_DECK_L = 2440.0;
inline constexpr double WOODFLOOR_DECK_W = 1220.0;
inline constexpr double WOODFLOOR_LEN_DEF = 3600.0;

// ---- fences
const Texts& FENCE_PARTS();       // the eight fence keys, fence_brick (the default) first
const Texts& FENCE_OPEN_KINDS();  // see-through fences
inline constexpr double FENCE_SEG_DEFAULT = 3000.0;
inline constexpr double FENCE_SEG_MIN = 300.0;
inline constexpr double FENCE_SEG_MAX = 20000.0;
inline constexpr double FENCE_STUB_RATIO = 0.3;
inline constexpr double FENCE_SEG_MIN_STUB = 900.0;

// ---- ground holes
const Value& _HOLE_SHAPE();     // hole key -> "circle", "triangle", "hexagon", "square", "rect"
const Texts& _HOLE_ONE_AXIS();  // holes sized by one dimension only
inline constexpr double HOLE_BORDER_DEF = 80.0;
inline constexpr double HOLE_BORDER_MIN = 20.0;
inline constexpr double HOLE_BORDER_MAX = 600.0;

// ---- library categories, plants and gates
inline constexpr const char* PLANT_CAT = "庭院绿植";
inline constexpr double PLANT_SNAP_MM = 320.0;
inline constexpr const char* GATE_CAT = "大门";
inline constexpr const char* ARCH_PART_CAT = "建筑构件";
const Texts& ARCH_MODEL_CATS();  // (GATE_CAT, ARCH_PART_CAT)
const Texts& PAGED_CATS();       // (GATE_CAT, ARCH_PART_CAT, PLANT_CAT)
inline constexpr const char* GATE_IN_CAT = "门";
inline constexpr double GATE_SPAN_MIN = 900.0;
inline constexpr double GATE_SPAN_MAX = 9000.0;
const Texts& ARCH_CATS();  // BUILDPARTS_CATS followed by STRUCTPARTS_CATS

// ---- pillars and ring beams
const Texts& PILLAR_KINDS();
inline constexpr const char* PILLAR_KEY = "pillar";
inline constexpr const char* RING_BEAM_KEY = "beam";
inline constexpr double RING_BEAM_BW = 240.0;
inline constexpr double GROUND_BEAM_H = 300.0;
inline constexpr double TOP_BEAM_H_MIN = 300.0;
inline constexpr double PILLAR_JOIN_TOL = 60.0;

// ---- slab thickness and beam depth
inline constexpr double SLAB_H_DEFAULT = 120.0;
inline constexpr double SLAB_H_MIN = 60.0;
inline constexpr double SLAB_H_MAX = 300.0;
inline constexpr double BEAM_H_MIN = 200.0;
inline constexpr double BEAM_H_MAX = 800.0;
inline constexpr double BEAM_H_STEP = 50.0;

// ---- railings
const Texts& RAIL_KINDS();

}  // namespace orvu::data
