// Wall TVs, projection walls, projectors and their mounts: boxes, rounded
// boxes and cylinders of the kernel, each appended to its face list in order.

#include "furgen/tv_projection.h"

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/dining_groups.h"
#include "furgen/openings.h"
#include "furgen/tv_bath.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;
}  // namespace

// ---- Wall TV -------------------------------------------------------------------

Groups tv_wall(double w, double l, double h, std::string_view kind) {
  // The set is layered from the wall outwards: shell, then frame, then the panel set into the
  // frame's front. bez is the border at the sides and top, low the deeper one at the bottom, and
  // together they fix the screen opening. A classic set of 1450 by 840 gets a screen from x = -709
  // to 709 and z = 30 to 824.
  const bool slim = kind == "slim", art = kind == "art";
  const double hw = w / 2.0, hd = l / 2.0;
  const double shell_t = slim ? 16.0 : 26.0;
  const double bez = slim ? 8.0 : art ? 30.0 : 16.0;
  const double low = slim ? 16.0 : art ? 52.0 : 30.0;
  const double yf = hd - 1.2;
  const double panel_y1 = art ? hd - 3.2 : hd;
  Faces shell = box(-hw + 16.0, -hd, 24.0, hw - 16.0, -hd + shell_t, h - 24.0);
  Faces frame = box(-hw, -hd + shell_t, 0.0, hw, yf, h);
  Faces panel = box(-hw + bez, yf - 2.0, low, hw - bez, panel_y1, h - bez);
  Faces glow = box(-15.0, yf - 1.0, 0.3 * low, 15.0, panel_y1, 0.3 * low + 9.0);
  Faces metal, wood;
  if (slim) {
    extend(metal, box(-hw, yf - 1.8, 0.0, hw, hd, 5.0));
    extend(metal, box(-hw, yf - 1.8, h - 5.0, hw, hd, h));
    extend(metal, box(-hw, yf - 1.8, 0.0, -hw + 5.0, hd, h));
    extend(metal, box(hw - 5.0, yf - 1.8, 0.0, hw, hd, h));
  }
  if (art) {
    // The side and top rails are 34 wide against a border of 30, so they cover the panel's edge by
    // 4, while the bottom rail stops exactly at low.
    const double fb = py_max(bez, 34.0);
    extend(wood, box(-hw, hd - 30.0, 0.0, -hw + fb, hd, h));
    extend(wood, box(hw - fb, hd - 30.0, 0.0, hw, hd, h));
    extend(wood, box(-hw, hd - 30.0, h - fb, hw, hd, h));
    extend(wood, box(-hw, hd - 30.0, 0.0, hw, hd, low));
  }
  Groups out = finish_groups({{C_TV_SHELL, &shell, "metal_dark"},
                              {C_TV_BLACK, &frame, "plastic"},
                              {C_TV_PANEL, &panel, "plastic"},
                              {C_TV_METAL, &metal, "metal_dark"},
                              {C_TV_WOOD, &wood, "wood_light"},
                              {C_LED, &glow, "led"}});
  // The picture fills the same opening as the panel. It is emitted after the fixed groups, so
  // their positions in the list do not depend on the kind.
  if (art)
    std::move(_art_scene("landscape", -hw + bez, low, hw - bez, h - bez, hd - 3.0, 3.0))
        .emit(out, MAT()["plastic"]);
  return std::move(_finish(out));
}

// ---- Projection walls ----------------------------------------------------------

std::array<double, 4> _prj_void(double w, double h) {
  // The top edge is placed first and the bottom edge hangs from it: h = 2800 gives z1 = 2240 and
  // z0 = 890, the full nominal height. Below h = 1875 the floor of 150 holds z0 up and the opening
  // shrinks; above 5400 the 0.55 * h bound holds it down and the opening grows.
  const double hw = py_min(PRJ_SCR_W / 2.0, w / 2.0);
  double z1 = py_min(h - 200.0, 0.8 * h);
  const double z0 = py_max(py_min(z1 - PRJ_SCR_H, 0.55 * h), 150.0);
  // If less than 945 of height is left, the top edge may rise to 120 below the wall's top. At h =
  // 1300 the opening 150 to 1040 is only 890 high, so z1 becomes 1180.
  if (z1 - z0 < 0.7 * PRJ_SCR_H) z1 = py_min(h - 120.0, z0 + PRJ_SCR_H);
  return {-hw, hw, z0, z1};
}

