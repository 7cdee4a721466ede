// Foundation pads under foundation rooms, base pads under raised floors, and
// the ground lookups (on a pad, pad depth, floor of a hole dug there).

#include "data/floors.h"
#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "models/room.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

// The first solid room in list order that holds the point wins, tested by its outer ring or,
// without one, its interior. An exception during the search is swallowed and reads as no pad.
std::shared_ptr<M::Room> _pad_at(const _FloorView& storey, double x, double y) {
  try {
    for (const auto& r : storey.rooms()) {
      if (!r || !D::is_solid_room(r)) continue;
      const G::Ring& outline = !r->outer.empty() ? r->outer : r->interior;
      if (outline.empty()) continue;
      if (G::point_in_poly({x, y}, outline)) return r;
    }
  } catch (const std::exception&) {
  }
  return nullptr;
}

bool on_pad(const _FloorView& storey, double x, double y) { return _pad_at(storey, x, y) != nullptr; }

// A solid_h of zero means unset. A point off the pads gets the same default, so the depth alone
// does not tell whether a pad is there; on_pad does.
double pad_depth_at(const _FloorView& storey, double x, double y) {
  auto r = _pad_at(storey, x, y);
  if (!r) return D::SOLID_H_DEFAULT;
  return r->solid_h != 0.0 ? r->solid_h : D::SOLID_H_DEFAULT;
}

// The hole is at least 20 mm deep: a pad depth of 5 still puts its floor 20 below SOLID_PAD_TOP.
double hole_floor_z(const _FloorView& storey, double x, double y) {
  return SOLID_PAD_TOP - std::max(20.0, pad_depth_at(storey, x, y));
}

void _solid_pad(std::vector<Face>& faces, const G::Ring& poly2d, double h, const QColor& col, std::optional<double> z1,
                int top_layer) {
  const std::size_t n = poly2d.size();
  // Written as a negated comparison so that a NaN height is dropped too.
  if (n < 3 || !(h >= 1.0)) return;
  const double top = z1.value_or(SOLID_PAD_TOP), bot = top - h;
  auto put = [&](std::vector<Vec3> pts3, const Vec3& want, int layer) {
    if (pts3.size() < 3) return;
    auto nrm = _face_normal(pts3);
    // Turns the points round when their normal opposes the wanted one, so either winding may be
    // passed in; points without a normal keep their order.
    if (nrm && _dot(*nrm, want) < 0.0) std::reverse(pts3.begin(), pts3.end());
    Face f;
    f.pts = std::move(pts3);
    f.col = col;
    f.hint = Hint::xyz(want);
    f.layer = layer;
    faces.push_back(std::move(f));
  };
  std::vector<Vec3> tp;
  tp.reserve(n);
  for (const auto& p : poly2d) tp.push_back({p.x, p.y, top});
  put(std::move(tp), {0.0, 0.0, 1.0}, top_layer);
  for (std::size_t i = 0; i < n; ++i) {
    const G::Point a = poly2d[i], b = poly2d[(i + 1) % n];
    // The negated perpendicular counts as outward, which depends on the ring's winding; the room
    // pads below pass their outlines through _clean_poly first for a non-negative area.
    const G::Point e = G::norm(b - a), pp = G::perp(e);
    put({{a.x, a.y, bot}, {b.x, b.y, bot}, {b.x, b.y, top}, {a.x, a.y, top}}, {-pp.x, -pp.y, 0.0}, 1);
  }
}

// The block ends 1 mm short of h: an h of 150 spans 149 down to -1. Its top goes on layer 0, its
// sides on layer 1.
void _base_pad(std::vector<Face>& faces, const G::Ring& poly2d, double h, const QColor& col) {
  _solid_pad(faces, poly2d, h, col, std::max(0.0, h - 1.0), 0);
}

void Scene::_add_solid_pad(std::vector<Face>& faces, const M::Room& room) {
  const G::Ring outline = _clean_poly(!room.outer.empty() ? room.outer : room.polygon);
  // Cleaning can leave an empty ring, and such a room gets no pad.
  if (outline.size() < 3) return;
  const double h = room.solid_h != 0.0 ? room.solid_h : D::SOLID_H_DEFAULT;
  const QColor col = _qcolor_args(get(D::material(!room.mat.empty() ? room.mat : std::string(D::SOLID_MAT)), "base"));
  _solid_pad(faces, outline, h, col);
}

void Scene::_add_base_pad(std::vector<Face>& faces, const M::Room& room, double h, const QColor& col) {
  const G::Ring outline = _clean_poly(!room.outer.empty() ? room.outer : room.interior);
  if (outline.size() < 3) return;
  _base_pad(faces, outline, h, col);
}

}  // namespace orvu::view3d
