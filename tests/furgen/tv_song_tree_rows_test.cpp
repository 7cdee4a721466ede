// The catalogue rows of the garden trees, wall TVs, projection, TV consoles
// and Song-style pieces, and the app records that name their models.

#include "autogen/placement_services.h"
#include "contract.h"
#include "data/categories.h"
#include "data/lamps.h"
#include "furgen/catalogue.h"
#include "furgen/song.h"
#include "furgen/trees.h"
#include "furgen/tv_bath.h"
#include "furgen/tv_consoles.h"
#include "furgen/tv_projection.h"

#include <gtest/gtest.h>

#include <set>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;

// The lambda keeps only the pointer, so the text must outlive the generator. The string literals
// passed in the table do.
Generator bind_tv(const char* kind) {
  return [kind](double w, double l, double h) { return tv_wall(w, l, h, kind); };
}

// Each row is built through the catalogue and compared with the generator named here, so a row
// wired to the wrong function, word or size fails.
TEST(FurgenTvSongTreeRows, EveryRowBuildsItsGeneratorAtItsSize) {
  using Want = test::RowWant;
  const char *cab = "柜类", *tree = "庭院绿植", *tv = "电器", *wall = "电视墙";
  // The extra word is bound here because a row's generator takes only width, depth and height. The
  // pointer is captured by value, as the lambda outlives this call.
  auto tone = [](const char* t) -> Generator {
    return [t](double w, double l, double h) { return projector_box(w, l, h, t); };
  };
  auto style = [](const char* s) -> Generator {
    return [s](double w, double l, double h) { return tvwall_projection(w, l, h, s); };
  };
  // Each entry gives the row number, key, display name, category and the three sizes, and ends
  // with the generator that must reproduce the row. The numbers are the rows' places in the
  // catalogue, so inserting a row earlier means updating the ones after it.
  const Want rows[] = {
      {60, "gen_tv_console_float", "现代悬浮岩板电视柜", cab, 2000, 400, 420, nullptr, "gen_tv_console",
       [](double w, double l, double h) { return tv_console_float(w, l, h); }},
      {61, "gen_tv_console_marble", "意式大理石电视柜", cab, 2000, 420, 450, nullptr, "gen_tv_console",
       [](double w, double l, double h) { return tv_console_marble(w, l, h); }},
      {62, "gen_tv_console_cream", "奶油圆弧电视柜", cab, 1800, 420, 430, nullptr, "gen_tv_console",
       [](double w, double l, double h) { return tv_console_cream(w, l, h); }},
      {63, "gen_tv_console_grille", "工业格栅电视柜", cab, 1800, 400, 430, nullptr, "gen_tv_console",
       [](double w, double l, double h) { return tv_console_grille(w, l, h); }},
      {188, "gen_tree_maple", "红枫", tree, 2200, 2200, 2600, nullptr, nullptr, tree_maple},
      {189, "gen_tree_pine_sculpt", "造型松", tree, 2400, 2400, 3000, nullptr, nullptr, tree_pine_sculpt},
      {190, "gen_tree_olive", "橄榄树", tree, 2000, 2000, 2800, nullptr, nullptr, tree_olive},
      {191, "gen_tree_cherry", "樱花树", tree, 3000, 3000, 3200, nullptr, nullptr, tree_cherry},
      {192, "gen_tree_camphor", "香樟", tree, 3400, 3400, 4200, nullptr, nullptr, tree_camphor},
      {193, "gen_tree_crape_myrtle", "紫薇", tree, 2200, 2200, 3000, nullptr, nullptr, tree_crape_myrtle},
      {194, "gen_tree_podocarpus", "罗汉松", tree, 1200, 1200, 2600, nullptr, nullptr, tree_podocarpus},
      {207, "gen_tv_wall", "壁挂液晶电视", tv, 1450, 90, 840, nullptr, "tv_wall", bind_tv("classic")},
      {208, "gen_tv_wall_slim", "全屏超薄壁挂电视", tv, 1450, 60, 840, nullptr, "tv_wall", bind_tv("slim")},
      {209, "gen_tv_wall_art", "画框艺术电视", tv, 1300, 110, 820, nullptr, "tv_wall", bind_tv("art")},
      {228, "gen_song_luohan_bed", "宋式罗汉床（坐榻）", "沙发", 2000, 900, 780, nullptr, "chinese_sofa",
       [](double w, double l, double h) { return song_luohan_bed(w, l, h); }},
      {229, "gen_song_altar_table", "宋式翘头条案", cab, 1800, 420, 850, nullptr, "sideboard",
       [](double w, double l, double h) { return song_altar_table(w, l, h); }},
      {230, "gen_song_incense_stand", "宋式香几", "桌子", 420, 420, 880, nullptr, "side_table_01",
       [](double w, double l, double h) { return song_incense_stand(w, l, h); }},
      {231, "gen_song_official_chair", "宋式官帽椅", "椅子", 580, 540, 980, nullptr, "woodenchair_01",
       [](double w, double l, double h) { return song_official_chair(w, l, h); }},
      {232, "gen_song_curio_shelf", "宋式博古架", cab, 1200, 340, 1900, nullptr, "shelf_01",
       [](double w, double l, double h) { return song_curio_shelf(w, l, h); }},
      {233, "gen_song_paper_lamp", "宋式纸灯", "灯具", 380, 380, 760, nullptr, "chandelier_01",
       [](double w, double l, double h) { return song_paper_lamp(w, l, h); }},
      {249, "gen_projector_box", "家用投影仪（白）", tv, 240, 240, 125, nullptr, nullptr, tone("white")},
      {250, "gen_projector_box_dark", "家用投影仪（深灰）", tv, 250, 250, 130, nullptr, nullptr,
       tone("dark")},
      {251, "gen_projector_round", "圆柱便携投影仪", tv, 170, 170, 185, nullptr, nullptr, projector_round},
      {252, "gen_projector_ust", "超短焦激光投影", tv, 1100, 340, 130, nullptr, nullptr, projector_ust},
      {253, "gen_prj_mount_ceil", "投影仪吊装支架", tv, 280, 280, 420, nullptr, nullptr, prj_mount_ceil},
      {254, "gen_prj_stand_tripod", "投影仪三脚支架", tv, 560, 560, 1250, nullptr, nullptr, prj_stand_tripod},
      {255, "gen_tvwall_proj_frame", "极简投影墙（哑黑幕布）", wall, 3600, 260, 2500, "stretch", nullptr,
       style("frame")},
      {256, "gen_tvwall_proj_grille", "木格栅投影墙", wall, 3200, 240, 2500, "stretch", nullptr,
       style("grille")},
      {257, "gen_tvwall_proj_storage", "满墙收纳投影墙", wall, 3600, 380, 2500, "stretch", nullptr,
       style("storage")},
  };
  // Collects the display names seen so far; insert reports false for a repeat, so two of these
  // rows can't share a name.
  std::set<std::string> names;
  for (const Want& x : rows) {
    SCOPED_TRACE(x.key);
    // The groups come back from the comparison, so the extents below are measured on what the row
    // really built.
    const Groups built = test::expect_row_builds(x);
    EXPECT_TRUE(names.insert(x.name).second);

    // Extents: centred in plan, within a little of the nominal box (raised
    // ends, lens housings, crowns and knobs may reach out of it).
    const Box3 b = bbox(built);
    // The sum of the two x bounds is twice the offset of the centre, so the limit allows a shift
    // of a tenth of the width: 200 for a piece 2000 wide.
    EXPECT_NEAR(b.x0 + b.x1, 0.0, x.w * 0.2);
    // The allowance is a fixed length, not a share of the width. The floating console needs 28 of
    // it, as its top spans 2028 on a nominal 2000.
    EXPECT_LE(b.x1 - b.x0, x.w + 241.0);
    EXPECT_LE(b.y1 - b.y0, x.d + 50.0);
    // Height is limited by a factor instead, so a tall tree gets more room than a low projector:
    // 840 above 4200, but 25 above 125.
    EXPECT_LE(b.z1, x.h * 1.2);
    // Nothing may reach below the floor, and there is no tolerance for rounding.
    EXPECT_GE(b.z0, 0.0);
  }
  // Projection walls fill their footprint and height.
  for (const char* key : {"gen_tvwall_proj_frame", "gen_tvwall_proj_grille", "gen_tvwall_proj_storage"}) {
    const GenModelSpec& row = FURNITURE().at(key);
    // The sizes are stored as integers and turned into doubles here, so that halving them below
    // can't cut off a fraction.
    const double w = row.w.get<int>(), d = row.d.get<int>();
    // Unlike the loose limits above, these walls must fill their box exactly. The height can be
    // written out because all three rows are 2500 high.
    test::expect_box(bbox(build(key).groups), {-w / 2, -d / 2, 0, w / 2, d / 2, 2500}, 1e-9);
  }
}

