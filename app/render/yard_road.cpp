/*
 * Scatters short strokes and points over the rectangle at the places yard_tufts returns, and lays
 * two wheel bands over the road's grains. The road reuses the gravel scatter with its own colours.
 * Pen and brush changes stay on the painter afterwards.
 */
#include "render/yard_road.h"

#include "pattern/tufts.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace PAT = orvu::pattern;

namespace orvu::render {

namespace {

const QColor GRASS[3] = {QColor(52, 78, 40, 66), QColor(96, 128, 70, 74), QColor(168, 196, 120, 70)};
const QColor GRAVEL_DARK(40, 38, 34, 60);
const QColor GRAVEL_LIGHT(255, 255, 250, 80);
const QColor ROAD_DARK(18, 18, 20, 52);
const QColor ROAD_LIGHT(206, 208, 212, 34);
const QColor WHEEL_TRACK(0, 0, 0, 16);

}  // namespace

void _paint_grass(QPainter& painter, double x0, double y0, double x1, double y1, double k) {
  for (const PAT::Tuft& t : PAT::yard_tufts("grass", x0, y0, x1, y1, k)) {
    // A variant outside 0 to 2 takes the first colour, so the index stays inside the array; width
    // 0 is a cosmetic pen, one pixel wide at any zoom.
    painter.setPen(QPen(GRASS[t.variant < 0 || t.variant > 2 ? 0 : t.variant], 0));
    for (double d : {-0.55, 0.0, 0.55}) {
      const double a = t.angle + d;
      // The absolute sine keeps a blade's tip from passing to the larger-y side of its root.
      painter.drawLine(QPointF(t.x, t.y),
                       QPointF(t.x + std::cos(a) * t.length, t.y - std::abs(std::sin(a)) * t.length));
    }
  }
}

void _paint_gravel(QPainter& painter, double x0, double y0, double x1, double y1, double k) {
  for (const PAT::Tuft& t : PAT::yard_tufts("gravel", x0, y0, x1, y1, k)) {
    painter.setPen(QPen(t.variant == 0 ? GRAVEL_DARK : GRAVEL_LIGHT, 0));
    painter.drawPoint(QPointF(t.x, t.y));
    if (t.length > 2.0) painter.drawPoint(QPointF(t.x + 0.4 * t.length, t.y + 0.3 * t.length));
  }
}

void _paint_road(QPainter& painter, double x0, double y0, double x1, double y1, double k) {
  for (const PAT::Tuft& t : PAT::yard_tufts("gravel", x0, y0, x1, y1, k)) {
    painter.setPen(QPen(t.variant == 0 ? ROAD_DARK : ROAD_LIGHT, 0));
    painter.drawPoint(QPointF(t.x, t.y));
    if (t.length > 2.5) painter.drawPoint(QPointF(t.x + 0.5 * t.length, t.y));
  }
  const double band = (y1 - y0) * 0.16;
  painter.setPen(Qt::NoPen);
  painter.setBrush(WHEEL_TRACK);
  for (double f : {-0.26, 0.26}) {
    // With y0 = 0 and y1 = 5000 each band is 800 high, centred at 1200 and 3800.
    const double cy = (y0 + y1) / 2 + (y1 - y0) * f;
    painter.drawRect(QRectF(x0, cy - band / 2, x1 - x0, band));
  }
}

}  // namespace orvu::render
