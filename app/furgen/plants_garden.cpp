// The eight garden plants. Every draw goes into a named local before the
// shape that uses it, so the draw order is the one written here.

#include "base/num.h"
#include "furgen/dining_groups.h"
#include "furgen/dining_colours.h"
#include "furgen/plants.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

const mesh::MatPreset& mat(const char* key) { return MAT()[key]; }

// The foot and height of one stem of the flower mix and the lavender: three draws.
struct Stem {
  // The bearing a is in radians and is kept so that leaves can be turned relative to it; cx and cy
  // are the foot, hh the stem's own height.
  double a, cx, cy, hh;
};
Stem scatter(Rng& rnd, double w, double l, double h, double area_floor, double reach, double height_floor) {
  const double a = rnd(0.0, TAU);
  // The root spreads the feet evenly over the area, and area_floor keeps them off the centre. With
  // a floor of 0.05, a reach of 0.8 and a 400 by 400 plan, they stand between about 36 and 160
  // from the middle.
  const double rr = std::sqrt(rnd(area_floor, 1.0)) * (py_min(w, l) / 2.0) * reach;
  const double hh = h * rnd(height_floor, 1.0);
  return {a, rr * std::cos(a), rr * std::sin(a), hh};
}
}  // namespace

Groups plant_flower_mix(double w, double l, double h) {
  Faces leaf;
  Groups heads;
  // The seed is fixed, so the same size gives the same plant each time.
  Rng rnd = rng_f(31);
  const Rgb cols[3] = {C_PETAL_YEL, C_PETAL_ROSE, C_PETAL_WHT};
  for (int i = 0; i < 16; ++i) {
    const Stem s = scatter(rnd, w, l, h, 0.05, 0.8, 0.62);
    extend(leaf, tube_faces(s.cx, s.cy, 0.0, s.hh * 0.72, h * 0.016, h * 0.01, 5, 1));
    for (const double z : {s.hh * 0.45, s.hh * 0.68}) {
      // The two leaves turn 60 degrees to either side of the stem's bearing. The test tells them
      // apart by height, 0.45 being below half of hh and 0.68 above it. The bearing is converted
      // because blade takes degrees.
      const double ang = z < s.hh * 0.5 ? s.a * (180.0 / PI) + 60.0 : s.a * (180.0 / PI) - 60.0;
      extend(leaf, blade(s.cx, s.cy, z, ang, h * 0.16, h * 0.055, 38.0));
    }
    // The fourth draw for this flower, after the three in scatter; the leaves between take none.
    const double petal_ang = rnd(0.0, 60.0);
    // Each head is its own group, with colours taken in turn: 6, 5 and 5 of the 16.
    heads.push_back(group(cols[i % 3], floret(s.cx, s.cy, s.hh, h * 0.075, 5, petal_ang), mat("leaf")));
  }
  // The leaf group can be made only after the loop has filled its list, yet it goes first, so the
  // heads wait in their own list until here.
  Groups out{group(C_LEAF_MID, std::move(leaf), mat("leaf"))};
  for (auto& g : heads) out.push_back(std::move(g));
  return _finish(out);
}

Groups plant_lavender(double w, double l, double h) {
  Faces stems, spikes;
  Rng rnd = rng_f(41);
  for (int i = 0; i < 18; ++i) {
    const Stem s = scatter(rnd, w, l, h, 0.04, 0.85, 0.6);
    extend(stems, tube_faces(s.cx, s.cy, 0.0, s.hh * 0.62, h * 0.012, h * 0.009, 5, 1));
    // The spike starts at 0.6 of the stem's height, just under the stem's end at 0.62, so the two
    // overlap. The two spheres below thicken it at 0.72 and 0.92.
    extend(spikes, tube_faces(s.cx, s.cy, s.hh * 0.6, s.hh, h * 0.026, h * 0.01, 6, 1));
    extend(spikes, sphere(s.cx, s.cy, s.hh * 0.72, h * 0.028, 6, 2, 0.8));
    extend(spikes, sphere(s.cx, s.cy, s.hh * 0.92, h * 0.024, 6, 2, 0.8));
  }
  return finish_groups({{C_LEAF_SAGE, &stems, "leaf"}, {C_PETAL_PURP, &spikes, "leaf"}});
}

