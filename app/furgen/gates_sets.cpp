// The six gates: a frame, dressing and caps on each pier (left first), one
// or two leaf pairs, then the frame's groups edited by position.

#include "furgen/catalogue.h"
#include "furgen/fences.h"
#include "furgen/gates.h"

#include "base/num.h"

#include <algorithm>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// The wanted pier width: share of w clamped to lo..hi.
double pier_width(double w, double share, double lo, double hi) { return py_min(hi, py_max(lo, share * w)); }

// A pier's centre line.
double pier_x(const GateGeo& g, double sx) { return sx * (g.hw - g.pw / 2.0); }

// Group i with the given colour and preset, its faces followed by `more`.
void recolour(Groups& g, std::size_t i, const Rgb& col, const char* preset, Faces more = {}) {
  // The faces are moved out first because the assignment below replaces the whole group. Position
  // i is not checked, so the frame must have returned more than i groups.
  Faces faces = std::move(g[i].faces);
  extend(faces, std::move(more));
  g[i] = group(col, std::move(faces), MAT()[preset]);
}
}  // namespace

// Builds dressing and leaves separately, then attaches them to the frame's list: panels join group
// 3, while caps and leaves become new groups at the end. The pier width is 14% of w within 320 to
// 440, so w 2000 gives 320, w 3000 gives 420 and w 4000 gives 440.
Groups gate_brick_iron(double w, double l, double h) {
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.14, 320.0, 440.0), {.cap_frac = 0.046});
  Faces panel, cap;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = pier_x(geo, sx);
    extend(panel, _gate_pier_panel(cx, geo.pw, geo.hf, geo.plinth + 70.0, geo.pier_z1 - 70.0));
    extend(cap, _gate_pier_cap(cx, geo.pw, geo.hf, geo.pier_z1));
  }
  Faces leaves = _gate_leaf_pair(
      geo, [](double sx, const GateGeo& gg) { return _leaf_iron(sx, gg, std::nullopt, true, true, true); });
  recolour(g, 3, C_GATE_BRICK, "brick", std::move(panel));
  g.push_back(group(C_GATE_CAP, std::move(cap), MAT()["stone"]));
  g.push_back(group(C_GATE_IRON, std::move(leaves), MAT()["metal_dark"]));
  return _finish(g);
}

Groups gate_stone_wood(double w, double l, double h) {
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.16, 360.0, 520.0), {.cap_frac = 0.06});
  Faces band, cap;
  const double z0b = geo.plinth + 90.0, z1b = geo.pier_z1 - 50.0;
  for (const int k : {1, 2}) {
    // Bands start at one third and two thirds of z0b..z1b: with 300 and 1800 they start at 800 and
    // 1300, and each rises 34 from there.
    const double zc = z0b + (z1b - z0b) * k / 3.0;
    for (const double sx : {-1.0, 1.0}) {
      const double cx = pier_x(geo, sx);
      // The box reaches 16 beyond the pier's width and depth on each side, which keeps its faces
      // off the planes at geo.pw / 2 and geo.hf.
      extend(band, box(cx - geo.pw / 2.0 - 16.0, -geo.hf - 16.0, zc, cx + geo.pw / 2.0 + 16.0, geo.hf + 16.0,
                       zc + 34.0));
    }
  }
  // The last argument is 4.2% of h with a floor of 90, which takes over below an h of about 2143.
  for (const double sx : {-1.0, 1.0})
    extend(cap, _gate_pier_cap(pier_x(geo, sx), geo.pw, geo.hf, geo.pier_z1, py_max(90.0, 0.042 * h)));
  Faces leaves = _gate_leaf_pair(geo, [](double sx, const GateGeo& gg) { return _leaf_wood(sx, gg); });
  // Both edits address the frame's own positions. They replace groups in place, so neither shifts
  // the other, and the leaves are appended afterwards.
  recolour(g, 1, C_GATE_CAP, "stone", std::move(cap));
  recolour(g, 3, C_GATE_STONE, "stone", std::move(band));
  g.push_back(group(C_GATE_WOOD, std::move(leaves), MAT()["wood_dark"]));
  return _finish(g);
}

