// Lamps hung from the ceiling: pendant, three-head pendant, ring and chandelier.
// The scene puts h + hang at the ceiling, so every canopy's top is there.

#include "lamp3d/kinds.h"

#include <algorithm>
#include <tuple>

namespace orvu::lamp3d {

void _k_pendant(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0, hb = 0.86 * h;
  // Without a real hang there is no room for a cord, so cord and canopy are both left out.
  if (hg > 1.0) {
    // The cord starts 14 mm inside the shade's neck so that no gap shows. With h = 200 and hg =
    // 500 it runs from 158 to 700, and the canopy fills 684 to 700.
    _rev(F, ox, oy, ca, sa, {{7, hb - 14}, {7, h + hg}}, acc, 10);
    _rev(F, ox, oy, ca, sa, {{48, h + hg - 16}, {48, h + hg}}, acc, 18, false, true);
  }
  _rev(F, ox, oy, ca, sa, {{0.98 * r, 0.0}, {0.8 * r, 0.34 * h}, {0.18 * r, 0.7 * h}, {0.16 * r, hb}}, glow,
       26, true, false, ke);
}

void _k_pendant3(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double hb = 0.86 * h, rr = 0.17 * w;
  if (hg > 1.0) {
    _rev(F, ox, oy, ca, sa, {{7, hb - 10}, {7, h + hg}}, acc, 10);
    _rev(F, ox, oy, ca, sa, {{70, h + hg - 16}, {70, h + hg}}, acc, 20, false, true);
  }
  _bx(F, ox, oy, ca, sa, 0.8 * w, 34, 22, acc, {.z = hb - 32});
  // Each small pendant hangs so that its cord ends at the bar's underside.
  Lamp small = k;
  small.w = small.d = 2 * rr;
  small.h = 0.56 * h;
  // This is 0.3 h - 32: at h = 400 the bar's underside is at 312, the small lamp is 224 high and
  // hangs by 88. Low lamps clamp to 0, and _k_pendant then draws neither cord nor canopy.
  small.hg = std::max(0.0, (hb - 32) - small.h);
  const Pt2 at[3] = {_polar(0.36 * w, 90), _polar(0.36 * w, 210), _polar(0.36 * w, 330)};
  for (const auto& [lx, ly] : at) {
    // The copy keeps the parent's ca and sa; only its centre moves, turned with the whole lamp.
    std::tie(small.ox, small.oy) = _pt(ox, oy, ca, sa, lx, ly);
    _k_pendant(F, small);
  }
}

void _k_ring(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double ro = w / 2.0, ri = 0.3 * w, zt = 0.7 * h;
  for (const double a : {90.0, 210.0, 330.0}) {
    const auto [lx, ly] = _polar(0.82 * ro, a);
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, ly);
    // The wires are not tied to hg: with no hang they still span from the ring's top at 0.7 h to
    // h.
    _rev(F, px, py, ca, sa, {{6, zt}, {6, h + hg}}, acc, 8);
  }
  _rev(F, ox, oy, ca, sa, {{50, h + hg - 14}, {50, h + hg}}, acc, 18, false, true);
  _rev(F, ox, oy, ca, sa, {{ro, 0.2 * h}, {ro, zt}}, body, 32);
  _rev(F, ox, oy, ca, sa, {{ri, 0.26 * h}, {ri, zt - 20}}, glow, 28, false, false, ke);
  // The glowing underside and the body-coloured top join the inner and outer walls; for w = 400
  // they span radii 120 to 200.
  _ann(F, ox, oy, ca, sa, 0.2 * h, ri, ro, glow, {0.0, 0.0, -1.0}, ke);
  _ann(F, ox, oy, ca, sa, zt, ri, ro, body, {0.0, 0.0, 1.0});
}

void _k_chandelier(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0, zt = 0.92 * h;
  if (hg > 1.0) {
    _rev(F, ox, oy, ca, sa, {{7, zt}, {7, h + hg}}, acc, 10);
    _rev(F, ox, oy, ca, sa, {{55, h + hg - 16}, {55, h + hg}}, acc, 18, false, true);
  }
  _rev(F, ox, oy, ca, sa, {{0.14 * r, 0.3 * h}, {0.14 * r, zt}}, body, 16);
  // The bowl's upper ring lies at 0.3 h, the height where the central stem begins.
  _rev(F, ox, oy, ca, sa, {{0.34 * r, 0.06 * h}, {0.48 * r, 0.3 * h}}, glow, 24, true, false, ke);
  const auto [cx, cy] = _pt(ox, oy, ca, sa, 0.0, 0.0);
  for (int i = 0; i < 6; ++i) {
    const auto [lx, ly] = _polar(0.86 * r, 60.0 * i);
    const auto [px, py] = _pt(ox, oy, ca, sa, lx, ly);
    // Each arm starts on the stem's axis, hidden inside it, and rises by 0.06 h to its candle. Its
    // section is 26 mm wide and 32 mm high.
    _rod(F, {cx, cy, 0.62 * h}, {px, py, 0.68 * h}, 13, body, 16.0);
    _rev(F, px, py, ca, sa, {{20, 0.68 * h}, {20, 0.8 * h}}, body, 12, false, true);
    // The flame shade starts 0.02 h below the top of its holder and is 4 mm wider in radius there,
    // so it encloses the holder's rim.
    _rev(F, px, py, ca, sa, {{24, 0.78 * h}, {15, 0.9 * h}}, glow, 12, false, false, ke);
  }
}

}  // namespace orvu::lamp3d
