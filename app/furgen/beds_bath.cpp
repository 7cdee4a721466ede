/*
 * Builds beds, a toilet, curtains, a blind and rugs as coloured face groups, in millimetres,
 * centred on the origin in plan with z = 0 on the floor. Generators work out their edges from w, l
 * and h, gather faces per material and wrap them into groups at the end. The two beds run through
 * one function driven by a table of dimensions and a flag; both fabric curtains share one pleated
 * sheet. The wool and shag rugs lay a hashed height field over a slab, and the tassel rug takes
 * its fringe lengths from the same hash, so equal arguments give equal meshes.
 */
#include "furgen/beds_bath.h"

#include "base/num.h"
#include "furgen/catalogue.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;

// The constants in which the two beds differ; both share one layout.
struct BedDims {
  // The first three stack up from the floor: for SINGLE the base starts at 120, the mattress at
  // 340 and its top is at 580. head_t is where the headboard padding ends, measured from the head
  // end of the bed.
  double leg_h, base_h, mat_t, head_t;
  double a_in_x, a_in_y0, a_in_y1;  // platform inset from the sides, head and foot
  double plat_t;                    // platform thickness
  double m_in_x, m_in_y0, m_in_y1;  // mattress inset
  double m_r;                       // mattress corner radius
  // Duvet against mattress: overhang at the sides, start measured from the mattress head, overhang
  // at the foot, and thickness. q_over and q_foot must stay below tq so that the hanging sides
  // bite into the mattress instead of leaving a slit.
  double q_over, q_head, q_foot, tq;
  double zb_up;                          // duvet drops end this far above the base top
  double frame_out, frame_up, frame_r;   // frame beyond the platform in y, above z_base, corner radius
  double board_t;                        // headboard back board
  // run_from and run_to are both measured back from the duvet's foot edge, so run_from has to be
  // the larger.
  double run_over, run_from, run_to, run_t;  // runner
};

// Designated initialisers must follow the declaration order of the fields, and a field left out
// becomes 0 without an error, so a new field needs a value in both tables.
constexpr BedDims SINGLE{.leg_h = 120, .base_h = 220, .mat_t = 240, .head_t = 90, .a_in_x = 40, .a_in_y0 = 80,
                       .a_in_y1 = 50, .plat_t = 70, .m_in_x = 30, .m_in_y0 = 70, .m_in_y1 = 50, .m_r = 60,
                       .q_over = 30, .q_head = 900, .q_foot = 20, .tq = 55, .zb_up = 30, .frame_out = 30,
                       .frame_up = 45, .frame_r = 24, .board_t = 36, .run_over = 6, .run_from = 560, .run_to = 180,
                       .run_t = 24};
constexpr BedDims DOUBLE{.leg_h = 110, .base_h = 230, .mat_t = 250, .head_t = 120, .a_in_x = 45, .a_in_y0 = 90,
                       .a_in_y1 = 40, .plat_t = 60, .m_in_x = 35, .m_in_y0 = 80, .m_in_y1 = 40, .m_r = 65,
                       .q_over = 40, .q_head = 820, .q_foot = 25, .tq = 60, .zb_up = 40, .frame_out = 35,
                       .frame_up = 50, .frame_r = 26, .board_t = 40, .run_over = 8, .run_from = 620, .run_to = 200,
                       .run_t = 26};

