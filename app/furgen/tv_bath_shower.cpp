// Shower trays, glass runs, enclosures, the shower column and shower heads.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_min;

// The slab ends 22 below the rim's top: for h = 60 the floor is at 38. The drain is returned apart
// from the tray because it gets its own colour and preset.
std::pair<Faces, Faces> _shower_tray(double w, double d, double h, double rim) {
  const double hw = w / 2.0, hd = d / 2.0, floor = h - 22.0;
  Faces tray = box(-hw, -hd, 0.0, hw, hd, floor);
  // The four rim strips share edges but do not overlap: the first takes the full width, and each
  // later one stops where its neighbour begins. Change one end and the matching strip must follow.
  extend(tray, box(-hw, -hd, floor, hw, -hd + rim, h));
  extend(tray, box(-hw, -hd + rim, floor, -hw + rim, hd, h));
  extend(tray, box(-hw + rim, hd - rim, floor, hw, hd, h));
  extend(tray, box(hw - rim, -hd + rim, floor, hw, hd - rim, h));
  const double dx = -hw * 0.34, dy = -hd * 0.34;
  // The flange starts 2 below the floor so that it is rooted in the slab. For h = 60 it spans 36
  // to 42 and the cap ends at 46, which stays 14 below the rim.
  Faces drain = cylinder(dx, dy, 54.0, floor - 2.0, floor + 4.0, 20);
  extend(drain, cylinder(dx, dy, 44.0, floor + 4.0, floor + 8.0, 20));
  return {std::move(tray), std::move(drain)};
}

// Each pair of neighbouring points gives one upright panel centred on the line between them.
// Panels end square at the shared point, with no mitre, so a bend leaves a small notch on its
// outer side.
std::pair<Faces, Faces> _glass_run(const Outline& pts, double z0, double z1, double t, double rail,
                                   bool post) {
  Faces glass, metal;
  // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty polyline from
  // wrapping round; fewer than two points give no glass.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto [ax, ay] = pts[i];
    const auto [bx, by] = pts[i + 1];
    const double dx = bx - ax, dy = by - ay, ln = std::hypot(dx, dy);
    // Repeated or nearly equal points are skipped, which also protects the division by ln below.
    if (ln < 1.0) continue;
    const double nx = -dy / ln, ny = dx / ln;
    // The corners run counterclockwise whichever way the segment points. From (0, 0) to (0, 100)
    // the normal is (-1, 0), and th = 5 gives (5, 0), (5, 100), (-5, 100), (-5, 0).
    const auto quad = [&](double th) -> Outline {
      return {{ax - nx * th, ay - ny * th},
              {bx - nx * th, by - ny * th},
              {bx + nx * th, by + ny * th},
              {ax + nx * th, ay + ny * th}};
    };
    extend(glass, prism(quad(t / 2.0), z0, z1));
    if (rail > 0.0) {
      extend(metal, prism(quad(rail / 2.0), z0, z0 + 26.0));
      extend(metal, prism(quad(rail / 2.0), z1 - 26.0, z1));
    }
  }
  // An empty polyline has no ends to put posts on.
  if (post && !pts.empty())
    for (const Pt2& p : {pts.front(), pts.back()})
      extend(metal, box(p[0] - 20.0, p[1] - 20.0, z0, p[0] + 20.0, p[1] + 20.0, z1));
  return {std::move(glass), std::move(metal)};
}

Rgb glass_col_of(std::string_view frame) { return frame == "black" ? C_SHOWER_FROST : C_SHOWER_GLASS; }

