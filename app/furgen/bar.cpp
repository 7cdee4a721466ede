/*
 * Builds four pieces of bar furniture as coloured mesh groups, in millimetres, with the origin at
 * the centre of the footprint, z = 0 on the floor and the front facing +y. Each generator derives
 * half sizes from w, l and h, collects boxes and cylinders into one face list per material, and
 * then moves those lists into groups, so geometry has to be added before that last step. Bottles
 * go through a ColourFaces store keyed by colour, which is emitted after the other groups. Doors,
 * bottle rows and the foot rail come from shared helpers that append to the caller's lists.
 */
#include "furgen/bar.h"

#include "furgen/catalogue.h"
#include "furgen/shelves_desks.h"

namespace orvu::furgen {

namespace {
// Two wooden leaves, the left one first, each followed by its bar handle near
// the outer end: 40 mm long, 26 mm in from the leaf's outer edge.
void wood_doors(Faces& wood, Faces& metal, const Pt2 (&leaves)[2], double y0, double y1, double z0, double z1,
                double hy, double hz) {
  for (int k = 0; k < 2; ++k) {
    const double xa = leaves[k][0], xb = leaves[k][1];
    extend(wood, box(xa, y0, z0, xb, y1, z1));
    // Measured from the outer edge, xa on the left leaf and xb on the right, so the handles mirror
    // each other: leaves -366..0 and 0..366 give handles at -340..-300 and 300..340.
    const double a = k == 0 ? xa + 26 : xb - 66, b = k == 0 ? xa + 66 : xb - 26;
    extend(metal, cyl_x(a, b, hy, hz, 8, 12));
  }
}

// Four bottles across a row at fractions of hw, red, green, red, green.
void bottle_row(ColourFaces& bottles, const double (&fx)[4], double hw, double zc, double y0, double y1) {
  for (int i = 0; i < 4; ++i) {
    auto [col, faces] = _wine_bottle(fx[i] * hw, zc, y0, y1, i % 2 == 1 ? C_BOTTLE : C_BOTTLE_RED);
    extend(bottles[col], std::move(faces));
  }
}

// A tubular foot rail in front of the piece (axis 40 mm past the front edge,
// 250 mm up) on two brackets 150 mm in from the ends.
void foot_rail(Faces& metal, double x0, double x1, double hw, double hd, double bracket_y0) {
  extend(metal, cyl_x(x0, x1, hd + 40, 250, 15, 14));
  // Each bracket ends 2 mm past the rail axis, inside the tube of radius 15. bracket_y0 must not
  // lie in front of the body, or the bracket hangs free.
  for (const double s : {-1.0, 1.0})
    extend(metal, box(s * (hw - 150) - 12, bracket_y0, 236, s * (hw - 150) + 12, hd + 42, 264));
}
}  // namespace

// Body, neck and cap are measured back from y1, and the cap starts 6 mm before the neck ends, so
// no gap opens between them. y1 - y0 must exceed 96 or the body has no length; from -195 to 215 it
// is 314 mm long.
std::pair<Rgb, Faces> _wine_bottle(double cx, double z, double y0, double y1, const Rgb& col) {
  Faces faces = cyl_y(y0, y1 - 96, cx, z, 40, 16);
  extend(faces, cyl_y(y1 - 96, y1 - 34, cx, z, 16, 12));
  extend(faces, cyl_y(y1 - 40, y1 - 30, cx, z, 22, 12));
  return {col, std::move(faces)};
}

// Foot, stem and bowl stack downward from z_top, 10, 90 and 96 mm high, so the rim lies at z_top -
// 196 whatever r is; r scales only the widths.
Faces _glass_hung(double cx, double cy, double z_top, double r) {
  Faces faces = cylinder(cx, cy, 0.95 * r, z_top - 10, z_top, 14);
  extend(faces, cylinder(cx, cy, 0.16 * r, z_top - 100, z_top - 10, 10));
  extend(faces, cylinder(cx, cy, r, z_top - 196, z_top - 100, 16));
  return faces;
}

Groups bar_counter(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, plinth = 70, zt = h - 42, bx0 = -hw + 34, bx1 = hw - 34;
  Faces wood, frame, dark;
  extend(wood, box(-hw, -hd, zt, hw, hd, h));
  extend(frame, box(-hw, -hd, zt - 20, hw, hd, zt));
  extend(wood, box(bx0, -hd + 18, plinth, bx1, hd - 18, zt - 20));
  // The front is stepped in depth: with hd = 250 the body ends at y = 232, this panel starts
  // inside it at 230 and ends at 244, and the two posts below reach 250.
  extend(dark, box(bx0 + 60, hd - 20, plinth + 60, bx1 - 60, hd - 6, zt - 60));
  extend(wood, box(-hw + 30, -hd + 10, plinth, -hw + 60, hd, zt - 20));
  extend(wood, box(hw - 60, -hd + 10, plinth, hw - 30, hd, zt - 20));
  extend(frame, box(bx0 + 34, -hd + 40, 0, bx1 - 34, hd - 40, plinth));
  foot_rail(frame, bx0 + 90, bx1 - 90, hw, hd, hd - 20);
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_FRAME, std::move(frame), m["metal_dark"]));
  out.push_back(group(C_DARK, std::move(dark), m["wood_dark"]));
  return std::move(_finish(out));
}

