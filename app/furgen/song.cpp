// The Song-style pieces: boxes of the kernel in the written order, the
// paper lamp's shade from the lantern body of the lamp posts.

#include "furgen/song.h"

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/dining_groups.h"
#include "furgen/lamps.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;

// A square of side t about (x, y), counter-clockwise.
Outline square(double x, double y, double t) {
  return {{x - t / 2.0, y - t / 2.0},
          {x + t / 2.0, y - t / 2.0},
          {x + t / 2.0, y + t / 2.0},
          {x - t / 2.0, y + t / 2.0}};
}
}  // namespace

// Each centre sits inset + t / 2 in from the edge. With hw = 1000, inset 54 and t 46 it is at 923
// and the leg spans 900 to 946. The list passed in is also returned, so the call can be used in an
// expression.
Faces& _song_legs(Faces& legs, double hw, double hd, double z0, double z1, double t, double inset) {
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      const double bx = sx * (hw - inset - t / 2.0), by = sy * (hd - inset - t / 2.0);
      extend(legs, box(bx - t / 2.0, by - t / 2.0, z0, bx + t / 2.0, by + t / 2.0, z1));
    }
  return legs;
}

Groups song_luohan_bed(double w, double l, double) {
  // The fixed levels stack up from the floor: base 0 to 60, legs 60 to 150, body 150 to 360, seat
  // frame 360 to 420, back board to 720. Changing zs moves the seat and what stands on it, but not
  // the base and legs, which use plain numbers.
  const double hw = w / 2.0, hd = l / 2.0, zs = 420.0, rail_t = 34.0, rail_h = 300.0;
  Faces wood = box(-hw, -hd, zs - 60.0, hw, hd, zs);
  // The mat is sunk 8 mm into the seat and shows 2 mm above it, so the two top faces do not
  // coincide.
  Faces mat = box(-hw + 55.0, -hd + 55.0, zs - 8.0, hw - 55.0, hd - 55.0, zs + 2.0);
  extend(wood, box(-hw, -hd, zs, hw, -hd + rail_t, zs + rail_h));
  for (const double sx : {-1.0, 1.0}) {
    // The offsets turn the 34 mm arm inwards on both sides: 966 to 1000 on the right and -1000 to
    // -966 on the left for w = 2000.
    const double a = sx > 0 ? rail_t : 0.0, b = sx > 0 ? 0.0 : rail_t;
    extend(wood, box(sx * hw - a, -hd, zs, sx * hw + b, hd - 40.0, zs + 0.78 * rail_h));
  }
  Faces panel;
  for (const double z : {zs + 0.42 * rail_h, zs + rail_h - 26.0})
    extend(panel, box(-hw + 60.0, -hd + 2.0, z, hw - 60.0, -hd + rail_t - 2.0, z + 12.0));
  extend(wood, box(-hw + 30.0, -hd + 30.0, 150.0, hw - 30.0, hd - 30.0, zs - 60.0));
  // These rails are sunk 8 mm into the body, whose face lies at hd - 30, and stand 16 mm out of
  // it.
  for (const double sy : {-1.0, 1.0})
    extend(wood, box(-hw + 46.0, sy * (hd - 26.0) - 12.0, 180.0, hw - 46.0, sy * (hd - 26.0) + 12.0, 212.0));
  // The legs have the same 54 inset as the base below, so their outer faces are flush with it.
  _song_legs(wood, hw, hd, 60.0, 150.0, 46.0, 54.0);
  extend(wood, box(-hw + 54.0, -hd + 54.0, 0.0, hw - 54.0, hd - 54.0, 60.0));
  extend(wood, box(-hw + 70.0, -hd + 70.0, 60.0, hw - 70.0, hd - 70.0, 66.0));
  // The list holds pointers to the local face lists, so those must stay alive until finish_groups
  // returns.
  return finish_groups(
      {{C_SONG, &wood, "wood_dark"}, {C_SONG_L, &panel, "wood_light"}, {C_SONG_MAT, &mat, "bamboo"}});
}

