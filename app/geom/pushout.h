#pragma once
// Pushing a turned rectangle (a furniture footprint) out of obstacle outlines.

#include "geom/vec.h"

#include <vector>

namespace orvu::geom {

struct PushResult {
  double x = 0.0, y = 0.0;
  // The rectangle was pushed at least once.
  bool moved = false;
  // The rectangle at (x, y) is no hit on any obstacle (overlap by more than `pad`). The fallback
  // passes can stop with the rectangle still pressed in: callers must not count that as a repair.
  bool clear = false;
};

// Where a pushed centre may end: inside `area` and inside none of `holes`.
struct PushRegion {
  Ring area;
  std::vector<Ring> holes;
};

// Tries eight straight pushes and keeps the shortest that frees the rectangle; failing that,
// makes up to `iters` passes of edge pushes against the first obstacle it touches.
// With `keep_in`, the centre goes to the nearest free place inside that region instead, `pad`
// clear of the obstacles it leaves; when there is none it stays (moved and clear both false).
PushResult push_rect_out_of_polys(double cx, double cy, double rot, double w, double d,
                                  const std::vector<Ring>& polys, int iters = 10, double pad = 0.5,
                                  const PushRegion* keep_in = nullptr);

}  // namespace orvu::geom
