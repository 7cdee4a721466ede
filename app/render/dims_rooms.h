#pragma once
// Internal to the dimension painters: the steps that the public operations
// share, taking the rooms as a DimRooms built once by the outermost call.

#include "base/num.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "render/dims.h"

#include <QFontMetrics>
#include <QPen>
#include <QRectF>

#include <cmath>
#include <optional>
#include <vector>

namespace orvu::render::dims_detail {

// Positions are rounded to 0.01 mm (ties to even) before they are compared.
inline double round2(double x) { return num::round_to(x, 2); }

// The pen of extension lines, dimension lines and arrowheads: cosmetic, one device pixel.
QPen dim_line_pen();

// A segment's label text and its advance in the label font's metrics.
struct LabelText {
  QString text;
  int tw = 0;
};
inline LabelText label_text(const QFontMetrics& fm, const DimSegment& s) {
  QString text = QString::fromStdString(_dim_label_text(s.L));
  const int tw = fm.horizontalAdvance(text);
  return {std::move(text), tw};
}
// Shorter on the output than its text plus 6 px: a label left out (6 px whatever dk).
inline bool too_short(const DimSegment& s, double inv, int tw) { return (s.t1 - s.t0) / inv < tw + 6.0; }

// The probe distance of a wall's room tests.
double probe_dist(const models::Wall& w, double inv);

inline bool finite(double x) { return std::isfinite(x); }
inline bool finite(geom::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const WallDimFrame& f);
bool finite(const std::vector<double>& ticks, const std::vector<DimSegment>& segs);
// geom::dot, inlined for the loops over every wall.
inline double dot2(geom::Point a, geom::Point b) { return a.x * b.x + a.y * b.y; }

// What a painter can still paint on (render::_painted_area), and whether
// dimension graphics laid out in plan millimetres can reach it. Sound, not
// tight: the boxes hold every pixel a row may touch (antialiasing and glyph
// overhang included), so leaving out what misses changes no pixel. One serves
// a pass over many rows at one painter transform, inv and dk.
class Reach {
 public:
  Reach(const QPainter& painter, double inv, double dk);

  // What _paint_dim_row draws with these arguments (and the same inv and dk).
  bool row(geom::Point a, geom::Point u, geom::Point v, double hw, const std::vector<double>& ticks,
           const std::vector<DimSegment>& segs, double off, double lab,
           const std::optional<geom::Point>& anchor, const std::vector<geom::Point>& path) const;
  // Rows 0..n-1 stacked from `base` (_dim_stack_base), extension lines from
  // base too, whose ticks and unanchored labels all lie within t0..t1.
  bool stack(geom::Point a, geom::Point u, geom::Point v, double base, double t0, double t1, int n) const;
  // An arc wall's row along `path` at off, its end marks at `ends` and its
  // label for length L at anchor + v * lab.
  bool arc(const std::vector<geom::Point>& path, const std::vector<geom::Point>& ends, geom::Point anchor,
           geom::Point v, double hw, double off, double lab, double L) const;
  // Where junction chains may reach: the box of the middles of the straight
  // walls of `walls` whose middles are finite (none without any), worked out
  // once for each wall list asked in turn.
  const std::optional<geom::Bbox>& middles(const models::WallList& walls) const;

 private:
  bool band(geom::Point a, geom::Point u, geom::Point v, double t0, double t1, double s0, double s1) const;
  bool box(double x0, double y0, double x1, double y1, double r) const;
  // Offsets along v that a row at off with labels at lab spans (labels included when `labels`).
  std::pair<double, double> across(double hw, double off, double lab, bool labels) const;
  double label_radius(const DimSegment& s) const;

