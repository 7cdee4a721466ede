// The coffee-table leg set, the six coffee tables and the two dining chairs.

#include "base/num.h"
#include "furgen/dining.h"
#include "furgen/dining_groups.h"
#include "furgen/dining_kit.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;
constexpr int SIGNS[2] = {-1, 1};
}  // namespace

// Appends the legs to wood and returns the shoes, which the caller adds to its own metal list;
// without shoe that list is empty. inset runs from the edge to the centre of the leg, not to its
// face as in _dining_legs.
Faces _coffee_legs(Faces& wood, double hw, double hd, double zt, double inset, double w_top, double w_bot,
                   bool shoe) {
  Faces metal;
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * (hw - inset), cy = sy * (hd - inset);
      extend(wood, taper(cx, cy, w_bot, w_bot, w_top, w_top, 0.0, zt));
      // A sleeve 10 wider than the foot at the floor and 4 wider at height 18. A leg that widens
      // by more than 4 over that height would break through it.
      if (shoe) extend(metal, taper(cx, cy, w_bot + 10.0, w_bot + 10.0, w_bot + 4.0, w_bot + 4.0, 0.0, 18.0));
    }
  return metal;
}

Groups coffee_wood_rect(double w, double l, double h) {
  // Heights are stacked down from h: with h = 450 the top starts at 410 and the board under it at
  // 394, where the legs end. The shelf stays at 128 to 150, so h must exceed 206 for it to clear
  // that board.
  const double hw = w / 2, hd = l / 2, top = 40.0, shelf = 128.0, zt = h - top;
  Faces wood, metal;
  extend(wood, _plank(-hw, -hd, hw, hd, zt, h, 14.0));
  extend(wood, box(-hw + 10.0, -hd + 10.0, zt - 16.0, hw - 10.0, hd - 10.0, zt));
  extend(metal, _coffee_legs(wood, hw, hd, zt - 16.0));
  extend(wood, box(-hw + 74.0, -hd + 74.0, shelf, hw - 74.0, hd - 74.0, shelf + 22.0));
  return finish_groups({{C_WALNUT, &wood, "wood_dark"}, {C_FRAME, &metal, "metal_dark"}});
}

Groups coffee_round_tripod(double w, double l, double h) {
  const double hw = num::py_min(w, l) / 2, zt = h - 34.0;
  Faces stone, metal;
  extend(stone, cylinder(0.0, 0.0, hw, zt, h, 40));
  extend(metal, cylinder(0.0, 0.0, hw - 12.0, zt - 14.0, zt, 40));
  extend(metal, cylinder(0.0, 0.0, hw * 0.42, zt - 30.0, zt - 10.0, 32));
  for (int k = 0; k < 3; ++k) {
    const double a = (90.0 + 120.0 * k) * DEG, rb = hw * 0.84, rt = hw * 0.56;
    const double bx = rb * std::cos(a), by = rb * std::sin(a), tx = rt * std::cos(a), ty = rt * std::sin(a);
    // The leg leans in from 0.84 hw to 0.56 hw. Its upper end at zt - 12 falls within the metal
    // disc that starts at zt - 14, and its lower end at 12 within the foot disc of height 18, so
    // neither joint shows a gap.
    extend(metal, _bar({bx, by, 12.0}, {tx, ty, zt - 12.0}, 19.0, 8, 22.0));
    extend(metal, cylinder(bx, by, 26.0, 0.0, 18.0, 12));
  }
  for (int k = 0; k < 3; ++k) {
    // On the last pass a1 is 450 degrees, the same direction as 90, so the third tie closes the
    // triangle without a modulo.
    const double a0 = (90.0 + 120.0 * k) * DEG, a1 = (90.0 + 120.0 * (k + 1)) * DEG, rr = hw * 0.7;
    extend(metal, _bar({rr * std::cos(a0), rr * std::sin(a0), 92.0},
                       {rr * std::cos(a1), rr * std::sin(a1), 92.0}, 12.0, 6));
  }
  return finish_groups({{C_STONE, &stone, "ceramic"}, {C_FRAME, &metal, "metal_dark"}});
}

