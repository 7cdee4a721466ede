#include "render/overlay_px.h"

#include "base/num.h"
#include "render/painter_consts.h"

#include <QPainter>
#include <QTextLayout>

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

void halo_text(QPainter& painter, QPointF baseline, const QString& text, const QColor& halo,
               const QColor& ink) {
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

void _ringed_text_each(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
                       const QColor& ink) {
  painter.setPen(halo);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) painter.drawText(box.translated(dx, dy), Qt::AlignCenter, text);
  painter.setPen(ink);
  painter.drawText(box, Qt::AlignCenter, text);
}

namespace {

// Text that one unbroken line lays out as drawText lays it out: no line
// breaks, tabs or mnemonics, no trailing space.
bool plain_line(const QString& text) {
  if (text.isEmpty() || text.back().isSpace()) return false;
  for (const QChar ch : text)
    if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QLatin1Char('\t') ||
        ch == QLatin1Char('&') || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
      return false;
  return true;
}

}  // namespace

void ringed_text(QPainter& painter, const QRectF& box, const QString& text, const QColor& halo,
                 const QColor& ink) {
  // The nine copies share one shaping: the line is laid out once and drawn at
  // each offset, where drawText would shape it again for every copy. Its place,
  // and the clip to the box when it runs out of it, are those drawText gives
  // it; text drawText would lay out otherwise is drawn copy by copy.
  if (!plain_line(text)) return _ringed_text_each(painter, box, text, halo, ink);
  // The pen first: QPainter lays out nothing, and gives an empty box, for a
  // painter without a pen, and a clip to that box would hide the name.
  painter.setPen(halo);
  const QRectF bounds = painter.boundingRect(box, Qt::AlignCenter, text);
  const bool clip = !box.contains(bounds);
  QTextLayout layout(text, painter.font());
  QTextOption option = layout.textOption();
  option.setTextDirection(painter.layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return _ringed_text_each(painter, box, text, halo, ink);
  }
  line.setLineWidth(qreal(0x01000000));
  line.setPosition(QPointF(0.0, 0.0));
  const bool one_line = !layout.createLine().isValid();
  layout.endLayout();
  if (!one_line) return _ringed_text_each(painter, box, text, halo, ink);
  const QPointF at(box.x() + (box.width() - line.horizontalAdvance()) / 2, bounds.y());
  const auto draw = [&](int dx, int dy) {
    if (clip) {
      painter.save();
      painter.setClipRect(box.translated(dx, dy), Qt::IntersectClip);
    }
    line.draw(&painter, at + QPointF(dx, dy));
    if (clip) painter.restore();
  };
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) draw(dx, dy);
  painter.setPen(ink);
  draw(0, 0);
}

}  // namespace ovl

}  // namespace orvu::render
