#pragma once
// The geometry kernel of the procedural models: outlines, upright and
// side-axis solids, face transforms, and the group list every generator
// returns. All operations are pure; none checks its arguments, so degenerate
// sizes give zero-area or inward faces rather than errors. Face winding is not
// uniform across the kernel (the GLB writer draws every material from both
// sides), so callers never "fix" it.

#include "mesh/material_group.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvu::furgen {

using Pt2 = std::array<double, 2>;
using Pt3 = mesh::Vec3;
using Outline = std::vector<Pt2>;  // closed implicitly: the last point joins the first
using Face = std::vector<Pt3>;
using Faces = std::vector<Face>;
using Rgb = std::array<int, 3>;  // whole channels 0-255
using Groups = std::vector<mesh::MaterialGroup>;

// One group of a generator's result: colour, faces, no texture, the preset
// itself (an entry of MAT, which outlives every group).
mesh::MaterialGroup group(const Rgb& col, Faces faces, const mesh::MatPreset& preset);

// Returns its argument itself.
Groups& _finish(Groups& groups);

// Appends `src` to `dst` in order.
void extend(Faces& dst, Faces&& src);

// A colour-keyed face map that keeps its colours in order of first insertion.
class ColourFaces {
 public:
  Faces& operator[](const Rgb& col);  // adds the colour with no faces when new
  const std::vector<std::pair<Rgb, Faces>>& items() const { return items_; }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  // Appends one group per colour, in map order, all with the same preset.
  void emit(Groups& out, const mesh::MatPreset& preset) &&;

 private:
  std::vector<std::pair<Rgb, Faces>> items_;
};

// A count from a real number, truncated toward zero; throws ValueError for
// NaN and values beyond the 64-bit range instead of a bare cast.
std::int64_t trunc_count(double x);

// Upright outlines and solids.
// `seg` points (cx + rx cos a, cy + ry sin a) with a = (2 pi i) / seg, from +x
// counter-clockwise; none for seg <= 0.
Outline ellipse(double cx, double cy, double rx, double ry, int seg);
// Caps (as asked) then one side per edge between two outlines of equal length
// at z0 and z1: the top cap in outline order, the bottom cap reversed, side i
// lo[i], lo[i+1], hi[i+1], hi[i]. Outward for counter-clockwise outlines and z0 < z1.
Faces loft(const Outline& lo, const Outline& hi, double z0, double z1, bool top_cap, bool bottom_cap);
Outline rect(double x0, double y0, double x1, double y1);
Outline round_rect(double x0, double y0, double x1, double y1, double r, int seg = 4);
Faces prism(const Outline& poly, double z0, double z1);
Faces box(double x0, double y0, double z0, double x1, double y1, double z1);
Faces rbox(double x0, double y0, double z0, double x1, double y1, double z1, double r = 0.0, int seg = 4);
Faces cylinder(double cx, double cy, double r, double z0, double z1, int seg = 16);
Faces cone(double cx, double cy, double r0, double r1, double z0, double z1, int seg = 24);

// Side-axis solids. Outline pairs are (x, z) for the _xz operations and
// (y, z) for sweep_x.
Faces prism_xz(const Outline& poly_xz, double y0, double y1);
Faces sweep_x(const Outline& profile_yz, double x0, double x1);
Faces sheet_xz(double y, const Outline& pts_xz);
Faces slab_xz(double x0, double z0, double x1, double z1, double y0, double y1, double th);
Faces cyl_x(double x0, double x1, double cy, double cz, double r, int seg = 16);
Faces cyl_y(double y0, double y1, double cx, double cz, double r, int seg = 16);

// Face transforms and tapered blocks.
Faces mirror_x(const Faces& faces, double axis = 0.0);
Faces offset(const Faces& faces, double dx = 0.0, double dy = 0.0, double dz = 0.0);
Faces taper(double cx, double cy, double w0, double d0, double w1, double d1, double z0, double z1,
            double dx = 0.0, double dy = 0.0);

}  // namespace orvu::furgen
