// Smart placement on the 4000 x 3000 room of the canvas fixture (clear
// outline 100..3900 x 100..2900): the dispatcher, table tops, corners, rugs,
// hung items, the wall stop and repair, openings, free markers and fences.

#include "canvas_fixture.h"

#include "data/furniture.h"
#include "data/model_library.h"
#include "models/room.h"
#include "support/model_registry.h"
#include "support/plan_records.h"

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

class Smart : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    project.furnitures().clear();
    orvu::test::empty_model_registry();  // the baked library holds models of the same keys
    model("lib_t_table", "餐桌", "桌几", 1600, 800, 750);
    model("lib_t_vase", "花瓶", "软装", 300, 300, 300);
    model("lib_t_wide", "长托盘", "软装", 700, 300, 100);
    model("lib_gen_shower_corner", "淋浴房", "卫浴", 900, 900, 2000);
    model("lib_t_sofa", "沙发", "沙发", 2000, 900, 800);
    model("lib_t_rug", "地毯", "地毯", 2000, 1200, 10);
    canvas->clock = [this] { return now; };
    canvas->_regenerate();
  }
  void TearDown() override { D::reset_model_registry(); }

  static void model(const std::string& key, const char* name, const char* cat, double w, double d, double h) {
    D::_store_model(key, Value{{"name", name}, {"cat", cat}, {"kind", "model"}, {"w", w}, {"d", d}, {"h", h}});
  }
  std::shared_ptr<M::FurnitureItem> put(const std::string& key, const std::string& uid, double cx, double cy,
                                        double rot = 0) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = key;
    f->uid = uid;
    f->cx = cx;
    f->cy = cy;
    f->rot = rot;
    project.furnitures().push_back(f);
    return f;
  }
  double now = 0.0;
};

double num(const Value& v, const char* k) { return v.at(k).get<double>(); }

}  // namespace

TEST_F(Smart, SmallItemsLandOnTheNearestTableTopAndJoinItsGroup) {
  put("lib_t_table", "tb", 2000, 1500);
  canvas->pending_furn = "lib_t_vase";
  const Value r = canvas->_furn_snap("lib_t_vase", {2900, 1800}, 0);
  ASSERT_TRUE(r.is_object());
  EXPECT_DOUBLE_EQ(num(r, "cx"), 2000 + 610);  // 800 - 150 - 40
  EXPECT_DOUBLE_EQ(num(r, "cy"), 1500 + 210);  // 400 - 150 - 40
  EXPECT_EQ(r["z"], 750.0);
  EXPECT_EQ(r["group"], "tb");
  // The rotation handed in never changes the answer.
  EXPECT_EQ(canvas->_furn_snap("lib_t_vase", {2900, 1800}, 90), r);

  // Too far beyond the table's edge: nothing.
  EXPECT_TRUE(canvas->_snap_furn_table("lib_t_vase", {2000 + 800 + 421, 1500}).is_null());
}

TEST_F(Smart, AnItemLongerThanTheTopIsCentredAlongIt) {
  put("lib_t_table", "tb", 2000, 1500, 90);  // its 1600 width runs along plan y
  canvas->pending_furn_w = 1000.0;           // fits: slides along the table
  const Value r = canvas->_snap_furn_table("lib_t_wide", {2300, 1900});
  EXPECT_EQ(r["rot"], 90);
  EXPECT_NEAR(num(r, "cy"), 1500.0 + 260.0, 1e-9);  // 800 - 500 - 40
  canvas->pending_furn_w = 2000.0;  // longer than the top less its edges
  EXPECT_NEAR(num(canvas->_snap_furn_table("lib_t_wide", {2300, 1900}), "cy"), 1500.0, 1e-9);
}

TEST_F(Smart, ShowerGoesIntoTheNearestCornerAndRugBeforeTheSofa) {
  const Value c = canvas->_furn_snap("lib_gen_shower_corner", {400, 400}, 0);
  ASSERT_TRUE(c.is_object());
  EXPECT_NEAR(num(c, "cx"), 100 + 450 + 30, 1e-9);
  EXPECT_NEAR(num(c, "cy"), 100 + 450 + 30, 1e-9);
  EXPECT_EQ(c["rot"], 0);
  const Value se = canvas->_snap_furn_corner("lib_gen_shower_corner", {3600, 2600});
  EXPECT_EQ(se["rot"], 180);
  EXPECT_TRUE(canvas->_snap_furn_corner("lib_t_vase", {400, 400}).is_null());

  put("lib_t_sofa", "s1", 2000, 800);
  const Value r = canvas->_furn_snap("lib_t_rug", {2000, 2000}, 0);
  ASSERT_TRUE(r.is_object());
  EXPECT_NEAR(num(r, "cx"), 2000, 1e-9);
  EXPECT_NEAR(num(r, "cy"), 800 + 225 + 600 + 450, 1e-9);
}

