// Gates and roads: coloured pictures rather than outlines. A gate draws its
// posts, track, closed leaves and swing arcs in the entry's colours; a road
// takes its look (surface colour, speckle, curbs or bands, lanes, joints)
// from the road surface of the placed item's key.

#include "base/num.h"
#include "data/floors.h"
#include "models/records.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_marks.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::render {

namespace {

// v truncated toward zero, or none when it does not fit an int.
std::optional<int> trunc_int(double v) {
  // The comparison is negated so that NaN, for which every ordering test is false, also yields
  // none. Casting NaN or a value beyond the int range would be undefined behaviour.
  if (!(std::fabs(v) < static_cast<double>(INT_MAX))) return std::nullopt;
  return static_cast<int>(v);
}

// A quarter arc about a hinge, drawn with the integer form of drawArc, whose
// bounding square is truncated to whole millimetres. A square that does not
// fit in ints is not drawn.
void swing_arc(QPainter& p, double hx, double hy, double rad, int sweep) {
  // The hinge is the centre of the square, so its side is twice the radius. Qt counts arc angles
  // in sixteenths of a degree, counter-clockwise from three o'clock: 1440 starts straight above
  // the hinge, and the sign of the sweep picks the side it falls to.
  const auto l = trunc_int(hx - rad), t = trunc_int(hy - rad), s = trunc_int(rad * 2);
  if (l && t && s) p.drawArc(*l, *t, *s, *s, 1440, sweep);
}

// Draws everything about y = 0, which is why only x0 and x1 are passed in. The painter state is
// not saved, so the last pen and the empty brush are still set on return.
void plan_gate(QPainter& p, double x0, double x1, double w, double d, const QColor& main, const QColor& acc,
               bool arch) {
  if (!finite_all({x0, x1, w, d})) return;
  // Post width is 14.5% of w, at least 280, then at most 30% of w. The cap comes last so that two
  // posts leave at least 40% of the width open: w = 4000 gives 580, 1500 gives 280, and 600 gives
  // 180 rather than 280.
  const double pw = num::py_min(num::py_max(w * 0.145, 280.0), w * 0.3);
  const double opx0 = x0 + pw, opx1 = x1 - pw;
  const double band = d * 0.44, leaf_w = (opx1 - opx0) / 2.0;
  p.setPen(QPen(acc.darker(125), 0));
  p.setBrush(main);
  // Posts are deeper than the box, standing out by 8% of d on either side.
  const double h = d * 1.16;
  for (double a : {x0, x1 - pw}) p.drawPath(_rr(a, -h / 2, pw, h, num::py_min(pw, h) * 0.1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(main).darker(112));
  _pl_box(p, opx0, -band / 2, opx1 - opx0, band, 0.0);
  if (arch) {
    p.setPen(QPen(acc.darker(135), 0));
    _pl_ln(p, opx0, 0.0, opx1, 0.0);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(main).darker(130));
  // Each leaf covers half the opening less 10 mm at both ends, which leaves 20 mm between the two.
  // They span -0.92 d to -0.56 d, clear of the track band, which ends at -0.22 d.
  for (int i : {0, 1}) {
    const double lx = opx0 + i * leaf_w;
    p.drawPath(_rr(lx + 10, -d * 0.92, leaf_w - 20, d * 0.36, num::py_max(2.0, d * 0.08)));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(acc.darker(140), 0));
  // The hinges sit on the lower edge of the leaves, at -0.56 d. The left arc falls clockwise and
  // the right one counter-clockwise from straight up; with a radius of one leaf width both end at
  // the middle of the opening.
  swing_arc(p, opx0, -d * 0.56, leaf_w, -1440);
  swing_arc(p, opx1, -d * 0.56, leaf_w, 1440);
}

}  // namespace

void _plan_gate_double(ORVU_SYMBOL_ARGS) { plan_gate(p, x0, x1, w, d, main, acc, false); }
void _plan_gate_modern(ORVU_SYMBOL_ARGS) { plan_gate(p, x0, x1, w, d, main, acc, false); }
void _plan_gate_arch(ORVU_SYMBOL_ARGS) { plan_gate(p, x0, x1, w, d, main, acc, true); }

namespace {

// The look of a road: its surface record, floor material and surface colour.
struct RoadLook {
  const Value* sp;
  bool speckle;
  QColor face;
  double curb;  // curb width, 0 for none
  double band;  // paving band width of the record, 0 for none
  bool lane;
  double step;  // joint or plank spacing, 0 for none
};

double num_of(const Value& v, const char* what) {
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (!v.is_number()) throw std::invalid_argument(std::string("road surface ") + what + " is not a number");
  return v.get<double>();
}

RoadLook road_look(const M::FurnitureItem* item) {
  const Value& sp = D::road_surface(item ? item->key : std::string());
  const Value& mk = get(sp, "mat");
  // A "mat" entry that is falsy or not a string falls back to road_cement, so the lookup is made
  // with a name in either case.
  const Value& mat = D::material(truthy(mk) && mk.is_string() ? mk.get<std::string>() : std::string("road_cement"));
  RoadLook look{&sp, false, _c(get(mat, "base")), 0.0, 0.0, false, 0.0};
  const Value& pattern = get(mat, "pattern");
  look.speckle = pattern.is_string() && pattern.get<std::string>() == "road";
  const Value& curb = get(sp, "curb");
  if (truthy(curb)) {
    // The curb must be an array of two, but only its first element is read, as the width.
    if (!curb.is_array() || curb.size() != 2) throw std::invalid_argument("road curb is not a pair");
    look.curb = num_of(curb[0], "curb");
  }
  const Value& band = get(sp, "band");
  if (truthy(band)) look.band = num_of(band, "band");
  look.lane = truthy(get(sp, "lane"));
  const Value& joint = get(sp, "joint");
  // A joint spacing takes precedence; the plank spacing is looked up only when the joint is falsy.
  const Value& step = truthy(joint) ? joint : get(sp, "plank");
  if (truthy(step)) look.step = num_of(step, "joint");
  return look;
}

}  // namespace

void _plan_road(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  // Reading the look can throw on a malformed record. It happens before the first painter call, so
  // in that case nothing has been drawn or changed.
  const RoadLook look = road_look(item);
  const double hf = d / 2.0;
  p.setPen(Qt::NoPen);
  p.setBrush(look.face);
  p.drawRect(QRectF(x0, y0, w, d));
  if (look.speckle) {
    p.setPen(QPen(QColor(255, 255, 255, 26), 0));
    for (const QPointF& pt : road_speckle(x0, y0, w, d)) p.drawPoint(pt);
  }
  // Curbs and paving bands exclude each other: a record that has both shows only the curbs.
  if (look.curb > 0.0) {
    p.setBrush(QColor(198, 196, 190));
    p.setPen(QPen(QColor(150, 148, 142), 0));
    // The curb is limited to 16% of the depth, and the 60 mm minimum is applied last, so it wins
    // on narrow roads. A 150 curb stays 150 at d = 3000, becomes 128 at d = 800 and 60 at d = 300.
    const double band = num::py_max(60.0, num::py_min(look.curb, d * 0.16));
    p.drawRect(QRectF(x0, y0, w, band));
    p.drawRect(QRectF(x0, y1 - band, w, band));
  } else if (look.band != 0.0) {
    p.setBrush(QColor(150, 146, 138));
    p.setPen(Qt::NoPen);
    // The strip is drawn at half the recorded width but no thinner than 50, so a band of 300 gives
    // 150. Its centre lies 0.17 d from the middle of the road.
    const double band = num::py_max(50.0, look.band * 0.5);
    for (double s : {-1.0, 1.0}) {
      const double yc = (y0 + y1) / 2.0 + s * hf * 0.34;
      p.drawRect(QRectF(x0, yc - band / 2.0, w, band));
    }
  }
  if (look.lane) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 236, 228));
    // Line width is 1.2% of the depth held to 30..55: d = 3000 gives 36, while d = 6000 would give
    // 72 and stops at 55.
    const double lw = num::py_max(30.0, num::py_min(55.0, d * 0.012));
    for (double s : {-1.0, 1.0}) {
      // Edge lines keep 190 mm clear of the curb, and 60 mm is reserved even without one. With d =
      // 6000 and a curb of 150 the centres are at y = -2660 and 2660, measured from 0, so this
      // relies on the box being centred.
      const double yc = s * (hf - num::py_max(60.0, look.curb) - 190.0);
      p.drawRect(QRectF(x0 + 60.0, yc - lw / 2.0, w - 120.0, lw));
    }
    for (const auto& [x, xe] : road_centre_dashes(x0, x1)) p.drawRect(QRectF(x, -lw, xe - x, lw * 2.0));
  }
  if (look.step > 1.0) {
    p.setPen(QPen(QColor(96, 94, 90, 150), 0));
    // The width is cut into n equal parts, so the drawn spacing is w / n and not exactly the step.
    // The loop skips both ends, and n of 1 or less draws nothing and never divides.
    const std::int64_t n = road_parts(w, look.step);
    for (std::int64_t i = 1; i < n; ++i) {
      const double xx = x0 + w * static_cast<double>(i) / static_cast<double>(n);
      _pl_ln(p, xx, y0 + d * 0.06, xx, y1 - d * 0.06);
    }
  }
  // Edges are drawn last so that the fills above cannot cover them. Only the two long sides get a
  // line; the ends at x0 and x1 stay open.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(look.face.darker(126), 0));
  _pl_ln(p, x0, y0, x1, y0);
  _pl_ln(p, x0, y1, x1, y1);
}

