// The boundary-wall kit and the eight boundary walls.

#include "furgen/fences.h"

#include "base/num.h"
#include "furgen/openings.h"

#include <cstdint>
#include <vector>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// One box per post centre, the centres from the balustrades' spacing rule
// with the end posts flush with the wall ends while the run allows it.
void add_posts(Faces& out, double w, double gap, double pw, double y, double z0, double z1) {
  // pw is half a post's width. The inset handed to the spacing rule is capped at a quarter of the
  // run, so the two end insets together take at most half of a short wall: w = 200 with pw = 60
  // gives 50.
  const std::vector<double> xs = _rail_post_xs(w, gap, py_min(pw, w / 2.0 * 0.5));
  reserve_solids(out, xs.size(), 6);
  for (const double x : xs) extend(out, box(x - pw, -y, z0, x + pw, y, z1));
}

// The trims group, then the main one.
Groups two_groups(const Rgb& trim_col, Faces trims, const char* trim_preset, const Rgb& main_col, Faces main,
                  const char* main_preset) {
  Groups g{group(trim_col, std::move(trims), MAT()[trim_preset]),
           group(main_col, std::move(main), MAT()[main_preset])};
  return _finish(g);
}
}  // namespace

// With hw = 500 and r = 8, x = -500 moves in to -492. In a run too short for the member, such as
// hw = 10 with r = 20, every x gives -10.
double _fence_end_x(double x, double hw, double r) { return py_min(py_max(x, -hw + r), hw - r); }

Faces _fence_bands(double w, double l, double z0, double z1, int n, double out, double th) {
  // With the default of 6 the tenth takes over once l passes 60; l = 240 gives 24.
  out = py_max(out, l * 0.1);
  Faces fs;
  // The guard matters because a negative n would turn into a huge unsigned count. With n at or
  // below zero the result is an empty list.
  if (n > 0) reserve_solids(fs, std::uint64_t(n), 6);
  for (int i = 1; i <= n; ++i) {
    // Counting from 1 to n keeps bands off both ends of the range: z0 = 100, z1 = 1000 and n = 2
    // put the centres at 400 and 700.
    const double zc = z0 + (z1 - z0) * i / (n + 1.0);
    extend(fs, box(-w / 2.0, -l / 2.0 - out, zc - th, w / 2.0, l / 2.0 + out, zc + th));
  }
  return fs;
}

Groups fence_brick(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  // Plinth and coping grow with the height but keep a minimum: h = 2000 gives 110 and 70, so the
  // brickwork runs from 110 to 1930.
  const double ph = py_max(80.0, h * 0.055), cap = py_max(50.0, h * 0.035);
  const double z0 = ph, z1 = h - cap, pw = py_max(60.0, l * 0.55);
  Faces trims = box(-hw, -hf - 30.0, 0.0, hw, hf + 30.0, ph);
  extend(trims, box(-hw, -hf - 25.0, z1, hw, hf + 25.0, h));
  extend(trims, _fence_bands(w, l, z0, z1));
  Faces main = box(-hw, -hf, z0, hw, hf, z1);
  // The posts start 6 below the plinth top, so no gap can open at the joint. They stand 26 proud,
  // between the plinth's 30 and the coping's 25, which keeps these faces from falling in one
  // plane. They join the main group to take the brick finish.
  add_posts(main, w, 1400.0, pw, hf + 26.0, ph - 6.0, z1);
  return two_groups(C_FENCE_MORTAR, std::move(trims), "concrete", C_FENCE_BRICK, std::move(main), "brick");
}

Groups fence_stone(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double ph = py_max(90.0, h * 0.06), cap = py_max(60.0, h * 0.04);
  const double z0 = ph, z1 = h - cap, pw = py_max(70.0, l * 0.62);
  Faces trims = box(-hw, -hf - 34.0, 0.0, hw, hf + 34.0, ph);
  extend(trims, box(-hw, -hf - 28.0, z1, hw, hf + 28.0, h));
  extend(trims, _fence_bands(w, l, z0, z1, 3, 5.0, 10.0));
  Faces main = box(-hw, -hf, z0, hw, hf, z1);
  // This wall has a pier at each end only, its centre pw in from the end so that its outer side is
  // flush. The piers sink 4 into the plinth and 6 into the coping; both stand further out than the
  // piers' 24, so the overlaps stay hidden.
  for (const double x : {-hw + pw, hw - pw})
    extend(main, box(x - pw, -hf - 24.0, ph - 4.0, x + pw, hf + 24.0, z1 + 6.0));
  return two_groups(C_FENCE_STONE_D, std::move(trims), "stone", C_FENCE_STONE, std::move(main), "stone");
}