Groups plant_grass_plume(double w, double l, double h) {
  Faces leaves, plumes;
  Rng rnd = rng_f(53);
  const double R = py_min(w, l) / 2.0;
  for (int i = 0; i < 30; ++i) {
    // The leaves are 12 degrees apart with up to 8 degrees of jitter either way, which is enough
    // for neighbours to cross and hide the even spacing.
    const double a = 360.0 * i / 30.0 + rnd(-8.0, 8.0);
    // Lengths may exceed R because the leaves slope: the longest at the flattest tilt reaches 1.12
    // R * cos 34, about 0.93 R in plan.
    const double length = R * rnd(0.85, 1.12);
    const double tilt = rnd(34.0, 62.0);
    extend(leaves, blade(0.0, 0.0, 0.0, a, length, h * 0.045, tilt));
  }
  for (int i = 0; i < 9; ++i) {
    const double a = rnd(0.0, TAU);
    const double rr = R * rnd(0.05, 0.4);
    const double cx = rr * std::cos(a), cy = rr * std::sin(a);
    const double top = h * rnd(0.86, 1.0);
    // The bend of 0.9 moves the stalk's top from cx to 1.9 cx, and the sphere below is centred
    // over that point. Change the two factors together, or the plume leaves its stalk. The
    // furthest top lies 0.76 R out.
    extend(plumes, tube_faces(cx, cy, h * 0.5, top, h * 0.01, h * 0.007, 5, 1, {cx * 0.9, cy * 0.9}));
    extend(plumes, sphere(cx * 1.9, cy * 1.9, top + h * 0.03, h * 0.05, 7, 2, 2.1));
  }
  return finish_groups({{C_GRASS_YEL, &leaves, "leaf"}, {C_PLUME, &plumes, "leaf"}});
}

Groups plant_boxwood_ball(double w, double l, double h) {
  const double r = py_min(w, l) / 2.0;
  Faces trunk = tube_faces(0.0, 0.0, 0.0, h * 0.22, r * 0.1, r * 0.08, 7);
  // Cluster centres stay within 0.3 r of the axis and their radii within 0.52 r, so the ball
  // reaches at most 0.82 r in plan.
  Groups body = _canopy_groups(0.0, 0.0, h * 0.62, r * 0.3, r * 0.3, h * 0.24, 7, r * 0.52, 61,
                               {C_LEAF_MID, C_LEAF_DEEP, C_LEAF_LIGHT}, 0.95);
  Groups out{group(C_BARK, std::move(trunk), mat("wood_dark"))};
  for (auto& g : body) out.push_back(std::move(g));
  return _finish(out);
}

Groups plant_rose_bush(double w, double l, double h) {
  Faces wood, leaf;
  Groups bloom;
  Rng rnd = rng_f(67);
  const double R = py_min(w, l) / 2.0;
  for (int i = 0; i < 9; ++i) {
    const double a = rnd(0.0, TAU);
    const double rr = R * rnd(0.1, 0.55);
    const double cx = rr * std::cos(a), cy = rr * std::sin(a);
    const double top = h * rnd(0.72, 1.0);
    // All the canes share a foot at the origin. The bend carries each top to (cx, cy), and two
    // steps make the cane bow outward on the way.
    extend(wood, tube_faces(0.0, 0.0, 0.0, top, h * 0.035, h * 0.014, 6, 2, {cx, cy}));
    const double ox = rnd(-R * 0.2, R * 0.2);
    const double oy = rnd(-R * 0.2, R * 0.2);
    const double lz = h * rnd(0.45, 0.8);
    const double lr = R * rnd(0.22, 0.34);
    extend(leaf, sphere(cx + ox, cy + oy, lz, lr, 7, 3, 0.7));
    // Five of the nine canes flower, those with an even index. Only these take the extra draw, so
    // a change to the condition also moves every cane after the first one affected.
    if (i % 2 == 0) {
      const double ang = rnd(0.0, 45.0);
      bloom.push_back(group(C_PETAL_ROSE, floret(cx * 1.15, cy * 1.15, top, h * 0.075, 8, ang), mat("leaf")));
    }
  }
  Groups out{group(C_BARK, std::move(wood), mat("wood_dark")),
             group(C_LEAF_MID, std::move(leaf), mat("leaf"))};
  for (auto& g : bloom) out.push_back(std::move(g));
  return _finish(out);
}

