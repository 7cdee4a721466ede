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
  // The perimeter sides and the walls' own rows ask the same probes of each wall.
  dims_detail::FrameProbes probes(walls.size());
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (walls[i] && walls[i]->length() >= 1.0) probes[i] = dims_detail::frame_probe(*walls[i], probe, inv);
  dims_detail::paint_sides(painter, walls, dims_detail::sides(walls, probes), inv, dk, reach);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const auto& w = walls[i];
    const auto& fp = probes[i];
    if (!w || !fp) continue;
    const bool arc = w->is_arc();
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
