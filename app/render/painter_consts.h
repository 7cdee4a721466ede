#pragma once
// Constants of the plan painters that are not kept beside one user, and the
// colour helper every painter shares. The sheet, floor, rug, wall, dimension
// and free-part constants live in the headers of the painters that read them.

#include "base/value.h"

#include <QColor>

#include <string>

namespace orvu::render {

// A colour text ("#RRGGBB") or an (r, g, b[, a]) list as a QColor.
QColor _c(const Value& colour);

// Model silhouettes: the folder of their images under the cache folder, the
// version part of each image's digest key (changing it drops every stored
// image), the crease angle of the edge test, the triangle count above which
// a mesh is splatted instead, and the margin around the outline in pixels.
std::string _SIL_DIR();  // follows CACHE_DIR, which tests may move
inline constexpr const char* _SIL_VER = "ln2";
inline constexpr double _SIL_ANG = 30.0;
inline constexpr double _SIL_COS = 0.86602540378443871;  // cos(_SIL_ANG)
inline constexpr int _SIL_HEAVY = 30000;
inline constexpr int _SIL_PAD = 2;
// Outline colour of model silhouettes and of every furniture symbol.
inline const QColor _SIL_LINE{58, 55, 52};

// Fence marks, mm: dash and gap of a fence line, and the spacing of the
// repeated marks along see-through fences and along the others.
inline constexpr double _FENCE_DASH_ON = 150.0;
inline constexpr double _FENCE_DASH_OFF = 100.0;
inline constexpr double _FENCE_OPEN_TICK = 110.0;
inline constexpr double _FENCE_SOLID_TICK = 260.0;

// Kitchen runs, as fractions of the item's box: counter and wall-cabinet run
// depths, the sink's offset from the run's centre, sink, hob and hood widths.
inline constexpr double _KIT_RUN_FRAC = 0.346;
inline constexpr double _WALLCAB_RUN_FRAC = 0.194;
inline constexpr double _KIT_SINK_AT = -0.2;
inline constexpr double _KIT_SINK_W = 0.17;
inline constexpr double _KIT_HOB_W = 0.2;
inline constexpr double _KIT_HOOD_W = 0.25;

// Height of the plan's horizontal cut, mm: beams above it are drawn dashed.
inline constexpr double PLAN_CUT_Z = 1200.0;

}  // namespace orvu::render

// Overlay layers.
namespace orvu::render {

// Largest font pixel size a painter sets: a size from a project file beyond
// any device stops here.
inline constexpr double MAX_FONT_PX = 4096.0;

// A font pixel size for `px`: the nearest whole number (ties to even), at
// least 8, at most MAX_FONT_PX; a size that is not a number gives 8. No
// double outside the int range reaches the conversion.
int font_px(double px);

}  // namespace orvu::render