namespace {

// The quarter ring between radii r0 and r1 about (cx, cy), from 0 to 90 degrees.
QPainterPath ring_part(double cx, double cy, double r0, double r1) {
  QPainterPath path;
  path.moveTo(cx + r0, cy);
  path.arcTo(QRectF(cx - r0, cy - r0, 2 * r0, 2 * r0), 0, 90);
  // arcTo first joins the current point to the start of its arc with a straight line, which makes
  // the end at 90 degrees. The negative sweep then runs back along the outer radius, and closing
  // the path adds the other end.
  path.arcTo(QRectF(cx - r1, cy - r1, 2 * r1, 2 * r1), 90, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

void _plan_road_curve(ORVU_SYMBOL_ARGS) {
  if (!box_ok(x0, y0, x1, y1, w, d)) return;
  const RoadLook look = road_look(item);
  // The bend turns about the corner (x0, y1) with w as its outer radius, so past the box check d
  // plays no part in the geometry.
  const double r_out = w, r_in = curve_inner_radius(w);
  const double cxc = x0, cyc = y1;
  const double rm = (r_in + r_out) / 2.0;
  auto square = [&](double r) { return QRectF(cxc - r, cyc - r, 2 * r, 2 * r); };
  // The guard also brings back the antialiasing hint switched on below, as render hints belong to
  // the saved state.
  PainterSave keep(p);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath ring;
  ring.moveTo(cxc + r_out, cyc);
  ring.arcTo(square(r_out), 0, 90);
  ring.lineTo(cxc, cyc - r_in);
  ring.arcTo(square(r_in), 90, -90);
  ring.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(look.face);
  p.drawPath(ring);
  if (look.speckle) {
    p.setPen(QPen(QColor(255, 255, 255, 26), 0));
    for (const QPointF& pt : curve_speckle(cxc, cyc, r_in, r_out)) p.drawPoint(pt);
  }
  if (look.curb > 0.0) {
    const double band = num::py_max(60.0, num::py_min(look.curb, r_out * 0.16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(198, 196, 190));
    // One ring grows outward from the inner edge and the other ends on the outer edge, so both
    // curbs lie within the road surface.
    for (double r : {r_in, r_out - band}) p.drawPath(ring_part(cxc, cyc, r, r + band));
  } else if (look.band != 0.0) {
    // As on the straight road: 0.34 of the half width either side of the middle.
    const double bw = num::py_max(50.0, look.band * 0.5), half = (r_out - r_in) / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 146, 138));
    for (double s : {-1.0, 1.0}) {
      const double rc = rm + s * half * 0.34;
      p.drawPath(ring_part(cxc, cyc, rc - bw / 2.0, rc + bw / 2.0));
    }
  }
  if (look.lane) {
    p.setPen(QPen(QColor(238, 236, 228), 0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(square(r_in + 190.0), 0, 1440);
    p.drawArc(square(r_out - 190.0), 0, 1440);
    // Nine dashes at a pitch of 10 degrees (160 sixteenths), each 6 degrees long and starting 2
    // degrees in. They run from 2..8 up to 82..88, so the quarter begins and ends with the same 2
    // degree gap.
    for (int k = 0; k <= 8; ++k) p.drawArc(square(rm), k * 160 + 32, 96);
  }
  if (look.step > 1.0) {
    // Joints are counted along the quarter arc at the middle radius: with radii of 1000 and 3000
    // that is 2000 * pi / 2, about 3142 mm.
    const std::int64_t n = road_parts(rm * std::numbers::pi / 2.0, look.step);
    p.setPen(QPen(QColor(96, 94, 90, 150), 0));
    for (std::int64_t i = 1; i < n; ++i) {
      const double a = std::numbers::pi / 2.0 * static_cast<double>(i) / static_cast<double>(n);
      const double ca = std::cos(a), sa = std::sin(a);
      // The sine is subtracted because y runs down the screen while the bend rises from y1. Joints
      // stop 30 mm short of both edges.
      _pl_ln(p, cxc + (r_in + 30.0) * ca, cyc - (r_in + 30.0) * sa, cxc + (r_out - 30.0) * ca,
             cyc - (r_out - 30.0) * sa);
    }
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(look.face.darker(126), 0));
  p.drawArc(square(r_in), 0, 1440);
  p.drawArc(square(r_out), 0, 1440);
}

}  // namespace orvu::render
