// Fence marks and the fence part symbol. The marks are drawn in the accent
// colour, lighter on a dark fence and darker on a light one.

#include "render/sym_fences.h"

#include "base/num.h"
#include "data/record.h"
#include "data/tables_structure.h"
#include "models/records.h"
#include "render/sym_marks.h"
#include "render/sym_prims.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render {

// Draws a fence as a dashed centre line, ticks across it and optional joints between bays.
// Everything works on distances along a FenceLine, so one routine serves plan walls and the fence
// part's box alike; the two entry points at the end only wrap their input and hand it on.
// WallFenceLine asks the wall for its geometry at call time and shifts the points onto the body.
double WallFenceLine::length() const { return wall_.length(); }

G::Point WallFenceLine::point(double s) const {
  const G::Point at = wall_.point(s), n = wall_.normal(s);
  // The normal points away from the body, hence the minus. With thickness 100, a reference point
  // (200, 0) and normal (0, 1) give (200, -50).
  const double h = wall_.thick.value() / 2.0;
  return {at.x - n.x * h, at.y - n.y * h};
}

G::Point WallFenceLine::dir(double s) const { return wall_.dir(s); }

double WallFenceLine::thick() const { return wall_.thick.value(); }

namespace {

QPointF qpt(const G::Point& p) { return {p.x, p.y}; }

// A line across the segment at s, reaching `h` to both sides; `slant` turns
// it 45 degrees towards the segment's direction (and as far along it).
void across(QPainter& painter, const FenceLine& seg, double s, double h, bool slant) {
  const G::Point pt = seg.point(s), u = seg.dir(s);
  double ox = -u.y, oy = u.x;
  // Adding the direction to the perpendicular lengthens the stroke but keeps its reach across the
  // fence at h. For u = (1, 0) the offset goes from (0, 1) to (1, 1).
  if (slant) ox += u.x, oy += u.y;
  painter.drawLine(QPointF(pt.x - ox * h, pt.y - oy * h), QPointF(pt.x + ox * h, pt.y + oy * h));
}

void _fence_dash(QPainter& painter, const FenceLine& seg, double L) {
  for (const auto& [s, e] : fence_dashes(L)) painter.drawLine(qpt(seg.point(s)), qpt(seg.point(e)));
}

void _fence_joints(QPainter& painter, const FenceLine& seg, double L, double t, const QColor& acc, bool dark,
                   std::optional<double> seg_len) {
  const std::vector<double> joints = fence_joints(L, seg_len);
  if (joints.empty()) return;
  // Joints stick out past the body: at t = 100 the reach is 73 to either side, against a half
  // thickness of 50.
  const double h = 0.72 * t + 1.0;
  painter.setPen(QPen(dark ? acc.lighter(170) : acc.darker(175), 0));
  for (double s : joints) across(painter, seg, s, h, false);
}

}  // namespace

void _fence_marks(QPainter& painter, const FenceLine& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len) {
  const double L = seg.length();
  // Written as a negated comparison so that a NaN length is turned away too; infinity passes it
  // and is caught by the second test.
  if (!(L > 1.0) || !std::isfinite(L)) return;
  if (!std::isfinite(seg.thick())) return;
  // A very thin fence is treated as 1 mm thick, so ticks and joints keep some reach.
  const double t = num::py_max(1.0, seg.thick());
  const bool open = D::has(D::FENCE_OPEN_KINDS(), kind);
  // value() is the colour's HSV brightness from 0 to 255. The fence's main colour decides, while
  // the accent is what gets lightened or darkened.
  const bool dark = main.value() < 120;
  PainterSave keep(painter);
  painter.setBrush(Qt::NoBrush);
  // Width 0 is Qt's cosmetic pen, one device pixel wide at any zoom.
  painter.setPen(QPen(dark ? acc.lighter(125) : acc.darker(130), 0));
  _fence_dash(painter, seg, L);
  const FenceTicks ticks = fence_ticks(L, t, open);
  painter.setPen(QPen(dark ? acc.lighter(120) : acc.darker(open ? 108 : 140), 0));
  for (double s : ticks.s) across(painter, seg, s, ticks.off, !open);
  _fence_joints(painter, seg, L, t, acc, dark, seg_len);
}

void _fence_marks(QPainter& painter, const M::Wall& seg, const QColor& main, const QColor& acc,
                  const std::string& kind, std::optional<double> seg_len) {
  // The temporary holds only a reference to the wall, which is enough because it is used just for
  // this call.
  _fence_marks(painter, WallFenceLine(seg), main, acc, kind, seg_len);
}

void _top_fence(QPainter& p, double x0, double y0, double, double, double w, double d, const QColor& main,
                const QColor& acc, const Value& opt, const M::FurnitureItem*) {
  // No bay length is passed, so a fence part shows dashes and ticks but no joints.
  _fence_marks(p, _FenceSeg(x0, y0, w, d), main, acc, opt_text(opt, "fence"));
}

}  // namespace orvu::render
