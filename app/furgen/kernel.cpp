/*
 * Builds solids as lists of polygon faces and wraps them in coloured material groups. Upright
 * solids reduce to an outline passed through loft, with prism as the case where both outlines are
 * the same. Side-axis solids are built upright first and then have their coordinates reordered, so
 * a change to loft reaches them too. Transforms work on a copy and leave their input alone. Apart
 * from the colour map there is no state between calls.
 */
#include "furgen/kernel.h"

#include "base/num.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180.0;

Faces rotate_axes(Faces faces) {
  // (a, b, c) -> (c, a, b): a rotation, so handedness is kept.
  for (Face& f : faces)
    for (Pt3& p : f) p = {p[2], p[0], p[1]};
  return faces;
}
}  // namespace

mesh::MaterialGroup group(const Rgb& col, Faces faces, const mesh::MatPreset& preset) {
  mesh::MaterialGroup g;
  // Channels stay on the 0-255 scale, and the fourth value makes the group opaque.
  g.col = {double(col[0]), double(col[1]), double(col[2]), 255.0};
  g.faces = std::move(faces);
  g.preset = &preset;
  return g;
}

Groups& _finish(Groups& groups) { return groups; }

// Moves the faces one by one, so src keeps its length but its contents should not be read again.
// src must be a different list from dst.
void extend(Faces& dst, Faces&& src) {
  dst.insert(dst.end(), std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
}

// Linear search by colour. Adding a new colour may reallocate the vector, so a reference obtained
// earlier must not be kept across such a call.
Faces& ColourFaces::operator[](const Rgb& col) {
  for (auto& [c, faces] : items_)
    if (c == col) return faces;
  return items_.emplace_back(col, Faces{}).second;
}

// Callable only on an rvalue because it gives the faces away; clearing then leaves an empty map.
void ColourFaces::emit(Groups& out, const mesh::MatPreset& preset) && {
  for (auto& [c, faces] : items_) out.push_back(group(c, std::move(faces), preset));
  items_.clear();
}

// Truncating first means the rounding sees a whole number: 2.9 gives 2 and -2.9 gives -2.
std::int64_t trunc_count(double x) { return num::round_int(std::trunc(x)); }

Outline ellipse(double cx, double cy, double rx, double ry, int seg) {
  Outline pts;
  // A negative seg cast to size_t would ask for an enormous reservation, whereas the loop simply
  // yields no points.
  if (seg > 0) pts.reserve(std::size_t(seg));
  for (int i = 0; i < seg; ++i) {
    const double a = (2.0 * PI * i) / seg;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return pts;
}

Outline rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Outline round_rect(double x0, double y0, double x1, double y1, double r, int seg) {
  // The radius is held to half the shorter side so corner centres cannot cross: a 100 by 40
  // rectangle with r 30 uses 20.
  const double rr = num::py_max(0.0, num::py_min(num::py_min(r, (x1 - x0) / 2.0), (y1 - y0) / 2.0));
  if (rr <= 0.01) return rect(x0, y0, x1, y1);
  struct Corner {
    double cx, cy, a0, a1;
  };
  const Corner corners[4] = {{x1 - rr, y0 + rr, -90.0, 0.0},
                             {x1 - rr, y1 - rr, 0.0, 90.0},
                             {x0 + rr, y1 - rr, 90.0, 180.0},
                             {x0 + rr, y0 + rr, 180.0, 270.0}};
  Outline pts;
  for (const Corner& c : corners)
    for (int s = 0; s < seg; ++s) {
      // Each corner starts at a0 and stops one step before a1. With seg 4 the first gives -90,
      // -67.5, -45 and -22.5 degrees, and the whole outline has 16 points.
      const double a = (c.a0 + ((c.a1 - c.a0) * s) / seg) * DEG;
      pts.push_back({c.cx + rr * std::cos(a), c.cy + rr * std::sin(a)});
    }
  return pts;
}

Faces loft(const Outline& lo, const Outline& hi, double z0, double z1, bool top_cap, bool bottom_cap) {
  const std::size_t n = lo.size();
  Faces out;
  out.reserve(n + 2);
  if (top_cap) {
    Face cap;
    cap.reserve(n);
    for (const Pt2& p : hi) cap.push_back({p[0], p[1], z1});
    out.push_back(std::move(cap));
  }
  if (bottom_cap) {
    Face cap;
    cap.reserve(n);
    // The test runs before the decrement, so the unsigned index visits n - 1 down to 0 without
    // wrapping inside the body.
    for (std::size_t k = n; k-- > 0;) cap.push_back({lo[k][0], lo[k][1], z0});
    out.push_back(std::move(cap));
  }
  for (std::size_t i = 0; i < n; ++i) {
    // The wrap joins the last point to the first, closing the side wall.
    const std::size_t j = (i + 1) % n;
    out.push_back({{lo[i][0], lo[i][1], z0}, {lo[j][0], lo[j][1], z0}, {hi[j][0], hi[j][1], z1}, {hi[i][0], hi[i][1], z1}});
  }
  return out;
}

Faces prism(const Outline& poly, double z0, double z1) { return loft(poly, poly, z0, z1, true, true); }

Faces box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return prism(rect(x0, y0, x1, y1), z0, z1);
}

Faces rbox(double x0, double y0, double z0, double x1, double y1, double z1, double r, int seg) {
  return prism(round_rect(x0, y0, x1, y1, r, seg), z0, z1);
}

Faces cylinder(double cx, double cy, double r, double z0, double z1, int seg) {
  return prism(ellipse(cx, cy, r, r, seg), z0, z1);
}

Faces cone(double cx, double cy, double r0, double r1, double z0, double z1, int seg) {
  // An end of radius 0.01 or less has no cap: it collapses to an apex.
  return loft(ellipse(cx, cy, r0, r0, seg), ellipse(cx, cy, r1, r1, seg), z0, z1, r1 > 0.01, r0 > 0.01);
}

Faces prism_xz(const Outline& poly_xz, double y0, double y1) {
  // The prism's (x, y, z) laid out as (x, z, y): a mirror image of `prism`.
  Faces out = prism(poly_xz, y0, y1);
  for (Face& f : out)
    for (Pt3& p : f) p = {p[0], p[2], p[1]};
  return out;
}

// The profile's y and z fill the prism's first two slots and x its height; the rotation then turns
// (y, z, x) into (x, y, z).
Faces sweep_x(const Outline& profile_yz, double x0, double x1) { return rotate_axes(prism(profile_yz, x0, x1)); }

Faces sheet_xz(double y, const Outline& pts_xz) {
  Face f;
  f.reserve(pts_xz.size());
  for (const Pt2& p : pts_xz) f.push_back({p[0], y, p[1]});
  return {std::move(f)};
}

Faces slab_xz(double x0, double z0, double x1, double z1, double y0, double y1, double th) {
  const double dx = x1 - x0, dz = z1 - z0;
  double ln = std::hypot(dx, dz);
  // Coincident ends would divide by zero. With 1 the normal is zero and the slab collapses to a
  // line along y.
  if (ln == 0.0) ln = 1.0;
  // Half the thickness along the normal: from (0, 0) to (30, 40) with th 10 the shift is (-4, 3).
  const double nx = (-dz / ln) * th / 2.0;
  const double nz = (dx / ln) * th / 2.0;
  return prism_xz({{x0 + nx, z0 + nz}, {x1 + nx, z1 + nz}, {x1 - nx, z1 - nz}, {x0 - nx, z0 - nz}}, y0, y1);
}

Faces cyl_x(double x0, double x1, double cy, double cz, double r, int seg) {
  return sweep_x(ellipse(cy, cz, r, r, seg), x0, x1);
}

Faces cyl_y(double y0, double y1, double cx, double cz, double r, int seg) {
  return prism_xz(ellipse(cx, cz, r, r, seg), y0, y1);
}

// Point order is kept while x is reflected, so the winding of every face flips.
Faces mirror_x(const Faces& faces, double axis) {
  Faces out = faces;
  for (Face& f : out)
    for (Pt3& p : f) p[0] = 2.0 * axis - p[0];
  return out;
}

Faces offset(const Faces& faces, double dx, double dy, double dz) {
  Faces out = faces;
  for (Face& f : out)
    for (Pt3& p : f) p = {p[0] + dx, p[1] + dy, p[2] + dz};
  return out;
}

// dx and dy move only the top rectangle, which makes the block lean.
Faces taper(double cx, double cy, double w0, double d0, double w1, double d1, double z0, double z1, double dx,
            double dy) {
  const Outline lo = rect(cx - w0 / 2.0, cy - d0 / 2.0, cx + w0 / 2.0, cy + d0 / 2.0);
  const Outline hi = rect((cx + dx) - w1 / 2.0, (cy + dy) - d1 / 2.0, (cx + dx) + w1 / 2.0, (cy + dy) + d1 / 2.0);
  return loft(lo, hi, z0, z1, true, true);
}

}  // namespace orvu::furgen
