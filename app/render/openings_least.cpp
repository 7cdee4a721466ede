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

#include <algorithm>
#include <cmath>
#include <numbers>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// Draws openings with few strokes: a filled gap, then glazing lines or a door leaf with its arc.
// `gap_of` finds the two ends and the normal, and `swing_of` builds the door geometry from them;
// `_paint_opening`, `door_swing` and the reach points all rest on these two. The wall body lies on
// the +n side of the line through the ends, and doors open to the -n side. Swing angles are in
// degrees with y pointing up, as `QPainter::drawArc` expects, while points stay in plan
// coordinates with y down.
constexpr double DEG = 180.0 / std::numbers::pi;

// The opening's ends on the wall's reference line and the wall's out normal there.
struct Gap {
  G::Point a, b, n;
};

std::optional<Gap> gap_of(const M::Wall& w, const M::Opening& op) {
  const double s0 = op.s.value(), s1 = s0 + op.width.value();
  const G::Point a = w.point(s0), b = w.point(s1);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return std::nullopt;
  const G::Point n = G::wall_out_normal(a, b);
  // A zero normal gives no direction across the wall, so neither a gap nor a swing can be placed.
  if (n.x == 0.0 && n.y == 0.0) return std::nullopt;
  return Gap{a, b, n};
}

std::optional<DoorSwing> swing_of(const Gap& g, const M::Opening& op) {
  if (op.kind != "door") return std::nullopt;
  DoorSwing d;
  // A hinge value of zero counts as positive and puts the hinge at the near end.
  d.hinge = op.hinge >= 0 ? g.a : g.b;
  d.jamb = op.hinge >= 0 ? g.b : g.a;
  d.radius = op.width.value();
  // The tip is the free end of the leaf at a right angle to the wall, away from the body.
  d.tip = {d.hinge.x - g.n.x * d.radius, d.hinge.y - g.n.y * d.radius};
  // The y difference is negated because plan y grows downward and these angles count upward.
  d.start_deg = std::atan2(-(d.tip.y - d.hinge.y), d.tip.x - d.hinge.x) * DEG;
  const double end = std::atan2(-(d.jamb.y - d.hinge.y), d.jamb.x - d.hinge.x) * DEG;
  // Each angle lies within -180 to 180, so their difference can go the long way round. A start of
  // 180 and an end of -90 give -270, which becomes 90.
  double sweep = end - d.start_deg;
  while (sweep > 180.0) sweep -= 360.0;
  while (sweep < -180.0) sweep += 360.0;
  d.sweep_deg = sweep;
  return d;
}

}  // namespace

std::optional<DoorSwing> door_swing(const M::Wall& w, const M::Opening& op) {
  const auto g = gap_of(w, op);
  return g ? swing_of(*g, op) : std::nullopt;
}

std::vector<G::Point> door_swing_reach(const M::Wall& w, const M::Opening& op) {
  const auto d = door_swing(w, op);
  if (!d) return {};
  std::vector<G::Point> out{d->hinge, d->tip, d->jamb};
  // The arc bulges past its ends where it crosses a quarter direction (right, up, left, down).
  const double lo = std::min(d->start_deg, d->start_deg + d->sweep_deg);
  const double hi = std::max(d->start_deg, d->start_deg + d->sweep_deg);
  // Quarter directions inside the sweep are added: from 45 to 135 degrees that is the point at 90.
  for (double q = std::ceil(lo / 90.0) * 90.0; q <= hi; q += 90.0) {
    const double t = q / DEG;
    out.push_back({d->hinge.x + d->radius * std::cos(t), d->hinge.y - d->radius * std::sin(t)});
  }
  return out;
}

void _paint_opening(QPainter& painter, M::Project& project,
                    const std::vector<std::shared_ptr<M::Room>>& rooms, const M::Wall& w,
                    const M::Opening& op, const Value& st, bool floors) {
  const auto gap = gap_of(w, op);
  if (!gap) return;
  const auto [a, b, n] = *gap;
  const double t = w.thick.value();

  // The page colour stays when floors are off or neither side has a room.
  QColor fill = _c(get(st, "page"));
  if (floors) {
    const G::Point mid{(a.x + b.x) / 2 + n.x * t / 2, (a.y + b.y) / 2 + n.y * t / 2};
    // Measured from the middle of the body, this lands 120 mm beyond either face; for t = 240 it
    // is 240.
    const double off = t / 2 + 120.0;
    for (double side : {1.0, -1.0}) {
      if (auto room = _room_at_side(rooms, {mid.x + n.x * off * side, mid.y + n.y * off * side})) {
        std::string key = room->mat;
        if (key.empty()) {
          const Value& df = get(st, "default_floor");
          key = df.is_string() ? df.get<std::string>() : std::string();
        }
        fill = _c(get(D::material(key), "base"));
        // The first room found decides, so the +n side wins when both sides have one.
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
    // Lines at a third and two thirds of the thickness, 80 and 160 mm for t = 240.
    for (double f : {1.0 / 3.0, 2.0 / 3.0})
      painter.drawLine(QPointF(a.x + n.x * t * f, a.y + n.y * t * f),
                       QPointF(b.x + n.x * t * f, b.y + n.y * t * f));
  } else if (const auto d = swing_of(*gap, op)) {
    painter.drawLine(QPointF(d->hinge.x, d->hinge.y), QPointF(d->tip.x, d->tip.y));
    const double r = d->radius;
    // The angles are passed in sixteenths of a degree, so 90 degrees is 1440. The arc runs from
    // the open tip back to the jamb.
    painter.drawArc(QRectF(d->hinge.x - r, d->hinge.y - r, 2 * r, 2 * r), int(d->start_deg * 16),
                    int(d->sweep_deg * 16));
  }
}

}  // namespace orvu::render
