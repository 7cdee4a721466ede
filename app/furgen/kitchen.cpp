// The kitchen run layout, the worktop slab, the sink placement and the
// counter and wall-cabinet runs.

#include "furgen/kitchen.h"

#include "base/errors.h"
#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"
#include "furgen/tv_bath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// The carcass ends where the worktop's underside begins; sink walls and door heights are measured
// from here too.
constexpr double CARCASS_TOP = KIT_TOP - KIT_TOP_T;

// A stretch in its own frame: centre, length along u and depth along v.
struct Frame {
  // Held by reference, so the run must outlive the frame.
  const KitRun& run;
  double cx, cy, L, D;
  explicit Frame(const KitRun& r) : run(r), cx((r.x0 + r.x1) / 2.0), cy((r.y0 + r.y1) / 2.0) {
    // Relies on u lying along x or y with unit length; its sign does not matter here.
    const bool along_x = std::abs(r.u[0]) > 0.5;
    L = along_x ? r.x1 - r.x0 : r.y1 - r.y0;
    D = along_x ? r.y1 - r.y0 : r.x1 - r.x0;
  }
  double s0() const { return -L / 2.0; }
  double s1() const { return L / 2.0; }
  double t0() const { return -D / 2.0; }
  double t1() const { return D / 2.0; }
  // Because v points away from the wall, t0 is the back and t1 the front in each stretch. For the
  // right-hand one v is (-1, 0), so t1 lands on the smaller x.
  Pt2 at(double s, double t) const {
    return {cx + run.u[0] * s + run.v[0] * t, cy + run.u[1] * s + run.v[1] * t};
  }
  Faces box(double s0, double s1, double t0, double t1, double z0, double z1) const {
    return _kbox(cx, cy, run.u, run.v, s0, s1, t0, t1, z0, z1);
  }
};

// The door spans of s0..s1: round(length / pitch) equal slots (at least
// one), 4 mm in at each end; spans under 140 mm are left out.
std::vector<std::pair<double, double>> door_spans(double s0, double s1, double pitch) {
  // A length of 2400 at pitch 560 rounds to 4 slots of 600, each holding a 592 door. A negative
  // length still gives one slot, which the width test then drops.
  const std::int64_t n = std::max<std::int64_t>(1, num::round_int((s1 - s0) / pitch));
  const double dw = (s1 - s0) / double(n);
  std::vector<std::pair<double, double>> out;
  if (std::uint64_t(n) > out.max_size()) throw std::length_error("too many kitchen doors");
  out.reserve(std::size_t(n));
  for (std::int64_t k = 0; k < n; ++k) {
    const double a = s0 + double(k) * dw + 4.0, b = s0 + double(k + 1) * dw - 4.0;
    if (b - a >= 140.0) out.emplace_back(a, b);
  }
  return out;
}

// Elements of an initializer list are const and cannot be moved from, so the faces come in by
// pointer and are emptied here. Parts without faces still produce a group, which keeps the
// positions in the result fixed.
Groups with_palette(std::initializer_list<std::pair<std::pair<Rgb, const mesh::MatPreset*>, Faces*>> parts) {
  Groups out;
  out.reserve(parts.size());
  for (const auto& [look, faces] : parts) out.push_back(group(look.first, std::move(*faces), *look.second));
  return out;
}
}  // namespace

const std::vector<std::pair<std::string, KitPalette>>& KIT_PALETTES() {
  // Built once on first use. The entries hold addresses of MAT presets, so those must stay in
  // place as long as the table is used.
  static const std::vector<std::pair<std::string, KitPalette>> table = [] {
    const MatTable& m = MAT();
    return std::vector<std::pair<std::string, KitPalette>>{
        {"white",
         {C_KIT_DOOR_W, &m["plastic"], C_KIT_TOP_W, &m["ceramic"], C_CHROME, &m["chrome"], C_KIT_TOE_W}},
        {"wood",
         {C_KIT_DOOR_WOOD, &m["wood_light"], C_KIT_TOP_WOOD, &m["ceramic"], C_BRASS, &m["metal_brass"],
          C_KIT_TOE_WOOD}},
        {"dark",
         {C_KIT_DOOR_DARK, &m["plastic"], C_KIT_TOP_DARK, &m["ceramic"], Rgb{152, 156, 160}, &m["metal_dark"],
          C_KIT_TOE_DARK}},
    };
  }();
  return table;
}

