// Furniture plan symbols, second set: lamps, rugs, small decor, mirrors,
// screens, wall panels, fireplaces, corner sofas, benches, desks and racks.
// Every painter reads and checks its options before it touches the painter,
// so a bad option draws nothing and the dispatch shows the model's outline;
// the guards of sym_prims give the painter state back on every exit.

#include "render/sym_furniture2.h"

#include "base/num.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace orvu::render {

using num::py_max;
using num::py_min;

// Draws lamps, rugs, decor, sofas, desks and racks from option values, and supplies the helpers
// that turn those values into usable numbers. Options that cannot be used raise
// std::invalid_argument, which the dispatch catches before falling back to the model's own
// picture. For that to work the reading has to stay ahead of the PlWhite or PlOpen guard, since
// PlOpen is given the base box to draw. After the guard, filled shapes come first and plain
// outlines follow once the brush is off. Coordinates are centred on the origin, and repeated parts
// are spaced by index over count.
std::int64_t opt_trunc(const Value& opt, std::string_view name, std::int64_t hi) {
  const Value& v = get(opt, name);
  if (v.is_boolean()) return std::min<std::int64_t>(v.get<bool>() ? 1 : 0, hi);
  // Tested before the signed case because is_number_integer is true for unsigned values as well,
  // and one above the signed range would turn negative there.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(hi) ? hi : static_cast<std::int64_t>(u);
  }
  // The clamp needs hi to be 0 or more; otherwise its lower bound would lie above the upper one.
  if (v.is_number_integer()) return std::clamp<std::int64_t>(v.get<std::int64_t>(), -hi, hi);
  if (v.is_number_float()) {
    const double x = v.get<double>();
    // NaN and infinity fall through to the throw at the end, like text or a missing value.
    if (std::isfinite(x)) {
      const double h = static_cast<double>(hi);
      // Clamped before the cast, because converting a double outside the integer's range is
      // undefined. Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
      return static_cast<std::int64_t>(std::trunc(std::clamp(x, -h, h)));
    }
  }
  throw std::invalid_argument("symbol option \"" + std::string(name) + "\" is not a count");
}

void sym_ell(QPainter& p, double cx, double cy, double rx, double ry) {
  // A negative radius draws the same ellipse as its positive value.
  p.drawEllipse(QPointF(cx, cy), std::abs(rx), std::abs(ry));
}

std::vector<double> rug_fringe_xs(double x0, double w) {
  std::vector<double> xs;
  xs.reserve(22);
  // The width is cut into 22 equal slots with a thread in the middle of each. For x0 = -1100 and w
  // = 2200 they run from -1050 to 1050 in steps of 100.
  for (int i = 0; i < 22; ++i) xs.push_back(x0 + w * (i + 0.5) / 22);
  return xs;
}

namespace {

constexpr double PI = std::numbers::pi;

// A sofa size: a number (or numeric text) that is finite.
double opt_size(const Value& opt, std::string_view name) {
  const std::optional<double> v = num::to_float(get(opt, name));
  if (!v || !std::isfinite(*v))
    throw std::invalid_argument("symbol option \"" + std::string(name) + "\" is not a size");
  return *v;
}

}  // namespace

// ---- Lamps ----

ORVU_SYM2_PAINTER(_plan_lamp_round) {
  const std::int64_t rings = clamp_count(opt_int(opt, "rings"));
  PlWhite state(p);
  const double R = 0.48 * py_min(w, d);
  sym_circle(p, 0.0, 0.0, R);
  p.setBrush(Qt::NoBrush);
  // The outer circle counts as the first ring, and at least one inner ring is drawn. With rings =
  // 3 the inner radii are 0.78 R and 0.56 R.
  for (std::int64_t i = 1; i < std::max<std::int64_t>(2, rings); ++i)
    sym_circle(p, 0.0, 0.0, R * (1.0 - 0.22 * i));
}

ORVU_SYM2_PAINTER(_plan_chandelier) {
  const std::int64_t arms = clamp_count(opt_int(opt, "arms"));
  const bool two_ring = opt_flag(opt, "two_ring");
  PlWhite state(p);
  const double R = 0.46 * py_min(w, d);
  sym_circle(p, 0.0, 0.0, R);
  sym_circle(p, 0.0, 0.0, 0.3 * R);  // the hub, still white
  p.setBrush(Qt::NoBrush);
  const double rb = 0.2 * R;
  for (std::int64_t i = 0; i < arms; ++i) {
    // No arms means no pass through the loop, so the division by arms is not reached with zero.
    double a = 2 * PI * i / arms;
    // Turns the whole set by half a step: four arms move from 0, 90, 180 and 270 degrees to 45,
    // 135, 225 and 315.
    if (two_ring) a += PI / arms;
    const double cx = 0.72 * R * std::cos(a), cy = 0.72 * R * std::sin(a);
    sym_circle(p, cx, cy, rb);
    // Starts on the hub's edge rather than at the centre, so the hub stays empty. The line ends in
    // the middle of the small circle and shows there because the brush is off.
    _pl_ln(p, 0.3 * R * std::cos(a), 0.3 * R * std::sin(a), cx, cy);
  }
}

