// The gate kit: frame, arch outline, leaf outline and pair, pier ornaments.

#include "furgen/gates.h"

#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"
#include "furgen/plants.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// One band of a four-sided roof between two rings (half extents a along x and
// d along y at height z), the faces wound outwards: -y, +y, -x, +x.
void roof_band(Faces& out, double cx, double cy, double a0, double d0, double h0, double a1, double d1,
               double h1) {
  out.push_back(
      {{cx - a0, cy - d0, h0}, {cx + a0, cy - d0, h0}, {cx + a1, cy - d1, h1}, {cx - a1, cy - d1, h1}});
  // The +y and -x faces list their corners in the reverse sense of their opposites. Copying the
  // order of the -y face would turn the normal inwards.
  out.push_back(
      {{cx - a0, cy + d0, h0}, {cx - a1, cy + d1, h1}, {cx + a1, cy + d1, h1}, {cx + a0, cy + d0, h0}});
  out.push_back(
      {{cx - a0, cy - d0, h0}, {cx - a1, cy - d1, h1}, {cx - a1, cy + d1, h1}, {cx - a0, cy + d0, h0}});
  out.push_back(
      {{cx + a0, cy - d0, h0}, {cx + a0, cy + d0, h0}, {cx + a1, cy + d1, h1}, {cx + a1, cy - d1, h1}});
}
}  // namespace

// ---- Frame -----------------------------------------------------------------------------

double GateGeo::topz(double x) const { return r > 1.0 ? zt + std::sqrt(py_max(0.0, r * r - x * x)) : zt; }

GateFrame _gate_frame(double w, double d, double h, double pw, const GateFrameOpts& o) {
  const double hw = w / 2.0, hf = d / 2.0;
  // The upper limit is applied first and the floor of 180 last, so the floor wins. With w = 4000
  // and pw = 500 the limit is 1600, pw stays 500 and op_x becomes 1500. On a narrow gate the floor
  // of 300 for op_x can exceed hw - pw, and the opening then reaches behind the piers' inner
  // faces.
  pw = py_max(180.0, py_min(pw, py_max(200.0, 0.4 * w)));
  const double op_x = py_max(300.0, hw - pw);
  double th = o.ring && *o.ring != 0.0 ? *o.ring : py_max(160.0, 0.065 * h);
  th = py_min(th, py_max(110.0, 0.2 * h));
  const double z_lintel = o.z_lintel ? py_max(0.0, *o.z_lintel) : py_max(48.0, 0.022 * h);
  const double cop_h = py_max(46.0, h * o.cap_frac);
  const double lintel = py_max(z_lintel, th);
  // The beam zone is taken off below the cap, so the cap band box, from z_cap to h, is cop_h plus
  // lintel high. For h = 3000 with default options: cop_h 138, lintel 195, z_cap 2667, and a flat
  // opening tops out at 2472.
  const double z_cap = h - (o.cap_band ? cop_h : _GATE_TILE_H * h) - lintel;
  double spring = z_cap - lintel, r = 0.0, apex = spring;
  const bool arched = o.arch_r > 1.0;
  if (arched) {
    // Since op_x is at least 300, the floor of 200 never conflicts with the upper limit. The
    // spring line is then set back from the crown, which stays 30 under z_cap: with z_cap 2667 and
    // r 1500 it is 1137. A large radius on a low gate pushes it down towards the plinth.
    r = py_max(200.0, py_min(o.arch_r, op_x));
    spring = z_cap - 30.0 - r;
    apex = z_cap - 30.0;
  }
  const double ph = py_max(92.0, 0.05 * h);
  // Several fields repeat one value: zt, side_top and spring; z0 and plinth; pier_z1 and z_cap.
  // Change them together, because the leaves and ornaments may read either name.
  const GateGeo geo{.op_x = op_x,
                    .z0 = ph,
                    .zt = spring,
                    .r = r,
                    .pw = pw,
                    .hw = hw,
                    .hf = hf,
                    .pier_z1 = z_cap,
                    .apex = apex,
                    .th = th,
                    .side_top = spring,
                    .spring = spring,
                    .z_cap = z_cap,
                    .cape = cop_h,
                    .z_lintel = z_lintel,
                    .leaf_y = -hf - py_max(44.0, 0.026 * h) - _GATE_LEAF_OUT,
                    .leaf_th = o.leaf_th,
                    .plinth = ph};

  Faces base = box(-hw - _GATE_MITRE, -hf - 30.0, 0.0, hw + _GATE_MITRE, hf + 30.0, ph);
  Faces piers;
  for (const double sx : {-1.0, 1.0}) {
    const double cx = sx * (hw - pw / 2.0);
    extend(piers, box(cx - pw / 2.0, -hf, ph, cx + pw / 2.0, hf, z_cap));
  }
  Faces fine;
  if (o.cap_band) {
    extend(base, box(-hw - _GATE_MITRE, -hf - _COP_OUT, z_cap, hw + _GATE_MITRE, hf + _COP_OUT, h));
    // The thin band hangs 22 below the cap band and stands 8 further out at front and back, which
    // gives a shadow line.
    fine = box(-hw - 2.0, -hf - _COP_OUT - 8.0, z_cap - 22.0, hw + 2.0, hf + _COP_OUT + 8.0, z_cap);
  }
  Faces beam;
  const double y0 = -hf - 18.0, y1 = hf + 18.0;
  if (spring - th < z_cap) {
    if (!arched) {
      beam = box(-hw, y0, spring - th, hw, y1, z_cap);
    } else {
      // Solid over the piers; across the opening, strips from the arch up.
      if (op_x < hw)
        for (const auto& [xa, xb] : {std::pair{-hw, -op_x}, std::pair{op_x, hw}})
          extend(beam, box(xa, y0, spring - th, xb, y1, z_cap));
      // Each strip's lower edge is a chord of the arch. With op_x = r = 1500 the first runs from x
      // -1500 to -1200 and climbs 900. Where r is smaller than op_x, topz returns zt beyond the
      // arch, so the outer strips have flat bottoms.
      for (int i = 0; i < 10; ++i) {
        const double xa = -op_x + 2.0 * op_x * i / 10.0, xb = -op_x + 2.0 * op_x * (i + 1) / 10.0;
        extend(beam, prism_xz({{xa, geo.topz(xa)}, {xb, geo.topz(xb)}, {xb, z_cap}, {xa, z_cap}}, y0, y1));
      }
    }
  }
  // A group is made even when its list is empty, as the fine band is without a cap band. This
  // keeps the positions fixed for code that edits the groups by index.
  Groups g{group(C_GATE_CAP, std::move(base), MAT()["concrete"]),
           group(C_GATE_CAP, std::move(fine), MAT()["stone"]),
           group(C_GATE_CAP, std::move(beam), MAT()["stone"]),
           group(C_GATE_BRICK, std::move(piers), MAT()["brick"])};
  return {std::move(g), geo};
}

