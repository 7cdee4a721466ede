// The ghost of the armed catalogue item where the placing click would put
// it, the planting hole a plant would go into, and the clear distances from
// an item to the boundary of its room drawn as dimension lines.

#include "canvas/canvas.h"
#include "canvas/canvas_ovl_calc.h"
#include "canvas/canvas_paint_util.h"

#include "data/furniture.h"
#include "data/holes.h"
#include "data/plants.h"
#include "geom/polygon.h"
#include "geom/ray.h"
#include "geom/rect.h"
#include "geom/wall_arc.h"
#include "models/project.h"
#include "models/room.h"
#include "render/dims.h"
#include "render/overlay_px.h"
#include "render/symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

QPolygonF poly_of(const G::Ring& pts) {
  QPolygonF out;
  for (const auto& q : pts) out << QPointF(q.x, q.y);
  return out;
}

}  // namespace

// Draws the armed item at the pose _place_pose gives for the pointer, then either the planting
// target or the distances to the room boundary. Size, position and rotation start from the pending
// values and are replaced only when the pose is not refused, so the picture stays in step with the
// placing rules.
void Canvas::_draw_furn_ghost(QPainter& p, const std::optional<G::Point>& pt) {
  if (!pt || !pending_furn || pending_furn->empty() || !R::ovl::finite(pt->x, pt->y)) return;
  const std::string key = *pending_furn;
  auto [w, d] = _pending_dims(key);
  G::Point at = *pt;
  double rot = furn_rot;
  bool snapped = false;
  std::shared_ptr<M::FurnitureItem> hole;
  // Where the click would put it; a refused click leaves the ghost at the pointer.
  const PlacePose pose = _place_pose(key, *pt);
  if (pose.refused.isEmpty()) {
    at = pose.at;
    rot = pose.rot;
    hole = pose.hole;
    // Size has an order of precedence: a board's own width and depth replace both values. Failing
    // that, the snapped width applies only when pending_furn_w is unset or 0, so a width already
    // given there is kept. The depth then stays as _pending_dims gave it.
    if (pose.board_wd) {
      std::tie(w, d) = *pose.board_wd;
    } else if (!(pending_furn_w && *pending_furn_w != 0.0) && pose.snap_w && *pose.snap_w != 0.0) {
      w = *pose.snap_w;
    }
    // Only a plain snap changes the outline colour; poses set by a hole, a board or a gate wall
    // keep the orange one.
    snapped = pose.snapped && !pose.hole && !pose.board && !pose.gate_wall;
  }
  if (R::ovl::finite(at.x, at.y, rot, w, d)) {
    // The saved painter state ends with this block, so the target and gap drawing below work in
    // world coordinates again, not in the item's turned frame.
    const PainterSave keep(p);
    p.translate(at.x, at.y);
    p.rotate(rot);
    // A symbol that throws must not break the repaint: the error is logged and the dashed frame is
    // still drawn, so the user keeps seeing size and position.
    try {
      R::_top_detail(p, *D::furniture(key), w, d);
    } catch (const std::exception& e) {
      std::cerr << "[canvas] 预览符号绘制失败：" << e.what() << std::endl;
    }
    const QColor col = snapped ? SEL_SNAP_COL : QColor(233, 96, 59);
    p.setPen(QPen(col, px_mm(1.8, k), Qt::DashLine));
    p.setBrush(QColor(col.red(), col.green(), col.blue(), 40));
    p.drawRoundedRect(QRectF(-w / 2, -d / 2, w, d), 10, 10);
  }
  if (D::is_plant(key))
    _draw_plant_target(p, hole);
  else
    _draw_room_gaps(p, at.x, at.y, w, d, rot);
}

// Shows whether the plant has a hole to go into, and sets the matching status text on each call.
// Without a hole it draws a dashed red ring of 90 px with a slash through it at `ghost`; with one
// it outlines the hole's inner ring solid and its outer ring dashed in green.
void Canvas::_draw_plant_target(QPainter& p, const std::shared_ptr<M::FurnitureItem>& hole) {
  if (!hole) {
    if (ghost && R::ovl::finite(ghost->x, ghost->y)) {
      const double r = px_mm(90, k);
      const G::Point g = *ghost;
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(206, 74, 58, 210), px_mm(2, k), Qt::DashLine));
      p.drawEllipse(QPointF(g.x, g.y), r, r);
      p.drawLine(QPointF(g.x - r / 2, g.y - r / 2), QPointF(g.x + r / 2, g.y + r / 2));
    }
    _status(QStringLiteral("庭院绿植只能栽种在地孔里 —— 先摆「地孔」，再点地孔栽种"));
    return;
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(38, 168, 96, 230), px_mm(2.2, k)));
  p.drawPolygon(poly_of(D::hole_inner(*hole)));
  p.setPen(QPen(QColor(38, 168, 96, 140), px_mm(1.4, k), Qt::DashLine));
  p.drawPolygon(poly_of(D::hole_outer(*hole)));
  const Value& name = get(*D::furniture(pending_furn.value_or("")), "name");
  const QString nm = name.is_string() && !name.get<std::string>().empty()
                         ? QString::fromStdString(name.get<std::string>())
                         : QStringLiteral("绿植");
  _status(QStringLiteral("把「") + nm + QStringLiteral("」栽种进「") + QString::fromStdString(D::hole_label(*hole)) +
          QStringLiteral("」：点一下即种在孔心"));
}

// ---- room gaps

