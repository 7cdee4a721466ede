// The gate leaves: iron with scrolls, timber, glass and slatted.

#include "furgen/gates.h"

#include "base/num.h"
#include "furgen/openings.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

namespace {
// The hinge stile's x range for a stile s wide: at x0 on the left leaf.
std::pair<double, double> stile_x(double sx, const LeafOutline& L, double s) {
  // In both cases the first value is the smaller x, as box expects its corners in this file, so
  // callers need not look at sx again.
  return sx < 0 ? std::pair{L.x0, L.x0 + s} : std::pair{L.x1 - s, L.x1};
}

// Sections of the top line: the leaf width cut into `steps` equal parts.
double section_x(const LeafOutline& L, std::int64_t k, std::int64_t steps) {
  // Neighbouring sections compute their shared edge from the same k, so they meet exactly and
  // leave no crack.
  return L.x0 + (L.x1 - L.x0) * double(k) / double(steps);
}

std::int64_t section_count(const LeafOutline& L, double target) {
  // The result is used as a divisor, hence the floor of 1. A leaf 1500 wide with a target of 180
  // gives 8 sections of 187.5.
  return py_max<std::int64_t>(1, num::round_int((L.x1 - L.x0) / target));
}

// A top rail that follows the top line: one slanted face per section, its
// front edge (yF) d below the line, its back edge (yB) on it.
void sloped_rail(Faces& fs, const LeafOutline& L, std::int64_t steps, double yF, double yB, double d) {
  reserve_solids(fs, std::uint64_t(steps), 1);
  for (std::int64_t k = 0; k < steps; ++k) {
    const double xa = section_x(L, k, steps), xb = section_x(L, k + 1, steps);
    const double za = L.zt_at(xa), zb = L.zt_at(xb);
    fs.push_back({{xa, yF, za - d}, {xb, yF, zb - d}, {xb, yB, zb}, {xa, yB, za}});
  }
}
}  // namespace

// ---- Iron --------------------------------------------------------------------------------

Faces _scroll_xz(double cx, double y, double cz, double r, double s, double th, int seg) {
  Outline pts;
  for (int i = 0; i <= seg; ++i) {
    // The angle runs from -72 to 180 degrees, so the gap of the C lies at the bottom; with 14
    // segments each step is 18 degrees. s = -1 mirrors the curve in x and leaves z alone.
    const double a = (252.0 * i / seg - 72.0) * (std::numbers::pi / 180.0);
    pts.push_back({cx + s * r * std::cos(a), cz + r * std::sin(a)});
  }
  Faces fs;
  for (int i = 0; i < seg; ++i) {
    const auto [x0, z0] = pts[std::size_t(i)];
    const auto [x1, z1] = pts[std::size_t(i) + 1];
    // The strip's thickness is added straight up in z, so it looks thinner where the curve runs
    // steeply.
    extend(fs, prism_xz({{x0, z0 + th}, {x1, z1 + th}, {x1, z1}, {x0, z0}}, y - th / 2.0, y + th / 2.0));
  }
  const double xl = cx - 0.55 * s * r, xr = cx + 0.55 * s * r, zb = cz - r - 1.4 * th, zt = cz - 0.25 * r;
  extend(fs, prism_xz({{xl, zb}, {xr, zb}, {xr, zt}, {xl, zt}}, y - th / 2.0, y + th / 2.0));
  return fs;
}

