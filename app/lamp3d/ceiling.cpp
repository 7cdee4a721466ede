// Lamps flush under the ceiling: round, square, panel and flower.

#include "lamp3d/kinds.h"

namespace orvu::lamp3d {

void _k_round(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0;
  // With w = 400 and h = 200 the shade runs from radius 200 at z 0 through 198 at 110 to 88 at
  // 178, closed only below.
  _rev(F, ox, oy, ca, sa, {{r, 0.0}, {0.99 * r, 0.55 * h}, {0.44 * r, h - 22}}, glow, 28, true, false, ke);
  // The mount starts 2 mm below the shade's last ring, so the two overlap in height.
  _rev(F, ox, oy, ca, sa, {{0.34 * r, h - 24}, {0.34 * r, h}}, acc, 20, false, true);
}

void _k_square(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, w, d, 0.8 * h, glow, {.z = 0.0, .bot = true, .top = true, .emis = ke});
  _bx(F, ox, oy, ca, sa, 0.88 * w, 0.88 * d, 0.2 * h, acc, {.z = 0.8 * h});
}

void _k_panel(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  _bx(F, ox, oy, ca, sa, w, d, h, acc);
  // The frame box above has no underside, because bot is off by default, so this box, inset 22 mm
  // on each side, shows from below. Being 6 mm shorter keeps its top under the frame's.
  _bx(F, ox, oy, ca, sa, w - 44, d - 44, h - 6, glow, {.bot = true, .top = true, .emis = ke});
}

void _k_flower(Faces& F, const Lamp& k) {
  const auto& [ox, oy, ca, sa, w, d, h, hg, body, acc, glow, ke, blades] = k;
  const double r = w / 2.0;
  _rev(F, ox, oy, ca, sa, {{0.7 * r, 0.86 * h}, {0.24 * r, h}}, acc, 20, false, true);
  struct Tier {
    double r, z0, z1;
  };
  // The tiers shrink upwards with gaps of 0.16 h between them. For w = 400 and h = 200 they have
  // radii 200, 144 and 92 at z 4 to 36, 68 to 100 and 132 to 160, below the canopy at 172.
  for (const Tier& t :
       {Tier{r, 0.02 * h, 0.18 * h}, Tier{0.72 * r, 0.34 * h, 0.5 * h}, Tier{0.46 * r, 0.66 * h, 0.8 * h}})
    _rev(F, ox, oy, ca, sa, {{t.r, t.z0}, {t.r, t.z1}}, glow, 24, true, false, ke);
}

}  // namespace orvu::lamp3d
