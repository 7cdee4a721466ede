#pragma once
// Small fixtures of the mesh tests: a temporary folder with files written into it.

#include "mesh/mesh.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace orvu::mesh::testing {

class ModelDir {
 public:
  ModelDir() { EXPECT_TRUE(dir_.isValid()); }

  // Writes `bytes` at `rel` (folders created) and returns the absolute path.
  std::string put(const std::string& rel, const std::string& bytes) const {
    const QString p = dir_.filePath(QString::fromStdString(rel));
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
    return p.toStdString();
  }
  std::string path(const std::string& rel) const { return dir_.filePath(QString::fromStdString(rel)).toStdString(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace orvu::mesh::testing
