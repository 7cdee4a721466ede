// Water supply and drain pipes, their clip and fittings, and the gas pipes.

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/services.h"

#include <cmath>
#include <numbers>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
constexpr double PI = std::numbers::pi;

// Base plate at the -y side, a half-ring strap (with legs hanging from its
// ends when asked) and two screws through the plate.
struct Clip {
  Faces base, screws;
};
// The strap radius r is the smaller of 0.34h and 0.42w, so the ring fits the box both ways. With w
// = h = 200, r is 68, the axis height cz 124 and the tube radius rb 6.8, which puts the strap's
// top at about 198.8, just under h.
Clip clip_parts(double w, double l, double h, bool legs) {
  const double hw = w / 2.0, hl = l / 2.0;
  Clip c;
  extend(c.base, box(-hw, -hl, 0.0, hw, -hl + 8.0, h));
  const double r = py_min(0.34 * h, 0.42 * w), cz = 0.62 * h, rb = py_max(4.0, 0.1 * r);
  extend(c.base, _tube(_pipe_arc(0.0, 0.0, cz, r, PI, 0.0, 12, "xz"), rb, 8));
  // The legs hang from the two ends of the arc, x = -r and x = r at height cz, so they must keep
  // the strap's own r, cz and rb to join it.
  if (legs)
    for (const double x : {-r, r}) extend(c.base, _tube({{x, 0.0, cz}, {x, 0.0, cz - 0.35 * r}}, rb, 6));
  // Each screw axis lies midway through the 8 mm plate; with a radius of 5 the screw stands 1 mm
  // proud of both plate faces.
  for (const double sx : {-1.0, 1.0})
    extend(c.screws, cylinder(sx * (hw - 10.0), -hl + 4.0, 5.0, 0.12 * h, 0.3 * h, 8));
  return c;
}

// Both face lists come in by value and are moved on into their groups, so a caller hands them over
// with std::move and must not use them afterwards.
Groups two(const Rgb& c0, Faces f0, const mesh::MatPreset& m0, const Rgb& c1, Faces f1,
           const mesh::MatPreset& m1) {
  Groups out{group(c0, std::move(f0), m0), group(c1, std::move(f1), m1)};
  return _finish(out);
}
}  // namespace

// ---- Water supply and drain ---------------------------------------------------

PipeCols _pipe_cols(std::string_view kind) {
  const mesh::MatPreset* plastic = &MAT()["plastic"];
  // A kind other than "drain" gets the supply colours, an unknown word included. The material is a
  // pointer into the MAT() table, not a copy.
  if (kind == "drain") return {C_PVC, C_PVC_D, C_PVC_D, plastic};
  return {C_PPR, C_PPR_D, C_PPR_C, plastic};
}

Groups pipe_straight(double w, double l, double h, std::string_view kind) {
  const PipeCols k = _pipe_cols(kind);
  // An axis height equal to the radius rests the pipe on z = 0; the elbows and the tee do the
  // same.
  const double r = py_min(l, h) / 2.0, cz = r;
  Faces body = cyl_x(-w / 2.0, w / 2.0, 0.0, cz, r, 18);
  Faces cup = _cup_x(-w / 2.0, 1.0, r, 0.0, cz);
  extend(cup, _cup_x(w / 2.0, -1.0, r, 0.0, cz));
  const bool supply = kind == "supply";
  Faces line;
  // The strip's top stands 0.5 mm above the 18-gon's flat top so it shows.
  if (supply) {
    // With r = 50 the flat lies 49.24 above the axis (50 * cos 10 degrees), so the strip ends at
    // 49.74 and its lower 2 mm are sunk into the pipe. The 18 here must match the 18 sides given
    // to cyl_x.
    const double z1 = cz + r * std::cos(PI / 18.0) + 0.5;
    line = box(-w / 2.0 + 20.0, -1.5, z1 - 2.5, w / 2.0 - 20.0, 1.5, z1);
  }
  // For a drain the third group is handed to _finish with no faces in it.
  Groups out{group(k.col, std::move(body), *k.mat), group(k.cup_c, std::move(cup), *k.mat),
             group(supply ? C_PPR_C : C_PVC_D, std::move(line), *k.mat)};
  return _finish(out);
}

Groups pipe_drain_straight(double w, double l, double h) { return pipe_straight(w, l, h, "drain"); }

Groups pipe_clip(double w, double l, double h) {
  Clip c = clip_parts(w, l, h, true);
  return two(C_BOARD_D, std::move(c.base), MAT()["metal_dark"], C_CHROME, std::move(c.screws),
             MAT()["chrome"]);
}

