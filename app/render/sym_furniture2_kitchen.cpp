// Furniture plan symbols, second set: kitchen counter and wall-cabinet runs,
// gas hobs, dishwashers, pipes and fittings, distribution boxes.

#include "render/sym_furniture2.h"

#include "base/num.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace orvu::render {

using num::py_max;
using num::py_min;

// Works out kitchen runs as rectangles and draws them, along with hobs, dishwashers, pipes and
// distribution boxes. The counter and wall-cabinet painters take the same path: the shape becomes
// a list of runs, each run is drawn as a box, and its length gives the number of door lines. Both
// rely on the back run coming first in the list. The geometry helpers only compute and hold no
// state, while the drawing helpers use whatever pen and brush the painter has set.
std::vector<KitRun> _kit_plan_runs(double x0, double y0, double x1, double y1, double /*w*/, double d,
                                   const std::string& shape, double hood_gap, std::optional<double> frac) {
  // A given fraction wins over the shape. Without one, a straight kit fills the whole depth and
  // other shapes use the shared fraction, which leaves room for the arms.
  const double f = frac ? *frac : (shape == "straight" ? 1.0 : _KIT_RUN_FRAC);
  const double dr = d * f;
  std::vector<KitRun> runs;
  // The run splits only if more than 200 remains beside the gap, so each half is longer than 100.
  // A gap of 600 splits a width of 1000 into two halves of 200, but leaves a width of 700 whole.
  if (hood_gap > 0.0 && x1 - x0 > hood_gap + 200.0) {
    const double m = (x0 + x1) / 2.0;
    runs.push_back({x0, y0, m - hood_gap / 2.0, y0 + dr, 1.0, 0.0, 0.0, 1.0});
    runs.push_back({m + hood_gap / 2.0, y0, x1, y0 + dr, 1.0, 0.0, 0.0, 1.0});
  } else {
    runs.push_back({x0, y0, x1, y0 + dr, 1.0, 0.0, 0.0, 1.0});
  }
  // Arms start where the back run ends, so the corner belongs to the back run alone and no area is
  // drawn twice. The two arms have opposite normals, each pointing into the room.
  if (shape == "l" || shape == "u") runs.push_back({x0, y0 + dr, x0 + dr, y1, 0.0, 1.0, 1.0, 0.0});
  if (shape == "u") runs.push_back({x1 - dr, y0 + dr, x1, y1, 0.0, 1.0, -1.0, 0.0});
  return runs;
}

namespace {

// Directions are unit vectors along one axis, so 0.5 separates the two cases without an exact
// comparison.
bool along_x(const KitRun& r) { return std::abs(r.dir_x) > 0.5; }

double run_length(const KitRun& r) { return along_x(r) ? r.ax1 - r.ax0 : r.ay1 - r.ay0; }

}  // namespace

std::int64_t kit_door_count(const KitRun& run, double w, double k) {
  // The pitch comes from the width of the whole item, not of the run, so halves and arms get doors
  // of similar size. With w = 2000 and k = 0.155 the pitch is 310, and a run of 2000 gets 6 doors.
  // The lower bound of 1 avoids dividing by zero.
  return round_count(run_length(run) / py_max(k * w, 1.0), 1, SYM_MARKS_MAX);
}

HobBurners gas_hob_burners(double y0, double w, double d, double burners) {
  // The count only chooses between one and two: 0 or 1 gives a single centred burner, and 4 still
  // gives two.
  const bool two = burners > 1;
  HobBurners b;
  // At 750 by 450 two burners get a radius of 90 at x = -165 and 165, so they stay 150 apart.
  b.r = (two ? 0.2 : 0.3) * py_min(w, d);
  b.cy = y0 + 0.42 * d;
  b.xs = two ? std::vector<double>{-0.22 * w, 0.22 * w} : std::vector<double>{0.0};
  return b;
}

