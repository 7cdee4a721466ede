// Fruit baskets and flower arrangements.

#include "base/num.h"
#include "furgen/dining.h"
#include "furgen/dining_groups.h"
#include "furgen/dining_kit.h"
#include "furgen/plants.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;
constexpr int SIGNS[2] = {-1, 1};

// A round wire shelf on the z axis: a two-band wall from z - 12 to z + 2, six spokes 60 degrees
// apart and a hub. The spokes start at 0.1 rr, inside the hub's 0.12 rr, which hides their inner
// ends. Their centre line is z - 6, the height at which basket_iron also rests its lower fruit.
Faces _wire_tier(double z, double rr) {
  Faces out = _weave(rr, rr * 1.02, z - 12.0, z + 2.0, 2, 20);
  for (int k = 0; k < 6; ++k) {
    const double a = 60.0 * k * DEG;
    extend(out, _bar({rr * 0.1 * std::cos(a), rr * 0.1 * std::sin(a), z - 6.0},
                     {rr * std::cos(a), rr * std::sin(a), z - 6.0}, 5.0, 4));
  }
  extend(out, cylinder(0.0, 0.0, rr * 0.12, z - 12.0, z - 2.0, 10));
  return out;
}

// A rectangular ring of four walls of thickness t: the two along x over the
// full width, the two along y between them.
void wall_ring(Faces& out, double ax, double ay, double z0, double z1, double t) {
  extend(out, box(-ax, -ay, z0, ax, -ay + t, z1));
  extend(out, box(-ax, ay - t, z0, ax, ay, z1));
  extend(out, box(-ax, -ay + t, z0, -ax + t, ay - t, z1));
  extend(out, box(ax - t, -ay + t, z0, ax, ay - t, z1));
}
}  // namespace

// r is half the shorter side, so the basket stays round in an oblong footprint. The bulge pushes
// out the second and fourth of the four wall bands; the last one ends at 0.96 * 1.02 = 0.979 r,
// still inside the rim's 0.99 r. Fruit radii and base heights are plain lengths that do not follow
// h.
Groups basket_rattan(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_rim = h * 0.44;
  Faces rattan, red, org, yel, leaf;
  extend(rattan, _weave(r * 0.78, r * 0.96, 16.0, z_rim, 4, 20, 0.02));
  extend(rattan, cylinder(0.0, 0.0, r * 0.8, 0.0, 16.0, 20));
  extend(rattan, cylinder(0.0, 0.0, r * 0.99, z_rim - 12.0, z_rim, 20));
  // With five segments no point falls on the crown of the arch. The highest two lie at 72 and 108
  // degrees, so the centre line rises 0.88 * 0.951 = 0.84 of the half-span.
  for (const int sx : SIGNS)
    extend(rattan, _arc_handle(sx * r * 0.82, 0.0, z_rim - 6.0, r * 0.34, 11.0, 5, "y"));
  extend(red, _fruit(-0.28 * r, -0.12 * r, 40.0, 52.0));
  extend(org, _fruit(0.24 * r, -0.2 * r, 40.0, 48.0));
  extend(yel, _fruit(-0.04 * r, 0.26 * r, 40.0, 54.0));
  extend(leaf, _leaves(r * 0.16, -r * 0.34, 26.0, 3, 92.0, 34.0, 20.0, 26.0));
  return finish_groups({{C_RATTAN, &rattan, "bamboo"},
                        {C_FRUIT_RED, &red, "wood_light"},
                        {C_FRUIT_ORG, &org, "wood_light"},
                        {C_FRUIT_YEL, &yel, "wood_light"},
                        {C_LEAF_MID, &leaf, "leaf"}});
}

