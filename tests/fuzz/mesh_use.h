#pragma once
// What the program does with a mesh a reader returned: the promises every
// reader makes (one colour per triangle, every index inside the vertices) and
// the import's own work on it (fitting, plan outline, thumbnail).

#include "fuzz_util.h"
#include "mesh/mesh.h"

namespace fuzz {

inline void use_mesh(const orvu::mesh::Mesh& m) {
  namespace mesh = orvu::mesh;
  if (m.cols.size() != m.tris.size()) finding("mesh colours do not match its triangles");
  const auto n = std::int64_t(m.verts.size());
  for (const mesh::Tri& t : m.tris) {
    for (std::int32_t i : t) {
      if (i < 0 || i >= n) finding("mesh triangle indexes outside its vertices");
    }
  }
  must("fitting, outline and thumbnail of a read mesh:", [&] {
    const mesh::Fitted fit = mesh::normalized(m, 600.0, 600.0, 600.0, "stretch");
    (void)mesh::hull_xy(fit.verts);
    (void)mesh::normalized(m, 600.0, 400.0);
    (void)mesh::render_thumb(&m, 24);
  });
}

}  // namespace fuzz