Groups fence_concrete(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double ph = py_max(80.0, h * 0.05), cap = py_max(50.0, h * 0.03);
  const double z0 = ph, z1 = h - cap;
  // Panels are about 1000 wide. The minimum of one keeps the division below valid for a short
  // wall: w = 300 rounds to 0 panels and is raised to 1.
  const std::int64_t n = py_max<std::int64_t>(1, num::round_int(w / 1000.0));
  const double step = w / double(n);
  Faces trims = box(-hw, -hf - 20.0, 0.0, hw, hf + 20.0, ph);
  extend(trims, box(-hw, -hf - 16.0, z1, hw, hf + 16.0, h));
  // A core of half the thickness fills the joints between the panels, so they read as dark grooves
  // instead of slits through the wall.
  extend(trims, box(-hw, -hf * 0.5, z0, hw, hf * 0.5, z1));
  Faces panels;
  reserve_solids(panels, std::uint64_t(n), 6);
  // Each panel gives up 7 at both sides, which leaves joints of 14 between neighbours and 7 at the
  // wall ends.
  for (std::int64_t i = 0; i < n; ++i)
    extend(panels, box(-hw + step * double(i) + 7.0, -hf, z0, -hw + step * double(i + 1) - 7.0, hf, z1));
  return two_groups(C_FENCE_CONC_D, std::move(trims), "concrete", C_FENCE_CONC, std::move(panels),
                    "concrete");
}

Groups fence_wood(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double z0 = py_max(90.0, h * 0.05), z1 = h - py_max(70.0, h * 0.05);
  const double gap = 22.0, tw = py_max(70.0, l * 0.55);
  // The slat count is rounded first and the pitch then fitted to it. For w = 3000 and l = 100, tw
  // is 70 and 2978 / 92 rounds to 32, so the pitch is about 93.1 and a slat about 71.1 wide.
  const std::int64_t n = py_max<std::int64_t>(2, num::round_int((w - gap) / py_max(tw + gap, 1.0)));
  const double step = (w - gap) / double(n), pw = py_max(50.0, l * 0.7);
  Faces trims = box(-hw, -hf - 20.0, 0.0, hw, hf + 20.0, z0);
  // The top rail overlaps the slat ends by 12 and covers them. It ends at least 30 below h, so the
  // posts rise above it.
  extend(trims, box(-hw, -hf - 14.0, z1 - 12.0, hw, hf + 14.0, z1 + 40.0));
  extend(trims, box(-hw, -hf - 14.0, z0 + 40.0, hw, hf + 14.0, z0 + 90.0));
  add_posts(trims, w, 1500.0, pw, hf + 20.0, 0.0, h);
  Faces slats;
  reserve_solids(slats, std::uint64_t(n), 6);
  for (std::int64_t i = 0; i < n; ++i) {
    const double x0 = -hw + gap / 2.0 + step * double(i);
    // Taking the gap off the pitch keeps 22 clear between neighbouring slats, whatever width they
    // come out at.
    extend(slats, box(x0, -hf, z0, x0 + step - gap, hf, z1));
  }
  return two_groups(C_FENCE_WOOD_D, std::move(trims), "wood_dark", C_FENCE_WOOD, std::move(slats),
                    "wood_light");
}

