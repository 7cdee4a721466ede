// Cabinets: the kitchen wall cabinet, the nightstand, the hinged and sliding
// wardrobes, the sideboard and the shoe cabinet, on one board carcass.

#include "furgen/catalogue.h"
#include "furgen/vanity.h"

namespace orvu::furgen {

// Every builder here starts from this five-board carcass of two sides, back, top and bottom, which
// leaves the front at +hd open, and then closes it with doors, drawers or slats. The caller passes
// the height ranges of the top and bottom boards itself, because a wardrobe has a cap above and a
// plinth below while the others end at their boards. The wardrobes reach it through
// wardrobe_carcass. Faces are appended to the caller's list, which is moved into a group at the
// end. _corner_posts and _leaf_span hold the leg and door-pair arithmetic, and builders outside
// the cabinets use them too.
void _carcass(Faces& out, double hw, double hd, double t, double zb, double zt, double top0, double top1,
              double bot0, double bot1, double bot_y0) {
  extend(out, box(-hw, -hd, zb, -hw + t, hd, zt));
  extend(out, box(hw - t, -hd, zb, hw, hd, zt));
  extend(out, box(-hw + t, -hd, zb, hw - t, -hd + t, zt));
  extend(out, box(-hw + t, -hd, top0, hw - t, hd, top1));
  // bot_y0 sets where the bottom board starts. With -hd it runs through the back board down there,
  // and with -hd + t it butts against the back board's front face.
  extend(out, box(-hw + t, bot_y0, bot0, hw - t, hd, bot1));
}

// ox and oy are the distances of the post centres from the middle, and r is half the side of a
// square post. Posts stand on the floor, so z1 should be the underside of what they carry.
void _corner_posts(Faces& out, double ox, double oy, double r, double z1) {
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      const double cx = sx * ox, cy = sy * oy;
      extend(out, box(cx - r, cy - r, 0.0, cx + r, cy + r, z1));
    }
}

Pt2 _leaf_span(double sx, double half, double inner) {
  if (sx < 0) return {-half, -inner};
  return {inner, half};
}

namespace {
// The full-height carcass of both wardrobes: sides and back from the floor to
// h, the top panel under the cap, the bottom panel ending at z0, then the cap.
void wardrobe_carcass(Faces& wood, double hw, double hd, double t, double z0, double h, double cap) {
  const double z1 = h - cap;
  _carcass(wood, hw, hd, t, 0.0, h, z1 - t, z1, z0 - t, z0, -hd);
  extend(wood, box(-hw, -hd, h - cap, hw, hd, h));
}
}  // namespace