Groups gate_concrete_modern(double w, double l, double h) {
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.132, 300.0, 400.0), {.cap_frac = 0.048});
  Faces seam, cap;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = pier_x(geo, sx);
    for (int k = 0; k < 3; ++k) {
      // Seams are centred on the quarter points of a span 200 shorter than the pier shaft. With a
      // plinth of 100 and a pier top of 2300 they fall at 740, 1240 and 1740.
      const double zc = geo.plinth + 140.0 + (geo.pier_z1 - geo.plinth - 200.0) * (k + 1) / 4.0;
      extend(seam, box(cx - geo.pw / 2.0 - 6.0, -geo.hf - 6.0, zc - 14.0, cx + geo.pw / 2.0 + 6.0,
                       geo.hf + 6.0, zc + 14.0));
    }
    extend(cap, _gate_pier_cap(cx, geo.pw, geo.hf, geo.pier_z1, py_max(90.0, 0.04 * h)));
  }
  // Slats and glass are two passes over the same geometry, because a group carries a single colour
  // and preset and the two parts need different ones.
  Faces frames =
      _gate_leaf_pair(geo, [](double sx, const GateGeo& gg) { return _leaf_slat(sx, gg, 58.0, 28.0); });
  Faces glass =
      _gate_leaf_pair(geo, [](double sx, const GateGeo& gg) { return _leaf_glass(sx, gg, 1.0, 34.0); });
  recolour(g, 3, C_GATE_CONC, "concrete", std::move(seam));
  recolour(g, 1, C_GATE_CAP, "stone", std::move(cap));
  g.push_back(group(C_GATE_IRON, std::move(frames), MAT()["metal_dark"]));
  g.push_back(group(C_GATE_GLASS, std::move(glass), MAT()["glass"]));
  return _finish(g);
}

Groups gate_tile_roof(double w, double l, double h) {
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.155, 360.0, 500.0), {.cap_band = false});
  Faces zao, roof;
  // The base height ph is 8.5% of h but at least 150, and the eave projection ez is 30% of l but
  // at least 54. For h 2400 and l 300 they are 204 and 90.
  const double ph = py_max(150.0, 0.085 * h), ez = py_max(54.0, 0.3 * l), zt = geo.pier_z1;
  const double pw = geo.pw, hf = geo.hf;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = pier_x(geo, sx);
    extend(zao, box(cx - pw / 2.0 - 26.0, -hf - 26.0, 0.0, cx + pw / 2.0 + 26.0, hf + 26.0, ph));
    extend(roof, box(cx - pw / 2.0 - 10.0, -hf - ez, zt - 30.0, cx + pw / 2.0 + 10.0, hf + ez, zt));
    for (const double sy : {-1.0, 1.0}) {
      // Each slope rises from an eave edge at zt, widened by ez in both directions, to a narrower
      // edge at h - 34 that is only as wide as the pier.
      Face slope{{cx - pw / 2.0 - ez, sy * (hf + ez), zt},
                 {cx + pw / 2.0 + ez, sy * (hf + ez), zt},
                 {cx + pw / 2.0, 0.3 * sy * hf, h - 34.0},
                 {cx - pw / 2.0, 0.3 * sy * hf, h - 34.0}};
      // Mirroring y turns the winding over, so the back slope's points are reversed to make it
      // face outward like the front one.
      if (sy > 0) std::reverse(slope.begin(), slope.end());
      roof.push_back(std::move(slope));
    }
    // At 0.36 of hf the ridge block is slightly deeper than the slopes' upper edges at 0.3, so it
    // covers both of them and closes the top at h.
    extend(roof, box(cx - pw / 2.0, -0.36 * hf, h - 34.0, cx + pw / 2.0, 0.36 * hf, h));
  }
  // One slab runs across both piers and the opening at the eave level. It projects 0.7 of ez, less
  // than the slabs over the piers.
  extend(roof, box(-geo.hw - 12.0, -hf - 0.7 * ez, zt - 30.0, geo.hw + 12.0, hf + 0.7 * ez, zt));
  Faces leaves =
      _gate_leaf_pair(geo, [](double sx, const GateGeo& gg) { return _leaf_wood(sx, gg, true, true); });
  // This must come before the insertion below, which moves the frame's groups from position 1
  // onward up by one. Afterwards position 3 would hold what was group 2.
  recolour(g, 3, C_GATE_PLASTER, "concrete");
  g.insert(g.begin() + 1, group(C_FENCE_STONE_D, std::move(zao), MAT()["stone"]));
  g.push_back(group(C_GATE_TILE, std::move(roof), MAT()["stone"]));
  g.push_back(group(C_GATE_WOOD, std::move(leaves), MAT()["wood_dark"]));
  return _finish(g);
}

