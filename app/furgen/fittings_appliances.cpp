// Fans, air conditioners, security cameras and the slim shoe cabinet.

#include "furgen/catalogue.h"
#include "furgen/fittings.h"

namespace orvu::furgen {

namespace {
const mesh::MatPreset& plastic() { return MAT()["plastic"]; }

// The three groups of the stand and desk fans: base and pole, then the head.
Groups fan_on_base(Faces light, double cz, double r, double y0) {
  // The head arrives as three lists. Only its light part can share a group with the base and pole,
  // so it is appended to the light list that the caller hands over.
  auto [lg, dk, gl] = _fan_head(cz, r, y0);
  extend(light, std::move(lg));
  Groups g{group(C_FAN_BODY, std::move(light), plastic()), group(C_FAN_DARK, std::move(dk), plastic()),
           group(C_GLASS, std::move(gl), MAT()["glass"])};
  return _finish(g);
}

Groups ac_groups(Faces light, Faces dark) {
  Groups g{group(C_AC, std::move(light), plastic()), group(C_AC_DARK, std::move(dark), plastic())};
  return _finish(g);
}

Groups cam_groups(Faces white, Faces dark) {
  Groups g{group(C_WHITE, std::move(white), plastic()), group(C_PANEL, std::move(dark), plastic())};
  return _finish(g);
}

// The glass list adds a third group at the end, so white and dark keep positions 0 and 1 in both
// overloads. Cameras without a separate lens face call the shorter one and get two groups, not an
// empty third.
Groups cam_groups(Faces white, Faces dark, Faces glass) {
  Groups g{group(C_WHITE, std::move(white), plastic()), group(C_PANEL, std::move(dark), plastic()),
           group(C_SCREEN, std::move(glass), plastic())};
  return _finish(g);
}
}  // namespace

// ---- Fans -------------------------------------------------------------------------

std::tuple<Faces, Faces, Faces> _fan_head(double cz, double r, double y0) {
  // Sizes across and along the head scale with r, and depth grows along +y from y0. With r = 172
  // and y0 = 24 the housing runs from y 24 to 153, the glass disc from about 182 to 199, and the
  // bars in front of it to about 208.
  Faces light = box(-0.45 * r, y0, cz - 0.75 * r, 0.45 * r, y0 + 0.75 * r, cz + 0.75 * r);
  extend(light, box(-0.18 * r, y0 - 8.0, cz - 0.3 * r, 0.18 * r, y0 + 6.0, cz + 0.3 * r));
  // This disc lies within the housing's depth but is twice as wide (0.9 r against 0.45 r), so it
  // shows as a flange around the housing. The smaller hub after it bridges the space from 0.62 r
  // to the glass at 0.92 r.
  Faces dark = prism_xz(_elec_circle(0.0, cz, 0.9 * r), y0 + 0.42 * r, y0 + 0.62 * r);
  extend(dark, prism_xz(_elec_circle(0.0, cz, 0.16 * r), y0 + 0.62 * r, y0 + 0.92 * r));
  extend(dark, box(-0.1 * r, y0 - 4.0, cz - 0.18 * r, 0.1 * r, y0 + 0.45 * r, cz + 0.18 * r));
  Faces glass = prism_xz(_elec_circle(0.0, cz, r), y0 + 0.92 * r, y0 + 1.02 * r);
  // Each strip is 2 r long, the full width of the glass, so three of them at 60 degree steps give
  // six spokes. They start at 1.02 r, exactly where the glass ends, so they lie on its face.
  for (const double deg : {0.0, 60.0, 120.0})
    extend(dark, prism_xz(_elec_poly(0.0, cz, 2.0 * r, 3.5, deg), y0 + 1.02 * r, y0 + 1.07 * r));
  return {std::move(light), std::move(dark), std::move(glass)};
}

// The three measures are ignored, so the fan has a fixed size. Base, collar and pole stack without
// gaps because each starts at the height where the last one ends: 0, 30 and 55.
Groups fan_stand(double, double, double) {
  Faces light = cylinder(0.0, 0.0, 155.0, 0.0, 30.0, 24);
  extend(light, cone(0.0, 0.0, 60.0, 44.0, 30.0, 55.0, 20));
  extend(light, cone(0.0, 0.0, 20.0, 14.0, 55.0, 1030.0, 14));
  return fan_on_base(std::move(light), 1080.0, 172.0, 24.0);
}

// The same head as on the stand fan, at r = 108 instead of 172. The glass rim reaches down to z
// 252, well clear of the base plate, which ends at 22.
Groups fan_desk(double, double, double) {
  Faces light = cylinder(0.0, 0.0, 92.0, 0.0, 22.0, 22);
  extend(light, cone(0.0, 0.0, 16.0, 12.0, 22.0, 300.0, 12));
  return fan_on_base(std::move(light), 360.0, 108.0, 18.0);
}

Groups fan_tower(double, double, double) {
  Faces body = box(-120.0, -120.0, 0.0, 120.0, 120.0, 30.0);
  extend(body, rbox(-110.0, -110.0, 30.0, 110.0, 110.0, 1010.0, 40.0, 4));
  Faces dark = box(-62.0, 96.0, 120.0, 62.0, 116.0, 950.0);
  // Eight bars at a pitch of 95 run from z 180 to 871, inside the dark panel's 120 to 950. They
  // end at y 122, 6 in front of the panel, so they read as ridges; a change of count or pitch must
  // keep the last bar below 950.
  for (int i = 0; i < 8; ++i) {
    const double z = 180.0 + 95.0 * i;
    extend(dark, box(-52.0, 112.0, z, 52.0, 122.0, z + 26.0));
  }
  // The dark cap carries the light: the lit box lies within the cap's height and ends at y 52, 2
  // past the cap's front, which leaves a thin strip of it showing.
  extend(dark, box(-52.0, -50.0, 1010.0, 52.0, 50.0, 1046.0));
  Groups g{group(C_FAN_BODY, std::move(body), plastic()), group(C_FAN_DARK, std::move(dark), plastic()),
           group(C_LED, box(-8.0, 40.0, 1022.0, 8.0, 52.0, 1034.0), MAT()["led"])};
  return _finish(g);
}

// The bracket starts at y 0 and the arm ends at 130, just past the head's y0 of 128, so they
// overlap. Here the support is dark, so the head's dark faces join it and the light group holds
// the head's housing alone. That is why fan_on_base is not used.
Groups fan_wall(double, double, double) {
  Faces dark = box(-46.0, 0.0, 150.0, 46.0, 46.0, 280.0);
  extend(dark, box(-14.0, 46.0, 190.0, 14.0, 130.0, 236.0));
  auto [lg, dk, gl] = _fan_head(214.0, 198.0, 128.0);
  extend(dark, std::move(dk));
  Groups g{group(C_FAN_BODY, std::move(lg), plastic()), group(C_FAN_DARK, std::move(dark), plastic()),
           group(C_GLASS, std::move(gl), MAT()["glass"])};
  return _finish(g);
}

// ---- Air conditioners ----------------------------------------------------------------

Groups ac_floor(double, double, double) {
  Faces dark = cylinder(0.0, 0.0, 206.0, 0.0, 46.0, 28);
  extend(dark, prism_xz(_elec_poly(0.0, 880.0, 84.0, 1180.0, 0.0), 196.0, 216.0));
  extend(dark, cylinder(0.0, 0.0, 168.0, 1762.0, 1790.0, 24));
  // The box starts at y 192, behind the column's curved surface, which at x = 34 lies at about
  // 197. Its back edges therefore stay buried instead of standing off the curve.
  extend(dark, box(-34.0, 192.0, 1480.0, 34.0, 214.0, 1548.0));
  return ac_groups(cylinder(0.0, 0.0, 200.0, 46.0, 1762.0, 28), std::move(dark));
}

Groups ac_mobile(double, double, double) {
  // The front panel begins 8 inside the casing, whose front is at y 180, and stands 10 out. The
  // sunk part keeps the two faces from sharing a plane.
  Faces dark = box(-150.0, 172.0, 130.0, 150.0, 190.0, 700.0);
  extend(dark, box(-70.0, 150.0, 380.0, 70.0, 200.0, 440.0));
  extend(dark, box(-150.0, -160.0, 770.0, 150.0, 60.0, 806.0));
  extend(dark, cylinder(0.0, -120.0, 60.0, 806.0, 836.0, 18));
  // The two sign loops place one foot at each corner, (±150, ±120).
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) extend(dark, cylinder(150.0 * sx, 120.0 * sy, 26.0, 0.0, 52.0, 16));
  return ac_groups(rbox(-210.0, -180.0, 62.0, 210.0, 180.0, 770.0, 26.0, 4), std::move(dark));
}

