// GLB files, and the GLB writer fed from what the reader returns: the model's
// triangles, grouped by colour, are written as a GLB file that reads back.

#include "fuzz_util.h"
#include "mesh/glb_writer.h"
#include "mesh/mesh.h"
#include "mesh_use.h"

#include <map>

namespace mesh = orvu::mesh;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString dir = fuzz::in_scratch(QStringLiteral("glb"));
  const QString path = dir + QStringLiteral("/model.glb");
  fuzz::put(path, fuzz::bytes_of(data, size));

  mesh::Mesh m;
  if (!fuzz::reads([&] { m = mesh::_read_gltf(path.toStdString()); })) return 0;
  fuzz::use_mesh(m);

  // The writer takes millimetres with z up, as the scene export gives them.
  const std::vector<mesh::Vec3> zup = mesh::to_zup(m.verts);
  std::map<mesh::Rgb, mesh::MaterialGroup> groups;
  for (std::size_t k = 0; k < m.tris.size(); ++k) {
    mesh::MaterialGroup& g = groups[m.cols[k]];
    g.col = {double(m.cols[k][0]), double(m.cols[k][1]), double(m.cols[k][2])};
    std::vector<mesh::Vec3> face;
    for (std::int32_t i : m.tris[k]) {
      const mesh::Vec3& p = zup[std::size_t(i)];
      face.push_back({p[0] * 1000.0, p[1] * 1000.0, p[2] * 1000.0});
    }
    g.faces.push_back(std::move(face));
  }
  std::vector<mesh::MaterialGroup> list;
  for (auto& [c, g] : groups) list.push_back(std::move(g));

  const std::string out = QString(dir + QStringLiteral("/written.glb")).toStdString();
  bool written = false;
  fuzz::must("writing a GLB file:", [&] { written = mesh::write_glb(out, list); });
  if (!written) return 0;
  mesh::Mesh back;
  fuzz::must("reading a written GLB file:", [&] { back = mesh::_read_gltf(out); });
  if (back.tris.empty()) fuzz::finding("a written GLB file has no triangles");
  if (back.tris.size() > m.tris.size()) fuzz::finding("a written GLB file has more triangles than its source");
  fuzz::use_mesh(back);
  return 0;
}
