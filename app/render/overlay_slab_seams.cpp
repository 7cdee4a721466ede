// Precast slab boards of the current storey's rooms, and the room span that
// the room size label prints.

#include "render/overlays.h"

#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "render/overlay_px.h"
#include "slab/slab.h"

#include <QPainter>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace SL = orvu::slab;

namespace orvu::render {

namespace {

const QColor BOARD_INK(92, 94, 100, 185);
const QColor INFILL_INK(233, 96, 59, 190);

// An irregular room (an L, say) fits no straight run of boards: its box may
// exceed its outline by at most this share of the outline's area.
constexpr double ODD_AREA_SHARE = 0.15;

void draw_board(QPainter& painter, const SL::Rect& r) {
  // A layout from far-off or broken outlines can hold numbers no painter places.
  if (!ovl::finite(r.x0, r.y0, r.x1, r.y1)) return;
  painter.drawRect(QRectF(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0));
}

}  // namespace

void _paint_slab_seams(QPainter& painter, M::Project& project, double scale_px_mm) {
  if (project.slab_kind != "precast") return;
  M::RoomList rooms;
  try {
    rooms = project.rooms();
  } catch (const std::exception&) {
    return;  // without rooms there is nothing to lay
  }
  const double k = ovl::scale_k(scale_px_mm);
  const QPen board_pen = ovl::px_pen(BOARD_INK, 1.0, k);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(board_pen);
  for (const auto& room : rooms) {
    if (!room || !D::is_indoor_room(*room)) continue;
    const auto lay = SL::lay_room(*room, project.slab_board_w, project.slab_gap);
    if (!lay) continue;
    if (lay->plan_area_m2 > 0.0 && lay->odd_area_m2 > ODD_AREA_SHARE * lay->plan_area_m2) continue;
    for (const auto& b : lay->boards) draw_board(painter, b);
    if (lay->infill) {
      painter.setPen(ovl::px_pen(INFILL_INK, 1.0, k, Qt::DashLine));
      draw_board(painter, *lay->infill);
      painter.setPen(board_pen);
    }
  }
}

std::pair<double, double> _room_span(const M::Room& room) {
  const G::Ring& pts = room.interior.empty() ? room.polygon : room.interior;
  if (pts.empty()) return {0.0, 0.0};
  const G::Bbox bb = G::polygon_bbox(pts);
  return {bb.max_x - bb.min_x, bb.max_y - bb.min_y};
}

}  // namespace orvu::render
