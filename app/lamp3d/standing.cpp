// Lamps standing on a table or on the floor: local z = 0 is the plane they stand on.

#include "lamp3d/kinds.h"

namespace orvu::lamp3d {

void _k_table(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _rev(F, ox, oy, ca, sa, {{0.36 * w, 0.0}, {0.42 * w, 0.05 * h}}, body, 20, false, true);
  _rev(F, ox, oy, ca, sa, {{0.07 * w, 0.05 * h}, {0.06 * w, 0.46 * h}}, body, 14);
  // The shade begins at 0.44 h, just under the stem's top at 0.46 h, so the stem ends inside it.
  // The factor softens the glow: ke = 0.6 gives 0.51.
  _rev(F, ox, oy, ca, sa, {{0.54 * w, 0.44 * h}, {0.44 * w, 0.82 * h}, {0.32 * w, 0.99 * h}}, glow, 24, true,
       true, 0.85 * ke);
}

void _k_table_arm(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _rev(F, ox, oy, ca, sa, {{0.3 * w, 0.0}, {0.34 * w, 0.05 * h}}, body, 20, false, true);
  _rev(F, ox, oy, ca, sa, {{0.06 * w, 0.05 * h}, {0.05 * w, 0.36 * h}}, body, 14);
  const auto [ax, ay] = _pt(ox, oy, ca, sa, 0.0, 0.0);
  const auto [bx, by] = _pt(ox, oy, ca, sa, 0.0, 0.6 * d);
  // The arm leaves the stem's top at 0.36 h and ends at the underside of the lamp head, 0.6 d
  // along local y. Changing either end means changing the stem or the head as well.
  _rod(F, {ax, ay, 0.36 * h}, {bx, by, 0.74 * h}, 0.04 * w, body, 0.04 * w);
  // The underside must be asked for, since it is off by default and this head is seen from below.
  _bx(F, ox, oy, ca, sa, 0.92 * w, 0.34 * d, 0.14 * h, glow,
      {.lc = {0.0, 0.6 * d}, .z = 0.74 * h, .bot = true, .emis = ke});
}

void _k_floor(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _rev(F, ox, oy, ca, sa, {{0.44 * w, 0.0}, {0.48 * w, 0.03 * h}}, body, 22, false, true);
  // The pole keeps a 10 mm radius at any w and ends 0.02 h inside the shade.
  _rev(F, ox, oy, ca, sa, {{10, 0.03 * h}, {10, 0.62 * h}}, body, 12);
  _rev(F, ox, oy, ca, sa, {{0.54 * w, 0.6 * h}, {0.46 * w, 0.88 * h}, {0.34 * w, 0.99 * h}}, glow, 24, true,
       true, 0.85 * ke);
}

void _k_floor_arc(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _rev(F, ox, oy, ca, sa, {{0.46 * w, 0.0}, {0.5 * w, 0.02 * h}}, body, 22, false, true);
  // The curve lies in the local x-z plane. For w = 400 and h = 1800 it climbs to 1404, bends
  // through (60, 1656) and (148, 1782), then dips to (208, 1737).
  const Vec3 P[5] = {{0.0, 0.0, 0.02 * h},
                     {0.0, 0.0, 0.78 * h},
                     {0.15 * w, 0.0, 0.92 * h},
                     {0.37 * w, 0.0, 0.99 * h},
                     {0.52 * w, 0.0, 0.965 * h}};
  Vec3 W[5];
  for (int i = 0; i < 5; ++i) {
    const auto [x, y] = _pt(ox, oy, ca, sa, P[i][0], P[i][1]);
    // _rod does no turning of its own, so the points must be in plan coordinates before it gets
    // them.
    W[i] = {x, y, P[i][2]};
  }
  for (int i = 0; i + 1 < 5; ++i) _rod(F, W[i], W[i + 1], 9, body, 9.0);
  const auto [px, py] = _pt(ox, oy, ca, sa, 0.52 * w, 0.0);
  // The shade hangs from the arm's end: same centre at 0.52 w, and its top ring at the end's
  // height of 0.965 h.
  _rev(F, px, py, ca, sa, {{0.36 * w, 0.7 * h}, {0.3 * w, 0.87 * h}, {0.12 * w, 0.965 * h}}, glow, 22, true,
       false, ke);
}

void _k_floor_tripod(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const auto [tx, ty] = _pt(ox, oy, ca, sa, 0.0, 0.0);
  for (int i = 0; i < 3; ++i) {
    // The feet stand at 30, 150 and 270 degrees; for w = 500 they are 220 mm from the centre.
    const auto [lx, ly] = _polar(0.44 * w, 120.0 * i + 30.0);
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, ly);
    // The legs meet on the axis at 0.6 h, inside the shade that starts at 0.56 h. Running from top
    // to foot puts the bar's one capped end at the foot, where it could be seen.
    _rod(F, {tx, ty, 0.6 * h}, {px, py, 0.02 * h}, 9, body, 9.0);
  }
  _rev(F, ox, oy, ca, sa, {{0.5 * w, 0.56 * h}, {0.42 * w, 0.86 * h}, {0.3 * w, 0.99 * h}}, glow, 24, true,
       true, 0.85 * ke);
}

}  // namespace orvu::lamp3d