Groups fence_iron(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double ph = py_max(120.0, h * 0.1), r = py_max(5.0, py_min(8.0, l * 0.16));
  // n counts the spaces, so there are n + 1 bars: w = 1500 gives 11 spaces and 12 bars.
  const std::int64_t n = py_max<std::int64_t>(3, num::round_int(w / 140.0));
  const double pw = py_max(45.0, l * 0.9);
  Faces stone = box(-hw, -hf, 0.0, hw, hf, ph);
  extend(stone, box(-hw, -hf - 16.0, ph - 24.0, hw, hf + 16.0, ph));
  Faces iron;
  // Each bar needs 10 faces for its eight-sided cylinder and 9 for its cone.
  reserve_solids(iron, std::uint64_t(n) + 1, 10 + 9);
  for (std::int64_t i = 0; i <= n; ++i) {
    // The clamp uses the cone's radius, the larger of the two, so the tip's base stays inside the
    // run as well as the bar.
    const double x = _fence_end_x(-hw + w * double(i) / double(n), hw, r * 1.05);
    // The bar starts 10 inside the plinth, and the cone takes over exactly where it stops, at h -
    // 70.
    extend(iron, cylinder(x, 0.0, r, ph - 10.0, h - 70.0, 8));
    extend(iron, cone(x, 0.0, r * 1.05, 0.0, h - 70.0, h - 26.0, 8));
  }
  // The upper rail hides the joint between bars and cones; the points still show 14 above it.
  extend(iron, box(-hw, -hf, h - 70.0, hw, hf, h - 40.0));
  extend(iron, box(-hw, -hf, ph + 40.0, hw, hf, ph + 70.0));
  add_posts(iron, w, 1800.0, pw, hf + 22.0, 0.0, h);
  return two_groups(C_FENCE_STONE, std::move(stone), "stone", C_FENCE_IRON, std::move(iron), "metal_dark");
}

Groups fence_lattice(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double ph = py_max(80.0, h * 0.05), cap = py_max(50.0, h * 0.035);
  const double z0 = ph, z1 = h - cap;
  // The solid bands take 24% of the infill at the top and 26% at the bottom. For h = 2000 the
  // infill runs from 100 to 1930, and the uprights between the bands from 611.8 to 1454.8.
  const double tb = (z1 - z0) * 0.24, bb = (z1 - z0) * 0.26;
  const double gy0 = z0 + bb + 36.0, gy1 = z1 - tb - 36.0;
  const std::int64_t n = py_max<std::int64_t>(2, num::round_int(w / 220.0));
  const double step = w / double(n), zc = (gy0 + gy1) / 2.0;
  Faces dark = box(-hw, -hf - 24.0, 0.0, hw, hf + 24.0, ph);
  extend(dark, box(-hw, -hf - 20.0, z1, hw, hf + 20.0, h));
  Faces body = box(-hw, -hf, z0, hw, hf, z0 + bb);
  extend(body, box(-hw, -hf, z1 - tb, hw, hf, z1));
  // The count is n + 1 uprights, one middle rail and n blocks, hence 2n + 2.
  reserve_solids(body, 2 * std::uint64_t(n) + 2, 6);
  for (std::int64_t i = 0; i <= n; ++i) {
    // Uprights are 64 wide, so the first and last are pulled in by 32 to end flush with the wall.
    const double x = py_min(py_max(-hw + step * double(i), -hw + 32.0), hw - 32.0);
    extend(body, box(x - 32.0, -hf * 0.7, gy0, x + 32.0, hf * 0.7, gy1));
  }
  extend(body, box(-hw, -hf * 0.7, zc - 32.0, hw, hf * 0.7, zc + 32.0));
  for (std::int64_t j = 0; j < n; ++j) {
    // Each block sits on the middle rail halfway between two uprights. It is thinner than the
    // rail, which therefore shows in front of it.
    const double xc = -hw + step * (double(j) + 0.5);
    extend(body, box(xc - 46.0, -hf * 0.55, zc - 46.0, xc + 46.0, hf * 0.55, zc + 46.0));
  }
  return two_groups(C_FENCE_CONC_D, std::move(dark), "concrete", C_FENCE_CONC, std::move(body), "concrete");
}

