#pragma once
// The record the scene hands to the renderers: one planar polygon of the 3D
// scene (`Face`). Placed model files are in placement.h.

#include "data/record.h"
#include "mesh/face.h"

namespace orvu::view3d {

using Vec3 = orvu::mesh::Vec3;
using Hint = orvu::mesh::Hint;
using Face = orvu::mesh::Face;

}  // namespace orvu::view3d