Outline _gate_arch(double w, double side_top, double r, int seg) {
  const double hw = w / 2.0;
  r = py_max(0.0, py_min(r, hw));
  // The width left on each side of the arch becomes a flat shoulder. For w = 3000 and r = 1000
  // that is 500: the shoulder ends at x -1000, where the arc also starts, so the outline holds
  // that point twice, and likewise on the right. Shoulders or arcs of 1 or less are dropped.
  const double pw = hw - r;
  Outline pts;
  if (pw > 1.0) pts.insert(pts.end(), {{-hw, side_top}, {-hw + pw, side_top}});
  if (r > 1.0)
    for (int i = 0; i <= seg; ++i) {
      // The angle falls from pi to 0 so that the points run left to right. seg must be at least 1,
      // as it is the divisor.
      const double a = std::numbers::pi - std::numbers::pi * i / double(seg);
      pts.push_back({r * std::cos(a), side_top + r * std::sin(a)});
    }
  if (pw > 1.0) pts.insert(pts.end(), {{hw - pw, side_top}, {hw, side_top}});
  return pts;
}

// ---- Leaf pair and outline ---------------------------------------------------------

double LeafOutline::zt_at(double x) const { return geo->topz(std::abs(x)) - 18.0; }

LeafOutline _gate_leaf_geom(double sx, const GateGeo& geo, double lt_max) {
  LeafOutline L{};
  L.x0 = sx > 0 ? 0.0 : -geo.op_x;
  L.x1 = sx > 0 ? geo.op_x : 0.0;
  L.ly = geo.leaf_y;
  L.lt = py_min(lt_max, py_max(46.0, geo.leaf_th));
  L.z0 = geo.z0;
  // Only the address is kept, so the GateGeo must outlive the outline. It also has to be set
  // before zmax, because zt_at reads through it.
  L.geo = &geo;
  L.zmax = L.zt_at(geo.op_x * 0.5);
  L.hinge = sx < 0 ? L.x0 : L.x1;
  return L;
}

Faces _gate_leaf_pair(const GateGeo& geo, const LeafBuilder& fn) {
  Faces out = fn(-1.0, geo);
  extend(out, fn(1.0, geo));
  return out;
}

// ---- Pier ornaments ----------------------------------------------------------------

