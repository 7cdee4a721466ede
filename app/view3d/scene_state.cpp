/*
 * Stores the scene's settings and marks the scene dirty on each change, so that the next paint
 * rebuilds the faces with the new lamp, curtain and door values.
 */
#include "view3d/scene_state.h"

#include "data/furniture.h"
#include "data/wall_decor.h"
#include "geom/vec.h"
#include "models/project.h"
#include "view3d/shade.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;

Scene::Scene(M::Project& p) : project(&p) {}

void Scene::mark_dirty() {
  _dirty = true;
  // paintEvent skips building after a failure, so without this reset a change would not be tried.
  _build_failed = false;
}

void Scene::set_lights_on(bool on) {
  lights_on = on;
  mark_dirty();
}

void Scene::set_curtain_open(std::optional<double> v) {
  curtain_open = v;
  mark_dirty();
}

void Scene::set_door_open(std::optional<double> v) {
  door_open = v;
  mark_dirty();
}

Value Scene::_decor(const M::Wall* w, const M::Opening* op) const {
  Value dec = D::decor_for(*project, w, op);
  // Tests presence, not value: a forced 0 still overrides the decor's own opening.
  if (curtain_open && truthy(get(dec, "curtain"))) dec["curtain_open"] = static_cast<double>(*curtain_open);
  return dec;
}

bool Scene::_lights_on(const M::FurnitureItem& f) const { return f.on && lights_on; }

}  // namespace orvu::view3d