Groups ac_window(double, double, double) {
  Faces dark = box(-300.0, 200.0, 60.0, -40.0, 236.0, 380.0);
  // Five slats at a pitch of 54 fill z 90 to 328 of the grille panel's 60 to 380. They end at y
  // 244, 8 in front of the panel.
  for (int i = 0; i < 5; ++i) {
    const double z = 90.0 + 54.0 * i;
    extend(dark, box(-300.0, 224.0, z, -40.0, 244.0, z + 22.0));
  }
  extend(dark, box(60.0, 200.0, 200.0, 300.0, 236.0, 330.0));
  extend(dark, cyl_x(120.0, 300.0, 130.0, 250.0, 16.0, 12));
  return ac_groups(rbox(-330.0, -230.0, 20.0, 330.0, 230.0, 410.0, 16.0, 3), std::move(dark));
}

Groups ac_cassette(double, double, double) {
  Faces light = box(-415.0, -415.0, 46.0, 415.0, 415.0, 250.0);
  extend(light, box(-415.0, -415.0, 0.0, 415.0, 415.0, 46.0));
  Faces dark;
  const double strips[4][4] = {
      {-415, -415, 415, -330}, {-415, 330, 415, 415}, {-415, -330, -330, 330}, {330, -330, 415, 330}};
  // The first two strips take the full width including the corners, and the other two run only
  // from y -330 to 330 between them. The four thus close an 85 wide border without overlapping.
  for (const auto& s : strips) extend(dark, box(s[0], s[1], 0.0, s[2], s[3], 16.0));
  // The centre square is part of the casing colour, not a lit part.
  extend(light, box(-80.0, -80.0, 0.0, 80.0, 80.0, 20.0));
  return ac_groups(std::move(light), std::move(dark));
}