// The head is at -y. `single` picks the shape of legs, headboard padding and pillows and the leg
// metal, and it has to match the table passed in k, since the two are independent arguments.
Groups bed(const BedDims& k, bool single, double w, double l, double h) {
  const double hw = w / 2, hl = l / 2;
  const double z_base = k.leg_h, z_top = z_base + k.base_h, z_mat = z_top + k.mat_t;
  const double ax0 = -hw + k.a_in_x, ax1 = hw - k.a_in_x, ay0 = -hl + k.a_in_y0, ay1 = hl - k.a_in_y1;
  const double mx0 = -hw + k.m_in_x, mx1 = hw - k.m_in_x, my0 = -hl + k.m_in_y0, my1 = hl - k.m_in_y1;
  // For the default single bed the mattress covers x -470..470 and y -930..950, so the duvet
  // covers x -500..500 and y -30..970. Its 55 mm sides therefore reach 25 mm into the mattress.
  const double qx0 = mx0 - k.q_over, qx1 = mx1 + k.q_over, qy0 = my0 + k.q_head, qy1 = my1 + k.q_foot;
  const double tq = k.tq, zq = z_mat + tq, zb = z_top + k.zb_up;
  Faces wood, fabric, soft, matt, linen, runner, metal;

  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      if (single) {
        // The legs run on past z_base, 40 mm here and 60 mm for the double bed, so they end within
        // the platform and not flush against its underside.
        extend(metal, cylinder(sx * (hw - 130), sy * (hl - 130), 32, 0, k.leg_h + 40, 12));
      } else {
        const double cx = sx * (hw - 105), cy = sy * (hl - 105);
        extend(metal, box(cx - 42, cy - 42, 0, cx + 42, cy + 42, k.leg_h + 60));
      }
    }
  extend(wood, box(ax0, ay0, z_base, ax1, ay1, z_base + k.plat_t));
  // Hidden inside the frame: adds faces, changes nothing seen from outside.
  if (single) extend(fabric, box(ax0 - 15, ay0 - 15, z_base + 55, ax1 + 15, ay1 + 15, z_top - 25));
  extend(fabric, rbox(-hw, ay0 - k.frame_out, z_base + k.frame_up, hw, ay1 + k.frame_out, z_top, k.frame_r, 3));
  extend(wood, box(-hw, -hl, 0, hw, -hl + k.board_t, h));
  if (single) {
    const double px0 = -hw + 55, px1 = hw - 55, pane_y0 = -hl + 30, pane_y1 = -hl + k.head_t;
    // Three panels and two gaps fill the width between the 55 mm margins: at w = 1000 that is (890
    // - 64) / 3 = 275.3 each. The middle one rises 50 mm higher than its neighbours.
    const double pane_z0 = z_top + 20, gap = 32, cw = (px1 - px0 - 2 * gap) / 3;
    for (int i = 0; i < 3; ++i) {
      const double x0 = px0 + i * (cw + gap), x1 = x0 + cw, top = i == 1 ? h - 70 : h - 120;
      extend(soft, rbox(x0, pane_y0, pane_z0, x1, pane_y1, top, 24, 3));
    }
  } else {
    const double py0 = -hl + 34, py1 = -hl + k.head_t, pz0 = z_top + 30;
    extend(wood, box(-hw + 20, py0, h - 90, hw - 20, py1 + 18, h));
    const double gap = 60, half = (w - gap) / 2;
    for (const double sx : {-1.0, 1.0}) {
      // Puts the outer edge of each cushion exactly on the side of the bed: for w = 1800 half is
      // 870, cx is 465, and the right cushion spans 30 to 900.
      const double cx = sx * (half + gap) / 2;
      extend(soft, rbox(cx - half / 2, py0, pz0, cx + half / 2, py1, h - 100, 30, 4));
    }
  }
  extend(matt, rbox(mx0, my0, z_top, mx1, my1, z_mat, k.m_r, 4));
  if (single) {
    // Pillow widths and x positions are fixed and do not follow w, so a much narrower bed would
    // have them overhang. They start 20 mm below the mattress top to look pressed in, and end well
    // before the duvet begins.
    extend(linen, rbox(-370, my0 + 50, z_mat - 20, 370, my0 + 430, z_mat + 160, 70, 5));
  } else {
    for (const double sx : {-1.0, 1.0})
      extend(linen, rbox(400 * sx - 345, my0 + 60, z_mat - 20, 400 * sx + 345, my0 + 450, z_mat + 165, 75, 5));
  }
  // One flat top and three hanging sides; the head edge stays open. All four reach up to zq, so
  // the corners overlap and close.
  extend(linen, box(qx0, qy0, zq - tq, qx1, qy1, zq));
  extend(linen, box(qx0, qy0, zb, qx0 + tq, qy1, zq));
  extend(linen, box(qx1 - tq, qy0, zb, qx1, qy1, zq));
  extend(linen, box(qx0, qy1 - tq, zb, qx1, qy1, zq));
  extend(runner, box(qx0 - k.run_over, qy1 - k.run_from, zq, qx1 + k.run_over, qy1 - k.run_to, zq + k.run_t));

  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_WALNUT, std::move(wood), m["wood_dark"]));
  out.push_back(group(C_BEIGE, std::move(fabric), m["fabric"]));
  out.push_back(group(C_BEIGE, std::move(soft), m["fabric"]));
  out.push_back(group(C_WHITE, std::move(matt), m["linen"]));
  out.push_back(group(C_LINEN, std::move(linen), m["linen"]));
  out.push_back(group(C_RUNNER, std::move(runner), m["fabric"]));
  out.push_back(single ? group(C_BRASS, std::move(metal), m["metal_brass"])
                       : group(C_FRAME, std::move(metal), m["metal_dark"]));
  return out;
}