Groups basket_iron(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_lo = h * 0.28, z_hi = h * 0.62;
  Faces metal, pur, red;
  extend(metal, _wire_tier(z_lo, r * 0.92));
  extend(metal, _wire_tier(z_hi, r * 0.8));
  // Three supports at 30, 150 and 270 degrees. The first bar leans in from 0.92 r at the floor to
  // 0.92 * 0.88 = 0.81 r just above the upper tier, following the change from 0.92 r to 0.8 r
  // between tiers. The second rises upright from the lower tier.
  for (int k = 0; k < 3; ++k) {
    const double a = (30.0 + 120.0 * k) * DEG, x = r * 0.92 * std::cos(a), y = r * 0.92 * std::sin(a);
    extend(metal, _bar({x, y, 0.0}, {x * 0.88, y * 0.88, z_hi + 16.0}, 7.0, 5));
    extend(metal, _bar({x, y, z_lo - 10.0}, {x, y, z_hi - 10.0}, 7.0, 5));
  }
  extend(metal, _arc_handle(0.0, 0.0, z_hi + 12.0, r * 0.3, 8.0, 6, "x"));
  extend(pur, _grape(0.0, 0.0, z_hi, 30.0, 2));
  for (const Pt2& d : {Pt2{-0.34 * r, -0.1 * r}, Pt2{0.3 * r, -0.18 * r}, Pt2{0.0, 0.32 * r}})
    extend(red, _fruit(d[0], d[1], z_lo - 6.0, 50.0));
  return finish_groups({{C_FRAME, &metal, "metal_dark"},
                        {C_FRUIT_PUR, &pur, "wood_light"},
                        {C_FRUIT_RED, &red, "wood_light"}});
}

// The board is 26 thick, the walls on the y sides 62 high and those on the x sides 62 * 0.86 =
// 53.3. Both wall pairs run the full length of their side and share the corner volume, unlike the
// pieces of wall_ring.
Groups basket_wood_tray(double w, double l, double /*h: the tray's heights are fixed*/) {
  const double hw = w / 2.0, hd = l / 2.0, t = 26.0, rim = 62.0;
  Faces wood, ban, grn;
  extend(wood, rbox(-hw, -hd, 0.0, hw, hd, t, 34.0, 4));
  for (const int sy : SIGNS) {
    // The lower y edge of the wall, not its centre: -hd or hd - 28, which keeps both outer faces
    // on the footprint.
    const double y0 = sy < 0 ? -hd : hd - 28.0;
    extend(wood, box(-hw, y0, 0.0, hw, y0 + 28.0, rim));
  }
  for (const int sx : SIGNS) {
    const double x0 = sx < 0 ? -hw : hw - 28.0;
    extend(wood, box(x0, -hd, 0.0, x0 + 28.0, hd, rim * 0.86));
  }
  // Each pass lays one bent fruit as three tubes: two of radius 17 through pts and a thinner tip.
  // Consecutive tubes share an end point, so the bend stays joined. The first centre is 22 above
  // the board, which leaves about 5 beneath the tube.
  for (int i = 0; i < 2; ++i) {
    const double y0 = -hd * 0.46 + i * hd * 0.34;
    const Pt3 pts[3] = {{hw * 0.44, y0, t + 22.0},
                        {hw * 0.02, y0 + hd * 0.1, t + 30.0},
                        {-hw * 0.36, y0 + hd * 0.26, t + 24.0}};
    for (int k = 0; k < 2; ++k) extend(ban, _bar(pts[k], pts[k + 1], 17.0, 7));
    const Pt3& p = pts[2];
    extend(ban, _bar(p, {p[0] - 30.0, p[1] + 14.0, p[2] + 3.0}, 10.0, 5));
  }
  extend(grn, _fruit(hw * 0.5, hd * 0.3, t, 50.0));
  extend(grn, _fruit(hw * 0.28, -hd * 0.42, t, 46.0));
  return finish_groups(
      {{C_OAK, &wood, "wood_light"}, {C_FRUIT_YEL, &ban, "wood_light"}, {C_FRUIT_GRN, &grn, "wood_light"}});
}