const KitPalette& _kit_palette(std::string_view name) {
  for (const auto& [key, p] : KIT_PALETTES())
    if (key == name) return p;
  // An unknown name falls back to the first entry, so the order of the table matters.
  return KIT_PALETTES().front().second;
}

// Splits the plan into stretches that touch without overlapping: the back one takes the full width
// and the side ones start at its front edge. With w 3000, l 2000 and depth 600 the back covers y
// -1000 to -400 and the left one x -1500 to -900, y -400 to 1000. The back stretch must stay
// first, since kit_counter treats index 0 as the main one.
std::vector<KitRun> _kit_runs(double w, double l, std::string_view shape, double depth, double hood_gap) {
  const bool sides = shape == "l" || shape == "u", right = shape == "u";
  // Written as a negated comparison so that NaN is rejected as well.
  if (sides && !(l > depth))
    throw ValueError("厨房转角柜深度 " + num::repr(l) + " 不大于柜深 " + num::repr(depth));
  if (right && !(w > 2.0 * depth))
    throw ValueError("U 型厨房宽度 " + num::repr(w) + " 不大于两倍柜深 " + num::repr(depth));
  const double hw = w / 2.0, hl = l / 2.0, main_y1 = -hl + depth;
  const Pt2 along_x{1.0, 0.0}, out_y{0.0, 1.0};
  std::vector<KitRun> out;
  // The back is split only when more than 200 remains on each side of the gap; otherwise it stays
  // one piece.
  if (hood_gap > 0.0 && w > hood_gap + 400.0) {
    const double half = hood_gap / 2.0;
    out.push_back({-hw, -hl, -half, main_y1, along_x, out_y});
    out.push_back({half, -hl, hw, main_y1, along_x, out_y});
  } else {
    out.push_back({-hw, -hl, hw, main_y1, along_x, out_y});
  }
  if (sides) out.push_back({-hw, main_y1, -hw + depth, hl, out_y, {1.0, 0.0}});
  if (right) out.push_back({hw - depth, main_y1, hw, hl, out_y, {-1.0, 0.0}});
  return out;
}

// Maps the four plan corners to x and y and takes their extremes, so box receives ordered bounds
// even when u or v points in a negative direction. This is exact only for directions along the
// axes.
Faces _kbox(double cx, double cy, const Pt2& u, const Pt2& v, double s0, double s1, double t0, double t1,
            double z0, double z1) {
  double xa = 0, ya = 0, xb = 0, yb = 0;
  bool first = true;
  for (const double s : {s0, s1})
    for (const double t : {t0, t1}) {
      const double x = cx + u[0] * s + v[0] * t, y = cy + u[1] * s + v[1] * t;
      if (first) {
        xa = xb = x, ya = yb = y, first = false;
      } else {
        xa = std::min(xa, x), xb = std::max(xb, x), ya = std::min(ya, y), yb = std::max(yb, y);
      }
    }
  return box(xa, ya, z0, xb, yb, z1);
}

