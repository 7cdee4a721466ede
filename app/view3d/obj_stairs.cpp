/*
 * Builds stairs from a plan size and a height. Each builder derives step counts and flight
 * rectangles in the item's frame, then passes them to the straight-flight routine, which stacks
 * boxes, or to the wedge routine, which emits separate quads. Both divide the climb evenly, so the
 * last tread meets the top of its flight. Landings, rails and the spiral's column are boxes added
 * beside the steps. Non-finite input leaves the face list unchanged.
 */
#include "view3d/obj_stairs.h"

#include "view3d/scene_consts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::view3d {

namespace {

bool finite(std::initializer_list<double> vs) {
  return std::all_of(vs.begin(), vs.end(), [](double v) { return std::isfinite(v); });
}

// Centre and plan size of step cell j of a flight, in the item's frame.
struct Cell {
  double x, y, sx, sy;
};
// Cell 0 lies at the negative end of the axis. With oy = 0, ud = 3000 and cnt = 15 each cell is
// 200 deep and cell 0 is centred at y = -1400. The count must be at least 1, which callers get
// from _step_count.
Cell cell(double ox, double oy, double uw, double ud, char axis, long long cnt, long long j) {
  if (axis == 'y') {
    const double dep = ud / double(cnt);
    return {ox, oy - ud / 2.0 + dep * (double(j) + 0.5), uw, dep};
  }
  const double dep = uw / double(cnt);
  return {ox - uw / 2.0 + dep * (double(j) + 0.5), oy, dep, ud};
}

// A wedge tread between radii r_in and r_out and angles a1..a2 (degrees), zb..zt,
// as local points p0 (inner, a1), p1 (outer, a1), p2 (outer, a2), p3 (inner, a2).
std::array<Pt2, 4> wedge(double r_in, double r_out, double a1_deg, double a2_deg) {
  const double a1 = a1_deg * std::numbers::pi / 180.0, a2 = a2_deg * std::numbers::pi / 180.0;
  return {{{r_in * std::cos(a1), r_in * std::sin(a1)},
           {r_out * std::cos(a1), r_out * std::sin(a1)},
           {r_out * std::cos(a2), r_out * std::sin(a2)},
           {r_in * std::cos(a2), r_in * std::sin(a2)}}};
}

// The corners are in the item's frame; _wpts applies the item's place and rotation.
void quad(std::vector<Face>& faces, double cx, double cy, double ang, std::vector<Vec3> pts,
          const QColor& col) {
  Face f;
  f.pts = _wpts(cx, cy, ang, pts);
  f.col = col;
  faces.push_back(std::move(f));
}

// Treads of a circular stair; `inner` adds the face along the inner radius.
void treads(std::vector<Face>& faces, double cx, double cy, double ang, double r_in, double r_out,
            long long n, double a0, double sweep, double h, const MatColor& main, const MatColor& acc,
            bool inner) {
  const QColor edge = main.darker(108), riser = acc.darker(115), in_edge = main.darker(112);
  for (long long i = 0; i < n; ++i) {
    // Each tread fills only its own slice of the height, unlike the blocks of a straight flight: h
    // = 3000 with n = 20 puts the first between 0 and 150. No underside is drawn.
    const double zb = h * double(i) / double(n), zt = h * double(i + 1) / double(n);
    const auto p =
        wedge(r_in, r_out, a0 + sweep * double(i) / double(n), a0 + sweep * double(i + 1) / double(n));
    auto at = [&](int k, double z) { return Vec3{p[std::size_t(k)][0], p[std::size_t(k)][1], z}; };
    quad(faces, cx, cy, ang, {at(0, zt), at(1, zt), at(2, zt), at(3, zt)},
         i % 2 == 0 ? QColor(main.lighter(106)) : QColor(main));
    quad(faces, cx, cy, ang, {at(1, zt), at(2, zt), at(2, zb), at(1, zb)}, edge);
    // The riser stands at the wedge's starting angle, the side a climber meets first when the
    // sweep is positive.
    quad(faces, cx, cy, ang, {at(0, zt), at(1, zt), at(1, zb), at(0, zb)}, riser);
    if (inner) quad(faces, cx, cy, ang, {at(0, zt), at(3, zt), at(3, zb), at(0, zb)}, in_edge);
  }
}

}  // namespace

