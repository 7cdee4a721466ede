// Beds and bathroom symbols: beds, toilets, bathtubs, basins, shower trays,
// vanities and towel rails. Outlines in _SIL_LINE on a white base; the head
// end, tank or back strip lies along the y0 side of the box.

#include "base/num.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>

namespace orvu::render {

namespace {

// Draws beds and bathroom pieces as outlines placed by fractions of a box centred on the origin,
// with y growing from the head or back side towards the front. The painters check the box, read
// their options and then draw from the base upwards, so the order of the calls is the stacking
// order. The tub, basin and shower tray pass two nested outlines to vessel, which does the
// filling. The vanity with a mirror reuses the plain vanity with fixed options and adds one line.
double min_side(double w, double d) { return num::py_min(w, d); }

}  // namespace

void _plan_bed_single(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlOpen open(p, x0, y0, w, d, 0.024 * w);
  const double hy = y0 + 0.045 * d;
  _pl_ln(p, x0, hy, x1, hy);
  const double px0 = x0 + 0.055 * w, px1 = x1 - 0.055 * w, gap = 0.032 * w;
  // Three equal boxes and two gaps fill the width between px0 and px1. For w = 900 that is 801
  // less 57.6, so each box is 247.8 wide.
  const double cw = (px1 - px0 - 2 * gap) / 3.0;
  for (int i = 0; i < 3; ++i) _pl_box(p, px0 + i * (cw + gap), y0 + 0.015 * d, cw, 0.03 * d, 0.024 * w);
  _pl_box(p, x0 + 0.03 * w, y0 + 0.035 * d, 0.94 * w, 0.94 * d, 0.06 * w);
  _pl_box(p, x0 + 0.13 * w, y0 + 0.06 * d, 0.74 * w, 0.19 * d, 0.07 * w);
  const double qy = y0 + 0.485 * d;
  // The height is measured back from y1, so moving qy changes where the cover starts but keeps its
  // end 0.015 d short of the foot.
  _pl_box(p, x0 + 0.006 * w, qy, 0.988 * w, y1 - qy - 0.015 * d, 0.032 * w);
  _pl_ln(p, x0 + 0.006 * w, qy + 0.1 * d, x1 - 0.006 * w, qy + 0.1 * d);
  const double ry0 = y0 + 0.705 * d, ry1 = y0 + 0.895 * d;
  // Starts 0.004 w outside the bed and is 1.008 w wide, so the band hangs over equally on both
  // sides.
  _pl_box(p, x0 - 0.004 * w, ry0, 1.008 * w, ry1 - ry0, 0.02 * w);
}

void _plan_bed_double(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlOpen open(p, x0, y0, w, d, 0.022 * w);
  const double hy = y0 + 0.058 * d;
  _pl_ln(p, x0, hy, x1, hy);
  // Both halves and the gap add up to 0.9 w. For w = 1600 the gap is 52.8 and half is 693.6, which
  // puts the centres at ±373.2 and the inner edges at ±26.4.
  const double gap = 0.033 * w, half = (0.9 * w - gap) / 2.0;
  const double py0 = y0 + 0.017 * d, py1 = y0 + 0.058 * d;
  for (int sx : {-1, 1}) {
    const double cx = sx * (half + gap) / 2.0;
    _pl_box(p, cx - half / 2.0, py0, half, py1 - py0, 0.022 * w);
  }
  _pl_box(p, x0 + 0.02 * w, y0 + 0.04 * d, 0.96 * w, 0.935 * d, 0.055 * w);
  // The centre lies at ±0.222 w and 0.192 w is half the pillow's width, which leaves 0.06 w free
  // between the two.
  for (int sx : {-1, 1}) _pl_box(p, sx * 0.222 * w - 0.192 * w, y0 + 0.062 * d, 0.384 * w, 0.19 * d, 0.06 * w);
  const double qy = y0 + 0.45 * d;
  _pl_box(p, x0 - 0.004 * w, qy, 1.008 * w, y1 - qy - 0.014 * d, 0.026 * w);
  _pl_ln(p, x0 - 0.004 * w, qy + 0.095 * d, x1 + 0.004 * w, qy + 0.095 * d);
  const double ry0 = y0 + 0.682 * d, ry1 = y0 + 0.892 * d;
  _pl_box(p, x0 - 0.006 * w, ry0, 1.012 * w, ry1 - ry0, 0.018 * w);
}

void _plan_bed(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::int64_t pillows = clamp_count(opt_int(opt, "pillows"));
  const bool tall = opt_text(opt, "head") == "tall";
  const bool throw_band = opt_flag(opt, "throw"), frame = opt_flag(opt, "frame");
  PlOpen open(p, x0, y0, w, d, min_side(w, d) * 0.035);
  _pl_box(p, x0 + 0.02 * w, y0 + 0.01 * d, 0.96 * w, tall ? 0.1 * d : 0.07 * d, 0.02 * w);
  if (frame) {
    for (int sx : {-1, 1}) {
      // The right-hand post starts 0.06 w before x1 and is 0.03 w wide, so it keeps the same 0.03
      // w margin as the left one.
      const double xx = sx < 0 ? x0 + 0.03 * w : x1 - 0.06 * w;
      _pl_box(p, xx, y0 + 0.02 * d, 0.03 * w, 0.05 * d, 0.0);
      _pl_box(p, xx, y1 - 0.07 * d, 0.03 * w, 0.05 * d, 0.0);
    }
  }
  const double my = y0 + 0.1 * d;
  _pl_box(p, x0 + 0.035 * w, my, 0.93 * w, 0.86 * d, 0.04 * w);
  // The pillows share 0.62 w, centred on the bed. The floor of 1 keeps the division valid when
  // there are none; the loop then draws nothing.
  const double pw = 0.62 * w / static_cast<double>(std::max<std::int64_t>(1, pillows));
  // A pillow fills 88% of its slot, with 6% free at either side. With two pillows and w = 1600 a
  // slot is 496 wide, and the first pillow runs from about -466 to -30.
  for (std::int64_t i = 0; i < pillows; ++i)
    _pl_box(p, -0.31 * w + static_cast<double>(i) * pw + 0.06 * pw, my + 0.03 * d, 0.88 * pw, 0.16 * d, 0.035 * w);
  const double qy = y0 + 0.5 * d;
  _pl_box(p, x0 + 0.01 * w, qy, 0.98 * w, y1 - qy - 0.02 * d, 0.03 * w);
  _pl_ln(p, x0 + 0.01 * w, qy + 0.09 * d, x1 - 0.01 * w, qy + 0.09 * d);
  if (throw_band) {
    const double ry0 = y0 + 0.72 * d, ry1 = y0 + 0.9 * d;
    _pl_box(p, x0 - 0.005 * w, ry0, 1.01 * w, ry1 - ry0, 0.02 * w);
  }
}

void _plan_toilet(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlWhite white(p);
  _pl_box(p, x0 + 0.014 * w, y0, 0.972 * w, 0.262 * d, 0.052 * w);
  _pl_box(p, x0 + 0.03 * w, y0 + 0.004 * d, 0.94 * w, 0.253 * d, 0.05 * w);
  // Only the tank boxes above are filled. The small boxes at the end cross from the tank to the
  // bowl, and with the brush off both outlines stay visible beneath them.
  p.setBrush(Qt::NoBrush);
  _pl_box(p, x0 + 0.07 * w, y0 + 0.018 * d, 0.86 * w, 0.222 * d, 0.04 * w);
  const double bx = x1 - 0.055 * w;
  _pl_box(p, bx, y0 + 0.04 * d, 0.05 * w, 0.175 * d, 0.018 * w);
  _pl_ln(p, bx, y0 + 0.128 * d, bx + 0.05 * w, y0 + 0.128 * d);
  // Both radii come from w, so this stays a circle when the box is longer than it is wide.
  _pl_ell(p, 0.0, y0 + 0.1 * d, 0.1 * w, 0.1 * w);
  const double cy = y0 + 0.626 * d;
  // The bowl spans 0.266 d to 0.986 d from y0, starting just past the tank's edge at 0.262 d.
  _pl_ell(p, 0.0, cy, 0.475 * w, 0.36 * d);
  _pl_ell(p, 0.0, cy, 0.45 * w, 0.351 * d);
  for (int s : {-1, 1}) _pl_box(p, s * 0.23 * w - 0.065 * w, y0 + 0.235 * d, 0.13 * w, 0.05 * d, 0.02 * w);
}

void _plan_toilet_plain(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  PlWhite white(p);
  _pl_box(p, x0 + 0.03 * w, y0 + 0.02 * d, 0.94 * w, 0.26 * d, 0.05 * w);
  p.setBrush(Qt::NoBrush);
  _pl_box(p, x0 + 0.09 * w, y0 + 0.05 * d, 0.82 * w, 0.19 * d, 0.04 * w);
  const double cy = y0 + 0.62 * d;
  // The bowl begins at 0.27 d, slightly inside the tank that ends at 0.28 d. The brush must be off
  // by now, or the bowl would paint over part of the tank's front line.
  _pl_ell(p, 0.0, cy, 0.47 * w, 0.35 * d);
  _pl_ell(p, 0.0, cy, 0.4 * w, 0.29 * d);
}

namespace {

// One vessel outline, an ellipse about (0, cy) or a rounded box.
struct Rim {
  // Callers fill both groups by position, and vessel reads just one of them depending on its round
  // flag. A change to one shape therefore leaves the other as it was.
  double cy, rx, ry;        // ellipse
  double x, y, bw, bh, r;   // box
};

// A white outer rim, the inner outline over it, and a drain circle of radius
// `drain` at (0, drain_y) when `drain` is above 0.
void vessel(QPainter& p, bool round, const Rim& outer, const Rim& inner, double drain_y, double drain) {
  PlWhite white(p);
  // The order matters: the brush is switched off after the first pass, so the outer rim gets the
  // white fill and the inner one is only a line over it.
  for (const Rim* rim : {&outer, &inner}) {
    if (round) _pl_ell(p, 0.0, rim->cy, rim->rx, rim->ry);
    else _pl_box(p, rim->x, rim->y, rim->bw, rim->bh, rim->r);
    p.setBrush(Qt::NoBrush);
  }
  if (drain > 0.0) _pl_ell(p, 0.0, drain_y, drain, drain);
}

}  // namespace

void _plan_bathtub(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d);
  // The drain sits at 0.32 d, towards the y1 end and inside both inner shapes, whose edges lie at
  // 0.38 d and 0.4 d.
  vessel(p, opt_flag(opt, "oval"), {0.0, 0.48 * w, 0.46 * d, x0, y0, w, d, 0.22 * m},
         {0.0, 0.4 * w, 0.38 * d, x0 + 0.07 * w, y0 + 0.1 * d, 0.86 * w, 0.8 * d, 0.18 * m}, 0.32 * d, 0.045 * m);
}

