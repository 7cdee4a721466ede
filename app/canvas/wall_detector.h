#pragma once
// What the colour-pick wall tool asks of a wall detector: whether it can run,
// and the wall bands of one colour on an underlay image. The detector reads
// images with OpenCV and lives beside the underlay module; the canvas holds
// one through this interface, so a build or a test without it still runs the
// tool, which then reports why it cannot detect.

#include "base/value.h"
#include "geom/vec.h"

#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace orvu::canvas {

// One detected wall: the ends of its reference line (world mm), its
// thickness and the length by which the list is sorted, longest first.
struct DetectedWall {
  geom::Point a, b;
  double thick = 0.0;
  double length = 0.0;
};

class WallDetector {
 public:
  // The most walls that one pick may create.
  static constexpr std::size_t MAX_WALLS = 600;

  virtual ~WallDetector() = default;
  // (true, "") when the image libraries are there, else (false, why not).
  virtual std::pair<bool, QString> available() = 0;
  // The walls of the colour under `click_world`, and an info record: `error`
  // (a message for the user) when none were found, else among others `color`,
  // the sampled colour as three channel values.
  virtual std::pair<std::vector<DetectedWall>, Value> detect_walls_by_color(
      const Value& bg, const QImage& img, const geom::Point& click_world, double tol = 45.0,
      std::optional<double> min_len_mm = std::nullopt) = 0;
};

// The detector of a build without the image libraries.
class NoWallDetector : public WallDetector {
 public:
  std::pair<bool, QString> available() override {
    return {false, QStringLiteral("未安装图像识别库（OpenCV）")};
  }
  std::pair<std::vector<DetectedWall>, Value> detect_walls_by_color(const Value&, const QImage&,
                                                                    const geom::Point&, double,
                                                                    std::optional<double>) override {
    return {{}, Value{{"error", "未安装图像识别库（OpenCV）"}}};
  }
};

}  // namespace orvu::canvas
