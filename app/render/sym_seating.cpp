// Seating, tables and table-top decor: sofas, chairs, plain tables, coffee
// tables, fruit baskets and flowers. Backs lie along the y0 side.

#include "base/num.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::render {

namespace {

double min_side(double w, double d) { return num::py_min(w, d); }

double rad(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

void _plan_sofa(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  // Options are read before the guard opens, so one of the wrong kind throws with nothing drawn.
  // The clamp bounds the seat loop below; one seat or fewer gives no dividing line.
  const std::int64_t seats = clamp_count(opt_int(opt, "seats"));
  const bool arms = opt_flag(opt, "arms"), round_back = opt_flag(opt, "round_back");
  const double back = opt_num(opt, "back"), arm = opt_num(opt, "arm");
  const double m = min_side(w, d);
  PlOpen open(p, x0, y0, w, d);
  // Without arms this is 0, so the seat, the back and the rounded arc all take their full width
  // from the same expressions.
  const double aw = arms ? arm * w : 0.0;
  const double by = y0 + back * d, sx0 = x0 + aw, sx1 = x1 - aw;
  _pl_box(p, sx0, by, sx1 - sx0, y1 - by, 0.04 * m);
  for (std::int64_t i = 1; i < seats; ++i) {
    // With w = 2100, arm = 0.1 and three seats, the seat runs from -840 to 840 and the lines fall
    // at -280 and 280.
    const double xx = sx0 + (sx1 - sx0) * static_cast<double>(i) / static_cast<double>(seats);
    _pl_ln(p, xx, by, xx, y1);
  }
  // The back panel starts 0.02 d below y0 and ends 0.03 d before the seat. For d = 900 and back =
  // 0.3 it spans 18 to 243 from y0, with the seat starting at 270.
  _pl_box(p, sx0, y0 + 0.02 * d, sx1 - sx0, (back - 0.05) * d, 0.04 * m);
  if (arms) {
    for (double x : {x0 + aw, x1 - aw}) _pl_ln(p, x, y0 + 0.3 * back * d, x, y1 - 0.04 * d);
  }
  // A sweep of 2880 sixteenths is 180 degrees, the upper half of the ellipse, whose top rises 0.03
  // d beyond y0.
  if (round_back) p.drawArc(QRectF(x0 + 0.4 * aw, y0 - 0.03 * d, w - 0.8 * aw, 1.5 * back * d), 0, 2880);
}

void _plan_chair(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const bool arms = opt_flag(opt, "arms"), round_seat = opt_flag(opt, "round_seat");
  const bool rocker = opt_flag(opt, "rocker"), stool = opt_flag(opt, "stool");
  const double back = opt_num(opt, "back");
  const double m = min_side(w, d);
  PlWhite white(p);
  // A round seat is complete after two ellipses, so the arm, stool and rocker flags have no effect
  // on it. The back option is read before this point and must be a number even here.
  if (round_seat) {
    const double r = 0.48 * m, cy = y0 + 0.52 * d;
    _pl_ell(p, 0.0, cy, r, 0.94 * r);
    p.setBrush(Qt::NoBrush);
    _pl_ell(p, 0.0, cy, 0.6 * r, 0.56 * r);
    return;
  }
  p.drawPath(_rr(x0, y0, w, d, 0.11 * m));
  p.setBrush(Qt::NoBrush);
  const double by = y0 + back * d;
  _pl_ln(p, x0 + 0.06 * w, by, x1 - 0.06 * w, by);
  _pl_box(p, x0 + 0.1 * w, y0 + 0.03 * d, 0.8 * w, (back - 0.06) * d, 0.07 * m);
  // Each pair keeps the seat centred, since a + c / 2 is 0.5 both times; change the two together.
  // The narrower pair leaves room for the arm lines at 0.09 w.
  const double a = arms ? 0.14 : 0.08, c = arms ? 0.72 : 0.84;
  // The back fraction cancels out of the lower edge, which always lands at y0 + 0.93 d.
  _pl_box(p, x0 + a * w, by + 0.05 * d, c * w, (1 - back - 0.12) * d, 0.08 * m);
  if (arms) {
    for (double x : {x0 + 0.09 * w, x1 - 0.09 * w}) _pl_ln(p, x, by, x, y1 - 0.06 * d);
  }
  if (stool) _pl_box(p, x0 + 0.16 * w, y0 + 0.1 * d, 0.68 * w, 0.8 * d, 0.3 * m);
  if (rocker) {
    // Runners are centred 0.52 w from the middle and 0.06 w wide, so they span 0.49 w to 0.55 w
    // and stick out past the sides of the box.
    for (int s : {-1, 1}) _pl_box(p, s * 0.52 * w - 0.03 * w, y0 + 0.1 * d, 0.06 * w, 0.86 * d, 0.03 * w);
  }
}

void _plan_table(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const bool round_top = opt_flag(opt, "round_top"), legs = opt_flag(opt, "legs");
  const double apron = opt_num(opt, "apron");
  const double m = min_side(w, d);
  PlWhite white(p);
  if (round_top) {
    const double r = 0.48 * m;
    _pl_ell(p, 0.0, 0.0, r, r);
    p.setBrush(Qt::NoBrush);
    _pl_ell(p, 0.0, 0.0, 0.9 * r, 0.9 * r);
    return;
  }
  p.drawPath(_rr(x0, y0, w, d, 0.05 * m));
  p.setBrush(Qt::NoBrush);
  // The apron is a fraction of each side: 0.05 on a 1200 by 800 table insets by 60 and 40 and
  // leaves 1080 by 720.
  _pl_box(p, x0 + apron * w, y0 + apron * d, (1 - 2 * apron) * w, (1 - 2 * apron) * d, 0.04 * m);
  if (!legs) return;
  const double lw = 0.07 * w, ld = 0.07 * d;
  // Each leg stands 10% in from its corner. A box is given by its upper left corner, so the legs
  // on the x1 and y1 sides also subtract their own size.
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      _pl_box(p, sx < 0 ? x0 + 0.1 * w : x1 - 0.1 * w - lw, sy < 0 ? y0 + 0.1 * d : y1 - 0.1 * d - ld, lw, ld);
}

void _plan_coffee(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::string kind = opt_text(opt, "kind");
  const double hw = w / 2.0, hd = d / 2.0, m = min_side(w, d);
  // These two kinds have round white bases, so they open with PlWhite; the others start from the
  // rounded footprint that PlOpen draws.
  if (kind == "tripod" || kind == "double") {
    PlWhite white(p);
    if (kind == "tripod") {
      _pl_ell(p, 0.0, 0.0, hw, hd);
      p.setBrush(Qt::NoBrush);
      _pl_ell(p, 0.0, 0.0, 0.955 * hw, 0.955 * hd);
      _pl_ell(p, 0.0, 0.0, 0.42 * hw, 0.42 * hd);
      for (int i = 0; i < 3; ++i) {
        // Marks at 90, 210 and 330 degrees; with y down, the first points towards y1.
        const double a = rad(90.0 + 120.0 * i), c = std::cos(a), s = std::sin(a);
        _pl_ln(p, 0.7 * hw * c, 0.7 * hd * s, 0.86 * hw * c, 0.86 * hd * s);
      }
    } else {
      const double a = -0.28 * hw, b = 0.4 * hw;
      _pl_ell(p, a, a, 0.58 * hw, 0.58 * hd);
      // Dropping the brush before the second disc lets the outline of the first one show through
      // where they overlap.
      p.setBrush(Qt::NoBrush);
      _pl_ell(p, a, a, 0.48 * hw, 0.48 * hd);
      _pl_ell(p, b, b, 0.42 * hw, 0.42 * hd);
    }
    return;
  }
  PlOpen open(p, x0, y0, w, d, m * 0.05);
  if (kind == "nest") {
    const double tables[2][3] = {{-0.2 * w, -0.2 * d, 0.71 * w}, {0.47 * w, 0.47 * d, 0.53 * w}};
    for (const auto& [cx, cy, s] : tables) {
      _pl_box(p, cx - s / 2, cy - s / 2, s, s, 0.1 * s);
      // Feet are 7.5% of the table side, with centres 46 mm in from its edges. For w = 1000 the
      // larger table is 710 wide, so its feet sit 309 from its centre and measure about 53.
      const double f = 0.075 * s;
      for (int sx : {-1, 1})
        for (int sy : {-1, 1})
          _pl_box(p, cx + sx * (s / 2 - 46) - f / 2, cy + sy * (s / 2 - 46) - f / 2, f, f, 0.3 * f);
    }
    return;
  }
  if (kind == "glass") {
    const double t = 0.035 * w;
    _pl_box(p, x0 + t, y0 + 0.035 * d, w - 2 * t, 0.93 * d, m * 0.03);
    _pl_box(p, x0 + 2.5 * t, y0 + 2.0 * t, w - 5 * t, d - 4 * t, m * 0.02);
    return;
  }
  // Every kind not handled above gets this inner top and four feet, an unknown word included;
  // "rect" and "drawer" then add dashed lines.
  _pl_box(p, x0 + 0.055 * w, y0 + 0.09 * d, 0.89 * w, 0.82 * d, m * 0.04);
  const double lw = 0.055 * w, lh = 0.075 * d;
  for (double x : {x0 + 0.058 * w, x1 - 0.058 * w - lw})
    for (double y : {y0 + 0.115 * d, y1 - 0.115 * d - lh}) _pl_box(p, x, y, lw, lh, 0.35 * lw);
  if (kind == "rect") {
    // The dashed pen stays on for the rest of the symbol and is undone by the restore of the
    // guard.
    sil_pen(p, true);
    _pl_box(p, x0 + 0.062 * w, y0 + 0.125 * d, 0.876 * w, 0.75 * d, m * 0.03);
  } else if (kind == "drawer") {
    sil_pen(p, true);
    _pl_ln(p, x0 + 0.09 * w, y0 + 0.3 * d, x1 - 0.09 * w, y0 + 0.3 * d);
    _pl_ln(p, x0 + 0.2 * w, y0 + 0.52 * d, x1 - 0.2 * w, y0 + 0.52 * d);
  }
}

void _plan_fruit_basket(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::string kind = opt_text(opt, "kind");
  const double rx = w / 2.0, ry = d / 2.0, m = min_side(w, d);
  PlWhite white(p);
  if (kind == "tray") {
    p.drawPath(_rr(x0, y0, w, d, m * 0.16));
    p.setBrush(Qt::NoBrush);
    _pl_box(p, x0 + 0.065 * w, y0 + 0.09 * d, 0.87 * w, 0.82 * d, m * 0.14);
  } else {
    // Any word other than "tray" is drawn as an oval basket, and an unknown one gets just the rim
    // and the 0.7 inner ring.
    const bool woven = kind == "rattan" || kind == "bamboo";
    _pl_ell(p, 0.0, 0.0, rx, ry);
    p.setBrush(Qt::NoBrush);
    const double k = woven ? 0.86 : 0.7;
    _pl_ell(p, 0.0, 0.0, k * rx, k * ry);
    if (kind == "iron") {
      _pl_ell(p, 0.0, 0.0, 0.52 * rx, 0.52 * ry);
      for (int i = 0; i < 3; ++i) {
        const double a = rad(30.0 + 120.0 * i), c = std::cos(a), s = std::sin(a);
        _pl_ln(p, 0.9 * rx * c, 0.9 * ry * s, 0.62 * rx * c, 0.62 * ry * s);
      }
    }
    if (woven) _pl_ln(p, -0.82 * rx, -0.82 * ry, 0.82 * rx, 0.82 * ry);
  }
  // Rows hold centre x, centre y and radius as fractions of the half sizes, so fruits stretch with
  // the basket. At 400 by 300 the first is centred on (-60, -24) with radii 32 and 24. The brush
  // is off in both branches by now, so overlapping outlines all show.
  const double fruits[3][3] = {{-0.3, -0.16, 0.16}, {0.26, -0.22, 0.15}, {0.0, 0.28, 0.17}};
  for (const auto& [fx, fy, fr] : fruits) _pl_ell(p, fx * rx, fy * ry, fr * rx, fr * ry);
}

namespace {

struct FlowerLook {
  const char* kind;
  // Radius of the outer disc as a fraction of half the shorter side.
  double s;
  int petals;  // 0: stems instead
};

constexpr FlowerLook FLOWERS[] = {{"lily", 0.92, 6},   {"tulip", 0.84, 3}, {"rose", 0.78, 5},
                                  {"dried", 0.98, 8},  {"branch", 0.8, 0}, {"daisy", 1.0, 7}};

}  // namespace

void _plan_flower(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const std::string kind = opt_text(opt, "kind");
  // Kept as it is when the kind matches no row: a disc of 0.9 with six petals.
  FlowerLook look{"", 0.9, 6};
  for (const FlowerLook& f : FLOWERS)
    if (kind == f.kind) look = f;
  const double r = min_side(w, d) / 2.0;
  PlWhite white(p);
  _pl_ell(p, 0.0, 0.0, r * look.s, r * look.s);
  p.setBrush(Qt::NoBrush);
  _pl_ell(p, 0.0, 0.0, r * look.s * 0.72, r * look.s * 0.72);
  if (look.petals == 0) {
    for (int i = 0; i < 3; ++i) {
      const double a = rad(70.0 + 120.0 * i);
      _pl_ln(p, 0.0, 0.0, 0.96 * r * std::cos(a), 0.96 * r * std::sin(a));
    }
    return;
  }
  for (int i = 0; i < look.petals; ++i) {
    // The floating 360.0 keeps petal counts such as 7 from truncating the angle. Six petals fall
    // at 15, 75, 135 degrees and so on, and each reaches out to 0.78 r.
    const double a = rad(360.0 * i / look.petals + 15.0);
    _pl_ell(p, 0.52 * r * std::cos(a), 0.52 * r * std::sin(a), 0.26 * r, 0.26 * r);
  }
  _pl_ell(p, 0.0, 0.0, 0.2 * r, 0.2 * r);
}

}  // namespace orvu::render
