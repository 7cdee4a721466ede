// Kitchen and laundry appliances and counters: the white footprint, then a
// few outlines placed as fractions of the box.

#include "base/num.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>

#include <algorithm>

namespace orvu::render {

namespace {

// Draws kitchen and laundry appliances as a footprint with a few marks inside it. Each painter
// first lets box_ok reject the box, in which case nothing is drawn, then opens a PlOpen over the
// whole footprint and adds its lines, boxes and circles. Corner radii and circles mostly scale
// with the shorter side, so they keep their proportion in long boxes. Lines and boxes are measured
// from the box edges, but circles take x from 0, so the box has to be centred on the origin for
// the two to line up.
double min_side(double w, double d) { return num::py_min(w, d); }

void circle(QPainter& p, double cx, double cy, double r) { _pl_ell(p, cx, cy, r, r); }

}  // namespace

void _plan_fridge(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlOpen open(p, x0, y0, w, d, 0.03 * min_side(w, d));
  for (double k : {0.62, 0.34}) _pl_ln(p, x0 + 0.06 * w, y0 + k * d, x1 - 0.06 * w, y0 + k * d);
  // This upright sits between the two cross lines at 0.34 d and 0.62 d without touching them.
  _pl_ln(p, x1 - 0.14 * w, y0 + 0.36 * d, x1 - 0.14 * w, y0 + 0.58 * d);
}

void _plan_washer(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const bool dryer = opt_flag(opt, "dryer");
  const double m = min_side(w, d), r = 0.34 * m;
  PlOpen open(p, x0, y0, w, d, 0.04 * m);
  // The centre is moved 0.04 d down to clear the line at 0.14 d. In a 600 square the drum's top is
  // 120 below the upper edge and that line only 84.
  circle(p, 0.0, 0.04 * d, r);
  circle(p, 0.0, 0.04 * d, 0.7 * r);
  _pl_ln(p, x0 + 0.08 * w, y0 + 0.14 * d, x1 - 0.08 * w, y0 + 0.14 * d);
  if (dryer) _pl_ln(p, x0 + 0.08 * w, y1 - 0.14 * d, x1 - 0.08 * w, y1 - 0.14 * d);
}

void _plan_sink(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  // No table binds fewer than one bowl; such a value draws one.
  const std::int64_t bowls = clamp_count(opt_int(opt, "bowls"), 1);
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d, 0.04 * m);
  const double g = bowls > 1 ? 0.08 * w : 0.0;
  // The bowls share 0.78 w less the gap. For w = 1000 one bowl is 780 wide; two are 350 each, at
  // 110 to 460 and 540 to 890, leaving 110 on both sides.
  const double bw = (0.78 * w - g) / static_cast<double>(bowls);
  for (std::int64_t i = 0; i < bowls; ++i)
    _pl_box(p, x0 + 0.11 * w + static_cast<double>(i) * (bw + 0.08 * w), y0 + 0.34 * d, bw, 0.52 * d, 0.1 * m);
  circle(p, 0.0, y0 + 0.16 * d, 0.05 * m);
}

void _plan_stove(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::int64_t burners = clamp_count(opt_int(opt, "burners"));
  const bool oven = opt_flag(opt, "oven");
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d, 0.04 * m);
  if (oven) {
    _pl_ln(p, x0 + 0.06 * w, y0 + 0.42 * d, x1 - 0.06 * w, y0 + 0.42 * d);
    _pl_box(p, x0 + 0.14 * w, y0 + 0.5 * d, 0.72 * w, 0.34 * d, 0.03 * m);
  }
  const double r = burners > 2 ? 0.17 * m : 0.2 * m;
  // Counts of 0 and 1 also draw this pair, placed in one row toward the front.
  if (burners <= 2) {
    for (int sx : {-1, 1}) circle(p, sx * 0.22 * w, y0 + 0.66 * d, r);
    return;
  }
  for (std::int64_t i = 0; i < burners; ++i) {
    // Even indices go left and odd ones right, with the first two in the back row. Four burners
    // therefore fill a grid with rows at 0.46 d and 0.78 d.
    const double sx = i % 2 == 0 ? -1.0 : 1.0, sy = i < 2 ? -1.0 : 1.0;
    circle(p, sx * 0.22 * w, y0 + (0.62 + 0.16 * sy) * d, 0.9 * r);
  }
}

void _plan_micro(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlOpen open(p, x0, y0, w, d, 0.04 * min_side(w, d));
  _pl_ln(p, x0 + 0.72 * w, y0 + 0.1 * d, x1 - 0.05 * w, y0 + 0.1 * d);
  _pl_box(p, x0 + 0.08 * w, y0 + 0.18 * d, 0.58 * w, 0.62 * d, 0.03 * w);
  _pl_ln(p, x0 + 0.08 * w, y0 + 0.66 * d, x0 + 0.66 * w, y0 + 0.66 * d);
}

void _plan_kettle(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d), cy = 0.06 * d;
  PlOpen open(p, x0, y0, w, d, 0.06 * m);
  circle(p, 0.0, cy, 0.36 * m);
  circle(p, 0.0, cy, 0.24 * m);
  // Starts at 0.34 m, just inside the outer circle of 0.36 m, so the line joins it without a gap.
  _pl_ln(p, 0.34 * m, cy, 0.5 * m, cy);
  _pl_ln(p, -0.36 * m, cy, -0.5 * m, cy);
}

void _plan_counter(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::int64_t stools = clamp_count(opt_int(opt, "stools"));
  const bool cart = opt_flag(opt, "cart");
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d, 0.03 * m);
  _pl_box(p, x0 + 0.03 * w, y0 + 0.06 * d, 0.94 * w, 0.88 * d, 0.03 * m);
  for (int k : {1, 2}) {
    const double x = x0 + w * k / 3.0;
    _pl_ln(p, x, y0 + 0.06 * d, x, y1 - 0.06 * d);
  }
  if (cart) {
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) circle(p, sx * 0.38 * w, sy * 0.42 * d, 0.08 * m);
  }
  // Stools stand beyond the footprint, 0.35 d past y1, each centred in an equal share of 0.8 w.
  // For w = 1200 three of them sit at x = -320, 0 and 320. With no stools the loop never runs, so
  // nothing is divided by zero.
  for (std::int64_t i = 0; i < stools; ++i)
    circle(p, -0.4 * w + 0.8 * w * (static_cast<double>(i) + 0.5) / static_cast<double>(stools), y1 + 0.35 * d,
           0.1 * w);
}

}  // namespace orvu::render