namespace {

// The door division lines of one run, k the door pitch as a fraction of w.
void kit_doors(QPainter& p, const KitRun& run, double w, double k) {
  const std::int64_t n = kit_door_count(run, w, k);
  const double L = run_length(run);
  // The box already draws both ends, so n doors need n - 1 lines, and a single door needs none.
  for (std::int64_t i = 1; i < n; ++i) {
    // The cast forces a floating-point division; an integer one would put every line at 0. Four
    // doors on a length of 1200 give 300, 600 and 900.
    const double t = static_cast<double>(i) / n * L;
    if (along_x(run))
      _pl_ln(p, run.ax0 + t, run.ay0, run.ax0 + t, run.ay1);
    else
      _pl_ln(p, run.ax0, run.ay0 + t, run.ax1, run.ay0 + t);
  }
}

void run_box(QPainter& p, const KitRun& r) {
  p.drawPath(_rr(r.ax0, r.ay0, r.ax1 - r.ax0, r.ay1 - r.ay0, 3.0));
}

}  // namespace

// ---- Kitchen runs ----

ORVU_SYM2_PAINTER(_plan_kit_counter) {
  const std::string shape = opt_text(opt, "shape");
  PlWhite state(p);
  const std::vector<KitRun> runs = _kit_plan_runs(x0, y0, x1, y1, w, d, shape);
  // All boxes are filled before any door line is drawn, so no fill can cover a line.
  for (const KitRun& r : runs) run_box(p, r);
  p.setBrush(Qt::NoBrush);
  for (const KitRun& r : runs) kit_doors(p, r, w, 0.155);
  // The list is never empty, and with no hood gap passed here its first entry is the undivided
  // back run. The sink and hob are placed from it.
  const KitRun& ref = runs.front();
  const double mcx = (ref.ax0 + ref.ax1) / 2.0, mcy = (ref.ay0 + ref.ay1) / 2.0, mdr = ref.ay1 - ref.ay0;
  // The sink is left out when it would be 200 wide or less; the hob is drawn at any size.
  if (w * _KIT_SINK_W > 200.0) {
    const double sw = w * _KIT_SINK_W, sd = 0.66 * mdr, sx = mcx + w * _KIT_SINK_AT;
    p.setBrush(QColor(236, 239, 241));
    p.drawPath(_rr(sx - sw / 2.0, mcy - sd / 2.0, sw, sd, 2.0));
    p.setBrush(Qt::NoBrush);
    sym_circle(p, sx, mcy, py_max(5.0, 0.07 * sw));
    sym_circle(p, sx, ref.ay0 + 0.16 * mdr, py_max(8.0, 0.1 * sw));
  }
  // Both values are half sizes, so the hob takes 0.68 of the run's depth.
  const double hw = w * _KIT_HOB_W / 2.0, hd = 0.34 * mdr;
  p.setBrush(QColor(233, 233, 231));
  p.drawPath(_rr(mcx - hw, mcy - hd, 2 * hw, 2 * hd, 2.0));
  p.setBrush(Qt::NoBrush);
  // Small kits keep a burner radius of 8. At w = 3000 it is 72, with centres 300 apart.
  const double rb = py_max(8.0, 0.024 * w);
  for (double bx : {mcx - 0.05 * w, mcx + 0.05 * w}) {
    sym_circle(p, bx, mcy, rb);
    sym_circle(p, bx, mcy, 0.42 * rb);
  }
}

ORVU_SYM2_PAINTER(_plan_kit_wallcab) {
  const std::string shape = opt_text(opt, "shape");
  PainterSave state(p);
  sil_pen(p, true);
  p.setBrush(Qt::NoBrush);
  const double f = shape == "straight" ? 0.7 : _WALLCAB_RUN_FRAC;
  // The brush is off here, so boxes and door lines can share one loop. The gap passed in leaves
  // space for the hood drawn below.
  for (const KitRun& r : _kit_plan_runs(x0, y0, x1, y1, w, d, shape, w * _KIT_HOOD_W, f)) {
    run_box(p, r);
    kit_doors(p, r, w, 0.14);
  }
  // This must repeat the depth worked out in _kit_plan_runs from the same f, or the hood would no
  // longer line up with the cabinets.
  const double dr = d * f, mcx = (x0 + x1) / 2.0;
  // The half width follows the depth but is at least 60, and is finally held to half the gap so
  // the hood does not run over the cabinets.
  const double hw = py_min(w * _KIT_HOOD_W / 2.0, py_max(0.9 * dr, 60.0));
  p.drawPath(_rr(mcx - hw, y0 + 0.06 * dr, 2 * hw, 0.9 * dr, 2.0));
  _pl_ln(p, mcx - 0.32 * hw, y0 + 0.1 * dr, mcx - 0.32 * hw, y0 + 0.92 * dr);
  _pl_ln(p, mcx + 0.32 * hw, y0 + 0.1 * dr, mcx + 0.32 * hw, y0 + 0.92 * dr);
}