Groups wine_cabinet(double w, double l, double h) {
  // The shelf heights are absolute, so a taller cabinet grows only in its glazed upper part, and h
  // must exceed 1056 + 24 to leave any room there.
  const double hw = w / 2, hd = l / 2, t = 24, plinth = 70, dt = 22, z_low = 520, z_mid = 1030;
  const int rows = 2;
  const double cell = (z_mid - z_low) / rows, dw = (w - 2 * t) / 2 - 10, fw = 36;
  Faces wood, glass, metal;
  ColourFaces bottles;
  extend(wood, box(-hw, -hd, 0, -hw + t, hd, h));
  extend(wood, box(hw - t, -hd, 0, hw, hd, h));
  extend(wood, box(-hw + t, -hd, h - t, hw - t, hd, h));
  extend(wood, box(-hw + t, -hd, plinth - t, hw - t, hd, plinth));
  extend(wood, box(-hw + t, -hd, 0, hw - t, -hd + t, h - t));
  extend(wood, box(-hw + t, -hd + t, z_low - t, hw - t, hd - dt, z_low));
  wood_doors(wood, metal, {{-dw, 0.0}, {0.0, dw}}, hd - dt, hd, plinth + 8, z_low - 16, hd + 14, (plinth + z_low) / 2);
  for (int r = 0; r < rows; ++r) {
    const double z = z_low + cell * r;
    // The lowest row uses the board already built at z_low, so only the upper row adds a shelf,
    // centred on 520 + 255 = 775.
    if (r != 0) extend(wood, box(-hw + t, -hd + t, z - t / 2, hw - t, hd - dt, z + t / 2));
    bottle_row(bottles, {-0.62, -0.21, 0.21, 0.62}, hw, z + cell * 0.42, -hd + 30, hd - 10);
  }
  extend(wood, box(-hw + t, -hd + t, z_mid - t, hw - t, hd - dt, z_mid));
  extend(wood, box(-hw + t, -hd + t, z_mid, hw - t, hd - 20, 1056));
  // The foot is buried in the board that spans 1030 to 1056; the rims hang at 860.
  for (const double f : {-0.66, -0.22, 0.22, 0.66}) extend(glass, _glass_hung(f * hw, -hd + 130, 1056));
  const double z0 = z_mid, z1 = h - t;
  // Shares dw and the y range with the wooden leaves so both pairs line up. It is handed the three
  // face lists, so it must run before they are moved into groups.
  _glass_doors({.dw = dw, .gy0 = hd - dt, .gy1 = hd, .z0 = z0, .z1 = z1, .fw = fw, .knob_z = (z0 + z1) / 2}, wood,
               glass, metal);
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_WALNUT, std::move(wood), m["wood_dark"]));
  out.push_back(group(C_GLASS, std::move(glass), m["glass"]));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  std::move(bottles).emit(out, m["glass"]);
  return std::move(_finish(out));
}