ORVU_SYM2_PAINTER(_plan_lamp_floor) {
  PlWhite state(p);
  const double R = 0.46 * py_min(w, d);
  sym_circle(p, 0.0, 0.0, R);
  p.setBrush(Qt::NoBrush);
  sym_circle(p, 0.0, 0.0, 0.62 * R);
  sym_circle(p, 0.0, 0.0, 0.2 * R);
  _pl_ln(p, -R, 0.0, R, 0.0);
  _pl_ln(p, 0.0, -R, 0.0, R);
}

ORVU_SYM2_PAINTER(_plan_lantern) {
  PlWhite state(p);
  const double R = 0.46 * py_min(w, d);
  sym_circle(p, 0.0, 0.0, R);
  p.setBrush(Qt::NoBrush);
  p.drawPath(_rr(x0 + 0.3 * w, y0 + 0.3 * d, 0.4 * w, 0.4 * d, 0.06 * py_min(w, d)));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so 2880 is the
  // upper half. The arc peaks at y0 - 0.16 d, outside the box.
  p.drawArc(QRectF(x0 + 0.18 * w, y0 - 0.16 * d, 0.64 * w, 0.64 * d), 0, 2880);
}

// ---- Rugs ----

ORVU_SYM2_PAINTER(_plan_rug_rect) {
  const double border = opt_num(opt, "border");
  const bool wave = opt_flag(opt, "wave"), medal = opt_flag(opt, "medal"), fringe = opt_flag(opt, "fringe");
  const double m = py_min(w, d), bw = border * m;
  // Checked on the product, so a border that is not finite is refused before anything is drawn.
  if (!std::isfinite(bw)) throw std::invalid_argument("rug border is not a finite number");
  PlOpen state(p, x0, y0, w, d, 0.02 * m);
  if (wave) {
    // Five wavy lines replace the inner border. Each has four full waves over 24 straight pieces,
    // six to a wave, swinging by at most 0.012 m.
    for (int j = 1; j <= 5; ++j) {
      const double yy = y0 + d * j / 6.0;
      QPainterPath path;
      for (int k = 0; k <= 24; ++k) {
        const double u = k / 24.0;
        const QPointF pt(x0 + 0.05 * w + 0.9 * w * u, yy + std::sin(u * PI * 8.0) * m * 0.012);
        if (k == 0)
          path.moveTo(pt);
        else
          path.lineTo(pt);
      }
      p.drawPath(path);
    }
  } else {
    _pl_box(p, x0 + bw, y0 + bw, w - 2 * bw, d - 2 * bw, 0.015 * m);
  }
  if (medal) {
    // The border width still counts here when waves were drawn instead of the border. With w =
    // 2000, d = 1000 and border = 0.1, fx is 900, fy is 400 and f is 400, so the middle diamond
    // reaches ±360 along y and ±223.2 along x.
    const double fx = w / 2.0 - bw, fy = d / 2.0 - bw, f = py_min(fx, fy);
    p.drawPolygon(QPolygonF({QPointF(0.0, -0.9 * f), QPointF(0.62 * 0.9 * f, 0.0), QPointF(0.0, 0.9 * f),
                             QPointF(-0.62 * 0.9 * f, 0.0)}));
    sym_circle(p, 0.0, 0.0, 0.1 * f);
    const double a = 0.085 * f;
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        // The corner diamonds follow fx and fy separately, so they spread out with a long rug
        // while their size depends on the shorter side: at (±540, ±240) in the same example.
        const double cx = sx * fx * 0.6, cy = sy * fy * 0.6;
        p.drawPolygon(
            QPolygonF({QPointF(cx, cy - a), QPointF(cx + a, cy), QPointF(cx, cy + a), QPointF(cx - a, cy)}));
      }
  }
  if (fringe) {
    // The threads start just inside the edge and end 0.026 m outside the box.
    const double t = 0.03 * m, hd = d / 2.0 - 0.004 * m;
    const std::vector<double> xs = rug_fringe_xs(x0, w);
    for (int s : {-1, 1})
      for (double xx : xs) _pl_ln(p, xx, s * hd, xx, s * (hd + t));
  }
}

