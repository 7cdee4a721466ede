#pragma once
// The roof tile table: one record per tile kind, and the tile kind each roof
// covering is laid in.

#include "base/value.h"

#include <string_view>

namespace orvu::tilegen {

// tile kind -> {lap, real}: `lap` the overlap of two tile rows as a share of
// the tile length, `real` the tile's (length along the slope, width) in mm.
const Value& TILES();

// roof covering key -> tile kind.
const Value& MAT_TILE();

// The tile record of the covering `mat_key`; null when it has no tile kind.
const Value& tile_of(std::string_view mat_key);

}  // namespace orvu::tilegen