// ---- Gas hobs and dishwashers ----

ORVU_SYM2_PAINTER(_plan_gas_hob) {
  const double burners = opt_num(opt, "burners");
  const bool splash = opt_flag(opt, "splash");
  PlOpen state(p, x0, y0, w, d, 0.04 * py_min(w, d));
  if (splash) _pl_ln(p, x0 + 0.03 * w, y0 + 0.06 * d, x1 - 0.03 * w, y0 + 0.06 * d);
  const HobBurners b = gas_hob_burners(y0, w, d, burners);
  for (double cx : b.xs) {
    sym_circle(p, cx, b.cy, b.r);
    sym_circle(p, cx, b.cy, 0.58 * b.r);
    for (int k = 0; k < 4; ++k) {
      // The four spokes lie on the diagonals at 45, 135, 225 and 315 degrees, and their radii keep
      // them between the two rings.
      const double a = std::numbers::pi / 4 + k * std::numbers::pi / 2;
      _pl_ln(p, cx + 0.62 * b.r * std::cos(a), b.cy + 0.62 * b.r * std::sin(a), cx + 0.98 * b.r * std::cos(a),
             b.cy + 0.98 * b.r * std::sin(a));
    }
  }
  // One small circle per burner, at the same x, so this row follows the burner count.
  for (double cx : b.xs) sym_circle(p, cx, y1 - 0.13 * d, 0.035 * w);
}

ORVU_SYM2_PAINTER(_plan_dishwasher) {
  PlOpen state(p, x0, y0, w, d, 0.04 * py_min(w, d));
  _pl_ln(p, x0 + 0.05 * w, y1 - 0.32 * d, x1 - 0.05 * w, y1 - 0.32 * d);
  // The front strip is measured back from y1. At d = 600 the dividing line is 192 from the front,
  // the box spans 156 to 48, and the inner line is at 66.
  _pl_box(p, x0 + 0.09 * w, y1 - 0.26 * d, 0.82 * w, 0.18 * d, 0.02 * w);
  _pl_ln(p, x0 + 0.24 * w, y1 - 0.11 * d, x1 - 0.24 * w, y1 - 0.11 * d);
}

// ---- Pipes and distribution boxes ----

