// Hobs: the built-in gas hob and the Chinese stove on one base cabinet, and
// the counter-top hobs built from a list of burner positions.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/vanity.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
// Two families of hob are built here. The gas hob and the stove first call hob_base, which appends
// the cabinet, kick and counter to their lists and returns the measurements that place pulls,
// burners and knobs, so it has to run first. The counter-top hobs share _hob_unit, and their two
// wrappers only choose burner positions and a radius. In both families a burner is a stack of
// cylinders on y = 0, with ring_blocks setting the supports around it. Angles are in radians, so
// PI enters wherever a circle is divided.
constexpr double PI = std::numbers::pi;

// The base cabinet of the gas hob and the stove: carcass, toe kick, two doors
// and the counter top whose upper face is at h.
struct HobBase {
  // zt is the cabinet's top and the counter's underside, dy0 and dy1 are the back and front of the
  // doors, and half is how far the doors reach from the middle.
  double hw, hd, zt, dy0, dy1, half;
};

HobBase hob_base(double w, double l, double h, Faces& cab, Faces& dark, Faces& stone) {
  const double top_t = 40.0, kick = 90.0;
  // The doors lie on the cabinet's front face at hd - 20 and end 6 beyond hd. With w = 800, half
  // is 392, so the doors span 8 to 392 on each side.
  const HobBase b{w / 2.0, l / 2.0, h - top_t, l / 2.0 - 20.0, l / 2.0 + 6.0, (w - 16.0) / 2.0};
  extend(cab, box(-b.hw, -b.hd, 0.0, b.hw, b.hd - 20.0, b.zt));
  extend(dark, box(-b.hw + 40.0, -b.hd, 0.0, b.hw - 40.0, b.hd - 20.0, kick));
  for (const double sx : {-1.0, 1.0}) {
    const auto [xa, xb] = _leaf_span(sx, b.half, 8.0);
    extend(cab, box(xa, b.dy0, kick + 30.0, xb, b.dy1, b.zt - 30.0));
  }
  extend(stone, box(-b.hw - 12.0, -b.hd - 8.0, b.zt, b.hw + 12.0, b.hd + 16.0, h));
  return b;
}

// Axis-aligned blocks (half-sizes hx, hy) centred on a circle of radius rad
// about (cx, 0), one per angle, in the angles' order.
template <std::size_t N>
void ring_blocks(Faces& out, double cx, double rad, const std::array<double, N>& angles, double hx, double hy,
                 double z0, double z1) {
  for (const double a : angles) {
    // Only the centre moves round the circle; with radius 78 at 45 degrees it is about 55.2 away
    // on each axis.
    const double gx = cx + rad * std::cos(a), gy = rad * std::sin(a);
    extend(out, box(gx - hx, gy - hy, z0, gx + hx, gy + hy, z1));
  }
}

// 45, 135, 225 and 315 degrees.
std::array<double, 4> quarter_angles() {
  std::array<double, 4> a{};
  for (int k = 0; k < 4; ++k) a[std::size_t(k)] = PI / 4.0 + k * PI / 2.0;
  return a;
}
}  // namespace

Groups gas_hob(double w, double l, double h) {
  const auto& M = MAT();
  Faces cab, stone, metal, dark;
  const HobBase b = hob_base(w, l, h, cab, dark, stone);
  extend(metal, cyl_x(-b.half + 40.0, -70.0, b.dy1 - 4.0, b.zt - 90.0, 7.0, 12));
  extend(metal, cyl_x(70.0, b.half - 40.0, b.dy1 - 4.0, b.zt - 90.0, 7.0, 12));
  for (const double sx : {-1.0, 1.0}) {
    // Burner centres are fixed and do not follow w. With plates of radius 96, w must be at least
    // 602 for them to stay within the cabinet's width.
    const double cx = sx * 205.0;
    extend(metal, cylinder(cx, 0.0, 96.0, h - 12.0, h + 4.0, 24));
    extend(dark, cylinder(cx, 0.0, 62.0, h - 2.0, h + 10.0, 20));
    extend(dark, cylinder(cx, 0.0, 26.0, h + 10.0, h + 26.0, 16));
    ring_blocks(metal, cx, 78.0, quarter_angles(), 7.0, 30.0, h + 4.0, h + 16.0);
  }
  for (const double sx : {-1.0, 1.0})
    extend(metal, cyl_y(b.hd + 16.0, b.hd + 44.0, sx * 205.0, b.zt - 60.0, 22.0, 16));
  Groups out{group(C_WHITE, std::move(cab), M["plastic"]), group(C_STONE, std::move(stone), M["plastic"]),
             group(C_CHROME, std::move(metal), M["chrome"]), group(C_DARK, std::move(dark), M["metal_dark"])};
  return _finish(out);
}

