/*
 * Builds the solids that the decor generators reuse, as plain face lists. _bar is the base piece:
 * it sets up a frame across the axis, places a ring of points at both ends and joins them.
 * _arc_handle chains bars along a half ellipse, and _fruit adds one as a stem to a sphere. _grape,
 * _leaves and _weave repeat spheres, blades and open tubes by simple rules of angle and height.
 * The functions share no state, so their order of call is free.
 */
#include "furgen/dining_kit.h"

#include "base/num.h"
#include "furgen/plants.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double PI = std::numbers::pi;

Pt3 cross(const Pt3& a, const Pt3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Divided by its length; an exact zero length counts as 1e-6.
Pt3 unit(const Pt3& a) {
  double ln = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  if (ln == 0.0) ln = 1e-6;
  return {a[0] / ln, a[1] / ln, a[2] / ln};
}
}  // namespace

Faces _bar(const Pt3& p0, const Pt3& p1, double r, int seg, std::optional<double> r1) {
  if (seg < 1) return {};
  const double re = r1.value_or(r);
  const Pt3 ax = unit({p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]});
  // The reference must not be nearly parallel to the axis, or the cross product shrinks towards
  // zero. z serves until the tube is within about 26 degrees of vertical, then x takes over.
  const Pt3 ref = std::abs(ax[2]) < 0.9 ? Pt3{0.0, 0.0, 1.0} : Pt3{1.0, 0.0, 0.0};
  const Pt3 u = unit(cross(ax, ref));
  const Pt3 v = cross(ax, u);  // already unit for a unit axis
  Face lo, hi;
  lo.reserve(std::size_t(seg));
  hi.reserve(std::size_t(seg));
  for (int i = 0; i < seg; ++i) {
    const double a = 2.0 * PI * i / seg, ca = std::cos(a), sa = std::sin(a);
    const Pt3 d{ca * u[0] + sa * v[0], ca * u[1] + sa * v[1], ca * u[2] + sa * v[2]};
    lo.push_back({p0[0] + r * d[0], p0[1] + r * d[1], p0[2] + r * d[2]});
    hi.push_back({p1[0] + re * d[0], p1[1] + re * d[1], p1[2] + re * d[2]});
  }
  Faces out;
  out.reserve(std::size_t(seg) + 2);
  // u, v and ax are right-handed, so both rings run anticlockwise seen from beyond p1. That suits
  // the p1 cap as it stands; the p0 cap needs the reverse order to face the other way.
  out.emplace_back(lo.rbegin(), lo.rend());
  out.push_back(hi);
  for (int i = 0; i < seg; ++i) {
    const int j = (i + 1) % seg;
    out.push_back({lo[i], lo[j], hi[j], hi[i]});
  }
  return out;
}

Faces _arc_handle(double cx, double cy, double z0, double r_arc, double thick, int seg,
                  std::string_view axis) {
  Faces out;
  if (seg < 1) return out;
  std::vector<Pt3> pts;
  for (int i = 0; i <= seg; ++i) {
    const double a = PI * i / seg, c = std::cos(a), s = std::sin(a);
    const double z = z0 + r_arc * s * 0.88;
    pts.push_back(axis == "x" ? Pt3{cx + r_arc * c, cy, z} : Pt3{cx, cy + r_arc * c, z});
  }
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) extend(out, _bar(pts[i], pts[i + 1], thick, 5));
  return out;
}

Faces _fruit(double cx, double cy, double z0, double r, double squash, bool stem) {
  Faces f = sphere(cx, cy, z0 + r * squash, r, 12, 7, squash);
  // The stem begins inside the body: with r = 50 and squash 0.94 the top is 94 above z0 and the
  // stem runs from 80 to 110. A squash of 1.1 or more would bury it.
  if (stem) extend(f, _bar({cx, cy, z0 + r * 1.6}, {cx, cy, z0 + r * 2.2}, num::py_max(2.0, r * 0.11), 4));
  return f;
}

Faces _grape(double cx, double cy, double z0, double r, int rows) {
  Faces f;
  for (int j = 0; j < rows; ++j) {
    const int n = rows - j;
    for (int i = 0; i < n; ++i) {
      const double a = 2.0 * PI * i / n + 0.6 * j;
      // The ring shrinks with the berry count, and each row turns 0.6 radians on. For rows = 2,
      // two berries sit 0.85 r out and the single one above 0.425 r, so it is off the axis.
      const double rr = r * 0.85 * (double(n) / rows);
      extend(f, sphere(cx + rr * std::cos(a), cy + rr * std::sin(a), z0 + r * 2.0 * j + r, r * 0.92, 8, 3,
                       0.95));
    }
  }
  return f;
}

Faces _leaves(double cx, double cy, double z, int n, double length, double width, double a0, double tilt) {
  Faces out;
  for (int i = 0; i < n; ++i)
    extend(out, blade(cx, cy, z, a0 + 360.0 * i / num::py_max(1, n), length, width, tilt));
  return out;
}

Faces _weave(double r0, double r1, double z0, double z1, int rows, int seg, double bulge) {
  Faces out;
  if (rows < 1) return out;
  const double dz = (z1 - z0) / rows;
  for (int i = 0; i < rows; ++i) {
    const double t0 = double(i) / rows, t1 = double(i + 1) / rows;
    double ra = r0 + (r1 - r0) * t0, rb = r0 + (r1 - r0) * t1;
    if (i % 2 == 1) {
      ra *= 1.0 + bulge;
      rb *= 1.0 + bulge;
    }
    extend(out,
           tube_faces(0.0, 0.0, z0 + dz * i, z0 + dz * (i + 1), ra, rb, seg, 1, {0.0, 0.0}, false, false));
  }
  return out;
}

}  // namespace orvu::furgen
