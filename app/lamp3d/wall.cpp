// Lamps fixed to a wall: the wall lies in local y = 0, local +y points into the room.

#include "lamp3d/kinds.h"

namespace orvu::lamp3d {

namespace {

// Back plate and arm of the up- and downlight wall lamps; the arm's underside at za.
void plate_and_arm(Faces& F, const Lamp& k, double za) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  // Centred at y = 10 and 20 deep, the plate has its back on the wall and its front at y = 20.
  _bx(F, ox, oy, ca, sa, 0.52 * w, 20, 0.86 * h, body, {.lc = {0.0, 10.0}, .z = 0.07 * h});
  // The arm starts on the plate's front, y = 20, and ends at 20 + 0.62 d, past the shade axis that
  // both callers put at 20 + 0.5 d: for d = 100 it spans 20 to 82, with the axis at 70.
  _bx(F, ox, oy, ca, sa, 0.16 * w, 0.62 * d, 20, body, {.lc = {0.0, 20.0 + 0.31 * d}, .z = za});
}

}  // namespace

void _k_wall_up(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  plate_and_arm(F, k, 0.34 * h);
  const auto [px, py] = _pt(ox, oy, ca, sa, 0.0, 20.0 + 0.5 * d);
  const double r = 0.32 * w;
  _rev(F, px, py, ca, sa, {{r, 0.28 * h}, {r, 0.94 * h}}, glow, 22, false, false, ke);
  // The disc lies at the shade's upper rim, 0.94 h, and shares its radius r, so the two meet
  // without a gap.
  _ann(F, px, py, ca, sa, 0.94 * h, 0.0, r, glow, {0.0, 0.0, 1.0}, ke);
}

void _k_wall_down(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  plate_and_arm(F, k, 0.4 * h);
  const auto [px, py] = _pt(ox, oy, ca, sa, 0.0, 20.0 + 0.5 * d);
  const double r = 0.34 * w;
  _rev(F, px, py, ca, sa, {{r, 0.3 * h}, {0.92 * r, 0.92 * h}}, glow, 22, false, true, ke);
  _ann(F, px, py, ca, sa, 0.3 * h, 0.0, 0.9 * r, glow, {0.0, 0.0, -1.0}, ke);
}

void _k_mirror(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, w, 22, 0.8 * h, body, {.lc = {0.0, 11.0}, .z = 0.1 * h});
  // A centre at 22 + 0.5 d keeps the back of the light box on the plate's front face, y = 22,
  // whatever d is.
  _bx(F, ox, oy, ca, sa, 0.94 * w, d, 0.52 * h, glow,
      {.lc = {0.0, 22.0 + 0.5 * d}, .z = 0.18 * h, .bot = true, .emis = ke});
}

void _k_wall_arm(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, 0.55 * w, 22, 0.7 * h, body, {.lc = {0.0, 11.0}, .z = 0.15 * h});
  const auto [ax, ay] = _pt(ox, oy, ca, sa, 0.0, 22.0);
  const auto [bx, by] = _pt(ox, oy, ca, sa, 0.0, 20.0 + d);
  // The far end (bx, by) is also the shade's axis, so rod and shade move together when d changes;
  // the shade's top at 0.74 h stays just below the rod's end at 0.78 h.
  _rod(F, {ax, ay, 0.62 * h}, {bx, by, 0.78 * h}, 13, body, 13.0);
  const double r = 0.42 * w;
  _rev(F, bx, by, ca, sa, {{0.92 * r, 0.3 * h}, {0.34 * r, 0.74 * h}}, glow, 22, false, true, ke);
  _ann(F, bx, by, ca, sa, 0.3 * h, 0.0, 0.88 * r, glow, {0.0, 0.0, -1.0}, ke);
}

}  // namespace orvu::lamp3d
