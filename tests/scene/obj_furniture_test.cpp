// Furniture in the scene: routes, base heights, lamps, open gates, ground holes.

#include "data/lamps.h"
#include "data/model_library.h"
#include "models/project.h"
#include "models/room.h"
#include "scene_fixture.h"
#include "view3d/obj_base.h"
#include "view3d/obj_lamp.h"
#include "view3d/scene_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace M = orvu::models;
namespace D = orvu::data;
namespace V = orvu::view3d;
namespace T = orvu::scenetest;
using orvu::Value;

namespace {

std::shared_ptr<M::FurnitureItem> item(const std::string& key, double cx, double cy,
                                       Value attrs = Value::object()) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  f->attrs = std::move(attrs);
  return f;
}

int count_col(const std::vector<V::Face>& fs, QColor c) {
  return int(std::count_if(fs.begin(), fs.end(), [&](const V::Face& f) { return f.col == c; }));
}

class ObjScene : public ::testing::Test {
 protected:
  void SetUp() override {
    D::reset_model_registry();
    D::_store_model("lib_gate_3000", Value{{"name", "g"},
                                           {"cat", "大门"},
                                           {"kind", "model"},
                                           {"w", 3000.0},
                                           {"d", 200.0},
                                           {"h", 1800.0},
                                           {"color", "#102030"}});
  }
  void TearDown() override { D::reset_model_registry(); }
};

}  // namespace

TEST(ObjBase, CeilingUnderside) {
  struct Case {
    double top;
    const char* ceil;
    double ch, want;
  };
  // A ceiling key the catalogue lacks has kind "none": the room's top itself.
  for (const auto& c :
       {Case{0, "", 0, 3000}, Case{3000, "ceil_flat", 2700, 2700}, Case{3000, "ceil_flat", 2970, 2970},
        Case{3000, "ceil_flat", 2971, 2970}, Case{3000, "ceil_flat", 150, 150},
        Case{3000, "ceil_flat", 149, 2970}, Case{3000, "ceil_flat", 0, 2970}}) {
    M::Room r;
    r.ceil_top = c.top;
    r.ceil = c.ceil;
    r.ceil_h = c.ch;
    EXPECT_DOUBLE_EQ(V::_ceil_z_of(&r), c.want) << c.ch;
  }
  EXPECT_DOUBLE_EQ(V::_ceil_z_of(nullptr), 3000.0);
}

TEST(ObjBase, WallPoseFacesTheQuery) {
  M::Project p;
  p.walls().push_back(T::wall(0, 0, 1000, 0, 200));
  V::_FloorView st(p, 0);
  struct Case {
    double x, y, px, py, nx, ny;
  };
  for (const auto& c :
       {Case{500, 300, 500, 20, 0, 1}, Case{500, -500, 500, -220, 0, -1}, Case{1500, 0, 1000, 20, 0, 1}}) {
    auto pose = V::_wall_pose(st, c.x, c.y);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->x, c.px, 1e-9);
    EXPECT_NEAR(pose->y, c.py, 1e-9);
    EXPECT_NEAR(pose->n.x, c.nx, 1e-9);
    EXPECT_NEAR(pose->n.y, c.ny, 1e-9);
  }
  M::Project empty;
  EXPECT_FALSE(V::_wall_pose(V::_FloorView(empty, 0), 0, 0));
}

TEST(ObjBase, UpstairsLampIsPlacedByItsOwnStorey) {
  M::Project p;
  T::set_storeys(p, 2);
  p.floor_at(0).walls.push_back(T::wall(0, 0, 1000, 0, 200));
  p.floor_at(1).walls.push_back(T::wall(0, 5000, 1000, 5000, 200));
  auto lamp = item("lamp_wall_up", 500, 4000);
  p.floor_at(1).furnitures.push_back(lamp);
  V::Scene s(p);
  s._build();
  ASSERT_EQ(p.cur, 0);
  // Asked after the build, as the GPU view does: the upstairs wall, not the one below.
  const auto pose = V::_lamp_pose(s, *D::lamp("lamp_wall_up"), lamp, 160, 140, 260);
  EXPECT_EQ(pose.mount, "wall");
  EXPECT_NEAR(pose.cy, 4780.0, 1e-9);
  EXPECT_NEAR(pose.z, 1900.0 - 130.0, 1e-9);
  // The lamp's body was drawn at the same place during the build.
  double ymax = -1e9;
  for (const auto& f : s._faces)
    if (f.floor_ix == 1 && f.emis > 0)
      for (const auto& q : f.pts) ymax = std::max(ymax, q[1]);
  EXPECT_GT(ymax, 4700.0);
}

