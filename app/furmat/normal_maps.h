#pragma once
// The normal and metal-roughness maps of a furniture texture, derived from the
// albedo tile's grey values (glTF 2.0 channel layouts).
//
// Sources: normal_maps.cpp.

#include <QImage>

#include <cstdint>
#include <utility>
#include <vector>

namespace orvu::furmat {

using GrayBytes = std::vector<std::uint8_t>;

// Qt's Grayscale8 form of `img`: every row at its full bytes-per-line, and that length.
std::pair<GrayBytes, int> _gray(const QImage& img);
// Tangent-space normals from 3 x 3 Sobel differences (neighbours wrap around
// the tile; brighter is higher, +Y up the image). Throws std::invalid_argument
// for grey data smaller than SIZE rows of bpl >= SIZE bytes.
QImage _normal_img(const GrayBytes& gray, int bpl, double strength);
// Red 255, roughness rough x (0.86 .. 1.16 from white to black) in green,
// metalness in blue; both clipped to 0..1.
QImage _mr_img(const GrayBytes& gray, int bpl, double rough, double metal);

}  // namespace orvu::furmat
