// Least stand-ins of the drawing-tool and placement services that the
// overlay calls; the overlay painters themselves live in canvas_ovl_*.cpp.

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

// ---- services of the drawing tools

std::vector<DimLab> Canvas::_dim_lab_hits() {
  // The label boxes the dimension layer last reported, read as upright labels.
  std::vector<DimLab> out;
  for (const auto& lab : _dim_lab_cache) {
    const auto w = _wall_by_uid(lab.wall_uid);
    if (!w) continue;
    const QPointF c = lab.rect.center();
    out.push_back({w, {c.x(), c.y()}, {1.0, 0.0}, w->length(), lab.rect.size()});
  }
  return out;
}

Canvas::WallLenCheck Canvas::can_set_wall_length(const M::Wall& w) {
  // An end is joined when it lies on another wall's body.
  const auto joined = [&](const G::Point& e) {
    for (const auto& o : project.walls()) {
      if (!o || o->uid == w.uid) continue;
      const auto ax = o->axis();
      if (G::dist_point_seg(e, ax[0], ax[1]) <= o->thick.value() / 2 + 1.0) return true;
    }
    return false;
  };
  const bool j1 = joined(w.p1()), j2 = joined(w.p2());
  if (j1 && j2) return {false, std::nullopt, QStringLiteral("两端都连着别的墙")};
  return {true, j1 ? std::optional(w.p1()) : std::optional(w.p2()), {}};
}

void Canvas::_place_dim_edit() {}

void Canvas::_draw_slab_guides(QPainter&, const std::optional<G::Point>&, const G::Point&, const QString&) {}

Value Canvas::_poly_geom(const G::Point& pt) {
  (void)pt;
  return Value::object();
}

void Canvas::_draw_poly_preview(QPainter&, const Value&) {}

// ---- services of placement


}  // namespace orvu::canvas
