/*
 * Keeps the plan's diagnostic marks up to date and paints them over the drawing. _live_diag
 * inspects the project again when its stamp changes, turns the findings into marks and caches
 * them; diag_marks is the list the painter reads, refreshed from that cache. _paint_finding draws
 * only what is in that list, so _live_diag has to run first for new findings to show. Showing a
 * finding merely moves the view and repaints, while clearing empties both lists.
 */
#include "canvas/canvas.h"

#include "base/num.h"
#include "models/project.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvu::canvas {

namespace G = orvu::geom;

std::string Canvas::diag_stamp() const { return diag::diag_stamp(project); }

void Canvas::_live_diag() {
  if (!show_diag) {
    _diag_marks.clear();
    diag_marks.clear();
    // Without a stamp, switching the display on again forces a new inspection.
    _diag_stamp.reset();
    return;
  }
  if (_drag) return;  // the marks from before the drag stay on screen
  std::string stamp = diag_stamp();
  if (_diag_stamp != stamp) {
    // Recorded first: a failing inspection is not retried at every paint.
    _diag_stamp = std::move(stamp);
    std::vector<diag::DiagMark> marks;
    bool has_err = false;
    try {
      const auto findings = diag_inspect ? diag_inspect(project) : diag::inspect(project);
      for (const auto& f : findings) {
        has_err = has_err || f.level == "error";
        auto m = diag::marks_for(project, f);
        marks.insert(marks.end(), std::make_move_iterator(m.begin()), std::make_move_iterator(m.end()));
      }
    } catch (const std::exception&) {
      marks.clear();
    }
    // One band per wall: a wall named by several findings is drawn once.
    std::vector<diag::DiagMark> kept;
    kept.reserve(marks.size());
    for (auto& m : marks) {
      if (m.kind == "wall") {
        // Ends are compared in order; the first mark for a wall is kept with its thick and later
        // ones are dropped.
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const diag::DiagMark& o) {
          return o.kind == "wall" && o.p1 == m.p1 && o.p2 == m.p2;
        });
        if (seen) continue;
      }
      kept.push_back(std::move(m));
    }
    _diag_marks = std::move(kept);
    _diag_has_err = has_err;
  }
  diag_marks = _diag_marks;
}

void Canvas::show_finding(const diag::Finding* f, bool center) {
  show_finding(f ? f->to_dict() : Value::object(), center);
}

void Canvas::show_finding(const Value& d, bool center) {
  const Value& point = get(d, "point");
  if (center && point.is_array() && point.size() >= 2) {
    const auto x = num::to_float(point[0]);
    const auto y = num::to_float(point[1]);
    // Both coordinates must convert to numbers, otherwise the view stays where it is and only a
    // repaint is asked for.
    if (x && y) center_on(G::Point{*x, *y}, 0.45);
  }
  update();
}

// The stamp is kept, so _live_diag does not bring the marks back until the project's stamp changes
// or the display is switched off and on.
void Canvas::clear_finding() {
  if (diag_marks.empty()) return;
  diag_marks.clear();
  _diag_marks.clear();
  update();
}

void Canvas::_paint_finding(QPainter& p) {
  if (diag_marks.empty()) return;
  const QColor col = _diag_has_err ? QColor(214, 58, 48) : QColor(232, 138, 32);
  QColor fill = col;
  fill.setAlpha(96);
  // Plan units per screen pixel, with k floored so the division stays finite.
  const double inv = 1.0 / std::max(k, 1e-06);

  p.save();
  _apply_view(p);
  p.setBrush(Qt::NoBrush);
  auto band = [&](const G::Point& a, const G::Point& b, double h, double pen_px) {
    const G::Point n = _unit_normal(a, b);
    QPolygonF q;
    q << QPointF(a.x + n.x * h, a.y + n.y * h) << QPointF(b.x + n.x * h, b.y + n.y * h)
      << QPointF(b.x - n.x * h, b.y - n.y * h) << QPointF(a.x - n.x * h, a.y - n.y * h);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(fill));
    p.drawPolygon(q);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(col, pen_px * inv, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
  };
  for (const auto& m : diag_marks) {
    if (m.kind == "wall" || m.kind == "span") {
      if (!m.p1 || !m.p2) continue;
      // A mark without thick counts as 200: a wall band then reaches 100 to each side of its line,
      // a span 160.
      const double t = m.thick.value_or(200.0);
      if (m.kind == "wall")
        band(*m.p1, *m.p2, t / 2, 2.6);
      else
        band(*m.p1, *m.p2, t / 2 + 60.0, 3.0);
    } else if (m.kind == "room") {
      if (m.poly.size() < 3) continue;
      QPolygonF q;
      for (const auto& pt : m.poly) q << QPointF(pt.x, pt.y);
      p.setPen(QPen(col, 3.2 * inv, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(q);
    } else if (m.kind == "dot") {
      if (!m.p) continue;
      const double r = 4.0 * inv;
      p.setPen(QPen(col, 2.6 * inv));
      p.drawLine(QPointF(m.p->x - r, m.p->y), QPointF(m.p->x + r, m.p->y));
      p.drawLine(QPointF(m.p->x, m.p->y - r), QPointF(m.p->x, m.p->y + r));
    }
  }
  p.restore();
}

}  // namespace orvu::canvas
