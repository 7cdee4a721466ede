#pragma once
// Tuning constants of the roof module. Three follow the catalogue (ridge cap
// width, gutter size); they are read once, the first time they are asked for.

namespace orvu::roof {

inline constexpr int ROOF_LAYER_OUT = 3;
inline constexpr int ROOF_LAYER_TILE = 4;
inline constexpr int ROOF_LAYER_IN = 2;
inline constexpr double RIDGE_H = 90.0;
double RIDGE_W();
inline constexpr double RIB_H = 24.0;
inline constexpr double RIB_W_FRAC = 0.36;
inline constexpr double RIB_SEG = 760.0;
inline constexpr double CAP_OVER_MM = 50.0;
inline constexpr double EAVE_OVER_MM = 50.0;
inline constexpr double DIP_TOL = 120.0;
inline constexpr int ROOF_RIB_DIV = 22;
inline constexpr int ROOF_TILE_TRIS = 3200;
inline constexpr int ROOF_EAVE_TILE_N = 36;
inline constexpr int ROOF_MID_MAXQ = 700;
inline constexpr double ROOF_EXP_MM = 210.0;
inline constexpr int ROOF_COURSE_MAX = 26;
double GUTTER_W();
double GUTTER_H();
inline constexpr double SEG_MAX = 900.0;
inline constexpr int SUB_DEPTH = 3;
inline constexpr int GRID_N = 96;
inline constexpr double _EPS = 1.0;
inline constexpr int CACHE_MAX = 3;
inline constexpr double LOSS_TILE = 0.05;

}  // namespace orvu::roof
