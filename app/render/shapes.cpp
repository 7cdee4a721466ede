/*
 * Each helper wraps one Qt shape in a fresh path, turning a centre and half-axes into the bounding
 * rectangle Qt expects.
 */
#include "render/shapes.h"

#include "base/num.h"

#include <cmath>

namespace orvu::render {

QPainterPath _rr(double x, double y, double w, double h, double r) {
  // fabs keeps the limit usable for negative sizes: w = 10, h = 40, r = 8 gives 5.
  const double rad = num::py_max(0.0, num::py_min(num::py_min(r, std::fabs(w) / 2.0), std::fabs(h) / 2.0));
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), rad, rad, Qt::AbsoluteSize);
  return path;
}

QPainterPath _circ(double cx, double cy, double r) {
  QPainterPath path;
  path.addEllipse(QRectF(cx - r, cy - r, r * 2, r * 2));
  return path;
}

QPainterPath _ell(double cx, double cy, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QRectF(cx - rx, cy - ry, rx * 2, ry * 2));
  return path;
}

}  // namespace orvu::render