Groups basket_glass(double w, double l, double h) {
  // The heights above the foot hang on z_bowl. With h = 300 it is 102: the brass cone runs from 16
  // to 96 and the glass disc from 92 to 102, so the two interlock by 4. h must stay above about
  // 65, or the cone has no height left.
  const double r = num::py_min(w, l) / 2.0, z_bowl = h * 0.34;
  Faces glass, metal, pur, yel;
  extend(glass, cone(0.0, 0.0, r * 0.94, r * 0.62, z_bowl, z_bowl + 56.0, 28));
  extend(glass, cylinder(0.0, 0.0, r * 0.62, z_bowl - 10.0, z_bowl, 28));
  extend(metal, cone(0.0, 0.0, r * 0.44, r * 0.2, 16.0, z_bowl - 6.0, 20));
  extend(metal, cylinder(0.0, 0.0, r * 0.5, 0.0, 16.0, 24));
  extend(pur, _grape(0.0, 0.0, z_bowl + 30.0, 28.0, 2));
  for (const Pt2& d : {Pt2{-r * 0.44, r * 0.3}, Pt2{r * 0.46, r * 0.22}})
    extend(yel, _fruit(d[0], d[1], z_bowl + 26.0, 38.0));
  return finish_groups({{C_GLASS, &glass, "glass"},
                        {C_BRASS, &metal, "metal_brass"},
                        {C_FRUIT_PUR, &pur, "wood_light"},
                        {C_FRUIT_YEL, &yel, "wood_light"}});
}

Groups basket_ceramic(double w, double l, double /*h: the dish's heights are fixed*/) {
  const double r = num::py_min(w, l) / 2.0;
  Faces cer, org, yel, leaf;
  extend(cer, cone(0.0, 0.0, r * 0.58, r * 0.98, 20.0, 42.0, 32));
  extend(cer, cylinder(0.0, 0.0, r * 0.98, 12.0, 20.0, 32));
  extend(cer, cylinder(0.0, 0.0, r * 0.46, 0.0, 12.0, 28));
  // These start at 18, 2 below the top of the wide disc, so no gap shows under them. Their radius
  // is fixed at 46 while their places scale with r: the nearest two are 0.58 r apart and need 92,
  // so they keep clear of each other only for r above about 158.
  for (const Pt2& d : {Pt2{-r * 0.3, -r * 0.24}, Pt2{r * 0.28, -r * 0.28}, Pt2{0.0, r * 0.3}})
    extend(org, _fruit(d[0], d[1], 18.0, 46.0));
  extend(yel, _fruit(r * 0.44, r * 0.26, 18.0, 36.0));
  // Two blades from 200 degrees are half a turn apart, so the second points to 380, the same as
  // 20.
  extend(leaf, _leaves(0.0, 0.0, 32.0, 2, 86.0, 30.0, 200.0, 22.0));
  return finish_groups({{C_CERAMIC, &cer, "ceramic"},
                        {C_FRUIT_ORG, &org, "wood_light"},
                        {C_FRUIT_YEL, &yel, "wood_light"},
                        {C_LEAF_MID, &leaf, "leaf"}});
}

