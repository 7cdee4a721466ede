#pragma once
// 3D lamps: one placed catalogue lamp as the emissive faces of its shape. No
// light source is made; the light is colour and emission only.
//
// Sources: lamp3d.cpp and the kind builders of kinds.h.

#include "base/value.h"
#include "view3d/face.h"

#include <vector>

namespace orvu::lamp3d {

// Appends the faces of lamp record `sp` (its "w", "d", "h" the item's size)
// centred at (ox, oy), turned by `ang` radians, its bottom at height z0. The
// faces already in `faces` stay as they are. Unreadable sizes, hang or
// emission factor throw ValueError; a non-finite position adds nothing.
void build(std::vector<orvu::view3d::Face>& faces, const Value& sp, double ox, double oy, double ang,
           double z0, bool on = true);

}  // namespace orvu::lamp3d