// Limits are compared as doubles before the cast, because converting a double too large for long
// long is undefined. Truncation can make a step higher than the divisor used by the caller: 2800 /
// 180 gives 15 steps of about 187.
long long _step_count(double v, long long lo) {
  if (!std::isfinite(v)) return 0;
  const double t = std::trunc(v);
  if (t <= double(lo)) return lo;
  return t >= double(SCENE_PIECES_MAX) ? SCENE_PIECES_MAX : (long long)t;
}

void _stair_run(std::vector<Face>& faces, double cx, double cy, double ang, double ox, double oy, double uw,
                double ud, char axis, double n, double z0, double z1, const MatColor& col, bool reverse) {
  if (!finite({cx, cy, ang, ox, oy, uw, ud, n, z0, z1})) return;
  const long long cnt = _step_count(n, 1);
  const double rise = (z1 - z0) / double(cnt);
  for (long long i = 0; i < cnt; ++i) {
    // i counts steps in climbing order, and reversing changes only the cell it lands in: with 10
    // steps the lowest one takes cell 9. Heights stay tied to i.
    const Cell c = cell(ox, oy, uw, ud, axis, cnt, reverse ? cnt - 1 - i : i);
    const MatColor sc = i % 2 == 0 ? col.lighter(105) : col;
    // The slight shrink leaves a gap between neighbouring blocks, so their side faces do not
    // coincide; a 200 deep cell gives a 199 deep block.
    _box(faces, cx, cy, ang, c.sx * 0.995, c.sy * 0.995, z0 + rise * double(i + 1), sc, {c.x, c.y});
  }
}

// Cells are taken in ascending order only, so this matches a flight built without `reverse`.
void _stair_rail_all(std::vector<Face>& faces, double cx, double cy, double ang, double ox, double oy,
                     double uw, double ud, char axis, double n, double z0, double z1,
                     const MatColor& rail_col, std::initializer_list<int> sides) {
  if (!finite({cx, cy, ang, ox, oy, uw, ud, n, z0, z1})) return;
  const long long cnt = _step_count(n, 1);
  const double rise = (z1 - z0) / double(cnt);
  for (long long i = 0; i < cnt; ++i) {
    const double lo = z0 + rise * double(i), tread = z0 + rise * double(i + 1);
    const Cell c = cell(ox, oy, uw, ud, axis, cnt, i);
    const double sx = axis == 'y' ? 30.0 : c.sx, sy = axis == 'y' ? c.sy : 30.0;
    for (int s : sides) {
      // The rail's centre line is 18 inside the flight's edge: for uw = 900 along 'y' it runs at x
      // = ox - 432 and ox + 432.
      const Pt2 at =
          axis == 'y' ? Pt2{ox + s * (uw / 2.0 - 18.0), c.y} : Pt2{c.x, oy + s * (ud / 2.0 - 18.0)};
      _box(faces, cx, cy, ang, sx, sy, 55.0, rail_col, at, tread + 860.0);
      if (i % 3 == 0) _box(faces, cx, cy, ang, 22.0, 22.0, 860.0, rail_col, at, lo);
    }
  }
}

void _mk_stair(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
               const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  // At least 6 steps, however low the stair is.
  const double n = double(_step_count(h / 180.0, 6));
  _stair_run(faces, cx, cy, ang, 0.0, 0.0, w, d, 'y', n, 0.0, h, main);
  _stair_rail_all(faces, cx, cy, ang, 0.0, 0.0, w, d, 'y', n, 0.0, h, acc.darker(112));
}

