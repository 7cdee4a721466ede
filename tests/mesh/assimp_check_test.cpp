// Independent checks against Debian's assimp test models and assimp's own
// reading of them, read in place. Each check skips, with the reason, when its
// tool is missing.

#include "mesh/mesh.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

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

// What assimp makes of a model: its triangles after baking the node
// transforms into the vertices (so a mesh placed twice counts twice) and
// splitting polygons, and the bounds of their corners. Read from the OBJ file
// that `assimp export` writes; none when assimp refuses the model or finds no
// triangle in it.
struct Reading {
  long tris = 0;
  BBox box{};
};

std::optional<Reading> assimp_reading(const QString& exe, const QString& file, const QString& out) {
  QFile::remove(out);
  QProcess p;
  p.start(exe, {"export", file, out, "-ptv", "-tri"});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  QFile f(out);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  std::vector<Vec3> v;
  Reading r;
  for (int k = 0; k < 3; ++k) r.box[k] = INFINITY, r.box[k + 3] = -INFINITY;
  while (!f.atEnd()) {
    const QList<QByteArray> t = f.readLine().simplified().split(' ');
    if (t[0] == "v" && t.size() >= 4) {
      v.push_back({t[1].toDouble(), t[2].toDouble(), t[3].toDouble()});
    } else if (t[0] == "f" && t.size() == 4) {
      ++r.tris;
      for (int c = 1; c <= 3; ++c) {
        const Vec3& q = v.at(std::size_t(t[c].split('/')[0].toLong() - 1));
        for (int k = 0; k < 3; ++k) r.box[k] = std::min(r.box[k], q[k]), r.box[k + 3] = std::max(r.box[k + 3], q[k]);
      }
    }
  }
  if (r.tris == 0) return std::nullopt;
  return r;
}

// The bounds of the corners of a mesh's triangles.
BBox corner_box(const Mesh& m) {
  BBox b;
  for (int k = 0; k < 3; ++k) b[k] = INFINITY, b[k + 3] = -INFINITY;
  for (const Tri& t : m.tris) {
    for (auto i : t) {
      for (int k = 0; k < 3; ++k) b[k] = std::min(b[k], m.verts[i][k]), b[k + 3] = std::max(b[k + 3], m.verts[i][k]);
    }
  }
  return b;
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

// Models where the two readers disagree on purpose, with the reason.
const std::map<QString, const char*> kDisagree{
    {"OBJ/number_formats.obj", "a number like 3.1+e2 is refused, not read as 3.1"},
    {"glTF/BoxTextured-glTF-Embedded/BoxTextured.gltf", "glTF 1.0 (materials as an object) is not read"},
    {"glTF/BoxTextured-glTF-MaterialsCommon/BoxTextured.gltf", "glTF 1.0 is not read"},
    {"glTF/BoxTextured-glTF/BoxTextured.gltf", "glTF 1.0 is not read"},
    {"glTF/CesiumMilkTruck/CesiumMilkTruck.gltf", "glTF 1.0 is not read"},
    {"glTF/IncorrectVertexArrays/Cube_v1.gltf", "glTF 1.0 is not read"},
    {"glTF/TwoBoxes/TwoBoxes.gltf", "glTF 1.0 is not read"},
    {"glTF2/BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "vertices that are not finite are refused"},
    {"glTF2/draco/2CylinderEngine.gltf", "Draco-compressed meshes are not decoded"},
    {"glTF2/issue_3269/texcoord_crash.gltf", "texture coordinates are not read, so a broken set does not matter"},
    {"glTF2/wrongTypes/badExtension.gltf", "unknown extensions and fields not read are passed over"},
    {"glTF2/wrongTypes/badNumber.gltf", "fields not read are passed over"},
    {"glTF2/wrongTypes/badString.gltf", "fields not read are passed over"},
    {"glTF2/wrongTypes/badUint.gltf", "fields not read are passed over"},
    {"invalid/malformed.obj", "lines that are not understood are passed over, as OBJ readers commonly do"},
};

TEST(AssimpModels, BothReadersAgreeOnEveryModel) {
  const QString exe = QStandardPaths::findExecutable("assimp");
  if (exe.isEmpty()) GTEST_SKIP() << "assimp-utils (assimp export) is not installed";
  if (!QFileInfo(kModels).isDir()) GTEST_SKIP() << "assimp-testmodels is not installed";
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  int compared = 0;
  std::set<QString> listed;
  for (const QString& f : model_files()) {
    const QString rel = QDir(kModels).relativeFilePath(f);
    const std::optional<Reading> want = assimp_reading(exe, f, tmp.filePath("out.obj"));
    MeshPtr m;
    std::string refusal;
    try {
      m = load_mesh(f.toStdString());
    } catch (const std::exception& e) {
      refusal = e.what();
    }
    // What differs, or nothing when the two readers agree.
    std::string differs;
    if (!m && want) differs = "only we refuse it: " + refusal;
    if (m && !want) differs = "only assimp refuses it";
    if (m && want) {
      ++compared;
      if (long(m->size()) != want->tris)
        differs = std::to_string(m->size()) + " triangles against " + std::to_string(want->tris);
      const BBox got = corner_box(*m);
      for (int k = 0; k < 6; ++k) {
        const double extent = std::max(1.0, want->box[k % 3 + 3] - want->box[k % 3]);
        if (!(std::fabs(got[k] - want->box[k]) <= 1e-5 * extent))
          differs += " bound " + std::to_string(k) + ": " + std::to_string(got[k]) + " against " + std::to_string(want->box[k]);
      }
    }
    if (const auto it = kDisagree.find(rel); it != kDisagree.end()) {
      listed.insert(rel);
      EXPECT_FALSE(differs.empty()) << rel.toStdString() << " now agrees; drop it from the list (" << it->second << ")";
    } else {
      EXPECT_TRUE(differs.empty()) << rel.toStdString() << ": " << differs;
    }
  }
  EXPECT_EQ(listed.size(), kDisagree.size());  // every listed model is still there
  EXPECT_GT(compared, 40);
}

}  // namespace
}  // namespace orvu::mesh
