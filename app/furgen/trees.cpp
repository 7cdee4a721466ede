// The garden trees. Products keep the written order ((R * k) * cos a) so the
// vertices repeat bit for bit; every draw goes into a named local first.

#include "furgen/trees.h"

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/dining_colours.h"
#include "furgen/plants.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace orvu::furgen {

using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

// The numbers of one canopy-cluster tree; sizes are factors of h or R.
struct CanopyTree {
  // The tables below fill these fields by position, and most are doubles, so a field added or
  // moved in the middle can shift values without a compile error. Update all four tables with the
  // struct.
  double trunk_z1, trunk_r0, trunk_r1;
  int trunk_seg, trunk_steps;
  double bend_x, bend_y;  // of R
  std::vector<double> limb_deg;
  double base_x, base_y;  // limb foot ellipse, of R (0 for a foot on the axis)
  double limb_z0, limb_z1, limb_r0, limb_r1, reach;
  double cz, rxy, rz;
  int n;
  double r, seed;
  std::vector<Rgb> cols;
  double squash;
  Rgb bark;
};

// Builds the trunk, then one tube for each angle in limb_deg, all in one bark list, and puts that
// group ahead of the leaf groups from _canopy_groups. Heights and trunk and limb radii scale with
// h, sideways sizes with R, so a taller tree gets a thicker trunk but no wider crown.
Groups canopy_tree(double w, double l, double h, const CanopyTree& t) {
  const double R = py_min(w, l) / 2.0;
  Faces bark = tube_faces(0.0, 0.0, 0.0, h * t.trunk_z1, h * t.trunk_r0, h * t.trunk_r1, t.trunk_seg,
                          t.trunk_steps, {R * t.bend_x, R * t.bend_y});
  for (const double a : t.limb_deg) {
    // The angle steers both the foot and the lean of the limb, so each limb leans away from the
    // axis on the side where it starts.
    const double ang = a * (PI / 180.0);
    const double cx = (R * t.base_x) * std::cos(ang), cy = (R * t.base_y) * std::sin(ang);
    extend(bark, tube_faces(cx, cy, h * t.limb_z0, h * t.limb_z1, h * t.limb_r0, h * t.limb_r1, 6, 1,
                            {(R * t.reach) * std::cos(ang), (R * t.reach) * std::sin(ang)}));
  }
  Groups body = _canopy_groups(0.0, 0.0, h * t.cz, R * t.rxy, R * t.rxy, h * t.rz, t.n, R * t.r, t.seed,
                               t.cols, t.squash);
  Groups out{group(t.bark, std::move(bark), MAT()["wood_dark"])};
  for (auto& g : body) out.push_back(std::move(g));
  return std::move(_finish(out));
}
}  // namespace

// With h = 4000 the trunk ends at 1760 and narrows from 140 to 96, and the limbs run from 1440 to
// 2480. In all four tables the limbs start 0.08h below the trunk's top, so they branch from the
// trunk and not from its end. The table is built once, on the first call.
Groups tree_maple(double w, double l, double h) {
  static const CanopyTree t{0.44,  0.035,
                            0.024, 8,
                            2,     0.04,
                            0.0,   {20.0, 140.0, 260.0},
                            0.0,   0.0,
                            0.36,  0.62,
                            0.02,  0.01,
                            0.3,   0.7,
                            0.52,  0.16,
                            11,    0.34,
                            101,   {C_LEAF_RED, {176, 74, 52}},
                            0.62,  C_BARK};
  return canopy_tree(w, l, h, t);
}

// The only table with non-zero base_x and base_y: its limbs start on a small ellipse around the
// axis, 0.04R by 0.05R.
Groups tree_olive(double w, double l, double h) {
  static const CanopyTree t{0.38, 0.062,
                            0.04, 9,
                            2,    0.05,
                            0.03, {30.0, 150.0, 270.0},
                            0.04, 0.05,
                            0.3,  0.56,
                            0.03, 0.014,
                            0.26, 0.68,
                            0.5,  0.15,
                            12,   0.26,
                            103,  {C_LEAF_SAGE, {146, 158, 132}},
                            0.7,  C_BARK_GRAY};
  return canopy_tree(w, l, h, t);
}

// Five limbs stand 70 degrees apart from 25 to 305, which leaves 80 degrees between the last and
// the first.
Groups tree_cherry(double w, double l, double h) {
  static const CanopyTree t{0.34,  0.045,
                            0.03,  8,
                            2,     0.03,
                            0.0,   {25.0, 95.0, 165.0, 235.0, 305.0},
                            0.0,   0.0,
                            0.26,  0.48,
                            0.024, 0.011,
                            0.38,  0.68,
                            0.6,   0.17,
                            14,    0.32,
                            107,   {C_PETAL_PINK, {244, 208, 214}, {226, 172, 186}},
                            0.66,  C_BARK};
  return canopy_tree(w, l, h, t);
}

// Both bend factors are 0, so the trunk is given no sideways shift.
Groups tree_camphor(double w, double l, double h) {
  static const CanopyTree t{0.42,  0.058,
                            0.036, 9,
                            3,     0.0,
                            0.0,   {40.0, 160.0, 280.0},
                            0.0,   0.0,
                            0.34,  0.56,
                            0.03,  0.014,
                            0.3,   0.72,
                            0.56,  0.19,
                            16,    0.3,
                            109,   {C_LEAF_MID, C_LEAF_DEEP, {104, 132, 74}},
                            0.72,  C_BARK_GRAY};
  return canopy_tree(w, l, h, t);
}