Groups ac_duct(double, double, double) {
  Faces dark = box(-420.0, -46.0, 0.0, 420.0, -12.0, 14.0);
  // The two slots mirror each other about y 0 and leave a bar of casing 24 wide between them, from
  // -12 to 12.
  extend(dark, box(-420.0, 12.0, 0.0, 420.0, 46.0, 14.0));
  return ac_groups(rbox(-450.0, -55.0, 0.0, 450.0, 55.0, 104.0, 14.0, 3), std::move(dark));
}

// The only air conditioner here that follows its measures. Casing, feet, slats and fan scale with
// w, l and h, while margins, pipe stubs and badges keep fixed sizes, so the measures must be large
// enough to hold those.
Groups ac_outdoor(double w, double l, double h) {
  const double hw = w / 2.0, hd = l / 2.0;
  // The casing floats between z0, the top of the feet, and z1. The 20 kept free under h leaves
  // room for the slats, which rise 4 above z1.
  const double z0 = 36.0, z1 = h - 20.0;
  Faces body, dark, metal, glow;
  for (const double sx : {-1.0, 1.0}) {
    const double fx = sx * (hw - 90.0);
    extend(metal, box(fx - 40.0, -hd + 30.0, 0.0, fx + 40.0, hd - 30.0, 10.0));
    extend(dark, box(fx - 28.0, -hd + 40.0, 10.0, fx + 28.0, hd - 40.0, z0));
  }
  extend(body, rbox(-hw, -hd, z0, hw, hd, z1, 16.0, 3));
  for (int i = 0; i < 5; ++i) {
    // The first slat starts 34 from the back edge and the last ends 34 from the front. The slat's
    // own depth of 16 is taken off before dividing by the four gaps: with l = 320 the starts run
    // from -126 to 110 in steps of 59, and the last slat ends at 126.
    const double yy = -hd + 34.0 + i * (l - 68.0 - 16.0) / 4.0;
    extend(dark, box(-hw + 46.0, yy, z1 - 2.0, hw - 46.0, yy + 16.0, z1 + 4.0));
  }
  // Radius and centre come from the casing height alone. For h = 656 the casing is 600 high, so
  // the radius is 240, the centre 366 and the fan spans 126 to 606. The width is not consulted: w
  // must be at least 0.8 of the casing height for the circle to fit the front.
  const double fr = 0.4 * (z1 - z0), fz = z0 + 0.55 * (z1 - z0);
  extend(dark, cyl_y(hd - 2.0, hd + 4.0, 0.0, fz, fr, 28));
  extend(body, cyl_y(hd - 2.0, hd + 2.0, 0.0, fz, fr - 26.0, 28));
  extend(dark, cyl_x(-fr + 30.0, fr - 30.0, hd + 5.0, fz, 8.0, 8));
  extend(dark, cylinder(0.0, hd + 5.0, 8.0, fz - fr + 30.0, fz + fr - 30.0, 8));
  extend(metal, cyl_y(hd + 2.0, hd + 8.0, 0.0, fz, 34.0, 12));
  // Both pipe stubs start 2 inside the casing and end 30 beyond it, so the finished solid is wider
  // than w on the +x side. Their heights are fixed and do not move with h.
  extend(metal, cyl_x(hw - 2.0, hw + 30.0, -hd + 84.0, 118.0, 20.0, 12));
  extend(metal, cyl_x(hw - 2.0, hw + 30.0, -hd + 84.0, 176.0, 14.0, 12));
  extend(dark, box(-hw + 60.0, hd - 2.0, z0 + 26.0, -hw + 190.0, hd + 2.0, z0 + 72.0));
  extend(glow, box(hw - 230.0, hd - 2.0, z0 + 30.0, hw - 130.0, hd + 2.0, z0 + 58.0));
  Groups g{group(C_AC, std::move(body), plastic()), group(C_AC_DARK, std::move(dark), MAT()["metal_dark"]),
           group(C_CHROME, std::move(metal), MAT()["chrome"]), group(C_LED, std::move(glow), MAT()["led"])};
  return _finish(g);
}

