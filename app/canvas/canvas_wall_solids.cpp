// The solid outlines of the storey's walls, cached until the next
// regeneration (the furniture rules ask on every pointer move), and cutting
// walls at a point with their openings shared out.

#include "canvas/canvas.h"

#include "geom/wall_arc.h"
#include "geom/wall_solid.h"
#include "models/project.h"
#include "render/walls_union.h"

#include <cmath>
#include <iostream>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;

// Gives wall outlines in two ways and cuts walls at a point. _wall_solids solves the corners of
// all walls once and keeps the result in _solid_cache; _wall_solid_of reads that cache when it is
// filled and otherwise solves only the walls near the one asked for. The returned references point
// into the cache, so they must not be held across a reset of it. _split_at works on the list it is
// given and returns a new one, leaving the caller to store it.
const WallSolids& Canvas::_wall_solids() {
  if (_solid_cache) return *_solid_cache;
  WallSolids ws;
  ws.walls = project.walls();
  std::erase(ws.walls, nullptr);
  ws.solve = G::corner_solve(ws.walls);
  for (const auto& w : ws.walls) {
    // Caught per wall, so one that fails is logged and left out while the others keep their
    // outlines.
    try {
      // A bulge at all, not only an arc wall's, takes the arc band.
      G::Ring poly = w->arc.value() != 0.0
                         ? G::arc_strip_poly(w->p1(), w->p2(), w->arc.value(), w->thick.value(), 0.0)
                         : G::wall_solid(w, ws.solve);
      // Such a wall stays in ws.walls but has no entry in solids, so lookups by uid must allow for
      // a miss.
      if (poly.size() < 3) continue;
      // The copy into the map has to come before the move into polys, which empties poly.
      ws.solids[w->uid] = poly;
      ws.polys.push_back(std::move(poly));
    } catch (const std::exception& e) {
      std::cerr << "[canvas] 墙体轮廓计算失败：" << e.what() << std::endl;
    }
  }
  _solid_cache = std::move(ws);
  return *_solid_cache;
}

G::Ring Canvas::_wall_solid_of(const std::shared_ptr<M::Wall>& w) {
  if (!w) return {};
  if (_solid_cache) {
    const auto it = _solid_cache->solids.find(w->uid);
    return it != _solid_cache->solids.end() ? it->second : G::Ring{};
  }
  // One wall's outline needs only the walls near it, not a solve of the storey.
  try {
    if (w->arc.value() != 0.0) return G::arc_strip_poly(w->p1(), w->p2(), w->arc.value(), w->thick.value(), 0.0);
    const double x0 = std::min(w->x1.value(), w->x2.value()), x1 = std::max(w->x1.value(), w->x2.value());
    const double y0 = std::min(w->y1.value(), w->y2.value()), y1 = std::max(w->y1.value(), w->y2.value());
    // Coordinates that are not finite give no usable box, so the full solve answers instead and
    // fills the cache on the way.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
      const auto& solids = _wall_solids().solids;
      const auto it = solids.find(w->uid);
      return it != solids.end() ? it->second : G::Ring{};
    }
    // The margin gives even an axis-parallel wall a box with area: a level wall at y = 500 gets
    // one from 499 to 501.
    const QRectF box(QPointF(x0 - 1.0, y0 - 1.0), QPointF(x1 + 1.0, y1 + 1.0));
    // With an area the walls near it never hold an empty entry.
    const auto near = orvu::render::_walls_near(project.walls(), box);
    G::Ring poly = G::wall_solid(w, G::corner_solve(near.solve));
    return poly.size() >= 3 ? poly : G::Ring{};
  } catch (const std::exception& e) {
    std::cerr << "[canvas] 墙体轮廓计算失败：" << e.what() << std::endl;
    return {};
  }
}

const std::vector<G::Ring>& Canvas::_wall_block_polys() { return _wall_solids().polys; }

std::vector<std::shared_ptr<M::Wall>> Canvas::_split_at(const G::Point& pt,
                                                        const std::vector<std::shared_ptr<M::Wall>>& walls) {
  std::vector<std::shared_ptr<M::Wall>> out;
  out.reserve(walls.size());
  for (const auto& w : walls) {
    const double L = w ? w->length() : 0.0;
    // Null and very short walls pass through unchanged, so the list keeps its entries and order.
    if (!w || !(L >= 1.0)) {
      out.push_back(w);
      continue;
    }
    double d = 0.0, e = 0.0, t = 0.0;
    if (w->is_arc()) {
      const G::ArcNear an = G::dist_point_arc(pt, w->p1(), w->p2(), w->arc.value());
      d = an.s;
      e = an.distance;
    } else {
      const G::SegT st = G::point_seg_t(pt, w->p1(), w->p2());
      t = st.t;
      e = st.distance;
      d = t * L;
    }
    // Cuts only where the point lies within 1.0 of the wall and over 40 from both ends: on a wall
    // of 3000, d must lie between 40 and 2960.
    if (!(e < 1.0 && d > 40.0 && d < L - 40.0)) {
      out.push_back(w);
      continue;
    }
    const G::Point P = w->is_arc() ? w->point(d) : G::line_point_from_t(w->p1(), w->p2(), t);
    const double hm = w->top_h(d);
    auto half = [&](const G::Point& a, const G::Point& b) {
      auto h = std::make_shared<M::Wall>();
      h->x1 = a.x;
      h->y1 = a.y;
      h->x2 = b.x;
      h->y2 = b.y;
      h->thick = w->thick;
      h->mat = w->mat;
      h->fence = w->fence;
      h->fence_seg = w->fence_seg;
      return h;
    };
    auto first = half(w->p1(), P), second = half(P, w->p2());
    // The first half keeps the old uid, so whatever refers to the wall by uid finds that half.
    first->uid = w->uid;
    second->uid = project.new_uid("w");
    first->height = w->height;
    // The top stays continuous over the cut. For a ramp from 2800 to 3600 that is 3200 high at the
    // cut, the halves run 2800 to 3200 and 3200 to 3600. A level wall gets h2 = 0 on both.
    first->h2 = std::fabs(hm - w->height.value()) > 1.0 ? hm : 0.0;
    second->height = hm;
    second->h2 = w->is_ramp() ? w->h2.value() : 0.0;
    for (const auto& o : w->openings) {
      if (!o) continue;
      // The opening's centre decides its half. With d = 1000, one at s = 800 and 900 wide has its
      // centre at 1250 and goes to the second half, where 800 - 1000 is raised to 0.
      if (o->s.value() + o->width.value() / 2 <= d) {
        first->openings.push_back(o);
      } else {
        // The opening objects are shared with the old wall, not copied, so this shift shows there
        // too.
        o->s = std::max(0.0, o->s.value() - d);
        second->openings.push_back(o);
      }
    }
    out.push_back(first);
    out.push_back(second);
  }
  return out;
}

}  // namespace orvu::canvas