Groups tree_pine_sculpt(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0;
  Faces trunk = tube_faces(0.0, 0.0, 0.0, h * 0.72, h * 0.045, h * 0.026, 8, 4, {R * 0.3, R * 0.1});
  struct Tier {
    double t, spread, drop;
  };
  static constexpr Tier tiers[] = {{0.46, 0.5, 0.02}, {0.6, 0.66, 0.05}, {0.76, 0.5, 0.0}, {0.9, 0.3, 0.0}};
  Faces pads;
  // Room for 4 tiers of 5 pads at 8 * 3 faces each. It only saves regrowing the list, so a wrong
  // count does not change the result.
  pads.reserve(20 * 24);
  for (int k = 0; k < 4; ++k) {
    const Tier& tr = tiers[k];
    // The tier centre drifts with the square of the height fraction, towards the same side as the
    // trunk's bend: 0.108R in x at 0.6 and 0.243R at 0.9.
    const double cx = R * 0.3 * tr.t * tr.t, cy = R * 0.1 * tr.t * tr.t;
    for (int i = 0; i < 5; ++i) {
      // Each tier is turned 0.6 rad, about 34 degrees, from the one below. That is nearly half the
      // 72 degrees between pads, so pads fall over gaps.
      const double a = TAU * i / 5.0 + k * 0.6;
      extend(pads, sphere(cx + tr.spread * R * 0.62 * std::cos(a), cy + tr.spread * R * 0.62 * std::sin(a),
                          h * (tr.t - tr.drop), R * 0.26, 8, 3, 0.42));
    }
  }
  Groups out{group(C_BARK_GRAY, std::move(trunk), MAT()["wood_dark"]),
             group(C_LEAF_DEEP, std::move(pads), MAT()["leaf"])};
  return std::move(_finish(out));
}

Groups tree_podocarpus(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0;
  Faces trunk = tube_faces(0.0, 0.0, 0.0, h * 0.3, h * 0.03, h * 0.024, 7, 1);
  Faces pads;
  pads.reserve(37 * 21);
  for (int k = 0; k < 6; ++k) {
    // Layers rise from 0.26h to 0.835h while rr shrinks from R to 0.45R, which tapers the crown.
    // The lowest layer reaches 0.62R + 0.3R = 0.92R from the axis, inside the footprint.
    const double t = 0.26 + 0.115 * k, rr = R * (1.0 - 0.11 * k);
    for (int i = 0; i < 6; ++i) {
      const double a = TAU * i / 6.0 + k * 0.5;
      extend(pads, sphere(rr * 0.62 * std::cos(a), rr * 0.62 * std::sin(a), h * t, R * 0.3, 7, 3, 0.46));
    }
  }
  // This single pad closes the top and is the 37th counted in the reserve above.
  extend(pads, sphere(0.0, 0.0, h * 0.99, R * 0.28, 7, 3, 0.6));
  Groups out{group(C_BARK, std::move(trunk), MAT()["wood_dark"]),
             group(C_LEAF_DEEP, std::move(pads), MAT()["leaf"])};
  return std::move(_finish(out));
}

Groups tree_crape_myrtle(double w, double l, double h) {
  const double R = py_min(w, l) / 2.0;
  Faces wood, leaf, bloom;
  // The fixed seed gives a repeatable sequence, and each stem takes 12 draws from it: three of its
  // own and three for each of three blooms. C++ leaves the order of evaluating call arguments
  // open, so draws written inside a call could come out in another order. Adding, removing or
  // moving a draw changes everything after it.
  Rng rnd = rng_f(113);
  for (int i = 0; i < 5; ++i) {
    // A shift of up to 0.25 rad, about 14 degrees, against a spacing of 72 leaves neighbouring
    // stems at least 43 degrees apart.
    const double jitter = rnd(-0.25, 0.25);
    const double a = TAU * i / 5.0 + jitter;
    // cx and cy are one short step in the stem's direction, and stem, leaves and blooms lie at
    // growing multiples of it: 0.384R, 0.544R and 0.672R from the axis.
    const double cx = R * 0.16 * std::cos(a), cy = R * 0.16 * std::sin(a);
    const double top = h * rnd(0.78, 1.0);
    extend(wood, tube_faces(0.0, 0.0, 0.0, top, h * 0.026, h * 0.012, 7, 2, {cx * 2.4, cy * 2.4}));
    const double leaf_r = R * rnd(0.22, 0.32);
    extend(leaf, sphere(cx * 3.4, cy * 3.4, top * 0.88, leaf_r, 7, 3, 0.66));
    for (int k = 0; k < 3; ++k) {
      const double ox = rnd(-R * 0.12, R * 0.12);
      const double oy = rnd(-R * 0.12, R * 0.12);
      const double zf = rnd(0.98, 1.12);
      // In x and y a bloom reaches at most 0.672R + 0.12R + 0.16R = 0.952R, within the footprint.
      // Its height is not bounded by h: the centre can lie at up to 1.12 times the stem's top.
      extend(bloom, sphere(cx * 4.2 + ox, cy * 4.2 + oy, top * zf, R * 0.16, 8, 3, 0.72));
    }
  }
  Groups out{group(C_BARK_GRAY, std::move(wood), MAT()["wood_dark"]),
             group(C_LEAF_PURPLE, std::move(leaf), MAT()["leaf"]),
             group({226, 150, 168}, std::move(bloom), MAT()["leaf"])};
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
