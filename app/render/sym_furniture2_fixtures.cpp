// Furniture plan symbols, second set: air conditioners, security cameras,
// shower poles and heads, shower enclosures. The enclosure is the one symbol
// drawn with pens of millimetre widths, so its walls and glass scale with it.

#include "render/sym_furniture2.h"

#include "base/num.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace orvu::render {

using num::py_max;
using num::py_min;

namespace {

// Draws fixture symbols straight onto the caller's painter, with positions and sizes taken as
// fractions of the item's box. Each painter reads its options, then picks a branch by text; for
// the kinds of air conditioner, camera and enclosure, an unknown text gets a default drawing.
// Order matters throughout: filled shapes come first, and the brush is cleared before the detail
// lines so that later closed shapes do not paint over earlier ones. No data passes between
// painters, and the enclosure hands its doors to a helper that changes the pen.
const QColor WHITE(255, 255, 255);
const QColor GREY(120, 120, 122);
const QColor LENS(86, 86, 88);

}  // namespace

// ---- Air conditioners ----

ORVU_SYM2_PAINTER(_plan_ac) {
  const std::string kind = opt_text(opt, "kind");
  PlWhite state(p);
  // Round parts and insets use the smaller side, so they keep their proportions and fit on a long
  // box: 800 by 300 gives m = 300 and a floor unit radius of 144.
  const double m = py_min(w, d), cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  if (kind == "floor") {
    const double r = 0.48 * m;
    sym_circle(p, cx, cy, r);
    p.setBrush(Qt::NoBrush);
    sym_circle(p, cx, cy, 0.72 * r);
  } else if (kind == "cassette") {
    p.drawPath(_rr(x0, y0, w, d, 0.04 * m));
    p.setBrush(Qt::NoBrush);
    // The same inset on both axes keeps the border even. On a 600 by 600 box it is 66, which
    // leaves an inner panel of 468.
    const double i = 0.11 * m;
    _pl_box(p, x0 + i, y0 + i, w - 2 * i, d - 2 * i, 1.0);
    p.setBrush(GREY);
    p.drawPath(_rr(cx - 0.12 * w, cy - 0.12 * d, 0.24 * w, 0.24 * d, 2.0));
    p.setBrush(Qt::NoBrush);
  } else if (kind == "duct") {
    p.drawPath(_rr(x0, y0, w, d, 0.12 * m));
    p.setBrush(Qt::NoBrush);
    _pl_ln(p, x0 + 0.04 * w, y0 + 0.3 * d, x1 - 0.04 * w, y0 + 0.3 * d);
    _pl_ln(p, x0 + 0.04 * w, y1 - 0.3 * d, x1 - 0.04 * w, y1 - 0.3 * d);
  } else if (kind == "outdoor") {
    p.drawPath(_rr(x0, y0, w, d, 0.08 * m));
    p.setBrush(Qt::NoBrush);
    // The cross lines reuse r, so they end exactly on the circle; changing the radius moves both
    // together.
    const double r = 0.38 * m;
    sym_circle(p, cx, cy, r);
    _pl_ln(p, cx - r, cy, cx + r, cy);
    _pl_ln(p, cx, cy - r, cx, cy + r);
    sym_circle(p, cx, cy, 0.16 * r);
    p.setBrush(GREY);
    sym_circle(p, x1 - 0.1 * w, y0 + 0.16 * d, 0.045 * m);
    p.setBrush(Qt::NoBrush);
  } else {
    p.drawPath(_rr(x0, y0, w, d, 0.08 * m));
    p.setBrush(Qt::NoBrush);
    // The window unit is tested inside the default branch because both share the outer outline.
    // Its slats stop at 0.6 of the width, clear of the side panel that starts at 0.66.
    if (kind == "window") {
      for (double t : {0.3, 0.5, 0.7}) _pl_ln(p, x0 + 0.08 * w, y0 + t * d, x0 + 0.6 * w, y0 + t * d);
      _pl_box(p, x0 + 0.66 * w, y0 + 0.24 * d, 0.26 * w, 0.52 * d, 1.0);
    } else {
      _pl_box(p, x0 + 0.16 * w, y0 + 0.2 * d, 0.68 * w, 0.6 * d, 1.0);
    }
  }
}

// ---- Security cameras ----

