// Least opening painter: the gap in the wall band filled with the floor of the
// room beside it (or the page colour), a window as two glazing lines, a door
// as its leaf and swing arc. Arc walls use the chord at the opening.

#include "render/openings.h"

#include "data/floors.h"
#include "data/rooms_kinds.h"
#include "geom/wall_faces.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "render/overlays.h"
#include "render/plan.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

void _paint_opening(QPainter& painter, M::Project& project,
                    const std::vector<std::shared_ptr<M::Room>>& rooms, const M::Wall& w,
                    const M::Opening& op, const Value& st, bool floors) {
  const double s0 = op.s.value(), s1 = s0 + op.width.value();
  const double t = w.thick.value();
  const G::Point a = w.point(s0), b = w.point(s1);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  const G::Point n = G::wall_out_normal(a, b);
  if (n.x == 0.0 && n.y == 0.0) return;

  QColor fill = _c(get(st, "page"));
  if (floors) {
    const G::Point mid{(a.x + b.x) / 2 + n.x * t / 2, (a.y + b.y) / 2 + n.y * t / 2};
    const double off = t / 2 + 120.0;
    for (double side : {1.0, -1.0}) {
      if (auto room = _room_at_side(rooms, {mid.x + n.x * off * side, mid.y + n.y * off * side})) {
        std::string key = room->mat;
        if (key.empty()) {
          const Value& df = get(st, "default_floor");
          key = df.is_string() ? df.get<std::string>() : std::string();
        }
        fill = _c(get(D::material(key), "base"));
        break;
      }
    }
  }
  painter.setPen(Qt::NoPen);
  painter.fillPath(_path_of(G::wall_strip(a, b, t, 0.5)), fill);

  QPen pen(QColor(60, 62, 70), 0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (op.kind == "window") {
    for (double f : {1.0 / 3.0, 2.0 / 3.0})
      painter.drawLine(QPointF(a.x + n.x * t * f, a.y + n.y * t * f),
                       QPointF(b.x + n.x * t * f, b.y + n.y * t * f));
  } else if (op.kind == "door") {
    // Leaf standing open at the hinge end, on the side away from the body.
    const G::Point hinge = op.hinge >= 0 ? a : b;
    const double width = op.width.value();
    const G::Point tip{hinge.x - n.x * width, hinge.y - n.y * width};
    painter.drawLine(QPointF(hinge.x, hinge.y), QPointF(tip.x, tip.y));
    const double start = std::atan2(-(tip.y - hinge.y), tip.x - hinge.x) * (180.0 / std::numbers::pi);
    const G::Point other = op.hinge >= 0 ? b : a;
    const double end = std::atan2(-(other.y - hinge.y), other.x - hinge.x) * (180.0 / std::numbers::pi);
    double sweep = end - start;
    while (sweep > 180.0) sweep -= 360.0;
    while (sweep < -180.0) sweep += 360.0;
    painter.drawArc(QRectF(hinge.x - width, hinge.y - width, 2 * width, 2 * width), int(start * 16),
                    int(sweep * 16));
  }
}

}  // namespace orvu::render
