#include "render/overlay_px.h"

#include "base/num.h"
#include "render/painter_consts.h"

#include <QPainter>

namespace orvu::render {

int font_px(double px) {
  if (px >= MAX_FONT_PX) return int(MAX_FONT_PX);
  if (px > 8.0) return int(num::py_max<std::int64_t>(8, num::round_int(px)));
  return 8;
}

namespace ovl {

double scale_k(double scale_px_mm) {
  const double s = std::isfinite(scale_px_mm) && scale_px_mm != 0.0 ? scale_px_mm : 1.0;
  return num::py_max(1e-6, s);
}

QPen px_pen(const QColor& colour, double px, double k, Qt::PenStyle style) {
  QPen pen(colour, px / k);
  pen.setStyle(style);
  return pen;
}

void px_frame(QPainter& painter, double x, double y, double k, double deg) {
  painter.translate(x, y);
  if (deg != 0.0) painter.rotate(deg);
  painter.scale(1.0 / k, 1.0 / k);
}

void halo_text(QPainter& painter, QPointF baseline, const QString& text, const QColor& halo, const QColor& ink) {
  painter.setPen(halo);
  painter.drawText(baseline + QPointF(1, 1), text);
  painter.setPen(ink);
  painter.drawText(baseline, text);
}

void halo_text(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
               const QColor& ink) {
  painter.setPen(halo);
  painter.drawText(box.adjusted(1, 1, 1, 1), Qt::AlignCenter, text);
  painter.setPen(ink);
  painter.drawText(box, Qt::AlignCenter, text);
}

void ringed_text(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
                 const QColor& ink) {
  painter.setPen(halo);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) painter.drawText(box.translated(dx, dy), Qt::AlignCenter, text);
  painter.setPen(ink);
  painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace ovl

}  // namespace orvu::render
