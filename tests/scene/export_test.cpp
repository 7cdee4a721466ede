// The scene as the GPU view exports it: the demo project's structure written
// as a GLB file and every triangle of the file checked.

#include "mesh/export_geom.h"
#include "mesh/glb_writer.h"
#include "models/project.h"
#include "models/room.h"
#include "sample/demo.h"
#include "support/flat_cover.h"
#include "support/glb_triangles.h"
#include "support/plan_records.h"
#include "view3d/scene_state.h"
#include "view3d/shade.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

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

// An L room drawn in each of its 48 orders (four turns, six start corners,
// both windings), with a plain and a tiled floor: every flat face the scene
// makes, of every layer, triangulates in the file frame to exactly itself.
TEST(SceneExport, EveryFlatFaceOfAnLRoomCoversItselfInEveryDrawingOrder) {
  const std::vector<std::array<double, 2>> ell{{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}};
  int orders = 0;
  for (const char* mat : {"", "tile_white", "yard_slab"})
    for (int turn = 0; turn < 4; ++turn)
      for (int start = 0; start < 6; ++start)
        for (const bool reverse : {false, true}) {
          models::Project p;
          std::vector<std::array<double, 2>> at;
          for (int i = 0; i < 6; ++i) {
            auto [x, y] = ell[(start + (reverse ? 6 - i : i)) % 6];
            for (int t = 0; t < turn; ++t) std::tie(x, y) = std::pair{-y, x};
            at.push_back({x + 1000, y + 7000});
          }
          for (int i = 0; i < 6; ++i)
            p.walls().push_back(test::make_wall(at[i][0], at[i][1], at[(i + 1) % 6][0], at[(i + 1) % 6][1],
                                                "w" + std::to_string(i), 200));
          auto rooms = p.rooms(true);
          ASSERT_EQ(rooms.size(), 1u);
          if (*mat) p.set_room_prop(*rooms[0], {.mat = Value(mat)});
          Scene v(p);
          v.skip_mesh_models = true;
          v._build();
          int checked = 0;
          for (const Face& f : v._faces) {
            if (f.pts.size() < 4) continue;
            std::vector<Vec3> g;
            for (const Vec3& q : f.pts) g.push_back(mesh::_w2g(q));
            const auto c = orvu::testing::flat_cover(g, mesh::_tri_earclip(g));
            if (c.polygon < 1e-9) continue;
            ++checked;
            EXPECT_TRUE(c.exact(1e-6)) << mat << " turn " << turn << " start " << start << " reverse " << reverse
                                       << " layer " << f.draw_layer() << " points " << f.pts.size() << ": "
                                       << c.text();
          }
          EXPECT_GT(checked, 20);
          ++orders;
        }
  EXPECT_EQ(orders, 3 * 48);
}

}  // namespace
}  // namespace orvu::view3d