Faces _gate_pier_panel(double pier_x, double pw, double hf, double z0, double z1, double out) {
  // The margins leave a panel 0.4 of the pier's width and 0.68 of the zone's height. For pw = 500
  // it is 200 wide.
  const double iw = pw * 0.3, iz = (z1 - z0) * 0.16;
  Faces fs;
  for (const double sy : {-1.0, 1.0}) {
    // Either panel stands 4 out from its pier face whatever out is; out sets only the total depth,
    // the rest being sunk into the pier.
    const double y0 = sy < 0 ? -hf - 4.0 : hf - out + 4.0;
    extend(fs, box(pier_x - pw / 2.0 + iw, y0, z0 + iz, pier_x + pw / 2.0 - iw, y0 + out, z1 - iz));
  }
  return fs;
}

Faces _gate_pier_cap(double pier_x, double pw, double hf, double z, std::optional<double> r) {
  Faces fs;
  if (!(r && *r > 1.0)) {
    fs = box(pier_x - pw / 2.0 - 30.0, -hf - 30.0, z, pier_x + pw / 2.0 + 30.0, hf + 30.0, z + 34.0);
    extend(fs, box(pier_x - pw / 2.0 - 12.0, -hf - 12.0, z + 34.0, pier_x + pw / 2.0 + 12.0, hf + 12.0,
                   z + 56.0));
    return fs;
  }
  // A hipped roof over the pier's footprint: the x sides rise to a ridge along y.
  const auto ring = [&](double t) {
    // At t = 1 the x half extent is 0 while y keeps 0.48 hf, which makes the ridge. For pw 500, hf
    // 200 and a roof 400 high, halfway up gives 125, 148 and z + 200.
    return std::array{pw * (1.0 - t) / 2.0, hf * (1.0 - 0.52 * t), z + *r * t};
  };
  std::array<double, 3> hi{};
  for (int k = 0; k < 4; ++k) {
    const auto lo = ring(k / 4.0);
    hi = ring((k + 1) / 4.0);
    roof_band(fs, pier_x, 0.0, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
  }
  // The last ring has no x extent, so this closing face collapses onto the ridge and has no area.
  // It still counts as the seventeenth face.
  fs.push_back({{pier_x - hi[0], -hi[1], hi[2]},
                {pier_x + hi[0], -hi[1], hi[2]},
                {pier_x + hi[0], hi[1], hi[2]},
                {pier_x - hi[0], hi[1], hi[2]}});
  return fs;
}

Faces _gate_pyramid(double cx, double cy, double hw, double hd, double z0, double hgt, int seg) {
  Faces fs;
  for (int i = 0; i < seg; ++i) {
    const double t0 = i / double(seg), t1 = (i + 1) / double(seg);
    // Each band starts on the ring where the last one ended. In the top band the upper ring
    // shrinks to a point, so its four quads are really triangles.
    roof_band(fs, cx, cy, hw * (1.0 - t0), hd * (1.0 - t0), z0 + hgt * t0, hw * (1.0 - t1), hd * (1.0 - t1),
              z0 + hgt * t1);
  }
  return fs;
}

Faces _gate_studs(double xa, double xb, double y, double z0, double z1, double r, double du, double dv) {
  const double lo = py_min(xa, xb), hi = py_max(xa, xb);
  Faces fs;
  if (hi - lo < 160.0 || z1 - z0 < 200.0) return fs;
  // At least one interval each way keeps the divisions below from dividing by zero. A zone 1000 by
  // 2000 with the default pitches gives n = 7 and m = 12, so 8 columns by 13 rows, 104 studs, with
  // columns about 111 apart after stretching to the margins.
  const std::int64_t n = py_max<std::int64_t>(1, trunc_count((hi - lo - 140.0) / du));
  const std::int64_t m = py_max<std::int64_t>(1, trunc_count((z1 - z0 - 200.0) / dv));
  const auto cols = std::uint64_t(n) + 1, rows = std::uint64_t(m) + 1;
  // Dividing first tests for overflow without causing it. The product could otherwise wrap round
  // and reserve far too little.
  if (rows > std::numeric_limits<std::uint64_t>::max() / cols) throw std::length_error("too many studs");
  reserve_solids(fs, cols * rows, 18);
  for (std::int64_t i = 0; i <= n; ++i) {
    const double x = lo + 110.0 + (hi - lo - 220.0) * double(i) / double(n);
    for (std::int64_t j = 0; j <= m; ++j)
      extend(fs, sphere(x, y, z0 + 150.0 + (z1 - z0 - 300.0) * double(j) / double(m), r, 6, 3));
  }
  return fs;
}

}  // namespace orvu::furgen
