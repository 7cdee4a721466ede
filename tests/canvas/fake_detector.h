#pragma once
// A wall detector that answers from a list set by the test: the colour-pick
// tool runs without the image libraries.

#include "canvas/wall_detector.h"

#include <stdexcept>
#include <vector>

namespace orvu::testing {

struct FakeDetector : canvas::WallDetector {
  bool ok = true;
  QString why;
  bool fail = false;  // throw from the detection
  std::vector<canvas::DetectedWall> walls;
  Value info = Value{{"color", Value::array({20, 30, 40})}};
  // What the last detection was given.
  int calls = 0;
  double tol = 0.0;
  std::optional<double> min_len;

  std::pair<bool, QString> available() override { return {ok, why}; }
  std::pair<std::vector<canvas::DetectedWall>, Value> detect_walls_by_color(
      const Value&, const QImage&, const geom::Point&, double t, std::optional<double> m) override {
    ++calls;
    tol = t;
    min_len = m;
    if (fail) throw std::runtime_error("图像太大");
    return {walls, info};
  }
};

// A detected wall from a to b, 200 thick.
inline canvas::DetectedWall band(double x1, double y1, double x2, double y2, double thick = 200.0) {
  return {{x1, y1}, {x2, y2}, thick, std::hypot(x2 - x1, y2 - y1)};
}

}  // namespace orvu::testing
