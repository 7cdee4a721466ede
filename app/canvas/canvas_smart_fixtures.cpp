// Snappers of wall, bedside and ceiling lamps, kitchen and bathroom
// fixtures, shower enclosures in room corners and rugs before sofas.
// Positions along a wall face stay within the wall's ends, so nothing hangs
// on the extension of a face line past the wall.

#include "canvas/canvas.h"
#include "canvas/canvas_place_util.h"

#include "autogen/feature_walls.h"
#include "autogen/placement_services.h"
#include "base/num.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "geom/inset.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace A = orvu::autogen;

namespace {

using place::cat_of;
using place::mm0;
using place::whole;

// Limits a position measured from the middle of a face of length L: with L 3000, 1800 becomes
// 1500.
double held(double t, double L) { return std::clamp(t, -L / 2, L / 2); }

// The common result of the snappers. An empty Value in its place means no snap, and the caller
// then tries the next one.
Value pose(const G::Point& c, long long rot) {
  Value out = Value::object();
  out["cx"] = c.x;
  out["cy"] = c.y;
  out["rot"] = rot;
  return out;
}

// Takes over the host's centre and rotation, so the item ends up exactly over or under it.
Value host_pose(const M::FurnitureItem& f) { return pose({f.cx, f.cy}, whole(f.rot)); }

Value z_or_null(std::optional<double> z) { return z ? Value(*z) : Value(); }

// The nearest item (strictly nearer replaces; ties keep the first) passing pred.
template <class Pred>
std::pair<std::shared_ptr<M::FurnitureItem>, double> nearest(
    const std::vector<std::shared_ptr<M::FurnitureItem>>& items, const G::Point& pt, Pred pred) {
  // With no match the distance stays 0, so callers must test the item before they compare the
  // distance with a band.
  std::shared_ptr<M::FurnitureItem> best;
  double bd = 0.0;
  for (const auto& f : items) {
    if (!f || !pred(*f)) continue;
    const double dist = std::hypot(pt.x - f->cx, pt.y - f->cy);
    if (!best || dist < bd) {
      best = f;
      bd = dist;
    }
  }
  return {best, bd};
}

// Besides the listed keys, a key containing either word counts as a washstand.
bool washstand_key(const std::string& k) {
  return A::in_keys(A::_VANITY_KEYS, k) || k.find("vanity") != std::string::npos ||
         k.find("basin") != std::string::npos;
}

}  // namespace

// ---- hosts and walls behind a point

std::shared_ptr<M::FurnitureItem> Canvas::_host_item(const M::Room& room, const G::Point& pt, double band,
                                                     const std::function<bool(const M::FurnitureItem&)>& pred) {
  // The nearest match is chosen first and the band applied after, which is enough because every
  // other match lies at least as far away.
  const auto [best, bd] = nearest(_furn_items_of(std::nullopt, std::nullopt, &room), pt, pred);
  if (!best || bd > band) return nullptr;
  return best;
}

// Finds the closest wall behind an item at (cx, cy) whose back points along `back`. The result
// carries the face, its directions and length, and the item's position t along it.
std::optional<Canvas::BackWall> Canvas::_wall_at_back(const M::Room& room, double cx, double cy,
                                                      const G::Point& back, double span) {
  if (room.interior.size() < 3) return std::nullopt;
  const G::Point p{cx, cy};
  std::optional<BackWall> best;
  for (const auto& wall : project.walls()) {
    if (!wall) continue;
    const auto f = A::_inner_face(project, room, *wall);
    // The face normal points into the room, so a wall behind the item has a normal opposed to
    // `back`. A product of -1 is exactly opposed; the limit of -0.7 admits about 45 degrees of
    // deviation.
    if (!f || G::dot(f->n, back) > -0.7) continue;
    const double d = G::dot(p - f->a, f->n);
    // The distance is positive on the room side. An item may reach 80 behind the face and still
    // count.
    if (d < -80.0 || d > span) continue;
    const double t = G::dot(p - f->a, f->u);
    // t runs from the middle of the face, so with L 4000 the accepted range is -2300 to 2300.
    if (t < -f->L / 2 - 300.0 || t > f->L / 2 + 300.0) continue;
    if (!best || d < G::dot(p - best->ip, best->n_in)) best = BackWall{f->a, f->n, f->u, f->L, t};
  }
  return best;
}