Groups song_altar_table(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top_t = 46.0, zt = h - top_t, leg_t = 54.0, inset = 190.0;
  Faces panel = box(-hw, -hd, zt, hw, hd, h);
  for (const double sx : {-1.0, 1.0}) {
    // Here the offsets point outwards, unlike the couch bed's arms. They also keep x0 below x1 on
    // both sides, which makes the outline run counter-clockwise for prism.
    const double a = sx > 0 ? 0.0 : 120.0, b = sx > 0 ? 120.0 : 0.0;
    const double x0 = sx * hw - a, x1 = sx * hw + b;
    extend(panel, prism({{x0, -hd}, {x1, -hd}, {x1, hd}, {x0, hd}}, h, h + 62.0));
  }
  Faces wood;
  for (const double sx : {-1.0, 1.0}) {
    // The inset is measured to the leg's outer face: with w = 1800 the centre is at 683 and the
    // leg spans 656 to 710.
    const double x = sx * (hw - inset - leg_t / 2.0);
    for (const double sy : {-1.0, 1.0}) {
      const double y = sy * (hd - 40.0);
      extend(wood, box(x - leg_t / 2.0, y - 22.0, 0.0, x + leg_t / 2.0, y + 22.0, zt));
    }
    extend(wood,
           box(x - leg_t / 2.0 - 6.0, -hd + 18.0, zt - 96.0, x + leg_t / 2.0 + 6.0, hd - 18.0, zt - 60.0));
  }
  // The stretchers run to the outer faces of the legs but are 28 thick against the legs' 44, so
  // they show only between them. With h = 850 they start at 238 and 527.
  for (const double z : {0.28 * h, 0.62 * h})
    for (const double sy : {-1.0, 1.0})
      extend(wood,
             box(-hw + inset, sy * (hd - 40.0) - 14.0, z, hw - inset, sy * (hd - 40.0) + 14.0, z + 42.0));
  // This apron goes 40 mm past the legs at each end and closes up against the underside of the
  // top.
  for (const double sy : {-1.0, 1.0})
    extend(wood, box(-hw + inset - 40.0, sy * (hd - 26.0) - 12.0, zt - 46.0, hw - inset + 40.0,
                     sy * (hd - 26.0) + 12.0, zt));
  return finish_groups({{C_SONG, &wood, "wood_dark"}, {C_SONG_L, &panel, "wood_light"}});
}

Groups song_incense_stand(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top_t = 36.0, zt = h - top_t, t = 34.0;
  Faces panel = box(-hw, -hd, zt, hw, hd, h);
  Faces wood = box(-hw + 16.0, -hd + 16.0, zt - 22.0, hw - 16.0, hd - 16.0, zt);
  extend(wood, box(-hw + 34.0, -hd + 34.0, zt - 150.0, hw - 34.0, hd - 34.0, zt - 22.0));
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      // The upper stub is centred 40 in from the edge and the lower leg 6 in, so with t = 34 the
      // lower leg's outer face stands 11 mm beyond the top. The stub's upper 30 mm are hidden in
      // the apron, which ends at zt - 150.
      const double x0 = sx * (hw - 40.0), y0 = sy * (hd - 40.0), x1 = sx * (hw - 6.0), y1 = sy * (hd - 6.0);
      extend(wood, prism(square(x0, y0, t), zt - 190.0, zt - 120.0));
      extend(wood, prism(square(x1, y1, t), 70.0, zt - 190.0));
    }
  extend(wood, box(-hw + 6.0, -hd + 6.0, 0.0, hw - 6.0, hd - 6.0, 40.0));
  extend(wood, box(-hw + 22.0, -hd + 22.0, 40.0, hw - 22.0, hd - 22.0, 70.0));
  return finish_groups({{C_SONG, &wood, "wood_dark"}, {C_SONG_L, &panel, "wood_light"}});
}

Groups song_official_chair(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, zs = 440.0, t = 42.0;
  Faces wood, panel;
  // The rear legs carry on up to h as the posts of the back, while the front ones stop at the
  // seat.
  for (const double sx : {-1.0, 1.0}) {
    const double x = sx * (hw - t / 2.0 - 6.0);
    extend(wood, box(x - t / 2.0, -hd + 6.0, 0.0, x + t / 2.0, -hd + 6.0 + t, h));
    extend(wood, box(x - t / 2.0, hd - 6.0 - t, 0.0, x + t / 2.0, hd - 6.0, zs));
  }
  extend(wood, box(-hw - 34.0, -hd + 6.0, h - 46.0, hw + 34.0, -hd + 6.0 + t, h));
  // The upper back panel starts 8 mm below the top of the lower, wider one, so no gap opens
  // between them. It needs h above 584 to have any height.
  extend(panel, box(-hw + 92.0, -hd + 12.0, zs + 92.0, hw - 92.0, -hd + 38.0, h - 52.0));
  extend(panel, box(-hw + 60.0, -hd + 12.0, zs + 10.0, hw - 60.0, -hd + 38.0, zs + 100.0));
  for (const double sx : {-1.0, 1.0}) {
    // The arms lie 690 to 724 above the floor, and the front posts reach 700, so they end 10 mm
    // inside the arms.
    extend(wood, box(sx * hw - 30.0, -hd + 6.0, zs + 250.0, sx * hw + 30.0, hd - 40.0, zs + 284.0));
    extend(wood, box(sx * hw - 26.0, hd - 70.0, zs, sx * hw + 26.0, hd - 34.0, zs + 260.0));
  }
  extend(wood, box(-hw + 6.0, -hd + 6.0, zs - 46.0, hw - 6.0, hd - 6.0, zs));
  Faces mat = box(-hw + 44.0, -hd + 44.0, zs - 6.0, hw - 44.0, hd - 44.0, zs + 2.0);
  for (const double sy : {-1.0, 1.0})
    extend(wood, box(-hw + 56.0, sy * (hd - 10.0) - 10.0, zs - 140.0, hw - 56.0, sy * (hd - 10.0) + 10.0,
                     zs - 46.0));
  // The back rail sits at 150, level with the side rails, and the front rail higher, at 230.
  for (const auto& [sy, z] : {std::pair{-1.0, 150.0}, std::pair{1.0, 230.0}})
    extend(wood, box(-hw + 20.0, sy * (hd - 40.0) - 12.0, z, hw - 20.0, sy * (hd - 40.0) + 12.0, z + 30.0));
  for (const double sx : {-1.0, 1.0})
    extend(wood, box(sx * (hw - 40.0) - 12.0, -hd + 24.0, 150.0, sx * (hw - 40.0) + 12.0, hd - 24.0, 180.0));
  return finish_groups(
      {{C_SONG, &wood, "wood_dark"}, {C_SONG_L, &panel, "wood_light"}, {C_SONG_MAT, &mat, "bamboo"}});
}

