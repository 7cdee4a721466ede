// Free door, window and opening parts: simple plan symbols in the part's own
// frame, each part moved and turned into place.

#include "render/openings.h"

#include "data/openings.h"
#include "models/project.h"
#include "models/records.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>
#include <string>

namespace M = orvu::models;
namespace D = orvu::data;

namespace orvu::render {

void draw_part_symbol(QPainter& painter, std::string_view part_key, double w) {
  const std::string kind = D::buildpart_opening_kind(part_key);
  const std::string variant = D::part_variant(part_key);
  const double t2 = FREE_FRAME_T / 2.0;
  const double h = w / 2.0;
  const bool door = kind == "door", window = kind == "window";
  painter.setPen(QPen(door ? FREE_COL_DOOR : window ? FREE_COL_WIN : FREE_COL_OPEN, 0));
  painter.setBrush(Qt::NoBrush);
  if (!std::isfinite(w)) return;
  if (door) {
    painter.drawLine(QPointF(-h, -t2), QPointF(-h, t2));
    painter.drawLine(QPointF(h, -t2), QPointF(h, t2));
    // The back line lies away from the swing.
    painter.drawLine(QPointF(-h, t2), QPointF(h, t2));
    if (variant == "door_dbl") {
      _draw_door_leaf(painter, {-h, 0.0}, 0.0, -1.0, w / 2.0);
      _draw_door_leaf(painter, {h, 0.0}, std::numbers::pi, 1.0, w / 2.0);
    } else {
      _draw_door_leaf(painter, {-h, 0.0}, 0.0, -1.0, w);
    }
    return;
  }
  painter.drawRect(QRectF(-h, -t2, w, FREE_FRAME_T));
  if (window) painter.drawLine(QPointF(-h, 0.0), QPointF(h, 0.0));
}

void paint_free_parts(QPainter& painter, M::Project& project, const UidSet* skip) {
  for (const auto& fp : project.free_parts()) {
    if (!fp) continue;
    if (skip && !skip->empty() && skip->count(fp->uid)) continue;
    const double cx = fp->cx.value(), cy = fp->cy.value(), rot = fp->rot.value();
    const double w = fp->width();
    // A part whose numbers are not finite has no place to be drawn.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rot) || !std::isfinite(w)) continue;
    painter.save();
    painter.translate(cx, cy);
    painter.rotate(rot);
    draw_part_symbol(painter, fp->part, w);
    painter.restore();
  }
}

}  // namespace orvu::render
