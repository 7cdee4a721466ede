#pragma once
// The background grid of plan images and the dimension size factor.

#include <QColor>

class QPainter;

namespace orvu::render {

// Dimension graphics: label size on screen and on paper, row spacing.
inline constexpr double DIM_TEXT_PX = 12.0;
inline constexpr double DIM_TEXT_MM = 3.5;
inline constexpr double DIM_LINE_PX = 24.0;
inline constexpr double DIM_STEP_PX = 18.0;
inline constexpr double DIM_LABEL_GAP_PX = 0.0;

// Factor by which dimension graphics grow so that their text keeps DIM_TEXT_MM
// on paper: max(1, DIM_TEXT_MM * px_per_mm / DIM_TEXT_PX); NaN or 0 gives 1.
double dim_k_for(double px_per_mm);

// Fine and major grid lines over the plan rectangle (x0, y0)-(x1, y1), on a
// painter transformed to plan millimetres. A family whose lines would stand
// too close at this scale is left out.
void paint_grid(QPainter& painter, double x0, double y0, double x1, double y1, double scale_px_mm,
                double fine = 100.0, double major = 1000.0,
                const QColor& fine_col = QColor(210, 214, 222, 95),
                const QColor& major_col = QColor(170, 176, 188, 140));

}  // namespace orvu::render