// Cuts the slab into strips along x at the hole edges, then fills each strip along y around the
// holes crossing it. A hole is {x0, y0, x1, y1}. For a 1000 by 600 slab with hole {200, 100, 700,
// 500}, the outer strips are whole and the middle one keeps y 0 to 100 and 500 to 600, four boxes
// in all.
Faces _kslab(double x0, double y0, double x1, double y1, double z0, double z1,
             const std::vector<KitHole>& holes) {
  std::vector<double> breaks{x0, x1};
  for (const KitHole& h : holes)
    for (const double x : {h[0], h[2]})
      if (x0 < x && x < x1) breaks.push_back(x);
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  Faces out;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double xa = breaks[i], xb = breaks[i + 1];
    if (xb - xa < 0.5) continue;
    std::vector<std::pair<double, double>> cuts;
    for (const KitHole& h : holes)
      if (h[0] <= xa + 0.5 && h[2] >= xb - 0.5) cuts.emplace_back(h[1], h[3]);
    std::sort(cuts.begin(), cuts.end());
    double y = y0;
    for (const auto& [cy0, cy1] : cuts) {
      if (cy0 > y && y < y1) extend(out, box(xa, y, z0, xb, py_min(cy0, y1), z1));
      // Taking the maximum keeps y from moving back when cuts overlap or one lies inside another.
      // It needs the cuts sorted by their start.
      y = py_max(y, cy1);
    }
    if (y < y1) extend(out, box(xa, y, z0, xb, y1, z1));
  }
  return out;
}

// Tries the widths from largest to smallest and returns the centre offset and width of the first
// that fits between the left end and the hob, or nothing. Keeping 60 from the end and 80 from the
// hob, a width sw needs w of at least 2 * sw + 280 + KIT_HOB_W.
std::optional<std::pair<double, double>> _kit_sink_s(double w) {
  for (const double sw : {660.0, 560.0, 460.0}) {
    const double left = -w / 2.0 + 60.0 + sw / 2.0, right = -KIT_HOB_W / 2.0 - 80.0 - sw / 2.0;
    // The preferred centre is 24% of w left of the middle, pulled back into left..right when it
    // falls outside.
    if (left <= right) return std::pair{py_max(left, py_min(-0.24 * w, right)), sw};
  }
  return std::nullopt;
}