// A rounded-rectangle slab from the floor: the body under every rectangular rug.
Faces rug_slab(double x0, double y0, double x1, double y1, double r, double top) {
  // Serves the wool, shag and tassel rugs; the Persian rug builds its base from a plain box
  // instead.
  return prism(round_rect(x0, y0, x1, y1, r), 0.0, top);
}
}  // namespace

Groups single_bed(double w, double l, double h) { return bed(SINGLE, true, w, l, h); }
Groups double_bed(double w, double l, double h) { return bed(DOUBLE, false, w, l, h); }

Groups toilet_smart(double w, double l, double h) {
  const double hw = w / 2, hl = l / 2;
  // The bowl's ovals share this centre, placed so the widest one meets the tank: at l = 700 it is
  // 88.2, and the rim reaches back to -163.8, about 6 mm into the tank front at -170, and forward
  // to 340.2, just inside 350.
  const double cy_b = -hl + 0.626 * l;
  const double rx_f = 0.255 * w, ry_f = 0.3 * l, rx_m = 0.355 * w, ry_m = 0.335 * l, rx_r = 0.43 * w, ry_r = 0.36 * l;
  // Bowl heights are absolute while the tank follows h. The light strip is fixed at 640 to 664 as
  // well, so below h = 724 it would stand above the top of the tank body.
  const double z_f = 110, z_m = 300, z_r = 420;
  const double tx0 = -hw + 12, tx1 = hw - 12, ty0 = -hl, ty1 = -hl + 180;
  const auto oval = [cy_b](double rx, double ry, double z0, double z1, int seg = 28) {
    return prism(ellipse(0.0, cy_b, rx, ry, seg), z0, z1);
  };
  Faces ceramic, seat, lid, chrome, dark, glow;
  extend(ceramic, oval(rx_f, ry_f, 0, z_f));
  // Each oval starts 20 mm below the top of the one beneath it, so the widening steps overlap.
  extend(ceramic, oval(rx_m, ry_m, z_f - 20, z_m));
  extend(ceramic, oval(rx_r, ry_r, z_m - 20, z_r));
  extend(ceramic, box(tx0 + 16, ty0 + 12, 0, tx1 - 16, ty1, 62));
  extend(ceramic, rbox(tx0, ty0, 54, tx1, ty1, h - 60, 20, 4));
  extend(ceramic, rbox(tx0 - 6, ty0 - 4, h - 60, tx1 + 6, ty1 + 4, h - 24, 24, 4));
  // Bridges the floor gap between tank and bowl foot. The -110 is an absolute y: at l = 700 the
  // foot's rear edge is at -121.8, so the block ends inside it; another l shifts that edge but not
  // the block.
  extend(ceramic, box(tx0 + 30, ty0 + 8, 0, tx1 - 30, -110, 92));
  extend(seat, oval(rx_r + 8, ry_r - 6, z_r - 4, z_r + 28, 30));
  extend(lid, oval(rx_r + 18, ry_r, z_r + 28, z_r + 52, 30));
  for (const double sx : {-1.0, 1.0})
    extend(chrome, box(92 * sx - 26, ty1 - 14, z_r - 6, 92 * sx + 26, ty1 + 20, z_r + 46));
  extend(chrome, cylinder(0, ty0 + 70, 40, h - 24, h, 20));
  extend(glow, box(-110, ty1 + 2, 640, 110, ty1 + 10, 664));
  extend(dark, rbox(tx1 - 2, ty0 + 26, 330, hw, ty0 + 150, 620, 14, 3));
  for (const double dz : {0.0, 76.0}) extend(chrome, box(hw, ty0 + 46 + dz, 400, hw + 4, ty0 + 96 + dz, 470));

  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_CERAMIC, std::move(ceramic), m["ceramic"]));
  out.push_back(group(C_SEAT, std::move(seat), m["ceramic"]));
  out.push_back(group(C_SEAT, std::move(lid), m["ceramic"]));
  out.push_back(group(C_PANEL, std::move(dark), m["plastic"]));
  out.push_back(group(C_CHROME, std::move(chrome), m["chrome"]));
  out.push_back(group(C_LED, std::move(glow), m["led"]));
  return out;
}

