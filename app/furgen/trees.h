#pragma once
// Garden trees: four canopy-cluster broadleaves, two cloud-pad pines and the
// multi-stem crape myrtle. Each stands its trunk foot on the origin and sizes
// its crown by R = min(w, l) / 2; heights and trunk radii follow h. The seeded
// ones open a fresh stream per call, so every call gives the same tree.

#include "furgen/kernel.h"

namespace orvu::furgen {

inline constexpr Rgb C_BARK_GRAY{128, 122, 112};
inline constexpr Rgb C_LEAF_RED{152, 54, 44};
inline constexpr Rgb C_LEAF_PURPLE{108, 96, 104};
inline constexpr Rgb C_PETAL_PINK{232, 186, 196};

Groups tree_maple(double w, double l, double h);
Groups tree_olive(double w, double l, double h);
Groups tree_cherry(double w, double l, double h);
Groups tree_camphor(double w, double l, double h);
Groups tree_pine_sculpt(double w, double l, double h);
Groups tree_podocarpus(double w, double l, double h);
Groups tree_crape_myrtle(double w, double l, double h);

}  // namespace orvu::furgen