Groups coffee_nest(double w, double l, double h) {
  const double hw = w / 2, hd = l / 2;
  struct Table {
    double cx, cy, side, hh, th;
  };
  // In x the tall table runs from -0.91 hw to 0.51 hw and the low one from -0.06 hw to hw, so
  // their tops overlap in plan and height alone separates them. With h = 450 the low top ends at
  // 373.5 and the tall one's under-board starts at 394. Both sides come from w, so the tops are
  // square whatever l is.
  const Table sets[2] = {{-hw * 0.2, -hd * 0.2, w * 0.71, h, 44.0},
                         {hw * 0.47, hd * 0.47, w * 0.53, h * 0.83, 36.0}};
  Faces wood, metal;
  for (const Table& t : sets) {
    const double half = t.side / 2;
    extend(wood, rbox(t.cx - half, t.cy - half, t.hh - t.th, t.cx + half, t.cy + half, t.hh, 20.0, 3));
    extend(wood, box(t.cx - half + 12.0, t.cy - half + 12.0, t.hh - t.th - 12.0, t.cx + half - 12.0,
                     t.cy + half - 12.0, t.hh - t.th));
    for (const int sx : SIGNS)
      for (const int sy : SIGNS) {
        const double lx = t.cx + sx * (half - 46.0), ly = t.cy + sy * (half - 46.0);
        extend(wood, taper(lx, ly, 32.0, 32.0, 40.0, 40.0, 0.0, t.hh - t.th - 8.0));
        extend(metal, box(lx - 20.0, ly - 20.0, 0.0, lx + 20.0, ly + 20.0, 12.0));
      }
  }
  return finish_groups({{C_OAK, &wood, "wood_light"}, {C_FRAME, &metal, "metal_dark"}});
}

Groups coffee_glass_gold(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, t = 38.0, glass_t = 12.0, shelf = 112.0, zt = h - glass_t;
  Faces brass, glass;
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * (hw - t / 2.0), cy = sy * (hd - t / 2.0);
      extend(brass, box(cx - t / 2.0, cy - t / 2.0, 0.0, cx + t / 2.0, cy + t / 2.0, zt));
    }
  for (const int sy : SIGNS) {
    const double cy = sy * (hd - t / 2.0);
    // The rails run between post centres and so overlap each post by half its width, which leaves
    // no seam at the corners.
    extend(brass, box(-hw + t / 2.0, cy - t / 2.0, 0.0, hw - t / 2.0, cy + t / 2.0, t));
    extend(brass, box(-hw + t / 2.0, cy - t / 2.0, zt - t, hw - t / 2.0, cy + t / 2.0, zt));
  }
  for (const int sx : SIGNS) {
    const double cx = sx * (hw - t / 2.0);
    extend(brass, box(cx - t / 2.0, -hd + t / 2.0, 0.0, cx + t / 2.0, hd - t / 2.0, t));
    extend(brass, box(cx - t / 2.0, -hd + t / 2.0, zt - t, cx + t / 2.0, hd - t / 2.0, zt));
  }
  // Set in by 0.8 t = 30.4 against rails 38 wide, so the pane bears 7.6 on the brass all round.
  extend(glass, box(-hw + t * 0.8, -hd + t * 0.8, zt, hw - t * 0.8, hd - t * 0.8, h));
  extend(glass, box(-hw + t * 1.4, -hd + t * 1.4, shelf, hw - t * 1.4, hd - t * 1.4, shelf + 10.0));
  return finish_groups({{C_BRASS, &brass, "metal_brass"}, {C_GLASS, &glass, "glass"}});
}

Groups coffee_marble_round(double w, double l, double h) {
  const double hw = num::py_min(w, l) / 2.0;
  // The discs overlap in plan: their centres are 0.84 hw apart and their radii add up to 0.94 hw.
  // The low one must therefore fit under the tall one's metal disc, which starts at h - 44; 0.7 h
  // + 28 stays below that for h above 240.
  const double c1 = -hw * 0.22, y1 = -hw * 0.06, r1 = hw * 0.54, t1 = 32.0;
  const double c2 = hw * 0.56, y2 = hw * 0.24, r2 = hw * 0.4, t2 = 28.0, zt2 = h * 0.7;
  Faces stone, dark, metal;
  extend(stone, cylinder(c1, y1, r1, h - t1, h, 44));
  extend(metal, cylinder(c1, y1, r1 - 10.0, h - t1 - 12.0, h - t1, 44));
  extend(dark, cylinder(c2, y2, r2, zt2, zt2 + t2, 40));
  extend(metal, cylinder(c2, y2, r2 - 9.0, zt2 - 11.0, zt2, 40));
  struct Base {
    double cx, cy, r, zt;
  };
  for (const Base& b : {Base{c1, y1, r1, h - t1 - 12.0}, Base{c2, y2, r2, zt2 - 11.0}}) {
    extend(metal, cone(b.cx, b.cy, b.r * 0.34, b.r * 0.24, 0.0, b.zt - 40.0, 28));
    extend(metal, cylinder(b.cx, b.cy, b.r * 0.4, 0.0, 26.0, 28));
  }
  return finish_groups(
      {{C_STONE_W, &stone, "stone"}, {C_DARK, &dark, "stone"}, {C_BRASS, &metal, "metal_brass"}});
}