Groups plant_hydrangea(double w, double l, double h) {
  Faces wood, leaf, bloom;
  Rng rnd = rng_f(71);
  const double R = py_min(w, l) / 2.0;
  for (int i = 0; i < 7; ++i) {
    const double a = rnd(0.0, TAU);
    // x and y take separate radial draws.
    const double cx = R * rnd(0.1, 0.5) * std::cos(a);
    // With its own radial draw for y, the stem's top need not lie on the bearing a.
    const double cy = R * rnd(0.1, 0.5) * std::sin(a);
    const double top = h * rnd(0.6, 0.85);
    // One step makes these stems lean in a straight line from the shared foot, where the rose
    // canes bow.
    extend(wood, tube_faces(0.0, 0.0, 0.0, top, h * 0.03, h * 0.012, 6, 1, {cx, cy}));
    const double ox = rnd(-R * 0.22, R * 0.22);
    const double oy = rnd(-R * 0.22, R * 0.22);
    const double lz = h * rnd(0.26, 0.5);
    const double lr = R * rnd(0.3, 0.42);
    extend(leaf, sphere(cx + ox, cy + oy, lz, lr, 8, 3, 0.42));
    const double br = h * rnd(0.14, 0.18);
    extend(bloom, sphere(cx * 1.2, cy * 1.2, top + h * 0.13, br, 9, 4, 0.86));
  }
  return finish_groups(
      {{C_BARK, &wood, "wood_dark"}, {C_LEAF_MID, &leaf, "leaf"}, {C_PETAL_BLUE, &bloom, "leaf"}});
}

Groups plant_bamboo_clump(double w, double l, double h) {
  Faces poles, leaves;
  Rng rnd = rng_f(83);
  const double R = py_min(w, l) / 2.0;
  for (int i = 0; i < 7; ++i) {
    // The culms are about 51 degrees apart and the jitter is at most 0.2 radians, about 11
    // degrees, so no two share a bearing.
    const double a = TAU * i / 7.0 + rnd(-0.2, 0.2);
    const double rr = R * rnd(0.1, 0.6);
    const double cx = rr * std::cos(a), cy = rr * std::sin(a);
    // The call must stay: without it each later draw would shift, changing this culm's leaves and
    // all the culms after it.
    rnd(0.82, 1.0);  // drawn but unused: every culm reaches h
    for (int zi = 0; zi < 3; ++zi) {
      const double z0 = h * zi / 3.0, z1 = h * (zi + 1) / 3.0;
      // Each third stops 0.008 h short of the next and tapers from 0.022 h to 0.019 h, so the
      // joints show as a thin gap and a step in width. For h 3000 the gap is 24 and the radius
      // goes from 66 to 57.
      extend(poles, tube_faces(cx, cy, z0, z1 - h * 0.008, h * 0.022, h * 0.019, 6, 1));
    }
    // Seven leaves of four draws each, so a culm uses 31 draws with its own three.
    for (int k = 0; k < 7; ++k) {
      const double zz = h * rnd(0.35, 0.98);
      const double ang = rnd(0.0, 360.0);
      const double length = h * rnd(0.1, 0.17);
      const double tilt = rnd(18.0, 46.0);
      extend(leaves, blade(cx, cy, zz, ang, length, h * 0.03, tilt));
    }
  }
  return finish_groups({{C_BAMBOO, &poles, "bamboo"}, {C_LEAF_LIGHT, &leaves, "leaf"}});
}

Groups plant_agave(double w, double l, double h) {
  Faces leaves;
  const double R = py_min(w, l) / 2.0;
  Rng rnd = rng_f(97);
  // ln is a fraction of R, tilt is in degrees, and base and width are lengths already scaled by h.
  struct Ring {
    int n;
    double tilt, ln, base, width;
  };
  // The first ring lies low at full length; the second is steeper, shorter, narrower and raised a
  // little, so it fills the middle.
  const Ring rings[2] = {{11, 26.0, 1.0, 0.0, h * 0.16}, {9, 52.0, 0.78, h * 0.02, h * 0.13}};
  for (int ring = 0; ring < 2; ++ring) {
    const Ring& rg = rings[ring];
    for (int i = 0; i < rg.n; ++i) {
      // The second ring is turned by 17 degrees so that its first leaf does not stand over the
      // first ring's.
      const double a = 360.0 * i / rg.n + ring * 17.0;
      // The longest leaf at the flattest tilt, 1.05 R at 22 degrees, reaches about 0.97 R in plan,
      // so the tips stay inside the spread.
      const double length = R * rg.ln * rnd(0.9, 1.05);
      const double tilt = rg.tilt + rnd(-4.0, 4.0);
      extend(leaves, blade(0.0, 0.0, rg.base, a, length, rg.width, tilt));
    }
  }
  return finish_groups({{C_LEAF_SAGE, &leaves, "leaf"}});
}

}  // namespace orvu::furgen
