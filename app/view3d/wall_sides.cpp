// Which side of a wall has a room, and how high the wall's base stands over
// raised room floors: probes one point 150 mm beyond the wall on each side.

#include "conn/grid.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "models/room.h"
#include "view3d/scene_state.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace CD = orvu::conn::detail;

// Speeds up repeated point lookups over one room list. It keeps only a pointer to that list, so
// the list must outlive it and stay unchanged while it is in use.
struct Scene::RoomFinder {
  const Rooms* src;
  std::vector<CD::Box> boxes;
  CD::BoxGrid grid;

  explicit RoomFinder(const Rooms& rooms) : src(&rooms), grid(1.0) {
    boxes.reserve(rooms.size());
    for (const auto& r : rooms) {
      // A room without an interior still gets a box, of NaN, so that box numbers stay equal to
      // room indices.
      CD::Box b{NAN, NAN, NAN, NAN};
      if (r && !r->interior.empty()) {
        const G::Bbox bb = G::polygon_bbox(r->interior);
        b = {bb.min_x, bb.min_y, bb.max_x, bb.max_y};
      }
      boxes.push_back(b);
    }
    // The grid can only be sized once all boxes are known; the one made in the initialiser is a
    // placeholder.
    grid = CD::BoxGrid(CD::cell_size_for(boxes, 100.0), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) grid.insert(static_cast<int>(i), boxes[i]);
  }

  // The first room of the list whose interior holds `pt`.
  std::shared_ptr<M::Room> first_at(const G::Point& pt) const {
    // The boxes only narrow the choice, so the exact polygon test still decides. Candidates come
    // sorted by index, which makes the result match a plain scan of the list.
    for (int i : grid.query_sorted({pt.x, pt.y, pt.x, pt.y})) {
      const auto& r = (*src)[static_cast<std::size_t>(i)];
      if (r && G::point_in_poly(pt, r->interior)) return r;
    }
    return nullptr;
  }
};

namespace {

// The distance is counted from the wall's line: a 200 thick wall is probed 350 to either side of
// it.
G::Point probe(const M::Wall& w, double s, int sign) {
  const G::Point p = w.point(s), n = w.normal(s);
  const double off = w.thick + 150.0;
  return {p.x + n.x * sign * off, p.y + n.y * sign * off};
}

// The index is used only for the very list it was built from, compared by address; any other list
// is scanned in order.
std::shared_ptr<M::Room> first_room(const Scene::RoomFinder* finder, const G::Point& pt, const Rooms& rooms) {
  if (finder && finder->src == &rooms) return finder->first_at(pt);
  for (const auto& r : rooms)
    if (r && G::point_in_poly(pt, r->interior)) return r;
  return nullptr;
}

}  // namespace

void Scene::_index_rooms(const Rooms* rooms) {
  if (rooms) _room_finder = std::make_shared<const RoomFinder>(*rooms);
  else _room_finder.reset();
}

// Judged at the wall's middle only. The result is never empty: without a room on either side, or
// for a wall under 1 mm, it is side 1.
Sides Scene::_wall_sides(const M::Wall& w, const Rooms& rooms) {
  const double L = w.length();
  if (!(L >= 1.0)) return {1};
  Sides out;
  for (int sign : {1, -1})
    if (first_room(_room_finder.get(), probe(w, L / 2.0, sign), rooms)) out.push_back(sign);
  if (out.empty()) out.push_back(1);
  return out;
}

// Side 1 is tried first and wins when both sides have a room.
int Scene::_room_side_at(const M::Wall& w, double s, const Rooms& rooms, int fallback) {
  for (int sign : {1, -1})
    if (first_room(_room_finder.get(), probe(w, s, sign), rooms)) return sign;
  return fallback;
}

std::shared_ptr<M::Room> Scene::_side_room(const M::Wall& w, double s, const Rooms* rooms, int sign) {
  G::Point pt;
  try {
    pt = probe(w, s, sign);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!rooms) return nullptr;
  return first_room(_room_finder.get(), pt, *rooms);
}

// The higher of the adjoining floors counts: rooms at 150 and 0 give 150, and negative levels
// count as 0. With no list given, or an empty one, the storey's own rooms are used.
double Scene::_wall_base_z(const M::Wall& w, const Rooms* rooms, const Sides* sides) {
  const double L = w.length();
  if (!(L >= 1.0)) return 0.0;
  Rooms own;
  if (!rooms || rooms->empty()) {
    own = _storey().rooms();
    rooms = &own;
  }
  const Sides sds = sides && !sides->empty() ? *sides : _wall_sides(w, *rooms);
  double z = 0.0;
  for (int sd : sds)
    if (auto room = _side_room(w, L / 2.0, rooms, sd)) z = std::max(z, std::max(0.0, room->base_h));
  return z;
}

// Same probe for a single side, so the two sides of one wall can have different levels.
double Scene::_side_base_z(const M::Wall& w, const Rooms* rooms, int sd) {
  const double L = w.length();
  if (!(L >= 1.0)) return 0.0;
  Rooms own;
  if (!rooms || rooms->empty()) {
    own = _storey().rooms();
    rooms = &own;
  }
  auto room = _side_room(w, L / 2.0, rooms, sd);
  return room ? std::max(0.0, room->base_h) : 0.0;
}

}  // namespace orvu::view3d
