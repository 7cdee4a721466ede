// The dining-table kit and the six dining tables.

#include "base/num.h"
#include "furgen/dining.h"
#include "furgen/dining_groups.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;
constexpr int SIGNS[2] = {-1, 1};
}  // namespace

// b is taken off the height and the length alike: a 44 thick top with b = 16 keeps a 28 high
// upright face at each end and loses 16 of its upper surface there. b must stay below the
// thickness and below half the length, or the profile crosses itself.
Faces _plank(double x0, double y0, double x1, double y1, double z0, double z1, double b) {
  if (b <= 0.01) return box(x0, y0, z0, x1, y1, z1);
  // The x-z profile with both upper corners cut; extruded along y, so the
  // chamfers run along the ends at x0 and x1.
  const Outline profile{{x0, z0}, {x1, z0}, {x1, z1 - b}, {x1 - b, z1}, {x0 + b, z1}, {x0, z1 - b}};
  return prism_xz(profile, y0, y1);
}

int _dining_legs(Faces& wood, Faces& metal, double hw, double hd, double zt, double inset, double w_top,
                 double w_bot, double shoe, double splay) {
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      // Half the top width comes off too, so an unsplayed leg has its upper outer face exactly
      // inset from the edge: 46 and 88 put the centre at hw - 90. The splay moves the upper end
      // towards the middle and leaves the foot here.
      const double cx = sx * (hw - inset - w_top / 2.0), cy = sy * (hd - inset - w_top / 2.0);
      extend(wood, taper(cx, cy, w_bot, w_bot, w_top, w_top, 0.0, zt, -sx * splay, -sy * splay));
      // The shoe stays round the foot even when the leg is splayed.
      if (shoe > 0.01)
        extend(metal, taper(cx, cy, w_bot + 8.0, w_bot + 8.0, w_bot + 4.0, w_bot + 4.0, 0.0, shoe));
    }
  // The number of legs. The callers here ignore it and use what was appended to wood and metal.
  return 4;
}

Groups dining_table_square(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 44.0, lip = 18.0, zt = h - top, inset = 46.0, leg_w = 88.0;
  const double ap_h = 80.0, ap_t = 22.0, za = zt - lip;
  Faces wood, metal;
  extend(wood, _plank(-hw, -hd, hw, hd, zt, h, 16.0));
  extend(wood, box(-hw + 14.0, -hd + 14.0, zt - lip, hw - 14.0, hd - 14.0, zt));
  const double ax0 = -hw + inset, ax1 = hw - inset, ay0 = -hd + inset, ay1 = hd - inset;
  extend(wood, box(ax0, ay0, za - ap_h, ax1, ay0 + ap_t, za));
  extend(wood, box(ax0, ay1 - ap_t, za - ap_h, ax1, ay1, za));
  extend(wood, box(ax0, ay0 + ap_t, za - ap_h, ax0 + ap_t, ay1 - ap_t, za));
  extend(wood, box(ax1 - ap_t, ay0 + ap_t, za - ap_h, ax1, ay1 - ap_t, za));
  // The legs stop 0.35 of the apron's height below its top, so the apron covers the joint. With h
  // = 750 the apron runs from 608 to 688 and the legs end at 660. Both use the same inset, which
  // lines up their outer faces.
  _dining_legs(wood, metal, hw, hd, za - ap_h * 0.35, inset, leg_w);
  for (const int sy : SIGNS) {
    const double cy = sy * (hd - inset - leg_w / 2.0);
    extend(wood, box(ax0 + ap_t, cy - 26.0, 190.0, ax1 - ap_t, cy + 26.0, 232.0));
  }
  return finish_groups({{C_WALNUT, &wood, "wood_dark"}, {C_FRAME, &metal, "metal_dark"}});
}

