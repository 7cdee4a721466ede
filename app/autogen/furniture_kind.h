#pragma once
// Which placed items are furniture (the fit-out may clear them) and which are
// building parts (doors, windows, stairs, holes, pillars, beams, ring beams,
// slabs, railings, fences), which stay.

#include <string_view>

namespace orvu::models {
struct FurnitureItem;
}

namespace orvu::autogen {

// True when the catalogue category of `key` is none of ARCH_CATS.
bool is_removable_furniture(std::string_view key);
bool is_removable_furniture(const models::FurnitureItem& item);

}  // namespace orvu::autogen
