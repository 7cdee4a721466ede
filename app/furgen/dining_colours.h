#pragma once
// Colours of the dining and decor models that the shared palette lacks:
// fruit, leaves, petals, rattan, bamboo, bread and white stone.

#include "furgen/kernel.h"

namespace orvu::furgen {

inline constexpr Rgb C_BAMBOO{168, 158, 96};
inline constexpr Rgb C_BREAD{208, 162, 96};
inline constexpr Rgb C_FRUIT_GRN{150, 168, 74};
inline constexpr Rgb C_FRUIT_ORG{228, 140, 52};
inline constexpr Rgb C_FRUIT_PUR{108, 74, 122};
inline constexpr Rgb C_FRUIT_RED{176, 54, 44};
inline constexpr Rgb C_FRUIT_YEL{226, 202, 96};
inline constexpr Rgb C_LEAF_DEEP{56, 82, 56};
inline constexpr Rgb C_LEAF_LIGHT{128, 152, 96};
inline constexpr Rgb C_LEAF_MID{86, 118, 66};
inline constexpr Rgb C_LEAF_SAGE{126, 140, 116};
inline constexpr Rgb C_PETAL_ROSE{198, 62, 74};
inline constexpr Rgb C_PETAL_WHT{240, 236, 226};
inline constexpr Rgb C_PETAL_YEL{226, 190, 92};
inline constexpr Rgb C_RATTAN{186, 148, 96};
inline constexpr Rgb C_STONE_W{232, 231, 228};

}  // namespace orvu::furgen
