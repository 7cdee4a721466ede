// Furniture plan symbols, second set: televisions, TV consoles and wall
// units, TV feature walls, wall art, switches and sockets, fans.

#include "render/sym_furniture2.h"

#include "base/num.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

using num::py_max;
using num::py_min;

// Plan symbols for televisions, consoles, feature walls, wall art, electrical plates and fans,
// each built from lines, boxes and circles placed as fractions of the item's box, so a symbol
// scales with its item. Two helpers turn options into bounded counts for the painters:
// tvwall_slats feeds the slat kind of _plan_tvwall, and elec_gangs feeds the switch kind of
// _plan_elec. A painter opens a PlOpen or PlWhite before its marks. Those using PlWhite draw the
// footprint themselves and then clear the brush, so that later paths stay unfilled. Pen changes
// come last because they hold for everything drawn after them.
SlatLines tvwall_slats(double x0, double w, std::int64_t slats) {
  SlatLines out;
  if (slats != 0) {
    out.n = std::min(slats, SYM_MARKS_MAX);
  } else {
    // The integer part of w / 110, never converted beyond the marks cap.
    const double q = w / 110.0;
    // The range test runs on the double, since casting a value too large for int64 is undefined. A
    // NaN width fails both comparisons and gives 0, which ends as 10 slats.
    const std::int64_t auto_n = q >= static_cast<double>(SYM_MARKS_MAX) ? SYM_MARKS_MAX
                                : q > 0.0                               ? static_cast<std::int64_t>(q)
                                                                        : 0;
    out.n = std::max<std::int64_t>(10, auto_n);
  }
  // Starts at 1 and stops before n because positions 0 and n are the panel's own sides. A negative
  // count given by the caller leaves drawn empty.
  for (std::int64_t i = 1; i < out.n; ++i) {
    const double xx = x0 + w * i / out.n;
    // Slats within 0.18 w of the middle are left out. For w = 2200 the automatic n is 20, so 1 to
    // 6 and 14 to 19 are kept and 7 to 13 are skipped.
    if (std::abs(xx - (x0 + w / 2.0)) > 0.18 * w) out.drawn.push_back(i);
  }
  return out;
}

std::int64_t elec_gangs(const Value& opt) {
  // Holds the count to 1..3: an option of 0 draws one gang and 5 draws three.
  return std::clamp<std::int64_t>(opt_trunc(opt, "n", SYM_MARKS_MAX), 1, 3);
}

// ---- Televisions ----

ORVU_SYM2_PAINTER(_plan_tv) {
  PlOpen state(p, x0 + 0.04 * w, y0, 0.92 * w, 0.42 * d, 2.0);
  _pl_box(p, x0 + 0.1 * w, y0 + 0.04 * d, 0.8 * w, 0.3 * d, 1.5);
  // Lies on the lower edge of the body, which takes only the first 0.42 of the depth.
  _pl_ln(p, x0 + 0.3 * w, y0 + 0.42 * d, x1 - 0.3 * w, y0 + 0.42 * d);
}

