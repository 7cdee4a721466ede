#pragma once
// The boundary walls: straight runs along x centred on the origin, the
// thickness along y centred on y = 0, standing on z = 0. Each returns its trims
// group first, then the infill (the tile-capped wall: plinth, plaster, roof).

#include "furgen/catalogue.h"
#include "furgen/kernel.h"

namespace orvu::furgen {

inline constexpr Rgb C_FENCE_BRICK{158, 94, 72};
inline constexpr Rgb C_FENCE_MORTAR{206, 199, 188};
inline constexpr Rgb C_FENCE_STONE{198, 195, 188};
inline constexpr Rgb C_FENCE_STONE_D{146, 144, 138};
inline constexpr Rgb C_FENCE_CONC{188, 187, 182};
inline constexpr Rgb C_FENCE_CONC_D{148, 148, 144};
inline constexpr Rgb C_FENCE_WOOD{152, 110, 70};
inline constexpr Rgb C_FENCE_IRON{46, 47, 50};
inline constexpr Rgb C_FENCE_BAMBOO{198, 178, 114};
inline constexpr Rgb C_FENCE_PLASTER{238, 236, 230};
inline constexpr Rgb C_FENCE_TILE{84, 90, 94};

// `x` clamped so that a member of half-width r stays inside a run of half
// length hw; the lower bound first, so crossed bounds give hw - r.
double _fence_end_x(double x, double hw, double r);

// n string courses along the whole run, dividing z0..z1 into n + 1 equal
// parts, 2 th tall and at least a tenth of l proud of both faces.
Faces _fence_bands(double w, double l, double z0, double z1, int n = 2, double out = 6.0, double th = 14.0);

Groups fence_brick(double w, double l, double h);
Groups fence_stone(double w, double l, double h);
Groups fence_concrete(double w, double l, double h);
Groups fence_wood(double w, double l, double h);
Groups fence_iron(double w, double l, double h);
Groups fence_lattice(double w, double l, double h);
Groups fence_bamboo(double w, double l, double h);
Groups fence_tile(double w, double l, double h);

}  // namespace orvu::furgen