Groups gate_stucco_arch(double w, double l, double h) {
  // The arch radius is 42% of w held within 700 to 1500: w 3000 gives 1260, while widths above
  // about 3571 stay at 1500.
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.14, 320.0, 440.0),
                              {.arch_r = py_min(1500.0, py_max(700.0, 0.42 * w))});
  Faces trim, cap;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = pier_x(geo, sx);
    extend(trim, _gate_pier_panel(cx, geo.pw, geo.hf, geo.plinth + 80.0, geo.pier_z1 - 80.0, 18.0));
    extend(cap, _gate_pier_cap(cx, geo.pw, geo.hf, geo.pier_z1, py_max(90.0, 0.04 * h)));
  }
  Faces leaves = _gate_leaf_pair(
      geo, [](double sx, const GateGeo& gg) { return _leaf_iron(sx, gg, 3.0, true, true, true); });
  recolour(g, 3, C_GATE_PLASTER, "concrete");
  // Only group 1 gains faces here. Groups 2 and 3 keep theirs and change colour and preset alone.
  recolour(g, 1, C_GATE_CARVE_D, "stone", std::move(trim));
  g.push_back(group(C_GATE_CAP, std::move(cap), MAT()["stone"]));
  recolour(g, 2, C_GATE_CARVE, "stone");
  g.push_back(group(C_GATE_IRON, std::move(leaves), MAT()["metal_dark"]));
  return _finish(g);
}

Groups gate_carved_stone(double w, double l, double h) {
  auto [g, geo] = _gate_frame(w, l, h, pier_width(w, 0.18, 400.0, 580.0), {.ring = py_max(200.0, 0.088 * h)});
  Faces zao, waist, carve, cap;
  const double ph = py_max(190.0, 0.105 * h), pw = geo.pw, hf = geo.hf, z1b = geo.pier_z1;
  // Heights stack upward from ph. For h 2400, ph is 252, the waist ends at 420 and the block above
  // it at 516; that block's floor and share both exceed the waist's, so its height stays positive.
  const double waist_top = ph + py_max(120.0, 0.07 * h), slab = py_max(56.0, 0.03 * h),
               slab2 = py_max(104.0, 0.056 * h);
  for (const double sx : {-1.0, 1.0}) {
    const double cx = pier_x(geo, sx), x0 = cx - pw / 2.0, x1 = cx + pw / 2.0;
    extend(zao, box(x0 - 34.0, -hf - 34.0, 0.0, x1 + 34.0, hf + 34.0, ph));
    extend(waist, box(x0 + 22.0, -hf + 22.0, ph, x1 - 22.0, hf - 22.0, waist_top));
    extend(zao, box(x0 - 14.0, -hf - 14.0, waist_top, x1 + 14.0, hf + 14.0, ph + py_max(190.0, 0.11 * h)));
    for (const double sy : {-1.0, 1.0}) {
      // Both values leave the 28 deep plate 22 outside the pier depth and 6 inside it. The smaller
      // plate below adds 10 on either side, so it stands proud of the first.
      const double yy = sy < 0 ? -hf - 22.0 : hf - 6.0;
      extend(carve, box(x0 + 36.0, yy, ph + py_max(230.0, 0.13 * h), x1 - 36.0, yy + 28.0, z1b - 130.0));
      extend(carve,
             box(x0 + 78.0, yy - 10.0, ph + py_max(320.0, 0.18 * h), x1 - 78.0, yy + 38.0, z1b - 230.0));
    }
    extend(cap, box(x0 - 30.0, -hf - 30.0, z1b, x1 + 30.0, hf + 30.0, z1b + slab));
    extend(cap, box(x0 - 4.0, -hf - 4.0, z1b + slab, x1 + 4.0, hf + 4.0, z1b + slab2));
    // The pyramid starts on top of the slabs when that leaves 150 below h, and otherwise sinks
    // into them, though not below z1b. With h 2400 and z1b 2200 the slabs end at 2334.4, so it
    // starts at 2250 and is 150 high.
    const double z0p = z1b + py_min(slab2, py_max(0.0, h - 60.0 - z1b - 90.0));
    extend(cap, _gate_pyramid(cx, 0.0, pw / 2.0 + 34.0, hf + 34.0, z0p, py_max(90.0, h - z0p)));
  }
  Faces leaves = _gate_leaf_pair(geo, [](double sx, const GateGeo& gg) { return _leaf_wood(sx, gg); });
  recolour(g, 3, C_GATE_CARVE_D, "stone");
  recolour(g, 1, C_GATE_CARVE, "stone");
  recolour(g, 2, C_GATE_STONE, "stone");
  // These parts share one colour and preset, so they are merged into a single group. The lists are
  // moved from and must not be used afterwards.
  extend(zao, std::move(waist));
  extend(zao, std::move(carve));
  extend(zao, std::move(cap));
  g.push_back(group(C_GATE_CARVE, std::move(zao), MAT()["stone"]));
  g.push_back(group(C_GATE_WOOD, std::move(leaves), MAT()["wood_dark"]));
  return _finish(g);
}

}  // namespace orvu::furgen