// ---- lamps

Value Canvas::_snap_furn_wall_lamp(const std::string& key, const G::Point& pt) {
  // Tries a host that suits the kind of lamp first, a washstand for a mirror lamp or a bed for an
  // arm lamp, and falls back to the nearest wall face when that gives nothing.
  const Value sp = _lamp_spec(key);
  if (text_of(get(sp, "mount")) != "wall") return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  const double zf = num::float_or(get(sp, "z"), 0.0);
  // A height of 0 counts as not given: the result then carries a null z, while the hint shows 0.
  const std::optional<double> z = zf != 0.0 ? std::optional<double>(zf) : std::nullopt;
  const std::string kind = text_of(get(sp, "kind"));
  const QString zt = mm0(z.value_or(0.0));

  if (kind == "mirror") {
    // Besides washstand keys, any bathroom item whose top qualifies as a table top can be the
    // host.
    const auto host = _host_item(*room, pt, _WALL_LAMP_HOST_BAND, [this](const M::FurnitureItem& f) {
      return washstand_key(f.key) || (cat_of(f.key) == "卫浴" && _table_top_of(f));
    });
    if (host) {
      Value out = host_pose(*host);
      out["z"] = z_or_null(z);
      out["hint"] = QStringLiteral("已吸到洗漱台正上方（出光中心 %1mm）").arg(zt).toStdString();
      return out;
    }
  } else if (kind == "wall_arm") {
    const auto bed = _host_item(*room, pt, _WALL_LAMP_HOST_BAND,
                                [](const M::FurnitureItem& f) { return cat_of(f.key) == "床"; });
    if (bed)
      if (Value got = _bed_side_lamp(*room, *bed, key, pt, z); truthy(got)) return got;
  }

  const auto info = _furn_face_near(pt, _WALL_LAMP_SNAP_BAND);
  if (!info) return Value();
  // A resized pending item uses its current depth, so the back still meets the wall.
  const double d0 = pending_furn_w ? _pending_dims(key).second : D::default_dims(key)[1];
  // The centre stands off the face by the gap plus half the depth; a lamp 200 deep has its centre
  // 100 beyond the gap. Holding s within the face keeps the centre from passing the wall's end.
  const G::Point c = info->a + info->u * held(info->s, info->L) + info->n * (_WALL_SNAP_GAP + d0 / 2);
  // The item's back looks against the inward normal, that is, towards the wall.
  Value out = pose(c, A::_rot_for_back(-info->n.x, -info->n.y));
  out["z"] = z_or_null(z);
  out["hint"] = QStringLiteral("已贴墙安装（出光中心 %1mm）").arg(zt).toStdString();
  return out;
}

