#include "tilegen/tiles.h"

namespace orvu::tilegen {

const Value& TILES() {
  static const Value t = [] {
    Value v = Value::object();
    const auto row = [&](const char* k, bool dang, double lap, int tris, double len, double wid) {
      v[k] = Value{{"dang", dang}, {"lap", lap}, {"tris", tris}, {"real", Value{len, wid}}};
    };
    row("banwa", false, 0.7, 10, 200.0, 200.0);
    row("tongwa", true, 0.7, 14, 200.0, 160.0);
    row("liuli", true, 0.7, 14, 200.0, 160.0);
    row("taowa", false, 0.22, 8, 400.0, 250.0);
    row("lqwa", false, 0.56, 4, 1000.0, 330.0);
    row("jsb", false, 0.1, 6, 1000.0, 400.0);
    row("resin", false, 0.15, 6, 1000.0, 660.0);
    row("pingwa", false, 0.22, 8, 400.0, 250.0);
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

std::vector<TileFace> build(std::string_view key, double L, double W, double H, bool) {
  if (key.empty() || !get(TILES(), key).is_object()) return {};
  const double h = W / 2.0;
  return {{{{0.0, -h, H}, {L, -h, H}, {L, h, H}, {0.0, h, H}}, SH_MAIN}};
}

}  // namespace orvu::tilegen
