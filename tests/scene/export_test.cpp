// The scene as the GPU view exports it: the demo project's structure written
// as a GLB file and every triangle of the file checked.

#include "mesh/glb_writer.h"
#include "models/project.h"
#include "sample/demo.h"
#include "support/glb_triangles.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace orvu::view3d {
namespace {

// The structure of a project as material groups, one per colour, as the GPU
// view's export hands it to the writer (plain colours, no model files).
std::vector<mesh::MaterialGroup> groups_of(models::Project& project) {
  Scene v(project);
  v.skip_mesh_models = true;
  {
    ShadeGuard plain(&_shade_identity);
    v._build();
  }
  std::vector<mesh::MaterialGroup> groups;
  std::map<QRgb, std::size_t> by_colour;
  for (const Face& f : v._faces) {
    auto [it, fresh] = by_colour.try_emplace(f.col.rgba(), groups.size());
    if (fresh) groups.push_back({{double(f.col.red()), double(f.col.green()), double(f.col.blue()), double(f.col.alpha())}, {}, {}, nullptr});
    groups[it->second].faces.push_back(f.pts);
  }
  return groups;
}

// Writes the project's structure and measures every triangle of the file.
orvu::testing::GlbTriangles exported(models::Project& project) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("scene.glb").toStdString();
  EXPECT_TRUE(mesh::write_glb(path, groups_of(project)));
  return orvu::testing::glb_triangles(path);
}

// Every triangle runs the way its stored normal says, and none is empty: the
// demo's windows reach down to the floor (no bottom set) and get no sill piece.
TEST(SceneExport, DemoTrianglesRunWithTheirNormalsAndHaveArea) {
  models::Project demo = sample::make_demo();
  const orvu::testing::GlbTriangles t = exported(demo);
  EXPECT_GT(t.total, 500);
  EXPECT_EQ(t.against, 0);
  EXPECT_EQ(t.flat, 0);
}

}  // namespace
}  // namespace orvu::view3d
