#pragma once
// The wheel's zoom, one rule for both 3D views: turned up it brings the view
// closer, as in the plan, by a tenth a notch (a burst counts as two notches at
// most), and the ground point under the pointer stays under it: the eye and
// the point it orbits move towards that ground point together.

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

// The eye's new distance over its old one for a wheel turn of `delta` (the
// angle in eighths of a degree, 120 a notch).
inline double wheel_zoom_ratio(double delta) {
  const double notches = std::clamp(delta / 120.0, -2.0, 2.0);
  return std::pow(0.9, notches);
}

// How far the orbit centre moves, along one axis, when the distance shrinks
// by `ratio`, for a ground point at `ground - centre` from it.
inline double wheel_zoom_shift(double ground_off, double ratio) { return (1.0 - ratio) * ground_off; }

}  // namespace orvu::view3d