ORVU_SYM2_PAINTER(_plan_tv_console) {
  // Zero or negative counts become one drawer, which has no separator but still gets a handle on
  // each side.
  const std::int64_t N = std::max<std::int64_t>(1, opt_trunc(opt, "drawers", SYM_MARKS_MAX));
  const bool open_center = opt_flag(opt, "open_center"), tv = opt_flag(opt, "tv");
  PlOpen state(p, x0, y0, w, d, 0.1 * py_min(w, d));
  if (tv) _pl_box(p, x0 + 0.14 * w, y0 + 0.05 * d, 0.72 * w, 0.16 * d, 1.5);
  const double cw = 0.34 * w;
  // The centre section runs from 0.33 w to 0.67 w. The drawer lines below stop 0.03 w short of it
  // whether or not open_center draws its dividers.
  const double sx0 = x0 + (w - cw) / 2.0, sx1 = x1 - (w - cw) / 2.0;
  if (open_center) {
    _pl_ln(p, sx0, y0 + 0.26 * d, sx0, y1 - 0.08 * d);
    _pl_ln(p, sx1, y0 + 0.26 * d, sx1, y1 - 0.08 * d);
    _pl_box(p, sx0 + 0.06 * w, y0 + 0.34 * d, cw - 0.12 * w, 0.46 * d, 1.5);
  }
  for (std::int64_t i = 1; i < N; ++i) {
    // N drawers share the depth from 0.3 d to 0.92 d, with N - 1 separators between them. For N =
    // 2 the separator falls at 0.61 d.
    const double yy = y0 + 0.3 * d + 0.62 * d * i / N;
    _pl_ln(p, x0 + 0.04 * w, yy, sx0 - 0.03 * w, yy);
    _pl_ln(p, sx1 + 0.03 * w, yy, x1 - 0.04 * w, yy);
  }
  for (std::int64_t i = 0; i < N; ++i) {
    // The half step puts each handle in the middle of its drawer: 0.455 d and 0.765 d for N = 2.
    const double yy = y0 + 0.3 * d + 0.62 * d * (i + 0.5) / N;
    for (double xx : {x0 + 0.1 * w, x1 - 0.1 * w}) _pl_ln(p, xx - 0.045 * w, yy, xx + 0.045 * w, yy);
  }
}

ORVU_SYM2_PAINTER(_plan_tv_wall) {
  PlWhite state(p);
  const double bg = py_max(0.16 * d, 5.0);
  // The panel wants 0.46 d and at least 18, but must leave 1 free before the box's far edge, with
  // 6 as the last floor. For d = 400, bg is 64 and th is 184; for d = 20, bg is 5 and th is cut
  // from 18 to 14.
  const double th = py_min(py_max(0.46 * d, 18.0), py_max(d - bg - 1.0, 6.0));
  p.drawPath(_rr(x0 + 0.02 * w, y0 + bg, 0.96 * w, th, 2.0));
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0 + 0.02 * w, y0 + bg, x1 - 0.02 * w, y0 + bg);
  _pl_ln(p, x0 + 0.02 * w, y0 + bg + th, x1 - 0.02 * w, y0 + bg + th);
  _pl_ln(p, x0 + w / 2.0, y0 + bg, x0 + w / 2.0, y0 + bg + th);
  sil_pen(p, true);
  _pl_ln(p, x0 + 0.14 * w, y0 + 0.45 * bg, x1 - 0.14 * w, y0 + 0.45 * bg);
}

// ---- TV feature walls and wall art ----