Groups coffee_oak_drawer(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top = 42.0, zbox = 168.0, shelf = 96.0, zt = h - top;
  Faces wood, metal;
  extend(wood, rbox(-hw, -hd, zt, hw, hd, h, 26.0, 3));
  extend(wood, box(-hw + 54.0, -hd + 46.0, zbox, hw - 54.0, hd - 30.0, zt));
  // The front stands 4 proud of the box, which ends at hd - 30. It begins at hd - 44, while the
  // legs added below reach out to hd - 33 at their top, so the two share that strip in y and only
  // their heights keep them apart.
  extend(wood, box(-hw + 46.0, hd - 44.0, zbox + 14.0, hw - 46.0, hd - 26.0, zt - 16.0));
  extend(metal, cyl_x(-hw + 196.0, hw - 196.0, hd - 12.0, (zbox + zt) / 2.0, 9.0, 12));
  extend(wood, box(-hw + 74.0, -hd + 60.0, shelf, hw - 74.0, hd - 44.0, shelf + 20.0));
  // The legs stop under the drawer box: higher, the two at +y would run
  // through the drawer front.
  extend(metal, _coffee_legs(wood, hw, hd, zbox, 64.0, 62.0, 44.0, false));
  return finish_groups({{C_OAK, &wood, "wood_light"}, {C_BRASS, &metal, "metal_brass"}});
}

Groups dining_chair(double w, double l, double h) {
  const double hx = w / 2.0, hy = l / 2.0, zs = 450.0, leg = 30.0;
  // The seat is fixed at 450, so h moves only the back, held between 770 and 880: 600 gives 770,
  // 1000 gives 880.
  const double zt = num::py_min(num::py_max(h, zs + 320), zs + 430);
  Faces metal, fabric;
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * (hx - 26.0), cy = sy * (hy - 30.0);
      extend(metal, box(cx - leg / 2, cy - leg / 2, 0.0, cx + leg / 2, cy + leg / 2, zs - 74.0));
    }
  // Neighbouring layers overlap by 2 to avoid a gap: the legs end at 376, this plate runs from 374
  // to 388, and the cushion starts at 386.
  extend(metal, box(-hx + 24.0, -hy + 20.0, zs - 76.0, hx - 24.0, hy - 20.0, zs - 62.0));
  extend(fabric, rbox(-hx + 18.0, -hy + 16.0, zs - 64.0, hx - 18.0, hy - 16.0, zs, 48.0, 4));
  extend(fabric, rbox(-hx + 46.0, -hy + 4.0, zs - 24.0, hx - 46.0, -hy + 62.0, zt, 22.0, 4));
  extend(metal, box(-hx + 46.0, -hy - 4.0, zt - 14.0, hx - 46.0, -hy + 66.0, zt));
  return finish_groups({{C_FRAME, &metal, "metal_dark"}, {C_BEIGE, &fabric, "fabric"}});
}

Groups dining_chair_wood(double w, double l, double h) {
  const double hx = w / 2.0, hy = l / 2.0, zt = num::py_min(num::py_max(h, 770.0), 910.0), leg = 42.0;
  Faces wood;
  for (const int sx : SIGNS)
    for (const int sy : SIGNS) {
      const double cx = sx * (hx - leg / 2.0 - 8.0), cy = sy * (hy - leg / 2.0 - 8.0);
      // The legs at -y carry on to zt as back posts; the pair at +y stops level with the seat's
      // top.
      extend(wood, box(cx - leg / 2, cy - leg / 2, 0.0, cx + leg / 2, cy + leg / 2, sy < 0 ? zt : 450.0));
    }
  extend(wood, rbox(-hx + 4.0, -hy + 4.0, 416.0, hx - 4.0, hy - 4.0, 450.0, 24.0, 3));
  // The lowest slat is fixed, the highest hangs from zt, and the middle one follows zt until it is
  // held at 686. For zt = 910 they start at 546, 686 and 834, and the highest ends 18 below the
  // post tops.
  for (const double z : {546.0, num::py_min(zt - 130.0, 686.0), zt - 76.0})
    extend(wood, box(-hx + 12.0, -hy + 6.0, z, hx - 12.0, -hy + 54.0, z + 58.0));
  for (const double cy : {-hy + leg + 10.0, hy - leg - 10.0})
    extend(wood, box(-hx + leg, cy - 16.0, 318.0, hx - leg, cy + 16.0, 352.0));
  return finish_groups({{C_WALNUT, &wood, "wood_dark"}});
}

}  // namespace orvu::furgen