Groups kitchen_wall_cab(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 20.0, z0 = h - 700.0, z1 = h;
  // The doors are inset: they lie between the boards and end flush with the carcass front at hd.
  // Subtracting 2.5 from half leaves that clearance to each side board.
  const double dy0 = hd - t - 6.0, dy1 = hd, half = (w - 2.0 * t) / 2.0 - 2.5;
  Faces wood, metal;
  _carcass(wood, hw, hd, t, z0, z1, z1 - t, z1, z0, z0 + t, -hd + t);
  for (const double sx : {-1.0, 1.0}) {
    const auto [xa, xb] = _leaf_span(sx, half, 2.5);
    extend(wood, box(xa, dy0, z0 + t, xb, dy1, z1 - t));
  }
  for (const double sx : {-1.0, 1.0}) {
    // Shortening both ends by 30 keeps the bar within its door. Its axis is 4 behind the door face
    // with radius 8, so it shows 4 in front.
    const auto [xa, xb] = _leaf_span(sx, half - 30.0, 30.0);
    extend(metal, cyl_x(xa, xb, dy1 - 4.0, z0 + 150.0, 8.0, 12));
  }
  Groups out{group(C_WHITE, std::move(wood), M["plastic"]), group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups nightstand(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 18.0, base = 90.0;
  const double dy0 = hd - t - 8.0, dy1 = hd, cell = (h - base - 2.0 * t) / 2.0;
  Faces wood, metal;
  _carcass(wood, hw, hd, t, base, h, h - t, h, base, base + t, -hd + t);
  for (int i = 0; i < 2; ++i) {
    // Each front is 12 shorter than its cell and starts 6 up. With h = 500 the cell is 187, and
    // the fronts span 114 to 289 and 301 to 476, below the top board at 482.
    const double z0 = base + t + cell * i + 6.0;
    extend(wood, box(-hw + t + 10.0, dy0, z0, hw - t - 10.0, dy1, z0 + cell - 12.0));
    extend(metal, cyl_x(-hw * 0.34, hw * 0.34, dy1 - 5.0, z0 + cell * 0.62, 8.0, 12));
  }
  _corner_posts(metal, hw - 60.0, hd - 50.0, 16.0, base);
  Groups out{group(C_OAK, std::move(wood), M["wood_light"]),
             group(C_BRASS, std::move(metal), M["metal_brass"])};
  return _finish(out);
}

Groups wardrobe(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 22.0, plinth = 70.0, cap = 60.0, gap = 6.0;
  const int n = 3;
  const double z0 = plinth, z1 = h - cap, dy0 = hd - t - 10.0, dy1 = hd;
  // The n doors and n - 1 gaps exactly fill the space between the side boards. With w = 1800 that
  // is (1800 - 44 - 12) / 3, about 581.3 each.
  const double dw = (w - 2.0 * t - gap * (n - 1)) / n;
  Faces wood, metal;
  wardrobe_carcass(wood, hw, hd, t, z0, h, cap);
  for (int i = 0; i < n; ++i) {
    const double xa = -hw + t + (dw + gap) * i;
    extend(wood, box(xa, dy0, z0 + 10.0, xa + dw, dy1, z1 - t - 10.0));
  }
  for (int i = 0; i < n; ++i) {
    const double xa = -hw + t + (dw + gap) * i;
    // The pull is 46 in from the right edge of each door, at mid-height between plinth and cap,
    // and stands out 2.
    extend(metal, cyl_y(dy1 - 10.0, dy1 + 2.0, xa + dw - 46.0, (z0 + z1) / 2.0, 9.0, 12));
  }
  Groups out{group(C_WHITE, std::move(wood), M["plastic"]), group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups wardrobe_slide(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 24.0, plinth = 60.0, cap = 60.0;
  const double z1 = h - cap, half = (w - 2.0 * t) / 2.0 - 4.0;
  // The doors clear the tracks below: the bottom track ends at 92 and the doors start at 100,
  // while the top track starts 10 above the doors' upper edge.
  const double door_z0 = plinth + 40.0, door_z1 = z1 - t - 44.0;
  Faces wood, glass, metal;
  wardrobe_carcass(wood, hw, hd, t, plinth, h, cap);
  // These pairs hold a start height and a track height, unlike the pairs in planes, which hold a
  // back and a front y.
  const Pt2 tracks[2] = {{z1 - t - 34.0, 34.0}, {plinth + 6.0, 26.0}};
  for (const auto& [zz, ht] : tracks)
    extend(metal, box(-hw + t, hd - t - 46.0, zz, hw - t, hd - t - 12.0, zz + ht));
  extend(glass, box(-half, hd - t - 40.0, door_z0, 0.0, hd - t - 34.0, door_z1));
  extend(wood, box(0.0, hd - t - 8.0, door_z0, half, hd - t - 2.0, door_z1));
  // Rear door plane, then front: the bottom rail and the top rail of each.
  const Pt2 planes[2] = {{hd - t - 40.0, hd - t - 34.0}, {hd - t - 8.0, hd - t - 2.0}};
  for (const auto& [ya, yb] : planes) {
    // Each rail is 34 tall: the bottom one spans 100 to 134, and the top one ends at door_z1.
    extend(metal, box(-half, ya, door_z0, half, yb, plinth + 74.0));
    extend(metal, box(-half, ya, z1 - t - 78.0, half, yb, door_z1));
  }
  const double kz = (plinth + z1) / 2.0;
  extend(metal, cyl_y(hd - t - 46.0, hd - t - 38.0, -half + 70.0, kz, 10.0, 12));
  extend(metal, cyl_y(hd - t - 6.0, hd - t + 2.0, half - 70.0, kz, 10.0, 12));
  Groups out{group(C_WALNUT, std::move(wood), M["wood_dark"]), group(C_GLASS, std::move(glass), M["glass"]),
             group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups sideboard(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 20.0, base = 140.0;
  const double dy0 = hd - t - 8.0, dy1 = hd, zw = (h - base - 2.0 * t) / 2.0, dw = (w - 2.0 * t) / 2.0 - 6.0;
  Faces wood, stone, metal;
  _carcass(wood, hw, hd, t, base, h, h - t, h, base, base + t, -hd);
  // The slab is thicker than the wooden top board and overhangs it on all sides, so it encloses
  // that board. The model is therefore w + 28 wide and l + 30 deep.
  extend(stone, box(-hw - 14.0, -hd - 10.0, h - 26.0, hw + 14.0, hd + 20.0, h));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double xa = -hw + t + (dw + 10.0) * i + 4.0;
      // Each of the two rows leaves 5 above and below its front. With h = 800, zw is 310 and the
      // fronts span 165 to 465 and 475 to 775.
      const double z0 = base + t + zw * j + 5.0;
      extend(wood, box(xa, dy0, z0, xa + dw, dy1, z0 + zw - 10.0));
      extend(metal, cyl_x(xa + dw * 0.5 - 70.0, xa + dw * 0.5 + 70.0, dy1 - 4.0, z0 + zw * 0.5, 7.0, 12));
    }
  _corner_posts(metal, hw - 70.0, hd - 50.0, 12.0, base);
  Groups out{group(C_OAK, std::move(wood), M["wood_light"]), group(C_STONE, std::move(stone), M["plastic"]),
             group(C_BRASS, std::move(metal), M["metal_brass"])};
  return _finish(out);
}

Groups shoe_cabinet(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = 20.0, base = 180.0, mid = 620.0, dy1 = hd - 2.0;
  const int n = 7;
  Faces wood, metal, stone;
  _carcass(wood, hw, hd, t, base, h, h - t, h, base, base + t, -hd);
  extend(wood, box(-hw + t, -hd, mid, hw - t, hd, mid + t));
  extend(stone, box(-hw - 10.0, -hd - 8.0, h - 24.0, hw + 10.0, hd + 16.0, h));
  for (int i = 0; i < n; ++i) {
    // The seven cells share the 400 between 200 and 600, about 57.1 each. base and mid are fixed,
    // so a taller cabinet only lengthens the door above the shelf.
    const double z0 = base + t + (mid - base - 2.0 * t) * i / n;
    const double zh = (mid - base - 2.0 * t) / n;
    extend(metal,
           slab_xz(-hw + t + 14.0, z0 + zh * 0.85, hw - t - 14.0, z0 + zh * 0.2, dy1 - 22.0, dy1, 10.0));
  }
  // The door runs from 650 to h - 36, so h must be above 686 or the box turns inside out.
  extend(wood, box(-hw + t + 12.0, dy1 - 10.0, mid + t + 10.0, hw - t - 12.0, dy1, h - t - 16.0));
  extend(metal, cyl_x(-hw * 0.28, hw * 0.28, dy1 + 2.0, (mid + h) / 2.0, 8.0, 12));
  // The carcass rests on two boards 40 wide that run almost the full depth, in place of four
  // posts.
  for (const double sx : {-1.0, 1.0})
    extend(wood, box(sx * (hw - 60.0) - 20.0, -hd + 30.0, 0.0, sx * (hw - 60.0) + 20.0, hd - 30.0, base));
  Groups out{group(C_WHITE, std::move(wood), M["plastic"]), group(C_STONE, std::move(stone), M["plastic"]),
             group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

}  // namespace orvu::furgen
