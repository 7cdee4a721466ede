// Tables, seats and stands: the dressing table, the square tea table, the
// office chair, the bed-end bench, the study desk and the clothes rack.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/vanity.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

// Each builder places its parts from half sizes about the origin, with the back at -hd and the
// user's side at +hd. Parts are collected in one face list per colour and material, and these
// become the groups given to _finish. Widths and depths follow w and l, but many heights are fixed
// or measured down from h, so a very small h makes parts collide or invert. Where a model has
// plain square legs, _corner_posts makes them up to the underside of the part above.
Groups vanity(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, tz = 750.0, t = 18.0;
  // The smaller limit wins, so the mirror fits both width and height. With w = 1000 and h = 1400
  // it is min(300, 273) = 273 about a centre at 1075. The brass disc is 26 larger and stays
  // between the table top and h only if h - tz is at least 325.
  const double mz = (tz + h) / 2.0, mr = num::py_min(0.3 * w, 0.42 * (h - tz));
  Faces wood, mirror, metal, glass;
  extend(wood, box(-hw, -hd, tz - 120.0, -hw + t, hd, tz));
  extend(wood, box(hw - t, -hd, tz - 120.0, hw, hd, tz));
  extend(wood, box(-hw + t, -hd, tz - 120.0, hw - t, -hd + t, tz));
  extend(wood, box(-hw + t, -hd + t, tz - 140.0, hw - t, hd, tz - 120.0));
  extend(wood, box(-hw - 16.0, -hd - 12.0, tz - 30.0, hw + 16.0, hd + 24.0, tz));
  extend(wood, box(-hw + t + 12.0, hd - t - 8.0, tz - 108.0, hw - t - 12.0, hd, tz - 40.0));
  extend(metal, cyl_x(-0.3 * hw, 0.3 * hw, hd - 2.0, tz - 74.0, 8.0, 12));
  // The posts end at tz - 140 = 610, the underside of the bottom board.
  _corner_posts(metal, hw - 46.0, hd - 40.0, 13.0, tz - 140.0);
  // Three discs share one centre. Measured from the back board's front face, brass fills 0 to 8,
  // the mirror 6 to 20 and the glass 2 to 24. The glass, 8 larger in radius, encloses the mirror,
  // and the brass shows as a ring 18 wide around it.
  extend(mirror, cyl_y(-hd + t + 6.0, -hd + t + 20.0, 0.0, mz, mr, 32));
  extend(metal, cyl_y(-hd + t, -hd + t + 8.0, 0.0, mz, mr + 26.0, 32));
  extend(glass, cyl_y(-hd + t + 2.0, -hd + t + 24.0, 0.0, mz, mr + 8.0, 32));
  Groups out{group(C_WHITE, std::move(wood), M["plastic"]), group(C_MIRROR, std::move(mirror), M["glass"]),
             group(C_BRASS, std::move(metal), M["metal_brass"]),
             group(C_GLASS, std::move(glass), M["glass"])};
  return _finish(out);
}

Groups tea_table_sq(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, top_t = 36.0, shelf_z = 120.0;
  Faces stone, metal;
  extend(stone, box(-hw, -hd, h - top_t, hw, hd, h));
  for (const double sx : {-1.0, 1.0})
    extend(metal,
           box(sx * (hw - 60.0) - 14.0, -hd + 70.0, 0.0, sx * (hw - 60.0) + 14.0, hd - 70.0, h - top_t));
  // These plates and the side plates above overlap by 4 at each corner, so the four close into one
  // rectangular base under the top.
  for (const double sy : {-1.0, 1.0})
    extend(metal,
           box(-hw + 70.0, sy * (hd - 60.0) - 14.0, 0.0, hw - 70.0, sy * (hd - 60.0) + 14.0, h - top_t));
  extend(stone, box(-hw + 90.0, -hd + 90.0, shelf_z, hw - 90.0, hd - 90.0, shelf_z + 22.0));
  Groups out{group(C_STONE, std::move(stone), M["plastic"]),
             group(C_FRAME, std::move(metal), M["metal_dark"])};
  return _finish(out);
}

Groups office_chair(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0;
  Faces dark, fabric, chrome;
  extend(dark, cone(0.0, 0.0, 70.0, 300.0, 40.0, 90.0, 24));
  extend(dark, box(-26.0, -26.0, 46.0, 26.0, 26.0, 74.0));
  for (int i = 0; i < 5; ++i) {
    // The arms are 72 degrees apart, turned by 0.4 radians so that none lies on the x axis. The
    // first pad is centred near (230, 97), and its castor ends at 46, where the pad begins.
    const double a = 2.0 * std::numbers::pi * i / 5.0 + 0.4;
    const double cx = 250.0 * std::cos(a), cy = 250.0 * std::sin(a);
    // The same pad shape at every arm: it is not turned with the arm.
    extend(
        dark,
        prism(
            {{cx - 30.0, cy - 22.0}, {cx + 30.0, cy - 26.0}, {cx + 26.0, cy + 24.0}, {cx - 24.0, cy + 26.0}},
            46.0, 74.0));
    extend(chrome, cylinder(cx, cy, 30.0, 0.0, 46.0, 14));
  }
  // The column passes through the pan under the seat and ends 10 inside the cushion, which hides
  // its end.
  extend(chrome, cylinder(0.0, 0.0, 30.0, 74.0, 400.0, 16));
  extend(fabric, rbox(-hw + 30.0, -hd + 40.0, 390.0, hw - 30.0, hd - 30.0, 460.0, 50.0, 4));
  extend(dark, box(-hw + 60.0, -hd + 70.0, 350.0, hw - 60.0, hd - 60.0, 390.0));
  // The lower back ends at h - 260 and the upper cushion starts at h - 300. They also share 16 of
  // depth, so the back has no gap.
  Faces fab_back = prism(rect(-hw + 80.0, -hd + 20.0, hw - 80.0, -hd + 76.0), 420.0, h - 260.0);
  extend(fabric, std::move(fab_back));
  extend(fabric, rbox(-hw + 70.0, -hd + 60.0, h - 300.0, hw - 70.0, -hd + 96.0, h - 40.0, 40.0, 4));
  for (const double sx : {-1.0, 1.0}) {
    // The armrest heights are fixed and do not follow h. The post's inner face is at hw - 60,
    // where it meets the side of the seat pan.
    const double ax = sx * (hw - 40.0);
    extend(dark, box(ax - 20.0, -hd + 90.0, 370.0, ax + 20.0, -hd + 130.0, 640.0));
    extend(dark, box(ax - 30.0, -hd + 60.0, 640.0, ax + 30.0, hd - 150.0, 680.0));
  }
  Groups out{group(C_PANEL, std::move(dark), M["plastic"]),
             group(C_BLUE_GRAY, std::move(fabric), M["fabric"]),
             group(C_CHROME, std::move(chrome), M["chrome"])};
  return _finish(out);
}