Groups song_curio_shelf(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, t = 40.0;
  // Upright positions are fractions of the full width w, and they bound four columns together with
  // the two sides. The shelf heights differ from column to column, so the shelves are staggered.
  static constexpr double vx[3] = {-0.34, 0.06, 0.46};
  static constexpr double rows[2][4] = {{0.3, 0.34, 0.3, 0.28}, {0.58, 0.52, 0.62, 0.56}};
  static constexpr double rails[3][3] = {{-1.0, -0.34, 0.3}, {0.06, 0.46, 0.58}, {0.46, 1.0, 0.34}};
  Faces wood;
  for (const double sx : {-1.0, 1.0}) {
    const double a = sx > 0 ? t : 0.0, b = sx > 0 ? 0.0 : t;
    extend(wood, box(sx * hw - a, -hd, 0.0, sx * hw + b, hd, h));
  }
  extend(wood, box(-hw, -hd, h - t, hw, hd, h));
  extend(wood, box(-hw, -hd, 0.0, hw, hd, 90.0));
  for (const double fx : vx) {
    const double x = fx * w;
    extend(wood, box(x - t / 2.0, -hd, 90.0, x + t / 2.0, hd, h - t));
  }
  for (const auto& fracs : rows)
    for (int ci = 0; ci < 4; ++ci) {
      const double x0 = ci == 0 ? -hw : vx[ci - 1] * w;
      const double x1 = ci == 3 ? hw : vx[ci] * w;
      // The last column is 0.04w wide: 48 at w = 1200, so it is skipped, and it gets shelves only
      // from a width of about 1500.
      if (x1 - x0 < 60.0) continue;
      // The fraction is taken of the height between the base and the top board: with h = 1900, 0.3
      // gives 90 + 1770 * 0.3 = 621.
      const double z = 90.0 + (h - 90.0 - t) * fracs[ci];
      extend(wood, box(x0, -hd, z, x1, hd, z + t));
    }
  Faces panel;
  for (const auto& [x0f, x1f, zf] : rails) {
    const double x0 = x0f * hw, x1 = x1f * hw, z = 90.0 + (h - 90.0 - t) * zf;
    extend(panel, box(x0 + 10.0, -hd + 4.0, z + t, x1 - 10.0, -hd + 20.0, z + t + 70.0));
  }
  return finish_groups({{C_SONG, &wood, "wood_dark"}, {C_SONG_L, &panel, "wood_light"}});
}

Groups song_paper_lamp(double w, double l, double h) {
  const double r = py_min(w, l) / 2.0 - 12.0;
  // The shade takes 0.42 of the height, held between 210 and 330: h = 760 gives 319.2, h = 400
  // gives 210. The cap adds 42 above it, so h must exceed that sum for the cord to have a length.
  const double body = py_min(330.0, py_max(210.0, h * 0.42));
  Faces glow = _lantern_shell(0.0, body, r, 0.82, 16);
  Faces wood;
  // Both hoops stay 2 mm inside the ends of the shade and use the same 0.82 factor that is passed
  // to _lantern_shell; the posts do too, so change them together.
  for (const double z : {2.0, body - 24.0})
    extend(wood, cone(0.0, 0.0, 0.82 * r + 9.0, 0.82 * r + 9.0, z, z + 22.0, 20));
  for (int i = 0; i < 4; ++i) {
    const double a = (45.0 + 90.0 * i) * (PI / 180.0);
    const double cx = std::cos(a) * (0.82 * r + 4.0), cy = std::sin(a) * (0.82 * r + 4.0);
    extend(wood, box(cx - 9.0, cy - 9.0, 0.0, cx + 9.0, cy + 9.0, body));
  }
  extend(wood, cone(0.0, 0.0, 0.44 * r, 0.32 * r, body, body + 42.0, 16));
  extend(wood, cylinder(0.0, 0.0, 7.0, body + 42.0, h, 10));
  extend(wood, cylinder(0.0, 0.0, 36.0, h - 24.0, h, 16));
  return finish_groups({{C_SONG, &wood, "wood_dark"}, {C_SONG_PAPER, &glow, "lamp_glow"}});
}

}  // namespace orvu::furgen
