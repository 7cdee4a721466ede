#pragma once
// Flat two-light shading of faces and the colour helpers of the face builders.
//
// Every caller shades through _shade, which calls the one process-wide hook;
// ShadeGuard swaps the hook for a while (the GPU view builds its faces with an
// identity, so they carry plain material colours) and restores it on every
// way out. GUI thread only.

#include "view3d/vec3.h"

#include <QColor>

#include <array>
#include <optional>
#include <vector>

namespace orvu::view3d {

// Key light and fill light (directions towards the lights, unit length).
extern const Vec3 _LIGHT;
extern const Vec3 _FILL;

using ShadeFn = QColor (*)(const QColor& color, const Vec3& n, const std::optional<Vec3>& light);

// Brightness 0.42 + 0.44 key + 0.1 fill; +0.03 facing up, at least 0.6 facing
// down, at most 1. `light` absent: _LIGHT. Alpha is kept.
QColor _shade_lit(const QColor& color, const Vec3& n, const std::optional<Vec3>& light = std::nullopt);
// The colour unchanged.
QColor _shade_identity(const QColor& color, const Vec3& n, const std::optional<Vec3>& light = std::nullopt);

// Shades through the hook in force at the moment of the call.
QColor _shade(const QColor& color, const Vec3& n, const std::optional<Vec3>& light = std::nullopt);

// Installs `fn` as the shading hook for its lifetime.
class ShadeGuard {
 public:
  explicit ShadeGuard(ShadeFn fn);
  ~ShadeGuard();
  ShadeGuard(const ShadeGuard&) = delete;
  ShadeGuard& operator=(const ShadeGuard&) = delete;

 private:
  ShadeFn saved_;
};

// Red, green and blue times f, truncated and clamped to 0..255; alpha kept.
QColor _scale_rgb(const QColor& c, double f);
// BT.601 luma of an (r, g, b) triple.
double _lum(const std::array<double, 3>& c);
// `col` lighter or darker by the luma difference, at most 25 %.
QColor _tint_lum(const QColor& col, double lum, double mlum);
// Unit normal from the first three points; absent below three points.
std::optional<Vec3> _face_normal(const std::vector<Vec3>& pts);

}  // namespace orvu::view3d