ORVU_SYM2_PAINTER(_plan_cam) {
  const std::string kind = opt_text(opt, "kind");
  PainterSave state(p);
  sil_pen(p);
  const double cx = (x0 + x1) / 2, wall_y = y0 + 0.05 * d;
  _pl_ln(p, x0 + 0.15 * w, wall_y, x1 - 0.15 * w, wall_y);
  const double apex_y = (kind == "ptz" || kind == "twin") ? y1 - 0.12 * d : y1 - 0.2 * d;
  // The view cone is meant to reach far outside the box. For a 100 by 100 item ray is 340, and 45
  // degrees to each side puts the far corners about 240 sideways and 240 beyond the apex.
  const double ray = 3.4 * py_max(w, d), half = 45.0 * std::numbers::pi / 180.0;
  const QPolygonF cone({QPointF(cx, apex_y),
                        QPointF(cx - ray * std::sin(half), apex_y + ray * std::cos(half)),
                        QPointF(cx + ray * std::sin(half), apex_y + ray * std::cos(half))});
  // A zero-width pen is cosmetic in Qt, so the dashed edge stays one pixel wide at any zoom.
  QPen cone_pen(QColor(38, 168, 96, 150), 0);
  cone_pen.setStyle(Qt::DashLine);
  p.setPen(cone_pen);
  p.setBrush(QColor(38, 168, 96, 26));
  p.drawPolygon(cone);
  // Sets the symbol pen again after the cone; otherwise the body would be outlined in dashed
  // green.
  sil_pen(p);
  p.setBrush(WHITE);
  // The stem runs to the apex and is drawn before the white body, which then hides its end.
  _pl_ln(p, cx, wall_y, cx, apex_y);
  const double r = 0.42 * py_min(w, d);
  if (kind == "panel") {
    p.drawPath(_rr(cx - r, apex_y - r, 2 * r, 2 * r, 0.4 * r));
  } else if (kind == "twin") {
    // The two heads overlap, since their centres are 1.1 r apart and each radius is 0.62 r. The
    // right one is drawn second and covers part of the left one's edge.
    for (int sx : {-1, 1}) sym_circle(p, cx + sx * 0.55 * r, apex_y, 0.62 * r);
  } else {
    sym_circle(p, cx, apex_y, r);
  }
  p.setBrush(Qt::NoBrush);
  if (kind == "fisheye")
    sym_circle(p, cx, apex_y, 0.55 * r);
  else if (kind == "ptz")
    p.drawPath(_rr(cx - 0.7 * r, apex_y - 1.7 * r, 1.4 * r, 1.1 * r, 0.2 * r));
  // The lens goes on last so that neither the body fill nor the inner ring or bracket covers it.
  p.setBrush(LENS);
  if (kind == "twin") {
    for (int sx : {-1, 1}) sym_circle(p, cx + sx * 0.55 * r, apex_y, 0.2 * r);
  } else {
    sym_circle(p, cx, apex_y, 0.22 * r);
  }
  p.setBrush(Qt::NoBrush);
}

// ---- Shower poles and heads ----

ORVU_SYM2_PAINTER(_plan_pole) {
  const bool spray = opt_flag(opt, "spray");
  const std::string head = opt_text(opt, "head");
  PlWhite state(p);
  const double m = py_min(w, d);
  // The lower bound of 8 keeps the pole visible on small items: with m = 20 the fraction gives 6,
  // so 8 is used.
  const double r = py_max(0.3 * m, 8.0), cy = y0 + 0.62 * d;
  // The pole and heads sit at x = 0, not at the middle of x0 and x1, so the box has to be centred
  // on the local origin in x.
  sym_circle(p, 0.0, cy, r);
  p.setBrush(Qt::NoBrush);
  const std::string hd = head.empty() ? std::string("round") : head;
  // The connecting line runs from the pole's edge to the ring's edge. With w = 200, d = 600 and y0
  // = 0, the ring's edge is at 196 and the pole's at 312.
  const auto top_ring = [&] {
    const double rr = 0.44 * m;
    sym_circle(p, 0.0, y0 + 0.18 * d, rr);
    _pl_ln(p, 0.0, cy - r, 0.0, y0 + 0.18 * d + rr);
  };
  // A concealed head shows its wall line even without spray; only the riser depends on the flag,
  // and it gets the plain pen back first.
  if (hd == "concealed") {
    sil_pen(p, true);
    _pl_ln(p, x0 + 0.06 * w, y0 + 0.08 * d, x1 - 0.06 * w, y0 + 0.08 * d);
    if (spray) {
      sil_pen(p);
      _pl_ln(p, 0.0, cy - r, 0.0, y0 + 0.08 * d);
    }
  } else if (hd == "square") {
    // Without spray a square head leaves just the pole circle; the bar below does the same.
    if (!spray) return;
    const double rr = 0.44 * m, hc = y0 + 0.18 * d;
    p.drawRect(QRectF(-rr, hc - rr, 2.0 * rr, 2.0 * rr));
    p.drawRect(QRectF(-0.8 * rr, hc - 0.8 * rr, 1.6 * rr, 1.6 * rr));
    _pl_ln(p, 0.0, cy - r, 0.0, hc + rr);
  } else if (hd == "bar") {
    if (!spray) return;
    const double rr = 0.44 * m, hc = y0 + 0.18 * d, bw = 0.94 * w, bd = 0.62 * rr;
    _pl_box(p, -bw / 2.0, hc - bd / 2.0, bw, bd, 0.28 * bd);
    _pl_ln(p, -0.4 * bw, hc, 0.4 * bw, hc);
    for (int sx : {-1, 1}) _pl_ln(p, sx * bw * 0.44, hc - 0.55 * bd, sx * bw * 0.44, hc + 0.55 * bd);
    _pl_ln(p, 0.0, cy - r, 0.0, hc);
  } else if (spray) {  // `round` and every head not named above
    top_ring();
  }
}

