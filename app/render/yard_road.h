#pragma once
// Outdoor floor patterns: grass tufts, gravel grains, and asphalt grains with
// two wheel tracks. Drawn straight onto the clipped plan painter each time.

class QPainter;

namespace orvu::render {

void _paint_grass(QPainter& painter, double x0, double y0, double x1, double y1, double k);
void _paint_gravel(QPainter& painter, double x0, double y0, double x1, double y1, double k);
void _paint_road(QPainter& painter, double x0, double y0, double x1, double y1, double k);

}  // namespace orvu::render