// ---- Security cameras ---------------------------------------------------------------

std::pair<Faces, Faces> _cam_mount(double hd, double arm_z, double plate_w, double plate_h, double arm_r) {
  // The plate sits at the back, y = -hd, and the arm's end is tied to the front at hd - 44. A
  // longer camera therefore only gets a longer arm, l - 48 in all, and the heads built on top keep
  // their size by measuring from hd as well.
  Faces white = box(-plate_w / 2.0, -hd, 0.0, plate_w / 2.0, -hd + 6.0, plate_h);
  for (const double s : {-1.0, 1.0})
    for (const double zc : {0.16 * plate_h, 0.84 * plate_h})
      extend(white, cylinder(s * 0.36 * plate_w, -hd + 2.0, 5.0, zc - 5.0, zc + 5.0, 8));
  // The arm starts 2 inside the plate and ends 12 inside the dark block, so neither joint can show
  // a gap.
  extend(white, cyl_y(-hd + 4.0, hd - 44.0, 0.0, arm_z, arm_r, 12));
  return {std::move(white), box(-20.0, hd - 56.0, arm_z - 20.0, 20.0, hd - 26.0, arm_z + 20.0)};
}

std::pair<Faces, Faces> _lens_y(double y0, double y1, double cx, double cz, double r, int seg) {
  // The glass starts 1 inside the tube and stands 4 in front of it at 0.62 of the radius, which
  // leaves a ring of tube visible. Callers add the first list to their dark faces and pass the
  // second on as glass.
  return {cyl_y(y0, y1, cx, cz, r, seg), cyl_y(y1 - 1.0, y1 + 4.0, cx, cz, 0.62 * r, seg)};
}

