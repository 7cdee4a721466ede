// What the placement rules ask of the storey: does a footprint cut into a
// wall, which room holds a point and how high its ceiling is, which wall
// face is nearest, which items stand in a room and what they cover; feature
// and TV walls backed against a wall face; chairs around a placed table.

#include "canvas/canvas.h"
#include "canvas/canvas_place_util.h"

#include "autogen/dining_chairs.h"
#include "autogen/feature_walls.h"
#include "base/num.h"
#include "data/ceilings.h"
#include "data/furniture.h"
#include "geom/polygon.h"
#include "geom/rect.h"
#include "models/project.h"
#include "models/room.h"
#include "render/overlay_px.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace A = orvu::autogen;
namespace R = orvu::render;

namespace {


bool holds(const G::Ring& poly, const G::Point& pt) { return poly.size() >= 3 && G::point_in_poly(pt, poly); }

}  // namespace

bool Canvas::_furn_footprint_hit(double w, double d, double cx, double cy, double rot, const M::FurnitureItem*) {
  w = num::py_max(1.0, w);
  d = num::py_max(1.0, d);
  if (w < 2.0 || d < 2.0) return false;
  if (!std::isfinite(rot)) rot = 0.0;
  if (!R::ovl::finite(w, d, cx, cy)) return false;  // nothing to test at no place
  const G::Ring rect = G::rect_corners(cx, cy, rot, w, d);
  for (const auto& [uid, solid] : _wall_solids().solids)
    if (solid.size() >= 3 && G::poly_overlap_area(rect, solid, WALL_PENETRATION_MM)) return true;
  return false;
}

std::shared_ptr<M::Room> Canvas::_room_at(const G::Point& pt) {
  for (const auto& r : project.rooms())
    if (r && holds(r->interior, pt)) return r;
  return nullptr;
}

double Canvas::_ceil_h(const M::Room* room) {
  double h = 0.0;
  std::string key;
  if (room) {
    h = project.room_top(room->key);
    if (!std::isfinite(h)) h = 0.0;
    key = !room->ceil.empty() ? room->ceil : project.ceil;
  }
  if (!key.empty()) {
    try {
      const double drop = num::float_or(get(D::ceiling(key), "drop"), 0.0);
      if (std::isfinite(drop)) h -= drop;
    } catch (const std::exception&) {
      // a preset that cannot be read leaves the wall top
    }
  }
  return std::max(h, A::MIN_CEIL_H);
}

std::optional<Canvas::FaceNear> Canvas::_furn_face_near(const G::Point& pt, std::optional<double> band) {
  const double lim = band.value_or(_WALL_SNAP_MM);
  std::optional<FaceNear> best;
  for (const auto& room : project.rooms()) {
    if (!room || !holds(room->interior, pt)) continue;
    for (const auto& wall : project.walls()) {
      if (!wall) continue;
      const auto f = A::_inner_face(project, *room, *wall);
      if (!f) continue;
      const double s = G::dot(pt - f->a, f->u), dist = G::dot(pt - f->a, f->n);
      if (dist < -wall->thick.value() - 60.0 || std::fabs(dist) > lim) continue;
      if (!best || std::fabs(dist) < std::fabs(best->dist)) best = FaceNear{room, wall, f->a, f->n, f->u, f->L, s, dist};
    }
  }
  return best;
}

std::vector<std::shared_ptr<M::FurnitureItem>> Canvas::_furn_items_of(const std::optional<std::string>& key,
                                                                      const std::optional<std::string>& cat,
                                                                      const M::Room* room) {
  std::vector<std::shared_ptr<M::FurnitureItem>> out;
  for (const auto& f : project.furnitures()) {
    if (!f) continue;
    if (key && !f->key.starts_with(*key)) continue;
    if (cat && text_of(get(*D::furniture(f->key), "cat")) != *cat) continue;
    if (room && !(room->interior.size() >= 1 && G::point_in_poly({f->cx, f->cy}, room->interior))) continue;
    out.push_back(f);
  }
  return out;
}