Groups tvwall_projection(double w, double l, double h, std::string_view style) {
  const double hw = w / 2.0, y0 = -l / 2.0, py = y0 + 50.0, yb = l / 2.0;
  const auto [vx0, vx1, vz0, vz1] = _prj_void(w, h);
  Faces back = box(-hw, y0, 0.0, hw, py, h);
  Faces scr = box(vx0 + 8.0, py, vz0 + 8.0, vx1 - 8.0, py + 8.0, vz1 - 8.0);
  Faces bez = box(vx0 - 26.0, py + 8.0, vz0 - 26.0, vx1 + 26.0, py + 14.0, vz0);
  extend(bez, box(vx0 - 26.0, py + 8.0, vz1, vx1 + 26.0, py + 14.0, vz1 + 26.0));
  extend(bez, box(vx0 - 26.0, py + 8.0, vz0, vx0, py + 14.0, vz1));
  extend(bez, box(vx1, py + 8.0, vz0, vx1 + 26.0, py + 14.0, vz1));
  Faces led = box(-hw + 40.0, py, vz1 + 46.0, hw - 40.0, py + 6.0, vz1 + 58.0);
  extend(led, box(-hw + 40.0, py, vz0 - 58.0, hw - 40.0, py + 6.0, vz0 - 46.0));
  const MatTable& m = MAT();
  // scr, bez and led are moved from here and must not be used again; back is moved later, once on
  // each style's path.
  Groups out{group(C_PRJ_SCR, std::move(scr), m["plastic"]), group(C_PRJ_FRAME, std::move(bez), m["plastic"]),
             group(C_TVW_LED, std::move(led), m["led"])};
  Faces face;
  if (style == "grille") {
    // The infill stops 90 from the opening where there is room, clear of the light strips, which
    // lie 46 to 58 from it. The py_max keeps the lower box at least 30 high.
    extend(face, box(vx0 + 30.0, py, 120.0, vx1 - 30.0, yb, py_max(150.0, vz0 - 90.0)));
    extend(face, box(vx0 + 30.0, py, vz1 + 90.0, vx1 - 30.0, yb, h - 90.0));
    const std::int64_t g0 = trunc_count(-hw + 40.0), g1 = trunc_count(hw - 40.0);
    // The count is rounded up: w = 4000 gives 3920 / 90, so 44 slats, an upper bound because those
    // across the screen are skipped. Without the test a negative difference could turn into a huge
    // unsigned count.
    if (g1 > g0) reserve_solids(face, std::uint64_t((g1 - g0 + 89) / 90), 6);
    for (std::int64_t gx = g0; gx < g1; gx += 90) {
      const double x = double(gx);
      // A slat is kept only if it clears the opening by 30. With w = 4000 and vx0 = -1200, the one
      // at -1330 ends at -1276 and stays, while the one at -1240 ends at -1186 and is dropped.
      if (x + 54.0 <= vx0 - 30.0 || x >= vx1 + 30.0) extend(face, box(x, py, 120.0, x + 54.0, yb, h - 90.0));
    }
    out.push_back(group(C_TVW_OAK, std::move(back), m["wood_light"]));
    out.push_back(group(C_TVW_SLAT, std::move(face), m["wood_light"]));
    out.push_back(
        group(C_TVW_SHELF, box(-0.34 * hw, py + 8.0, 160.0, 0.34 * hw, yb - 20.0, 300.0), m["wood_dark"]));
    return std::move(_finish(out));
  }
  // The lower and upper panels run the full width and the side panels fit between them, so they
  // meet without overlapping. The 40 leaves room for the 26 of bezel above and below; the 120
  // still does so at the lowest vz0 of 150, where the bezel reaches down to 124.
  const double fz0 = py_max(120.0, vz0 - 40.0);
  extend(face, box(-hw, py, 0.0, hw, yb, fz0));
  extend(face, box(-hw, py, vz1 + 40.0, hw, yb, h));
  extend(face, box(-hw, py, fz0, vx0, yb, vz1 + 40.0));
  extend(face, box(vx1, py, fz0, hw, yb, vz1 + 40.0));
  out.push_back(
      group(C_TVW_SHELF, box(-0.38 * hw, py + 8.0, 170.0, 0.38 * hw, yb - 20.0, 320.0), m["wood_dark"]));
  if (style == "storage") {
    Faces cab = box(-hw + 60.0, py + 8.0, 320.0, vx0 - 40.0, yb - 10.0, h - 120.0);
    extend(cab, box(vx1 + 40.0, py + 8.0, 320.0, hw - 60.0, yb - 10.0, h - 120.0));
    Faces cells;
    for (const auto& [cx0, cx1] : {std::pair{-hw + 90.0, vx0 - 90.0}, std::pair{vx1 + 90.0, hw - 90.0}})
      for (int k = 0; k < 4; ++k) {
        const double z0 = 380.0 + k * (h - 620.0) / 4.0;
        extend(cells, box(cx0, py + 8.0, z0, cx1, py + 40.0, z0 + 18.0));
      }
    out.push_back(group(C_TVW_WALNUT, std::move(cab), m["wood_dark"]));
    out.push_back(group(C_PRJ_FRAME, std::move(cells), m["wood_dark"]));
    out.push_back(group(C_TVW_OAK, std::move(face), m["wood_light"]));
  } else {
    out.push_back(group(C_PRJ_FRAME, std::move(face), m["plastic"]));
  }
  if (style == "frame")
    out.insert(out.begin(), group(C_PRJ_FRAME, std::move(back), m["plastic"]));
  else
    out.insert(out.begin(), group(C_TVW_STONE, std::move(back), m["ceramic"]));
  return std::move(_finish(out));
}

