#pragma once
// Floor fill: an outline clipped and filled with a floor finish (base colour
// plus its pattern). Wood, tile and rug patterns are painted once per finish,
// bounding box and scale into an off-screen pixmap and kept in a
// least-recently-used cache bounded by bytes, so a repaint at an unchanged
// zoom only blits.

#include "geom/vec.h"

#include <QPixmap>
#include <QRectF>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPaintDevice;

class QPainter;

namespace orvu::render {

// Most bytes the cached pixmaps may hold together; the least recently used go
// first. Bounded by bytes, not by count: a repaint visits the floors of a
// storey in the same order every time, so a storey with more floors than a
// count allows would miss on every one of them.
inline constexpr std::size_t _FLOOR_CACHE_MAX_BYTES = std::size_t(64) << 20;
// Largest pixmap (device pixels) made at all; larger floors are drawn directly.
inline constexpr long long _FLOOR_CACHE_MAX_PX = 2600000;

// Fills the outline with the finish `mat_key`; leaves the painter as it found it.
void paint_material(QPainter& painter, const geom::Ring& poly_pts, std::string_view mat_key,
                    double scale_px_mm);

// A floor paint_material will be asked for: its outline and finish.
struct FloorAsk {
  const geom::Ring* outline;
  std::string mat;
};
// Makes side by side, ahead of paint_material, the cached floor images these
// floors will ask for at `scale_px_mm` on `painter`'s device and the cache
// lacks; paint_material then finds them.
void _make_floor_images(const QPainter& painter, const std::vector<FloorAsk>& floors, double scale_px_mm);

// Drops every cached floor image (the counts stay).
void _floor_cache_drop();

// The finish over the outline's bounding box at `k` px/mm and the painter's
// device pixel ratio, from the cache or newly made; none for floors too small
// or too large for a pixmap (and for k <= 1e-9 or an empty outline).
std::optional<QPixmap> _floor_pixmap(QPainter& painter, std::string_view mat_key, const geom::Ring& poly_pts,
                                     double k);

// Base colour and pattern of the finish over the outline (the whole bounding box when `fill_all`).
void _draw_floor(QPainter& painter, std::string_view mat_key, const geom::Ring& poly_pts, double k,
                 bool fill_all = false);

// What the painter can still paint on, in its own coordinates (device bounds
// and clip, and the open DeviceReach unless `in_reach` is false); none for a
// device without bounds.
std::optional<QRectF> _painted_area(const QPainter& painter, bool in_reach = true);

// While one is open on this thread, painters count as reaching only `rect`
// of their device (in the painter's coordinates before any world transform):
// what cannot reach it is left out as if off the device, and what is painted
// is painted whole, unclipped, so that each pixel inside is the one a whole
// repaint gives. For repainting part of an image.
class DeviceReach {
 public:
  explicit DeviceReach(const QRectF& rect);
  ~DeviceReach();
  DeviceReach(const DeviceReach&) = delete;
  DeviceReach& operator=(const DeviceReach&) = delete;

 private:
  std::optional<QRectF> prev_;
};
// The device's bounds within the open DeviceReach, if any.
QRectF _device_reach(const QPaintDevice& dev);

// Whether a floor of that outline (not empty, finite) can reach `area`, as
// paint_material tests it.
bool _floor_meets(const QRectF& area, const geom::Ring& poly_pts);

struct FloorCacheStats {
  std::size_t entries = 0;
  std::size_t bytes = 0;   // pixels plus the bookkeeping of every entry
  std::size_t hits = 0;    // lookups answered from the cache, since the process began
  std::size_t misses = 0;  // pixmaps made
};
FloorCacheStats floor_cache_stats();

}  // namespace orvu::render