// Works out the centre line and sizes once for pipe_elbow90 and gas_elbow90, so tube and fittings
// are placed from the same numbers. The line enters at the -x side at y = cy and leaves at the +y
// side at x = cx. With w = l = 100, R is 30, cx 20 and cy -20.
Elbow90 _elbow90_line(double w, double l, double h) {
  Elbow90 e;
  e.hw = w / 2.0, e.hl = l / 2.0;
  e.r = py_min(h, py_min(w, l)) / 2.0, e.cz = e.r;
  const double R = 0.3 * py_min(w, l);
  e.cx = e.hw - R, e.cy = -e.hl + R;
  e.pts.push_back({-e.hw, e.cy, e.cz});
  const double ax = e.cx - R;
  // R is at most 0.3w, so ax is at least -0.1w and this point drops out only for a w of 2.5 mm or
  // less; the test avoids a segment of almost no length.
  if (ax > -e.hw + 1.0) e.pts.push_back({ax, e.cy, e.cz});
  for (const Pt3& p : _pipe_arc(e.cx, e.cy, e.cz, R, PI, PI / 2.0, 10, "xy")) e.pts.push_back(p);
  if (e.cy + R < e.hl - 1.0) e.pts.push_back({e.cx, e.hl, e.cz});
  return e;
}

Groups pipe_elbow90(double w, double l, double h, std::string_view kind) {
  const PipeCols k = _pipe_cols(kind);
  const Elbow90 e = _elbow90_line(w, l, h);
  Faces cup = _cup_x(-e.hw, 1.0, e.r, e.cy, e.cz);
  extend(cup, cyl_x(e.cx - 1.1 * e.r, e.cx + 1.1 * e.r, e.hl - 20.0, e.cz, 1.08 * e.r, 14));
  return two(k.col, _tube(e.pts, e.r, 14), *k.mat, k.cup_c, std::move(cup), *k.mat);
}

Groups pipe_drain_elbow90(double w, double l, double h) { return pipe_elbow90(w, l, h, "drain"); }

Groups pipe_elbow45(double w, double l, double h, std::string_view kind) {
  const PipeCols k = _pipe_cols(kind);
  const double hw = w / 2.0, hl = l / 2.0, r = py_min(h, py_min(w, l)) / 2.0, cz = r;
  const double R = 0.34 * py_min(w, l), cx = hw - R, cy = -hl + 0.2 * R;
  PipeLine pts{{-hw, cy, cz}};
  const double ax = cx - R;
  if (ax > -hw + 1.0) pts.push_back({ax, cy, cz});
  for (const Pt3& p : _pipe_arc(cx, cy, cz, R, PI, 0.75 * PI, 8, "xy")) pts.push_back(p);
  const double dx = std::cos(0.75 * PI), dy = std::sin(0.75 * PI), ex = cx + R * dx, ey = cy + R * dy;
  // Finds how far the end can run along (dx, dy) before it meets a side of the footprint: t starts
  // as good as unlimited and the nearest side wins. The 0.000001 limits keep a direction close to
  // an axis from dividing by nearly zero. At this fixed angle only the dx < 0 and dy > 0 tests
  // apply; with w = l = 100 they give 59.3 and 97.8, so t is 59.3.
  double t = 1000000000.0;
  if (dx > 0.000001) t = py_min(t, (hw - ex) / dx);
  if (dx < -0.000001) t = py_min(t, (-hw - ex) / dx);
  if (dy < -0.000001) t = py_min(t, (-hl - ey) / dy);
  if (dy > 0.000001) t = py_min(t, (hl - ey) / dy);
  // The lower bound keeps the end from running backwards when the arc already ends outside the
  // footprint.
  t = py_max(0.0, py_min(t, 100000.0));
  pts.push_back({ex + dx * t, ey + dy * t, cz});
  return two(k.col, _tube(pts, r, 14), *k.mat, k.cup_c, _cup_x(-hw, 1.0, r, cy, cz), *k.mat);
}

Groups pipe_tee(double w, double l, double h, std::string_view kind) {
  const PipeCols k = _pipe_cols(kind);
  const double hw = w / 2.0, hl = l / 2.0, r = py_min(h, py_min(w, l)) / 2.0, cz = r;
  Faces body = cyl_x(-hw, hw, 0.0, cz, r, 18);
  // The branch starts on the main pipe's axis, so its inner end is hidden inside that pipe.
  extend(body, cyl_y(0.0, hl, 0.0, cz, r, 18));
  Faces cup = _cup_x(-hw, 1.0, r, 0.0, cz);
  extend(cup, _cup_x(hw, -1.0, r, 0.0, cz));
  extend(cup, cyl_y(hl - 24.0, hl, 0.0, cz, 1.08 * r, 14));
  extend(cup, box(-1.25 * r, -1.25 * r, 0.0, 1.25 * r, 1.25 * r, cz + 1.25 * r));
  return two(k.col, std::move(body), *k.mat, k.cup_c, std::move(cup), *k.mat);
}