// ---- Projectors ----------------------------------------------------------------

Groups projector_box(double w, double l, double h, std::string_view tone) {
  const double hw = w / 2.0, hd = l / 2.0, zl = 0.42 * h;
  const Rgb body_c = tone == "white" ? C_PRJ_BODY : C_PRJ_DARK;
  Faces body = rbox(-hw, -hd, 12.0, hw, hd, h - 4.0, 14.0, 4);
  Faces dark;
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0})
      extend(dark, cylinder(sx * (hw - 22.0), sy * (hd - 22.0), 10.0, 0.0, 13.0, 12));
  extend(dark, box(-30.0, hd - 2.0, zl - 17.0, 30.0, hd + 24.0, zl + 17.0));
  Faces glass = box(-22.0, hd + 16.0, zl - 12.0, 22.0, hd + 24.0, zl + 12.0);
  extend(dark, box(-34.0, -16.0, h - 4.0, 34.0, 16.0, h));
  // Vents start at 120 and must begin below top: h = 300 gives top = 210, so 120, 150 and 180 on
  // each side. With top at 120 or less there are none, and the test keeps the subtraction from
  // wrapping as unsigned.
  const std::int64_t top = trunc_count(h) - 90;
  if (top > 120) reserve_solids(dark, 2 * std::uint64_t((top - 120 + 29) / 30), 6);
  for (const double sx : {-1.0, 1.0}) {
    const double x0 = sx < 0 ? -hw - 2.0 : hw;
    for (std::int64_t z = 120; z < top; z += 30)
      extend(dark, box(x0, -hd + 26.0, double(z), x0 + 2.0, hd - 26.0, double(z) + 14.0));
  }
  Faces led = box(-hw + 14.0, hd - 1.0, 0.3 * h, -hw + 24.0, hd + 2.0, 0.3 * h + 8.0);
  return finish_groups({{body_c, &body, "plastic"},
                        {C_PRJ_DARK, &dark, "plastic"},
                        {C_PRJ_LENS, &glass, "glass"},
                        {C_LED, &led, "led"}});
}

Groups projector_round(double w, double l, double h) {
  // The sections stack without gaps up to h - 2. The knob then rises 7 above h and the lens
  // housing reaches 16 past r, so the model exceeds the given size there.
  const double r = py_min(w, l) / 2.0, zl = 0.34 * h;
  Faces body = cylinder(0.0, 0.0, r, 16.0, h - 12.0, 24);
  Faces light = cylinder(0.0, 0.0, 0.94 * r, 0.0, 16.0, 24);
  extend(light, cylinder(0.0, 0.0, r, h - 12.0, h - 2.0, 24));
  Faces knob = cylinder(0.0, 0.0, 0.34 * r, h - 2.0, h + 7.0, 14);
  Faces dark = box(-17.0, r - 3.0, zl - 16.0, 17.0, r + 16.0, zl + 16.0);
  extend(dark, std::move(knob));
  Faces glass = box(-12.0, r + 9.0, zl - 11.0, 12.0, r + 16.0, zl + 11.0);
  return finish_groups({{C_PRJ_MESH, &body, "metal_dark"},
                        {C_PRJ_BODY, &light, "plastic"},
                        {C_PRJ_DARK, &dark, "plastic"},
                        {C_PRJ_LENS, &glass, "glass"}});
}

