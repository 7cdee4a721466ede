#pragma once
// Carpet textures: pile strokes (cut and shag), loop-pile rows and carpet-tile
// seams. Every choice comes from the finish seed through the pattern hash.

#include <cstdint>
#include <string_view>

class QPainter;

namespace orvu::render {

inline constexpr double RUG_NAP_SP_MIN = 16.0;
inline constexpr double RUG_NAP_PX = 3.0;
inline constexpr int RUG_NAP_MAX = 20000;
inline constexpr int RUG_NAP_A_DARK = 13;
inline constexpr int RUG_NAP_A_LIGHT = 15;
inline constexpr double RUG_LOOP_STEP = 24.0;
inline constexpr int RUG_LOOP_A = 11;
inline constexpr double RUG_TILE_STEP = 500.0;
inline constexpr double RUG_TILE_HALF_PX = 1.2;
inline constexpr int RUG_TILE_A = 13;

// kind: "cut", "shag", "loop" or "tile" (anything else paints as "cut").
void _paint_rug(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1, double k,
                std::string_view kind = "cut", double step = RUG_TILE_STEP);
void _paint_rug_nap(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1,
                    double k, bool long_pile = false);
void _paint_rug_loop(QPainter& painter, double x0, double y0, double x1, double y1);
void _paint_rug_tile_seams(QPainter& painter, double x0, double y0, double x1, double y1, double k,
                           double step = RUG_TILE_STEP);

}  // namespace orvu::render