ORVU_SYM2_PAINTER(_plan_rug_round) {
  const Value& rings = get(opt, "rings");
  if (!rings.is_array()) throw std::invalid_argument("rug rings are not a list");
  std::vector<double> fs;
  for (const Value& f : rings) {
    // Entries past the limit are neither drawn nor checked, so a bad value there raises nothing.
    if (fs.size() >= static_cast<std::size_t>(SYM_MARKS_MAX)) break;
    // JSON booleans do not count as numbers, so they need their own branch: true is a ring at the
    // full radius, false one of radius 0.
    if (f.is_boolean())
      fs.push_back(f.get<bool>() ? 1.0 : 0.0);
    else if (f.is_number())
      fs.push_back(f.get<double>());
    else
      throw std::invalid_argument("a rug ring is not a number");
  }
  PlWhite state(p);
  const double R = py_min(w, d) / 2.0;
  sym_circle(p, 0.0, 0.0, R);
  p.setBrush(Qt::NoBrush);
  // A factor that is not finite is skipped here, while a value of the wrong type has already
  // thrown above.
  for (double f : fs)
    if (std::isfinite(f)) sym_circle(p, 0.0, 0.0, R * f);
}

// ---- Plants, vases, pillows, baskets ----

ORVU_SYM2_PAINTER(_plan_plant) {
  const bool big = opt_flag(opt, "big");
  PlWhite state(p);
  const double pr = py_min(w, d) * (big ? 0.3 : 0.26), py = 0.06 * d;
  sym_circle(p, 0.0, py, pr);
  p.setBrush(Qt::NoBrush);
  sym_circle(p, 0.0, py, 0.66 * pr);
  const double r = 0.46 * py_min(w, d);
  const int n = big ? 7 : 6;
  for (int i = 0; i < n; ++i) {
    // The quarter radian turns the set by about 14 degrees, so the first leaf does not lie flat
    // along x.
    const double a = 2 * PI * i / n + 0.25;
    // Leaves start on the inner circle of the pot and share its shifted centre. Their tips are
    // flattened by 0.9 along y.
    _pl_ln(p, 0.66 * pr * std::cos(a), py + 0.66 * pr * std::sin(a), r * std::cos(a),
           py + 0.9 * r * std::sin(a));
  }
}

ORVU_SYM2_PAINTER(_plan_vase) {
  const bool round_body = opt_flag(opt, "round_body");
  PlWhite state(p);
  if (round_body) {
    const double c = py_min(w, d);
    sym_circle(p, 0.0, 0.0, 0.46 * c);
    p.setBrush(Qt::NoBrush);
    sym_circle(p, 0.0, 0.0, 0.28 * c);
  } else {
    _pl_box(p, x0 + 0.04 * w, y0 + 0.04 * d, 0.92 * w, 0.92 * d, 0.18 * py_min(w, d));
    // The brush is still on in this branch, so the inner box is filled too. It has to follow the
    // outer one, which would otherwise cover it.
    _pl_box(p, x0 + 0.26 * w, y0 + 0.26 * d, 0.48 * w, 0.48 * d, 0.2 * py_min(w, d));
  }
}

ORVU_SYM2_PAINTER(_plan_pillows) {
  const std::int64_t n = clamp_count(opt_int(opt, "n"));
  // Refused before the slot width is worked out, since that divides by n.
  if (n == 0) throw std::invalid_argument("a row of no pillows has no slot width");
  PlWhite state(p);
  const double cw = 0.92 * w / n;
  // The filled shapes are drawn in one pass and the inner outlines in a second, after the brush is
  // off. For n = 2 and w = 1000 a slot is 460 wide and the centres are -230 and 230.
  for (std::int64_t i = 0; i < n; ++i) sym_ell(p, x0 + 0.04 * w + cw * (i + 0.5), 0.0, 0.44 * cw, 0.44 * d);
  p.setBrush(Qt::NoBrush);
  for (std::int64_t i = 0; i < n; ++i) sym_ell(p, x0 + 0.04 * w + cw * (i + 0.5), 0.0, 0.3 * cw, 0.3 * d);
}

