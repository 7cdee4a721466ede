#pragma once
// The decor shape kit: round tubes between two points, arched handles,
// fruit, grape bunches, leaf rosettes and woven bands. Every function returns
// a new face list; none picks a colour. A count below 1 gives no faces.

#include "furgen/kernel.h"

#include <optional>
#include <string_view>

namespace orvu::furgen {

// A seg-sided tube from p0 (radius r) to p1 (radius r1, or r): the p0 cap
// (facing back along the axis), the p1 cap, then seg side quads, all facing
// outward. Coinciding ends give seg + 2 faces collapsed onto p0.
Faces _bar(const Pt3& p0, const Pt3& p1, double r, int seg = 6, std::optional<double> r1 = std::nullopt);

// Half an ellipse of seg five-sided tubes (half-span r_arc, rise 0.88 r_arc)
// standing on z0 over (cx, cy); "x" spans it along x, any other axis along y.
Faces _arc_handle(double cx, double cy, double z0, double r_arc, double thick, int seg = 7,
                  std::string_view axis = "x");

// A fruit resting on z0: an ellipsoid (84 faces), plus a four-sided stem.
Faces _fruit(double cx, double cy, double z0, double r, double squash = 0.94, bool stem = true);

// A cone of berries, `rows` at the bottom and one fewer per row above.
Faces _grape(double cx, double cy, double z0, double r = 26.0, int rows = 4);

// n blades from one base point, spread evenly round it from a0 degrees.
Faces _leaves(double cx, double cy, double z, int n, double length, double width, double a0 = 0.0,
              double tilt = 32.0);

// An open wall of revolution on the z axis: `rows` bands of seg quads, every
// second band widened by (1 + bulge).
Faces _weave(double r0, double r1, double z0, double z1, int rows = 4, int seg = 18, double bulge = 0.0);

}  // namespace orvu::furgen