Groups fence_bamboo(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double z0 = py_max(60.0, h * 0.04), zt = h - 60.0, r = py_max(22.0, py_min(34.0, l * 0.3));
  // The pitch is about 1.55 radii, less than a cane's width of two, so neighbours overlap and
  // leave no slits. With r = 30, w = 3000 gives 65 canes about 46.2 apart.
  const std::int64_t n = py_max<std::int64_t>(4, num::round_int(w / (r * 1.55)));
  const double step = w / double(n), zm = z0 + (zt - z0) * 0.45, pw = py_max(38.0, l * 0.55);
  // This rail reaches from 28 below to 22 above the cane tops and so covers their cut ends.
  Faces timber = box(-hw, -hf - 8.0, zt - 28.0, hw, hf + 8.0, zt + 22.0);
  extend(timber, box(-hw, -hf - 8.0, zm, hw, hf + 8.0, zm + 56.0));
  add_posts(timber, w, 1400.0, pw, hf + 10.0, 0.0, h);
  Faces canes;
  reserve_solids(canes, std::uint64_t(n), 8);
  for (std::int64_t i = 0; i < n; ++i)
    extend(canes, cylinder(_fence_end_x(-hw + step * (double(i) + 0.5), hw, r), 0.0, r, z0, zt, 6));
  return two_groups(C_FENCE_WOOD_D, std::move(timber), "wood_dark", C_FENCE_BAMBOO, std::move(canes),
                    "bamboo");
}

Groups fence_tile(double w, double l, double h) {
  const double hw = w / 2.0, hf = l / 2.0;
  const double ph = py_max(100.0, h * 0.06), tile_h = py_max(90.0, h * 0.055), z1 = h - tile_h;
  const double eave = py_max(46.0, l * 0.42), r = py_max(38.0, py_min(58.0, l * 0.55));
  const std::int64_t n = py_max<std::int64_t>(2, num::round_int(w / (r * 1.7)));
  const double step = w / double(n);
  Faces roof = box(-hw, -hf - eave, z1 - 30.0, hw, hf + eave, z1);
  reserve_solids(roof, std::uint64_t(n), 12);
  // The tile rolls lie across the wall, half a radius above z1. With r at most 58 they dip no more
  // than 29 into the slab, which is 30 thick, and rise no more than 87, below the minimum tile_h
  // of 90.
  for (std::int64_t i = 0; i < n; ++i)
    extend(roof, cyl_y(-hf - eave * 0.8, hf + eave * 0.8, _fence_end_x(-hw + step * (double(i) + 0.5), hw, r),
                       z1 + r * 0.5, r, 10));
  extend(roof, box(-hw, -hf * 0.5, z1 + tile_h - 26.0, hw, hf * 0.5, z1 + tile_h));
  // Shorter walls stay plain. The frame is 408 wide at w = 1200 and stops growing at 720, from a
  // width of about 2118.
  if (w >= 1200.0) {
    // A decorative square frame with a cross, standing out of both faces.
    const double ww = py_min(720.0, w * 0.34), wz = ph + (z1 - ph) * 0.52;
    // Each box runs through the whole thickness, so one box shows on both faces. These are the
    // uprights, centred on the square's sides; the next loop adds the top and bottom.
    for (const double sx : {-1.0, 1.0})
      extend(roof, box(sx * ww / 2.0 - 26.0, -hf - 6.0, wz - ww / 2.0, sx * ww / 2.0 + 26.0, hf + 6.0,
                       wz + ww / 2.0));
    for (const double sz : {-1.0, 1.0})
      extend(roof, box(-ww / 2.0, -hf - 6.0, wz + sz * ww / 2.0 - 26.0, ww / 2.0, hf + 6.0,
                       wz + sz * ww / 2.0 + 26.0));
    // The cross stands 4 proud against the frame's 6, so the two never share a front plane. Being
    // part of the roof list, the ornament takes the tile colour.
    extend(roof, box(-14.0, -hf - 4.0, wz - ww / 2.0, 14.0, hf + 4.0, wz + ww / 2.0));
    extend(roof, box(-ww / 2.0, -hf - 4.0, wz - 14.0, ww / 2.0, hf + 4.0, wz + 14.0));
  }
  Groups g{group(C_FENCE_STONE_D, box(-hw, -hf - 30.0, 0.0, hw, hf + 30.0, ph), MAT()["stone"]),
           group(C_FENCE_PLASTER, box(-hw, -hf, ph, hw, hf, z1), MAT()["concrete"]),
           group(C_FENCE_TILE, std::move(roof), MAT()["stone"])};
  return _finish(g);
}

}  // namespace orvu::furgen