void _plan_basin(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d);
  // The round bowl takes both radii from the shorter side, so it is a true circle in an oblong
  // box. A drain radius of 0 means that none is drawn.
  vessel(p, opt_flag(opt, "round_bowl"),
         {0.04 * d, 0.47 * m, 0.47 * m, x0 + 0.02 * w, y0 + 0.06 * d, 0.96 * w, 0.9 * d, 0.16 * m},
         {0.04 * d, 0.36 * m, 0.36 * m, x0 + 0.12 * w, y0 + 0.16 * d, 0.76 * w, 0.7 * d, 0.12 * m}, 0.0, 0.0);
}

void _plan_shower(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const double m = min_side(w, d);
  vessel(p, opt_flag(opt, "round_pan"), {0.0, 0.48 * w, 0.48 * d, x0, y0, w, d, 0.1 * m},
         {0.0, 0.4 * w, 0.4 * d, x0 + 0.06 * w, y0 + 0.06 * d, 0.88 * w, 0.88 * d, 0.08 * m}, 0.0, 0.035 * m);
}

void _plan_vanity(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::int64_t doors = clamp_count(opt_int(opt, "doors"));
  const std::int64_t drawers = clamp_count(opt_int(opt, "drawers"));
  const bool basin = opt_flag(opt, "basin");
  const double m = min_side(w, d);
  PlWhite white(p);
  _pl_box(p, x0, y0, w, d, 0.05 * m);
  p.setBrush(Qt::NoBrush);
  // The fronts start below the basin when there is one, and close to the back edge otherwise.
  const double ty = basin ? y0 + 0.3 * d : y0 + 0.02 * d;
  const double bottom = y1 - 0.03 * d;
  // At least two fronts are shown, so a vanity with no doors or one door still gets a middle line.
  const std::int64_t n = std::max<std::int64_t>(2, doors);
  for (std::int64_t i = 1; i < n; ++i) {
    const double x = x0 + w * static_cast<double>(i) / static_cast<double>(n);
    _pl_ln(p, x, ty, x, bottom);
  }
  _pl_ln(p, x0 + 0.03 * w, ty, x1 - 0.03 * w, ty);
  const double bands = static_cast<double>(std::max<std::int64_t>(1, drawers));
  for (std::int64_t i = 0; i < drawers; ++i) {
    // Handles sit in the middle of equal bands between ty and bottom. With a basin, d = 500 and
    // two drawers, ty is -100 and bottom 235, so they fall at -16.25 and 151.25.
    const double yy = ty + (bottom - ty) * (static_cast<double>(i) + 0.5) / bands;
    _pl_ln(p, -0.08 * w, yy, 0.08 * w, yy);
  }
  if (basin) {
    // Spans 0.04 d to 0.30 d from y0, so its front just touches the line at ty.
    _pl_ell(p, 0.0, y0 + 0.17 * d, 0.36 * w, 0.13 * d);
    _pl_ell(p, 0.0, y0 + 0.12 * d, 0.05 * w, 0.05 * w);
  }
}

