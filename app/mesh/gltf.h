#pragma once
// Node transforms of the glTF reader.

#include "base/value.h"
#include "mesh/mesh.h"

#include <array>

namespace orvu::mesh {

// Column-major 4 x 4 matrix: row r, column c at 4c + r.
using Mat4 = std::array<double, 16>;

inline constexpr Mat4 _IDENT{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Deepest nesting of node children; a cycle in `children` ends here with an error.
inline constexpr int _WALK_DEPTH = 64;

// The node's local matrix: `matrix` as given, else T * (R * S). Throws
// ValueError when a transform has the wrong number of values.
Mat4 _node_matrix(const Value& node);
Mat4 _mat_mul(const Mat4& a, const Mat4& b);
// The point transformed by m, without a division by w.
Vec3 _mat_apply(const Mat4& m, const Vec3& p);

}  // namespace orvu::mesh