Canvas::ItemExtent Canvas::_furn_rect_of(const M::FurnitureItem& f) {
  const D::Dims dm = D::dims_of(f.to_dict());
  const double t = std::trunc(f.rot.value());
  // A turn that is no finite whole number of degrees counts as none.
  const long long r = std::isfinite(t) && std::fabs(t) < 1e15 ? static_cast<long long>(t) : 0;
  const auto [hx, hy] = A::_half(dm[0], dm[1], double(r));
  return {f.cx, f.cy, hx, hy, r};
}

std::optional<WallSnap> Canvas::_snap_furn_wall(const std::string& key, const G::Point& pt) {
  const D::RecordPtr rec = D::furniture(key);
  const std::string cat = text_of(get(*rec, "cat"));
  if (std::find(_WALL_SNAP_CATS.begin(), _WALL_SNAP_CATS.end(), cat) == _WALL_SNAP_CATS.end()) return std::nullopt;
  const auto room = _room_at(pt);
  if (!room) return std::nullopt;
  const double d = D::default_dims(key)[1];
  std::optional<A::InnerFace> best;
  G::Point c;
  double best_dist = 0.0;
  for (const auto& wall : project.walls()) {
    if (!wall) continue;
    const auto f = A::_inner_face(project, *room, *wall);
    if (!f || f->L < A::_FEATURE_MIN_W) continue;
    const double s = std::min(std::max(G::dot(pt - f->a, f->u), -f->L / 2), f->L / 2);
    const double dist = G::dot(pt - f->a, f->n);
    if (dist > _WALL_SNAP_MM || dist < -(wall->thick.value() + 60.0)) continue;
    if (best && std::fabs(dist) >= std::fabs(best_dist)) continue;
    // The line of a wall elsewhere in the house can pass near the pointer:
    // a face that would stand the item outside the room under it is none of its faces.
    const G::Point at = f->a + f->u * s + f->n * (_WALL_SNAP_GAP + d / 2);
    if (!G::point_in_poly(at, room->interior)) continue;
    best = f;
    c = at;
    best_dist = dist;
  }
  if (!best) return std::nullopt;
  WallSnap out{c.x, c.y, double(A::_rot_for_back(-best->n.x, -best->n.y)), 0.0};
  if (text_of(get(*rec, "fit")) == "stretch" && !(pending_furn_w && *pending_furn_w != 0.0)) {
    double run = A::_face_run(room->interior, best->a, best->n, best->u, best->L).value_or(0.0);
    if (run == 0.0) run = best->L;
    out.w = A::_feature_width(key, run).value_or(0.0);
  }
  return out;
}

// ---- dining chairs

std::string Canvas::_furn_plan(const std::string& key) {
  try {
    return text_of(get(*D::furniture(key), "plan"));
  } catch (const std::exception&) {
    return {};
  }
}

int Canvas::_auto_chairs(const std::shared_ptr<M::FurnitureItem>& fi) {
  if (!fi) return 0;
  std::vector<A::ChairPlace> chairs;
  try {
    chairs = A::dining_chairs_for(project, *fi);
  } catch (const std::exception& e) {
    return 0;  // the table stands without chairs
  }
  const std::string gid = !fi->group.empty() ? fi->group : fi->uid;
  int added = 0;
  for (const auto& c : chairs) {
    if (_furn_wall_hit(c.key, c.cx, c.cy, c.rot)) continue;
    auto ch = std::make_shared<M::FurnitureItem>();
    ch->key = c.key;
    ch->cx = c.cx;
    ch->cy = c.cy;
    ch->rot = c.rot;
    ch->uid = project.new_uid("f");
    ch->group = gid;
    project.furnitures().push_back(std::move(ch));
    ++added;
  }
  if (added) fi->group = gid;
  return added;
}

}  // namespace orvu::canvas