// Places the lamp on the wall behind the bed's head, beside the bed. An empty result sends the
// caller on to the plain wall mount.
Value Canvas::_bed_side_lamp(const M::Room& room, const M::FurnitureItem& bed, const std::string& key,
                             const G::Point& pt, std::optional<double> z) {
  const ItemExtent e = _furn_rect_of(bed);
  // A bed turned off the axes has no head wall direction: the plain wall mount takes over.
  const auto back = A::_back_dir(e.rot);
  if (!back) return Value();
  const auto got = _wall_at_back(room, e.cx, e.cy, *back);
  if (!got) return Value();
  const G::Ring& poly = room.interior;
  double w0 = D::default_dims(key)[0], d0 = D::default_dims(key)[1];
  if (pending_furn_w) std::tie(w0, d0) = _pending_dims(key);
  // Projects the bed's half extents onto the wall direction: hx for a wall along x, hy for one
  // along y.
  const double half_u = std::fabs(got->u.x) * e.hx + std::fabs(got->u.y) * e.hy;
  const double half_w = std::fabs(got->u.x) * w0 / 2 + std::fabs(got->u.y) * w0 / 2;
  // Uses the part of the face given by the run span, or the whole face when there is none.
  const auto span = A::_face_run_span(poly, got->ip, got->n_in, got->u, got->L)
                        .value_or(std::pair{-got->L / 2, got->L / 2});
  // Keeps the lamp's edge 40 from either end of the run. For a run from -1500 to 1500 and a lamp
  // 200 wide, the centre may lie between -1360 and 1360.
  const double lo = span.first + half_w + 40.0, hi = span.second - half_w - 40.0;
  if (hi < lo) return Value();
  // The side of the bed nearer the pointer is tried first, the other side second.
  const double side = G::dot(pt - G::Point{e.cx, e.cy}, got->u) >= 0.0 ? 1.0 : -1.0;
  for (const double sgn : {side, -side}) {
    const double want = got->t + sgn * (half_u + _BED_LAMP_OFF + half_w);
    const double t = std::min(std::max(want, lo), hi);
    // A side that is too short is skipped, not squeezed, as shifting the lamp would bring it
    // closer to the bed than intended. With hi 1360, a wanted 1400 would move by 40, so that side
    // fails.
    if (std::fabs(t - want) > 1.0) continue;
    const G::Point c = got->ip + got->u * t + got->n_in * (_WALL_SNAP_GAP + d0 / 2);
    // A centre that falls outside the room outline is refused too.
    if (!G::point_in_poly(c, poly)) continue;
    Value out = pose(c, A::_rot_for_back(-got->n_in.x, -got->n_in.y));
    out["z"] = z_or_null(z);
    out["hint"] = QStringLiteral("已吸到床头两侧（出光中心 %1mm）").arg(mm0(z.value_or(0.0))).toStdString();
    return out;
  }
  return Value();
}

// The lamp stays under the pointer in plan; just the height is snapped. Here z is the drop below
// the finished ceiling and ceil_z the ceiling height, unlike a wall lamp, whose z is the light's
// own height.
Value Canvas::_snap_furn_ceil_lamp(const std::string& key, const G::Point& pt) {
  const Value sp = _lamp_spec(key);
  if (text_of(get(sp, "mount")) != "ceil") return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  const double hang = num::float_or(get(sp, "hang"), 0.0);
  const Value& lip = get(sp, "lip");
  const double ch = _ceil_h(room.get());
  QString text;
  // A recessed lip decides the wording even if a drop is given; z holds the drop in every case.
  if (!lip.is_null())
    text = QStringLiteral("已嵌入吊顶完成面 %1mm（只露 %2mm）").arg(mm0(ch), mm0(num::float_or(lip, 0.0)));
  else if (hang > 0.0)
    text = QStringLiteral("已吊在吊顶完成面 %1mm 之下 %2mm").arg(mm0(ch), mm0(hang));
  else
    text = QStringLiteral("已吸顶（顶面贴吊顶完成面 %1mm）").arg(mm0(ch));
  Value out = Value::object();
  out["cx"] = pt.x;
  out["cy"] = pt.y;
  out["z"] = hang;
  out["ceil_z"] = ch;
  out["hint"] = text.toStdString();
  return out;
}

// ---- kitchen and bathroom fixtures

Value Canvas::_snap_furn_hob(const std::string& key, const G::Point& pt) {
  // Puts a range hood exactly over the nearest hob or stove. The search covers the whole project:
  // with the pointer in a room, hobs centred outside it are refused, and with no room any hob
  // within the band will do.
  if (key != "lib_gen_range_hood") return Value();
  const auto room = _room_at(pt);
  const auto [best, bd] = nearest(project.furnitures(), pt, [&room](const M::FurnitureItem& f) {
    const std::string cat = cat_of(f.key);
    if (cat != "厨房" && cat != "电器") return false;
    if (f.key.find("hob") == std::string::npos && f.key.find("stove") == std::string::npos) return false;
    return !room || G::point_in_poly({f.cx, f.cy}, room->interior);
  });
  if (!best || bd > _HOB_SNAP_BAND) return Value();
  return host_pose(*best);
}

