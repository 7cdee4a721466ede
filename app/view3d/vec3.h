#pragma once
// Operations on 3-vectors shared by the camera, the renderer, the shading and
// the face builders.

#include "view3d/face.h"

#include <cmath>

namespace orvu::view3d {

inline Vec3 _sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline double _dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 _cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Unit vector; a vector shorter than 1e-9 counts as pointing up, so degenerate
// faces and view directions never divide by zero.
inline Vec3 _norm3(const Vec3& a) {
  double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (!(l >= 1e-9)) return {0.0, 0.0, 1.0};
  return {a[0] / l, a[1] / l, a[2] / l};
}

}  // namespace orvu::view3d
