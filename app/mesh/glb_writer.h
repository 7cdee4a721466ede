#pragma once
// Binary glTF 2.0 files (GLB) from coloured face groups: one mesh, one
// primitive and one material per group, flat normals, embedded PNG textures.

#include "mesh/material_group.h"

#include <string>
#include <vector>

namespace orvu::mesh {

// Writes the groups to `path` atomically and returns true; returns false, and
// touches no file, when no group has a triangle. Throws ValueError when the
// file cannot be written (the previous file then stays as it was).
bool write_glb(const std::string& path, const std::vector<MaterialGroup>& groups);

// Writes a valid GLB file whose scene holds nothing, for a scene without a
// triangle that must still be converted. Throws as write_glb does.
void write_empty_glb(const std::string& path);

}  // namespace orvu::mesh
