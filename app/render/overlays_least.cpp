// Least plan overlays: the plainest honest form of each mark, drawn on the
// painter in plan millimetres. Texts are drawn at a fixed size on the device.

#include "render/overlays.h"

#include "base/num.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/rooms_kinds.h"
#include "data/structure.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "render/floor_patterns.h"
#include "render/steps.h"
#include "render/walls_union.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace orvu::render {

namespace {

const QColor MARK(70, 72, 80);
const QColor LABEL(38, 36, 34);

// The byte count is passed along, so the conversion does not depend on a closing zero byte.
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Zero, negative, NaN and infinite scales become 1, so the divisions by k in the painters below
// never meet a zero.
double safe_k(double k) { return k > 1e-9 && std::isfinite(k) ? k : 1.0; }

// Text of `px` device pixels centred on the plan point (x, y).
void device_text(QPainter& painter, double x, double y, double k, const QString& text, double px,
                 const QColor& colour, bool bold = false) {
  // Scaling by 1/k undoes the plan scale, so one local unit is one device pixel: at k = 0.1 px/mm
  // it spans 10 mm. The translation has to come first, or x and y would be scaled as well.
  painter.save();
  painter.translate(x, y);
  painter.scale(1.0 / k, 1.0 / k);
  QFont f;
  // QFont takes only pixel sizes above zero, so a size cut down to 0 is raised to 1.
  f.setPixelSize(std::max(1, int(px)));
  f.setBold(bold);
  painter.setFont(f);
  painter.setPen(colour);
  // The box is symmetric about the origin, so centring in it puts the middle of the text on the
  // plan point.
  painter.drawText(QRectF(-2000, -px, 4000, 2 * px), Qt::AlignCenter, text);
  painter.restore();
}

std::pair<double, double> item_size(const M::FurnitureItem& f) {
  // The item's own w and d go to dims_of when they are set, an empty Value when not. If the lookup
  // throws, a 600 mm square stands in, so one bad item does not stop the paint.
  try {
    const auto d =
        D::dims_of(f.key, f.w ? f.w->to_value() : Value(), f.d ? f.d->to_value() : Value(), Value());
    return {d[0], d[1]};
  } catch (const std::exception&) {
    return {600.0, 600.0};
  }
}

void item_rect(QPainter& painter, const M::FurnitureItem& f, const QPen& pen) {
  const auto [w, d] = item_size(f);
  painter.save();
  // Moving to the centre before turning makes the item spin about its own middle; QPainter::rotate
  // takes degrees.
  painter.translate(f.cx.value(), f.cy.value());
  painter.rotate(f.rot.value());
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(-w / 2, -d / 2, w, d));
  painter.restore();
}

}  // namespace

void _paint_beam_marks(QPainter& painter, M::Project& project, double scale_px_mm) {
  // A pen of width 0 is cosmetic: it stays one device pixel wide at any zoom.
  QPen pen(MARK, 0, Qt::DashLine);
  for (const auto& f : project.furnitures()) {
    if (!f) continue;
    const auto rec = D::furniture(f->key);
    if (!D::text_is(get(*rec, "kind"), "beam")) continue;
    item_rect(painter, *f, pen);
  }
}

void _paint_dim(QPainter& painter, const PlanPoint& p1, const PlanPoint& p2, double scale_px_mm, double dk) {
  const double k = safe_k(scale_px_mm);
  const double dx = p2.first - p1.first, dy = p2.second - p1.second;
  const double len = std::hypot(dx, dy);
  painter.setPen(QPen(MARK, 0));
  painter.drawLine(QPointF(p1.first, p1.second), QPointF(p2.first, p2.second));
  // A dimension of zero length has no direction to set ticks across. From (0, 0) to (3000, 0) at k
  // = 0.1 and dk = 1, the normal offset is 40 mm along y, so each tick runs from y = -40 to y =
  // 40.
  if (len > 1e-9) {
    // End ticks across the line, 4 px each way.
    const double nx = -dy / len * 4.0 * dk / k, ny = dx / len * 4.0 * dk / k;
    for (const auto& p : {p1, p2})
      painter.drawLine(QPointF(p.first - nx, p.second - ny), QPointF(p.first + nx, p.second + ny));
  }
  device_text(painter, (p1.first + p2.first) / 2, (p1.second + p2.second) / 2, k, qs(num::format(len, 0)),
              12.0 * dk, LABEL);
}

void paint_dims(QPainter& painter, M::Project& project, double scale_px_mm, const UidSet* skip, double dk) {
  for (const auto& d : project.dims()) {
    if (!d || (skip && skip->count(d->uid))) continue;
    _paint_dim(painter, {d->x1.value(), d->y1.value()}, {d->x2.value(), d->y2.value()}, scale_px_mm, dk);
  }
}