Canvas::Boundary Canvas::_probe_boundary(double cx, double cy) {
  // The first room in list order that contains the point wins, and its ring alone is returned;
  // `interior` is preferred, with `polygon` as the fallback when that is empty.
  const G::Point c{cx, cy};
  for (const auto& room : project.rooms()) {
    if (!room) continue;
    const G::Ring& poly = !room->interior.empty() ? room->interior : room->polygon;
    if (!poly.empty() && G::point_in_poly(c, poly)) return {room, {poly}};
  }
  // Outside every room the walls themselves become the obstacles and the result carries no room.
  // With no walls either, the boundary is empty and _probe_gaps reports nothing.
  if (project.walls().empty()) return {};
  Boundary b;
  const WallSolids& ws = _wall_solids();
  b.polys.reserve(ws.walls.size());
  for (const auto& w : ws.walls) {
    const auto it = ws.solids.find(w->uid);
    if (it != ws.solids.end() && !it->second.empty()) b.polys.push_back(it->second);
  }
  // Walls with a nonzero arc also contribute a strip built from their end points, arc and
  // thickness.
  for (const auto& w : project.walls()) {
    if (!w || w->arc.value() == 0.0) continue;
    try {
      G::Ring strip = G::arc_strip_poly(w->p1(), w->p2(), w->arc, w->thick);
      if (!strip.empty()) b.polys.push_back(std::move(strip));
    } catch (const std::exception&) {
      // an arc that cannot be built bounds nothing
    }
  }
  return b;
}

// Casts four axis-parallel rays from the centre and subtracts the half extent on that axis: a hit
// at 1500 with half 300 leaves a gap of 1200. A hit at 250 lies inside the item and counts as 0.
// Directions without a hit, or with a gap below min_gap, are left out.
std::vector<Canvas::Gap> Canvas::_probe_gaps(double cx, double cy, double hx, double hy, double min_gap) {
  std::vector<Gap> out;
  const Boundary b = _probe_boundary(cx, cy);
  if (b.polys.empty()) return out;
  const std::array<std::array<double, 3>, 4> dirs = {{{-1, 0, hx}, {1, 0, hx}, {0, -1, hy}, {0, 1, hy}}};
  for (const auto& [dx, dy, half] : dirs) {
    const auto t = G::ray_hit_dist({cx, cy}, {dx, dy}, b.polys);
    if (!t) continue;
    const double gap = std::max(0.0, *t - half);
    if (gap < min_gap) continue;
    out.push_back({dx, dy, half, *t, gap});
  }
  return out;
}

// Draws one dimension line from (ax, ay) to (bx, by). The label shows mm, which is passed
// separately and may differ from the drawn length. A line shorter than 1e-6 or with non-finite
// values draws nothing.
void Canvas::_dim_one(QPainter& p, double ax, double ay, double bx, double by, double nx, double ny, double mm,
                      bool dash) {
  const double px = 1.0 / k;
  const double L = std::hypot(bx - ax, by - ay);
  if (!(L >= 1e-6) || !R::ovl::finite(L, ax, ay, nx, ny)) return;
  const G::Point u{(bx - ax) / L, (by - ay) / L}, n{nx, ny};
  p.setPen(QPen(ROOM_DIM_COL, 1.2 * px, dash ? Qt::DashLine : Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(ax, ay), QPointF(bx, by));
  R::_arrow_at(p, {ax, ay}, u, n, 0.0, px, 1.0, -1.0);
  R::_arrow_at(p, {bx, by}, u, n, 0.0, px, 1.0, 1.0);
  const QString text = ovlc::int_text(mm);
  const PainterSave keep(p);
  // The label sits 13 px from the middle along the normal. Scaling after the translation makes the
  // font and box sizes below screen pixels, so they look the same at each zoom; with no rotation
  // the text stays level.
  p.translate((ax + bx) / 2.0 + nx * 13 * px, (ay + by) / 2.0 + ny * 13 * px);
  p.scale(px, px);
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const double tw = fm.horizontalAdvance(text), th = fm.height();
  const QRectF box(-tw / 2.0 - 4.0, -th / 2.0 - 1.0, tw + 8.0, th + 2.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 225));
  p.drawRoundedRect(box, 3.0, 3.0);
  p.setPen(ROOM_DIM_COL);
  p.drawText(box, Qt::AlignCenter, text);
}

void Canvas::_draw_room_gaps(QPainter& p, double cx, double cy, double w, double d, double rot) {
  if (!R::ovl::finite(cx, cy, w, d, rot)) return;
  const G::Ring cs = G::rect_corners(cx, cy, rot, w, d);
  // The rays are axis-parallel, so a turned item is measured by its bounding box: 1000 × 500
  // turned by 90 degrees gives hx = 250 and hy = 500.
  const auto [xlo, xhi] = std::minmax({cs[0].x, cs[1].x, cs[2].x, cs[3].x});
  const auto [ylo, yhi] = std::minmax({cs[0].y, cs[1].y, cs[2].y, cs[3].y});
  const double hx = (xhi - xlo) / 2.0, hy = (yhi - ylo) / 2.0;
  // Each line runs from the box edge to the hit, with its label to the side given by (-dy, dx).
  // Where the item overlaps the boundary, the line runs back inwards, dashed and labelled 0: half
  // 300 and t = 250 draw those 50 mm.
  for (const Gap& g : _probe_gaps(cx, cy, hx, hy))
    _dim_one(p, cx + g.dx * g.half, cy + g.dy * g.half, cx + g.dx * g.t, cy + g.dy * g.t, -g.dy, g.dx, g.gap,
             g.gap < 1.0);
}

}  // namespace orvu::canvas
