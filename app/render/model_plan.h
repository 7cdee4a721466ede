#pragma once
// Imported and library 3D models on the plan: the convex outline of the mesh
// seen from above (cached per model file), the fallback box, and the top-view
// silhouette image (cached in memory per entry and as PNG under the cache
// folder). The caches are locked, so plans may be painted on several threads.

#include "base/value.h"
#include "mesh/mesh.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::render {

// ---- outlines ---------------------------------------------------------------

using Hull = std::vector<mesh::Pt2>;

// The plan outline of the entry's mesh fitted into its catalogue w x d, once
// per model path for the process (a failure is kept too); none without a
// path, a readable mesh or three distinct outline points. Never throws.
std::optional<Hull> _model_hull(const Value& fi);

// That outline scaled uniformly into the w x d box about the origin (its
// bounding box centred there), as one closed polygon; none without an outline.
std::optional<QPainterPath> _model_path(const Value& fi, double w, double d);

// Builds the entry's silhouette ahead of the first plan paint; nothing for
// entries that are not models. Never throws.
void warm_model_sil(const Value& fi);

// Prepares a newly imported model's silhouette and outline: true for entries
// that are not models and for models with an outline. Never throws.
bool prepare_model_plan(const Value& fi);

// ---- silhouettes ------------------------------------------------------------

// Largest silhouette drawing area in pixels: a deep, narrow entry lowers its
// bitmap width until n x H fits, instead of asking for an image no memory holds.
inline constexpr long long SIL_MAX_PX = 4'000'000;

// The entry's top-view silhouette, or a null pixmap when it has no path or
// cannot be built. `n` overrides the bitmap width when non-zero. Cached under
// (path, n, yaw, w, d, h, fit) in memory and, with the model file's time, on disk.
QPixmap _model_sil(const Value& fi, int n = 0);

// Bitmap width: one pixel per 2.5 mm of the entry's larger side, 320 to 1024.
int _sil_n(const Value& fi);

// (H, k): bitmap height (the entry's d : w aspect, at least 6 rows) and pixels
// per millimetre. Throws ValueError when the height is no whole number of rows.
std::pair<int, double> _sil_scale(int n, double w, double d);

// The rasterised silhouette of the mesh's triangles over the fitted vertices
// `verts` (mm, z up): white body, outline ring and visible creases in
// _SIL_LINE, 2 px transparent margin. Null when the image cannot be made.
QImage _sil_bitmap(const mesh::Mesh& m, const std::vector<mesh::Vec3>& verts, int n, int H, double k);

// The cheap picture of a heavy mesh: one dark-rimmed white dot per vertex, no margin.
QImage _sil_splat(const std::vector<mesh::Vec3>& verts, int n, int H, double k);

// The disk-cache file of the entry for bitmap width n, or "" when the model
// file's time cannot be read.
std::string _sil_cache_file(const Value& fi, int n);

}  // namespace orvu::render