TEST_F(ObjScene, OpenGateLeavesAndCopiedStorey) {
  M::Project p;
  p.walls().push_back(T::wall(0, 0, 10000, 0, 200));
  const std::string wu = p.walls()[0]->uid;
  auto gate = item("lib_gate_3000", 5000, 0, Value{{"gate_wall", wu}, {"gate_s", 5000.0}});
  p.furnitures().push_back(gate);
  V::Scene s(p);
  s.door_open = 100.0;
  std::vector<V::Face> fs;
  s._fv = V::_FloorView(p, 0);
  s._add_furniture(fs, gate);
  ASSERT_EQ(count_col(fs, QColor(70, 72, 78)), 8);
  EXPECT_EQ(count_col(fs, QColor(200, 198, 192)), 10);
  // At 90 degrees both leaves point to -y, opposite the wall's normal.
  for (const auto& f : fs)
    if (f.col == QColor(70, 72, 78))
      for (const auto& q : f.pts) EXPECT_LE(q[1], 20.0 + 1e-9);

  // A storey copy renews the wall uids; the gate follows its wall.
  p.add_floor(true);
  const auto& copy = p.floors().back();
  ASSERT_EQ(copy->furnitures.size(), 1u);
  EXPECT_EQ(orvu::get(copy->furnitures[0]->attrs, "gate_wall").get<std::string>(), copy->walls[0]->uid);

  // A gate whose wall is gone is drawn closed rather than vanishing.
  auto lost = item("lib_gate_3000", 5000, 0, Value{{"gate_wall", "w_gone"}});
  fs.clear();
  s._add_furniture(fs, lost);
  EXPECT_FALSE(fs.empty());
  EXPECT_EQ(count_col(fs, QColor(70, 72, 78)), 0);
}

TEST(ObjFurniture, PlainBoxHoleAndModelFallback) {
  M::Project p;
  V::Scene s(p);
  std::vector<V::Face> fs;
  s._add_furniture(fs, item("niche", 0, 0));
  ASSERT_EQ(fs.size(), 5u);
  EXPECT_NEAR(fs[0].pts[1][0] - fs[0].pts[0][0], 0.99 * 600, 1e-9);
  EXPECT_FALSE(fs[0].mat.empty());

  // A 600 x 600 x 150 circular hole without a pad: pit to -101, kerb to 49.
  fs.clear();
  s._add_furniture(fs, item("hole_circle", 0, 0));
  ASSERT_EQ(fs.size(), 145u);
  for (const auto& q : fs[0].pts) EXPECT_DOUBLE_EQ(q[2], -101.0);
  EXPECT_DOUBLE_EQ(fs.back().pts[0][2], 49.0);
  EXPECT_TRUE(fs[1].cull_back);
  EXPECT_FALSE(fs.back().cull_back);

  // A model record without a file: one plain box in the record's colour; none when models are skipped.
  auto rec = std::make_shared<Value>(Value{{"color", "#102030"}});
  fs.clear();
  s._mesh_model_at(fs, rec, 1000, 500, 800, 0, 0, 0, 50, "/no/such/file.obj");
  ASSERT_EQ(fs.size(), 5u);
  EXPECT_EQ(fs[0].col, QColor("#102030"));
  EXPECT_DOUBLE_EQ(fs[0].pts[0][2], 50.0);
  fs.clear();
  s._mesh_model_at(fs, rec, NAN, 500, 800, 0, 0, 0);
  s.skip_mesh_models = true;
  s._mesh_model_at(fs, rec, 1000, 500, 800, 0, 0, 0);
  // The GPU view has no model to show for a record without a file: it gets the plain box too.
  EXPECT_EQ(fs.size(), 5u);
}

// A road model as the library bakes one: a body 100 thick filling its
// footprint and curbs rising 190 above it, so the model is 290 tall for a
// row height of 100. Stretched to an item of the row's height the curbs keep
// their own height; a thicker road raises body and curbs alike.
TEST(ObjFurniture, StretchedRoadKeepsItsCurbs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("road.obj");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    std::string s;
    int base = 0;
    // Boxes in the file's axes (y up): x across, z along the road.
    auto box = [&](double x0, double y0, double z0, double x1, double y1, double z1) {
      for (int i = 0; i < 8; ++i)
        s += "v " + std::to_string(i & 1 ? x1 : x0) + " " + std::to_string(i & 2 ? y1 : y0) + " " +
             std::to_string(i & 4 ? z1 : z0) + "\n";
      const int q[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
      for (const auto& r : q)
        s += "f " + std::to_string(base + r[0] + 1) + " " + std::to_string(base + r[1] + 1) + " " +
             std::to_string(base + r[2] + 1) + " " + std::to_string(base + r[3] + 1) + "\n";
      base += 8;
    };
    box(0, 0, 0, 3000, 100, 4000);     // body
    box(0, 100, 0, 150, 290, 4000);     // curbs
    box(2850, 100, 0, 3000, 290, 4000);
    f.write(s.data(), qint64(s.size()));
  }
  M::Project p;
  V::Scene s(p);
  const auto rec = std::make_shared<Value>(
      Value{{"cat", "道路"}, {"kind", "model"}, {"fit", "stretch"}, {"w", 3000}, {"d", 4000}, {"h", 100}});
  for (const auto& [h, top] : {std::pair{100.0, 290.0}, std::pair{150.0, 435.0}}) {
    std::vector<V::Face> fs;
    s._mesh_model_at(fs, rec, 3000, 4000, h, 0, 0, 0, 0, path.toStdString());
    ASSERT_FALSE(fs.empty());
    double zmax = -INFINITY;
    for (const auto& f : fs)
      for (const auto& q : f.pts) zmax = std::max(zmax, q[2]);
    EXPECT_NEAR(zmax, top, 1e-6) << h;
  }
  // Any other stretched model fills the item's height.
  (*rec)["cat"] = "家具";
  std::vector<V::Face> fs;
  s._mesh_model_at(fs, rec, 3000, 4000, 100, 0, 0, 0, 0, path.toStdString());
  double zmax = -INFINITY;
  for (const auto& f : fs)
    for (const auto& q : f.pts) zmax = std::max(zmax, q[2]);
  EXPECT_NEAR(zmax, 100.0, 1e-6);
}