  std::optional<QRectF> area_;  // none: everything counts as reaching
  double inv_ = 1.0, dk_ = 1.0;
  double pad_ = 0.0;      // antialiasing and glyph overhang, mm
  double half_th_ = 0.0;  // half a label's height, mm
  double arrow_ = 0.0;    // an arrowhead's reach, mm
  QFontMetrics fm_;
  mutable const models::WallList* mids_of_ = nullptr;
  mutable std::optional<geom::Bbox> mids_;
};

// The frame of a wall with the two room answers at its middle along n = (-uy, ux).
struct FrameProbe {
  WallDimFrame frame;
  bool pa = false, pb = false;
};
std::optional<FrameProbe> frame_probe(const models::Wall& w, const DimRooms& rooms, double inv);
// The probes of a wall list in its order, worked out once for a pass that
// asks them twice; none where frame_probe gives none or was not asked.
using FrameProbes = std::vector<std::optional<FrameProbe>>;

std::optional<std::vector<DimSegment>> wall_chain(const models::Wall& w, const models::WallList& walls,
                                                  const DimRooms& rooms, double inv,
                                                  const std::optional<WallDimFrame>& info);
std::optional<std::vector<DimRow>> wall_rows(const models::Wall& w, const models::WallList& walls,
                                             const DimRooms& rooms, double inv,
                                             const std::optional<WallDimFrame>& info);
std::optional<DimLenRow> len_row(const models::Wall& w, const models::WallList& walls, const DimRooms& rooms,
                                 double inv, const std::optional<WallDimFrame>& info);
// The frame with its side vector turned toward the room when only the other side has one.
WallDimFrame toward_room(const models::Wall& w, const WallDimFrame& f, const DimRooms& rooms, double inv);
void rows_paint(QPainter& painter, const models::Wall& w, const models::WallList& walls,
                const DimRooms& rooms, double inv, const WallDimFrame& info, double dk, const Reach& reach);

// _paint_dim_row, leaving out a row that cannot reach the painted area (the pen set as a painted row leaves
// it).
void paint_row(QPainter& painter, const Reach& reach, geom::Point a, geom::Point u, geom::Point v, double hw,
               const std::vector<double>& ticks, const std::vector<DimSegment>& segs, double off, double lab,
               double inv, const std::optional<geom::Point>& anchor, double dk,
               const std::vector<geom::Point>& path, bool marks);

// The perimeter sides with their rows, computed once for a painter, margin or label pass.
std::vector<PerimeterSide> sides(const models::WallList& walls, const DimRooms& rooms, double inv);
// The same from the walls' probes, asked of every straight wall of 1 mm or more.
std::vector<PerimeterSide> sides(const models::WallList& walls, const FrameProbes& probes);
std::vector<SideDimRow> side_rows(const PerimeterSide& side, const models::WallList& walls);
void paint_sides(QPainter& painter, const models::WallList& walls, const std::vector<PerimeterSide>& sides,
                 double inv, double dk, const Reach& reach);

// Quick tests on a straight wall's stored ends that skip only walls that the
// exact tests on its direction, length and centre line skip as well: their
// margins lie far above the rounding of either, and a number that is not
// finite always leaves the answer to the exact test.
class QuickWall {
 public:
  explicit QuickWall(const models::Wall& g)
      : x1(g.x1.value()), y1(g.y1.value()), x2(g.x2.value()), y2(g.y2.value()), h(g.thick.value() / 2.0) {}

  // |u . dir| surely above tol.
  bool surely_not_across(geom::Point u, double tol) const {
    const double dx = x2 - x1, dy = y2 - y1;
    const double c = u.x * dx + u.y * dy;
    return c * c > tol * tol * (1.0 + 1e-6) * (dx * dx + dy * dy);
  }
  // Length surely at least 1 mm.
  bool surely_long() const {
    const double dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy > 1.0 + 1e-6;
  }
  // Both centre-line ends surely strictly on one side of the line through o with normal n.
  bool surely_one_side(geom::Point o, geom::Point n) const {
    const double s1 = (x1 - o.x) * n.x + (y1 - o.y) * n.y, s2 = (x2 - o.x) * n.x + (y2 - o.y) * n.y;
    const double m = slack(o);
    return (s1 > m && s2 > m) || (s1 < -m && s2 < -m);
  }
  // (middle of the centre line - o) . u surely below lo or above hi.
  bool surely_outside(geom::Point o, geom::Point u, double lo, double hi) const {
    const double t = ((x1 + x2) / 2.0 - o.x) * u.x + ((y1 + y2) / 2.0 - o.y) * u.y;
    const double m = slack(o);
    return t + m < lo || t - m > hi;
  }

 private:
  // The centre line lies half a thickness off the stored line; the rest covers rounding.
  double slack(geom::Point o) const {
    const double scale = std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2) + std::fabs(o.x) +
                         std::fabs(o.y) + std::fabs(h) + 1.0;
    return std::fabs(h) + 1e-9 * scale;
  }
  double x1, y1, x2, y2, h;
};

// Sample points of an arc row: max(8, trunc(L / 400) + 2), held to 4,096.
int arc_samples(double L);

// Sorted distinct values.
void sort_unique(std::vector<double>& v);

}  // namespace orvu::render::dims_detail
