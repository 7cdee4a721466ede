#pragma once
// Helpers of the symbol dispatch and model symbol tests: a per-test cache
// folder (LOCALAPPDATA moved into a temporary folder) and small OBJ models
// written into it.

#include "appinfo/appinfo.h"
#include "base/value.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace symdisp_test {

// A plan point (x right, y down) with a height z, as an OBJ vertex (y up: x, z, -y).
struct P3 {
  double x, y, z;
};

// OBJ text of the triangles over the plan points (1-based faces as given).
inline std::string obj_text(const std::vector<P3>& pts, const std::vector<std::array<int, 3>>& faces) {
  std::string s;
  for (const P3& p : pts) s += "v " + std::to_string(p.x) + " " + std::to_string(p.z) + " " + std::to_string(-p.y) + "\n";
  for (const auto& f : faces)
    s += "f " + std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " + std::to_string(f[2] + 1) + "\n";
  return s;
}

// A temporary user-data folder for the cache, and a place for model files.
class CacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    had_local_ = qEnvironmentVariableIsSet("LOCALAPPDATA");
    old_local_ = qgetenv("LOCALAPPDATA");
    qputenv("LOCALAPPDATA", (tmp_.path() + QStringLiteral("/local")).toUtf8());
    orvu::appinfo::init_paths();
  }
  void TearDown() override {
    if (had_local_)
      qputenv("LOCALAPPDATA", old_local_);
    else
      qunsetenv("LOCALAPPDATA");
    orvu::appinfo::_forget_paths();
  }

  // Writes `bytes` as models/<name> and returns its absolute path.
  std::string put(const std::string& name, const std::string& bytes) const {
    const QString p = tmp_.filePath(QStringLiteral("models/") + QString::fromStdString(name));
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
    return p.toStdString();
  }
  std::string path(const std::string& name) const {
    return tmp_.filePath(QStringLiteral("models/") + QString::fromStdString(name)).toStdString();
  }

  // A flat slab of size w x d (plan mm) at height 0..h as an OBJ box.
  std::string box_model(const std::string& name, double w, double d, double h = 100.0) const {
    const double a = w / 2, b = d / 2;
    std::vector<P3> v = {{-a, -b, 0}, {a, -b, 0}, {a, b, 0}, {-a, b, 0}, {-a, -b, h}, {a, -b, h}, {a, b, h}, {-a, b, h}};
    std::vector<std::array<int, 3>> f = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                         {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    return put(name, obj_text(v, f));
  }

  QTemporaryDir tmp_;
  bool had_local_ = false;
  QByteArray old_local_;
};

// A model catalogue entry.
inline orvu::Value model_entry(const std::string& path, double w, double d, orvu::Value extra = orvu::Value::object()) {
  orvu::Value fi{{"kind", "model"}, {"path", path},         {"w", w}, {"d", d},
                 {"color", "#C9C3B8"}, {"accent", "#7C7468"}};
  for (const auto& [k, v] : extra.items()) fi[k] = v;
  return fi;
}

}  // namespace symdisp_test