// ---- Shower enclosures ----

namespace {

// One glass door: a strip `gap` thick on the segment a-b, outlined `width`
// mm wide (0.55 of it unframed), with heavier end caps when framed. Leaves
// its last pen and no brush set.
void _shower_door(QPainter& p, double ax, double ay, double bx, double by, double width, bool framed = true,
                  double gap = 0.0) {
  const double dx = bx - ax, dy = by - ay;
  // Coinciding ends would divide by zero; with L = 1 the normal is zero and the strip shrinks to a
  // point.
  double L = std::hypot(dx, dy);
  if (L == 0.0) L = 1.0;
  // Half the gap goes to each side of the segment. From (0, 0) to (100, 0) with gap 10 the normal
  // is (0, 5), so the strip spans -5 to 5.
  const double nx = -dy / L * (gap / 2.0), ny = dx / L * (gap / 2.0);
  p.setPen(QPen(_SIL_LINE, py_max(width * (framed ? 1.0 : 0.55), 0.0)));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(QPolygonF({QPointF(ax + nx, ay + ny), QPointF(bx + nx, by + ny), QPointF(bx - nx, by - ny),
                           QPointF(ax - nx, ay - ny)}));
  if (framed) {
    // The added 0.6 keeps caps visibly heavier on thin lines: width 0.4 gives 1.0 rather than 0.6,
    // while width 2 gives 3.
    p.setPen(QPen(_SIL_LINE, py_max(1.5 * width, width + 0.6)));
    _pl_ln(p, ax + nx, ay + ny, ax - nx, ay - ny);
    _pl_ln(p, bx + nx, by + ny, bx - nx, by - ny);
  }
}

}  // namespace

