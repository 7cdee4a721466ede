/*
 * Builds each shape around the origin, turns it there, settles its orientation and only then moves
 * it to its centre, so neither the turn nor the sign of the area depends on the position.
 */
#include "geom/hole.h"

#include "geom/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::geom {

Ring hole_outline(std::string_view shape, double w, double d, double rot, double cx, double cy, int segs) {
  // max(1.0, x) keeps 1.0 for NaN as well.
  w = std::max(1.0, w);
  d = std::max(1.0, d);
  Ring pts;
  if (shape == "circle") {
    const double rx = w / 2, ry = d / 2;
    // With `segs` at 0 or below nothing is added, and the later steps pass the empty ring through.
    for (int i = 0; i < segs; ++i) {
      const double a = 2 * std::numbers::pi * i / segs;
      pts.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
  } else if (shape == "square") {
    const double a = w / 2;
    pts = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
  } else if (shape == "triangle") {
    const double r = w / 2;
    for (int i = 0; i < 3; ++i) {
      // The corners stand at -90, 30 and 150 degrees, so before turning the first is (0, -r), the
      // top on the y-down plan.
      const double t = radians(-90.0 + 120.0 * i);
      pts.push_back({r * std::cos(t), r * std::sin(t)});
    }
  } else if (shape == "hexagon") {
    const double r = w / 2;
    for (int i = 0; i < 6; ++i) {
      const double t = radians(60.0 * i);
      pts.push_back({r * std::cos(t), r * std::sin(t)});
    }
  } else {
    const double a = w / 2, b = d / 2;
    pts = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
  }
  if (rot != 0)
    for (Point& p : pts) p = rotate(p, rot);
  if (polygon_area(pts) < 0) std::reverse(pts.begin(), pts.end());
  for (Point& p : pts) p = {cx + p.x, cy + p.y};
  return pts;
}

}  // namespace orvu::geom
