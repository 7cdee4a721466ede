// Cabinets, dining tables and the dining chair. A table symbol shows the
// table alone: chairs are items of their own. Dashed elements come last.

#include "base/num.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>

#include <algorithm>

namespace orvu::render {

namespace {

// Draws cabinets, tables and a chair from above, with nearly all sizes taken as fractions of the
// item's box, so the drawing stretches with it. The box is centred on the origin, which is why
// middles are plain 0.0 and mirrored parts are sign flips. Each painter leaves early when box_ok
// refuses the box, then sets up a PlWhite or PlOpen guard and draws outlines from the base
// inwards. Where a dashed pen is used it stays on until the guard ends, so solid parts have to be
// drawn before it. splayed_legs is shared by the oval and farmhouse tables and leaves that dashed
// pen on.
double min_side(double w, double d) { return num::py_min(w, d); }

// Both counts are cast before dividing; an integer division would give 0 for each i below n. The
// loops that call this start at 1 and stop before n, so n is at least 2 here.
double frac(std::int64_t i, std::int64_t n) { return static_cast<double>(i) / static_cast<double>(n); }

}  // namespace

void _plan_cabinet(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::int64_t doors = clamp_count(opt_int(opt, "doors"));
  const std::int64_t drawers = clamp_count(opt_int(opt, "drawers"));
  const std::int64_t shelves = clamp_count(opt_int(opt, "shelves"));
  const bool glass = opt_flag(opt, "glass"), open_shelf = opt_flag(opt, "open_shelf");
  PlWhite white(p);
  p.drawPath(_rr(x0, y0, w, d, 0.03 * min_side(w, d)));
  p.setBrush(Qt::NoBrush);
  // An open shelf returns from this branch, so drawers, doors and glass have no effect on it. Both
  // counts are raised to 2, so at least one line runs each way. With shelves = 3 and d = 300 the
  // boards lie 100 and 200 below y0.
  if (open_shelf) {
    const std::int64_t n = std::max<std::int64_t>(2, shelves), k = std::max<std::int64_t>(2, doors);
    for (std::int64_t i = 1; i < n; ++i) {
      const double yy = y0 + d * frac(i, n);
      _pl_ln(p, x0 + 0.05 * w, yy, x1 - 0.05 * w, yy);
    }
    for (std::int64_t j = 1; j < k; ++j) {
      const double xx = x0 + w * frac(j, k);
      _pl_ln(p, xx, y0 + 0.05 * d, xx, y1 - 0.05 * d);
    }
    return;
  }
  // Without doors the drawers take the band the doors would (from 0.04 d),
  // so a nightstand's drawers stay visible.
  const double top = y0 + (drawers != 0 && doors != 0 ? 0.34 : 0.04) * d;
  // Drawers share the band from top to y1 equally: n drawers give n - 1 dividing lines and n short
  // handles. With d = 400, three drawers and no doors, top is -184 and the span 384, so the
  // dividers fall at -56 and 72.
  if (drawers != 0) {
    const double span = y1 - top;
    for (std::int64_t i = 1; i < drawers; ++i) {
      const double yy = top + span * frac(i, drawers);
      _pl_ln(p, x0 + 0.05 * w, yy, x1 - 0.05 * w, yy);
    }
    for (std::int64_t i = 0; i < drawers; ++i) {
      // The added 0.5 puts the handle in the middle of its drawer: -120, 8 and 136 in the same
      // example.
      const double yy = top + span * (static_cast<double>(i) + 0.5) / static_cast<double>(drawers);
      _pl_ln(p, -0.1 * w, yy, 0.1 * w, yy);
    }
  }
  // A single door gets the top line but no divider. Glass is handled inside this block, so the
  // flag draws nothing on a cabinet without doors.
  if (doors != 0) {
    const double fy = top;
    _pl_ln(p, x0 + 0.05 * w, fy, x1 - 0.05 * w, fy);
    for (std::int64_t i = 1; i < doors; ++i) {
      const double xx = x0 + w * frac(i, doors);
      _pl_ln(p, xx, fy, xx, y1 - 0.04 * d);
    }
    if (glass) {
      for (std::int64_t i = 0; i < doors; ++i) {
        const double cx = x0 + w * (static_cast<double>(i) + 0.5) / static_cast<double>(doors);
        _pl_box(p, cx - 0.14 * w, fy + 0.06 * d, 0.28 * w, 0.24 * d, 0.02 * w);
      }
    }
  }
}

void _plan_dining_square(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d, 0.035 * m);
  const double ix = 0.033 * w, iy = 0.054 * d;
  _pl_box(p, x0 + ix, y0 + iy, w - 2.0 * ix, d - 2.0 * iy, 0.03 * m);
  const double lwx = 0.063 * w, lwy = 0.104 * d;
  // The far legs are pulled back by their own size so that their outer sides meet the inset
  // outline. For w = 1000 the inset is 33 and the leg 63 wide, giving legs from -467 to -404 and
  // from 404 to 467.
  for (double x : {x0 + ix, x1 - ix - lwx})
    for (double y : {y0 + iy, y1 - iy - lwy}) _pl_box(p, x, y, lwx, lwy, 0.3 * lwx);
  sil_pen(p, true);
  for (double k : {0.106, 0.894}) _pl_ln(p, x0 + ix + 0.02 * w, y0 + k * d, x1 - ix - 0.02 * w, y0 + k * d);
}