ORVU_SYM2_PAINTER(_plan_shower_corner) {
  const std::string kind = opt_text(opt, "kind");
  const bool glass_arc = opt_flag(opt, "glass_arc"), frameless = opt_flag(opt, "frameless"),
             dark = opt_flag(opt, "dark");
  PlWhite state(p);
  const double m = py_min(w, d);
  // Pen widths follow the smaller side, with lower limits for small trays. At 900 by 900 the inset
  // is 81, the wall 40.5 and the glass 18.
  const double inset = 0.09 * m, wall_lw = py_max(0.045 * m, 1.0), glass_lw = py_max(0.02 * m, 0.4);
  const double dark_lw = dark ? 1.8 * wall_lw : wall_lw;
  const auto pen = [&](double width) { p.setPen(QPen(_SIL_LINE, width)); };
  p.drawPath(_rr(x0, y0, w, d, 0.06 * m));
  p.setBrush(Qt::NoBrush);
  pen(glass_lw);
  p.drawPath(_rr(x0 + inset, y0 + inset, w - 2 * inset, d - 2 * inset, 0.05 * m));
  pen(0);
  const double dr = py_max(0.055 * m, 1.0);
  sym_circle(p, 0.0, 0.0, dr);
  sym_circle(p, 0.0, 0.0, 0.52 * dr);

  // The glass_arc flag draws the arc whatever the kind, but a walkin kind keeps its own gap limits
  // because it is tested first below.
  const bool quadrant = kind == "quadrant" || glass_arc;
  double gap0 = y0 + 0.62 * d, gap1 = y1 - 0.02 * d;
  if (kind == "walkin") {
    gap0 = y0 + 0.3 * d;
    gap1 = y0 + 0.72 * d;
  } else if (quadrant) {
    gap0 = y0 + 0.06 * d;
    gap1 = y0 + 0.52 * d;
  } else if (kind == "diamond") {
    // Equal limits mean no opening, so the two side segments below meet in one unbroken line.
    gap0 = gap1 = y0 + 0.04 * d;
  }
  if (!quadrant) {
    pen(dark ? 0.7 * wall_lw : glass_lw);
    // These tests drop segments with no length. In the default layout gap1 equals y1 - 0.02 * d,
    // so the second segment is not drawn.
    if (gap0 > y0 + 0.02 * d) _pl_ln(p, x1, y0 + 0.02 * d, x1, gap0);
    if (gap1 < y1 - 0.02 * d) _pl_ln(p, x1, gap1, x1, y1 - 0.02 * d);
  }

  if (quadrant) {
    const double rx = w - 2.0 * inset, ry = d - 2.0 * inset;
    const double ax = x0 + inset + rx, ay = y0 + inset + ry;
    QPainterPath arc;
    // This start is the 90 degree point of the ellipse, so arcTo adds no joining line. Qt angles
    // run anticlockwise, and the sweep ends at (ax - rx, ay).
    arc.moveTo(ax, ay - ry);
    arc.arcTo(QRectF(ax - rx, ay - ry, 2.0 * rx, 2.0 * ry), 90.0, 90.0);
    pen(glass_lw);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    pen(0);
    _pl_ln(p, ax, ay - ry, x1, ay - ry);
    _pl_ln(p, ax - rx, ay, ax - rx, y1);
    _shower_door(p, x1, gap0, x1, gap1, glass_lw, !frameless, 0.045 * m);
    // The door helper leaves its own pen behind, so the pen must be set again before the handle;
    // the other branches do the same.
    pen(glass_lw);
    _pl_ln(p, x1 - 0.16 * w, gap1, x1 - 0.02 * w, gap1);
  } else if (kind == "diamond") {
    _pl_ln(p, x0 + inset, y1, x1, y0 + inset);
    pen(glass_lw);
    const double dx = x0 + inset, dy = y1, ex = x1, ey = y0 + inset, t0 = 0.06, t1 = 0.94;
    _shower_door(p, dx + (ex - dx) * t0, dy + (ey - dy) * t0, dx + (ex - dx) * t1, dy + (ey - dy) * t1,
                 glass_lw, !frameless, 0.045 * m);
    pen(glass_lw);
    // The handle follows the pane's normal, left unscaled so that it grows with the pane. For a
    // pane from (0, 100) to (100, 0) it runs from (60, 60) to (53, 53).
    const double mx = dx + (ex - dx) * 0.5, my = dy + (ey - dy) * 0.5;
    _pl_ln(p, mx - (ey - dy) * 0.1, my + (ex - dx) * 0.1, mx - (ey - dy) * 0.03, my + (ex - dx) * 0.03);
  } else if (kind == "walkin") {
    pen(glass_lw);
    // These lines repeat the side segments 0.06 of the width further in, so the fixed panes read
    // as double lines with the same opening.
    _pl_ln(p, x1 - 0.06 * w, y0 + 0.02 * d, x1 - 0.06 * w, gap0);
    _pl_ln(p, x1 - 0.06 * w, gap1, x1 - 0.06 * w, y1 - 0.02 * d);
    pen(frameless ? glass_lw : 0.7 * wall_lw);
    for (double yy : {y0 + 0.02 * d, y1 - 0.02 * d}) _pl_ln(p, x1 - 0.1 * w, yy, x1, yy);
  } else {
    _shower_door(p, x1 - 0.02 * w, gap0, x1 - 0.02 * w, gap1, glass_lw, !frameless, 0.045 * m);
    pen(glass_lw);
    _pl_ln(p, x1 - 0.3 * w, gap0, x1 - 0.02 * w, gap0);
    _pl_ln(p, x1 - 0.24 * w, gap1, x1 - 0.02 * w, gap1);
  }

  // The walls lie on the y0 and x0 sides and are drawn after the glass, so their heavy lines cover
  // the pane ends.
  pen(dark_lw);
  _pl_ln(p, x0, y0, x1, y0);
  _pl_ln(p, x0, y0, x0, y1);
  if (dark) {
    pen(glass_lw);
    for (int i = 1; i <= 4; ++i) {
      // Marks sit at the inner fifths, clear of the corners: a width of 1000 gives 200, 400, 600
      // and 800 from x0.
      const double xx = x0 + w * i / 5.0;
      _pl_ln(p, xx, y0 + 0.02 * d, xx - 0.05 * w, y0 + 0.11 * d);
      const double yy = y0 + d * i / 5.0;
      _pl_ln(p, x0 + 0.02 * w, yy, x0 + 0.11 * w, yy - 0.05 * d);
    }
  }
}

}  // namespace orvu::render
