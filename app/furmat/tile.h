#pragma once
// Painting a furniture texture tile: a light, low-contrast 256 x 256 image of
// a surface's structure (grain, weave, pile, pores, brushing), not its colour.
// A pattern painter draws translucent marks nine times, once per translated
// copy, so that marks overhanging an edge show at the opposite edge.
//
// Sources: tile.cpp, patterns.cpp.

#include "base/seeded_random.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>
#include <map>
#include <string>

namespace orvu::furmat {

inline constexpr int SIZE = 256;
inline constexpr const char* _TILE_BASE = "#f4f1ec";

// A tile's randomness: every `random` and every `uniform` is one draw, and
// the order of draws is part of each pattern.
class Rnd {
 public:
  virtual ~Rnd() = default;
  virtual double random() = 0;  // [0, 1)
  double uniform(double lo, double hi) { return lo + (hi - lo) * random(); }
};

// The seeded Mersenne Twister behind a tile.
class TileRandom final : public Rnd {
 public:
  explicit TileRandom(std::uint64_t seed) : g_(seed) {}
  double random() override { return g_.random(); }

 private:
  SeededRandom g_;
};

// A pattern painter: draws on `p` (tile coordinates 0..SIZE) from `rnd`.
using Pattern = void (*)(QPainter& p, Rnd& rnd);

// Very dark warm brown and white inks with alpha trunc(255 a).
QColor _dark(double a);
QColor _light(double a);
// n straight fibres across the tile (5 draws each), about seven in ten dark.
void _fiber(QPainter& p, Rnd& rnd, int n, double alpha, bool vertical = true, double bow = 2.0);
// n soft radial spots (3 draws each), `stretch` times wider than high.
void _spots(QPainter& p, Rnd& rnd, int n, double rmin, double rmax, double alpha, bool dark = true,
            double stretch = 1.0);
// The tile: `base` filled, then `draw` in nine passes offset by -SIZE, 0, SIZE
// (x outer, y inner), each from the same painter state.
QImage _tile(Pattern draw, Rnd& rnd, const char* base = _TILE_BASE);

// The nine whole-pixel points of a marble vein centred on (x, y) in direction
// `ang` (radians): 1.6 tiles long, wobbling only across x.
std::array<QPoint, 9> _vein(double x, double y, double ang);

void _p_wood(QPainter& p, Rnd& rnd);
void _p_fabric(QPainter& p, Rnd& rnd);
void _p_velvet(QPainter& p, Rnd& rnd);
void _p_carpet(QPainter& p, Rnd& rnd);
void _p_leather(QPainter& p, Rnd& rnd);
void _p_metal(QPainter& p, Rnd& rnd);
void _p_marble(QPainter& p, Rnd& rnd);
void _p_glass(QPainter& p, Rnd& rnd);
void _p_smooth(QPainter& p, Rnd& rnd);
void _p_rattan(QPainter& p, Rnd& rnd);
void _p_leaf(QPainter& p, Rnd& rnd);

// Pattern key ("pat" of a material row) -> painter, 11 rows.
const std::map<std::string, Pattern, std::less<>>& _PAT();

}  // namespace orvu::furmat
