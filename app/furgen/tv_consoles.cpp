// The four TV consoles, every part a kernel solid appended in order.

#include "furgen/tv_consoles.h"

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/dining_groups.h"
#include "furgen/openings.h"
#include "furgen/tv_bath.h"

#include <algorithm>
#include <cstdint>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

// Depth is built up from fixed offsets at the front: the carcass stops 20 short of hd, the doors
// sit ahead of it, and the top ends in the door plane yf. At l = 400 that is 180, 194 to 216, and
// 216. The top also passes the sides by 14 and the back by 10, so the model is wider and deeper
// than w and l.
Groups tv_console_float(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, top_t = 30.0, zt = h - top_t, yf = hd + 16.0;
  Faces body = box(-hw, -hd, 0.0, hw, hd - 20.0, zt);
  Faces top_f = box(-hw - 14.0, -hd - 10.0, zt, hw + 14.0, yf, h);
  for (int i = 0; i < 3; ++i) {
    // Each door takes a third of w - 28 and gives up 8 at its right edge as the joint. At w = 2000
    // the first runs from -986 to about -336.7 and the next starts at about -328.7.
    const double a = -hw + 14.0 + (w - 28.0) * i / 3.0;
    const double b = -hw + 14.0 + (w - 28.0) * (i + 1) / 3.0 - 8.0;
    extend(body, box(a, hd - 6.0, 20.0, b, yf, zt - 18.0));
  }
  Faces dark = box(-hw + 10.0, yf - 1.0, zt - 6.0, hw - 10.0, yf + 1.0, zt - 2.0);
  Faces led = box(-hw + 60.0, hd - 16.0, 0.0, hw - 60.0, hd - 2.0, 12.0);
  return finish_groups({{C_TVC_WHITE, &body, "plastic"},
                        {C_STONE, &top_f, "ceramic"},
                        {C_DARK, &dark, "plastic"},
                        {C_LED_STRIP, &led, "led"}});
}

Groups tv_console_marble(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0;
  const double leg = 130.0, top_t = 40.0, t = 20.0, zt = h - top_t, yf = hd + 18.0;
  // The drawers take 44 % of the width, up to 900, and each glass cabinet the rest of its half
  // less 12. At w = 2000, cw is 880 and gc 548, which leaves 10 between the cabinet edge at x =
  // 444 and the drawer front at 434. The 220 minimum takes over below a width of about 829.
  const double cw = py_min(w * 0.44, 900.0);
  const double gc = py_max((w - cw) / 2.0 - 12.0, 220.0);
  // Height for both drawers between the bottom and top boards, less 12 at each end: 216 at h =
  // 450.
  const double zh = zt - leg - 2.0 * t - 24.0;
  Faces body = box(-hw, -hd, leg, -hw + t, hd - 20.0, zt);
  extend(body, box(hw - t, -hd, leg, hw, hd - 20.0, zt));
  extend(body, box(-hw + t, -hd, leg, hw - t, -hd + t, zt));
  extend(body, box(-hw + t, -hd, zt - t, hw - t, hd - 20.0, zt));
  extend(body, box(-hw + t, -hd, leg, hw - t, hd - 20.0, leg + t));
  Faces top_f = box(-hw - 16.0, -hd - 10.0, zt, hw + 16.0, yf, h);
  Faces metal = box(-hw - 16.0, yf - 2.0, zt + 6.0, hw + 16.0, yf, zt + 12.0);
  for (int i = 0; i < 2; ++i) {
    const double z0 = leg + t + 12.0 + i * (zh / 2.0);
    extend(body, box(-cw / 2.0 + 6.0, hd - 10.0, z0 + 5.0, cw / 2.0 - 6.0, yf, z0 + zh / 2.0 - 5.0));
    // The bar's axis lies 11 ahead of the drawer front, at the front's middle height.
    extend(metal, cyl_x(-cw / 2.0 + 90.0, cw / 2.0 - 90.0, yf + 11.0, z0 + zh / 4.0, 8.0, 12));
  }
  Faces glass, led;
  for (const double sx : {-1.0, 1.0}) {
    const double xa = sx < 0 ? -hw + 8.0 : hw - 8.0 - gc;
    const double xb = sx < 0 ? -hw + 8.0 + gc : hw - 8.0;
    extend(glass, box(xa, hd - 16.0, leg + t, xb, hd - 6.0, zt - t));
    extend(metal, box(xa, hd - 17.0, leg + t, xa + 6.0, hd - 5.0, zt - t));
    extend(metal, box(xb - 6.0, hd - 17.0, leg + t, xb, hd - 5.0, zt - t));
    for (const int k : {1, 2}) {
      // The two shelves split the clear height into thirds; at h = 450 they are centred on 230 and
      // 310.
      const double zz = leg + t + (zt - leg - 2.0 * t) * k / 3.0;
      extend(body, box(xa + 8.0, -hd + 2.0 * t, zz - 8.0, xb - 8.0, hd - 24.0, zz + 8.0));
    }
    extend(led, box(xa + 12.0, hd - 26.0, zt - t - 14.0, xb - 12.0, hd - 18.0, zt - t - 4.0));
  }
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      const double x = sx * (hw - 110.0), y = sy * (hd - 80.0);
      extend(metal, box(x - 13.0, y - 13.0, 0.0, x + 13.0, y + 13.0, leg));
    }
  return finish_groups({{C_TVC_WOOD, &body, "wood_dark"},
                        {C_TVC_MARBLE, &top_f, "ceramic"},
                        {C_BRASS, &metal, "metal_brass"},
                        {C_GLASS, &glass, "glass"},
                        {C_LED_STRIP, &led, "led"}});
}

