#pragma once
// Timber planks and tile grids of floor finishes, and the seeds and hashes
// behind every seeded floor pattern. Plank rows, joints and tile lines lie on
// fixed multiples of plan coordinates, so rooms of one finish continue each
// other's pattern.

#include "base/value.h"

#include <QColor>

#include <cstdint>
#include <initializer_list>
#include <string_view>

class QPainter;

namespace orvu::render {

inline constexpr double PLANK_W = 150.0;
inline constexpr double PLANK_LEN = 1000.0;
inline constexpr int GRAIN_N = 6;
inline constexpr double GRAIN_MIN_PX = 6.0;
inline constexpr int GRAIN_A_DARK = 12;
inline constexpr int GRAIN_A_LIGHT = 14;
inline constexpr int SEAM_ROW_A = 16;
inline constexpr int SEAM_BUTT_A = 11;
inline constexpr double SEAM_HALF_PX = 1.4;
inline constexpr double TILE_STEP = 600.0;
// Most planks drawn over one floor (a 40 x 35 m deck holds 9,711): a larger
// floor keeps only its base colour, as one of more than 600 rows does, so a
// huge deck painted at every repaint stays cheap.
inline constexpr double WOOD_BOARDS_MAX = 10000;

// 31-bit FNV-1a over the code points of the key's text.
std::uint32_t _mat_seed(std::string_view key);
// 24-bit hash of 32-bit words (FNV-1a with a partial xxHash32 avalanche).
std::uint32_t _hash24(std::initializer_list<std::int64_t> values);
// One step of the 24-bit pattern generator.
inline std::uint32_t _next24(std::uint32_t h) {
  return std::uint32_t((std::uint64_t(h) * 1103515245ULL + 12345ULL) & 0xFFFFFFULL);
}

// Planks that the timber pattern lays over (x0, y0)-(x1, y1): the whole
// planks of every row it paints, the ones cut by the rectangle's edges included.
double wood_boards(double x0, double y0, double x1, double y1);

// Whether _paint_wood draws any plank over that box at `k` px per mm (not too
// many rows or planks, planks not too thin to see).
bool _wood_drawn(double x0, double y0, double x1, double y1, double k);
// Plank rows with grain and soft seams over (x0, y0)-(x1, y1); `k` px per mm.
void _paint_wood(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1, double k);
// Grout lines on multiples of `step` (> 0), in one cosmetic path.
void _paint_tile(QPainter& painter, double x0, double y0, double x1, double y1, double step = TILE_STEP);

// Dark text over a light base (luma above 150), light text otherwise. `base`
// is a colour text or a list of 3 or 4 components.
QColor text_contrast(const Value& base);
QColor text_contrast(const QColor& base);

}  // namespace orvu::render
