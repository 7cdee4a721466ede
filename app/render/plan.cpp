#include "render/plan.h"

#include "geom/wall_corner.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "models/records.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::render {

namespace {

// Wall colours of the least painter: a dark grey body with a darker outline.
const QColor WALL_FILL(72, 72, 76);
const QColor WALL_EDGE(30, 30, 34);

}  // namespace

void paint_plan(QPainter& painter, M::Project& project, double scale_px_mm, const PlanPaintOptions& opt) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  std::vector<std::shared_ptr<M::Wall>> walls;
  for (const auto& w : project.walls()) {
    if (w && !opt.skip.count(w->uid)) walls.push_back(w);
  }
  if (walls.empty()) return;
  // The corner solution belongs to the records it was computed from: solve the full storey.
  const G::CornerSolution solve = G::corner_solve(project.walls());
  QPainterPath body;
  body.setFillRule(Qt::WindingFill);
  for (const auto& w : walls) {
    const G::Ring ring = G::wall_solid(*w, solve);
    if (ring.size() < 3) continue;
    // Qt's path clipper cannot take a point that is not finite (a file may hold one).
    if (!std::all_of(ring.begin(), ring.end(),
                     [](const G::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }))
      continue;
    QPolygonF poly;
    poly.reserve(qsizetype(ring.size()) + 1);
    for (const G::Point& p : ring) poly << QPointF(p.x, p.y);
    poly << poly.front();
    body.addPolygon(poly);
  }
  painter.save();
  QPen edge(opt.mono ? QColor(Qt::black) : WALL_EDGE);
  edge.setWidth(0);  // one device pixel at any scale
  painter.setPen(edge);
  painter.setBrush(opt.mono ? QColor(Qt::black) : WALL_FILL);
  painter.drawPath(body.simplified());
  painter.restore();
}

const MarginPart& MarginParts::at(std::string_view key) const {
  if (key == "l") return l;
  if (key == "r") return r;
  if (key == "b") return b;
  return t;
}

MarginParts dim_out_parts(M::Project& project, const std::vector<std::shared_ptr<M::Room>>& rooms, double inv,
                          double dk) {
  // The least painter draws no outside dimensions, so they need no room.
  return {};
}

}  // namespace orvu::render
