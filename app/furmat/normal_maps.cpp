/*
 * Turns one grey copy of an albedo tile into its relief and surface maps. _gray yields the bytes
 * with their row length, and both map makers take that pair, check its size and write a SIZE x
 * SIZE image.
 */
#include "furmat/normal_maps.h"

#include "base/num.h"
#include "furmat/tile.h"

#include <cmath>
#include <stdexcept>

namespace orvu::furmat {

namespace {

void check(const GrayBytes& gray, int bpl) {
  if (bpl < SIZE || gray.size() < std::size_t(SIZE) * std::size_t(bpl))
    throw std::invalid_argument("grey data smaller than the texture tile");
}

// Adding SIZE before the second remainder handles negatives: -1 gives 255, and 256 gives 0.
int wrap(int i) { return ((i % SIZE) + SIZE) % SIZE; }

}  // namespace

std::pair<GrayBytes, int> _gray(const QImage& img) {
  const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
  const auto* bits = g.constBits();
  return {GrayBytes(bits, bits + g.sizeInBytes()), int(g.bytesPerLine())};
}

QImage _normal_img(const GrayBytes& gray, int bpl, double strength) {
  check(gray, bpl);
  const auto G = [&](int x, int y) { return int(gray[std::size_t(y) * std::size_t(bpl) + std::size_t(x)]); };
  const double k = (strength * 1.6) / 255.0;
  QImage out(SIZE, SIZE, QImage::Format_RGB32);
  for (int y = 0; y < SIZE; ++y) {
    const int ya = wrap(y - 1), yb = wrap(y + 1);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < SIZE; ++x) {
      const int xl = wrap(x - 1), xr = wrap(x + 1);
      const int gx = (G(xr, ya) + 2 * G(xr, y) + G(xr, yb)) - (G(xl, ya) + 2 * G(xl, y) + G(xl, yb));
      const int gy = (G(xl, yb) + 2 * G(x, yb) + G(xr, yb)) - (G(xl, ya) + 2 * G(x, ya) + G(xr, ya));
      // The normal leans away from the brighter side; gy keeps its sign because image rows count
      // downwards while +Y points up. Flat grey gives (128, 128, 255).
      const double X = -gx * k, Y = gy * k;
      const double s = 1.0 / std::sqrt((X * X + Y * Y) + 1.0);
      line[x] = qRgb(int(128 + (127 * X) * s), int(128 + (127 * Y) * s), int(128 + 127 * s));
    }
  }
  return out;
}

QImage _mr_img(const GrayBytes& gray, int bpl, double rough, double metal) {
  check(gray, bpl);
  const int mo = int(num::py_max(0.0, num::py_min(1.0, metal)) * 255);
  QImage out(SIZE, SIZE, QImage::Format_RGB32);
  for (int y = 0; y < SIZE; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < SIZE; ++x) {
      const double g = gray[std::size_t(y) * std::size_t(bpl) + std::size_t(x)] / 255.0;
      // At rough 0.94 a white pixel gives 0.8084, stored as 206, and a black one 1.0904, which is
      // clipped and stored as 255.
      const double r = rough * (0.86 + 0.3 * (1.0 - g));
      line[x] = qRgb(255, int(num::py_max(0.0, num::py_min(1.0, r)) * 255), mo);
    }
  }
  return out;
}

}  // namespace orvu::furmat
