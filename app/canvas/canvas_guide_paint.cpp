// Painting the partition guides of the room a wall is drawn in: each guide
// as two ticks across the clear box's edges with its board length, the guide
// the wall follows as a dashed line across the room with a plate.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "data/rooms_kinds.h"
#include "models/project.h"
#include "models/room.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;
namespace D = orvu::data;
namespace SL = orvu::slab;

namespace {

constexpr double TK = 170.0;  // mm a tick reaches outside the clear box
constexpr double INR = 40.0;  // mm it reaches in
const QColor TICK_COL{38, 168, 96, 165};
const QColor ACTIVE_COL{38, 168, 96, 235};
const QColor LABEL_COL{24, 120, 66};
const QColor TICK_BOX{255, 255, 255, 205};
const QColor PLATE_BOX{255, 255, 255, 235};

// A text in a rounded box, in screen pixels about the painter's origin.
void boxed_text(QPainter& p, const QRectF& box, const QString& text, const QColor& fill, double radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(box, radius, radius);
  p.setPen(LABEL_COL);
  p.drawText(box, Qt::AlignCenter, text);
}

QFont label_font(const QPainter& p, int px) {
  QFont f = p.font();
  f.setPixelSize(px);
  f.setBold(true);
  return f;
}

}  // namespace

void Canvas::_draw_slab_guides(QPainter& p, const std::optional<G::Point>& start,
                               const std::optional<G::Point>& end, const QString& lbl) {
  const std::optional<G::Point> at_pt = start ? start : end;
  if (!at_pt) return;
  const auto room = _slab_room_at(at_pt->x, at_pt->y);
  if (!room || !D::is_indoor_room(*room)) return;
  const auto b = SL::clear_box(*room);
  if (!b) return;
  const double px = 1.0 / k;
  if (!std::isfinite(px)) return;
  std::optional<bool> hor;
  std::optional<double> cur_pos;
  if (start && end &&
      (std::fabs(end->x - start->x) > SLAB_GUIDE_SNAP || std::fabs(end->y - start->y) > SLAB_GUIDE_SNAP)) {
    hor = std::fabs(end->y - start->y) <= std::fabs(end->x - start->x);
    cur_pos = *hor ? start->y : start->x;
  }
  const PainterSave keep(p);
  p.setBrush(Qt::NoBrush);
  for (const bool h : {true, false})
    for (const auto& [at, label_s] : _slab_guides(*room, *b, h)) {
      const QString label = QString::fromStdString(label_s);
      const bool active = hor == h && cur_pos && !lbl.isEmpty() && std::fabs(at - *cur_pos) < 1.0;
      if (active) {
        _status(QStringLiteral("隔墙推荐位：") + label +
                QStringLiteral("（板边齐墙边、板长到隔墙轴线留 10 缝，定尺板不用切）—— 单击落墙"));
        p.setPen(QPen(ACTIVE_COL, 2.2 * px, Qt::DashLine));
        if (h) {
          p.drawLine(QPointF(b->x0, at), QPointF(b->x1, at));
          _slab_plate(p, {b->x1, at}, label, px, true);
        } else {
          p.drawLine(QPointF(at, b->y0), QPointF(at, b->y1));
          _slab_plate(p, {at, b->y0}, label, px, false);
        }
        continue;
      }
      p.setPen(QPen(TICK_COL, 1.6 * px));
      const qsizetype dot = label.indexOf(QStringLiteral("·"));
      const QString short_text = dot < 0 ? label : label.left(dot);
      if (h) {
        p.drawLine(QPointF(b->x0 - TK, at), QPointF(b->x0 + INR, at));
        p.drawLine(QPointF(b->x1 - INR, at), QPointF(b->x1 + TK, at));
        _slab_tick_label(p, b->x0 - TK, at, short_text, px, "L");
      } else {
        p.drawLine(QPointF(at, b->y0 - TK), QPointF(at, b->y0 + INR));
        p.drawLine(QPointF(at, b->y1 - INR), QPointF(at, b->y1 + TK));
        _slab_tick_label(p, at, b->y0 - TK, short_text, px, "T");
      }
    }
}

void Canvas::_slab_tick_label(QPainter& p, double x, double y, const QString& text, double inv,
                              std::string_view side) {
  const PainterSave keep(p);
  p.translate(x, y);
  p.scale(inv, inv);
  const QFont f = label_font(p, 10);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const double w = fm.horizontalAdvance(text), h = fm.height();
  const QRectF box = side == "L" ? QRectF(-w - 8, -h / 2, w + 4, h) : QRectF(-w / 2, -h - 6, w, h);
  boxed_text(p, box, text, TICK_BOX, 2);
}

void Canvas::_slab_plate(QPainter& p, const G::Point& at, const QString& text, double inv, bool horizontal) {
  const PainterSave keep(p);
  if (horizontal)
    p.translate(at.x - 30 * inv, at.y - 14 * inv);
  else
    p.translate(at.x + 14 * inv, at.y + 30 * inv);
  p.scale(inv, inv);
  const QFont f = label_font(p, 11);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const double w = fm.horizontalAdvance(text), h = fm.height();
  boxed_text(p, QRectF(-w / 2 - 4, -h / 2 - 1, w + 8, h + 2), text, PLATE_BOX, 3);
}

}  // namespace orvu::canvas
