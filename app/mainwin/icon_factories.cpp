/*
 * Turns the vector painter's drawings into QIcons. The three public functions differ only in the
 * callback they pass to two_sizes, which runs it at once for both sizes, so the callbacks may
 * capture by reference.
 */
#include "mainwin/icon_factories.h"

#include "mainwin/icon_canvas.h"
#include "mainwin/icon_painter.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <functional>

namespace orvu::mainwin {

namespace {

// An icon of two pixmaps, `size` and twice it, made by `paint` in that order.
QIcon two_sizes(int size, const std::function<QPixmap(int)>& paint) {
  // Half of PIX_MAX keeps the doubled size within the limit; a negative size becomes 0.
  const int s1 = std::clamp(size, 0, PIX_MAX / 2);
  QIcon icon;
  for (const int s : {s1, 2 * s1}) icon.addPixmap(paint(s));
  return icon;
}

QPixmap plain(const QString& kind, int s, bool dark) {
  return _mk_pix(s, s, [&](QPainter& p, int w, int h) { _draw_icon(p, kind, w, h, dark); });
}

}  // namespace

QIcon _tool_icon(const QString& kind, int size, bool dark) {
  return two_sizes(size, [&](int s) { return plain(kind, s, dark); });
}

QIcon _menu_icon(const QString& key, int size) {
  return two_sizes(size, [&](int s) {
    QPixmap pix = plain(key, s, false);
    // QPainter cannot begin on a null pixmap.
    if (pix.isNull()) return pix;
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double k = s / 24.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QLatin1String(ICON_INK)));
    // At s = 20 the right angle falls at pixel 19.5 on both axes.
    p.drawPolygon(
        QPolygonF{QPointF(23.4 * k, 18.4 * k), QPointF(23.4 * k, 23.4 * k), QPointF(18.4 * k, 23.4 * k)});
    p.end();
    return pix;
  });
}

QIcon _fade_icon(const QString& kind, int size, double alpha) {
  return two_sizes(size, [&](int s) {
    // The icon is painted whole and then faded as one picture, so overlapping strokes do not show
    // through each other.
    const QPixmap src = plain(kind, s, false);
    QPixmap out(src.size());
    if (out.isNull()) return out;
    // A new QPixmap holds undefined pixels until it is filled.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(alpha);
    p.drawPixmap(0, 0, src);
    p.end();
    return out;
  });
}

}  // namespace orvu::mainwin
