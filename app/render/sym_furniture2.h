#pragma once
// Furniture plan symbols, second set: the layout numbers the painters work
// out (so the same numbers serve the painters and their checks), and the
// option reader for counts that a painter truncates. The painters themselves
// are declared with the others in symbols.h.

#include "base/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace orvu::render {

// A count option as a whole number: integers and bools as they are, finite
// doubles truncated toward zero, held to -hi..hi. Anything else (text, lists,
// NaN, infinities) does not convert and raises std::invalid_argument.
std::int64_t opt_trunc(const Value& opt, std::string_view name, std::int64_t hi);

// A circle or axis-parallel ellipse about (cx, cy) in the current pen and
// brush; negative radii (from factors that run below zero) draw as their sizes.
void sym_ell(QPainter& p, double cx, double cy, double rx, double ry);
inline void sym_circle(QPainter& p, double cx, double cy, double r) { sym_ell(p, cx, cy, r, r); }

// The x of each of a rectangular rug's 22 tassels along one edge.
std::vector<double> rug_fringe_xs(double x0, double w);

// The slat lines of a slatted TV wall, as their indices i of i/n of the width;
// `n` is the band count (the option, or max(10, w/110) when it is 0).
struct SlatLines {
  std::int64_t n = 0;
  std::vector<std::int64_t> drawn;
};
SlatLines tvwall_slats(double x0, double w, std::int64_t slats);

// The switch's gang count: the option truncated, then held to 1..3.
std::int64_t elec_gangs(const Value& opt);

// One rectangle of a kitchen run, its direction along the run and its
// inward normal.
struct KitRun {
  double ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0;
  double dir_x = 0, dir_y = 0;
  double in_x = 0, in_y = 0;
};

// The runs of a kitchen kit in its local box: the back run (two halves when
// a hood gap splits it), then the x0 arm (`l`, `u`), then the x1 arm (`u`).
std::vector<KitRun> _kit_plan_runs(double x0, double y0, double x1, double y1, double w, double d,
                                   const std::string& shape, double hood_gap = 0.0,
                                   std::optional<double> frac = std::nullopt);

// Doors of one run: the run length over the pitch max(k * w, 1), rounded
// half to even, at least 1 (and at most the marks cap).
std::int64_t kit_door_count(const KitRun& run, double w, double k);

// Burners of a gas hob: their x about the item's centre, their common y and radius.
struct HobBurners {
  std::vector<double> xs;
  double cy = 0.0;
  double r = 0.0;
};
HobBurners gas_hob_burners(double y0, double w, double d, double burners);

}  // namespace orvu::render

// Defines the painter `name` of symbols.h: a box that is not all finite
// numbers draws nothing; otherwise the body that follows draws with `p`, the
// box and the options `opt` (the colours and the item are not used).
#define ORVU_SYM2_PAINTER(name)                                                                         \
  static void name##_body(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,  \
                          const Value& opt);                                                            \
  void name(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, const QColor&, \
            const QColor&, const Value& opt, const models::FurnitureItem*) {                            \
    if (finite_all({x0, y0, x1, y1, w, d})) name##_body(p, x0, y0, x1, y1, w, d, opt);                  \
  }                                                                                                     \
  static void name##_body(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,  \
                          const Value& opt)