ORVU_SYM2_PAINTER(_plan_basket) {
  PlOpen state(p, x0, y0, w, d, 0.1 * py_min(w, d));
  _pl_box(p, x0 + 0.08 * w, y0 + 0.08 * d, 0.84 * w, 0.84 * d, 0.08 * py_min(w, d));
  for (int i = 1; i <= 3; ++i) {
    const double f = i / 4.0;
    // Joins a point on the inner box's y0 side to one on its x0 side, giving three slanting lines
    // that move away from that corner as f grows.
    _pl_ln(p, x0 + f * w, y0 + 0.08 * d, x0 + 0.08 * w, y0 + f * d);
  }
}

// ---- Mirrors, screens, wall panels, fireplaces ----

ORVU_SYM2_PAINTER(_plan_mirror) {
  const bool arch = opt_flag(opt, "arch");
  PlWhite state(p);
  p.drawPath(_rr(x0 + 0.03 * w, y0 + 0.06 * d, 0.94 * w, 0.88 * d, 0.16 * py_min(w, d)));
  p.setBrush(Qt::NoBrush);
  if (arch) p.drawArc(QRectF(x0 + 0.12 * w, y0 + 0.1 * d, 0.76 * w, 0.76 * d), 0, 2880);
  p.drawPath(_rr(x0 + 0.14 * w, y0 + 0.16 * d, 0.72 * w, 0.68 * d, 0.12 * py_min(w, d)));
  // A slanting line across the glass, from near the (x0, y1) corner to near (x1, y0).
  _pl_ln(p, x0 + 0.2 * w, y1 - 0.24 * d, x1 - 0.22 * w, y0 + 0.22 * d);
}

ORVU_SYM2_PAINTER(_plan_screen) {
  const std::int64_t panels = clamp_count(opt_int(opt, "panels"));
  if (panels <= 0) throw std::invalid_argument("a folding screen needs at least one leaf");
  PlWhite state(p);
  const double seg = w / panels;
  QPainterPath path;
  path.moveTo(x0, y0);
  // The zigzag starts on y0, goes to y1 at odd steps and back at even ones, so three leaves end on
  // y1 and four on y0.
  for (std::int64_t i = 1; i <= panels; ++i) path.lineTo(x0 + seg * i, i % 2 == 0 ? y0 : y1);
  // Qt fills an open path as if its ends were joined, so the folds get a white body. The path has
  // to be drawn before the brush goes off.
  p.drawPath(path);
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0, y0, x1, y0);
  _pl_ln(p, x0, y1, x1, y1);
}

ORVU_SYM2_PAINTER(_plan_wallpanel) {
  const std::int64_t cols = clamp_count(opt_int(opt, "cols")), rows = clamp_count(opt_int(opt, "rows"));
  PlOpen state(p, x0, y0, w, d, 2.0);
  for (std::int64_t i = 1; i < cols; ++i) {
    // w is a double and is multiplied first, so i / cols is not cut to an integer. A count of 0 or
    // 1 draws no line.
    const double xx = x0 + w * i / cols;
    _pl_ln(p, xx, y0 + 0.08 * d, xx, y1 - 0.08 * d);
  }
  for (std::int64_t j = 1; j < rows; ++j) {
    const double yy = y0 + d * j / rows;
    _pl_ln(p, x0 + 0.04 * w, yy, x1 - 0.04 * w, yy);
  }
}

ORVU_SYM2_PAINTER(_plan_fireplace) {
  PlOpen state(p, x0, y0, w, d, 0.05 * py_min(w, d));
  const double fy = y0 + 0.46 * d;
  // The negative span runs clockwise from the right, which gives the lower half: an arch from the
  // line at fy out to 0.8 d.
  p.drawArc(QRectF(x0 + 0.16 * w, fy - 0.34 * d, 0.68 * w, 0.68 * d), 0, -2880);
  _pl_ln(p, x0 + 0.16 * w, fy, x1 - 0.16 * w, fy);
  for (int i = 1; i <= 3; ++i) {
    const double xx = x0 + 0.16 * w + 0.68 * w * i / 4;
    _pl_ln(p, xx, fy - 0.14 * d, xx, fy);
  }
}

// ---- Corner sofas and benches ----