// Returns a single open layer without thickness. Dividing by k keeps the front crest at amp for
// positive skew, while the rear crest is shallower: skew 0.14 gives -0.86 / 1.14 = -0.75 of amp.
// seg must be well above folds; if both were the same whole number, every column edge would fall
// on a crest and the sheet would come out flat.
Faces _drape_faces(double w, double d, double h, double folds, int seg, double skew, int seg_z) {
  const double hw = py_max(w, 1.0) / 2.0, hd = py_max(d, 1.0) / 2.0, k = 1.0 + py_max(0.0, skew);
  const auto prof = [&](double u, double t) {
    const double a = 2.0 * PI * folds * u;
    // The folds deepen toward the top, where t = 1: for d = 170 the crest lies at 85 at the hem
    // and 95.2 at height h, slightly more than half of d.
    const double amp = hd * (1.0 + 0.12 * t);
    return Pt2{-hw + 2.0 * hw * u, amp * (std::cos(a) + skew * std::cos(2.0 * a)) / k};
  };
  Faces out;
  for (int i = 0; i < seg; ++i)
    for (int j = 0; j < seg_z; ++j) {
      const double t0 = double(j) / seg_z, t1 = double(j + 1) / seg_z, z0 = h * t0, z1 = h * t1;
      const double u0 = double(i) / seg, u1 = double(i + 1) / seg;
      const Pt2 p0 = prof(u0, t0), p1 = prof(u1, t0), p2 = prof(u1, t1), p3 = prof(u0, t1);
      out.push_back({{p0[0], p0[1], z0}, {p1[0], p1[1], z0}, {p2[0], p2[1], z1}, {p3[0], p3[1], z1}});
    }
  return out;
}

// 52 columns over 6 folds give about 8.7 quads per fold; the sheer below has 60 over 9, about 6.7.
// Raising folds alone makes the pleats coarser.
Groups curtain_panel(double w, double l, double h) {
  Groups out;
  out.push_back(group(C_CURTAIN, _drape_faces(w, l, h, 6.0, 52, 0.14, 3), MAT()["fabric"]));
  return out;
}

Groups curtain_sheer(double w, double l, double h) {
  Groups out;
  out.push_back(group(C_SHEER, _drape_faces(w, l, h, 9.0, 60, 0.05, 3), MAT()["sheer"]));
  return out;
}

