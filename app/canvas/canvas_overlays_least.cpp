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


}  // namespace orvu::canvas