Groups bed_bench(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0, seat_h = h - 90.0;
  Faces wood, fabric, metal;
  extend(fabric, rbox(-hw, -hd, seat_h - 90.0, hw, hd, seat_h, 40.0, 5));
  // The frame rises 4 into the cushion. With h = 500 the cushion spans 320 to 410, the frame 280
  // to 324, and the legs stop at 280.
  extend(wood, box(-hw + 30.0, -hd + 20.0, seat_h - 130.0, hw - 30.0, hd - 20.0, seat_h - 86.0));
  _corner_posts(metal, hw - 90.0, hd - 55.0, 16.0, seat_h - 130.0);
  Groups out{group(C_WALNUT, std::move(wood), M["wood_dark"]), group(C_BEIGE, std::move(fabric), M["fabric"]),
             group(C_BRASS, std::move(metal), M["metal_brass"])};
  return _finish(out);
}

Groups study_desk(double w, double l, double h) {
  const auto& M = MAT();
  // h is the height of the desk top, and the shelf unit rises 420 above it, so the model is taller
  // than h.
  const double hw = w / 2.0, hd = l / 2.0, t = 18.0, top_t = 28.0, sh = h + 420.0;
  // The pull's axis 12 mm in front of the drawer face: the radius-8 bar clears it by 4.
  const double pull_y = hd - 60.0 + 12.0;
  Faces wood, stone, metal;
  // t is used on both sides of the centre line here, which makes these panels 36 thick, twice the
  // other boards.
  for (const double sx : {-1.0, 1.0})
    extend(wood, box(sx * (hw - 40.0) - t, -hd + 40.0, 0.0, sx * (hw - 40.0) + t, hd - 40.0, h - top_t));
  extend(stone, box(-hw, -hd, h - top_t, hw, hd, h));
  extend(wood, box(hw - 380.0, -hd + 60.0, h - 240.0, hw - 60.0, hd - 60.0, h - top_t - 20.0));
  extend(metal, cyl_x(hw - 300.0, hw - 140.0, pull_y, h - 140.0, 8.0, 12));
  extend(wood, box(-hw + 60.0, -hd, h, -hw + 60.0 + t, -hd + 200.0, sh));
  extend(wood, box(hw - 60.0 - t, -hd, h, hw - 60.0, -hd + 200.0, sh));
  extend(wood, box(-hw + 60.0, -hd, h, hw - 60.0, -hd + t, sh));
  // The shelves start at the front face of the back board and reach as far forward as the
  // uprights. Their tops, at most 318 above the desk, stay below the uprights' end at 420.
  for (const double dz : {150.0, 300.0})
    extend(wood, box(-hw + 60.0, -hd + t, h + dz, hw - 60.0, -hd + 200.0, h + dz + t));
  Groups out{group(C_OAK, std::move(wood), M["wood_light"]), group(C_STONE, std::move(stone), M["plastic"]),
             group(C_CHROME, std::move(metal), M["chrome"])};
  return _finish(out);
}

Groups clothes_rack(double w, double l, double h) {
  const auto& M = MAT();
  const double hw = w / 2.0, hd = l / 2.0;
  Faces metal, dark;
  for (const double sx : {-1.0, 1.0}) {
    const double px = sx * (hw - 90.0);
    extend(metal, cylinder(px, -hd + 70.0, 20.0, 0.0, h - 40.0, 14));
    extend(metal, cylinder(px, hd - 70.0, 20.0, 0.0, h - 40.0, 14));
    extend(metal, cyl_y(-hd + 70.0, hd - 70.0, px, 0.0, 22.0, 14));
  }
  extend(metal, cyl_x(-hw + 60.0, hw - 60.0, 0.0, h - 30.0, 17.0, 16));
  extend(metal, cyl_x(-hw + 90.0, hw - 90.0, 0.0, 620.0, 13.0, 14));
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      // These centres must match the post centres above, so that each foot block surrounds its
      // post.
      const double px = sx * (hw - 90.0), py = sy * (hd - 70.0);
      extend(dark, box(px - 34.0, py - 26.0, 0.0, px + 34.0, py + 26.0, 26.0));
    }
  Groups out{group(C_CHROME, std::move(metal), M["chrome"]), group(C_PANEL, std::move(dark), M["plastic"])};
  return _finish(out);
}

}  // namespace orvu::furgen
