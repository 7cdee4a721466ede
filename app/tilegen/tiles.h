#pragma once
// The roof tile table: one record per tile kind, the tile kind each roof
// covering is laid in, and the faces of one tile.

#include "base/value.h"
#include "mesh/mesh.h"

#include <string_view>
#include <utility>
#include <vector>

namespace orvu::tilegen {

// Shades of a tile face: main, lit, dark.
inline constexpr int SH_MAIN = 0;
inline constexpr int SH_LIT = 1;
inline constexpr int SH_DARK = 2;

// tile kind -> {dang, lap, tris, real}: `dang` the kind has an eave-end piece,
// `lap` the overlap of two tile rows as a share of the tile length, `tris` the
// triangles one tile costs in a face budget, `real` the tile's (length along
// the slope, width) in mm.
const Value& TILES();

// roof covering key -> tile kind.
const Value& MAT_TILE();

// The tile record of the covering `mat_key`; null when it has no tile kind.
const Value& tile_of(std::string_view mat_key);

// One tile's faces as (points, shade) in the tile's frame: x from 0 at the
// eave end to L, y across and centred, z up. A plain flat face of the tile's
// size at height H for every known kind; none for an unknown kind.
using TileFace = std::pair<std::vector<mesh::Vec3>, int>;
std::vector<TileFace> build(std::string_view key, double L, double W, double H, bool dang = false);

}  // namespace orvu::tilegen