void _plan_vanity_mirror(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const bool mirror = opt_flag(opt, "mirror");
  // The fixed options replace the caller's: two doors, a basin and no drawers, whatever opt holds.
  // From opt this symbol reads only the mirror flag.
  _plan_vanity(p, x0, y0, x1, y1, w, d, main, acc, Value{{"doors", 2}, {"basin", true}, {"drawers", 0}}, nullptr);
  if (!mirror) return;
  // The guard inside _plan_vanity has already given the painter back, so the extra line needs its
  // own saved state and outline pen.
  PainterSave keep(p);
  sil_pen(p);
  _pl_ln(p, x0 + 0.04 * w, y0 + 0.02 * d, x1 - 0.04 * w, y0 + 0.02 * d);
}

void _plan_towel(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  // At least two bars are drawn, at 0.42 d and 0.66 d from y0; for d = 100 that is y = -8 and y =
  // 16.
  const std::int64_t bars = std::max<std::int64_t>(2, clamp_count(opt_int(opt, "bars")));
  PlWhite white(p);
  _pl_box(p, x0, y0, w, 0.3 * d, 1.5);
  p.setBrush(Qt::NoBrush);
  for (std::int64_t i = 0; i < bars; ++i) {
    const double y = y0 + d * (0.42 + 0.24 * static_cast<double>(i));
    _pl_ln(p, x0 + 0.06 * w, y, x1 - 0.06 * w, y);
  }
}

}  // namespace orvu::render
