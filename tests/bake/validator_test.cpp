// Every catalogue row baked once; the Khronos glTF validator (tests/gltf,
// installed by `npm ci --prefix tests/gltf`) checks all the files in one run
// and skips, with the reason, without Node.js or the validator module.

#include "bake/bake.h"

#include "base/files.h"
#include "base/json_text.h"
#include "build_config.h"
#include "support/glb_triangles.h"

#include <QDir>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace orvu::bake {
namespace {

const QString kScript = QStringLiteral(ORVU_SOURCE_ROOT "/tests/bake/validate_library.js");

class WholeCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    report_ = bake_library({dir_->path().toStdString(), {}, {}});
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline BakeReport report_;
};

TEST_F(WholeCatalogue, EveryRowInCatalogueOrder) {
  std::vector<std::string> keys;
  for (const F::GenModelSpec& row : F::FURNITURE()) keys.push_back(row.key);
  EXPECT_EQ(report_.keys, keys);
  const Value index = json::parse(files::read_file(dir_->filePath(QStringLiteral("index.json"))));
  EXPECT_EQ(index.size(), keys.size() + 1);
}

TEST_F(WholeCatalogue, GltfValidatorFindsNoFault) {
  QString node = QStandardPaths::findExecutable("node");
  if (node.isEmpty()) node = QStandardPaths::findExecutable("nodejs");
  if (node.isEmpty()) GTEST_SKIP() << "Node.js is not installed";
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(node, {kScript, dir_->path()});
  ASSERT_TRUE(p.waitForFinished(600000)) << p.errorString().toStdString();
  const std::string out = QString::fromUtf8(p.readAll()).toStdString();
  if (p.exitCode() == 3) GTEST_SKIP() << "the glTF validator module is missing (npm ci --prefix tests/gltf)";
  EXPECT_EQ(p.exitCode(), 0) << out;
  std::cout << "[validator] " << out;
}

// Every triangle of every baked model covers some area: the writer leaves
// out the corners of a polygon that lie on one line.
TEST_F(WholeCatalogue, NoTriangleWithoutArea) {
  const QStringList glbs = QDir(dir_->path()).entryList({QStringLiteral("*.glb")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(glbs.isEmpty());
  int flat = 0;
  for (const QString& name : glbs) {
    const orvu::testing::GlbTriangles t = orvu::testing::glb_triangles(dir_->filePath(name).toStdString());
    EXPECT_EQ(t.flat, 0) << name.toStdString() << ": " << t.flat << " of " << t.total;
    flat += t.flat;
  }
  EXPECT_EQ(flat, 0);
}

}  // namespace
}  // namespace orvu::bake