TEST_F(Smart, HungItemsBackOntoTheNearestWallFace) {
  // The range hood without a hob ends on the wall face, back to the wall.
  const Value r = canvas->_furn_snap("lib_gen_range_hood", {2000, 400}, 0);
  ASSERT_TRUE(r.is_object()) << r.dump();
  const double d = D::default_dims("lib_gen_range_hood")[1];
  EXPECT_NEAR(num(r, "cx"), 2000, 1e-6);
  EXPECT_NEAR(num(r, "cy"), 100 + 6 + d / 2, 1e-6);
  EXPECT_EQ(r["rot"], 0);
  EXPECT_EQ(canvas->_place_z_default("lib_gen_range_hood"), 1390.0);
  EXPECT_FALSE(canvas->_place_z_default("lib_t_vase"));
}

TEST_F(Smart, WallTvsHangInTheNicheOfTheNearestTvWall) {
  model("lib_gen_tvwall_slat", "木格栅电视墙", "电视墙", 3200, 240, 2500);
  model("lib_gen_tvwall_proj_frame", "极简投影墙（哑黑幕布）", "电视墙", 3600, 260, 2500);
  model("lib_gen_tv_wall", "壁挂液晶电视", "电器", 1450, 90, 840);
  model("lib_gen_tv_wall_slim", "全屏超薄壁挂电视", "电器", 1450, 60, 840);
  model("lib_gen_tv_wall_art", "画框艺术电视", "电器", 1300, 110, 820);
  // A projection wall has no TV niche: nothing to hang into.
  put("lib_gen_tvwall_proj_frame", "proj", 2000, 100 + 45 + 130);
  EXPECT_FALSE(canvas->_snap_furn_tvwall_tv("lib_gen_tv_wall", {2000, 600}).is_object());
  project.furnitures().clear();
  put("lib_gen_tvwall_slat", "wall", 2000, 100 + 45 + 120);
  // The set stands off the wall face by the gap, the slat wall's 50 back
  // panel, the niche and the mount gap, its own half depth in front; the
  // screen fills the wall's TV opening from 750 up.
  for (const auto& [key, depth] :
       {std::pair{"lib_gen_tv_wall", 90.0}, std::pair{"lib_gen_tv_wall_slim", 60.0}}) {
    SCOPED_TRACE(key);
    const Value r = canvas->_furn_snap(key, {1800, 900}, 0);
    ASSERT_TRUE(r.is_object()) << r.dump();
    EXPECT_NEAR(num(r, "cx"), 2000, 1e-6);
    EXPECT_NEAR(num(r, "cy"), 100 + 45 + 50 + 8 + 5 + depth / 2, 1e-6);
    EXPECT_EQ(r["rot"], 0);
    EXPECT_EQ(num(r, "w"), 1450.0);
    EXPECT_EQ(num(r, "h"), 840.0);
    EXPECT_EQ(num(r, "z"), 750.0);
    EXPECT_EQ(r["fit"], "stretch");
    EXPECT_EQ(canvas->_place_z_default(key), 750.0);
  }
  // The art set is not one the fit-out hangs in TV walls.
  EXPECT_FALSE(canvas->_snap_furn_tvwall_tv("lib_gen_tv_wall_art", {1800, 900}).is_object());
  EXPECT_EQ(canvas->_place_z_default("lib_gen_tv_wall_art"), 750.0);
  EXPECT_EQ(canvas->_place_z_default("lib_gen_tv_console_float"), 200.0);
}

TEST_F(Smart, RepairMovesItemsPressedIntoWalls) {
  auto across = put("lib_t_vase", "a", 2000, 60);  // pressed into the top wall
  put("lib_t_vase", "b", 2000, 1500);              // clear
  put("lib_t_vase", "c", 2000, 1500)->mount = "wall";
  canvas->_regenerate();
  EXPECT_EQ(canvas->fix_furn_out_of_walls(), 1);
  EXPECT_GT(double(across->cy), 100 + 150 - 1e-6);
  EXPECT_EQ(canvas->_last_status, QStringLiteral("已把 1 件压进墙体的家具移回房间内"));
  EXPECT_EQ(canvas->fix_furn_out_of_walls(nullptr, true), 0);
}