Groups tv_console_cream(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, leg = 90.0, top_t = 34.0, zt = h - top_t, yf = hd + 14.0;
  Faces body = rbox(-hw, -hd, leg, hw, hd - 16.0, zt - 6.0, 54.0, 5);
  Faces top_f = prism(round_rect(-hw - 12.0, -hd - 8.0, hw + 12.0, yf, 46.0, 5), zt - 6.0, h);
  Faces metal;
  for (const double sx : {-1.0, 1.0}) {
    // Multiplying by -1 swaps the two ends, so min and max put them back in rising order: at w =
    // 1800 the left door runs from -882 to -8, the right from 8 to 882.
    const double a = std::min(sx * 8.0, sx * (hw - 18.0)), b = std::max(sx * 8.0, sx * (hw - 18.0));
    extend(body, rbox(a, hd - 8.0, leg + 24.0, b, yf, zt - 26.0, 14.0, 3));
    // The handle keeps 120 from leg and from zt, so it has a length only when h is above 364; at h
    // = 430 it spans 210 to 276.
    extend(metal, box(46.0 * sx - 10.0, yf, leg + 120.0, 46.0 * sx + 10.0, yf + 20.0, zt - 120.0));
  }
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0})
      extend(metal, cylinder(sx * (hw - 90.0), sy * (hd - 70.0), 22.0, 0.0, leg + 6.0, 14));
  return finish_groups({{C_TVC_CREAM, &body, "wood_light"},
                        {C_KIT_TOP_WOOD, &top_f, "ceramic"},
                        {C_BRASS, &metal, "metal_brass"}});
}

Groups tv_console_grille(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0, leg = 110.0, top_t = 36.0, zt = h - top_t, yf = hd + 14.0;
  // At w = 1800 this gives 16 slats on a pitch of 107.5, each about 59 wide. The minimum of 8 also
  // keeps the divisions by n valid.
  const std::int64_t n = py_max<std::int64_t>(8, trunc_count(w / 110.0));
  const double pitch = (w - 80.0) / double(n);
  const double sw = py_max(14.0, pitch * 0.55);
  Faces body = box(-hw, -hd, leg, hw, hd - 18.0, zt);
  Faces top_f = box(-hw - 12.0, -hd - 8.0, zt, hw + 12.0, yf, h);
  Faces slat;
  reserve_solids(slat, std::uint64_t(n), 6);
  for (std::int64_t i = 0; i < n; ++i) {
    const double a = -hw + 40.0 + (w - 80.0) * double(i) / double(n);
    extend(slat, box(a, hd - 4.0, leg + 30.0, a + sw, yf, zt - 30.0));
  }
  Faces led = box(-hw + 50.0, hd - 14.0, leg + 2.0, hw - 50.0, hd, leg + 14.0);
  Faces metal;
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0})
      extend(metal, box(sx * (hw - 80.0) - 12.0, sy * (hd - 60.0) - 12.0, 0.0, sx * (hw - 80.0) + 12.0,
                        sy * (hd - 60.0) + 12.0, leg));
  return finish_groups({{C_TVC_DARK, &body, "wood_dark"},
                        {C_TVC_STONE_D, &top_f, "ceramic"},
                        {C_TVC_SLAT, &slat, "metal_dark"},
                        {C_LED_STRIP, &led, "led"},
                        {C_FRAME, &metal, "metal_dark"}});
}

}  // namespace orvu::furgen
