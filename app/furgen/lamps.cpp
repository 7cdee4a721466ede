// The lamp-post part kit and the twelve posts.

#include "furgen/lamps.h"

#include "base/num.h"
#include "furgen/dining_groups.h"
#include "furgen/plants.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;
}  // namespace

// ---- Part kit ---------------------------------------------------------------

Faces _post_plinth_round(double r, double h, int seg) {
  // The foot ring occupies the first 0.16 r and the body starts exactly on its top, so h has to
  // exceed 0.16 r or the upper cone turns upside down. For r = 200 and h = 225 the ring ends at z
  // = 32 and the body, starting at radius 176 inside the ring's 188, leaves a 12 mm ledge.
  Faces out = cone(0.0, 0.0, r, r * 0.94, 0.0, r * 0.16, seg);
  extend(out, cone(0.0, 0.0, r * 0.88, r * 0.46, r * 0.16, h, seg));
  return out;
}

Faces _post_plinth_square(double w, double h) {
  const double a = w / 2.0;
  Faces out = box(-a, -a, 0.0, a, a, w * 0.12);
  const double b = a * 0.88;
  extend(out, box(-b, -b, w * 0.12, b, b, h));
  return out;
}

// Rings are separate solids pushed through the pole, not merged with it, so one shows only where
// rr exceeds the pole's radius at that height. In lamp_post_globe the taper from 0.26 R to 0.15 R
// is down to about 0.20 R at the ring, whose 0.22 R leaves a narrow collar.
Faces _post_pole(double z0, double z1, double r0, double r1, int seg, const std::vector<PoleRing>& rings) {
  Faces out = cone(0.0, 0.0, r0, r1, z0, z1, seg);
  for (const PoleRing& ring : rings)
    extend(out, cylinder(0.0, 0.0, ring.rr, ring.z - ring.hh * 0.5, ring.z + ring.hh * 0.5, seg));
  return out;
}

// The finial's centre is only 0.8 crown above the roof tip, which sinks the ball 0.2 crown into
// the cone and leaves no gap. With crown at 0 the roof ends in its flat 0.12 r top.
Faces _post_cap(double z0, double r, double hh, double crown, int seg) {
  Faces out = cone(0.0, 0.0, r, r * 0.12, z0, z0 + hh, seg);
  if (crown > 0.0) extend(out, sphere(0.0, 0.0, z0 + hh + crown * 0.8, crown, 10, 3));
  return out;
}

// r is measured to the corners, not the flats: with six sides a flat lies only 0.866 r from the
// axis. The half-step phase ph puts the corners at 30, 90, 150 degrees and so on, which turns a
// flat toward +x.
Faces _lantern_shell(double z0, double z1, double r, double rb, int seg, double bulge) {
  Faces faces;
  // This has to come before ph, which divides by seg, and before the reserve calls, where a
  // negative seg would become a huge size.
  if (seg < 1) return faces;
  const double mid = (z0 + z1) / 2.0, ph = PI / seg;
  auto ring = [&](double rr, double z) {
    Face pts;
    pts.reserve(std::size_t(seg));
    for (int i = 0; i < seg; ++i) {
      const double a = 2.0 * PI * i / seg + ph;
      pts.push_back({rr * std::cos(a), rr * std::sin(a), z});
    }
    return pts;
  };
  const Face lo = ring(r * rb, z0), md = ring(r * bulge, mid), hi = ring(r * rb, z1);
  faces.reserve(2 * std::size_t(seg) + 2);
  for (int i = 0; i < seg; ++i) {
    const int j = (i + 1) % seg;
    // Corners run counterclockwise seen from outside. The rims need opposite orders to face
    // outward too, hence the reversed bottom ring and the unreversed top one.
    faces.push_back({lo[i], lo[j], md[j], md[i]});
    faces.push_back({md[i], md[j], hi[j], hi[i]});
  }
  faces.emplace_back(lo.rbegin(), lo.rend());
  faces.push_back(hi);
  return faces;
}

// Only x shifts the shade, whose axis stays at y = 0. The rim has radius r at z_top - hh and gets
// no face, while the narrow end of 0.18 r is closed.
Faces _shade(double x, double z_top, double r, double hh, int seg) {
  Faces faces;
  if (seg < 1) return faces;
  const double z0 = z_top - hh;
  Face lo, hi;
  for (int i = 0; i < seg; ++i) {
    const double a = 2.0 * PI * i / seg;
    lo.push_back({x + r * std::cos(a), r * std::sin(a), z0});
    hi.push_back({x + r * 0.18 * std::cos(a), r * 0.18 * std::sin(a), z_top});
  }
  faces.reserve(std::size_t(seg) + 1);
  for (int i = 0; i < seg; ++i) {
    const int j = (i + 1) % seg;
    faces.push_back({lo[i], lo[j], hi[j], hi[i]});
  }
  faces.push_back(std::move(hi));
  return faces;
}