Groups dining_table_round(double w, double l, double h) {
  const double hw = num::py_min(w, l) / 2.0, top = 38.0, zt = h - top;
  Faces stone, wood, metal, brass;
  extend(stone, cylinder(0.0, 0.0, hw, zt, h, 48));
  extend(metal, cylinder(0.0, 0.0, hw - 14.0, zt - 16.0, zt, 48));
  extend(metal, cylinder(0.0, 0.0, hw * 0.42, zt - 36.0, zt - 6.0, 40));
  // Both ends are buried: the column starts at 44, inside the collar from 36 to 60, and ends 2
  // above the underside of the hub at zt - 36.
  extend(wood, cone(0.0, 0.0, hw * 0.3, hw * 0.22, 44.0, zt - 34.0, 40));
  extend(metal, cylinder(0.0, 0.0, hw * 0.32, 36.0, 60.0, 40));
  const double arm_l = hw * 0.72, arm_w = 76.0;
  for (const double u : {0.0, 90.0}) {
    const double a = u * DEG, ux = std::cos(a), uy = std::sin(a);
    // One arm spans both sides of the centre and is wider at its negative end, with a half-width
    // of 33.4 against 22.8. The turn below takes (x, y) to (-y, x) at 90 degrees, so the second
    // arm crosses the first.
    const Outline quad{
        {-arm_l, -arm_w * 0.44}, {arm_l, -arm_w * 0.3}, {arm_l, arm_w * 0.3}, {-arm_l, arm_w * 0.44}};
    Outline turned;
    for (const Pt2& p : quad) turned.push_back({p[0] * ux - p[1] * uy, p[0] * uy + p[1] * ux});
    extend(metal, prism(turned, 0.0, 36.0));
  }
  // The pads reach 52 past the arm ends, so they stay under the top only for hw above about 186.
  for (const int sx : SIGNS) extend(brass, box(sx * arm_l - 52.0, -60.0, 0.0, sx * arm_l + 52.0, 60.0, 12.0));
  for (const int sy : SIGNS) extend(brass, box(-60.0, sy * arm_l - 52.0, 0.0, 60.0, sy * arm_l + 52.0, 12.0));
  extend(brass, cylinder(0.0, 0.0, hw * 0.34, 36.0, 46.0, 40));
  return finish_groups({{C_STONE, &stone, "ceramic"},
                        {C_WALNUT, &wood, "wood_dark"},
                        {C_FRAME, &metal, "metal_dark"},
                        {C_BRASS, &brass, "metal_brass"}});
}

Groups dining_table_bar(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 44.0, lip = 14.0, zt = h - top, leg_x = hw - 330.0;
  const double lw_t = 78.0, lw_b = 150.0, py0 = -hd + 46.0, py1 = hd - 46.0;
  Faces wood, metal;
  extend(wood, rbox(-hw, -hd, zt, hw, hd, h, 64.0, 5));
  extend(wood, box(-hw + 12.0, -hd + 12.0, zt - lip, hw - 12.0, hd - 12.0, zt));
  for (const int sx : SIGNS) {
    const double cx = sx * leg_x;
    extend(wood, prism_xz({{cx - lw_b, 0.0}, {cx + lw_b, 0.0}, {cx + lw_t, zt}, {cx - lw_t, zt}}, py0, py1));
    extend(metal, box(cx - lw_b - 6.0, py0 - 6.0, 0.0, cx + lw_b + 6.0, py1 + 6.0, 20.0));
  }
  extend(wood, box(-leg_x + lw_t * 0.6, -46.0, 168.0, leg_x - lw_t * 0.6, 46.0, 216.0));
  // The bar ends 78 from each leg's centre, the leg's half-width at zt. Lower down the leg is
  // wider, so the ends sink into it. leg_x has to exceed 78, which means w above 816, or the bar
  // has no length.
  extend(metal, box(-leg_x + lw_t, -30.0, zt - 58.0, leg_x - lw_t, 30.0, zt - 14.0));
  for (const int sx : SIGNS)
    extend(metal, box(sx * leg_x - 96.0, -50.0, 158.0, sx * leg_x + 96.0, 50.0, 226.0));
  return finish_groups({{C_OAK, &wood, "wood_light"}, {C_FRAME, &metal, "metal_dark"}});
}

Groups dining_table_oval(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 42.0, zt = h - top, leg_x = hw * 0.62, leg_y = hd - 150.0;
  Faces stone, metal, brass;
  extend(stone, prism(_ellipse(0.0, 0.0, hw, hd, 56), zt, h));
  extend(stone, prism(_ellipse(0.0, 0.0, hw - 18.0, hd - 18.0, 56), zt - 16.0, zt));
  extend(metal, prism(_ellipse(0.0, 0.0, hw * 0.78, hd * 0.66, 48), zt - 46.0, zt - 12.0));
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * leg_x, cy = sy * leg_y;
      // The foot stays centred on its pad, while the negated signs bring the upper end inwards by
      // 74 in x and 46 in y.
      extend(metal, taper(cx, cy, 76.0, 76.0, 64.0, 64.0, 0.0, zt - 20.0, -sx * 74.0, -sy * 46.0));
      extend(metal, box(cx - 46.0, cy - 46.0, 0.0, cx + 46.0, cy + 46.0, 14.0));
    }
  extend(metal, box(-leg_x * 0.55, -leg_y - 30.0, 150.0, leg_x * 0.55, -leg_y + 30.0, 190.0));
  extend(metal, box(-leg_x * 0.55, leg_y - 30.0, 150.0, leg_x * 0.55, leg_y + 30.0, 190.0));
  // Set in by 6 where the stone beneath the top is set in by 18, so a brass band 12 wide and 4
  // high shows under the edge.
  extend(brass, prism(_ellipse(0.0, 0.0, hw - 6.0, hd - 6.0, 56), zt - 4.0, zt));
  return finish_groups(
      {{C_STONE, &stone, "ceramic"}, {C_FRAME, &metal, "metal_dark"}, {C_BRASS, &brass, "metal_brass"}});
}