Groups curtain_blind(double w, double l, double h) {
  const double hw = py_max(w, 1.0) / 2.0;
  // Slats are 16 mm less deep than l at most, so l must exceed 16 for them to have any depth.
  const double rail_h = 46.0, bot_h = 26.0, rail_d = py_min(l, 76.0), slat_d = py_min(l - 16.0, 52.0);
  const double y0 = -l / 2.0, pitch = 50.0, th = 1.8, tilt = 18.0;
  const double span = py_max(h - rail_h - bot_h, 0.0);
  // The default height leaves 1800 - 46 - 26 = 1728 between the rails, enough for 34 slats at
  // pitch 50. The lower bound of 1 sends very short blinds through the loop too, where the height
  // check decides.
  const std::int64_t n = py_max<std::int64_t>(trunc_count(span / pitch), 1);
  const double yc = y0 + 8.0 + slat_d / 2.0, t = std::tan(tilt * (PI / 180.0));
  Faces slats, rail;
  extend(rail, box(-hw, y0, h - rail_h, hw, y0 + rail_d, h));
  extend(rail, box(-hw, y0, 0.0, hw, y0 + 0.55 * rail_d, bot_h));
  extend(rail, box(-hw, y0, h - rail_h, -hw + 26.0, y0 + rail_d, h - 6.0));
  extend(rail, box(hw - 26.0, y0, h - rail_h, hw, y0 + rail_d, h - 6.0));
  for (std::int64_t i = 0; i < n; ++i) {
    const double zc = bot_h + pitch * (double(i) + 0.5);
    // Stops a slat from running into the head rail. At h = 100 the single forced slat would need
    // room up to 76, but the rail starts at 54, so none is built.
    if (zc + pitch / 2.0 > h - rail_h) break;
    const double sy = y0 + 8.0, ey = y0 + 8.0 + slat_d;
    // The slat turns about its middle yc: the rear edge rises and the front edge drops by the same
    // amount, 26 * tan(18 degrees) = 8.4 mm for a 52 mm slat.
    const double zb = zc - (sy - yc) * t, zf = zc - (ey - yc) * t;
    extend(slats, sweep_x({{sy, zb - th / 2.0}, {ey, zf - th / 2.0}, {ey, zf + th / 2.0}, {sy, zb + th / 2.0}}, -hw, hw));
  }
  const MatTable& m = MAT();
  Groups out;
  out.push_back(group(C_BLIND, std::move(slats), m["alu"]));
  out.push_back(group(C_RAIL, std::move(rail), m["alu"]));
  return out;
}

// Keeps the fractional part of a large sine product and stretches it from [0, 1) to [-1, 1). It
// holds no state, so the same i, j and seed repeat the same value; touching a constant reshapes
// every surface that uses it.
double _nap(int i, int j, double seed) {
  const double v = std::sin(i * 12.9898 + j * 78.233 + seed * 37.719) * 43758.5453;
  return (v - std::floor(v)) * 2.0 - 1.0;
}

// The factor 0.35 + 0.65 * _nap runs from -0.3 up to just under 1, so heights stay between z0 -
// 0.3 * amp and z0 + amp. Neighbouring quads read shared corners from one table, and their edges
// come from the same expression, which leaves no cracks.
Faces _nap_faces(double w, double l, double z0, double amp, int nx, int ny, double seed) {
  Faces out;
  // Must come before the size_t casts and the divisions below: a negative count would wrap to a
  // huge size, and zero would divide by zero.
  if (nx <= 0 || ny <= 0) return out;
  const double hw = w / 2.0, hd = l / 2.0;
  // Every vertex height once: the same numbers as hashing each quad corner.
  const std::size_t cols = std::size_t(ny) + 1;
  std::vector<double> zz((std::size_t(nx) + 1) * cols);
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j) zz[std::size_t(i) * cols + std::size_t(j)] = z0 + amp * (0.35 + 0.65 * _nap(i, j, seed));
  const auto z = [&](int i, int j) { return zz[std::size_t(i) * cols + std::size_t(j)]; };
  out.reserve(std::size_t(nx) * std::size_t(ny));
  for (int i = 0; i < nx; ++i) {
    const double x0 = -hw + (w * i) / nx, x1 = -hw + (w * (i + 1)) / nx;
    for (int j = 0; j < ny; ++j) {
      const double y0 = -hd + (l * j) / ny, y1 = -hd + (l * (j + 1)) / ny;
      out.push_back({{x0, y0, z(i, j)}, {x1, y0, z(i + 1, j)}, {x1, y1, z(i + 1, j + 1)}, {x0, y1, z(i, j + 1)}});
    }
  }
  return out;
}

