// Independent checks against Debian's assimp test models and `assimp info`,
// read in place. Each check skips, with the reason, when its tool is missing.

#include "mesh/mesh.h"

#include "base/json_text.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <optional>

namespace orvu::mesh {
namespace {

const QString kModels = QStringLiteral("/usr/share/assimp/models");

std::vector<QString> model_files() {
  std::vector<QString> out;
  QDirIterator it(kModels, {"*.obj", "*.gltf", "*.glb"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) out.push_back(it.next());
  std::sort(out.begin(), out.end());
  return out;
}

// Triangle count that `assimp info` reports, when the model holds triangles only.
// glTF is imported raw (its primitives are triangles already), so that assimp's
// merging of identical meshes does not change the count; OBJ polygons need its
// triangulation.
std::optional<long> assimp_triangles(const QString& exe, const QString& file) {
  QProcess p;
  QStringList args{"info", file, "-s"};
  if (!file.endsWith(u".obj", Qt::CaseInsensitive)) args << "-r";
  p.start(exe, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  long faces = -1;
  bool only_tris = false;
  for (const QString& line : out.split(u'\n')) {
    const QString t = line.trimmed();
    if (t.startsWith(u"Faces:")) faces = t.section(u':', 1).trimmed().toLong();
    if (t.startsWith(u"Primitive Types:")) only_tris = t.section(u':', 1).trimmed() == u"triangles";
  }
  if (faces < 0 || !only_tris) return std::nullopt;
  return faces;
}

bool places_a_mesh_twice(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return true;
  try {
    std::string text = f.readAll().toStdString();
    if (text.rfind("glTF", 0) == 0 && text.size() >= 20) {  // the JSON chunk of a container
      std::uint32_t len = 0;
      std::memcpy(&len, text.data() + 12, 4);
      text = text.substr(20, len);
    }
    const Value doc = json::parse(text);
    std::set<std::string> seen;
    for (const Value& n : get(doc, "nodes")) {
      const Value& m = get(n, "mesh");
      if (!m.is_null() && !seen.insert(m.dump()).second) return true;
    }
  } catch (const std::exception&) {
    return true;
  }
  return false;
}

TEST(AssimpModels, LoadWithIndicesInRangeAndFiniteBounds) {
  if (!QFileInfo(kModels).isDir()) GTEST_SKIP() << "assimp-testmodels is not installed";
  int loaded = 0;
  for (const QString& f : model_files()) {
    MeshPtr m;
    try {
      m = load_mesh(f.toStdString());
    } catch (const std::exception&) {
      continue;  // refused with an error: nothing more to check
    }
    ++loaded;
    const auto n = std::int64_t(m->verts.size());
    ASSERT_EQ(m->cols.size(), m->tris.size()) << f.toStdString();
    for (const Tri& t : m->tris) {
      for (auto i : t) ASSERT_TRUE(i >= 0 && i < n) << f.toStdString();
    }
    for (double b : m->bbox) EXPECT_TRUE(std::isfinite(b)) << f.toStdString();
  }
  EXPECT_GT(loaded, 30);
}

TEST(AssimpModels, TriangleCountsAgreeWithAssimpInfo) {
  const QString exe = QStandardPaths::findExecutable("assimp");
  if (exe.isEmpty()) GTEST_SKIP() << "assimp-utils (assimp info) is not installed";
  if (!QFileInfo(kModels).isDir()) GTEST_SKIP() << "assimp-testmodels is not installed";
  int compared = 0;
  for (const QString& f : model_files()) {
    MeshPtr m;
    try {
      m = load_mesh(f.toStdString());
    } catch (const std::exception&) {
      continue;
    }
    // assimp counts a mesh once however many nodes place it; such files are not comparable.
    if (!f.endsWith(u".obj") && places_a_mesh_twice(f)) continue;
    const std::optional<long> want = assimp_triangles(exe, f);
    if (!want) continue;
    ++compared;
    EXPECT_EQ(long(m->size()), *want) << f.toStdString();
  }
  EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace orvu::mesh
