#pragma once
// Model registries for the fit-out tests: empty, a few chosen models, or the
// keys the library bake makes (every procedural catalogue row).

#include "autogen/feature_walls.h"
#include "data/model_library.h"
#include "furgen/catalogue.h"
#include "support/model_registry.h"

#include <optional>
#include <string>
#include <vector>

namespace orvu::test {

inline void register_model(const std::string& key, const char* cat, double w, double d, double h) {
  orvu::data::_store_model(key, orvu::Value{{"name", key}, {"cat", cat}, {"w", w}, {"d", d}, {"h", h},
                                            {"kind", "model"}, {"path", ""}, {"builtin", true}});
}

// The registry as the baked library fills it: "lib_" + every catalogue row.
inline void baked_model_registry() {
  empty_model_registry();
  for (const auto& row : orvu::furgen::FURNITURE())
    orvu::data::_store_model("lib_" + row.key, orvu::Value{{"name", row.name}, {"cat", row.cat}, {"w", row.w},
                                                           {"d", row.d}, {"h", row.h}, {"kind", "model"},
                                                           {"path", ""}, {"builtin", true},
                                                           {"fit", row.fit.value_or("")}});
}

// A placed footprint of a w x d item turned by rot, looking along `face`.
inline orvu::autogen::Rect foot(const char* key, double cx, double cy, double w, double d, double rot,
                                std::optional<orvu::geom::Point> face = orvu::geom::Point{0, 1}) {
  orvu::autogen::Rect r;
  r.key = key;
  r.cx = cx;
  r.cy = cy;
  std::tie(r.hx, r.hy) = orvu::autogen::_half(w, d, rot);
  r.rot = rot;
  r.face = face;
  return r;
}

}  // namespace orvu::test