Groups dining_table_marble(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 56.0, base = 18.0, zt = h - top, zb = zt - base;
  const double px = hw * 0.48, py = hd - 160.0, t = 46.0;
  Faces stone, wood, brass;
  extend(stone, _plank(-hw, -hd, hw, hd, zt, h, 18.0));
  extend(wood, box(-hw + 12.0, -hd + 12.0, zb, hw - 12.0, hd - 12.0, zt));
  for (const int sx : SIGNS) {
    const double cx = sx * px;
    for (const int sy : SIGNS)
      extend(brass, box(cx - t / 2.0, sy * py - t / 2.0, 22.0, cx + t / 2.0, sy * py + t / 2.0, zb));
    // These rails start at the inner faces of the posts, so they butt against them with no
    // overlap. Any change to t or py has to reach posts and rails together, or a gap opens.
    extend(brass, box(cx - t / 2.0, -py + t / 2.0, 22.0, cx + t / 2.0, py - t / 2.0, 22.0 + t));
    extend(brass, box(cx - t / 2.0, -py + t / 2.0, zb - t, cx + t / 2.0, py - t / 2.0, zb));
    extend(brass, box(cx - t / 2.0, -py + t / 2.0, 118.0, cx + t / 2.0, py - t / 2.0, 118.0 + t * 0.6));
    for (const int sy : SIGNS) {
      // The stone pad ends at 22, exactly where the posts begin; the wider brass collar on it
      // hides that joint up to 30.
      extend(stone, box(cx - t * 1.5, sy * py - t * 1.5, 0.0, cx + t * 1.5, sy * py + t * 1.5, 22.0));
      extend(brass, box(cx - t * 1.2, sy * py - t * 1.2, 22.0, cx + t * 1.2, sy * py + t * 1.2, 30.0));
    }
  }
  for (const int sy : SIGNS)
    extend(brass,
           box(-hw + 6.0, sy * (hd - 6.0) - 5.0, zt + 6.0, hw - 6.0, sy * (hd - 6.0) + 5.0, zt + 18.0));
  return finish_groups(
      {{C_STONE, &stone, "stone"}, {C_WALNUT, &wood, "wood_dark"}, {C_BRASS, &brass, "metal_brass"}});
}

Groups dining_table_farmhouse(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 56.0, lip = 16.0, zt = h - top, end_w = 90.0;
  Faces wood, metal;
  extend(wood, box(-hw + end_w, -hd, zt, hw - end_w, hd, h));
  for (const int sx : SIGNS) {
    // 45 is half of end_w, so the end boards meet the middle field at hw - 90; change the two
    // together. They stand 4 above it, which makes the finished height h + 4.
    const double cx = sx * (hw - 45.0);
    extend(wood, box(cx - 45.0, -hd, zt, cx + 45.0, hd, h + 4.0));
  }
  extend(wood, box(-hw + 16.0, -hd + 16.0, zt - lip, hw - 16.0, hd - 16.0, zt));
  // A shoe of zero adds nothing to metal, so that group is filled by the last loop alone.
  _dining_legs(wood, metal, hw, hd, zt - lip - 6.0, 110.0, 96.0, 68.0, 0.0, 96.0);
  for (const int sy : SIGNS) {
    // 110 and 48 repeat the inset and half the top width passed above, giving the centre line of
    // the feet. They must be kept in step with that call.
    const double cy = sy * (hd - 110.0 - 48.0);
    extend(wood, box(-hw + 210.0, cy - 30.0, 150.0, hw - 210.0, cy + 30.0, 202.0));
  }
  // The cross rail ends at hd - 150, inside the side rails that span hd - 188 to hd - 128 at the
  // same height, so the joints are closed.
  extend(wood, box(-70.0, -hd + 150.0, 150.0, 70.0, hd - 150.0, 202.0));
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * (hw - 110.0 - 48.0), cy = sy * (hd - 110.0 - 48.0);
      extend(metal, box(cx - 42.0, cy - 42.0, 142.0, cx + 42.0, cy + 42.0, 210.0));
    }
  return finish_groups({{C_OAK, &wood, "wood_light"}, {C_FRAME, &metal, "metal_dark"}});
}

}  // namespace orvu::furgen
