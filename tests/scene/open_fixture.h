#pragma once
// Shared set-up of the openings' tests: model files on disk registered in the
// model library, a pattern image, closed boxes of walls, wall decor records.

#include "data/model_library.h"
#include "support/model_registry.h"
#include "data/tables_parts.h"
#include "models/project.h"
#include "scene_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace orvu::scenetest {

// A unit cube (12 triangles) as an OBJ file.
inline void write_cube(const std::string& path) {
  std::ofstream o(path);
  o << "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
       "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n";
}

// Library models in a temporary folder; the registry is emptied around each test.
class ModelFiles : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::string cube;

  void SetUp() override {
    test::empty_model_registry();
    cube = QString(dir.path() + "/cube.obj").toStdString();
    write_cube(cube);
  }
  void TearDown() override { data::reset_model_registry(); }

  // A model record named `key` on the cube file, with the extra fields given.
  void model(const std::string& key, Value extra = Value::object()) {
    Value rec{{"name", key}, {"cat", "门"}, {"kind", "model"}, {"path", cube}};
    for (auto it = extra.begin(); it != extra.end(); ++it) rec[it.key()] = it.value();
    data::_store_model(key, rec);
  }

  // A solid-colour PNG image.
  std::string image(const QColor& c) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(c);
    const std::string path = QString(dir.path() + "/pat.png").toStdString();
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    return path;
  }
};

// Four walls around (x0, y0)-(x1, y1) on the current storey, bodies outside it.
inline void wall_box(models::Project& p, double x0, double y0, double x1, double y1) {
  for (auto w : {wall(x0, y0, x1, y0), wall(x1, y0, x1, y1), wall(x1, y1, x0, y1), wall(x0, y1, x0, y0)})
    p.walls().push_back(w);
}

// The catalogue's decor defaults with `over` laid on top.
inline Value decor(const Value& over = Value::object()) {
  Value d = data::DECOR_DEFAULTS();
  for (auto it = over.begin(); it != over.end(); ++it) d[it.key()] = it.value();
  return d;
}

inline bool near3(const view3d::Vec3& a, const view3d::Vec3& b, double tol = 1e-6) {
  return std::abs(a[0] - b[0]) < tol && std::abs(a[1] - b[1]) < tol && std::abs(a[2] - b[2]) < tol;
}

}  // namespace orvu::scenetest
