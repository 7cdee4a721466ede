#pragma once
// What every top-view symbol painter shares: the white rounded footprint and
// the outline pen (_pl_open), boxes and lines in the current pen (_pl_box,
// _pl_ln), guards that give the painter state back even when a painter
// throws half-way, and the readers of the options a table row binds.
//
// A painter draws in its item's local box (x0, y0) = (-w/2, -d/2) to
// (x1, y1) = (w/2, d/2), millimetres, y down the screen; the caller has moved
// and turned the painter onto the item. Every pen is cosmetic (width 0), so
// outlines stay one device pixel wide at any zoom, print scale or icon size.

#include "base/value.h"

#include <QColor>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace orvu::models {
struct FurnitureItem;
}

// The parameter list of a symbol painter's definition (the form of
// PlanSymbolPainter): the local box, the item's size and colours, the options
// bound by a table row, and the placed item for painters that take it.
#define ORVU_SYMBOL_ARGS                                                                                 \
  QPainter &p, double x0, double y0, double x1, double y1, double w, double d, const QColor &main,       \
      const QColor &acc, const ::orvu::Value &opt, const ::orvu::models::FurnitureItem *item

namespace orvu::render {

// Most elements one painter draws in one repeated run (posts, bars, dashes,
// ticks, joints, drawers, seats...): counts that follow sizes or options from
// a project file stop here, so a hand-edited 1e9 mm item cannot stall a repaint.
inline constexpr std::int64_t SYM_MARKS_MAX = 10000;

// Opens a symbol: saves the painter state, sets the outline pen (_SIL_LINE,
// width 0) and the white brush, draws the footprint _rr(x0, y0, w, d, r)
// (r = min(w, d) * 0.06 when none), then sets NoBrush. One saved state stays
// open for the painter's final restore.
void _pl_open(QPainter& p, double x0, double y0, double w, double d, std::optional<double> r = std::nullopt);

// The box _rr(x, y, w, h, r) in the current pen and brush.
void _pl_box(QPainter& p, double x, double y, double w, double h, double r = 0.0);

// The line (ax, ay) -> (bx, by) in the current pen.
void _pl_ln(QPainter& p, double ax, double ay, double bx, double by);

// Saves the painter state now and restores it when leaving the scope.
class PainterSave {
 public:
  explicit PainterSave(QPainter& p);
  ~PainterSave();
  PainterSave(const PainterSave&) = delete;
  PainterSave& operator=(const PainterSave&) = delete;

 private:
  QPainter& p_;
};

// _pl_open now, its restore when leaving the scope.
class PlOpen {
 public:
  PlOpen(QPainter& p, double x0, double y0, double w, double d, std::optional<double> r = std::nullopt);
  ~PlOpen();
  PlOpen(const PlOpen&) = delete;
  PlOpen& operator=(const PlOpen&) = delete;

 private:
  QPainter& p_;
};

// Saves the state, sets the outline pen and the white brush (the opening of
// a painter whose white base is not the plain footprint); restores on leaving.
class PlWhite {
 public:
  explicit PlWhite(QPainter& p);
  ~PlWhite();
  PlWhite(const PlWhite&) = delete;
  PlWhite& operator=(const PlWhite&) = delete;

 private:
  QPainter& p_;
};

// The ellipse about (cx, cy) with radii rx and ry in the current pen and brush.
void _pl_ell(QPainter& p, double cx, double cy, double rx, double ry);

// The outline pen, solid or dashed.
void sil_pen(QPainter& p, bool dashed = false);

// True when every value is a finite number: a box that is not gets no symbol.
bool finite_all(std::initializer_list<double> values);
inline bool box_ok(double x0, double y0, double x1, double y1, double w, double d) {
  return finite_all({x0, y0, x1, y1, w, d});
}

// round(v), half to even, held to lo..hi; NaN gives lo. No double outside
// the integer range reaches a conversion.
std::int64_t round_count(double v, std::int64_t lo = 0, std::int64_t hi = SYM_MARKS_MAX);

// A count option held to lo..hi.
std::int64_t clamp_count(std::int64_t v, std::int64_t lo = -SYM_MARKS_MAX, std::int64_t hi = SYM_MARKS_MAX);

// Option readers. A value of the wrong kind raises std::invalid_argument,
// which ends the painter; the dispatch then draws the model's outline.
bool opt_flag(const Value& opt, std::string_view name);              // truth of the value
double opt_num(const Value& opt, std::string_view name);             // a number or bool
std::int64_t opt_int(const Value& opt, std::string_view name);       // a whole number or bool
std::string opt_text(const Value& opt, std::string_view name);       // text; anything else matches no word

}  // namespace orvu::render
