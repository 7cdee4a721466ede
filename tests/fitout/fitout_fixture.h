#pragma once
// Model registries for the fit-out tests: empty, a few chosen models, or the
// keys the library bake makes (every procedural catalogue row).

#include "autogen/feature_walls.h"
#include "data/model_library.h"
#include "furgen/catalogue.h"
#include "models/records.h"
#include "support/model_registry.h"

#include "core/rooms/room_walls.h"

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

inline std::shared_ptr<orvu::models::Opening> opening(const char* kind, double s, double width, double bottom = 0,
                                                      double height = 2100) {
  auto o = std::make_shared<orvu::models::Opening>();
  o->kind = kind;
  o->s = s;
  o->width = width;
  o->bottom = bottom;
  o->height = height;
  return o;
}

// Rooms A 0..4000 and B 4000..7000 along x, both 0..3000 along y (wall centre
// lines, 200 thick): aT, bT, bR, bB, aB, aL and the wall between, "mid".
inline std::vector<std::shared_ptr<orvu::models::Wall>> two_room_walls() {
  using orvu::testing::cwall;
  return {cwall(0, 0, 4000, 0, "aT"),       cwall(4000, 0, 7000, 0, "bT"), cwall(7000, 0, 7000, 3000, "bR"),
          cwall(7000, 3000, 4000, 3000, "bB"), cwall(4000, 3000, 0, 3000, "aB"), cwall(0, 3000, 0, 0, "aL"),
          cwall(4000, 0, 4000, 3000, "mid")};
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
