// Fence walls: copies of the fence part's library model, one per bay (a chain
// of chord copies per bay on an arc wall), or a plain wall column in the
// part's colour when the part has no usable model.

#include "base/num.h"
#include "data/fences.h"
#include "data/furniture.h"
#include "data/openings.h"
#include "data/structure.h"
#include "models/records.h"
#include "view3d/scene_state.h"
#include "wallfence/wallfence.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

// Without a usable model the wall becomes a plain column. Otherwise its bays are cut into straight
// pieces, and one copy of the model is placed on each.
void Scene::_add_fence_on_wall(std::vector<Face>& faces, const M::Wall& w) {
  const Value& sp = D::structpart(w.fence);
  const std::string mkey = D::part_model_key(w.fence);
  D::RecordPtr mfi = mkey.empty() ? nullptr : D::furniture(mkey);
  const bool usable = mfi && truthy(*mfi) && D::text_is(get(*mfi, "kind"), "model") && truthy(get(*mfi, "path")) &&
                      get(*mfi, "path").is_string();
  if (!usable) {
    const Rooms rooms = _storey().rooms();
    _add_wall_column(faces, w, QColor(QString::fromStdString(get(sp, "color").is_string()
                                                                 ? get(sp, "color").get<std::string>()
                                                                 : std::string())),
                     nullptr, &rooms, {1});
    return;
  }
  const double fh = D::fence_height_for(w.fence, Value(w.height.value()));
  const double d = num::float_or(get(sp, "d"), 0.0);
  // A missing or zero depth in the part takes the wall's thickness.
  const double fd = d != 0.0 ? d : w.thick.value();
  const G::Point p1 = w.p1();
  const double z0 = on_pad(_storey(), p1.x, p1.y) ? SOLID_PAD_TOP : 0.0;

  std::vector<std::pair<double, double>> pieces;
  for (const auto& [s0, s1] : orvu::wallfence::wall_bays(w)) {
    if (!w.is_arc()) {
      pieces.emplace_back(s0, s1);
    } else {
      // Chords follow the arc in steps of at most 900 until the cap is reached: a bay of 3000
      // gives 4 pieces of 750. A count that is not a number falls back to 1.
      const double kd = std::ceil((s1 - s0) / 900.0);
      const double k = kd >= 1.0 ? std::min(kd, double(SCENE_PIECES_MAX)) : 1.0;
      for (double j = 0; j < k; ++j) pieces.emplace_back(s0 + (s1 - s0) * j / k, s0 + (s1 - s0) * (j + 1) / k);
    }
    if (pieces.size() >= std::size_t(SCENE_PIECES_MAX)) break;
  }
  // The check in the loop runs after a whole bay is added, so the last bay can overshoot the cap
  // and is trimmed here.
  if (pieces.size() > std::size_t(SCENE_PIECES_MAX)) pieces.resize(std::size_t(SCENE_PIECES_MAX));
  const std::string path = get(*mfi, "path").get<std::string>();
  for (const auto& [t0, t1] : pieces) {
    const G::Point a = w.point(t0), b = w.point(t1);
    const double seg = G::dist(a, b);
    if (!(seg >= 1.0)) continue;
    // The copy is as long as the chord, turned to its direction and centred on its midpoint, so
    // neighbouring copies meet at shared points on the wall.
    _mesh_model_at(faces, mfi, seg, fd, fh, std::atan2(b.y - a.y, b.x - a.x), (a.x + b.x) / 2.0, (a.y + b.y) / 2.0,
                   z0, path, std::nullopt, std::nullopt, false, nullptr, true);
  }
}

}  // namespace orvu::view3d
