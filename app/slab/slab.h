#pragma once
// Floor slabs: the precast board layout of a room.

namespace orvu::slab {}  // namespace orvu::slab