Groups kit_counter(double w, double l, double /*h*/, std::string_view shape, std::string_view palette) {
  const KitPalette& p = _kit_palette(palette);
  const MatTable& m = MAT();
  const bool corner_l = shape == "l" || shape == "u", corner_u = shape == "u", straight = shape == "straight";
  const std::vector<KitRun> runs = _kit_runs(w, l, shape, KIT_RUN_D);
  const auto sink = _kit_sink_s(w);
  Faces cab, top, hard, toe, steel, hobp, burn;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Frame f(runs[i]);
    const bool main = i == 0;
    const double s0 = f.s0(), s1 = f.s1(), t0 = f.t0(), t1 = f.t1();
    // Where a side stretch meets the main one its carcass covers the front, so doors start or end
    // one run depth in.
    const double ds0 = main && corner_l ? s0 + KIT_RUN_D : s0, ds1 = main && corner_u ? s1 - KIT_RUN_D : s1;
    extend(toe, f.box(s0 + KIT_TOE_IN, s1 - KIT_TOE_IN, t0, t1 - KIT_TOE_IN, 0.0, KIT_TOE));
    extend(cab, f.box(s0, s1, t0, t1, KIT_TOE, CARCASS_TOP));
    const auto doors = door_spans(ds0, ds1, 560.0);
    reserve_solids(cab, doors.size(), 6);
    reserve_solids(hard, doors.size(), 6);
    for (const auto& [a, b] : doors) {
      // The door is 2 thick on the carcass front, and the pull begins exactly where it ends.
      extend(cab, f.box(a, b, t1, t1 + 2.0, KIT_TOE + 40.0, CARCASS_TOP - 40.0));
      const double mid = (a + b) / 2.0;
      extend(hard,
             f.box(mid - 90.0, mid + 90.0, t1 + 2.0, t1 + 24.0, CARCASS_TOP - 132.0, CARCASS_TOP - 110.0));
    }
    // Free ends overhang by 10, while main ends at a corner stay flush. A side top begins 10 in,
    // which leaves no gap because the main top already reaches 26 past its carcass front.
    const double ta0 = !main ? s0 + 10.0 : straight ? s0 - 10.0 : s0;
    const double ta1 = main && corner_u ? s1 : s1 + 10.0;
    // _kslab works in plain x and y with low bounds first, so the corners are converted and sorted
    // out by minimum and maximum.
    const Pt2 c[4] = {f.at(ta0, t0), f.at(ta1, t0), f.at(ta0, t1 + 26.0), f.at(ta1, t1 + 26.0)};
    double rx0 = c[0][0], rx1 = c[0][0], ry0 = c[0][1], ry1 = c[0][1];
    for (const Pt2& q : c)
      rx0 = std::min(rx0, q[0]), rx1 = std::max(rx1, q[0]), ry0 = std::min(ry0, q[1]),
      ry1 = std::max(ry1, q[1]);
    std::vector<KitHole> holes;
    if (main && sink) {
      const auto [ss, sw] = *sink;
      const double sx = f.cx + runs[i].u[0] * ss, sy = f.cy + runs[i].u[1] * ss;
      holes.push_back({sx - sw / 2.0, sy - KIT_SINK_D / 2.0, sx + sw / 2.0, sy + KIT_SINK_D / 2.0});
    }
    extend(top, _kslab(rx0, ry0, rx1, ry1, CARCASS_TOP, KIT_TOP, holes));
    extend(top, f.box(ta0, ta1, t0, t0 + 22.0, KIT_TOP, KIT_TOP + 40.0));
  }

  // Repeats the centre of the main stretch, which spans -w/2 to w/2 and one run depth from the
  // back. It must agree with runs[0], or the basin would miss the hole cut for it in the loop.
  const double mcx = 0.0, mcy = -l / 2.0 + KIT_RUN_D / 2.0, my0 = -l / 2.0;
  if (sink) {
    const auto [ss, sw] = *sink;
    const double sx = mcx + ss, sy = mcy, xa = sx - sw / 2.0, xb = sx + sw / 2.0;
    const double ya = sy - KIT_SINK_D / 2.0, yb = sy + KIT_SINK_D / 2.0, zb = CARCASS_TOP - 190.0,
                 fy = my0 + 90.0;
    // The 12 thick walls stand outside the hole, leaving its full size open. The two end walls
    // include the corners, so the front and back ones span only xa to xb.
    extend(steel, box(xa - 12.0, ya - 12.0, zb, xa, yb + 12.0, CARCASS_TOP));
    extend(steel, box(xb, ya - 12.0, zb, xb + 12.0, yb + 12.0, CARCASS_TOP));
    extend(steel, box(xa, ya - 12.0, zb, xb, ya, CARCASS_TOP));
    extend(steel, box(xa, yb, zb, xb, yb + 12.0, CARCASS_TOP));
    extend(steel, box(xa - 12.0, ya - 12.0, zb - 12.0, xb + 12.0, yb + 12.0, zb));
    // The disc rises 4 above the basin floor and sinks 6 into it, so the two top faces do not
    // coincide.
    extend(burn, cylinder(sx, sy, 52.0, zb - 6.0, zb + 4.0, 20));
    extend(steel, cylinder(sx, fy, 17.0, KIT_TOP, KIT_TOP + 210.0, 16));
    extend(steel, box(sx - 16.0, fy, KIT_TOP + 168.0, sx + 16.0, fy + 190.0, KIT_TOP + 200.0));
    extend(hard, box(sx - 55.0, fy - 28.0, KIT_TOP + 56.0, sx + 55.0, fy - 12.0, KIT_TOP + 78.0));
  }

  extend(hobp, box(mcx - KIT_HOB_W / 2.0, mcy - KIT_HOB_D / 2.0, KIT_TOP, mcx + KIT_HOB_W / 2.0,
                   mcy + KIT_HOB_D / 2.0, KIT_TOP + 10.0));
  for (const double cxx : {mcx - 180.0, mcx + 180.0}) {
    extend(hard, cylinder(cxx, mcy, 96.0, KIT_TOP + 10.0, KIT_TOP + 22.0, 24));
    extend(burn, cylinder(cxx, mcy, 62.0, KIT_TOP + 22.0, KIT_TOP + 38.0, 20));
    extend(burn, cylinder(cxx, mcy, 26.0, KIT_TOP + 38.0, KIT_TOP + 54.0, 16));
    for (int k = 0; k < 4; ++k) {
      // Bars sit on the diagonals at 45, 135, 225 and 315 degrees, about 51 from the burner centre
      // along each axis. They are not rotated themselves.
      const double a = std::numbers::pi / 4.0 + k * std::numbers::pi / 2.0;
      const double gx = cxx + 72.0 * std::cos(a), gy = mcy + 72.0 * std::sin(a);
      extend(hard, box(gx - 7.0, gy - 26.0, KIT_TOP + 12.0, gx + 7.0, gy + 26.0, KIT_TOP + 44.0));
    }
  }
  extend(hard, box(mcx - 150.0, mcy + KIT_HOB_D / 2.0 - 6.0, KIT_TOP + 2.0, mcx + 150.0,
                   mcy + KIT_HOB_D / 2.0 + 18.0, KIT_TOP + 20.0));

  Groups out = with_palette({{{p.door, p.door_m}, &cab},
                             {{p.top, p.top_m}, &top},
                             {{p.pull, p.pull_m}, &hard},
                             {{p.toe, &m["plastic"]}, &toe},
                             {{C_CHROME, &m["chrome"]}, &steel},
                             {{C_HOB, &m["plastic"]}, &hobp},
                             {{C_BURNER, &m["metal_dark"]}, &burn}});
  return _finish(out);
}