Groups projector_ust(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0;
  Faces body = rbox(-hw, -hd, 14.0, hw, hd, h - 6.0, 12.0, 4);
  Faces dark = box(-hw + 50.0, hd - 26.0, h - 6.0, hw - 50.0, hd + 6.0, h);
  // These slats go on the back face only, with the same rounding up as in projector_box: h = 300
  // gives top = 240 and 8 slats, at 60 to 228.
  const std::int64_t top = trunc_count(h) - 60;
  if (top > 60) reserve_solids(dark, std::uint64_t((top - 60 + 23) / 24), 6);
  for (std::int64_t z = 60; z < top; z += 24)
    extend(dark, box(-hw + 30.0, -hd - 2.0, double(z), hw - 30.0, -hd, double(z) + 10.0));
  Faces glass = box(-hw + 60.0, hd + 2.0, h - 5.0, hw - 60.0, hd + 6.0, h - 1.0);
  Faces led = box(-hw + 20.0, hd - 1.0, 0.35 * h, -hw + 30.0, hd + 2.0, 0.35 * h + 8.0);
  return finish_groups({{C_PRJ_BODY, &body, "plastic"},
                        {C_PRJ_DARK, &dark, "plastic"},
                        {C_PRJ_LENS, &glass, "glass"},
                        {C_LED, &led, "led"}});
}

// ---- Mounts --------------------------------------------------------------------

Groups prj_mount_ceil(double w, double l, double h) {
  // Everything hangs down from h, and zs is where the stem meets the block. The lowest disc ends
  // at zs - 50, which stays above z = 0 only when h is over about 147.
  const double r = py_min(w, l) / 2.0, zs = 0.34 * h;
  Faces light = cylinder(0.0, 0.0, r, h - 24.0, h, 24);
  extend(light, cylinder(0.0, 0.0, 24.0, zs, h - 24.0, 16));
  Faces dark = box(-52.0, -52.0, zs - 36.0, 52.0, 52.0, zs);
  extend(dark, cylinder(0.0, 0.0, 0.58 * r, zs - 50.0, zs - 36.0, 20));
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0})
      extend(dark, cylinder(sx * r * 0.55, sy * r * 0.55, 8.0, h - 22.0, h - 6.0, 10));
  return finish_groups({{C_PRJ_BODY, &light, "plastic"}, {C_PRJ_DARK, &dark, "plastic"}});
}

Groups prj_stand_tripod(double, double, double h) {
  // Width and depth are ignored. The legs and hub have fixed sizes, so h moves only the mast's top
  // and the head, whose upper face is at h - 104. The mast passes through the hub's top at 1060
  // only when h is over 1250.
  constexpr double foot_at = 274.0;  // the feet's distance from the axis
  constexpr double hub_z = 1034.0, hub_r = 58.0;
  // Each leg is one square post, 32 across and turned to its direction, from
  // 2 below the top of its foot straight up into the hub: its top end lies
  // wholly inside the hub, at half the hub's height.
  constexpr double half = 16.0, top_z = hub_z + 13.0, top_at = 36.0;
  Faces dark, feet;
  for (int i = 0; i < 3; ++i) {
    // The legs point to 30, 150 and 270 degrees: two towards the front, one straight back along
    // -y.
    const double th = (120.0 * i + 30.0) * (PI / 180.0);
    const double ux = std::cos(th), uy = std::sin(th);
    auto square = [&](double at) {
      const double cx = at * ux, cy = at * uy;
      Outline o;
      // Each corner is turned by the leg's angle, with a pointing outwards and b sideways. Both
      // ends use the same corner order, so the loft joins matching corners without a twist.
      for (const auto [a, b] : {std::pair{-1.0, -1.0}, std::pair{1.0, -1.0}, std::pair{1.0, 1.0}, std::pair{-1.0, 1.0}})
        o.push_back({cx + half * (a * ux - b * uy), cy + half * (a * uy + b * ux)});
      return o;
    };
    extend(dark, loft(square(foot_at), square(top_at), 34.0, top_z, true, true));
    extend(feet, cylinder(foot_at * ux, foot_at * uy, 24.0, 0.0, 36.0, 12));
  }
  // The outermost top corner is sqrt(52 * 52 + 16 * 16), about 54.4, from the axis, inside the
  // hub's 58. A change that pushes it out stops the build.
  static_assert((top_at + half) * (top_at + half) + half * half < hub_r * hub_r);
  Faces light = cylinder(0.0, 0.0, 14.0, h - 190.0, h - 122.0, 12);
  extend(light, box(-44.0, -44.0, h - 152.0, 44.0, 44.0, h - 104.0));
  extend(light, cylinder(0.0, 0.0, 58.0, h - 122.0, h - 104.0, 18));
  extend(dark, std::move(feet));
  extend(dark, cylinder(0.0, 0.0, 22.0, 40.0, h - 190.0, 16));
  extend(dark, cylinder(0.0, 0.0, hub_r, hub_z, hub_z + 26.0, 16));
  return finish_groups({{C_PRJ_BODY, &light, "plastic"}, {C_PRJ_DARK, &dark, "metal_dark"}});
}

}  // namespace orvu::furgen
