// The pipe kit and the distribution boards.

#include "furgen/services.h"

#include "base/errors.h"
#include "base/num.h"
#include "furgen/catalogue.h"
#include "furgen/dining_kit.h"
#include "furgen/openings.h"

#include <cmath>

namespace orvu::furgen {

using num::py_max;
using num::py_min;

// ---- Pipe kit ----------------------------------------------------------------

double _dist3(const Pt3& a, const Pt3& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Faces _tube(const PipeLine& pts, double r, int seg) {
  Faces out;
  if (pts.size() < 2) return out;
  // A bar is counted as seg sides plus two ends. A negative seg is raised to 0 before the cast,
  // which would otherwise wrap.
  reserve_solids(out, pts.size() - 1, std::size_t(py_max(seg, 0)) + 2);
  // The distance test looks at neighbouring points only and carries nothing over, so a run of
  // points 0.4 apart yields no bars however long it is.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    if (!(_dist3(pts[i], pts[i + 1]) < 0.5)) extend(out, _bar(pts[i], pts[i + 1], r, seg));
  return out;
}

PipeLine _pipe_arc(double cx, double cy, double cz, double r, double a0, double a1, int n,
                   std::string_view plane) {
  // With n = 0 the angle step would divide zero by zero. A negative n passes this test and returns
  // an empty line.
  if (n == 0) throw ValueError("管道弧线的分段数不能为 0");
  const bool xy = plane == "xy";
  PipeLine out;
  if (n > 0) out.reserve(std::size_t(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * double(i) / double(n);
    const double c0 = std::cos(a), s0 = std::sin(a);
    out.push_back(xy ? Pt3{cx + r * c0, cy + r * s0, cz} : Pt3{cx + r * c0, cy, cz + r * s0});
  }
  return out;
}

Faces _cup_x(double x, double sx, double r, double cy, double cz, std::optional<double> ln) {
  // The default length follows the radius within limits: r 16 gives 35.2, r 8 is raised to 24, and
  // r 37.5 is cut to 60.
  const double len = ln && *ln != 0.0 ? *ln : py_min(60.0, py_max(24.0, 2.2 * r));
  const double xe = x + sx * len;
  // The ends are sorted because a negative sx puts xe below x.
  return cyl_x(py_min(x, xe), py_max(x, xe), cy, cz, 1.08 * r, 16);
}

// ---- Distribution boards -----------------------------------------------------

BoardBody _board_body(double w, double l, double h, bool flush) {
  const double hw = w / 2.0, hl = l / 2.0;
  BoardBody b;
  if (!flush) {
    extend(b.shell, rbox(-hw, -hl, 0.0, hw, hl, h, 10.0, 3));
    // The front is the +y side. The surface door stands 14 proud of the enclosure, so the board is
    // deeper than l: for l 140 the door spans y 70 to 84 and the handle reaches 92.
    extend(b.door, rbox(-hw + 10.0, hl, 8.0, hw - 10.0, hl + 14.0, h - 8.0, 8.0, 3));
    extend(b.dark, box(-hw + 10.0, hl - 1.0, 8.0, hw - 10.0, hl + 1.0, h - 8.0));
    for (const double sx : {-1.0, 1.0})
      for (int i = 0; i < 3; ++i) {
        // Three slots per side start at 0.62, 0.72 and 0.82 of h, which is 310, 360 and 410 for h
        // 500.
        const double zz = 0.62 * h + i * (0.1 * h);
        extend(b.dark, box(sx * hw - 2.0, -hl + 18.0, zz, sx * hw + 2.0, hl - 18.0, zz + 12.0));
      }
  } else {
    // The flush form divides l itself between enclosure and door. For l 100 the enclosure spans y
    // -50 to 10 and the door 10 to 50.
    extend(b.shell, box(-hw, -hl, 0.0, hw, 0.2 * hl, h));
    extend(b.door, rbox(-hw, 0.2 * hl, 4.0, hw, hl, h - 4.0, 6.0, 3));
    extend(b.dark, box(-hw, hl - 1.0, 6.0, hw, hl + 1.0, h - 6.0));
  }
  const double ya = flush ? 0.6 * hl : hl + 12.0, yb = flush ? 0.7 * hl : hl + 22.0;
  extend(b.metal, box(hw - 62.0, ya, 0.5 * h, hw - 30.0, yb, 0.62 * h));
  // This is the midpoint of ya and yb in both forms, so the lock stays centred on the handle;
  // change the three together.
  const double yc = flush ? 0.65 * hl : hl + 17.0;
  extend(b.metal, cylinder(hw - 46.0, yc, 7.0, 0.5 * h - 6.0, 0.5 * h + 10.0, 10));
  const double yy = flush ? 0.99 * hl : hl + 14.5;
  extend(b.warn, box(-hw + 26.0, yy, h - 96.0, -hw + 116.0, yy + 2.0, h - 40.0));
  // The dark mark ends 0.5 in front of the label, so it shows on top instead of sharing its front
  // plane.
  extend(b.dark, box(-hw + 62.0, yy + 1.0, h - 86.0, -hw + 76.0, yy + 2.5, h - 46.0));
  // Stubs at the top have a negative dz, hence the sorting of the two heights: they span h - 10 to
  // h - 2, and the bottom ones 2 to 10.
  for (const double sx : {-0.55, 0.55})
    for (const auto& [zz, dz] : {std::pair{h - 2.0, -8.0}, std::pair{2.0, 8.0}})
      extend(b.dark, cylinder(sx * hw, 0.0, 13.0, py_min(zz, zz + dz), py_max(zz, zz + dz), 10));
  return b;
}

namespace {
Groups board(double w, double l, double h, bool flush) {
  // The face lists are moved into the groups, so b must not be read after that.
  BoardBody b = _board_body(w, l, h, flush);
  const MatTable& m = MAT();
  Groups out{
      group(C_BOARD, std::move(b.shell), m["plastic"]), group(C_WHITE, std::move(b.door), m["plastic"]),
      group(C_BOARD_D, std::move(b.dark), m["metal_dark"]), group(C_CHROME, std::move(b.metal), m["chrome"]),
      group(C_WARN, std::move(b.warn), m["plastic"])};
  return _finish(out);
}
}  // namespace

Groups dist_board_surface(double w, double l, double h) { return board(w, l, h, false); }
Groups dist_board_flush(double w, double l, double h) { return board(w, l, h, true); }

}  // namespace orvu::furgen