Faces _leaf_iron(double sx, const GateGeo& geo, std::optional<double> n_bars, bool collars, bool scrolls,
                 bool spear) {
  const LeafOutline L = _gate_leaf_geom(sx, geo, 52.0);
  const double W = L.x1 - L.x0, fy = L.ly - L.lt / 2.0, by = L.ly + L.lt / 2.0;
  const auto [a, b] = stile_x(sx, L, 64.0);
  Faces fs = box(a, fy, L.z0, b, by, L.zt_at((a + b) / 2.0));
  extend(fs, box(L.x0, fy, L.z0, L.x1, by, L.z0 + 62.0));
  sloped_rail(fs, L, section_count(L, 180.0), fy, by, 62.0);

  // The count is of intervals, so there is one bar more. The width rule gives 13 intervals for a
  // leaf 1500 wide. A given count must be at least 1, since section_x divides by it.
  const std::int64_t n = n_bars && *n_bars != 0.0
                             ? trunc_count(*n_bars)
                             : py_max<std::int64_t>(3, num::round_int((W + 60.0) / 118.0));
  const double bw = py_max(16.0, py_min(26.0, 0.44 * L.lt));
  reserve_solids(fs, std::uint64_t(n) + 1, 6 + 12 + 7);
  for (std::int64_t i = 0; i <= n; ++i) {
    // The bar ends 6 below the front edge of the top rail, which lies 62 under the line. The spear
    // then rises 54 from there and stops 14 under the line, so it never pokes through the leaf's
    // top.
    const double x = section_x(L, i, n), ztop = L.zt_at(x) - 68.0;
    // Near the springing of a low arch a bar can become too short to dress. It is dropped whole,
    // with its collars and spear.
    if (ztop - L.z0 < 120.0) continue;
    extend(fs, box(x - bw / 2.0, L.ly - bw / 2.0, L.z0 + 56.0, x + bw / 2.0, L.ly + bw / 2.0, ztop));
    if (collars)
      for (const double fz : {0.4, 0.58}) {
        // The collars sit at shares of the bar's own height, so on an arched leaf they rise and
        // fall with the curve instead of forming a level row.
        const double zc = L.z0 + (ztop - L.z0) * fz;
        extend(fs, box(x - bw, L.ly - 0.85 * bw, zc - 15.0, x + bw, L.ly + 0.85 * bw, zc + 15.0));
      }
    if (spear) extend(fs, cone(x, L.ly, 1.2 * bw, 0.0, ztop, ztop + 54.0, 6));
  }
  const double zr = L.z0 + (L.zmax - L.z0) * 0.72;
  extend(fs, box(L.x0, fy - 6.0, zr - 24.0, L.x1, by + 6.0, zr + 24.0));
  if (scrolls) {
    // s points from the hinge towards the meeting edge, so the two leaves carry mirrored scrolls.
    const double s = sx < 0 ? 1.0 : -1.0, cx = L.hinge + s * 214.0;
    for (const auto& [zc, rr] :
         {std::pair{L.z0 + (L.zmax - L.z0) * 0.34, 122.0}, std::pair{L.z0 + (L.zmax - L.z0) * 0.6, 88.0}}) {
      extend(fs, _scroll_xz(cx, L.ly, zc, rr, s, 11.0));
      // Each large scroll gets a smaller one further from the hinge and higher. For rr = 122 it is
      // 218 further along, 85 higher and about 76 in radius, so it ends some 508 from the hinge
      // whatever the leaf's width.
      extend(fs, _scroll_xz(cx + s * (rr + 96.0), L.ly, zc + 0.7 * rr, 0.62 * rr, s, 11.0));
    }
  }
  return fs;
}

// ---- Timber, glass, slats ---------------------------------------------------------------

Faces _leaf_wood(double sx, const GateGeo& geo, bool planks, bool studs, double lt_max) {
  const LeafOutline L = _gate_leaf_geom(sx, geo, lt_max);
  const double W = L.x1 - L.x0, top = L.zt_at((L.x0 + L.x1) / 2.0);
  const double fy = L.ly - L.lt / 2.0, by = L.ly + L.lt / 2.0, z0 = L.z0;
  const std::int64_t steps = section_count(L, 200.0);
  Faces fs;
  // The board body up to the top line, open below.
  reserve_solids(fs, std::uint64_t(steps), 3);
  for (std::int64_t k = 0; k < steps; ++k) {
    const double xa = section_x(L, k, steps), xb = section_x(L, k + 1, steps);
    const double za = L.zt_at(xa), zb = L.zt_at(xb);
    fs.push_back({{xa, fy, z0}, {xb, fy, z0}, {xb, fy, zb}, {xa, fy, za}});
    // The back face lists its corners the other way round from the front one, so that it faces +y.
    fs.push_back({{xa, by, za}, {xb, by, zb}, {xb, by, z0}, {xa, by, z0}});
    fs.push_back({{xa, fy, za}, {xb, fy, zb}, {xb, by, zb}, {xa, by, za}});
  }
  const double t0 = L.zt_at(L.x0), t1 = L.zt_at(L.x1);
  fs.push_back({{L.x0, fy, z0}, {L.x0, by, z0}, {L.x0, by, t0}, {L.x0, fy, t0}});
  fs.push_back({{L.x1, fy, t1}, {L.x1, by, t1}, {L.x1, by, z0}, {L.x1, fy, z0}});

  const auto [a, b] = stile_x(sx, L, 104.0);
  // The trim is laid on the front only: it starts 16 before the board and ends 8 inside it. The
  // back stays flat.
  extend(fs, box(a, fy - 16.0, z0, b, fy + 8.0, L.zt_at((a + b) / 2.0)));
  sloped_rail(fs, L, steps, fy - 16.0, fy + 8.0, 112.0);
  extend(fs, box(L.x0, fy - 16.0, z0, L.x1, fy + 8.0, z0 + 138.0));
  extend(fs, box(L.x0, fy - 16.0, z0 + 252.0, L.x1, fy + 8.0, z0 + 372.0));
  if (planks) {
    // n counts planks, so the loop makes n - 1 seams. With W = 1500 that is 10 planks and seams
    // 126 apart, starting 246 from x0. The seams stand out 9, less than the rails' 16, so they
    // vanish behind the middle rail.
    const std::int64_t n = py_max<std::int64_t>(2, num::round_int((W - 240.0) / 132.0));
    reserve_solids(fs, std::uint64_t(n), 6);
    for (std::int64_t i = 1; i < n; ++i) {
      const double xs = L.x0 + 120.0 + (W - 240.0) * double(i) / double(n);
      extend(fs, box(xs - 5.0, fy - 9.0, z0 + 146.0, xs + 5.0, fy + 6.0, L.zt_at(xs) - 122.0));
    }
  }
  // These are the two fields between the rails. The lower one is always 114 high, so only the
  // upper one can fall under 60 and be skipped, on a very low leaf.
  for (const auto& [za, zb] : {std::pair{z0 + 138.0, z0 + 252.0}, std::pair{z0 + 372.0, top - 112.0}}) {
    if (zb - za < 60.0) continue;
    extend(fs, box(a, fy - 20.0, za, b, fy + 8.0, zb));
    extend(fs, box(L.x0, fy - 20.0, za, L.x1, fy + 8.0, za + 22.0));
    extend(fs, box(L.x0, fy - 20.0, zb - 22.0, L.x1, fy + 8.0, zb));
  }
  // The studs are centred on the front of the beads, so half of each ball stands out. Too small a
  // zone needs no test here, as _gate_studs returns nothing for it.
  if (studs) extend(fs, _gate_studs(L.x0 + 196.0, L.x1 - 196.0, fy - 20.0, z0 + 160.0, top - 140.0, 15.0));
  return fs;
}