// The sum is twice the signed area: the diamond (0,-1), (1,0), (0,1), (-1,0) gives 4 and is
// returned as it is. A zero sum also leaves the order alone, and an empty outline comes back empty
// because the loop, with its modulo by n, never runs.
Outline _ccw(const Outline& poly) {
  const std::size_t n = poly.size();
  double s = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const Pt2& a = poly[k];
    const Pt2& b = poly[(k + 1) % n];
    s += a[0] * b[1] - b[0] * a[1];
  }
  if (s >= 0) return poly;
  return Outline(poly.rbegin(), poly.rend());
}

Groups rug_wool(double w, double l, double h) {
  const double m = py_min(w, l), r = m * 0.045, bw = m * 0.035;
  Faces slab = rug_slab(-w / 2, -l / 2, w / 2, l / 2, r, h);
  const Outline outer = round_rect(-w / 2, -l / 2, w / 2, l / 2, r, 6);
  // Same segment count as the outer outline, which is what lets the points pair up by index. At w
  // = 1600 the border is 56 mm wide and the pile field below is inset by the same amount.
  const Outline inner = round_rect(-w / 2 + bw, -l / 2 + bw, w / 2 - bw, l / 2 - bw, r * 0.8, 6);
  const double zt = h + 0.7;
  // Below about 0.28 mm the inner outline collapses to a plain rectangle and
  // the two stop pairing: pair only as many points as the shorter one has.
  const std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    slab.push_back({{outer[j][0], outer[j][1], zt},
                    {outer[i][0], outer[i][1], zt},
                    {inner[i][0], inner[i][1], zt},
                    {inner[j][0], inner[j][1], zt}});
  }
  const mesh::MatPreset& fabric = MAT()["fabric"];
  Groups out;
  out.push_back(group(C_RUG_WOOL_B, std::move(slab), fabric));
  out.push_back(group(C_RUG_WOOL, _nap_faces(w - 2 * bw, l - 2 * bw, h, 1.1, 22, 32, 1.0), fabric));
  return out;
}

Groups rug_shag(double w, double l, double h) {
  const double m = py_min(w, l), r = m * 0.05, base_h = h * 0.45;
  Faces faces = rug_slab(-w / 2, -l / 2, w / 2, l / 2, r, base_h);
  // The pile amplitude is what remains of h above the slab: 13.5 + 16.5 = 30 for the default, so
  // no tip rises above h. The 0.985 insets the pile by 12 mm at each side when w = 1600.
  extend(faces, _nap_faces(w * 0.985, l * 0.985, base_h, h - base_h, 34, 48, 2.7));
  Groups out;
  out.push_back(group(C_RUG_SHAG, std::move(faces), MAT()["fabric"]));
  return out;
}

Groups rug_tassel(double w, double l, double h) {
  const double m = py_min(w, l), r = m * 0.02, tw = m * 0.05;
  Faces faces = rug_slab(-w / 2, -l / 2 + tw * 0.25, w / 2, l / 2 - tw * 0.25, r, h);
  const int n = 26;
  for (const double sy : {-1.0, 1.0}) {
    // The slab is shortened by a quarter of tw at each end, and the fringe starts there and runs
    // past l / 2: by default from 1130 to between 1197 and 1210, against l / 2 = 1150. Separate
    // seeds keep the two ends from mirroring each other.
    const double ey = sy * (l / 2 - tw * 0.25), seed = sy > 0 ? 5.0 : 7.0;
    for (int i = 0; i < n; ++i) {
      const double x0 = -w / 2 + w * (i + 0.12) / n, x1 = -w / 2 + w * (i + 0.88) / n;
      const double ln = tw * (0.84 + 0.16 * (0.5 + 0.5 * _nap(i, 0, seed)));
      // At the -y end the fringe grows toward smaller y, so min and max put the box corners in
      // ascending order.
      extend(faces, box(x0, py_min(ey, ey + sy * ln), 0.0, x1, py_max(ey, ey + sy * ln), h * 0.55));
    }
  }
  Groups out;
  out.push_back(group(C_RUG_TASSEL, std::move(faces), MAT()["fabric"]));
  return out;
}