ORVU_SYM2_PAINTER(_plan_pipe) {
  const std::string kind = opt_text(opt, "kind");
  PainterSave state(p);
  sil_pen(p);
  p.setBrush(Qt::NoBrush);
  // hw is half the pipe's width and at least 2.5, so shallow items still show two separate lines.
  // The axis is y = 0, which relies on a box centred on the origin.
  const double hw = py_max(2.5, 0.5 * d), cy = 0.0, ax0 = x0 + 0.05 * w, ax1 = x1 - 0.05 * w;
  const auto band = [&](double xa, double ya, double xb, double yb) {
    const double dx = xb - xa, dy = yb - ya;
    double L = std::hypot(dx, dy);
    if (L == 0.0) L = 1.0;
    // The unit normal scaled by hw moves the centre line to both sides: from (0, 0) to (100, 0)
    // with hw = 10 the lines are at y = 10 and -10.
    const double nx = -dy / L * hw, ny = dx / L * hw;
    _pl_ln(p, xa + nx, ya + ny, xb + nx, yb + ny);
    _pl_ln(p, xa - nx, ya - ny, xb - nx, yb - ny);
  };
  // Ticks are vertical, so they suit only horizontal pipe ends; they overhang the pipe by half of
  // hw on each side.
  const auto tick = [&](double x, double c) { _pl_ln(p, x, c - 1.5 * hw, x, c + 1.5 * hw); };
  const double m = py_min(w, d);
  // There is no final else, so an unknown kind draws nothing.
  if (kind == "line" || kind == "gas") {
    band(ax0, cy, ax1, cy);
    tick(ax0, cy);
    tick(ax1, cy);
    if (kind == "gas") _pl_box(p, (ax0 + ax1) / 2 - 0.045 * w, cy - 1.35 * hw, 0.09 * w, 2.7 * hw, 1.2);
  } else if (kind == "elbow" || kind == "elbow45") {
    const bool right = kind == "elbow";
    // Traced for an elbow of 400 by 200 centred on the origin: rr is 60, the inlet's centre line
    // runs at y = -60 from x = -180 to -20, and the outlet's at x = 40 from y = 0 to 90.
    const double rr = m * (right ? 0.3 : 0.34);
    const double yin = right ? y0 + 0.5 * d - rr : y0 + 0.5 * d - 0.2 * rr;
    const double xout = x1 - 0.5 * d - rr;
    const double xa = ax0, xb = right ? xout - rr : xout - 0.92 * rr;
    band(xa, yin, xb, yin);
    if (right)
      band(xout, yin + rr, xout, y1 - 0.05 * d);
    else
      band(xout - 0.7 * rr, yin + 0.3 * rr, x1 - 0.12 * d, y1 - 0.12 * d);
    tick(ax0, yin);
  } else if (kind == "tee") {
    band(ax0, cy, ax1, cy);
    band(0.0, cy, 0.0, y1 - 0.05 * d);
    _pl_box(p, -1.4 * hw, -1.4 * hw, 2.8 * hw, 2.8 * hw, 1.2);
    tick(ax0, cy);
    tick(ax1, cy);
  } else if (kind == "trap") {
    band(ax0, cy, -0.22 * w, cy);
    band(0.22 * w, cy, ax1, cy);
    const double rr = py_min(0.22 * w, 0.34 * d);
    QPainterPath arc;
    arc.moveTo(-0.22 * w, cy);
    // A quadratic curve reaches halfway to its control point, so the bend dips 1.1 rr. At w = 300
    // and d = 100, rr is 34 and the dip is 37.4.
    arc.quadTo(0.0, cy + 2.2 * rr, 0.22 * w, cy);
    p.drawPath(arc);
    tick(ax0, cy);
    tick(ax1, cy);
  } else if (kind == "clip") {
    _pl_ln(p, x0 + 0.05 * w, y0 + 0.1 * d, x1 - 0.05 * w, y0 + 0.1 * d);
    const double rr = m * 0.3;
    QPainterPath arc;
    arc.moveTo(-rr, cy - 0.2 * rr);
    arc.quadTo(0.0, cy + 1.5 * rr, rr, cy - 0.2 * rr);
    p.drawPath(arc);
  } else if (kind == "valve") {
    // The body is a box around the pipe, deeper than its lines, and the separate bar lies beyond
    // it towards y1.
    band(ax0, cy, ax1, cy);
    _pl_box(p, -0.2 * w, cy - 1.7 * hw, 0.4 * w, 3.4 * hw, 1.4);
    _pl_ln(p, -0.26 * w, cy + 2.4 * hw, 0.26 * w, cy + 2.4 * hw);
  }
}

ORVU_SYM2_PAINTER(_plan_dist_box) {
  const bool flush = opt_flag(opt, "flush");
  PlWhite state(p);
  p.drawPath(_rr(x0, y0, w, d, 0.1 * py_min(w, d)));
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0, y0 + 0.02 * d, x1, y0 + 0.02 * d);
  // A flush box shows one line across and stops here, without the compartments below.
  if (flush) {
    _pl_ln(p, x0 + 0.02 * w, y0 + 0.34 * d, x1 - 0.02 * w, y0 + 0.34 * d);
    return;
  }
  _pl_ln(p, x0 + 0.03 * w, y0 + 0.42 * d, x1 - 0.03 * w, y0 + 0.42 * d);
  for (int i = 1; i <= 3; ++i) {
    // Three lines at the quarters make four equal compartments: a width of 400 gives 100, 200 and
    // 300 from x0.
    const double xx = x0 + w * i / 4;
    _pl_ln(p, xx, y0 + 0.42 * d, xx, y1 - 0.08 * d);
  }
  _pl_ln(p, x0 + 0.06 * w, y1 - 0.3 * d, x1 - 0.06 * w, y1 - 0.3 * d);
}

}  // namespace orvu::render
