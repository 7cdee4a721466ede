#pragma once
// Small helpers of the dimension tests: walls given by their centre line,
// openings, segments, label widths from the label font's metrics.

#include "paint_helpers.h"
#include "render/dims.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <cmath>
#include <string>

namespace dims_test {

namespace M = orvu::models;
namespace R = orvu::render;
using orvu::geom::Point;

// A wall whose centre line runs from (x1, y1) to (x2, y2).
inline std::shared_ptr<M::Wall> by_axis(double x1, double y1, double x2, double y2, const std::string& uid,
                                        double thick = 180.0) {
  const double l = std::hypot(x2 - x1, y2 - y1);
  const double nx = (y2 - y1) / l, ny = -(x2 - x1) / l;  // the side the body lies on
  return paint_test::wall(x1 - nx * thick / 2, y1 - ny * thick / 2, x2 - nx * thick / 2, y2 - ny * thick / 2,
                          uid, thick);
}

inline R::DimSegment seg(double t0, double t1, double L, std::string kind = {}) {
  return {t0, t1, L, std::move(kind)};
}

inline int text_w(const std::string& text, double dk = 1.0) {
  return QFontMetrics(R::_dim_font(dk)).horizontalAdvance(QString::fromStdString(text));
}

inline void expect_point(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace dims_test