Groups cam_bullet_barrel(double w, double l, double) {
  const double hd = l / 2.0, hw = w / 2.0;
  auto [white, dark] = _cam_mount(hd, 200.0, 90.0, 230.0);
  // The stem drops from the arm at z 200 to the barrel's axis at 120, on the line y = hd - 44
  // where the arm ends.
  extend(dark, cylinder(0.0, hd - 44.0, 10.0, 120.0, 205.0, 10));
  extend(white, cyl_y(hd - 150.0, hd - 26.0, 0.0, 120.0, 52.0, 20));
  // The profile is given in (y, z): a slab about 12 thick that falls 32 from back to front, drawn
  // out across x. Only this hood follows w; the barrel and lens do not.
  extend(white, sweep_x({{hd - 154.0, 192.0}, {hd - 154.0, 180.0}, {hd - 22.0, 150.0}, {hd - 22.0, 160.0}},
                        -hw, hw));
  auto [tube, glass] = _lens_y(hd - 30.0, hd - 20.0, 0.0, 120.0, 34.0, 16);
  extend(dark, std::move(tube));
  extend(dark, cylinder(0.0, hd - 158.0, 14.0, 96.0, 128.0, 10));
  return cam_groups(std::move(white), std::move(dark), std::move(glass));
}

Groups cam_bullet_panel(double w, double l, double) {
  const double hd = l / 2.0, hw = w / 2.0;
  auto [white, dark] = _cam_mount(hd, 120.0, 80.0, 170.0, 11.0);
  // The arm at z 120 runs straight into this housing, which spans 62 to 168, so no stem is needed.
  extend(white, rbox(-hw + 10.0, hd - 110.0, 62.0, hw - 10.0, hd - 4.0, 168.0, 26.0, 3));
  auto [tube, glass] = _lens_y(hd - 8.0, hd - 2.0, 0.0, 116.0, 36.0, 18);
  extend(dark, std::move(tube));
  // These two sit at fixed x, while the housing is 10 narrower than w on each side. Their outer
  // edge is at 46 + 6, so w must be at least 124 to keep them on the front.
  for (const double s : {-1.0, 1.0}) extend(dark, cylinder(s * 46.0, hd - 6.0, 6.0, 104.0, 128.0, 8));
  return cam_groups(std::move(white), std::move(dark), std::move(glass));
}

Groups cam_bullet_twin(double, double l, double) {
  const double hd = l / 2.0;
  auto [white, dark] = _cam_mount(hd, 170.0, 100.0, 200.0, 12.0);
  extend(white, box(-64.0, hd - 96.0, 96.0, -42.0, hd - 40.0, 176.0));
  extend(white, box(42.0, hd - 96.0, 96.0, 64.0, hd - 40.0, 176.0));
  // This box is the back of a U that joins the two side cheeks; the barrels pass through it
  // lengthwise.
  extend(white, box(-64.0, hd - 96.0, 96.0, 64.0, hd - 78.0, 176.0));
  for (const double x : {-36.0, 36.0}) extend(white, cyl_y(hd - 150.0, hd - 20.0, x, 120.0, 32.0, 16));
  // The lenses start 4 inside the barrels and stand 8 out. They go to the dark list, so this
  // camera has no glass group.
  for (const double x : {-36.0, 36.0}) extend(dark, cyl_y(hd - 24.0, hd - 12.0, x, 120.0, 20.0, 14));
  extend(dark, box(-14.0, hd - 130.0, 108.0, 14.0, hd - 96.0, 132.0));
  return cam_groups(std::move(white), std::move(dark));
}

Groups cam_dome_turret(double, double l, double) {
  const double hd = l / 2.0;
  auto [white, dark] = _cam_mount(hd, 195.0, 80.0, 210.0, 11.0);
  extend(dark, cylinder(0.0, hd - 44.0, 10.0, 150.0, 200.0, 10));
  extend(white, cylinder(0.0, hd - 44.0, 46.0, 92.0, 150.0, 20));
  // The cone takes over the drum's radius of 46 at z 150, so there is no step. At the arm's height
  // of 195 it is still about 15 in radius, wider than the arm's 11, and swallows the arm's end.
  extend(white, cone(0.0, hd - 44.0, 46.0, 6.0, 150.0, 208.0, 20));
  // The lens sits in the housing's front at the drum's mid-height, its face
  // on the front-most point of the drum, so it shows.
  extend(dark, cyl_y(hd - 12.0, hd + 2.0, 0.0, 121.0, 15.0, 12));
  return cam_groups(std::move(white), std::move(dark));
}