Groups kit_wallcab(double w, double l, double /*h*/, std::string_view shape, std::string_view palette,
                   bool hood) {
  const KitPalette& p = _kit_palette(palette);
  const double hl = l / 2.0;
  // The same layout with the wall-cabinet depth, so side stretches begin nearer the back wall than
  // those of the counter. A zero gap keeps the back in one piece.
  const std::vector<KitRun> runs = _kit_runs(w, l, shape, KIT_WALL_D, hood ? KIT_HOOD_W : 0.0);
  Faces body, hard, led;
  for (const KitRun& r : runs) {
    const Frame f(r);
    const double s0 = f.s0(), s1 = f.s1(), t1 = f.t1();
    extend(body, f.box(s0, s1, f.t0(), t1, KIT_WALL_BOT, KIT_WALL_TOP));
    const auto doors = door_spans(s0, s1, 500.0);
    reserve_solids(body, doors.size(), 6);
    reserve_solids(hard, doors.size(), 6);
    for (const auto& [a, b] : doors) {
      extend(body, f.box(a, b, t1, t1 + 22.0, KIT_WALL_BOT + 26.0, KIT_WALL_TOP - 26.0));
      extend(hard,
             f.box(a + 22.0, a + 42.0, t1 + 22.0, t1 + 44.0, KIT_WALL_BOT + 90.0, KIT_WALL_BOT + 320.0));
    }
    extend(led, f.box(s0 + 24.0, s1 - 24.0, t1 - 26.0, t1, KIT_WALL_BOT + 2.0, KIT_WALL_BOT + 14.0));
  }
  Groups out = with_palette(
      {{{p.door, p.door_m}, &body}, {{p.pull, p.pull_m}, &hard}, {{C_LED_STRIP, &MAT()["led"]}, &led}});
  if (hood)
    for (mesh::MaterialGroup& g : range_hood(KIT_HOOD_W, 500.0, KIT_WALL_TOP)) {
      // 250 is half the depth of 500 requested above, so a hood centred on the origin ends with
      // its back on the line y = -l/2.
      g.faces = offset(g.faces, 0.0, -hl + 250.0);
      out.push_back(std::move(g));
    }
  return _finish(out);
}

}  // namespace orvu::furgen
