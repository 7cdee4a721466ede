#include "tilegen/tiles.h"

#include <algorithm>

namespace orvu::tilegen {

const Value& RISE() {
  static const Value r{{"tongwa", 0.5}, {"banwa", 0.22}, {"taowa", 0.35}, {"resin", 0.1},
                       {"pingwa", 0.0}, {"lqwa", 0.0},   {"jsb", 0.0}};
  return r;
}

double _rise(std::string_view key, double W, double H) {
  const Value& r = get(RISE(), key);
  const double ratio = r.is_number() ? r.get<double>() : 0.0;
  return std::min(std::max(H, W * ratio), RISE_MAX);
}

std::vector<TileFace> _f(std::vector<mesh::Vec3> pts, int shade) {
  std::vector<TileFace> out;
  out.emplace_back(std::move(pts), shade);
  return out;
}

}  // namespace orvu::tilegen
