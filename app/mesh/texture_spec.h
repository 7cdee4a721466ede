#pragma once
// Texture records: which image a surface shows and how it is tiled.

namespace orvu::mesh {}  // namespace orvu::mesh
