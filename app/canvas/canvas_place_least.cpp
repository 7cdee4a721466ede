// Furniture and building-part placement services the core relies on, in
// their least form: arming a placement; nothing is moved or copied yet.
// No category rule applies; walls stop items by their solids.

#include "canvas/canvas.h"

#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/lamps.h"
#include "data/slab_boards.h"
#include "data/tables_structure.h"
#include "data/timber.h"
#include "geom/pushout.h"
#include "geom/rect.h"
#include "geom/wall_arc.h"
#include "models/project.h"
#include "models/struct_support.h"

#include <algorithm>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

int Canvas::fix_furn_out_of_walls(const std::shared_ptr<models::FurnitureItem>& furn, bool quiet) {
  (void)furn;
  (void)quiet;
  return 0;
}

// Furniture, part and fence are exclusive: each of the three arming methods sets its own pending
// key and clears the other two, so a click never finds two things waiting.
void Canvas::place_furniture_mode(const std::string& key, const std::string& model) {
  pending_furn = key;
  pending_model = model;
  pending_part.reset();
  pending_fence.reset();
  set_mode(SELECT, true);
}

void Canvas::place_part_mode(const std::string& key) {
  // The model belongs to furniture, so it is cleared along with the furniture key.
  pending_part = key;
  pending_furn.reset();
  pending_model.clear();
  pending_fence.reset();
  set_mode(SELECT, true);
}

void Canvas::place_fence_mode(const std::string& key) {
  pending_fence = key;
  pending_furn.reset();
  pending_model.clear();
  pending_part.reset();
  set_mode(SELECT, true);
}

void Canvas::_place_part_at(const G::Point& p) {
  (void)p;
  update();
}

void Canvas::_place_fence_at(const G::Point& p) {
  (void)p;
  update();
}

Value Canvas::_furn_snap(const std::string& key, const G::Point& pt, double rot) {
  (void)key;
  (void)pt;
  (void)rot;
  // A null value is no object, so _place_pose keeps the grid point and the current turn.
  return Value();
}

namespace {

// Explicit dimensions win over the item's own, and those over the catalogue default for the key.
// The third dimension is dropped, as the wall test works in plan.
std::pair<double, double> item_wd(const std::string& key, const M::FurnitureItem* item,
                                  const std::optional<std::pair<double, double>>& dims) {
  if (dims) return *dims;
  if (item) {
    const auto d = M::structs::item_dims(*item);
    return {d[0], d[1]};
  }
  const auto d = D::default_dims(key);
  return {d[0], d[1]};
}

}  // namespace

// Tests the turned footprint against each wall solid and stops at the first hit. An item's own
// mount goes before the lamp default, and anything mounted on a wall or ceiling passes untested.
bool Canvas::_furn_wall_hit(const std::string& key, double cx, double cy, double rot, const M::FurnitureItem* item,
                            std::optional<std::pair<double, double>> dims) {
  const std::string mount = item && !item->mount.empty() ? item->mount
                            : D::is_lamp(key)            ? D::default_mount(key)
                                                         : std::string();
  if (mount == "wall" || mount == "ceil") return false;
  const auto [w, d] = item_wd(key, item, dims);
  const G::Ring rect = G::rect_corners(cx, cy, rot, w, d);
  // An outline of fewer than three points encloses no area and is skipped.
  for (const auto& [uid, solid] : _wall_solids().solids)
    if (solid.size() >= 3 && G::poly_overlap_area(rect, solid, WALL_PENETRATION_MM)) return true;
  return false;
}

// A spot that is free, or exempt through its mount, comes back unchanged. Otherwise the footprint
// is pushed out of the solids, with the same size the test used. None means the push found no
// clear place, which _place_pose turns into a refusal.
std::optional<G::Point> Canvas::_furn_stop_at_wall(const std::string& key, double cx, double cy, double rot,
                                                   const M::FurnitureItem* item,
                                                   std::optional<std::pair<double, double>> dims) {
  if (!_furn_wall_hit(key, cx, cy, rot, item, dims)) return G::Point{cx, cy};
  const auto [w, d] = item_wd(key, item, dims);
  std::vector<G::Ring> polys;
  for (const auto& [uid, solid] : _wall_solids().solids) polys.push_back(solid);
  const auto r = G::push_rect_out_of_polys(cx, cy, rot, w, d, polys);
  if (!r.clear) return std::nullopt;
  return G::Point{r.x, r.y};
}

std::optional<double> Canvas::_place_z_default(const std::string& key) {
  (void)key;
  // With none, _press_place leaves z unset unless a rule gives one.
  return std::nullopt;
}

std::pair<double, double> Canvas::_pending_dims(const std::string& key) {
  const auto def = D::default_dims(key);
  // Width and depth fall back to the catalogue separately, so setting one keeps the default of the
  // other.
  double w = pending_furn_w.value_or(def[0]);
  double d = pending_furn_d.value_or(def[1]);
  // For these holes a set width drives both sides, even over a set depth: a width of 600 on a 400
  // by 400 default gives 600 by 600.
  if (D::hole_one_axis(key) && pending_furn_w) d = w;
  return {w, d};
}

}  // namespace orvu::canvas
