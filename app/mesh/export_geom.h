#pragma once
// Geometry of written GLB files: the file frame (metres, y up), flat face
// normals, texture coordinates and the triangulation of planar polygons.

#include "mesh/mesh.h"
#include "mesh/texture_spec.h"

#include <array>
#include <vector>

namespace orvu::mesh {

using UV = std::array<double, 2>;

// Scene point (mm, z up) to the file frame: (x/1000, z/1000, -y/1000).
Vec3 _w2g(const Vec3& p);

// Newell's normal of a polygon, unit length; (0, 1, 0) when it has no area.
Vec3 _face_normal(const std::vector<Vec3>& pts);

// Scene points over a coordinate plane chosen by the file-frame normal `n`,
// one repeat every `tile_mm`: mostly horizontal faces take plan (x, y), faces
// looking along x take (y, z), the rest (x, z).
std::vector<UV> _uv_planar(const std::vector<Vec3>& pts, const Vec3& n, double tile_mm);

// Scene points through an explicit basis: ((P - o) . u / su, (P - o) . v / sv).
std::vector<UV> _uv_basis(const std::vector<Vec3>& pts, const TexBasis& basis);

// Triangles of one planar polygon as indices into `pts`: ear clipping in the
// plane the polygon faces most, then the best of a strip and fans when no ear
// is left. Every triangle is wound so that its own normal agrees with
// _face_normal. Never fails; n points give n - 2 triangles.
std::vector<std::array<int, 3>> _tri_earclip(const std::vector<Vec3>& pts);

}  // namespace orvu::mesh