Groups wine_rack(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, t = 20, plinth = 60, th = 18;
  const int n = 5;
  const double step = (h - t - plinth - 40) / n, x0 = -hw + t, x1 = hw - t, yb = -hd + 18, yf = hd - 18;
  Faces wood, metal;
  ColourFaces bottles;
  extend(wood, box(-hw, -hd, 0, -hw + t, hd, h));
  extend(wood, box(hw - t, -hd, 0, hw, hd, h));
  extend(wood, box(-hw, -hd, h - t, hw, hd, h));
  extend(wood, box(-hw, -hd, 0, hw, hd, plinth));
  for (int i = 0; i < n; ++i) {
    // The shelves slope down toward the front; the bottles lie level and cut into them.
    const double z = plinth + 30 + step * i, zf = z, zb = z + 38;
    extend(wood, sweep_x({{yb, zb - th / 2}, {yf, zf - th / 2}, {yf, zf + th / 2}, {yb, zb + th / 2}}, x0, x1));
    extend(metal, box(x0, yf - 4, zf, x1, yf + 6, zf + 30));
    for (const double cx : {-0.5 * hw, 0.5 * hw}) {
      // The axis is 44 above zf and the radius 40, so the underside is at zf + 4, while the shelf
      // top runs from zf + 9 in front to zf + 47 behind.
      auto [col, faces] = _wine_bottle(cx, zf + 44, -hd + 26, hd - 6, i % 2 == 1 ? C_BOTTLE_RED : C_BOTTLE);
      extend(bottles[col], std::move(faces));
    }
  }
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_OAK, std::move(wood), m["wood_light"]));
  out.push_back(group(C_FRAME, std::move(metal), m["metal_dark"]));
  std::move(bottles).emit(out, m["glass"]);
  return std::move(_finish(out));
}

Groups bar_cabinet(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2, top = 40, plinth = 70, zt = h - top, z_door = 520;
  // The leaves are hung from the outer sides, which leaves a 24 mm gap in the middle: for w = 1200
  // they cover -574..-12 and 12..574.
  const double bx0 = -hw + 26, bx1 = hw - 26, t = 22, dw = (bx1 - bx0) / 2 - 12;
  const int rows = 2;
  const double cell = (zt - z_door) / rows;
  Faces wood, metal, stone;
  ColourFaces bottles;
  extend(stone, box(-hw, -hd, zt, hw, hd, h));
  extend(wood, box(bx0, -hd + 16, plinth, bx0 + t, hd - 16, zt));
  extend(wood, box(bx1 - t, -hd + 16, plinth, bx1, hd - 16, zt));
  extend(wood, box(bx0 + t, -hd + 16, zt - t, bx1 - t, hd - 16, zt));
  extend(wood, box(bx0 + t, -hd + 16, plinth - t, bx1 - t, hd - 16, plinth));
  extend(wood, box(bx0, -hd + 16, 0, bx1, -hd + 40, plinth));
  wood_doors(wood, metal, {{bx0, bx0 + dw}, {bx1 - dw, bx1}}, hd - 20, hd, plinth + 10, z_door - 16, hd + 12,
             (plinth + z_door) / 2);
  extend(wood, box(bx0 + t, -hd + 16, plinth, bx1 - t, -hd + 40, zt));
  for (int r = 0; r < rows; ++r) {
    const double z = z_door + cell * r;
    if (r != 0)
      extend(wood, box(bx0, -hd + 40, z - 9, bx1, hd - 16, z + 9));
    else
      extend(wood, box(bx0, -hd + 40, z_door, bx1, hd - 16, z_door + 18));
    bottle_row(bottles, {-0.6, -0.2, 0.2, 0.6}, hw, z + cell * 0.44, -hd + 70, hd - 20);
  }
  foot_rail(metal, bx0 + 80, bx1 - 80, hw, hd, hd - 16);
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_WALNUT, std::move(wood), m["wood_dark"]));
  out.push_back(group(C_STONE, std::move(stone), m["ceramic"]));
  out.push_back(group(C_FRAME, std::move(metal), m["metal_dark"]));
  std::move(bottles).emit(out, m["glass"]);
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
