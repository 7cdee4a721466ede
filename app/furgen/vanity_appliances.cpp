// Appliances: the wall air conditioner, the flat-panel TV, the range hood and
// the dishwasher. Hidden inner parts (the air conditioner's inner block, the
// hood's chrome strip) are part of the model all the same.

#include "furgen/catalogue.h"
#include "furgen/vanity.h"

namespace orvu::furgen {

// Each builder models one appliance centred on x = y = 0, with its front towards +y and z measured
// up from the floor. It appends boxes and cylinders to one face list per colour and material,
// moves each list into a group, and returns what _finish makes of them. Parts may overlap or sink
// into each other, as solids are added and not cut. The builders share no state, so the order of
// steps matters only in that a list must be complete before it is moved.
Groups ac_wall(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, z0 = h - 380.0, z1 = h;
  Faces body, dark, glow;
  extend(body, box(-hw, -hd, z0, hw, -hd + 96.0, z1));
  extend(body, box(-hw, -hd + 96.0, z0 + 26.0, hw, hd - 18.0, z1 - 26.0));
  extend(dark, box(-hw + 40.0, hd - 92.0, z0 + 6.0, hw - 40.0, hd - 6.0, z0 + 74.0));
  extend(body, box(-hw + 40.0, hd - 96.0, z0 + 74.0, hw - 40.0, hd - 40.0, z0 + 96.0));
  for (int i = 0; i < 3; ++i) {
    // The offsets from z1 are -70, -48 and -26. The two lower slats therefore lie inside the front
    // block, and the third starts exactly on its top.
    const double zz = z1 - 70.0 + 22.0 * i;
    extend(dark, box(-hw + 70.0, -hd + 110.0, zz, hw - 70.0, hd - 60.0, zz + 10.0));
  }
  // The front block ends at hd - 18, so the display is sunk 2 into it and stands out 6.
  extend(glow, box(hw - 220.0, hd - 20.0, z0 + 120.0, hw - 120.0, hd - 12.0, z0 + 152.0));
  Groups out{group(C_AC, std::move(body), M["plastic"]), group(C_AC_DARK, std::move(dark), M["metal_dark"]),
             group(C_LED, std::move(glow), M["led"])};
  return _finish(out);
}

Groups tv_modern(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, zf = 120.0, z0 = zf + 10.0, bez_start = z0, fw = 16.0;
  Faces bez, dark, metal;
  for (const double sx : {-1.0, 1.0})
    extend(metal, box(300.0 * sx - 90.0, -hd + 30.0, 0.0, 300.0 * sx + 90.0, hd - 30.0, zf));
  extend(dark, box(-hw, -hd + 34.0, z0, hw, -hd + 74.0, h - 20.0));
  extend(bez, box(-hw, -hd + 68.0, h - 92.0, hw, hd - 8.0, h - 20.0));
  extend(bez, box(-hw, -hd + 68.0, bez_start, -hw + fw, hd - 8.0, h - 20.0));
  extend(bez, box(hw - fw, -hd + 68.0, bez_start, hw, hd - 8.0, h - 20.0));
  extend(bez, box(-hw + fw, -hd + 68.0, h - 92.0 - fw, hw - fw, hd - 8.0, h - 92.0));
  // The screen fits between the side strips and ends under the bar at h - 108. Its face is 2 ahead
  // of the bezel.
  extend(dark, box(-hw + fw, hd - 8.0, bez_start + fw, hw - fw, hd - 6.0, h - 92.0 - fw));
  Groups out{group(C_SCREEN, std::move(bez), M["plastic"]), group(C_SCREEN, std::move(dark), M["plastic"]),
             group(C_FRAME, std::move(metal), M["metal_dark"])};
  return _finish(out);
}

Groups range_hood(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, zc0 = h - 700.0, zc1 = h - 500.0;
  Faces body, dark, glow, metal;
  extend(body, box(-hw * 0.34, -hd, zc1 - 10.0, hw * 0.34, -hd + 220.0, h));
  extend(body, box(-hw * 0.34, -hd + 180.0, zc1 - 10.0, hw * 0.34, hd - 60.0, zc1));
  extend(body, box(-hw, -hd + 60.0, zc0, hw, hd, zc1 - 10.0));
  for (int i = 0; i < 4; ++i) {
    // The pitch depends on l, so the last strip starts at hd - 60 for every depth. With l = 490
    // the starts are 70, 190, 310 and 430 from the back.
    const double yy = -hd + 70.0 + i * (l - 130.0) / 3.0;
    extend(dark, box(-hw + 60.0, yy, zc0 - 8.0, hw - 60.0, yy + 26.0, zc0));
  }
  for (const double sx : {-1.0, 1.0})
    extend(glow, cylinder(sx * (hw - 130.0), hd - 130.0, 42.0, zc0 - 6.0, zc0, 16));
  extend(metal, box(-hw + 120.0, hd - 40.0, zc0 + 120.0, hw - 120.0, hd - 8.0, zc0 + 170.0));
  Groups out{group(C_AC, std::move(body), M["plastic"]), group(C_AC_DARK, std::move(dark), M["metal_dark"]),
             group(C_LED, std::move(glow), M["led"]), group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups dishwasher(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, plinth = 90.0;
  Faces body, dark, metal;
  extend(body, box(-hw, -hd, 0.0, hw, hd - 24.0, h));
  // The door begins on the cabinet's front face and ends 10 beyond hd. With the handle's axis at
  // hd + 18 and radius 8, the model reaches hd + 26, deeper than l.
  extend(dark, box(-hw + 14.0, hd - 24.0, 110.0, hw - 14.0, hd + 10.0, h - 16.0));
  extend(body, box(-hw + 14.0, hd + 10.0, h - 132.0, hw - 14.0, hd + 16.0, h - 16.0));
  extend(metal, cyl_x(-hw * 0.44, hw * 0.44, hd + 18.0, h - 74.0, 8.0, 12));
  extend(dark, box(-hw * 0.34, hd + 12.0, h - 108.0, -hw * 0.34 + 90.0, hd + 16.0, h - 88.0));
  extend(dark, box(-hw + 40.0, -hd, 0.0, hw - 40.0, hd - 24.0, plinth));
  Groups out{group(C_AC, std::move(body), M["plastic"]), group(C_AC_DARK, std::move(dark), M["metal_dark"]),
             group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

}  // namespace orvu::furgen
