#pragma once
// One storey as a finished raster image: an A3 drawing sheet with frame and
// title block when the project's title block is on, otherwise an image fitted
// to the plan and its outside dimensions, with a title band and the copyright line.

#include <QImage>

#include <optional>
#include <string>
#include <utility>

class QString;

namespace orvu::models {
class Project;
}

namespace orvu::io {

// (x0, y0, x1, y1) in plan millimetres.
struct PlanBounds {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  friend bool operator==(const PlanBounds&, const PlanBounds&) = default;
};

// Bounding box of the current storey's wall ends, door swings (leaf and arc,
// as the plan draws them) and furniture items (each item as a square of its
// larger side about its centre), grown by `pad`. Points that are not finite
// are left out.
PlanBounds plan_bounds(models::Project& project, double pad = 800.0);

// Room that the outside dimensions need, per side: plan part (mm) and pixel part (px).
struct SideParts {
  double l_mm = 0.0, l_px = 0.0, r_mm = 0.0, r_px = 0.0, b_mm = 0.0, b_px = 0.0, t_mm = 0.0, t_px = 0.0;
};

// Where the plan goes on the image: size, scale k (pixels per plan mm), title
// band height, the pixel position (ox, oy) of the bounds' corner (x0, y0), and
// on the drawing sheet the frame and the title block rectangle.
struct PlanLayout {
  int W = 1, H = 1;
  double k = 1.0;
  int band = 0;
  double ox = 0.0, oy = 0.0;
  int fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;  // sheet only
  int tx0 = 0, ty0 = 0, tw = 0, th = 0;    // sheet only
};

// The page layout for bounds `b` and dimension parts `parts`: the A3 drawing
// sheet when `sheet` is true, else the fitted image (with a title band when
// `has_title`). Computed directly, without iterating to a fit.
PlanLayout plan_layout(const PlanBounds& b, const SideParts& parts, int px_target, bool sheet,
                       bool has_title);

// Captions of a storey's image: its title ("一层平面图"), the elevation text
// ("楼面标高 ±0.000") and the title block's storey tag, the two joined by four
// spaces. All empty when `title` is false.
struct PlanCaptions {
  std::string title, elev, tag;
};
PlanCaptions plan_captions(models::Project& project, int floor, bool title);

struct PlanImage {
  QImage image;  // ARGB32
  int W = 0;
  int H = 0;
};

// The image of storey `floor` (absent: the current storey). `px_target` is the
// sheet width, or the fitted image's longer side before its title band. The
// project's current storey is the same afterwards, also when painting fails.
PlanImage plan_qimage(models::Project& project, int px_target = 3600, std::optional<int> floor = std::nullopt,
                      bool title = true, bool grid = true, bool bg = true, bool mono = false,
                      bool lamps = false);

// Builds the image (never black and white) and writes it to `path` in the
// format that the file name's suffix names; returns (W, H). The file is written
// atomically; a write that fails throws ValueError (Chinese) and leaves any
// file already at `path` untouched.
std::pair<int, int> export_plan_png(models::Project& project, const QString& path, int px_target = 3600,
                                    std::optional<int> floor = std::nullopt, bool title = true,
                                    bool grid = true, bool bg = true, bool lamps = false);

}  // namespace orvu::io
