// Floor-standing items never stand inside a wall: the footprint size the
// wall tests use, the yes-or-no test, the stop that pushes a placed or
// dragged item out (or refuses it), and the repair after edits. A push keeps
// an item in the room its centre stands in: never out of the house.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/structure.h"
#include "geom/polygon.h"
#include "geom/pushout.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

double turn_or_zero(double rot) { return std::isfinite(rot) ? rot : 0.0; }

std::vector<G::Ring> solid_rings(const WallSolids& ws) {
  std::vector<G::Ring> out;
  out.reserve(ws.solids.size());
  for (const auto& [uid, solid] : ws.solids)
    if (solid.size() >= 3) out.push_back(solid);
  return out;
}

// The mount that exempts wall and ceiling lamps; "floor" when it cannot be told.
std::string mount_of(const std::string& key, const M::FurnitureItem* item) {
  if (item && !item->mount.empty()) return item->mount;
  try {
    return D::is_lamp(key) ? D::default_mount(key) : std::string("floor");
  } catch (const std::exception&) {
    return "floor";
  }
}

// Where a push may take an item whose centre stands at `c`: within the room it stands in (the
// smallest whose clear outline holds it) and into no other room. None outside every room (or in a
// wall's body), where the straight pushes decide.
std::optional<G::PushRegion> push_region(M::Project& project, const G::Point& c) {
  const auto rooms = project.rooms();
  const M::Room* home = nullptr;
  double home_area = 0.0;
  for (const auto& r : rooms) {
    if (!r || r->interior.size() < 3 || !G::point_in_poly(c, r->interior)) continue;
    const double a = std::abs(G::polygon_area(r->interior));
    if (!home || a < home_area) {
      home = r.get();
      home_area = a;
    }
  }
  if (!home) return std::nullopt;
  G::PushRegion keep{home->interior, {}};
  for (const auto& r : rooms)
    if (r && r.get() != home && r->interior.size() >= 3) keep.holes.push_back(r->interior);
  return keep;
}

G::PushResult push_out(M::Project& project, const std::vector<G::Ring>& solids, double cx, double cy, double rot,
                       double w, double d, double pad) {
  const auto keep = push_region(project, {cx, cy});
  return G::push_rect_out_of_polys(cx, cy, turn_or_zero(rot), w, d, solids, 10, pad, keep ? &*keep : nullptr);
}

}  // namespace

std::pair<double, double> Canvas::_furn_dims_for(const std::string& key, const M::FurnitureItem* item,
                                                 std::optional<std::pair<double, double>> dims) {
  if (dims) return {std::max(1.0, dims->first), std::max(1.0, dims->second)};
  double w = item && item->w ? double(*item->w) : 0.0;
  double d = item && item->d ? double(*item->d) : 0.0;
  if (w == 0.0 || d == 0.0) {
    const auto def = D::default_dims(key);
    if (w == 0.0) w = def[0];
    if (d == 0.0) d = def[1];
  }
  return {num::py_max(1.0, w), num::py_max(1.0, d)};
}

bool Canvas::_furn_wall_hit(const std::string& key, double cx, double cy, double rot, const M::FurnitureItem* item,
                            std::optional<std::pair<double, double>> dims) {
  const std::string mount = mount_of(key, item);
  if (mount == "wall" || mount == "ceil") return false;
  try {
    const auto [w, d] = _furn_dims_for(key, item, dims);
    return _furn_footprint_hit(w, d, cx, cy, rot, item);
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<G::Point> Canvas::_furn_stop_at_wall(const std::string& key, double cx, double cy, double rot,
                                                   const M::FurnitureItem* item,
                                                   std::optional<std::pair<double, double>> dims) {
  const auto [w, d] = _furn_dims_for(key, item, dims);
  if (!_furn_footprint_hit(w, d, cx, cy, rot, item)) return G::Point{cx, cy};
  const auto r = push_out(project, solid_rings(_wall_solids()), cx, cy, rot, w, d, WALL_PENETRATION_MM);
  if (!r.moved || _furn_footprint_hit(w, d, r.x, r.y, rot, item)) return std::nullopt;
  return G::Point{r.x, r.y};
}

int Canvas::fix_furn_out_of_walls(const std::shared_ptr<M::FurnitureItem>& furn, bool quiet) {
  if (project.walls().empty()) return 0;
  const std::vector<G::Ring> solids = solid_rings(_wall_solids());
  if (solids.empty()) return 0;
  std::vector<std::shared_ptr<M::FurnitureItem>> items;
  if (furn)
    items.push_back(furn);
  else
    items = project.furnitures();
  int n = 0;
  for (const auto& f : items) {
    if (!f || D::is_struct(f->key)) continue;
    const std::string mount = mount_of(f->key, f.get());
    if (mount == "wall" || mount == "ceil") continue;
    D::Dims dm;
    try {
      dm = D::dims_of(f->to_dict());
    } catch (const std::exception&) {
      continue;
    }
    const double cx = f->cx, cy = f->cy;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(dm[0]) || !std::isfinite(dm[1])) continue;
    const auto r = push_out(project, solids, cx, cy, f->rot, dm[0], dm[1], 0.5);
    // An item the push could not free stays where it was and is not reported as repaired.
    if (!r.moved || !r.clear) continue;
    f->cx = r.x;
    f->cy = r.y;
    ++n;
  }
  if (n > 0 && !quiet) _status(QStringLiteral("已把 %1 件压进墙体的家具移回房间内").arg(n));
  return n;
}

}  // namespace orvu::canvas
