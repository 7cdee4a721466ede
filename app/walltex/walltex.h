#pragma once
// Wall textures: one procedurally painted 512 x 512 picture per wall finish,
// kept as a PNG in the cache folder and painted only when its file is missing.

#include "base/value.h"

#include <QImage>

#include <array>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::walltex {

inline constexpr int SIZE = 512;

// An (r, g, b) base colour.
using Rgb = std::array<int, 3>;
using Painter = std::function<void(QImage& img, const Rgb& c)>;

// CACHE_DIR/walltex.
std::string TEX_DIR();

// The pattern table, in its order: "paint", "stripe", "floral", "linen",
// "panel", "panel_wood", "marble", "wood_v", "tile_w", "brick", "concrete".
const std::vector<std::pair<std::string, Painter>>& _DRAW();
// The painter of a pattern key; an empty function when the table has none.
Painter draw_of(const std::string& pattern);

// A SIZE x SIZE ARGB32 image filled with the opaque colour.
QImage _base_img(const Rgb& color);

// The path of the finish's texture file, painted from `mat` (when given and
// not empty) or the catalogue's record when the file is missing. A key that is
// not a wall finish of the catalogue is served as "paint_white", its record
// and its file. Painting and writing hold one lock; the file is written whole
// or not at all. Throws ValueError for a record without a usable `base` or a
// picture that cannot be encoded or written, FileError when the folder cannot
// be made.
std::string texture_png(const std::string& key, const Value* mat = nullptr);

// The GPU export's hook: texture_png of the key, or none (its walls keep their
// colour) when that fails; the failure is printed.
std::optional<std::string> wall_texture(const std::string& key, const Value& row);

// ---- the painters (each opens one QPainter on img and ends it)

// Channels of c times f, truncated; a capped shade is limited to 255.
QColor _shade(const Rgb& c, double f, bool capped, int alpha = 255);

void _paint(QImage& img, const Rgb& c);
void _stripe(QImage& img, const Rgb& c);
void _floral(QImage& img, const Rgb& c);
void _linen(QImage& img, const Rgb& c);
void _panel(QImage& img, const Rgb& c, bool wood = false);
void _marble(QImage& img, const Rgb& c);
void _wood_v(QImage& img, const Rgb& c);
void _tile_w(QImage& img, const Rgb& c);
void _brick(QImage& img, const Rgb& c);
void _concrete(QImage& img, const Rgb& c);

}  // namespace orvu::walltex