void _plan_dining_round(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double rx = w / 2.0, ry = d / 2.0;
  PlWhite white(p);
  _pl_ell(p, 0.0, 0.0, rx, ry);
  // Only the table top is filled. With the brush off, the rings and the crossed arms leave each
  // other's lines visible.
  p.setBrush(Qt::NoBrush);
  _pl_ell(p, 0.0, 0.0, 0.958 * rx, 0.958 * ry);
  const double arm_l = 0.72 * rx, arm_w = 0.048 * min_side(w, d);
  _pl_box(p, -arm_l, -arm_w / 2.0, 2.0 * arm_l, arm_w, 0.35 * arm_w);
  _pl_box(p, -arm_w / 2.0, -arm_l, arm_w, 2.0 * arm_l, 0.35 * arm_w);
  _pl_ell(p, 0.0, 0.0, 0.34 * rx, 0.34 * ry);
  _pl_ell(p, 0.0, 0.0, 0.3 * rx, 0.3 * ry);
}

void _plan_dining_bar(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d, 0.08 * m);
  const double ix = 0.008 * w, iy = 0.018 * d;
  _pl_box(p, x0 + ix, y0 + iy, w - 2.0 * ix, d - 2.0 * iy, 0.03 * m);
  const double hb = 0.041 * w;
  // cx is the middle of a support and hb half its width. For w = 2000 the left one is centred on
  // -652 and runs from -734 to -570.
  for (double cx : {x0 + 0.174 * w, x1 - 0.174 * w}) _pl_box(p, cx - hb, y0 + 0.056 * d, 2.0 * hb, 0.888 * d, 0.02 * m);
  sil_pen(p, true);
  for (double k : {0.5, 0.42}) _pl_ln(p, x0 + 0.09 * w, y0 + k * d, x1 - 0.09 * w, y0 + k * d);
}

namespace {

// Four legs at (±lx, ±ly), each with a foot moved diagonally outwards, then
// two dashed rails along the width.
struct Splay {
  // Filled by position in the calls below, so the order of the fields matters. lwx, lwy, lx, ly
  // and X are lengths in the box's units; a, b and c are fractions of w or d that splayed_legs
  // multiplies out, and f scales the foot relative to the leg.
  double lwx, lwy, lx, ly, a, b, f, c, X;
};

void splayed_legs(QPainter& p, double w, double d, const Splay& s) {
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      const double cx = sx * s.lx, cy = sy * s.ly;
      _pl_box(p, cx - s.lwx / 2.0, cy - s.lwy / 2.0, s.lwx, s.lwy, 0.3 * s.lwx);
      // The signs push the foot away from the centre in both directions. For the oval table with w
      // = 2000 and d = 1000, the leg at (620, 350) gets its foot at (708, 396).
      const double fx = cx + sx * s.a * w, fy = cy + sy * s.b * d;
      _pl_box(p, fx - s.f / 2 * s.lwx, fy - s.f / 2 * s.lwy, s.f * s.lwx, s.f * s.lwy, 0.3 * s.lwx);
    }
  // The caller's pen stays dashed after this function returns.
  sil_pen(p, true);
  for (int sy : {-1, 1}) {
    const double y = sy * (s.ly + s.c * d);
    _pl_ln(p, -s.X, y, s.X, y);
  }
}

}  // namespace