Groups pipe_trap(double w, double l, double h) {
  const double r = py_min(l, 0.3 * py_min(w, h)) / 2.0, hw = w / 2.0, zt = h - r;
  // At least 2r of bend radius leaves a gap of 2r or more between the two upright limbs. cz then
  // puts the underside of the bend 2 mm above z = 0: with w = h = 300 and l = 100, r is 45, R 90
  // and cz 137, and 137 - 90 - 45 = 2.
  const double R = py_max(2.0 * r, 0.75 * py_min(hw - r, zt - r)), cz = r + 2.0 + R;
  PipeLine pts{{-hw, 0.0, zt}, {-R, 0.0, zt}, {-R, 0.0, cz}};
  for (const Pt3& p : _pipe_arc(0.0, 0.0, cz, R, PI, 2.0 * PI, 16, "xz")) pts.push_back(p);
  pts.insert(pts.end(), {{R, 0.0, cz}, {R, 0.0, zt}, {hw, 0.0, zt}});
  Faces cup = cyl_x(hw - 26.0, hw, 0.0, zt, 1.08 * r, 14);
  extend(cup, cylinder(0.0, 0.0, 1.15 * r, zt - 6.0, zt + 14.0, 12));
  const mesh::MatPreset& plastic = MAT()["plastic"];
  return two(C_PVC, _tube(pts, r, 14), plastic, C_PVC_D, std::move(cup), plastic);
}

// ---- Gas -----------------------------------------------------------------------

GasCols _gas_cols() { return {C_GAS, C_GAS_D, &MAT()["metal_dark"]}; }

Groups gas_straight(double w, double l, double h) {
  const GasCols g = _gas_cols();
  const double r = py_min(l, h) / 2.0;
  Faces body = cyl_x(-w / 2.0, w / 2.0, 0.0, r, r, 18), sleeves;
  for (const double sx : {-1.0, 1.0}) {
    // A sleeve is 56 long, or 0.09w on a pipe shorter than about 622: at w = 400 it is 36. On the
    // -x side x0 is the larger end, hence the min and max that give cyl_x its ends in rising
    // order.
    const double x1 = sx * w / 2.0, x0 = x1 - sx * py_min(56.0, 0.09 * w);
    extend(sleeves, cyl_x(py_min(x0, x1), py_max(x0, x1), 0.0, r, 1.16 * r, 14));
  }
  Groups out{group(g.col, std::move(body), *g.mat), group(g.joint, std::move(sleeves), *g.mat),
             group(C_VALVE, cyl_x(-24.0, 24.0, 0.0, r, 1.28 * r, 14), MAT()["metal_brass"])};
  return _finish(out);
}

Groups gas_elbow90(double w, double l, double h) {
  const GasCols g = _gas_cols();
  const Elbow90 e = _elbow90_line(w, l, h);
  Faces sleeves = cyl_x(-e.hw, -e.hw + 40.0, e.cy, e.cz, 1.16 * e.r, 14);
  extend(sleeves, cyl_x(e.cx - 1.3 * e.r, e.cx + 1.3 * e.r, e.hl - 34.0, e.cz, 1.16 * e.r, 14));
  return two(g.col, _tube(e.pts, e.r, 14), *g.mat, g.joint, std::move(sleeves), *g.mat);
}

Groups gas_valve(double w, double l, double h) {
  const GasCols g = _gas_cols();
  // r is at most 0.3h, which keeps the body's underside 0.04h or more above z = 0. With h = 100
  // and l = 100, r is 30 and cz 34; the stem then runs from 52, inside the body, to 79, and the
  // handle from 79 to 91.
  const double hw = w / 2.0, r = py_min(0.3 * h, 0.42 * l), cz = 0.34 * h;
  Faces body = cyl_x(-hw, hw, 0.0, cz, r, 16), sleeves;
  extend(body, cylinder(0.0, 0.0, 0.44 * r, cz + 0.6 * r, cz + 1.5 * r, 10));
  Faces handle = box(-2.4 * r, -0.3 * r, cz + 1.5 * r, 2.4 * r, 0.3 * r, cz + 1.9 * r);
  for (const double sx : {-1.0, 1.0}) {
    const double x1 = sx * hw, x0 = x1 - sx * 34.0;
    extend(sleeves, cyl_x(py_min(x0, x1), py_max(x0, x1), 0.0, cz, 1.14 * r, 14));
  }
  const MatTable& m = MAT();
  Groups out{group(C_VALVE, std::move(body), m["metal_brass"]), group(g.col, std::move(handle), m["plastic"]),
             group(g.joint, std::move(sleeves), *g.mat)};
  return _finish(out);
}

Groups gas_clip(double w, double l, double h) {
  Clip c = clip_parts(w, l, h, false);
  return two(C_GAS, std::move(c.base), MAT()["metal_dark"], C_CHROME, std::move(c.screws), MAT()["chrome"]);
}

}  // namespace orvu::furgen