Groups basket_bamboo(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, z_rim = h * 0.46, t = 16.0;
  const int rows = 4;
  Faces bamboo, bread, red;
  extend(bamboo, rbox(-hw * 0.94, -hd * 0.94, 0.0, hw * 0.94, hd * 0.94, 14.0, 26.0, 3));
  // The wall rises in equal courses from the floor's top at 14 to z_rim, and f draws the second
  // and fourth in by 2.5 percent. With h = 300, z_rim is 138 and the courses meet at 45, 76 and
  // 107. Each upper edge uses the same formula as the next lower edge, so no gap opens between
  // them.
  for (int i = 0; i < rows; ++i) {
    const double z0 = 14.0 + (z_rim - 14.0) * i / rows, z1 = 14.0 + (z_rim - 14.0) * (i + 1) / rows;
    const double f = 1.0 - (i % 2) * 0.025;
    wall_ring(bamboo, hw * 0.94 * f, hd * 0.94 * f, z0, z1, t);
  }
  wall_ring(bamboo, hw * 0.97, hd * 0.97, z_rim - 14.0, z_rim, t);
  extend(bamboo, _arc_handle(0.0, 0.0, z_rim - 6.0, hd * 0.62, 12.0, 7, "y"));
  extend(bamboo, box(-14.0, -26.0, z_rim - 8.0, 14.0, 26.0, z_rim + 10.0));
  // Two loaves as tapering tubes, radius 32 at the low end and 26 at the high end, which lies 24
  // further up.
  for (int i = 0; i < 2; ++i) {
    const double y0 = -hd * 0.3 + i * hd * 0.34;
    extend(bread,
           _bar({-hw * 0.42, y0, z_rim + 4.0}, {hw * 0.42, y0 + hd * 0.1, z_rim + 28.0}, 32.0, 8, 26.0));
  }
  extend(red, _fruit(-hw * 0.34, hd * 0.4, z_rim - 34.0, 50.0));
  extend(red, _fruit(hw * 0.36, -hd * 0.3, z_rim - 38.0, 46.0));
  return finish_groups(
      {{C_BAMBOO, &bamboo, "bamboo"}, {C_BREAD, &bread, "wood_light"}, {C_FRUIT_RED, &red, "wood_light"}});
}

Groups flower_lily_ceramic(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_neck = h * 0.34;
  Faces cer, stem, petal, leaf;
  // Stacked cones share the radius where they meet: 0.92 r at the belly, 0.4 r at the neck. Change
  // such a radius in both calls, or a ledge appears.
  extend(cer, cone(0.0, 0.0, r * 0.52, r * 0.92, 0.0, z_neck * 0.62, 24));
  extend(cer, cone(0.0, 0.0, r * 0.92, r * 0.4, z_neck * 0.62, z_neck, 24));
  extend(cer, cone(0.0, 0.0, r * 0.4, r * 0.46, z_neck, z_neck + 16.0, 24));
  for (int i = 0; i < 3; ++i) {
    const double a = (40.0 + 120.0 * i) * DEG;
    const Pt3 tip{std::cos(a) * r * 0.46, std::sin(a) * r * 0.46, h * (0.7 + 0.05 * i)};
    // The stems fan out from one point inside the vase, which hides their roots. They pass the
    // neck close to the axis: the first has covered 0.17 / 0.53 = 0.32 of its way there and is
    // 0.15 r out, well within the 0.4 r opening.
    extend(stem, _bar({0.0, 0.0, z_neck * 0.5}, tip, 7.0, 5));
    extend(petal, floret(tip[0], tip[1], tip[2] + 26.0, 42.0, 6, i * 15.0));
  }
  extend(leaf, _leaves(0.0, 0.0, z_neck, 5, h * 0.3, 32.0, 20.0, 44.0));
  return finish_groups({{C_CERAMIC, &cer, "ceramic"},
                        {C_LEAF_MID, &stem, "leaf"},
                        {C_PETAL_WHT, &petal, "leaf"},
                        {C_LEAF_DEEP, &leaf, "leaf"}});
}

Groups flower_tulip_glass(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_mouth = h * 0.3;
  Faces glass, stem, petal, leaf;
  extend(glass, cylinder(0.0, 0.0, r * 0.84, 0.0, z_mouth, 26));
  extend(glass, cylinder(0.0, 0.0, r * 0.36, z_mouth, z_mouth + 30.0, 22));
  extend(glass, cylinder(0.0, 0.0, r * 0.4, z_mouth + 30.0, z_mouth + 38.0, 22));
  // The angles are 72 degrees apart, and i % 3 steps the tips through 0.72, 0.77, 0.82, 0.72 and
  // 0.77 of h. Neighbours therefore differ in height, the last and first included.
  for (int i = 0; i < 5; ++i) {
    const double a = (24.0 + 72.0 * i) * DEG, rr = r * 0.42;
    const Pt3 tip{rr * std::cos(a), rr * std::sin(a), h * (0.72 + 0.05 * (i % 3))};
    extend(stem, _bar({0.0, 0.0, z_mouth * 0.6}, tip, 6.0, 5));
    extend(petal, floret(tip[0], tip[1], tip[2] + 26.0, 34.0, 3, i * 24.0));
  }
  extend(leaf, _leaves(0.0, 0.0, z_mouth, 4, h * 0.3, 30.0, 45.0, 58.0));
  return finish_groups({{C_GLASS, &glass, "glass"},
                        {C_LEAF_MID, &stem, "leaf"},
                        {C_PETAL_ROSE, &petal, "leaf"},
                        {C_LEAF_LIGHT, &leaf, "leaf"}});
}