void paint_room_dim(QPainter& painter, const M::Room& room, double scale_px_mm) {
  // Without an interior ring the room's polygon is measured. Both numbers are extents of the
  // bounding box, so an L-shaped room shows its overall width and height.
  const G::Ring& ring = room.interior.empty() ? room.polygon : room.interior;
  if (ring.empty()) return;
  const double k = safe_k(scale_px_mm);
  const G::Bbox bb = G::polygon_bbox(ring);
  const G::Point c = room.center();
  // An offset of 30 px leaves room for the name and area that _paint_room_labels sets at -8 and
  // +10 px from the same centre.
  device_text(painter, c.x, c.y + 30.0 / k, k,
              qs(num::format(bb.max_x - bb.min_x, 0) + " × " + num::format(bb.max_y - bb.min_y, 0)), 11.0,
              LABEL);
}

void _paint_room_labels(QPainter& painter, const Rooms& rooms, double scale_px_mm) {
  const double k = safe_k(scale_px_mm);
  for (const auto& r : rooms) {
    if (!r || r->polygon.empty()) continue;
    const G::Point c = r->center();
    const QColor col = text_contrast(_c(get(D::material(r->mat), "base")));
    device_text(painter, c.x, c.y - 8.0 / k, k, qs(r->name), 13.0, col, true);
    device_text(painter, c.x, c.y + 10.0 / k, k, qs(num::format(r->area, 2) + " m²"), 11.0, col);
  }
}

void _paint_slab_seams(QPainter& painter, M::Project& project, double scale_px_mm) {
  if (project.slab_kind != "precast") return;
  // A board width of 1 mm or less, or NaN, falls back to 600 mm, which keeps the number of seams
  // bounded by a sensible step.
  const double step = project.slab_board_w > 1.0 ? project.slab_board_w : 600.0;
  for (const auto& r : project.rooms()) {
    if (!r || !D::is_indoor_room(*r) || r->interior.size() < 3) continue;
    const G::Bbox bb = G::polygon_bbox(r->interior);
    painter.save();
    // Seams are drawn over the full height of the bounding box, and the clip trims them to the
    // room's shape. The restore below drops the clip before the next room.
    painter.setClipPath(_path_of(r->interior), Qt::IntersectClip);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 0, Qt::DashLine));
    // The first seam lies one board in from the left edge: a room from x = 0 to 2000 with 600 mm
    // boards gets seams at 600, 1200 and 1800.
    step_along(bb.min_x + step, bb.max_x, step,
               [&](double x) { painter.drawLine(QPointF(x, bb.min_y), QPointF(x, bb.max_y)); });
    painter.restore();
  }
}

void _paint_stair_marks(QPainter& painter, M::Project& project, double scale_px_mm, bool furniture) {
  const double k = safe_k(scale_px_mm);
  const int cur = project.cur;
  const auto& floors = project.floors();
  // A stair going up from the storey below arrives on this one, so it is marked here as the way
  // down. This part runs even when furniture is off, and the lowest storey has nothing below to
  // look up.
  if (cur > 0 && cur - 1 < int(floors.size()) && floors[cur - 1]) {
    for (const auto& f : floors[cur - 1]->furnitures) {
      if (!f || !D::is_stair_up(f->key)) continue;
      item_rect(painter, *f, QPen(MARK, 0, Qt::DashLine));
      device_text(painter, f->cx.value(), f->cy.value(), k, QStringLiteral("下"), 12.0, LABEL);
    }
  }
  if (!furniture) return;
  for (const auto& f : project.furnitures()) {
    if (!f || !D::is_stair_up(f->key)) continue;
    device_text(painter, f->cx.value(), f->cy.value(), k, QStringLiteral("上"), 12.0, LABEL);
  }
}

void _paint_texts(QPainter& painter, M::Project& project, double scale_px_mm, const UidSet* skip) {
  for (const auto& t : project.texts()) {
    if (!t || (skip && skip->count(t->uid)) || t->text.empty()) continue;
    painter.save();
    painter.translate(t->cx.value(), t->cy.value());
    painter.rotate(t->rot);
    QFont f;
    // Unlike device_text, nothing undoes the plan scale here, so the size counts in plan
    // millimetres and the note grows with the zoom.
    f.setPixelSize(std::max(1, int(t->size)));
    f.setBold(t->bold);
    f.setItalic(t->italic);
    f.setUnderline(t->underline);
    painter.setFont(f);
    const QColor col = t->color.empty() ? LABEL : QColor(qs(t->color));
    // A colour text that QColor cannot read gives an invalid colour, and the note then falls back
    // to LABEL.
    painter.setPen(col.isValid() ? col : LABEL);
    painter.drawText(QRectF(-100000, -t->size, 200000, 2 * t->size), Qt::AlignCenter, qs(t->text));
    painter.restore();
  }
}

}  // namespace orvu::render
