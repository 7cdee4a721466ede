#include "tilegen/tiles.h"

namespace orvu::tilegen {

const Value& TILES() {
  static const Value t = [] {
    Value v = Value::object();
    const auto row = [&](const char* k, double lap, double len, double wid) {
      v[k] = Value{{"lap", lap}, {"real", Value{len, wid}}};
    };
    row("tongwa", 0.7, 200.0, 160.0);
    row("liuli", 0.7, 200.0, 160.0);
    row("taowa", 0.22, 400.0, 250.0);
    row("lqwa", 0.56, 1000.0, 330.0);
    row("jsb", 0.1, 1000.0, 400.0);
    row("resin", 0.15, 1000.0, 660.0);
    row("pingwa", 0.22, 400.0, 250.0);
    return v;
  }();
  return t;
}

const Value& MAT_TILE() {
  static const Value m{{"tile_cn", "tongwa"},    {"tile_glazed", "liuli"}, {"tile_clay", "taowa"},
                       {"tile_asph", "lqwa"},    {"tile_metal", "jsb"},    {"tile_resin", "resin"},
                       {"waterproof", "pingwa"}};
  return m;
}

const Value& tile_of(std::string_view mat_key) {
  static const Value none;
  const Value& kind = get(MAT_TILE(), mat_key);
  if (!kind.is_string()) return none;
  return get(TILES(), kind.get<std::string>());
}

}  // namespace orvu::tilegen
