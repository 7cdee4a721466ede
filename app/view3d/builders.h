#pragma once
// Parametric solids in an item's own frame (x along its width, y along its
// depth, z up from its base), turned by `ang` radians about (cx, cy) and
// appended to a face list. Pure: no view, no project.
//
// Sources: builders.cpp (box, extrusion, prism, ring).

#include "furmat/matcolor.h"
#include "view3d/face.h"

#include <array>
#include <string>
#include <vector>

namespace orvu::view3d {

using MatColor = orvu::furmat::MatColor;
using Pt2 = std::array<double, 2>;

// Each local (x, y, z) as the plan point (cx + x cos a - y sin a, cy + x sin a + y cos a, z), in order.
std::vector<Vec3> _wpts(double cx, double cy, double ang, const std::vector<Vec3>& pts);

// `seg` points on a circle of radius r about the frame's centre, starting at angle `rot`, counter-clockwise.
std::vector<Pt2> _ring(double r, int seg, double rot = 0.0);

// A block w x d x h centred on `lc` (turned with the item), from z0 to z0 + h:
// four sides (y = -d/2, y = +d/2, x = -w/2, x = +w/2) and a top, no bottom.
// Every face takes `col` as it is and the material `mat`, else the colour's key.
void _box(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
          const MatColor& col, Pt2 lc = {0.0, 0.0}, double z0 = 0.0, const std::string& mat = {});

// The outline `pts2` (closed) extruded from z0 to z1: one side per edge, then the top; no bottom.
void _poly(std::vector<Face>& faces, double cx, double cy, double ang, const std::vector<Pt2>& pts2,
           double z0, double z1, const MatColor& col, const std::string& mat = {});

// The (y, z) cross-section `ring` extruded along local x from x0 to x1, cut
// into pieces no longer than `seg` when seg > 1; sides then start and end caps.
void _prism_x(std::vector<Face>& faces, double cx, double cy, double ang, double x0, double x1,
              const std::vector<Pt2>& ring, const MatColor& col, const std::string& mat = {},
              double seg = 0.0);

}  // namespace orvu::view3d
