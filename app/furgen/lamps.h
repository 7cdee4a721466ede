#pragma once
// Outdoor lamp posts: the part kit (plinths, pole, cap, lantern body, shade
// and its glass) and the twelve posts. Every post stands on z = 0 about the
// z axis; the street lamps reach out along +x.

#include "furgen/kernel.h"

#include <vector>

namespace orvu::furgen {

inline constexpr Rgb C_POST_IRON{46, 48, 52};
inline constexpr Rgb C_POST_ALU{188, 192, 196};
inline constexpr Rgb C_POST_RED{150, 50, 42};
inline constexpr Rgb C_POST_GLASS{252, 238, 204};
inline constexpr Rgb C_POST_GLASS_C{236, 243, 250};
inline constexpr Rgb C_SOLAR_CELL{26, 32, 48};

// A collar ring of a pole: centre height, radius, height.
struct PoleRing {
  double z, rr, hh;
};

// Foot ring (height 0.16 r) under a tapering body up to h.
Faces _post_plinth_round(double r, double h, int seg = 16);
// Foot slab of side w (height 0.12 w) under a block 0.88 as wide up to h.
Faces _post_plinth_square(double w, double h);
Faces _post_pole(double z0, double z1, double r0, double r1, int seg = 12,
                 const std::vector<PoleRing>& rings = {});
// Roof cone to 0.12 r at z0 + hh, with a ball finial of radius `crown` when crown > 0.
Faces _post_cap(double z0, double r, double hh, double crown = 0.0, int seg = 12);
// Two frusta meeting at the widest middle ring, rims of r * rb, rings turned
// half a step: 2 * seg side quads, the reversed bottom rim, the top rim.
// No faces for seg < 1.
Faces _lantern_shell(double z0, double z1, double r, double rb = 0.55, int seg = 6, double bulge = 1.0);
// A shade open underneath about (x, 0): seg side quads and the narrow top.
// No faces for seg < 1.
Faces _shade(double x, double z_top, double r, double hh, int seg = 12);
// The glowing frustum under a shade: 0.92 r below, 0.46 r at z_top, 0.22 r high.
Faces _shade_glass(double x, double z_top, double r, int seg = 12);

Groups lamp_post_globe(double w, double l, double h);
Groups lamp_post_globe3(double w, double l, double h);
Groups lamp_post_box(double w, double l, double h);
Groups lamp_post_modern(double w, double l, double h);
Groups lamp_post_arm(double w, double l, double h);
Groups lamp_post_dual(double w, double l, double h);
Groups lamp_post_chinese(double w, double l, double h);
Groups lamp_post_lantern(double w, double l, double h);
Groups lamp_post_ornate(double w, double l, double h);
Groups lamp_post_bollard(double w, double l, double h);
Groups lamp_post_solar(double w, double l, double h);
Groups lamp_post_mushroom(double w, double l, double h);

}  // namespace orvu::furgen
