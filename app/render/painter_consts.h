#pragma once
// Constants of the plan painters that are not kept beside one user, and the
// colour helper every painter shares.

#include "base/value.h"

#include <QColor>

namespace orvu::render {

// A colour text ("#RRGGBB") or an (r, g, b[, a]) list as a QColor.
QColor _c(const Value& colour);

}  // namespace orvu::render

// Overlay layers.
namespace orvu::render {

// Height in mm of the horizontal cut through which the plan is seen: beams
// above it are drawn dashed.
inline constexpr double PLAN_CUT_Z = 1200.0;

// Largest font pixel size a painter sets: a size from a project file beyond
// any device stops here.
inline constexpr double MAX_FONT_PX = 4096.0;

// A font pixel size for `px`: the nearest whole number (ties to even), at
// least 8, at most MAX_FONT_PX; a size that is not a number gives 8. No
// double outside the int range reaches the conversion.
int font_px(double px);

}  // namespace orvu::render
