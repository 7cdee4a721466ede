// Track spots, light strips and ceiling fans with a light.

#include "lamp3d/kinds.h"

#include <algorithm>

namespace orvu::lamp3d {

void _k_track(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double hb = 0.8 * h, r2 = 0.34 * d;
  _bx(F, ox, oy, ca, sa, w, 46, 0.2 * h, body, {.z = hb});
  for (const double lx : {-0.34 * w, 0.0, 0.34 * w}) {
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, 0.0);
    _rev(F, px, py, ca, sa, {{5, 0.34 * h}, {5, hb}}, acc, 8);
    _rev(F, px, py, ca, sa, {{r2, 0.04 * h}, {1.12 * r2, 0.34 * h}}, glow, 18, true, false, ke);
  }
}

void _k_strip(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, w, 1.15 * d, 0.55 * h, body, {.z = 0.45 * h});
  _bx(F, ox, oy, ca, sa, w, std::max(24.0, 0.7 * d), 0.45 * h, glow, {.bot = true, .top = true, .emis = ke});
}

// Blades `blades` of them, 360 / n apart from local +x, each 0.12 w wide so
// that neighbours do not overlap however deep the record is.
void _k_fan(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double zb = 0.4 * h;
  if (hg > 1.0) {
    _rev(F, ox, oy, ca, sa, {{11, zb + 0.14 * h}, {11, h + hg}}, acc, 10);
    _rev(F, ox, oy, ca, sa, {{62, h + hg - 16}, {62, h + hg}}, acc, 18, false, true);
  }
  // Without a downrod the motor housing itself sits against the ceiling.
  _rev(F, ox, oy, ca, sa, {{0.1 * w, zb}, {0.12 * w, hg > 1.0 ? 0.86 * h : h}}, body, 18);
  const auto [cx, cy] = _pt(ox, oy, ca, sa, 0.0, 0.0);
  for (int i = 0; i < blades; ++i) {
    const auto [lx, ly] = _polar(0.46 * w, i * (360.0 / blades));
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, ly);
    _rod(F, {cx, cy, 0.62 * h}, {px, py, 0.66 * h}, 0.06 * w, body, 7.0);
  }
  _rev(F, ox, oy, ca, sa, {{0.2 * w, 0.18 * h}, {0.24 * w, 0.42 * h}}, glow, 22, true, false, ke);
}

}  // namespace orvu::lamp3d