// Mounts the shower head on the wall by the nearest shower enclosure. The pointer only chooses the
// enclosure; the position and rotation come from the enclosure and its wall.
Value Canvas::_snap_furn_shower_head(const std::string& key, const G::Point& pt) {
  if (!A::in_keys(A::_SHOWER_HEAD_KEYS, key)) return Value();
  const auto room = _room_at(pt);
  const auto [fw, bd] = nearest(_furn_items_of(std::nullopt, std::nullopt, room.get()), pt,
                                [](const M::FurnitureItem& f) { return A::in_keys(A::_SHOWER_KEYS, f.key); });
  if (!fw || bd > _SHOWER_SNAP_BAND) return Value();
  // Searches from the enclosure's centre, so the wall does not change as the pointer moves around
  // the enclosure.
  const auto info = _furn_face_near({fw->cx, fw->cy}, 1200.0);
  if (!info) return Value();
  const double d = pending_furn_w ? _pending_dims(key).second : D::default_dims(key)[1];
  // Projects the enclosure's centre onto the face, which lines the head up with its middle unless
  // the wall ends sooner.
  const double t = held(G::dot(G::Point{fw->cx, fw->cy} - info->a, info->u), info->L);
  return pose(info->a + info->u * t + info->n * (_WALL_SNAP_GAP + d / 2), whole(fw->rot));
}

// A mirror is recognised by a character in its catalogue name. It takes the centre and rotation of
// the nearest washstand, with a fixed height.
Value Canvas::_snap_furn_mirror(const std::string& key, const G::Point& pt) {
  if (text_of(get(*D::furniture(key), "name")).find("镜") == std::string::npos) return Value();
  // Shower enclosures have their own corner snap, so a name that happens to hold the character
  // must not bring them here.
  if (A::in_keys(A::_SHOWER_KEYS, key)) return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  const auto [best, bd] = nearest(_furn_items_of(std::nullopt, std::nullopt, room.get()), pt,
                                  [](const M::FurnitureItem& f) { return washstand_key(f.key); });
  if (!best || bd > _MIRROR_SNAP_BAND) return Value();
  Value out = host_pose(*best);
  out["z"] = _MIRROR_Z;
  return out;
}

Value Canvas::_snap_furn_hang(const std::string& key, const G::Point& pt) {
  // Lamps are left to the lamp snappers. The negated test also refuses a height that is not a
  // number.
  if (D::is_lamp(key) || !(D::default_z(key) > 0.0)) return Value();
  if (A::in_keys(A::_SHOWER_HEAD_KEYS, key)) return Value();
  const auto info = _furn_face_near(pt);
  if (!info) return Value();
  const double d0 = pending_furn_w ? _pending_dims(key).second : D::default_dims(key)[1];
  const G::Point c = info->a + info->u * held(info->s, info->L) + info->n * (_WALL_SNAP_GAP + d0 / 2);
  return pose(c, A::_rot_for_back(-info->n.x, -info->n.y));
}

Value Canvas::_snap_furn_bath(const std::string& key, const G::Point& pt) {
  // Bathroom items standing on the floor get what the hung-item snap gives,
  // which refuses every key without a wall-hung height.
  if (cat_of(key) != "卫浴" || A::in_keys(A::_SHOWER_KEYS, key) || A::in_keys(A::_SHOWER_HEAD_KEYS, key) ||
      D::default_z(key) > 0.0)
    return Value();
  return _snap_furn_hang(key, pt);
}

// ---- shower enclosures in corners