Groups flower_rose_brass(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_neck = h * 0.32;
  Faces brass, stem, rose, leaf;
  extend(brass, cone(0.0, 0.0, r * 0.56, r * 0.78, 0.0, z_neck * 0.5, 22));
  extend(brass, cone(0.0, 0.0, r * 0.78, r * 0.34, z_neck * 0.5, z_neck, 22));
  extend(brass, cylinder(0.0, 0.0, r * 0.38, z_neck, z_neck + 14.0, 22));
  // Two cycles run together: i % 2 switches the radius between 0.322 r and 0.46 r, i % 3 steps the
  // height through 0.76, 0.82 and 0.88 of h. A pair comes back only after six stems, so these five
  // are all different.
  for (int i = 0; i < 5; ++i) {
    const double a = (18.0 + 72.0 * i) * DEG, rr = r * 0.46 * (0.7 + 0.3 * (i % 2));
    const Pt3 tip{rr * std::cos(a), rr * std::sin(a), h * (0.76 + 0.06 * (i % 3))};
    extend(stem, _bar({0.0, 0.0, z_neck * 0.55}, tip, 6.0, 5));
    extend(rose, floret(tip[0], tip[1], tip[2] + 22.0, 38.0, 5, i * 30.0));
  }
  extend(leaf, _leaves(0.0, 0.0, z_neck * 0.7, 6, h * 0.26, 30.0, 0.0, 38.0));
  return finish_groups({{C_BRASS, &brass, "metal_brass"},
                        {C_LEAF_MID, &stem, "leaf"},
                        {C_PETAL_ROSE, &rose, "leaf"},
                        {C_LEAF_DEEP, &leaf, "leaf"}});
}

// The stems of the seeded arrangements: each pass draws the radius fraction
// first, then the height fraction, into named locals so the order is fixed.

Groups flower_dried_pot(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_mouth = h * 0.26;
  Faces pot, stem, plume, leaf;
  extend(pot, cone(0.0, 0.0, r * 0.62, r * 0.98, 0.0, z_mouth * 0.72, 22));
  extend(pot, cone(0.0, 0.0, r * 0.98, r * 0.72, z_mouth * 0.72, z_mouth, 22));
  extend(pot, cylinder(0.0, 0.0, r * 0.76, z_mouth, z_mouth + 12.0, 22));
  // Created on each call from a constant seed, so equal w, l and h give the same arrangement. A
  // draw added, removed or moved in the loop changes the stems that follow it.
  Rng rnd = rng_f(2026);
  for (int i = 0; i < 9; ++i) {
    const double a = 360.0 * i / 9.0 * DEG;
    const double rr = r * rnd(0.1, 0.42);
    const double top = h * rnd(0.64, 0.86);
    const Pt3 tip{rr * std::cos(a), rr * std::sin(a), top};
    extend(stem, _bar({0.0, 0.0, z_mouth * 0.7}, tip, 5.0, 4, 3.0));
    // The plume's centre is 20 above the tip and its half-height is 24 * 1.3 = 31.2, so it reaches
    // 11.2 below the tip and covers the end of the stem.
    extend(plume, sphere(tip[0], tip[1], tip[2] + 20.0, 24.0, 6, 2, 1.3));
  }
  extend(leaf, _leaves(0.0, 0.0, z_mouth * 0.9, 5, h * 0.22, 26.0, 30.0, 52.0));
  // stem and leaf have the same colour and preset but stay separate lists, so the result has four
  // groups; joining them would change the count and the order.
  return finish_groups({{C_STONE, &pot, "concrete"},
                        {C_LEAF_SAGE, &stem, "leaf"},
                        {C_PETAL_WHT, &plume, "leaf"},
                        {C_LEAF_SAGE, &leaf, "leaf"}});
}

