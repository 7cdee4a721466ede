// Drawing primitives, state guards and option readers of the plan symbols.

#include "render/sym_prims.h"

#include "base/num.h"
#include "render/painter_consts.h"
#include "render/shapes.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvu::render {

void _pl_open(QPainter& p, double x0, double y0, double w, double d, std::optional<double> r) {
  p.save();
  p.setPen(QPen(_SIL_LINE, 0));
  p.setBrush(QColor(255, 255, 255));
  // With no radius given the corners follow the shorter side, so a 1200 by 600 footprint gets 36.
  // The white brush must still be set here, because the next line removes it for the details drawn
  // on top.
  p.drawPath(_rr(x0, y0, w, d, r ? *r : num::py_min(w, d) * 0.06));
  p.setBrush(Qt::NoBrush);
}

void _pl_box(QPainter& p, double x, double y, double w, double h, double r) { p.drawPath(_rr(x, y, w, h, r)); }

void _pl_ln(QPainter& p, double ax, double ay, double bx, double by) {
  p.drawLine(QPointF(ax, ay), QPointF(bx, by));
}

void _pl_ell(QPainter& p, double cx, double cy, double rx, double ry) { p.drawEllipse(QPointF(cx, cy), rx, ry); }

PainterSave::PainterSave(QPainter& p) : p_(p) { p_.save(); }
PainterSave::~PainterSave() { p_.restore(); }

PlOpen::PlOpen(QPainter& p, double x0, double y0, double w, double d, std::optional<double> r) : p_(p) {
  _pl_open(p, x0, y0, w, d, r);
}
// Closes the save made inside _pl_open, not one made by this class, so calling _pl_open directly
// leaves that restore to the caller.
PlOpen::~PlOpen() { p_.restore(); }

PlWhite::PlWhite(QPainter& p) : p_(p) {
  p_.save();
  p_.setPen(QPen(_SIL_LINE, 0));
  p_.setBrush(QColor(255, 255, 255));
}
PlWhite::~PlWhite() { p_.restore(); }

void sil_pen(QPainter& p, bool dashed) {
  QPen pen(_SIL_LINE, 0);
  if (dashed) pen.setStyle(Qt::DashLine);
  p.setPen(pen);
}

bool finite_all(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::int64_t round_count(double v, std::int64_t lo, std::int64_t hi) {
  // std::clamp hands NaN back unchanged, so it has to be caught before the conversion below.
  if (std::isnan(v)) return lo;
  // Clamping as a double first keeps a value such as 1e30 out of round_int; with hi at 10000 it
  // arrives there as 10000.0.
  const double c = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
  // A very large bound can change when cast to double, so the rounded integer is held to the exact
  // bounds once more.
  return std::clamp(num::round_int(c), lo, hi);
}

// std::clamp needs lo <= hi, and nothing here checks it.
std::int64_t clamp_count(std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::clamp(v, lo, hi); }

namespace {

[[noreturn]] void bad_option(std::string_view name, const char* want) {
  throw std::invalid_argument("symbol option \"" + std::string(name) + "\" is not " + want);
}

}  // namespace

bool opt_flag(const Value& opt, std::string_view name) { return truthy(get(opt, name)); }

double opt_num(const Value& opt, std::string_view name) {
  const Value& v = get(opt, name);
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (!v.is_number()) bad_option(name, "a number");
  return v.get<double>();
}

std::int64_t opt_int(const Value& opt, std::string_view name) {
  const Value& v = get(opt, name);
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  // Unsigned values are taken first so that one above INT64_MAX saturates instead of turning
  // negative in the cast.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
  }
  // Nothing is rounded here: a number not held as an integer throws.
  if (!v.is_number_integer()) bad_option(name, "a whole number");
  return v.get<std::int64_t>();
}

std::string opt_text(const Value& opt, std::string_view name) {
  const Value& v = get(opt, name);
  return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace orvu::render