ORVU_SYM2_PAINTER(_plan_tvwall) {
  const std::string kind = opt_text(opt, "kind");
  const std::int64_t slats = opt_trunc(opt, "slats", SYM_MARKS_MAX);
  const bool glow = opt_flag(opt, "glow"), curve = opt_flag(opt, "curve");
  PlWhite state(p);
  p.drawPath(_rr(x0, y0, w, d, 0.05 * py_min(w, d)));
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0 + 0.01 * w, y0, x1 - 0.01 * w, y0);
  if (curve) {
    // Bounded by both sides of the box, so the rounded corner fits a shallow wall as well as a
    // short one.
    const double r = py_min(0.9 * d, 0.05 * w);
    QPainterPath path;
    path.moveTo(x1 - r, y1);
    // Qt measures angles counter-clockwise from three o'clock, so 270 is the bottom of the circle,
    // exactly where moveTo put the pen. The sweep of 90 ends on the right edge, and the line then
    // climbs to y0.
    path.arcTo(QRectF(x1 - 2 * r, y1 - 2 * r, 2 * r, 2 * r), 270, 90);
    path.lineTo(x1, y0);
    p.drawPath(path);
  }
  if (kind == "slat") {
    const SlatLines s = tvwall_slats(x0, w, slats);
    for (std::int64_t i : s.drawn) {
      // Must stay the same formula as the one tvwall_slats filters with, and use its s.n rather
      // than the raw option, which may be 0 for automatic or above the cap.
      const double xx = x0 + w * i / s.n;
      _pl_ln(p, xx, y0 + 0.06 * d, xx, y1 - 0.1 * d);
    }
  } else if (kind == "marble") {
    for (double sx : {0.26, 0.74}) {
      _pl_box(p, x0 + w * sx - 0.045 * w, y0 + 0.05 * d, 0.09 * w, 0.92 * d, 1.0);
      _pl_ln(p, x0 + w * sx, y0 + 0.1 * d, x0 + w * sx, y1 - 0.06 * d);
    }
  } else if (kind == "storage") {
    // Two blocks, 0.02 to 0.48 and 0.52 to 0.98 of the width, mirror each other about the middle.
    // The two inner lines cut each into thirds.
    for (double sx : {0.02, 0.52}) {
      _pl_box(p, x0 + w * sx, y0 + 0.06 * d, 0.46 * w, 0.88 * d, 1.5);
      for (int i = 1; i <= 2; ++i) {
        const double xx = x0 + w * (sx + 0.46 * i / 3.0);
        _pl_ln(p, xx, y0 + 0.1 * d, xx, y1 - 0.1 * d);
      }
    }
  } else if (kind == "vitrine") {
    // The pair spans 0.3 to 0.455 and 0.545 to 0.7 of the width, so it too is symmetric; three
    // lines cut each one into quarters.
    for (double sx : {0.3, 0.545}) {
      _pl_box(p, x0 + w * sx, y0 + 0.06 * d, 0.155 * w, 0.88 * d, 1.0);
      for (int i = 1; i <= 3; ++i) {
        const double xx = x0 + w * (sx + 0.155 * i / 4.0);
        _pl_ln(p, xx, y0 + 0.1 * d, xx, y1 - 0.1 * d);
      }
    }
  } else if (kind == "frame") {
    for (double sx : {0.02, 0.94}) _pl_box(p, x0 + w * sx, y0 + 0.04 * d, 0.04 * w, 0.94 * d, 1.5);
    // These start and end at 0.06 w from the sides, where the inner edges of the two uprights are.
    for (double zz : {0.34, 0.58, 0.8}) _pl_ln(p, x0 + 0.06 * w, y0 + d * zz, x1 - 0.06 * w, y0 + d * zz);
  } else if (kind == "arch") {
    const double aw = 0.4 * w;
    QPainterPath path;
    path.moveTo(x0 + w / 2.0 - aw, y1 - 0.3 * d);
    // The ellipse is centred on the height of the moveTo point. Starting at 180, its left end, a
    // sweep of -180 passes over the top to the right end. For w = 2000 the arch is 1600 wide and
    // rises 400.
    path.arcTo(QRectF(x0 + w / 2.0 - aw, y1 - 0.3 * d - 0.5 * aw, 2 * aw, aw), 180, -180);
    p.drawPath(path);
  } else {
    // Kinds not matched above, stone among them, get two plain joints; stone also gets the low box
    // further down.
    for (double sx : {0.32, 0.68}) _pl_ln(p, x0 + w * sx, y0 + 0.08 * d, x0 + w * sx, y1 - 0.08 * d);
  }
  _pl_box(p, x0 + 0.24 * w, y0 + 0.1 * d, 0.52 * w, 0.28 * d, 1.0);
  if (kind == "stone" || kind == "marble") _pl_box(p, x0 + 0.04 * w, y0 + 0.55 * d, 0.92 * w, 0.42 * d, 1.5);
  if (glow) {
    sil_pen(p, true);
    _pl_ln(p, x0 + 0.05 * w, y1 - 0.06 * d, x1 - 0.05 * w, y1 - 0.06 * d);
  }
}

