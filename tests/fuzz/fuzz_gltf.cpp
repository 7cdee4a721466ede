// glTF as JSON text: the input is the .gltf file and, after a separator line,
// the buffer file "buf.bin" beside it.

#include "fuzz_util.h"
#include "mesh/mesh.h"
#include "mesh_use.h"

namespace mesh = orvu::mesh;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString dir = fuzz::in_scratch(QStringLiteral("gltf"));
  const auto [gltf, bin] = fuzz::split(fuzz::bytes_of(data, size));
  const QString path = dir + QStringLiteral("/model.gltf");
  fuzz::put(path, gltf);
  fuzz::put(dir + QStringLiteral("/buf.bin"), bin);

  mesh::Mesh m;
  if (!fuzz::reads([&] { m = mesh::_read_gltf(path.toStdString()); })) return 0;
  fuzz::use_mesh(m);
  return 0;
}