TEST_F(Smart, RepairLeavesItemsThePushCannotFree) {
  // A 5 x 5 grid of 3 m rooms, one wall per room side, and an item larger
  // than the middle room: every push past the walls it touches lands on the
  // next ones, so it stays put and is not counted as repaired.
  project.walls().clear();
  int n = 0;
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const std::string a = "w" + std::to_string(n++), b = "w" + std::to_string(n++);
      project.walls().push_back(orvu::test::make_wall(j * 3000, i * 3000, (j + 1) * 3000, i * 3000, a, 200));
      project.walls().push_back(orvu::test::make_wall(i * 3000, j * 3000, i * 3000, (j + 1) * 3000, b, 200));
    }
  auto big = put("lib_t_vase", "big", 7500, 7500);
  big->w = 3500.0;
  big->d = 3500.0;
  canvas->_regenerate();
  canvas->_last_status.clear();
  EXPECT_EQ(canvas->fix_furn_out_of_walls(), 0);
  EXPECT_EQ(double(big->cx), 7500);
  EXPECT_EQ(double(big->cy), 7500);
  EXPECT_TRUE(canvas->_last_status.isEmpty());
}

TEST_F(Smart, RepairKeepsItemsInTheirRoom) {
  // A double bed (1800 x 2000) standing into the top and left walls goes back out of both,
  // into the room; one wider than the room stays where it is and is not counted.
  model("lib_gen_bed_double", "现代双人床", "床", 1800, 2000, 1100);
  auto bed = put("lib_gen_bed_double", "bed", 500, 900);
  auto wide = put("lib_gen_bed_double", "wide", 1900, 1500);
  wide->w = 5000.0;
  canvas->_regenerate();
  EXPECT_EQ(canvas->fix_furn_out_of_walls(), 1);
  EXPECT_NEAR(double(bed->cx), 100 + 900 + 0.5, 1e-6);
  EXPECT_NEAR(double(bed->cy), 100 + 1000 + 0.5, 1e-6);
  EXPECT_EQ(double(wide->cx), 1900);
  EXPECT_EQ(double(wide->cy), 1500);
  EXPECT_EQ(canvas->_last_status, QStringLiteral("已把 1 件压进墙体的家具移回房间内"));
}

TEST_F(Smart, WallStopAndFootprintSizes) {
  EXPECT_EQ(canvas->_furn_dims_for("lib_t_vase", nullptr, std::pair{0.0, 0.0}), (std::pair{1.0, 1.0}));
  M::FurnitureItem f;
  f.key = "lib_t_vase";
  f.w = 500.0;
  EXPECT_EQ(canvas->_furn_dims_for("lib_t_table", &f), (std::pair{500.0, 800.0}));
  // Clear: unchanged; pressed in: pushed out.
  EXPECT_EQ(canvas->_furn_stop_at_wall("lib_t_vase", 2000, 1500, 0), (G::Point{2000, 1500}));
  const auto out = canvas->_furn_stop_at_wall("lib_t_vase", 2000, 120, 0);
  ASSERT_TRUE(out);
  EXPECT_GE(out->y, 100 + 150 - 1e-6);
}

TEST_F(Smart, OpeningSpansFollowTheWall) {
  canvas->place_part_mode("lib_gen_door_single");
  struct Case {
    double L, want, t;
    double s, width;
  };
  const Case cases[] = {
      {5000, 880, 0.1, 60, 880},  {900, 880, 0.5, 30, 840}, {120, 880, 0.5, 24, 72},
      {80, 880, 0.5, 10, 60},     {50, 880, 0.5, 0, 50},   // never wider than the wall
  };
  for (const auto& c : cases) {
    M::Wall w;
    w.x2 = c.L;
    canvas->pending_part_w = c.want;
    const auto [s, width] = canvas->_part_span(w, {c.t * c.L, 0});
    EXPECT_DOUBLE_EQ(width, c.width) << c.L;
    EXPECT_DOUBLE_EQ(s, c.s) << c.L;
  }
}

