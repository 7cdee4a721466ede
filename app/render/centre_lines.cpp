/*
 * Turns straight walls into lengthened axis segments and strokes them with one pen whose width and
 * dashes follow from the drawing scale.
 */
#include "render/centre_lines.h"

#include "models/records.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orvu::render {

std::vector<AxisSegment> wall_axis_segments(const std::vector<std::shared_ptr<models::Wall>>& walls,
                                            double ext) {
  std::vector<AxisSegment> out;
  for (const auto& w : walls) {
    if (!w || w->is_arc()) continue;
    const auto [m1, m2] = w->axis();
    const double dx = m2.x - m1.x, dy = m2.y - m1.y;
    const double n = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is skipped too, like one too short to give a
    // direction.
    if (!(n >= 1e-6)) continue;
    const double ux = dx / n, uy = dy / n;
    out.push_back({{m1.x - ux * ext, m1.y - uy * ext}, {m2.x + ux * ext, m2.y + uy * ext}});
  }
  return out;
}

void _paint_wall_axis(QPainter& painter, const std::vector<std::shared_ptr<models::Wall>>& walls,
                      double scale_px_mm) {
  double k = scale_px_mm == 0.0 || std::isnan(scale_px_mm) ? 1.0 : scale_px_mm;
  k = std::max(k, 1e-6);
  const double lw = 1.2 / k;
  QPen pen(QColor(64, 66, 74, 205), lw);
  // Qt counts dashes in pen widths, hence the division: at k = 0.1 the pen is 12 mm wide and 12 /
  // 12 gives one width, 12 mm.
  pen.setDashPattern({12.0 / lw, 3.0 / lw, 1.0 / lw, 3.0 / lw});
  painter.setBrush(Qt::NoBrush);
  painter.setPen(pen);
  for (const auto& [a, b] : wall_axis_segments(walls)) painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

}  // namespace orvu::render
