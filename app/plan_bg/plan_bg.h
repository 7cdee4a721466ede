#pragma once
// The storey's underlay: a scanned plan laid under the drawing. The record is
// the storey's `bg` value (keys the program does not know survive a save); the
// functions here read it, map between image pixels and plan millimetres, keep
// decoded images, and snap clicks onto the image's ink.

#include "base/value.h"
#include "geom/vec.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::plan_bg {

using PlanBg = Value;  // a JSON object; the empty object means no underlay

inline constexpr int BG_ALPHA = 255;
inline constexpr double BG_SPAN_MM = 12000.0;  // plan length of an imported image's longer side
inline constexpr double BG_MIN_MPP = 0.05;
inline constexpr double BG_MAX_MPP = 300.0;

// The decoded image at `path`, through a small cache revalidated by the file's
// modification time and size; none when the file is missing, not a regular
// file or not an image.
std::optional<QImage> load(const std::string& path);
std::optional<QImage> image_of(const PlanBg& rec);
bool has_image(const PlanBg& rec);

double default_mpp(const std::optional<QImage>& image);
PlanBg make(const std::string& path, const std::optional<QImage>& image);

// The record's scale (mm per image pixel): unusable values read 10.0, all clamped.
double mpp_of(const PlanBg& rec);
std::pair<double, double> _cs(const PlanBg& rec);

geom::Point px_to_world(const PlanBg& rec, double u, double v);
std::pair<double, double> world_to_px(const PlanBg& rec, const geom::Point& p);

std::pair<std::int64_t, std::int64_t> size_px(const PlanBg& rec, const std::optional<QImage>& image = std::nullopt);
std::array<geom::Point, 4> corners(const PlanBg& rec, const std::optional<QImage>& image = std::nullopt);
std::array<double, 4> bounds(const PlanBg& rec, const std::optional<QImage>& image = std::nullopt);

// Rescales about `anchor`: the image point under it stays under it.
void set_scale(PlanBg& rec, const geom::Point& anchor, double scale);
double scale_from_calibration(const PlanBg& rec, const geom::Point& p0, const geom::Point& p1, double length);

// Ink snapping.
inline constexpr int _SNAP_R = 8;
inline constexpr double _SNAP_NEAR = 2.5;
inline constexpr int _SNAP_DARK = 182;
inline constexpr int _SNAP_CONTRAST = 34;
inline constexpr int CAL_RADIUS = 2;
inline constexpr double CAL_SIGMA = 1.6;
inline constexpr double CAL_MAX_SHIFT_PX = 3.0;

struct GreyBuffer {
  std::optional<QByteArray> data;  // none when the pixels could not be read whole
  int width = 0;
  int height = 0;
  qsizetype stride = 0;
};

const GreyBuffer& _lum(const QImage& image);
int _px(const GreyBuffer& buf, double x, double y);

std::optional<geom::Point> edge_snap(const PlanBg& rec, const std::optional<QImage>& image, const geom::Point& point,
                                 int radius = _SNAP_R, double sigma = _SNAP_NEAR, double max_shift = 0.0);
std::optional<geom::Point> point_snap(const PlanBg& rec, const std::optional<QImage>& image, const geom::Point& point);

// Drops the decoded images of every path not listed, and the grey copy made
// from one: an underlay that is gone holds no memory.
void keep_images(const std::vector<std::string>& paths);

// Tests: empties the image cache and reports how many entries it and the
// grey copies hold.
void _clear_cache();
std::size_t _cache_size();
std::size_t _lum_cache_size();

}  // namespace orvu::plan_bg
