// The wall dimension layer of a detailed plan.

#include "render/dims.h"
#include "render/dims_rooms.h"
#include "render/wall_meta.h"

#include "models/project.h"
#include "models/records.h"

#include <cmath>

namespace M = orvu::models;

namespace orvu::render {

void _paint_wall_meta(QPainter& painter, M::Project& project, const Rooms& rooms, double scale_px_mm,
                      double dk, bool inner) {
  const double inv = 1.0 / scale_px_mm;
  if (!(inv > 0.0) || !std::isfinite(inv)) return;  // no scale to draw at
  const M::WallList& walls = project.walls();
  const DimRooms probe(rooms);
  const dims_detail::Reach reach(painter, inv, dk);
  dims_detail::paint_sides(painter, walls, probe, inv, dk, reach);
  for (const auto& w : walls) {
    if (!w || w->length() < 1.0) continue;
    const bool arc = w->is_arc();
    const auto fp = dims_detail::frame_probe(*w, probe, inv);
    if (!fp) continue;
    // The frame's own probes are the room test beside the wall's middle along (-uy, ux).
    if (fp->pa && fp->pb) {
      if (!inner) continue;
    } else if (fp->pa != fp->pb && !arc) {
      continue;  // an outer straight wall: the outside dimensions measure it
    }
    dims_detail::rows_paint(painter, *w, walls, probe, inv, fp->frame, dk, reach);
  }
}

}  // namespace orvu::render