Faces _leaf_glass(double sx, const GateGeo& geo, double mullions, double y_off) {
  const LeafOutline L = _gate_leaf_geom(sx, geo, 46.0);
  const double ly = L.ly + y_off, fy = ly - L.lt / 2.0, by = ly + L.lt / 2.0;
  const double top = L.zt_at((L.x0 + L.x1) / 2.0);
  const auto [a, b] = stile_x(sx, L, 78.0);
  Faces fs = box(a, fy, L.z0, b, by, top);
  sloped_rail(fs, L, section_count(L, 200.0), fy, by, 96.0);
  extend(fs, box(L.x0, fy, L.z0, L.x1, by, L.z0 + 104.0));
  const std::int64_t m = trunc_count(mullions);
  // A negative count would turn into a huge unsigned number here, so only a positive one is
  // reserved. The loop below needs no such test.
  if (m > 0) reserve_solids(fs, std::uint64_t(m), 6);
  for (std::int64_t i = 1; i <= m; ++i) {
    // m posts split the leaf into m + 1 equal fields: two on a leaf 1500 wide stand at 500 and
    // 1000. Each overlaps the bottom rail by 8.
    const double xm = L.x0 + (L.x1 - L.x0) * double(i) / (double(m) + 1.0);
    extend(fs, box(xm - 28.0, fy, L.z0 + 96.0, xm + 28.0, by, top - 88.0));
  }
  return fs;
}

Faces _leaf_slat(double sx, const GateGeo& geo, double bar, double gap) {
  const LeafOutline L = _gate_leaf_geom(sx, geo, 58.0);
  const double fy = L.ly - L.lt / 2.0, by = L.ly + L.lt / 2.0, top = L.zt_at((L.x0 + L.x1) / 2.0);
  const auto [a, b] = stile_x(sx, L, 74.0);
  Faces fs = box(a, fy, L.z0, b, by, top);
  sloped_rail(fs, L, section_count(L, 200.0), fy, by, 88.0);
  extend(fs, box(L.x0, fy, L.z0, L.x1, by, L.z0 + 80.0));
  const double span = (L.x1 - L.x0) - 160.0;
  // The pitch is adjusted so that whole slats fill the span. With W = 1500 the span is 1340 and
  // 16.75 rounds to 17, a pitch of 78.8. The gap stays at its given 26 and the slat gives way,
  // 52.8 wide instead of 54.
  const std::int64_t n = py_max<std::int64_t>(3, num::round_int(span / (bar + gap)));
  reserve_solids(fs, std::uint64_t(n), 6);
  for (std::int64_t i = 0; i < n; ++i) {
    const double xa = L.x0 + 80.0 + span * double(i) / double(n),
                 xb = L.x0 + 80.0 + span * double(i + 1) / double(n);
    // Half a gap is cut from each side, so neighbours are one full gap apart. Every slat ends at
    // the height taken at mid-leaf, so the slats do not follow an arch.
    extend(fs, box(xa + gap / 2.0, fy, L.z0 + 72.0, xb - gap / 2.0, by, top - 78.0));
  }
  return fs;
}

}  // namespace orvu::furgen