// The glass closes the +x and +y sides, while the -x and -y sides get only slim upright profiles.
// kind picks the plan and frame picks metal and glass colour; the two are independent, so a
// "frameless" kind with a chrome frame still gets those profiles.
Groups shower_enclosure(double w, double l, double h, std::string_view kind, std::string_view frame) {
  const MatTable& m = MAT();
  const double hw = w / 2.0, hd = l / 2.0, t = SHOWER_GLASS_T, th = SHOWER_TRAY_H, z0 = th, z1 = h - 42.0;
  const bool none = frame == "none", black = frame == "black";
  const double rail = none ? 0.0 : 9.0, bf = none ? 0.0 : 12.0;
  const Rgb fcol = black ? C_SHOWER_BLACK : C_CHROME;
  const mesh::MatPreset& fmat = black ? m["metal_dark"] : m["chrome"];
  // Glass centre lines lie half a thickness inside the profile width, so the outer face lands on
  // hw - bf. For w = 900 with a frame, ix is 433 and the face is at 438.
  const double ix = hw - bf - t / 2.0, iy = hd - bf - t / 2.0;
  auto [tray, drain] = _shower_tray(w, l, th);
  Faces glass, metal, dark;
  const auto run = [&](const Outline& pts, double za, double zb, bool post) {
    auto [g, mm] = _glass_run(pts, za, zb, t, rail, post);
    extend(glass, std::move(g));
    extend(metal, std::move(mm));
  };
  if (bf > 0) {
    extend(metal, box(-hw, -hd, th, -hw + bf, hd, h));
    extend(metal, box(-hw + bf, -hd, th, hw, -hd + bf, h));
  }
  // The two open sides meeting at the front corner (ix, iy).
  const Outline corner = {{ix, -hd + bf}, {ix, iy}, {-hw + bf, iy}};
  if (kind == "quadrant") {
    const int seg = 14;
    Outline pts;
    for (int i = 0; i <= seg; ++i) {
      // The arc is centred on the (-x, -y) corner of the tray and becomes elliptical when w and l
      // differ. Its 15 points give 14 flat panels of about 6.4 degrees each.
      const double a = std::numbers::pi / 2 * i / seg;
      pts.push_back({-hw + (w - bf) * std::cos(a), -hd + (l - bf) * std::sin(a)});
    }
    run(pts, z0, z1, false);
    // _glass_run serves here as a plain extruder: the same arc, 30 thick, becomes a dark sill that
    // starts 6 below the tray's top. This is the only place that fills dark.
    extend(dark, _glass_run(pts, z0 - 6.0, z0 + 24.0, 30.0).first);
  } else if (kind == "diamond") {
    // The cut corner is limited by both sides so that a small tray keeps straight panels. At 900
    // by 900 the 320 cap wins over 324, and the slanted panel runs from (433, 130) to (113, 433).
    const double cw = py_min(py_min(320.0, w * 0.36), l * 0.36);
    run({{ix, -hd + bf}, {ix, hd - cw}, {ix - cw, iy}, {-hw + bf, iy}}, z0, z1, true);
    const double hx = (ix + ix - cw) / 2.0, hy = (hd - cw + iy) / 2.0;
    for (const double zz : {z1 - 190.0, z0 + 120.0})
      extend(metal, box(hx - 26.0, hy + 10.0, zz, hx + 26.0, hy + 34.0, zz + 70.0));
    extend(metal, cyl_y(hy - 40.0, hy + 40.0, ix - cw * 0.22, 980.0, 13.0, 12));
  } else if (kind == "walkin") {
    const double cw = py_min(560.0, w * 0.42);
    // The last panel stops 300 short of the -y profile and leaves the way in. At 1200 by 900 the
    // points are (-588, 433), (79, 433), (583, 373) and (583, -138).
    run({{-hw + bf, iy}, {ix - cw, iy}, {ix, iy - 60.0}, {ix, -hd + bf + 300.0}}, z0, z1, true);
    extend(metal, cyl_y(iy - 34.0, iy + 34.0, ix - cw * 0.5, 980.0, 12.0, 12));
  } else if (kind == "frameless") {
    // Calling _glass_run directly with rail 0 and taking only the glass keeps rails and posts out
    // whatever the frame is.
    extend(glass, _glass_run(corner, z0, z1, t, 0.0).first);
    for (const double zz : {z0 + 40.0, z1 - 240.0})
      extend(metal, box(ix - 30.0, iy - 60.0, zz, ix + 30.0, iy, zz + 90.0));
    // The knobs sit at fixed heights and do not follow h. They are 24 long through a 10 thick
    // pane, so 7 shows on each side.
    for (const double zk : {1000.0, 1240.0})
      extend(metal, cyl_y(iy - 12.0, iy + 12.0, ix - 300.0, zk, 14.0, 12));
  } else if (kind == "black") {
    run(corner, z0, z1, true);
    // This bar fills the notch that the two square-ended panels leave at the corner; posts from
    // _glass_run stand only at the ends of the line.
    extend(metal, box(ix - 6.0, iy - 6.0, z0, ix + 6.0, iy + 6.0, z1));
    extend(metal, cyl_y(iy - 30.0, iy + 30.0, ix - 420.0, 1000.0, 12.0, 12));
  } else {
    run(corner, z0, z1, true);
    // Any kind not tested above, "corner" included, gets a second pane parallel to the +y one. For
    // w = 900 it is 468 wide, from x = -47 to 421, and the offset of 26 leaves 16 clear between
    // the two panes.
    const double dw = py_min(w * 0.52, (w - bf * 2.0) * 0.55), dy = iy + 26.0;
    run({{ix - bf - dw, dy}, {ix - bf, dy}}, z0 + 6.0, z1 - 6.0, false);
    extend(metal,
           box(ix - bf - dw * 0.5 - 8.0, dy + 6.0, 1000.0, ix - bf - dw * 0.5 + 8.0, dy + 22.0, 1240.0));
  }
  Groups out;
  out.push_back(group(C_SHOWER_TRAY, std::move(tray), m["ceramic"]));
  out.push_back(group(glass_col_of(frame), std::move(glass), m["glass"]));
  out.push_back(group(fcol, std::move(metal), fmat));
  out.push_back(group(C_SHOWER_BLACK, std::move(dark), m["metal_dark"]));
  out.push_back(group(C_SHOWER_DRAIN, std::move(drain), m["chrome"]));
  return std::move(_finish(out));
}