ORVU_SYM2_PAINTER(_plan_art) {
  const std::int64_t N = std::max<std::int64_t>(1, opt_trunc(opt, "panels", SYM_MARKS_MAX));
  const bool canvas = opt_flag(opt, "canvas");
  PlWhite state(p);
  // The radius shrinks with the depth for thin frames: d = 4 gives 1.2 instead of 2.
  p.drawPath(_rr(x0, y0, w, d, py_min(2.0, 0.3 * d)));
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0, y0 + 0.02 * d, x1, y0 + 0.02 * d);
  if (canvas)
    _pl_ln(p, x0 + 0.02 * w, y0 + 0.5 * d, x1 - 0.02 * w, y0 + 0.5 * d);
  else
    _pl_box(p, x0 + 0.03 * w, y0 + 0.28 * d, 0.94 * w, 0.44 * d, 1.0);
  for (std::int64_t i = 1; i < N; ++i) {
    const double xx = x0 + w * i / N;
    _pl_ln(p, xx, y0 + 0.06 * d, xx, y1 - 0.06 * d);
  }
}

// ---- Switches, sockets and fans ----

ORVU_SYM2_PAINTER(_plan_elec) {
  const std::string kind = opt_text(opt, "kind");
  // Only switches read the gang count.
  const std::int64_t n = kind == "switch" ? elec_gangs(opt) : 1;
  PlWhite state(p);
  p.drawPath(_rr(x0, y0, w, d, 0.3 * py_min(w, d)));
  p.setBrush(Qt::NoBrush);
  const double ey = y0 + py_max(1.0, 0.18 * d);
  _pl_ln(p, x0, ey, x1, ey);
  const double ax0 = x0 + 0.24 * w, ax1 = x1 - 0.24 * w, cy = y0 + 0.64 * d, dh = py_max(1.2, 0.22 * d);
  if (kind == "switch") {
    for (std::int64_t i = 0; i < n; ++i) {
      // Gangs are centred in equal shares of the span between ax0 and ax1. Three of them fall at
      // about 0.327, 0.5 and 0.673 of the width.
      const double xx = ax0 + (ax1 - ax0) * (i + 0.5) / n;
      _pl_ln(p, xx - 0.055 * w, cy - dh, xx + 0.055 * w, cy + dh);
    }
  } else if (kind == "sock") {
    _pl_ln(p, ax0, cy, ax1, cy);
    // The filled body is painted after the line so that it covers the line's middle. The brush is
    // cleared again right after it.
    p.setBrush(QColor(120, 120, 122));
    p.drawPath(_rr((x0 + x1) / 2 - 0.11 * w, cy - dh, 0.22 * w, 2 * dh, 0.08 * py_min(w, d)));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setBrush(QColor(86, 86, 88));
    p.drawPath(_rr((x0 + x1) / 2 - 0.1 * w, cy - dh, 0.2 * w, 2 * dh, 0.1 * py_min(w, d)));
    p.setBrush(Qt::NoBrush);
  }
}

ORVU_SYM2_PAINTER(_plan_fan) {
  const std::string kind = opt_text(opt, "kind");
  PlWhite state(p);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  if (kind == "tower") {
    p.drawPath(_rr(x0, y0, w, d, 0.28 * py_min(w, d)));
    p.setBrush(Qt::NoBrush);
    _pl_box(p, x0 + 0.2 * w, y0 + 0.18 * d, 0.6 * w, 0.56 * d, 0.1 * py_min(w, d));
    // A tower has no round head, so it leaves before the circles and spokes.
    return;
  }
  if (kind == "wall") _pl_ln(p, x0, y0 + 0.06 * d, x1, y0 + 0.06 * d);
  // The radius follows the shorter side, keeping the head inside the box. In a box of 400 by 400
  // it is 136 for a desk fan and 184 for the others.
  const double r = (kind == "desk" ? 0.34 : 0.46) * py_min(w, d);
  sym_circle(p, cx, cy, r);
  p.setBrush(Qt::NoBrush);
  sym_circle(p, cx, cy, 0.3 * r);
  // Each line is a full diameter, so three angles 60 degrees apart make six spokes.
  for (double deg : {0.0, 60.0, 120.0}) {
    const double a = deg * std::numbers::pi / 180.0, dx = std::cos(a), dy = std::sin(a);
    _pl_ln(p, cx - dx * r, cy - dy * r, cx + dx * r, cy + dy * r);
  }
  if (kind == "desk") sym_circle(p, cx, cy, 0.62 * r);
}

}  // namespace orvu::render
