// Gates ride walls: the clear span chosen for the gate being placed, where
// along a wall its centre goes, and the preview of the opening with a pier on
// each side. The span never runs past the wall's ends.

#include "canvas/canvas.h"
#include "canvas/canvas_ovl_calc.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/tables_structure.h"
#include "models/project.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

double Canvas::_gate_span_now() {
  // An unset, zero or non-finite choice falls back to the span given for the pending item; only
  // the choice is clamped here.
  if (pending_gate_span && *pending_gate_span != 0.0 && std::isfinite(*pending_gate_span))
    return num::py_min(num::py_max(*pending_gate_span, D::GATE_SPAN_MIN), D::GATE_SPAN_MAX);
  return D::gate_span_of(pending_furn.value_or(""));
}

double Canvas::_gate_snap_s(const M::Wall& w, const G::Point& p) {
  const double L = w.length();
  // The span is fitted to the wall's length first, because the centre position depends on it.
  const double span = ovlc::gate_span_on(_gate_span_now(), L);
  const double t = G::point_seg_t(p, w.p1(), w.p2()).t;
  return ovlc::gate_centre_s(L, t, span);
}

void Canvas::_draw_gate_preview(QPainter& p, const std::shared_ptr<M::Wall>& given) {
  if (!given) return;
  std::shared_ptr<M::Wall> w = given;
  std::optional<double> s;
  // The click snaps the pointer before it looks for the wall: show its wall and place.
  if (ghost && pending_furn) {
    const PlacePose pose = _place_pose(*pending_furn, *ghost);
    // A refused pose, or one without a gate wall, leaves the given wall in place and s unset for
    // the fallback below.
    if (pose.refused.isEmpty() && pose.gate_wall) {
      w = pose.gate_wall;
      s = pose.gate_s;
    }
  }
  const double L = w->length();
  const double span = ovlc::gate_span_on(_gate_span_now(), L);
  // Follows the pointer, or takes the middle of the wall when there is no ghost.
  if (!s) s = _gate_snap_s(*w, ghost ? *ghost : w->point(L / 2));
  const double a = *s - span / 2, b = *s + span / 2;
  const double th = std::max(1.0, w->thick.value());
  const auto band = [&](double x0, double x1, double half) {
    QPolygonF out;
    // Out along one side and back along the other gives a closed outline; each corner uses the
    // normal at its own distance, which matters on curved walls.
    for (const auto& [d, sg] : {std::pair{x0, 1.0}, {x1, 1.0}, {x1, -1.0}, {x0, -1.0}}) {
      const G::Point c = w->point(d), n = w->normal(d);
      out << QPointF(c.x + n.x * half * sg, c.y + n.y * half * sg);
    }
    return out;
  };
  _draw_wall_highlight(p, w, QColor(233, 96, 59, 120), px_mm(8, k));
  // Non-finite ends would put NaN into the polygons, so only the wall highlight is drawn then.
  if (std::isfinite(a) && std::isfinite(b)) {
    p.setBrush(QColor(233, 96, 59, 46));
    p.setPen(QPen(QColor(233, 96, 59, 220), px_mm(2, k), Qt::DashLine));
    p.drawPolygon(band(a, b, th / 2 + px_mm(20, k)));
    const double pier = D::gate_pier_w(pending_furn.value_or(""));
    p.setPen(QPen(QColor(233, 96, 59, 160), px_mm(1.4, k)));
    p.setBrush(QColor(233, 96, 59, 70));
    for (const auto& [x0, x1] : {std::pair{a - pier, a}, std::pair{b, b + pier}}) {
      // Piers are cut at the wall's ends: a = 200 with a pier of 300 leaves 0 to 200, and a
      // remainder of 1 mm or less is not drawn.
      const double lo = std::max(0.0, x0), hi = std::min(L, x1);
      if (hi - lo > 1.0) p.drawPolygon(band(lo, hi, th / 2 + px_mm(40, k)));
    }
  }
  const Value& name = get(*D::furniture(pending_furn.value_or("")), "name");
  const QString nm = name.is_string() && !name.get<std::string>().empty()
                         ? QString::fromStdString(name.get<std::string>())
                         : QStringLiteral("大门");
  // Reports the span as fitted to this wall, which may differ from the one chosen.
  _status(QStringLiteral("放置「%1」：点墙线 = 以门宽在墙上切洞并骑上去；滚轮调门宽（当前净宽 %2mm），R 不用转（跟着墙走），Esc 结束")
              .arg(nm, ovlc::int_text(span)));
}

}  // namespace orvu::canvas
