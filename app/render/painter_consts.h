#pragma once
// Constants of the plan painters that are not kept beside one user, and the
// colour helper every painter shares.

#include "base/value.h"

#include <QColor>

namespace orvu::render {

// A colour text ("#RRGGBB") or an (r, g, b[, a]) list as a QColor.
QColor _c(const Value& colour);

}  // namespace orvu::render
