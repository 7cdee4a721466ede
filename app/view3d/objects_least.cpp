// Openings' models and trims and free parts in the scene: they add nothing yet
// (no bands, no leaves, no placements).

#include "base/num.h"
#include "geom/vec.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace G = orvu::geom;

void Scene::_add_free_parts(std::vector<Face>&) {}

// Both lists of the pair come back empty for every height and decor value, so a loop over either
// one runs zero times.
std::pair<Bands, Bands> Scene::_wall_bands(double, const Value&) { return {}; }

// No argument is read, so even an empty or non-finite span is accepted and the face list keeps its
// contents.
void Scene::_band_slab(std::vector<Face>&, const M::Wall&, double, double, double, double, double, const QColor&, bool,
                       const std::string&, double, int, double) {}

void Scene::_add_door_leaf(std::vector<Face>&, const M::Wall&, const M::Opening&, double, double, double, double) {}

void Scene::_add_opening_trim(std::vector<Face>&, const M::Wall&, const M::Opening&, double, double, double,
                              const std::string&, double, double, const Rooms*, double) {}

// The optional is empty for every window, so a caller has to test it before reading a placement.
std::optional<ModelPlacement> Scene::_window_model_pl(const M::Wall&, const M::Opening&, double, double, double,
                                                      double) {
  return std::nullopt;
}

std::optional<ModelPlacement> Scene::_opening_model_pl(const M::Wall&, const M::Opening&, double, double, double,
                                                       double) {
  return std::nullopt;
}

}  // namespace orvu::view3d
