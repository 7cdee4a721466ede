/*
 * Provides the canvas and the basic shapes that icons are painted from. _mk_pix opens the painter
 * and hands it to a callback, inside which the arrow and star helpers can draw; the pen and path
 * helpers only build values for the caller to use.
 */
#include "mainwin/icon_canvas.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvu::mainwin {

QPixmap _mk_pix(int w, int h, const PixPaint& draw) {
  w = std::clamp(w, 0, PIX_MAX);
  h = std::clamp(h, 0, PIX_MAX);
  QPixmap pix(w, h);
  // A painter cannot open on an empty pixmap; there is nothing to paint anyway.
  if (pix.isNull()) return pix;
  // A new pixmap's content is undefined until it is filled.
  pix.fill(Qt::transparent);
  QPainter painter(&pix);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, w, h);
  // Ends painting before the pixmap is handed out.
  painter.end();
  return pix;
}

QPen _icon_pen(double width, const QColor& color) {
  QPen pen(color.isValid() ? color : QColor(QLatin1String(ICON_INK)), width, Qt::SolidLine);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QPainterPath _icon_round(double x, double y, double w, double h, double r) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), r, r);
  return path;
}

void _icon_arrow(QPainter& pnt, QPointF tip, double angle_deg, double size, const QColor& color) {
  const double a = angle_deg * std::numbers::pi / 180.0;
  const QPointF u(std::cos(a), std::sin(a));
  const QPointF n(-std::sin(a), std::cos(a));
  const double hw = size * 0.55;
  // Centre of the base. With tip (10,10), angle 0 and size 10 it is (0,10), and the base corners
  // lie at y 15.5 and 4.5.
  const QPointF c = tip - u * size;
  pnt.setPen(Qt::NoPen);
  pnt.setBrush(color);
  pnt.drawPolygon(QPolygonF{tip, c + n * hw, c - n * hw});
}

void _icon_star(QPainter& pnt, double cx, double cy, double r, const QColor& color, double inner) {
  QPolygonF pts;
  for (int i = 0; i < 8; ++i) {
    // Starts at the top and steps 45 degrees, alternating outer and inner radius: for r 10 and
    // inner 0.38, 10 then 3.8.
    const double ang = (-90.0 + 45.0 * i) * std::numbers::pi / 180.0;
    const double rad = i % 2 == 0 ? r : r * inner;
    pts << QPointF(cx + rad * std::cos(ang), cy + rad * std::sin(ang));
  }
  pnt.setPen(Qt::NoPen);
  pnt.setBrush(color);
  pnt.drawPolygon(pts);
}

}  // namespace orvu::mainwin