Groups rug_round(double w, double l, double h) {
  struct Layer {
    double f, z;
    Rgb col;
  };
  // Solid discs all standing on the floor, one inside the other. Each smaller radius needs a
  // greater height, or its disc would vanish inside the larger one; at h = 20 the tops lie at
  // 14.4, 16, 17.6, 19.2 and 20.
  const Layer layers[5] = {{1.0, 0.72, C_RUG_GRAY},
                           {0.78, 0.8, C_RUG_CREAM},
                           {0.52, 0.88, C_RUG_NAVY},
                           {0.3, 0.96, C_RUG_GOLD},
                           {0.13, 1.0, C_RUG_NAVY}};
  const double rr = py_min(w, l) / 2.0;
  const mesh::MatPreset& fabric = MAT()["fabric"];
  Groups out;
  for (const Layer& layer : layers) {
    const double r = rr * layer.f;
    out.push_back(group(layer.col, prism(ellipse(0.0, 0.0, r, r, 64), 0.0, h * layer.z), fabric));
  }
  return out;
}

Groups rug_persian(double w, double l, double h) {
  // The pattern lies on top of the base at h, so the finished rug is up to 2.4 mm thicker than h.
  // Overlapping pieces get different top heights, from 0.6 for the field to 2.4 for the hub,
  // because coplanar tops would flicker.
  const double hw = w / 2.0, hd = l / 2.0, bw = 0.07 * py_min(w, l), z0 = h;
  const double fx = hw - bw, fy = hd - bw, fmin = py_min(fx, fy), fw = 0.9 * fmin, a = 0.085 * fmin;
  Faces base, ring, field, medal, hub, corner;
  extend(base, box(-hw, -hd, 0.0, hw, hd, z0));
  extend(ring, box(-hw, -hd, z0, hw, -hd + bw, z0 + 0.8));
  extend(ring, box(-hw, hd - bw, z0, hw, hd, z0 + 0.8));
  extend(ring, box(-hw, -hd + bw, z0, -hw + bw, hd - bw, z0 + 0.8));
  extend(ring, box(hw - bw, -hd + bw, z0, hw, hd - bw, z0 + 0.8));
  extend(field, box(-hw + bw, -hd + bw, z0, hw - bw, hd - bw, z0 + 0.6));
  extend(medal, prism({{0.0, -fw}, {0.62 * fw, 0.0}, {0.0, fw}, {-0.62 * fw, 0.0}}, z0, z0 + 1.2));
  extend(medal, prism({{0.0, -0.62 * fw}, {0.4 * fw, 0.0}, {0.0, 0.62 * fw}, {-0.4 * fw, 0.0}}, z0, z0 + 1.8));
  extend(hub, cylinder(0.0, 0.0, 0.1 * fmin, z0, z0 + 2.4, 20));
  for (const double sx : {-1.0, 1.0})
    for (const double sy : {-1.0, 1.0}) {
      const double cx = 0.6 * sx * fx, cy = 0.6 * sy * fy;
      extend(corner, prism(_ccw({{cx, cy - a}, {cx + a, cy}, {cx, cy + a}, {cx - a, cy}}), z0, z0 + 1.0));
    }
  // Joins the corner diamonds to the medallion, so all gold parts leave as one group; it has to
  // happen before medal is moved below.
  extend(medal, std::move(corner));
  const mesh::MatPreset& fabric = MAT()["fabric"];
  Groups out;
  out.push_back(group(C_RUG_RED, std::move(base), fabric));
  out.push_back(group(C_RUG_CREAM, std::move(ring), fabric));
  out.push_back(group(C_RUG_NAVY, std::move(field), fabric));
  out.push_back(group(C_RUG_GOLD, std::move(medal), fabric));
  out.push_back(group(C_RUG_NAVY, std::move(hub), fabric));
  return out;
}

}  // namespace orvu::furgen