// The column and its arm follow h, but the valve block and the parts below it sit at fixed
// heights, so changing h shifts the two sets against each other.
Groups shower_set(double w, double l, double h) {
  const double hd = l / 2.0, cy = -hd + 42.0, ay = cy + 200.0, vz0 = 900.0, vz1 = 1040.0;
  Faces chrome, dark;
  extend(chrome, cylinder(0.0, cy, 24.0, 0.0, h - 130.0, 20));
  // The thinner upper tube starts 10 below the end of the lower one, so the column has no gap at
  // the step.
  extend(chrome, cylinder(0.0, cy, 17.0, h - 140.0, h - 30.0, 16));
  extend(chrome, cyl_y(cy, cy + 230.0, 0.0, h - 46.0, 17.0, 14));
  extend(dark, cyl_y(ay - 112.0, ay + 112.0, 0.0, h - 74.0, 112.0, 28));
  extend(chrome, cyl_y(ay - 104.0, ay + 104.0, 0.0, h - 66.0, 104.0, 28));
  extend(chrome, rbox(-60.0, -hd, vz0, 60.0, -hd + 62.0, vz1, 12.0, 3));
  // The knob starts on the valve block's front face and sits at its mid height, 970.
  extend(chrome, cyl_y(-hd + 62.0, -hd + 108.0, 0.0, (vz0 + vz1) / 2.0, 26.0, 16));
  extend(chrome, cyl_x(-46.0, 46.0, cy + 40.0, 760.0, 11.0, 12));
  extend(chrome, cylinder(0.0, cy + 96.0, 13.0, 690.0, 780.0, 14));
  extend(dark, cyl_y(cy + 40.0, cy + 152.0, 0.0, 676.0, 56.0, 20));
  extend(chrome, cyl_y(cy + 46.0, cy + 146.0, 0.0, 684.0, 48.0, 20));
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_CHROME, std::move(chrome), m["chrome"]));
  out.push_back(group(C_PANEL, std::move(dark), m["plastic"]));
  return std::move(_finish(out));
}

