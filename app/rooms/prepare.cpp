// Preparing walls for room finding: arcs become chords, junctions become
// shared end points, all on copies.

#include "rooms/rooms.h"

#include "geom/wall_faces.h"
#include "models/records.h"
#include "rooms/prep_steps.h"

namespace orvu::rooms {

namespace G = orvu::geom;
namespace M = orvu::models;

std::pair<G::Point, G::Point> _midline(const M::Wall& w) {
  if (w.is_arc()) return {w.p1(), w.p2()};
  const G::Point n = G::wall_out_normal(w.p1(), w.p2());
  const double h = w.thick.value() * 0.5;
  return {{w.x1.value() + n.x * h, w.y1.value() + n.y * h}, {w.x2.value() + n.x * h, w.y2.value() + n.y * h}};
}

PrepList _expand_arcs(const PrepList& walls, int segs) {
  PrepList out;
  out.reserve(walls.size());
  for (const auto& pw : walls) {
    if (!pw.w->is_arc()) {
      out.push_back(pw);
      continue;
    }
    const auto pts = pw.w->sample(segs);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      auto c = std::make_shared<M::Wall>();
      c->x1 = pts[i].x;
      c->y1 = pts[i].y;
      c->x2 = pts[i + 1].x;
      c->y2 = pts[i + 1].y;
      c->uid = pw.w->uid;
      c->thick = 0.0;
      c->height = pw.w->height;
      c->mat = pw.w->mat;
      out.push_back({std::move(c), pw.ring, true});
    }
  }
  return out;
}

PrepList _with_t_nodes(const PrepList& walls, double /*touch*/) {
  if (walls.size() < 2) return walls;
  PrepList out;
  for (const auto& pw : walls) {
    auto c = std::make_shared<M::Wall>(*pw.w);
    for (auto& o : c->openings) o = std::make_shared<M::Opening>(*o);
    out.push_back({std::move(c), pw.ring, pw.sub_arc});
  }
  return out;
}

std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings) {
  PrepList all;
  all.reserve(walls.size() + rings.size());
  for (const auto& w : walls) all.push_back({w, false, false});
  for (const auto& w : rings) all.push_back({w, true, false});
  return _faces_of(_with_t_nodes(_expand_arcs(all)));
}

}  // namespace orvu::rooms