void _plan_dining_oval(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double rx = w / 2.0, ry = d / 2.0;
  PlWhite white(p);
  _pl_ell(p, 0.0, 0.0, rx, ry);
  p.setBrush(Qt::NoBrush);
  _pl_ell(p, 0.0, 0.0, 0.979 * rx, 0.964 * ry);
  _pl_ell(p, 0.0, 0.0, 0.78 * rx, 0.66 * ry);
  const double lx = 0.31 * w;
  splayed_legs(p, w, d, {0.038 * w, 0.064 * d, lx, 0.35 * d, 0.044, 0.046, 1.2, 0.046, 0.55 * lx});
}

void _plan_dining_farmhouse(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlOpen open(p, x0, y0, w, d, 0.028 * min_side(w, d));
  const double e = 0.05 * w;
  for (double x : {x0 + e, x1 - e}) _pl_ln(p, x, y0 + 0.02 * d, x, y1 - 0.02 * d);
  // Here the feet move out by 0.107 d but the rails by only 0.053 d, so the rails run nearer the
  // middle than the foot centres.
  splayed_legs(p, w, d, {0.053 * w, 0.107 * d, 0.412 * w, 0.351 * d, 0.053, 0.107, 1.1, 0.053, 0.27 * w});
  // Drawn with the dashed pen left by splayed_legs; placed before that call it would come out
  // solid.
  _pl_ln(p, 0.0, -0.22 * d, 0.0, 0.22 * d);
}

void _plan_dining_marble(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double r = 0.02 * min_side(w, d);
  PlOpen open(p, x0, y0, w, d, r);
  _pl_box(p, x0 + 0.01 * w, y0 + 0.012 * d, w - 0.02 * w, d - 0.024 * d, r);
  _pl_box(p, x0 + 0.012 * w, y0 + 0.024 * d, w - 0.024 * w, d - 0.048 * d, r);
  for (int sx : {-1, 1}) {
    const double cx = sx * w * 0.26;
    _pl_box(p, cx - 0.065 * w, y0 + 0.04 * d, 0.13 * w, 0.92 * d, r);
    _pl_box(p, cx - 0.06 * w, y0 + 0.04 * d, 0.12 * w, 0.04 * d, r);
    // Starting at y1 - 0.08 d with a height of 0.04 d, this ends at y1 - 0.04 d, exactly where the
    // long box above ends, and so mirrors the strip at the y0 end.
    _pl_box(p, cx - 0.06 * w, y1 - 0.08 * d, 0.12 * w, 0.04 * d, r);
  }
  _pl_box(p, -0.13 * w, y0 + 0.4 * d, 0.26 * w, 0.2 * d, r);
}

void _plan_dining_chair(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double back = opt_num(opt, "back");
  const double m = min_side(w, d);
  PlWhite white(p);
  const double bx0 = x0 + 0.1 * w, bw = 0.8 * w;
  p.drawPath(_rr(bx0, y0, bw, d, 0.16 * m));
  p.setBrush(Qt::NoBrush);
  // The backrest's depth is the option's share of d, and the cushion takes what is left less two
  // gaps. With back = 0.2 and d = 500 the backrest is 100 deep, and the cushion runs from 115 to
  // 470 below y0.
  _pl_box(p, bx0, y0, bw, back * d, 0.1 * m);
  // A backrest this deep leaves the cushion no height: none is drawn.
  if (back < 0.91)
    _pl_box(p, x0 + 0.14 * w, y0 + (back + 0.03) * d, 0.72 * w, (1.0 - back - 0.09) * d, 0.12 * m);
}

}  // namespace orvu::render
