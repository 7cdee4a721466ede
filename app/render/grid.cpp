/*
 * Draws a plan rectangle's grid in up to two passes, the major lines after the fine ones so they
 * lie on top where both fall.
 */
#include "render/grid.h"

#include "render/steps.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace orvu::render {

namespace {

void grid_pass(QPainter& painter, double x0, double y0, double x1, double y1, double step,
               const QColor& col) {
  QPen pen(col);
  // Width 0 is a cosmetic pen: one pixel wide at any painter scale.
  pen.setWidth(0);
  painter.setPen(pen);
  // Starts on a multiple of step, so lines keep their plan positions as the rectangle moves: x0 =
  // 250, step 100 starts at 200.
  step_through(std::floor(x0 / step) * step, x1, step,
               [&](double x) { painter.drawLine(QPointF(x, y0), QPointF(x, y1)); });
  step_through(std::floor(y0 / step) * step, y1, step,
               [&](double y) { painter.drawLine(QPointF(x0, y), QPointF(x1, y)); });
}

}  // namespace

void paint_grid(QPainter& painter, double x0, double y0, double x1, double y1, double scale_px_mm,
                double fine, double major, const QColor& fine_col, const QColor& major_col) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // A spacing of 0 or less would never advance.
  if (fine > 0 && fine * scale_px_mm >= 1.8) grid_pass(painter, x0, y0, x1, y1, fine, fine_col);
  // At the default 1000 mm, drawn from 0.0015 px/mm up.
  if (major > 0 && major * scale_px_mm >= 1.5) grid_pass(painter, x0, y0, x1, y1, major, major_col);
  painter.restore();
}

}  // namespace orvu::render
