// The vanity building blocks (cabinet, counter tops, basins, faucet, mirrors,
// the cabinet above a vanity) and the stand-alone bathroom mirror cabinet.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

namespace orvu::furgen {

using num::py_max;
using num::py_min;

// Coordinates put x around the centre, the back at y = -hd, the front at y = hd and the floor at z
// = 0. Body, fronts and handles come back as separate lists because a group takes one colour and
// one material. No top panel is built: the carcass stays open at ztop.
std::tuple<Faces, Faces, Faces> _vanity_cab(double w, double d, double ztop, const Rgb& body_col,
                                            const mesh::MatPreset& body_mat, const Rgb& front_col,
                                            const mesh::MatPreset& front_mat, const Rgb& metal_col,
                                            const mesh::MatPreset& metal_mat, int doors, int drawers,
                                            double kick, double t) {
  const double hw = w / 2.0, hd = d / 2.0;
  Faces body, front, metal;
  // The plinth stops t short of the front, which gives the toe recess; the panels that follow all
  // start at kick.
  extend(body, box(-hw, -hd, 0.0, hw, hd - t, kick));
  extend(body, box(-hw, -hd, kick, -hw + t, hd, ztop));
  extend(body, box(hw - t, -hd, kick, hw, hd, ztop));
  extend(body, box(-hw + t, -hd, kick, hw - t, -hd + t, ztop));
  extend(body, box(-hw + t, -hd + t, kick, hw - t, hd, kick + t));
  const double dy0 = hd - t - 6.0, dy1 = hd;
  if (drawers != 0) {
    // A negative count takes this branch and builds no drawer.
    const double cell = (ztop - kick - t) / double(drawers);
    for (int i = 0; i < drawers; ++i) {
      // Each drawer front sits 4 above its cell's floor and ends 6 below the next cell. With ztop
      // 800, kick 100, t 20 and two drawers, cell is 340 and the fronts span 124 to 454 and 464 to
      // 794, a gap of 10.
      const double z0 = kick + t + cell * i + 4.0;
      extend(front, box(-hw + t + 8.0, dy0, z0, hw - t - 8.0, dy1, z0 + cell - 10.0));
      // The bar's axis lies 5 behind the front plane with radius 8, so it shows by 3.
      extend(metal, cyl_x(-hw * 0.3, hw * 0.3, dy1 - 5.0, z0 + cell * 0.55, 8.0, 12));
    }
  } else {
    // Zero drawers with zero or negative doors still gives one door, which also keeps the division
    // below valid.
    const int n = py_max(1, doors);
    // The doors share the inner width after 6 is taken for each gap between neighbours. For w 800,
    // t 20 and two doors, dw is 377, and the doors run from -380 to -3 and from 3 to 380.
    const double dw = (w - 2.0 * t - 6.0 * (n - 1)) / double(n);
    for (int i = 0; i < n; ++i) {
      const double xa = -hw + t + (dw + 6.0) * i;
      extend(front, box(xa, dy0, kick + t + 8.0, xa + dw, dy1, ztop - 8.0));
      extend(metal, cyl_x(xa + dw * 0.5 - 40.0, xa + dw * 0.5 + 40.0, dy1 - 5.0, ztop - 120.0, 7.0, 12));
    }
  }
  return {std::move(body), std::move(front), std::move(metal)};
}

Outline _oval_pts(double cx, double cy, double rx, double ry, int seg) {
  return ellipse(cx, cy, rx, ry, seg);
}

// Returns centre x, centre y and the two half sizes, not full sizes. The centre is moved a tenth
// of the depth toward the front, away from the faucet at the back. Every kind other than "square"
// gets the oval limits: w 900 and d 500 give 288 by 160, against 240 by 160 for "square".
std::array<double, 4> _basin_size(double w, double d, std::string_view kind) {
  const double cx = 0.0, cy = d * 0.1;
  if (kind == "square") return {cx, cy, py_min(w * 0.3, 240.0), py_min(d * 0.32, 170.0)};
  return {cx, cy, py_min(w * 0.32, 290.0), py_min(d * 0.32, 172.0)};
}

// The slab rests on zt and reaches past the cabinet by side, back and front. A hole is given as
// {x0, y0, x1, y1} in cabinet coordinates; with one, r has no effect and the slab is made of plain
// boxes.
Faces _vanity_top(double w, double d, double zt, double t, double side, double back, double front,
                  std::optional<std::array<double, 4>> hole, double r) {
  const double hw = w / 2.0, hd = d / 2.0;
  const double x0 = -hw - side, x1 = hw + side, y0 = -hd - back, y1 = hd + front, z0 = zt, z1 = zt + t;
  if (!hole) return r > 0.0 ? rbox(x0, y0, z0, x1, y1, z1, r, 4) : box(x0, y0, z0, x1, y1, z1);
  const auto [hx0, hy0, hx1, hy1] = *hole;
  Faces out;
  // The left and right pieces take the full depth and the other two fill the space between them,
  // so no two overlap. A strip of 0.5 or less is dropped instead of becoming a sliver.
  if (hx0 > x0 + 0.5) extend(out, box(x0, y0, z0, hx0, y1, z1));
  if (hx1 < x1 - 0.5) extend(out, box(hx1, y0, z0, x1, y1, z1));
  // The clamping keeps this strip inside the slab when the hole reaches past its left or right
  // edge.
  if (hy0 > y0 + 0.5) extend(out, box(py_max(hx0, x0), y0, z0, py_min(hx1, x1), hy0, z1));
  if (hy1 < y1 - 0.5) extend(out, box(py_max(hx0, x0), hy1, z0, py_min(hx1, x1), y1, z1));
  return out;
}

// Must use the same w, d and kind as _vanity_basin, or cut-out and bowl drift apart. The hole
// clears the half sizes by 12 while the basin's rim extends 18, so the rim laps the slab by 6
// where the oval's axes meet the hole's sides.
Faces _vanity_top_under(double w, double d, double zt, double t, double side, double back, double front) {
  const auto [cx, cy, rx, ry] = _basin_size(w, d, "under");
  return _vanity_top(w, d, zt, t, side, back, front,
                     std::array<double, 4>{cx - rx - 12.0, cy - ry - 12.0, cx + rx + 12.0, cy + ry + 12.0},
                     0.0);
}

// Builds the basin as stacked tiers, each starting at the height where the previous one stops, so
// changing one height means changing its neighbour. Sizes come from _basin_size. An unknown kind
// returns two empty lists.
std::pair<Faces, Faces> _vanity_basin(double w, double d, double ztop, std::string_view kind,
                                      const Rgb& cer_col, const mesh::MatPreset& cer_mat, const Rgb& dark_col,
                                      const mesh::MatPreset& dark_mat) {
  Faces c, k;
  const auto [cx, cy, rx, ry] = _basin_size(w, d, kind);
  const auto oval = [&](double a, double b, int seg, double za, double zb) {
    return prism(_oval_pts(cx, cy, a, b, seg), za, zb);
  };
  const auto square = [&](double a, double b, double rr, double za, double zb) {
    return rbox(cx - a, cy - b, za, cx + a, cy + b, zb, rr, 4);
  };
  // "under" is the one kind that goes below ztop; its rim spans from 16 below to 8 above it.
  if (kind == "under") {
    extend(c, oval(rx + 18.0, ry + 18.0, 30, ztop - 16.0, ztop + 8.0));
    extend(c, oval(rx, ry, 30, ztop - 150.0, ztop - 4.0));
    extend(c, oval(rx * 0.74, ry * 0.74, 26, ztop - 176.0, ztop - 150.0));
    extend(k, oval(rx * 0.34, ry * 0.34, 20, ztop - 180.0, ztop - 176.0));
  } else if (kind == "over") {
    extend(c, oval(rx, ry, 30, ztop, ztop + 118.0));
    extend(c, oval(rx * 0.8, ry * 0.8, 26, ztop + 118.0, ztop + 128.0));
    extend(k, oval(rx * 0.66, ry * 0.66, 22, ztop + 128.0, ztop + 134.0));
  } else if (kind == "square") {
    const double hw2 = rx, hd2 = ry;
    extend(c, square(hw2, hd2, 30.0, ztop, ztop + 112.0));
    extend(c, square(hw2 * 0.78, hd2 * 0.78, 22.0, ztop + 112.0, ztop + 124.0));
    extend(k, square(hw2 * 0.6, hd2 * 0.6, 16.0, ztop + 124.0, ztop + 130.0));
  }
  return {std::move(c), std::move(k)};
}

// The column, the outlet and the spout's axis all share the height ztop + 130, and the spout's
// length of 84 is also the outlet's offset. Change these numbers together or the parts separate.
Faces _vanity_faucet(double d, double ztop, const Rgb& chrome, const mesh::MatPreset& chrome_mat) {
  const double cy = -d / 2.0 + 44.0;
  Faces out = cylinder(0.0, cy, 16.0, ztop, ztop + 130.0, 16);
  extend(out, cylinder(0.0, cy + 84.0, 12.0, ztop + 104.0, ztop + 130.0, 14));
  extend(out, cyl_y(cy, cy + 84.0, 0.0, ztop + 130.0, 14.0, 14));
  extend(out, cyl_x(-44.0, 44.0, cy, ztop + 78.0, 9.0, 12));
  return out;
}

std::tuple<Faces, Faces, Faces> _mirror_round(double w, double d, double z0, double z1, const Rgb& mir_col,
                                              const mesh::MatPreset& mir_mat, std::optional<Rgb> frame,
                                              const mesh::MatPreset* frame_mat, bool led) {
  const double hd = d / 2.0;
  // The radius is limited by the width and by half the height range. For w 800 and z from 1000 to
  // 1800 it is min(272, 400) = 272, centred at 1400.
  const double r = py_min(w * 0.34, (z1 - z0) / 2.0);
  const double zc = (z0 + z1) / 2.0;
  const int seg = 40;
  // An x-z circle around (0, zc), starting on +x and turning toward +z.
  const auto disc = [&](double rr) { return ellipse(0.0, zc, rr, rr, seg); };
  Faces m, f, g;
  // The discs overlap in depth, and their fronts step forward at 14, 20 and 30 from the back. Each
  // larger disc therefore shows as a ring around the one before it.
  if (led) extend(g, prism_xz(disc(r + 22.0), -hd, -hd + 14.0));
  if (frame) extend(f, prism_xz(disc(r + 12.0), -hd + 6.0, -hd + 20.0));
  extend(m, prism_xz(disc(r), -hd + 12.0, -hd + 30.0));
  return {std::move(m), std::move(f), std::move(g)};
}

std::tuple<Faces, Faces, Faces> _mirror_rect(double w, double d, double z0, double z1, const Rgb& mir_col,
                                             const mesh::MatPreset& mir_mat, std::optional<Rgb> frame,
                                             const mesh::MatPreset* frame_mat, bool led) {
  // The glass takes 88 percent of the width. The LED panel adds 18 per side, so it stays within w
  // from w = 300 upward: there hw is 150, mw is 132 and 132 + 18 = 150.
  const double hw = w / 2.0, hd = d / 2.0, yc = -hd + 22.0, mw = hw * 0.88;
  Faces m, f, g;
  if (led) extend(g, box(-mw - 18.0, yc - 14.0, z0 - 8.0, mw + 18.0, yc + 14.0, z1 + 8.0));
  // The frame's front stays 10 mm behind the glass's front (as the round
  // mirror's frame disc does); an opaque frame enclosing the glass would hide it.
  if (frame) extend(f, box(-mw - 10.0, yc - 16.0, z0 - 2.0, mw + 10.0, yc + 4.0, z1 + 2.0));
  extend(m, box(-mw, yc - 14.0, z0, mw, yc + 14.0, z1));
  return {std::move(m), std::move(f), std::move(g)};
}

// The body is always 130 deep, measured from the back at -d / 2, so a deeper vanity does not
// deepen it. The range z0 to z1 is the height above the floor.
std::tuple<Faces, Faces, Faces, Faces> _mirror_cabinet(double w, double d, double z0, double z1,
                                                       const Rgb& body_col, const mesh::MatPreset& body_mat,
                                                       const Rgb& mir_col, const mesh::MatPreset& mir_mat,
                                                       const Rgb& metal_col, const mesh::MatPreset& metal_mat,
                                                       const Rgb& led_col, const mesh::MatPreset& led_mat) {
  const double hw = w / 2.0, hd = d / 2.0, t = 18.0, depth = 130.0, yb = -hd;
  Faces body, mirror, metal, glow;
  extend(body, box(-hw, yb, z0, -hw + t, yb + depth, z1));
  extend(body, box(hw - t, yb, z0, hw, yb + depth, z1));
  extend(body, box(-hw + t, yb, z0, hw - t, yb + t, z1));
  extend(body, box(-hw + t, yb, z1 - t, hw - t, yb + depth, z1));
  extend(body, box(-hw + t, yb + t, z0, hw - t, yb + depth, z0 + t));
  const double my0 = yb + depth - 6.0, my1 = yb + depth + 8.0;
  // Leaves 3 beside each side panel and 6 between the doors. For w 800, half is 379, so the doors
  // run from -379 to -3 and from 3 to 379.
  const double half = (w - 2 * t) / 2.0 - 3.0;
  for (const double sx : {-1.0, 1.0}) {
    const double xa = sx < 0 ? -half : 3.0, xb = sx < 0 ? -3.0 : half;
    extend(mirror, box(xa, my0, z0 + t + 24.0, xb, my1, z1 - t - 24.0));
    extend(metal, cyl_y(my1 - 6.0, my1 + 4.0, sx * 34.0, (z0 + z1) / 2.0, 8.0, 12));
  }
  // Straddles the cabinet's underside by 8 each way, so its lower half shows beneath the bottom
  // panel. The 60 taken off each end needs w above 120.
  extend(glow, box(-hw + 60.0, yb + depth - 40.0, z0 - 8.0, hw - 60.0, yb + depth + 6.0, z0 + 8.0));
  return {std::move(body), std::move(mirror), std::move(metal), std::move(glow)};
}

// Unlike _mirror_cabinet, this one starts at z = 0, takes its depth from l and returns finished
// groups.
Groups mirror_cabinet(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, t = 22.0;
  Faces body, mirror, metal, glow;
  extend(body, box(-hw, -hd, 0.0, -hw + t, hd, h));
  extend(body, box(hw - t, -hd, 0.0, hw, hd, h));
  extend(body, box(-hw + t, -hd, 0.0, hw - t, -hd + t, h));
  extend(body, box(-hw + t, -hd, h - t, hw - t, hd, h));
  extend(body, box(-hw + t, -hd + t, 0.0, hw - t, hd, t));
  // The doors stand 8 beyond the body's front, and the knobs reach 5 further, so the geometry
  // extends 13 past l / 2.
  const double my0 = hd - 8.0, my1 = hd + 8.0;
  const double half = (w - 2 * t) / 2.0 - 3.0;
  for (const double sx : {-1.0, 1.0}) {
    const double xa = sx < 0 ? -half : 3.0, xb = sx < 0 ? -3.0 : half;
    extend(mirror, box(xa, my0, t + 34.0, xb, my1, h - t - 34.0));
  }
  for (const double sx : {-1.0, 1.0})
    extend(metal, cyl_y(my1 - 8.0, my1 + 5.0, sx * 34.0, (h - t) / 2.0 + 50.0, 9.0, 12));
  extend(glow, box(-hw + 70.0, hd - 46.0, t - 6.0, hw - 70.0, hd + 12.0, t + 12.0));
  const MatTable& m = MAT();
  Groups out;
  // Moving empties the face lists, so no geometry can be added after this point.
  out.push_back(group(C_WHITE, std::move(body), m["plastic"]));
  out.push_back(group(C_MIRROR, std::move(mirror), m["glass"]));
  out.push_back(group(C_BRASS, std::move(metal), m["metal_brass"]));
  out.push_back(group(C_LED, std::move(glow), m["led"]));
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
