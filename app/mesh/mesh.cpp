/*
 * Turns a model path into a shared, read-only mesh and supplies helpers for bounds, colours and
 * axes. load_mesh keys the file by path, time and size, returns the cached mesh when the key
 * matches, and otherwise picks a reader by extension and stores its result. The cache holds one
 * mesh for the whole process, so loading another file replaces it.
 */
#include "mesh/mesh.h"
#include "mesh/model_files.h"

#include "base/errors.h"
#include "base/num.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>

#include <sys/stat.h>

namespace orvu::mesh {

namespace num = orvu::num;

// bbox is computed from the member, since `v` has been moved from, so the class must declare verts
// before bbox.
Mesh::Mesh(std::vector<Vec3> v, std::vector<Tri> t, std::vector<Rgb> c, std::string p)
    : verts(std::move(v)), tris(std::move(t)), cols(std::move(c)), bbox(_bbox(verts)), path(std::move(p)) {}

BBox _bbox(const std::vector<Vec3>& verts) {
  if (verts.empty()) return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  BBox b{verts[0][0], verts[0][1], verts[0][2], verts[0][0], verts[0][1], verts[0][2]};
  for (const Vec3& p : verts) {
    for (int k = 0; k < 3; ++k) {
      b[k] = num::py_min(b[k], p[k]);
      b[k + 3] = num::py_max(b[k + 3], p[k]);
    }
  }
  return b;
}

// Clamps a linear value to 0-1, applies a 1/2.2 gamma and scales to 255: 0.5 gives 0.7297 * 255 =
// 186.08, so 186.
int _srgb(double c) {
  if (std::isnan(c)) throw ValueError("颜色值不是数字：nan");
  c = std::min(std::max(c, 0.0), 1.0);
  return int(num::round_int(std::pow(c, 0.45454545454545453) * 255.0));
}

int _srgb(std::string_view text) {
  const std::optional<double> v = num::parse_float(text);
  if (!v) throw ValueError("颜色值不是数字：" + std::string(text));
  return _srgb(*v);
}

Rgb _color_from_factor(const std::vector<double>& f) {
  if (f.size() < 3) return _DEFAULT_COLOR;
  return {std::uint8_t(_srgb(f[0])), std::uint8_t(_srgb(f[1])), std::uint8_t(_srgb(f[2]))};
}

std::vector<Vec3> to_zup(const std::vector<Vec3>& verts) {
  std::vector<Vec3> out;
  out.reserve(verts.size());
  // A quarter turn about x: (1, 2, 3) becomes (1, -3, 2).
  for (const Vec3& p : verts) out.push_back({p[0], -p[2], p[1]});
  return out;
}

namespace {

// (absolute path, modification time in ns, size): a rewrite within the clock's
// resolution still changes the size in practice.
using CacheKey = std::tuple<std::string, long long, long long>;

struct Cache {
  std::mutex lock;
  std::optional<CacheKey> key;
  MeshPtr mesh;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

MeshPtr load_mesh(const std::string& path) {
  const QString ap = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(path)));
  struct stat st {};
  long long mt = 0, size = 0;
  if (::stat(QFile::encodeName(ap).constData(), &st) == 0) {
    mt = (long long)st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
    size = (long long)st.st_size;
  }
  const std::string aps = ap.toStdString();
  CacheKey key{aps, mt, size};
  {
    // The lock is not held while parsing, so two threads may load the same file at once; the later
    // store stays cached.
    Cache& c = cache();
    std::lock_guard g(c.lock);
    if (c.key && *c.key == key) return c.mesh;
  }
  const QString ext = extension_of(ap);
  Mesh m;
  if (ext == u".obj") {
    m = _read_obj(aps);
  } else if (ext == u".glb" || ext == u".gltf") {
    m = _read_gltf(aps);
  } else {
    throw ValueError("不支持的模型格式: " + ext.toStdString());
  }
  // Thrown before the cache is touched, so a failed load leaves the previous mesh in place.
  if (m.size() == 0) throw ValueError("模型中没有可用的三角面");
  auto shared = std::make_shared<const Mesh>(std::move(m));
  Cache& c = cache();
  std::lock_guard g(c.lock);
  c.key = std::move(key);
  c.mesh = shared;
  return shared;
}

}  // namespace orvu::mesh
