#pragma once
// The background grid of plan images.

#include <QColor>

class QPainter;

namespace orvu::render {

// Fine and major grid lines over the plan rectangle (x0, y0)-(x1, y1), on a
// painter transformed to plan millimetres. A family whose lines would stand
// too close at this scale is left out.
void paint_grid(QPainter& painter, double x0, double y0, double x1, double y1, double scale_px_mm,
                double fine = 100.0, double major = 1000.0,
                const QColor& fine_col = QColor(210, 214, 222, 95),
                const QColor& major_col = QColor(170, 176, 188, 140));

}  // namespace orvu::render