TEST_F(Smart, PartsCutIntoWallsOrStandFreeAndFencesToggle) {
  canvas->place_part_mode("lib_gen_door_single");
  const auto top = canvas->_wall_by_uid("wT");
  ASSERT_TRUE(top);
  const std::size_t undo0 = canvas->_undo.size();
  canvas->_place_part_at({1000, 100});
  ASSERT_EQ(top->openings.size(), 1u);
  EXPECT_EQ(top->openings[0]->hinge, -1);
  EXPECT_TRUE(canvas->_last_status.startsWith(QStringLiteral("已放入 ")));
  canvas->_place_part_at({1000, 100});  // within 0.35 s: ignored
  EXPECT_EQ(top->openings.size(), 1u);
  now = 1.0;
  canvas->_place_part_at({2000, 1500});  // away from walls: a free marker
  EXPECT_EQ(project.free_parts().size(), 1u);
  EXPECT_EQ(canvas->_undo.size(), undo0 + 2);

  now = 2.0;
  canvas->place_fence_mode("fence_brick");
  canvas->_place_fence_at({2000, 1500});
  EXPECT_EQ(canvas->_last_status, QStringLiteral("请点在墙线上（先画直墙/弧墙定形状，再点墙合成围墙）"));
  EXPECT_EQ(canvas->_undo.size(), undo0 + 2);
  canvas->_place_fence_at({2000, 0});
  EXPECT_EQ(canvas->_wall_by_uid("wT")->fence, "fence_brick");
  canvas->_place_fence_at({2000, 0});
  EXPECT_EQ(canvas->_wall_by_uid("wT")->fence, "");
}

TEST_F(Smart, ArmingResetsThePendingSizeAndNamesTheMode) {
  now = 2.0;
  canvas->place_fence_mode("fence_brick");
  canvas->pending_furn_w = 1200.0;
  canvas->furn_rot = 90;
  canvas->place_furniture_mode("lib_t_vase");
  EXPECT_FALSE(canvas->pending_fence);
  EXPECT_FALSE(canvas->pending_furn_w);
  EXPECT_EQ(canvas->furn_rot, 0);
  EXPECT_EQ(canvas->_last_status, QStringLiteral("家具放置: 单击房间内任意位置放置, R 旋转, Esc/右键 退出"));
  canvas->pending_furn_d = 500.0;
  EXPECT_EQ(canvas->_pending_dims("lib_t_vase"), (std::pair{300.0, 300.0}));  // a depth alone is ignored
  canvas->pending_furn_w = 1800.9;
  canvas->pending_furn_d.reset();
  EXPECT_EQ(canvas->_pending_size_text(*D::furniture("lib_t_vase")),
            QStringLiteral("花瓶宽度 1800mm（滚轮继续调节，Ctrl 大步长）"));
}

TEST_F(Smart, TvHangsInTheNearestTvWallsNiche) {
  model("lib_gen_tvwall_stone", "石材电视墙", "电视墙", 3000, 300, 2500);
  model("lib_gen_tv_wall", "壁挂电视", "电器", 1450, 60, 840);
  // Backed onto the top face (y 100) with the fit-out's 45 mm gap.
  const auto panel = put("lib_gen_tvwall_stone", "p", 2000, 100 + 45 + 150);
  Value r = canvas->_snap_furn_tvwall_tv("lib_gen_tv_wall", {2000, 800});
  ASSERT_TRUE(r.is_object());
  EXPECT_DOUBLE_EQ(num(r, "cx"), 2000.0);
  EXPECT_DOUBLE_EQ(num(r, "cy"), 100 + 45 + 60 + 8 + 5 + 30);  // in the niche, on the back board
  EXPECT_EQ(r["w"], 1450.0);
  EXPECT_EQ(r["h"], 840.0);
  EXPECT_EQ(r["z"], 750.0);
  EXPECT_EQ(r["fit"], "stretch");
  // Stretched wider and higher: the screen follows; drawn half as deep: so does the niche.
  panel->w = 3600.0;
  panel->h = 3000.0;
  panel->d = 150.0;
  r = canvas->_snap_furn_tvwall_tv("lib_gen_tv_wall", {2000, 800});
  EXPECT_EQ(r["w"], 1740.0);
  EXPECT_EQ(r["h"], 1008.0);
  EXPECT_EQ(r["z"], 900.0);
  EXPECT_DOUBLE_EQ(num(r, "cy"), 100 + 45 + (60 + 8) * 0.5 + 5 + 30);
  // Another model, or a panel beyond reach: no snap.
  EXPECT_TRUE(canvas->_snap_furn_tvwall_tv("lib_t_vase", {2000, 800}).is_null());
  EXPECT_TRUE(canvas->_snap_furn_tvwall_tv("lib_gen_tv_wall", {2000, 295 + 1500.1}).is_null());
}