ORVU_SYM2_PAINTER(_plan_sofa_corner) {
  // These caps keep the L shape whatever the options ask for: the chaise takes at most 45% of the
  // width and the band 60% of the depth. A chaise_w of 1600 on a sofa 3000 wide becomes 1350.
  const double cw = py_min(opt_size(opt, "chaise_w"), 0.45 * w);
  const double bd = py_min(opt_size(opt, "band_d"), 0.6 * d);
  // Limited against the already capped sizes, so the order of these three lines matters. The
  // backrest cannot use up more than 45% of either arm of the L.
  const double bt = py_min(py_min(opt_size(opt, "back_t"), 0.45 * cw), 0.45 * bd);
  PlWhite state(p);
  const double cx0 = x0 + cw, cy0 = y0 + bd;
  // The outline goes round the L: the band lies along y0 and the chaise runs down the x0 side to
  // y1.
  p.drawPolygon(QPolygonF({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, cy0), QPointF(cx0, cy0),
                           QPointF(cx0, y1), QPointF(x0, y1)}));
  p.setBrush(Qt::NoBrush);
  _pl_ln(p, x0, y0 + bt, x1, y0 + bt);
  _pl_ln(p, x0 + bt, y0 + bt, x0 + bt, y1);
  // Only the part of the band beyond the chaise is divided, by two lines into three equal seats.
  for (int i = 1; i <= 2; ++i) {
    const double xx = cx0 + (x1 - cx0) * i / 3;
    _pl_ln(p, xx, y0 + bt, xx, cy0);
  }
  const double yy = cy0 + 0.45 * (y1 - cy0);
  _pl_ln(p, x0 + bt, yy, cx0, yy);
}

namespace {

// max(2, seats): a whole number, or anything not above 2 (which gives 2).
std::int64_t bench_seats(const Value& opt) {
  const Value& v = get(opt, "seats");
  // Small fractions and NaN give 2 here without reaching opt_int, so 1.5 counts as two seats. The
  // negated test is what lets NaN in.
  if (v.is_number_float() && !(v.get<double>() > 2.0)) return 2;
  return std::max<std::int64_t>(2, clamp_count(opt_int(opt, "seats")));
}

}  // namespace

ORVU_SYM2_PAINTER(_plan_bench) {
  const std::int64_t n = bench_seats(opt);
  PlOpen state(p, x0, y0, w, d, 0.1 * py_min(w, d));
  _pl_box(p, x0 + 0.05 * w, y0 + 0.1 * d, 0.9 * w, 0.8 * d, 0.14 * py_min(w, d));
  for (std::int64_t i = 1; i < n; ++i) {
    // n is at least 2, so at least one divider is drawn; three seats on a bench 1500 wide give
    // lines at -250 and 250.
    const double xx = x0 + w * i / n;
    _pl_ln(p, xx, y0 + 0.1 * d, xx, y1 - 0.1 * d);
  }
  // Four small feet at ±0.4 w and ±0.32 d; the amounts subtracted are half their size, which
  // centres them there.
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      _pl_box(p, sx * 0.4 * w - 0.03 * w, sy * 0.32 * d - 0.04 * d, 0.06 * w, 0.08 * d, 0.01 * w);
}

// ---- Desks and clothes racks ----

ORVU_SYM2_PAINTER(_plan_study_desk) {
  PlOpen state(p, x0, y0, w, d, 0.05 * py_min(w, d));
  _pl_box(p, x0 + 0.05 * w, y0 + 0.05 * d, 0.9 * w, 0.28 * d, 0.02 * w);
  _pl_ln(p, x0 + 0.05 * w, y0 + 0.35 * d, x1 - 0.05 * w, y0 + 0.35 * d);
  // Parts off the last 34% of the width on the x1 side; the short line that follows divides that
  // part crosswise.
  _pl_ln(p, x1 - 0.34 * w, y0 + 0.4 * d, x1 - 0.34 * w, y1 - 0.05 * d);
  _pl_ln(p, x1 - 0.3 * w, y0 + 0.68 * d, x1 - 0.06 * w, y0 + 0.68 * d);
}

ORVU_SYM2_PAINTER(_plan_clothes_rack) {
  PlOpen state(p, x0, y0, w, d, 0.06 * py_min(w, d));
  // The rail lies on y = 0, the middle of the box, and reaches 0.44 w to either side, a little
  // past the uprights at 0.43 w.
  _pl_ln(p, x0 + 0.06 * w, 0.0, x1 - 0.06 * w, 0.0);
  for (int sx : {-1, 1}) {
    const double xx = sx * w * 0.43;
    // The uprights end at ±0.36 d, which is also where the feet are centred, so a change to one
    // needs the same change to the other.
    _pl_ln(p, xx, y0 + 0.14 * d, xx, y1 - 0.14 * d);
  }
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      _pl_box(p, sx * w * 0.43 - 0.03 * w, sy * d * 0.36 - 0.07 * d, 0.06 * w, 0.14 * d, 0.01 * w);
}

}  // namespace orvu::render
