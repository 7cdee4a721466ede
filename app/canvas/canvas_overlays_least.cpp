// Least stand-in of the placement service that the overlay calls; the
// overlay painters themselves live in canvas_ovl_*.cpp.

#include "canvas/canvas.h"
#include "canvas/canvas_paint_util.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/openings.h"
#include "geom/wall_arc.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "render/overlay_px.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

// ---- services of placement

std::pair<double, double> Canvas::_part_span(const M::Wall& w, const G::Point& pt) {
  const double L = w.length();
  double width = pending_part_w ? *pending_part_w
                                : num::float_or(get(D::buildpart(pending_part.value_or("")), "w"), 900.0);
  width = std::min(width, L - 60.0);
  if (width <= 60.0) width = std::max(60.0, 0.6 * L);
  const double along = G::dot(pt - w.p1(), w.dir());
  const double s = std::clamp(along - width / 2, 0.0, std::max(0.0, L - width));
  return {s, width};
}

}  // namespace orvu::canvas