// Parts are added in stages: riser and arm, the head chosen by kind, then the lower fittings that
// some kinds share. Heads hang from top, which is h - 80, while the lower fittings keep fixed
// heights.
Groups shower_head(double w, double l, double h, std::string_view kind) {
  const double hd = l / 2.0, cy = -hd + 46.0, top = h - 80.0;
  const bool black = kind == "black";
  Faces chrome, dark, panel;
  // A concealed head has no riser; its arm starts at the rear plane y = -hd instead.
  if (kind != "concealed") {
    if (black)
      extend(chrome, box(-20.0, cy - 20.0, 0.0, 20.0, cy + 20.0, top));
    else
      extend(chrome, cylinder(0.0, cy, 19.0, 0.0, top, 16));
    extend(chrome, cyl_y(cy, cy + 200.0, 0.0, top - 18.0, 16.0, 14));
  }
  if (kind == "concealed") {
    extend(panel, box(-110.0, -hd, 0.0, 110.0, -hd + 18.0, 170.0));
    extend(chrome, cyl_y(-hd, -hd + 190.0, 0.0, top - 24.0, 15.0, 14));
    extend(chrome, box(-140.0, cy + 110.0, top - 42.0, 140.0, cy + 390.0, top - 22.0));
    // The dark plate's top meets the chrome plate's underside at top - 42, so both heights must
    // move together. It is set in by 8 or 6 at the edges, leaving a chrome border.
    extend(dark, box(-132.0, cy + 116.0, top - 50.0, 132.0, cy + 384.0, top - 42.0));
  } else if (kind == "round") {
    const double ay = cy + 176.0;
    extend(dark, cyl_y(ay - 118.0, ay + 118.0, 0.0, top - 58.0, 118.0, 28));
    extend(chrome, cyl_y(ay - 110.0, ay + 110.0, 0.0, top - 52.0, 110.0, 28));
  } else if (kind == "square") {
    const double ay = cy + 170.0;
    extend(chrome, box(-160.0, ay - 160.0, top - 50.0, 160.0, ay + 160.0, top - 28.0));
    extend(dark, box(-150.0, ay - 150.0, top - 60.0, 150.0, ay + 150.0, top - 50.0));
    extend(panel, box(-150.0, cy - 30.0, 40.0, 150.0, cy - 6.0, 130.0));
  } else if (kind == "bar") {
    const double ay = cy + 140.0;
    extend(chrome, box(-350.0, ay - 120.0, top - 46.0, 350.0, ay + 120.0, top - 30.0));
    extend(dark, box(-340.0, ay - 112.0, top - 54.0, 340.0, ay + 112.0, top - 46.0));
    // Each of the four jets is a chrome body with a narrower dark cap that begins where the body
    // ends, 44 from the rear plane.
    for (const double sx : {-300.0, -160.0, 160.0, 300.0}) {
      extend(chrome, cyl_y(-hd, -hd + 44.0, sx, 300.0, 40.0, 14));
      extend(dark, cyl_y(-hd + 44.0, -hd + 52.0, sx, 300.0, 34.0, 14));
    }
  } else if (kind == "thermo") {
    const double ay = cy + 170.0;
    extend(dark, cyl_y(ay - 110.0, ay + 110.0, 0.0, top - 56.0, 110.0, 28));
    extend(chrome, cyl_y(ay - 102.0, ay + 102.0, 0.0, top - 50.0, 102.0, 28));
    extend(chrome, cylinder(0.0, cy, 74.0, 0.0, 130.0, 24));
    // The disc starts at 130, exactly where the drum below it ends.
    extend(panel, cylinder(0.0, cy + 18.0, 52.0, 130.0, 152.0, 20));
  } else {
    // "black" lands here, and so would an unknown kind, which would keep the round chrome riser
    // because black is then false.
    const double ay = cy + 166.0;
    extend(chrome, box(-150.0, ay - 150.0, top - 48.0, 150.0, ay + 150.0, top - 24.0));
    extend(dark, box(-142.0, ay - 142.0, top - 60.0, 142.0, ay + 142.0, top - 48.0));
    extend(chrome, box(-70.0, cy - 34.0, 0.0, 70.0, cy + 34.0, 150.0));
  }
  // The bar has jets and the concealed head a wall plate, so neither gets the hand shower.
  if (kind != "bar" && kind != "concealed") {
    extend(chrome, cyl_y(cy, cy + 90.0, 0.0, 300.0, 12.0, 12));
    extend(chrome, cylinder(0.0, cy + 54.0, 14.0, 230.0, 360.0, 14));
    extend(dark, cyl_y(cy + 18.0, cy + 120.0, 0.0, 216.0, 48.0, 20));
    extend(chrome, cyl_y(cy + 24.0, cy + 114.0, 0.0, 224.0, 40.0, 20));
  }
  if (kind == "round" || kind == "thermo") {
    extend(chrome, cyl_y(-hd, -hd + 58.0, 0.0, 62.0, 56.0, 20));
    extend(chrome, cyl_x(-70.0, 70.0, cy + 56.0, 108.0, 11.0, 12));
  }
  const MatTable& m = MAT();
  Groups out;
  // Only this group changes its finish with kind; the dark and panel groups look the same for all.
  out.push_back(
      group(black ? C_SHOWER_BLACK : C_CHROME, std::move(chrome), m[black ? "metal_dark" : "chrome"]));
  out.push_back(group(C_SHOWER_HEAD_DARK, std::move(dark), m["plastic"]));
  // panel is filled for "concealed", "square" and "thermo" and stays empty for the other kinds.
  out.push_back(group(C_PANEL, std::move(panel), m["plastic"]));
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
