// Bare bulbs, linear bars, recessed downlights and surface spots.

#include "lamp3d/kinds.h"

#include <algorithm>

namespace orvu::lamp3d {

void _k_bulb(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double zt = 0.58 * h;
  if (hg > 1.0) {
    // The cord begins 10 mm below the socket's top, so the joint stays hidden.
    _rev(F, ox, oy, ca, sa, {{5, zt - 10}, {5, h + hg}}, acc, 8);
    _rev(F, ox, oy, ca, sa, {{40, h + hg - 14}, {40, h + hg}}, acc, 18, false, true);
  }
  _rev(F, ox, oy, ca, sa, {{26, 0.42 * h}, {28, zt}}, body, 14, false, true);
  // The radii are fixed in mm and only the heights follow h, so the bulb is 68 mm across at its
  // widest whatever w is. Its last ring meets the socket at 0.42 h.
  _rev(F, ox, oy, ca, sa, {{10, 0.02 * h}, {30, 0.16 * h}, {34, 0.32 * h}, {24, 0.42 * h}}, glow, 18, true,
       false, ke);
}

void _k_linear(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  for (const double lx : {-0.32 * w, 0.32 * w}) {
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, 0.0);
    _rev(F, px, py, ca, sa, {{5, h}, {5, h + hg}}, acc, 8);
  }
  _bx(F, ox, oy, ca, sa, w, d, h, body);
  // It is seen through the body's open underside, inset 18 mm at the ends and 13 mm at the sides.
  // The lower bound keeps thin bars visible: h = 20 would give 4.4 and takes 6, while h = 60 gives
  // 13.2.
  _bx(F, ox, oy, ca, sa, w - 36, d - 26, std::max(6.0, 0.22 * h), glow,
      {.z = 0.1 * h, .bot = true, .top = true, .emis = ke});
}

void _k_down(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0;
  _rev(F, ox, oy, ca, sa, {{r, 0.0}, {r, h}}, body, 24);
  // An inner radius of 0 makes _ann draw a full disc. It sits 10 mm below the top and shows
  // through the uncapped cylinder.
  _ann(F, ox, oy, ca, sa, h - 10, 0.0, 0.86 * r, glow, {0.0, 0.0, -1.0}, ke);
}

void _k_down_sq(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, w, d, h, body);
  _bx(F, ox, oy, ca, sa, 0.8 * w, 0.8 * d, 5, glow, {.z = 1.0, .bot = true, .top = true, .emis = ke});
}

void _k_spot(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0;
  _rev(F, ox, oy, ca, sa, {{0.42 * r, 0.74 * h}, {0.42 * r, h}}, body, 20, false, true);
  // The barrel reaches 0.02 h into the housing above, and its lower ring matches the top of the
  // glowing tip in radius and height.
  _rev(F, ox, oy, ca, sa, {{0.3 * r, 0.16 * h}, {0.34 * r, 0.76 * h}}, acc, 20);
  _rev(F, ox, oy, ca, sa, {{0.32 * r, 0.04 * h}, {0.3 * r, 0.16 * h}}, glow, 20, true, false, ke);
}

}  // namespace orvu::lamp3d