// z_top is the glass's own upper edge, not the shade's, so callers place it relative to the
// shade's rim.
Faces _shade_glass(double x, double z_top, double r, int seg) {
  return cone(x, 0.0, r * 0.92, r * 0.46, z_top - r * 0.22, z_top, seg);
}

// ---- Globe, three-globe, box and modern posts -----------------------------------

Groups lamp_post_globe(double w, double l, double h) {
  // The globe's centre is one globe radius above the collar, so the ball rests on it, and the cap
  // starts at the ball's top. With w = l = 400 and h = 3000, R is 200, the collar ends at 2505,
  // the centre is at 2677 and the cap starts at 2849. Changing 0.86 means changing it in all three
  // places.
  const double R = py_min(w, l) / 2.0, z1 = h * 0.8, gz = z1 + h * 0.035 + R * 0.86;
  Faces iron = _post_plinth_round(R, h * 0.075);
  // The pole starts at 0.065 h, below the plinth's top at 0.075 h. The other posts use the same
  // small overlap, which hides the joint without having to cut the solids.
  extend(iron, _post_pole(h * 0.065, z1, R * 0.26, R * 0.15, 12, {{z1 * 0.58, R * 0.22, h * 0.012}}));
  extend(iron, cone(0.0, 0.0, R * 0.42, R * 0.26, z1, z1 + h * 0.035, 12));
  Faces glass = sphere(0.0, 0.0, gz, R * 0.86, 14, 7);
  extend(iron, _post_cap(gz + R * 0.86, R * 0.32, h * 0.03, R * 0.13));
  return finish_groups({{C_POST_IRON, &iron, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_globe3(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, z1 = h * 0.58, r = R * 0.4;
  Faces metal = _post_plinth_round(R * 0.62, h * 0.085);
  extend(metal, _post_pole(h * 0.075, z1, R * 0.17, R * 0.12));
  extend(metal, cyl_x(-R * 0.68, R * 0.68, 0.0, z1, R * 0.055, 10));
  extend(metal, cylinder(0.0, 0.0, R * 0.06, z1, z1 + h * 0.05, 10));
  Faces glass;
  const double globes[3][2] = {{-R * 0.68, z1}, {0.0, z1 + h * 0.05}, {R * 0.68, z1}};
  // dz is the height of the support's axis or end, and the sphere's centre goes r + 0.05 R above
  // it. On the outer two this puts the lowest point just under the top of the arm, whose radius is
  // 0.055 R.
  for (const auto& [dx, dz] : globes) extend(glass, sphere(dx, 0.0, dz + r + R * 0.05, r, 12, 6));
  return finish_groups({{C_POST_ALU, &metal, "chrome"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_box(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, a = R * 0.86, z0 = h * 0.74, z1 = h * 0.92;
  Faces frame = _post_plinth_square(w * 0.86, h * 0.07);
  extend(frame, box(-a * 0.32, -a * 0.32, h * 0.06, a * 0.32, a * 0.32, z0));
  extend(frame, box(-a, -a, z0, a, a, z0 + h * 0.012));
  extend(frame, box(-a, -a, z1, a, a, z1 + h * 0.012));
  // The -x and -y panels pass their larger corner first, so they wind the other way.
  for (const double sx : {-1.0, 1.0}) {
    extend(frame, box(sx * a * 0.88, -a, z0, sx * a, a, z1));
    extend(frame, box(-a, sx * a * 0.88, z0, a, sx * a, z1));
  }
  // Four segments and no crown make a plain pyramid roof, set on top of the upper plate.
  extend(frame, _post_cap(z1 + h * 0.012, a * 1.14, h * 0.03, 0.0, 4));
  Faces glass = box(-a * 0.86, -a * 0.86, z0 + h * 0.012, a * 0.86, a * 0.86, z1);
  return finish_groups({{C_POST_IRON, &frame, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_modern(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, z1 = h * 0.93, hx = R * 0.86, hy = R * 0.3;
  Faces alu = _post_plinth_round(R * 0.55, h * 0.045);
  extend(alu, cylinder(0.0, 0.0, R * 0.14, h * 0.04, z1, 12));
  extend(alu, box(-hx, -hy, z1, hx, hy, z1 + h * 0.045));
  // The lens hangs below the head and is slightly smaller in x and y, so it reads as a panel in
  // the underside. The pole runs up through it to z1.
  Faces glass = box(-hx * 0.9, -hy * 0.86, z1 - h * 0.014, hx * 0.9, hy * 0.86, z1);
  return finish_groups({{C_POST_ALU, &alu, "alu"}, {C_POST_GLASS_C, &glass, "lamp_glow_c"}});
}

// ---- Street lamps, lantern posts and low garden lights ------------------------------

Groups lamp_post_arm(double w, double l, double h) {
  // S comes from the longer side and B from the shorter, so swapping w and l gives the same post
  // with its arm still along +x. B is capped at 0.42 S to keep the foot and head in proportion on
  // squarish footprints: 1200 by 400 gives S = 600, B = 200, xh = 552, while 400 by 400 gives B =
  // 84.
  const double S = py_max(w, l) / 2.0, B = py_min(py_min(w, l) / 2.0, S * 0.42), xh = S - B * 0.24;
  const double z1 = h * 0.88, zg = z1 + B * 0.16;
  Faces steel = _post_plinth_round(B, h * 0.055);
  extend(steel, cone(0.0, 0.0, B * 0.58, B * 0.36, h * 0.05, z1, 12));
  // The arm begins at 0.3 B, inside the pole's top radius of 0.36 B, and ends 0.2 B short of the
  // head's axis, within the shade.
  extend(steel, cyl_x(B * 0.3, xh - B * 0.2, 0.0, z1, B * 0.24, 10));
  extend(steel, _shade(xh, zg, B * 0.9, h * 0.05));
  // The shade's rim is at zg - 0.05 h. The glass starts 0.13 B above it and is 0.163 B high, so
  // about 0.033 B shows below the rim.
  Faces glass = _shade_glass(xh, zg - h * 0.05 + B * 0.13, B * 0.74);
  return finish_groups({{C_POST_IRON, &steel, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_dual(double w, double l, double h) {
  const double S = py_max(w, l) / 2.0, B = py_min(py_min(w, l) / 2.0, S * 0.34), xh = S - B * 0.26;
  const double z1 = h * 0.9, zg = z1 + B * 0.15;
  Faces steel = _post_plinth_round(B, h * 0.05);
  extend(steel, cone(0.0, 0.0, B * 0.62, B * 0.38, h * 0.045, z1, 12));
  extend(steel, cyl_x(-xh + B * 0.18, xh - B * 0.18, 0.0, z1, B * 0.22, 10));
  Faces head = _shade(xh, zg, B * 0.84, h * 0.046);
  Faces glass = _shade_glass(xh, zg - h * 0.046 + B * 0.12, B * 0.68);
  // The -x head and lens mirror the +x ones point for point (so they wind the other way).
  Faces head_m = mirror_x(head), glass_m = mirror_x(glass);
  // Both mirrored copies are taken before this move, since head must not be read once its faces
  // have gone into steel.
  extend(steel, std::move(head));
  extend(steel, std::move(head_m));
  extend(glass, std::move(glass_m));
  return finish_groups({{C_POST_IRON, &steel, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_chinese(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, a = R * 0.58, z0 = h * 0.7, z1 = h * 0.92;
  Faces body = _post_plinth_square(w * 0.78, h * 0.075);
  extend(body, box(-a, -a, h * 0.06, a, a, z0));
  extend(body, box(-a * 1.3, -a * 1.3, z0, a * 1.3, a * 1.3, z0 + h * 0.014));
  extend(body, box(-a * 1.3, -a * 1.3, z1, a * 1.3, a * 1.3, z1 + h * 0.014));
  extend(body, _post_cap(z1 + h * 0.014, a * 1.6, h * 0.035, R * 0.11, 6));
  Faces glass = _lantern_shell(z0 + h * 0.014, z1, a * 1.26, 0.52, 6);
  return finish_groups({{C_POST_RED, &body, "ceramic"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_lantern(double w, double l, double h) {
  // The lantern's height follows r, not h, so the overall height depends on the footprint too. For
  // w = l = 400 and h = 2400, r is 148, the glass runs from 1896 to 2155 and the cap disc ends
  // near 2174.
  const double R = py_min(w, l) / 2.0, r = R * 0.74, z1 = h * 0.76, zl = z1 + h * 0.03;
  Faces iron = _post_plinth_round(R * 0.52, h * 0.07);
  extend(iron, _post_pole(h * 0.06, z1, R * 0.17, R * 0.12));
  extend(iron, cone(0.0, 0.0, R * 0.12, R * 0.3, z1, zl, 8));
  Faces glass = _lantern_shell(zl, zl + r * 1.75, r, 0.44, 8);
  extend(iron, cylinder(0.0, 0.0, R * 0.12, zl + r * 1.75, zl + r * 1.88, 8));
  return finish_groups({{C_POST_IRON, &iron, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_ornate(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, r = R * 0.7, bar = R * 0.045, z0 = h * 0.64, z1 = h * 0.9;
  Faces iron = _post_plinth_round(R * 0.72, h * 0.095);
  extend(iron, _post_pole(h * 0.085, z0, R * 0.22, R * 0.16, 12, {{h * 0.28, R * 0.2, h * 0.01}}));
  for (const double rr : {r, r * 0.56})
    for (int i = 0; i < 6; ++i) {
      // The pi / 6 phase matches the half step of the six-sided _lantern_shell, so the outer bars
      // stand at the glass's corners. Changing the number of bars or sides means changing both.
      const double a = 2.0 * PI * i / 6.0 + PI / 6.0;
      extend(iron, cone(rr * std::cos(a), rr * std::sin(a), bar, bar, z0, z1, 4));
    }
  extend(iron, box(-r, -r, z0, r, r, z0 + h * 0.01));
  extend(iron, box(-r, -r, z1, r, r, z1 + h * 0.01));
  extend(iron, _post_cap(z1 + h * 0.01, r * 1.06, h * 0.045, R * 0.1, 6));
  Faces glass = _lantern_shell(z0 + h * 0.01, z1, r * 0.94, 0.62, 6);
  return finish_groups({{C_POST_IRON, &iron, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_bollard(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, z0 = h * 0.44, z1 = h * 0.78;
  Faces body = _post_plinth_round(R, h * 0.11);
  extend(body, cone(0.0, 0.0, R * 0.6, R * 0.56, h * 0.1, z0, 14));
  extend(body, cone(0.0, 0.0, R * 0.62, R * 0.58, z1, h * 0.94, 14));
  extend(body, _post_cap(h * 0.94, R * 0.76, h * 0.055, R * 0.12, 14));
  // No pole runs through the light: the glass fills the whole space from z0 to z1 and is all that
  // joins the lower column to the upper one.
  Faces glass = cylinder(0.0, 0.0, R * 0.6, z0, z1, 14);
  return finish_groups({{C_POST_IRON, &body, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

Groups lamp_post_solar(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, z1 = h * 0.78;
  Faces alu = _post_plinth_round(R * 0.6, h * 0.06);
  extend(alu, cylinder(0.0, 0.0, R * 0.16, h * 0.055, z1, 12));
  extend(alu, box(-R * 0.34, -R * 0.34, z1, R * 0.34, R * 0.34, z1 + h * 0.018));
  Faces cell = slab_xz(-R * 1.06, z1 + h * 0.018, R * 1.06, z1 + h * 0.07, -R * 0.56, R * 0.56, R * 0.05);
  // The glass is a sleeve round the pole, ending 0.005 h below the bracket plate.
  Faces glass = cone(0.0, 0.0, R * 0.36, R * 0.3, z1 - h * 0.06, z1 - h * 0.005, 12);
  return finish_groups(
      {{C_POST_ALU, &alu, "alu"}, {C_SOLAR_CELL, &cell, "solar"}, {C_POST_GLASS_C, &glass, "lamp_glow_c"}});
}

Groups lamp_post_mushroom(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0, z1 = h * 0.8;
  Faces body = _post_plinth_round(R * 0.68, h * 0.075);
  // The pole stops level with the shade's rim, at z1 - 0.09 h. For w = l = 300 and h = 800 that is
  // 568, inside the glass, which spans about 551 to 580.
  extend(body, cone(0.0, 0.0, R * 0.24, R * 0.18, h * 0.07, z1 - h * 0.09, 12));
  extend(body, _shade(0.0, z1 + h * 0.01, R * 0.98, h * 0.1, 16));
  Faces glass = _shade_glass(0.0, z1 - h * 0.075, R * 0.88, 16);
  return finish_groups({{C_POST_IRON, &body, "metal_dark"}, {C_POST_GLASS, &glass, "lamp_glow"}});
}

}  // namespace orvu::furgen
