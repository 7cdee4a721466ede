#pragma once
// The colour-pick wall detector: one click on a wall colour of the underlay
// image gives the straight walls drawn in that colour (face line and
// thickness in plan mm, longest first) or a message that says why not.
// Runs synchronously and keeps nothing between calls.

#include "base/value.h"
#include "canvas/wall_detector.h"
#include "geom/vec.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvu::bg_detect {

inline constexpr double THICK_MIN_MM = 60.0;
inline constexpr double THICK_MAX_MM = 420.0;
inline constexpr double DEFAULT_MIN_LEN_MM = 300.0;
inline constexpr std::size_t MAX_WALLS = canvas::WallDetector::MAX_WALLS;
inline constexpr double MIN_INK = 0.0008;
inline constexpr double MAX_INK = 0.3;
inline constexpr double REF_TARGET = 12.0;
// Largest working image (pixels) the scale-up may make: masks, distance maps
// and the band scan of a larger one would hold the GUI thread on gigabytes.
inline constexpr double MAX_WORK_PX = 24.0e6;

using canvas::DetectedWall;

// (true, "") when the image libraries are there; a build links them.
std::pair<bool, QString> available();

// The walls of the colour under `click_world` and the info record, or no
// walls and {"error": text}. `tol` is clamped to 4..120; `min_len_mm` none
// or 0 means DEFAULT_MIN_LEN_MM.
std::pair<std::vector<DetectedWall>, Value> detect_walls_by_color(const Value& bg, const QImage& img,
                                                                  const geom::Point& click_world, double tol = 45.0,
                                                                  std::optional<double> min_len_mm = std::nullopt);

// The detector the canvas holds.
class CvWallDetector : public canvas::WallDetector {
 public:
  std::pair<bool, QString> available() override { return bg_detect::available(); }
  std::pair<std::vector<DetectedWall>, Value> detect_walls_by_color(const Value& bg, const QImage& img,
                                                                    const geom::Point& click_world, double tol,
                                                                    std::optional<double> min_len_mm) override {
    return bg_detect::detect_walls_by_color(bg, img, click_world, tol, min_len_mm);
  }
};

}  // namespace orvu::bg_detect