// The app's records that name these models all find their rows.
TEST(FurgenTvSongTreeRows, ModelRecordsOfTheAppHaveRows) {
  // Counts the keys that were really checked, so the loop can't pass by matching nothing.
  int hung = 0;
  for (const auto& [key, z] : data::WALL_HANG_Z().items()) {
    // The app's keys carry a "lib_" prefix that the catalogue's do not; substr(4) below removes
    // it.
    if (!key.starts_with("lib_gen_tv")) continue;
    ++hung;
    EXPECT_TRUE(FURNITURE().contains(key.substr(4))) << key;
  }
  // The prefix also covers the consoles, so a new hanging height for any TV or console key changes
  // this count and must be added here.
  EXPECT_EQ(hung, 4);
  // The console and the wall TVs have different default heights, 200 and 750, though their keys
  // share a prefix.
  EXPECT_DOUBLE_EQ(data::default_z("lib_gen_tv_console_float"), 200.0);
  for (const char* tv : {"lib_gen_tv_wall", "lib_gen_tv_wall_slim", "lib_gen_tv_wall_art"})
    EXPECT_DOUBLE_EQ(data::default_z(tv), 750.0) << tv;
  // Every style must lead to a model that exists; the fallback used outside this table is checked
  // separately below.
  for (const auto& [style, key] : autogen::_TVWALL_TV)
    EXPECT_TRUE(FURNITURE().contains(key.substr(4))) << key;
  EXPECT_TRUE(FURNITURE().contains(autogen::_TVWALL_TV_DEFAULT.substr(4)));
  // This stops the test when the record is absent, since the at call on the next line needs the
  // key.
  ASSERT_TRUE(data::LAMP_MODEL_META().contains("gen_song_paper_lamp"));
  // The two tables file the same lamp under different categories, and both words are fixed here;
  // changing one to match the other breaks this test.
  EXPECT_EQ(data::LAMP_MODEL_META().at("gen_song_paper_lamp").at("cat"), "吊灯");
  EXPECT_EQ(FURNITURE().at("gen_song_paper_lamp").cat, "灯具");
  // A TV does not hang on a projection wall: they have no back-panel entry.
  for (const char* key : {"gen_tvwall_proj_frame", "gen_tvwall_proj_grille", "gen_tvwall_proj_storage"})
    EXPECT_FALSE(tvwall_back_t(key).has_value()) << key;
}

}  // namespace
}  // namespace orvu::furgen