Groups cam_dome_fisheye(double, double l, double) {
  const double hd = l / 2.0, cy = hd - 44.0;
  auto [white, dark] = _cam_mount(hd, 150.0, 80.0, 170.0, 11.0);
  extend(dark, cylinder(0.0, cy, 10.0, 110.0, 155.0, 10));
  extend(white, cylinder(0.0, cy, 40.0, 60.0, 110.0, 20));
  extend(white, cone(0.0, cy, 26.0, 40.0, 78.0, 110.0, 20));
  extend(white, cone(0.0, cy, 40.0, 40.0, 110.0, 132.0, 20));
  extend(white, cone(0.0, cy, 40.0, 26.0, 132.0, 164.0, 20));
  extend(white, cone(0.0, cy, 26.0, 2.0, 164.0, 182.0, 20));
  // The band is 1 wider than the shell and runs 2 past the straight part at both ends (110 to
  // 132), so it covers both seams.
  extend(dark, cylinder(0.0, cy, 41.0, 108.0, 134.0, 20));
  return cam_groups(std::move(white), std::move(dark));
}

Groups cam_dome_ptz(double, double l, double) {
  const double hd = l / 2.0, cy = hd - 62.0;
  auto [white, dark] = _cam_mount(hd, 205.0, 100.0, 225.0, 12.0);
  extend(dark, cylinder(0.0, hd - 60.0, 12.0, 150.0, 210.0, 10));
  extend(white, box(-58.0, hd - 96.0, 118.0, 58.0, hd - 30.0, 172.0));
  extend(white, box(-52.0, hd - 88.0, 78.0, -38.0, hd - 36.0, 126.0));
  extend(white, box(38.0, hd - 88.0, 78.0, 52.0, hd - 36.0, 126.0));
  // Three cones sharing end radii approximate a ball, widest (42) at z 100. The yoke's cheeks
  // begin at x 38, so the ball bites 4 into each and appears held.
  extend(white, cone(0.0, cy, 20.0, 42.0, 58.0, 100.0, 20));
  extend(white, cone(0.0, cy, 42.0, 20.0, 100.0, 142.0, 20));
  extend(white, cone(0.0, cy, 20.0, 1.0, 142.0, 154.0, 12));
  // The ball's widest point reaches y = hd - 20, so the lens stands 8 out in front of it.
  extend(dark, cyl_y(hd - 26.0, hd - 12.0, 0.0, 94.0, 15.0, 12));
  return cam_groups(std::move(white), std::move(dark));
}

// ---- Slim shoe cabinet ------------------------------------------------------------------

Groups shoe_slim(double, double, double) {
  Faces wood = box(-350.0, -115.0, 60.0, 350.0, 115.0, 900.0);
  extend(wood, box(-355.0, -128.0, 900.0, 355.0, 128.0, 946.0));
  Faces dark = box(-350.0, -112.0, 0.0, 350.0, 112.0, 60.0);
  Faces chrome;
  // Three fronts, each 226 high at a pitch of 256, leave gaps of 30 and end at z 838, below the
  // top at 900. They stand 19 out from the carcass. Each handle is centred on its front, at z +
  // 113, and starts exactly on its face at y 134.
  for (int i = 0; i < 3; ++i) {
    const double z = 100.0 + 256.0 * i;
    extend(wood, box(-338.0, 104.0, z, 338.0, 134.0, z + 226.0));
    extend(chrome, box(-58.0, 134.0, z + 96.0, 58.0, 146.0, z + 130.0));
  }
  Groups g{group(C_OAK, std::move(wood), MAT()["wood_light"]),
           group(C_DARK, std::move(dark), MAT()["wood_dark"]),
           group(C_CHROME, std::move(chrome), MAT()["chrome"])};
  return _finish(g);
}

}  // namespace orvu::furgen