Value Canvas::_snap_furn_corner(const std::string& key, const G::Point& pt) {
  // Considers each square corner with either of its walls as the back, and takes the candidate
  // whose centre is nearest the pointer.
  if (!A::in_keys(A::_SHOWER_KEYS, key)) return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  double w0 = D::default_dims(key)[0];
  const double d0 = D::default_dims(key)[1];
  if (pending_furn_w) w0 = *pending_furn_w;
  // A fixed winding makes the edge normals point inwards, which the corner tests and the offsets
  // below rely on.
  const auto edges = A::_edges(G::normalize_polygon_ccw(room->interior));
  const double gap = A::_SHOWER_GAP;
  std::optional<std::tuple<double, G::Point, int>> best;
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // The edge before edge 0 is the last one, so the corner that closes the ring is covered too.
    const A::Edge& eA = edges[(k + edges.size() - 1) % edges.size()];
    const A::Edge& eB = edges[k];
    // Admits corners up to about 11.5 degrees off square, since the sine of that deviation is 0.2.
    if (std::fabs(G::dot(eA.n, eB.n)) > 0.2) continue;
    // An inner (reflex) corner has no two walls to stand against.
    if (G::dot(eB.u, eA.n) <= 0.0) continue;
    const G::Point v = eB.a;
    for (const auto& [back, side] : {std::pair{&eA, &eB}, std::pair{&eB, &eA}}) {
      const int rot = A::_rot_for_back(-back->n.x, -back->n.y);
      const double ca = std::cos(G::radians(rot)), sa = std::sin(G::radians(rot));
      // The item's own x axis must point away from the side wall. At rotation 0 a side normal of
      // (1, 0) gives 1 and passes, while (-1, 0) gives -1 and fails, so the mirrored arrangement
      // is dropped.
      if (ca * side->n.x + sa * side->n.y < 0.99) continue;
      // Each wall must exceed the side it carries by 80: an enclosure 900 wide needs at least 980
      // of back wall.
      if (back->len < w0 + 80.0 || side->len < d0 + 80.0) continue;
      // From the corner, moves half the depth off the back wall and half the width off the side
      // wall, plus the gap on both.
      const G::Point c = v + back->n * (d0 / 2 + gap) + side->n * (w0 / 2 + gap);
      const double dist = G::dist(pt, c);
      if (!best || dist < std::get<0>(*best)) best = {dist, c, rot};
    }
  }
  // The band is measured to the candidate's centre, not to the corner itself.
  if (!best || std::get<0>(*best) > _SHOWER_SNAP_BAND) return Value();
  return pose(std::get<1>(*best), std::get<2>(*best));
}

// ---- rugs before sofas

Value Canvas::_snap_furn_rug(const std::string& key, const G::Point& pt) {
  // Lays the rug before the sofa nearest the pointer. Room outline, doors and furniture are passed
  // on to the placement search, and if that finds no position the rug does not snap.
  if (cat_of(key) != "地毯") return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  const G::Ring poly = G::normalize_polygon_ccw(room->interior);
  const auto inset = A::_inset(poly, A::MARGIN);
  std::vector<A::Rect> doors;
  try {
    doors = A::door_zones(project, *room);
  } catch (const std::exception&) {
    // If the door zones cannot be worked out, the rug is placed without regard to doors.
    doors.clear();
  }
  const auto items = _furn_items_of(std::nullopt, std::nullopt, room.get());
  const auto rect_of = [this](const M::FurnitureItem& f) {
    const ItemExtent e = _furn_rect_of(f);
    A::Rect r;
    r.key = f.key;
    r.cx = e.cx;
    r.cy = e.cy;
    r.hx = e.hx;
    r.hy = e.hy;
    r.rot = double(e.rot);
    // The front is opposite the back. It stays unset for an item with no back direction, which
    // ends the snap below when that item is the sofa.
    if (const auto b = A::_back_dir(e.rot)) r.face = G::Point{-b->x, -b->y};
    return r;
  };
  std::vector<A::Rect> placed;
  for (const auto& f : items) {
    A::Rect r = rect_of(*f);
    // Existing rugs are marked flat so that the search can tell them from standing furniture.
    r.flat = cat_of(f->key) == "地毯";
    placed.push_back(std::move(r));
  }
  const auto [sofa, bd] = nearest(items, pt, [](const M::FurnitureItem& f) { return cat_of(f.key) == "沙发"; });
  if (!sofa || bd > _RUG_SNAP_BAND) return Value();
  const A::Rect anchor = rect_of(*sofa);
  // A sofa turned off the axes has no front to lay the rug before.
  if (!anchor.face) return Value();
  // Lets the rug reach under the sofa by half of the extent measured along its front direction.
  const double tuck = 0.5 * A::_ext(anchor, *anchor.face);
  auto [w, d] = std::pair{D::default_dims(key)[0], D::default_dims(key)[1]};
  if (pending_furn_w) std::tie(w, d) = _pending_dims(key);
  const auto r = A::_front_rect(anchor, key, w, d, poly, inset, placed, doors, 450.0, tuck);
  if (!r) return Value();
  return pose({r->cx, r->cy}, whole(r->rot));
}

}  // namespace orvu::canvas