void _mk_stair_l(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  // L is both the flight width and the side of the square corner landing. For w = d = 2000 it is
  // 840: the first flight covers y from -1000 to 160, the landing 160 to 1000, and the second
  // flight x from -160 to 1000.
  const double L = std::min(w, d) * 0.42, hh = h / 2.0;
  // Each flight climbs half the height with the same count, so h = 2700 gives 7 steps in each.
  const double k = double(_step_count(hh / 180.0, 4));
  const double r1 = std::max(200.0, d - L), r2 = std::max(200.0, w - L);
  const double lx = -w / 2.0 + L / 2.0, ly = d / 2.0 - L / 2.0;
  _stair_run(faces, cx, cy, ang, lx, (-d / 2.0 + (d / 2.0 - L)) / 2.0, L, r1, 'y', k, 0.0, hh, main);
  _box(faces, cx, cy, ang, L, L, hh, main.darker(104), {lx, ly});
  _stair_run(faces, cx, cy, ang, ((-w / 2.0 + L) + w / 2.0) / 2.0, ly, r2, L, 'x', k, hh, h, main);
  _box(faces, cx, cy, ang, 34.0, L, 60.0, acc.darker(112), {lx, ly}, hh + 855.0);
}

void _mk_stair_u(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                 const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  // fw is the width of both flights and the depth of the landing. With w = 2000 and d = 3000 it is
  // 800, so the flights cover y from -1500 to 700 and the landing takes the rest.
  const double fw = std::max(500.0, w * 0.4), hh = h / 2.0;
  const double k = double(_step_count(hh / 180.0, 4));
  const double r = std::max(200.0, d - fw);
  const double ry = (-d / 2.0 + (d / 2.0 - fw)) / 2.0, ly = d / 2.0 - fw / 2.0;
  _stair_run(faces, cx, cy, ang, -w / 2.0 + fw / 2.0, ry, fw, r, 'y', k, 0.0, hh, main);
  _box(faces, cx, cy, ang, w, fw, hh, main.darker(104), {0.0, ly});
  // Reversed, because this flight starts at the landing on the +y end and climbs back towards -y.
  _stair_run(faces, cx, cy, ang, w / 2.0 - fw / 2.0, ry, fw, r, 'y', k, hh, h, main, true);
  _box(faces, cx, cy, ang, w, 34.0, 60.0, acc.darker(112), {0.0, ly}, hh + 880.0);
}

void _mk_steps(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
               const MatColor& main, const MatColor&) {
  // Always three blocks, whatever the height; _stair_run does the finite check.
  _stair_run(faces, cx, cy, ang, 0.0, 0.0, w, d, 'y', 3.0, 0.0, h, main);
}

void _mk_stair_spiral(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d,
                      double h, const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double R = std::min(w, d) / 2.0, r0 = std::max(90.0, R * 0.16);
  const long long n = _step_count(h / 150.0, 10);
  // One full turn from 90 degrees: h = 2800 gives 18 treads of 20 degrees. Inner faces are left
  // out because the square column, with half side r0, covers the inner radius.
  treads(faces, cx, cy, ang, r0, R, n, 90.0, 360.0, h, main, acc, false);
  _box(faces, cx, cy, ang, 2.0 * r0, 2.0 * r0, h, acc.darker(105));
}

void _mk_stair_curve(std::vector<Face>& faces, double cx, double cy, double ang, double w, double d, double h,
                     const MatColor& main, const MatColor& acc) {
  if (!finite({cx, cy, ang, w, d, h})) return;
  const double R = std::min(w, d) / 2.0 * 0.98, ri = std::max(200.0, R * 0.4);
  const long long n = _step_count(h / 170.0, 8);
  // A half turn from 205 to 385 degrees. The well is open here, so the inner faces are needed.
  treads(faces, cx, cy, ang, ri, R, n, 205.0, 180.0, h, main, acc, true);
}

}  // namespace orvu::view3d