Groups flower_branch_vase(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_neck = h * 0.44;
  Faces cer, branch, leaf;
  extend(cer, cone(0.0, 0.0, r * 0.56, r * 0.8, 0.0, z_neck * 0.34, 22));
  extend(cer, cone(0.0, 0.0, r * 0.8, r * 0.26, z_neck * 0.34, z_neck, 22));
  extend(cer, cylinder(0.0, 0.0, r * 0.28, z_neck, z_neck + 12.0, 22));
  Rng rnd = rng_f(77);
  for (int i = 0; i < 3; ++i) {
    const double a = (70.0 + 120.0 * i) * DEG;
    const double rr = r * rnd(0.34, 0.62);
    const double top = h * rnd(0.86, 0.99);
    const Pt3 tip{rr * std::cos(a), rr * std::sin(a), top};
    const double z0 = z_neck * 0.8;
    extend(branch, _bar({0.0, 0.0, z0}, tip, 8.0, 5, 4.0));
    for (int k = 0; k < 3; ++k) {
      // The place along the branch: 0.55, 0.7 and 0.85. The branch starts on the z axis, so x and
      // y are simply tip * t, while z has to be interpolated from z0. Each pair of leaves thus
      // grows from the centre line of the tube, 40 degrees further round than the pair below.
      const double t = 0.55 + 0.15 * k;
      extend(leaf, _leaves(tip[0] * t, tip[1] * t, z0 + (tip[2] - z0) * t, 2, 62.0, 22.0, i * 60.0 + k * 40.0,
                           40.0));
    }
  }
  return finish_groups(
      {{C_WHITE, &cer, "ceramic"}, {C_WALNUT, &branch, "wood_dark"}, {C_LEAF_MID, &leaf, "leaf"}});
}

Groups flower_daisy_bowl(double w, double l, double h) {
  const double r = num::py_min(w, l) / 2.0, z_mouth = h * 0.3;
  Faces cer, stem, petal, core, leaf;
  extend(cer, cone(0.0, 0.0, r * 0.66, r * 1.0, 0.0, z_mouth * 0.78, 26));
  extend(cer, cone(0.0, 0.0, r * 1.0, r * 0.86, z_mouth * 0.78, z_mouth, 26));
  Rng rnd = rng_f(99);
  for (int i = 0; i < 9; ++i) {
    const double a = (360.0 * i / 9.0 + 12.0) * DEG;
    const double rr = r * rnd(0.16, 0.54);
    const double top = h * rnd(0.7, 0.9);
    const Pt3 tip{rr * std::cos(a), rr * std::sin(a), top};
    extend(stem, _bar({0.0, 0.0, z_mouth * 0.8}, tip, 5.0, 4));
    // Flowers 0, 3 and 6 are the larger ones. The core shares the petals' centre and takes 0.42 of
    // rp, 12.6 or 10.9, so changing rp resizes both.
    const double rp = i % 3 == 0 ? 30.0 : 26.0;
    extend(petal, floret(tip[0], tip[1], tip[2] + 16.0, rp, 7, i * 26.0));
    extend(core, sphere(tip[0], tip[1], tip[2] + 16.0, rp * 0.42, 6, 2, 0.7));
  }
  extend(leaf, _leaves(0.0, 0.0, z_mouth * 0.9, 6, h * 0.3, 26.0, 0.0, 48.0));
  return finish_groups({{C_CERAMIC, &cer, "ceramic"},
                        {C_LEAF_MID, &stem, "leaf"},
                        {C_PETAL_WHT, &petal, "leaf"},
                        {C_PETAL_YEL, &core, "leaf"},
                        {C_LEAF_DEEP, &leaf, "leaf"}});
}

}  // namespace orvu::furgen
