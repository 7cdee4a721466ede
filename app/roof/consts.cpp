/*
 * Serves three roof sizes from function-local statics; without a usable catalogue number the
 * gutter comes out 0 wide and 20 high.
 */
#include "roof/consts.h"

#include "base/num.h"
#include "data/roofs.h"

namespace D = orvu::data;

namespace orvu::roof {

double RIDGE_W() {
  static const double w = D::ROOF_RIDGE_W;
  return w;
}

double GUTTER_W() {
  static const double w = num::float_or(get(D::ROOF_STD(), "gutter_w_min"), 0.0);
  return w;
}

double GUTTER_H() {
  static const double h = num::float_or(get(D::ROOF_STD(), "gutter_h_min"), 0.0) + 20.0;
  return h;
}

}  // namespace orvu::roof
