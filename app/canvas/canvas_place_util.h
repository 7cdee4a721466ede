#pragma once
// Small readers shared by the placement files of the canvas.

#include "base/num.h"
#include "base/value.h"
#include "data/furniture.h"

#include <QString>

#include <cmath>
#include <string>

namespace orvu::canvas::place {


// The catalogue category of a key.
inline std::string cat_of(const std::string& key) { return text_of(get(*data::furniture(key), "cat")); }

// A rotation truncated toward zero to whole degrees; 0 for one that is no finite number.
inline long long whole(double rot) {
  const double t = std::trunc(rot);
  return std::isfinite(t) && std::fabs(t) < 1e15 ? static_cast<long long>(t) : 0;
}

// Whole millimetres, halves to even, for status texts.
inline QString mm0(double v) { return QString::fromStdString(num::fixed(v, 0)); }

}  // namespace orvu::canvas::place