// An item whose size is no number adds no face, whatever its kind: no builder
// may run first and leave non-finite points in the scene.
TEST_F(ObjScene, NonFiniteSizeAddsNothingForAnyKind) {
  M::Project p;
  p.walls().push_back(T::wall(0, 0, 10000, 0, 200));
  const std::string wu = p.walls()[0]->uid;
  V::Scene s(p);
  s.door_open = 100.0;
  s._fv = V::_FloorView(p, 0);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const char* keys[] = {"lamp_ceil_round", "lamp_wall_up", "lib_gate_3000", "stair", "pillar", "hole_circle", "niche"};
  for (const char* key : keys)
    for (const char* field : {"w", "d", "h"})
      for (double bad : {inf, -inf, nan}) {
        auto f = item(key, 5000, 0, Value{{"gate_wall", wu}, {"gate_s", 5000.0}});
        (std::string(field) == "w" ? f->w : std::string(field) == "d" ? f->d : f->h) = M::Num(bad);
        std::vector<V::Face> fs;
        s._add_furniture(fs, f);
        EXPECT_TRUE(fs.empty()) << key << " " << field << "=" << bad << ": " << fs.size() << " faces";
      }
}

// A road lies on the ground it is placed on: on a paved yard's floor (also a
// raised one) and on a pad's top it stands above that surface and its floor
// pattern; on bare ground it is sunk so that it ends at the pads' top.
TEST_F(ObjScene, RoadsLieOnTheGroundUnderThem) {
  D::_store_model("lib_road_t", Value{{"name", "r"}, {"cat", "道路"}, {"kind", "model"}, {"w", 2000.0},
                                      {"d", 1000.0}, {"h", 100.0}, {"color", "#405060"}});
  struct Case {
    const char* what;
    const char* type;  // room type; nullptr: no walls at all
    double base_h;
    double bottom, top;  // where the road must run
  };
  for (const Case& c : {Case{"paved yard", "院内", 0, 0, 100}, Case{"raised yard", "院内", 300, 300, 400},
                        Case{"living room", "客厅", 0, 0, 100}, Case{"pad", "地基", 0, -1, 99},
                        Case{"bare ground", nullptr, 0, -101, -1}}) {
    SCOPED_TRACE(c.what);
    M::Project p;
    if (c.type) {
      for (auto w : {T::wall(0, 0, 6000, 0), T::wall(6000, 0, 6000, 4000), T::wall(6000, 4000, 0, 4000),
                     T::wall(0, 4000, 0, 0)})
        p.walls().push_back(w);
      auto rooms = p.rooms(true);
      ASSERT_EQ(rooms.size(), 1u);
      p.set_room_prop(*rooms[0], {.mat = Value("yard_paving"), .type = Value(c.type), .base_h = Value(c.base_h)});
    }
    p.furnitures().push_back(item("lib_road_t", 3000, 2000));
    V::Scene s(p);
    s._build();
    double lo = 1e300, hi = -1e300, under = -1e300;
    for (const auto& f : s._faces) {
      if (f.wall) continue;
      const bool inside = std::all_of(f.pts.begin(), f.pts.end(), [](const V::Vec3& q) {
        return std::abs(q[0] - 3000) <= 1000.5 && std::abs(q[1] - 2000) <= 500.5;
      });
      for (const auto& q : f.pts) {
        if (inside) lo = std::min(lo, q[2]), hi = std::max(hi, q[2]);
        // The top of every floor, pattern and pad face reaching past the road.
        else if (std::abs(q[2] - f.pts[0][2]) < 1e-9 && f.draw_layer() <= 1) under = std::max(under, q[2]);
      }
    }
    EXPECT_NEAR(lo, c.bottom, 1e-9);
    EXPECT_NEAR(hi, c.top, 1e-9);
    EXPECT_GT(hi, under + 10.0);  // seen above the ground round it
  }
}