Groups zh_stove(double w, double l, double h) {
  const auto& M = MAT();
  Faces cab, stone, hobs, dark, metal;
  const HobBase b = hob_base(w, l, h, cab, dark, stone);
  // Each door's vertical pull; the doors go to another list, so emitting the
  // pulls after both doors keeps every list's order.
  for (const double sx : {-1.0, 1.0})
    extend(metal,
           box(sx * 70.0 - 12.0, b.dy1 - 6.0, b.zt - 430.0, sx * 70.0 + 12.0, b.dy1 + 22.0, b.zt - 350.0));
  // The splashback goes into the counter's list, so it takes the same colour and material.
  extend(stone, box(-b.hw - 12.0, -b.hd - 8.0, h, b.hw + 12.0, -b.hd + 30.0, h + 340.0));
  std::array<double, 5> prongs{};
  // Starting at 90 degrees puts the first prong straight to the front, with the others 72 degrees
  // apart.
  for (int k = 0; k < 5; ++k) prongs[std::size_t(k)] = PI / 2.0 + k * 2.0 * PI / 5.0;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = sx * 200.0;
    extend(hobs, cylinder(cx, 0.0, 132.0, h + 2.0, h + 15.0, 28));
    extend(dark, cylinder(cx, 0.0, 92.0, h + 15.0, h + 32.0, 24));
    extend(dark, cylinder(cx, 0.0, 38.0, h + 32.0, h + 48.0, 16));
    // The prongs stand between the burner's radius of 92 and the plate's 132. Their tops at h + 56
    // are 8 above the burner cap.
    ring_blocks(metal, cx, 112.0, prongs, 9.0, 9.0, h + 18.0, h + 56.0);
  }
  for (const double sx : {-1.0, 1.0})
    extend(metal, cyl_y(b.dy1 - 8.0, b.dy1 + 26.0, sx * 200.0, b.zt - 60.0, 24.0, 16));
  Groups out{group(C_WHITE, std::move(cab), M["plastic"]), group(C_STOVE_TOP, std::move(stone), M["ceramic"]),
             group(C_HOB, std::move(hobs), M["plastic"]), group(C_BURNER, std::move(dark), M["metal_dark"]),
             group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups _hob_unit(double w, double l, double h, const std::vector<double>& xs, double r) {
  const auto& M = MAT();
  // Here h is the top of the burner caps, zt + 44, and not the counter face as in hob_base. The
  // supports end 4 lower.
  const double hw = w / 2.0, hd = l / 2.0, zt = h - 44.0;
  Faces body, panel, metal, dark;
  extend(body, box(-hw + 16.0, -hd + 16.0, 0.0, hw - 16.0, hd - 16.0, zt - 22.0));
  extend(panel, box(-hw, -hd, zt - 22.0, hw, hd, zt));
  for (const double cx : xs) {
    extend(metal, cylinder(cx, 0.0, r, zt, zt + 12.0, 26));
    extend(dark, cylinder(cx, 0.0, r * 0.66, zt + 12.0, zt + 28.0, 22));
    extend(dark, cylinder(cx, 0.0, r * 0.26, zt + 28.0, zt + 44.0, 16));
    ring_blocks(metal, cx, r * 0.82, quarter_angles(), 8.0, 20.0, zt + 10.0, zt + 40.0);
    // The knob is centred on the panel's 22 thickness. Its radius of 18 takes it 7 past the panel
    // above and below, and it starts 4 inside the front edge.
    extend(metal, cyl_y(hd - 4.0, hd + 24.0, cx, zt - 11.0, 18.0, 14));
  }
  Groups out{group(C_AC, std::move(body), M["plastic"]), group(C_HOB, std::move(panel), M["plastic"]),
             group(C_CHROME, std::move(metal), M["chrome"]),
             group(C_BURNER, std::move(dark), M["metal_dark"])};
  return _finish(out);
}

// Taking the smaller side keeps the burner inside the panel whichever way it is longer: 400 by 320
// gives a radius of 96.
Groups gas_hob_single(double w, double l, double h) {
  return _hob_unit(w, l, h, {0.0}, num::py_min(w, l) * 0.3);
}

// As r is at most 0.23 w and the centres are at 0.24 w, the plates cannot touch each other or pass
// the sides. With 700 by 400, r is 92 and the centres are at -168 and 168.
Groups gas_hob_double(double w, double l, double h) {
  return _hob_unit(w, l, h, {-w * 0.24, w * 0.24}, num::py_min(w, l) * 0.23);
}

}  // namespace orvu::furgen
