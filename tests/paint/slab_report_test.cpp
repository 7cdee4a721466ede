// The slab take-off of the storeys above the first, and its report text.

#include "paint_helpers.h"
#include "slab/slab_report.h"

#include <gtest/gtest.h>

namespace SL = orvu::slab;
using namespace paint_test;

namespace {

// Builds a room whose outer outline starts at the origin and whose clear outline lies 120 mm
// inside it. The key is "k" plus the name, so an empty name leaves the bare key "k", which the
// precast test looks for in the detail rows.
std::shared_ptr<M::Room> outer_room(double x1, double y1, const std::string& name = "卧室") {
  auto r = room(rect_ring(120, 120, x1 - 120, y1 - 120), "k" + name);
  r->outer = rect_ring(0, 0, x1, y1);
  r->name = name;
  return r;
}

// SetUp adds one storey to the new project, so index 1 is the upper storey and index 2 does not
// exist. The slab kind is left at its default, which the tests expect to be cast.
class SlabReport : public ::testing::Test {
 protected:
  void SetUp() override { p.add_floor(); }
  // Gives storey i these rooms without walls.
  void rooms_on(int i, std::vector<std::shared_ptr<M::Room>> rooms) {
    // set_rooms takes no storey index, so the current storey is switched for the call and then put
    // back.
    const int keep = p.cur;
    p.cur = i;
    set_rooms(p, std::move(rooms));
    p.cur = keep;
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    std::string text = SL::report(p), line;
    std::size_t at = 0;
    // Cuts at each newline and resumes one past it. The rest after the last newline is pushed
    // separately, so a report that ended in a newline would give an extra empty line and fail the
    // comparisons.
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(text.substr(at, nl - at));
    out.push_back(text.substr(at));
    return out;
  }
  M::Project p;
};

}  // namespace

TEST_F(SlabReport, CastSlabOfTheUpperStorey) {
  rooms_on(0, {outer_room(5000, 5000)});  // the first storey has no slab
  rooms_on(1, {outer_room(4000, 3000)});
  const auto st = SL::floor_stats(p, 1);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->kind, "cast");
  EXPECT_EQ(st->rooms, 1);
  // 4.0 x 3.0 m on the outer outline; the clear outline, 3.76 x 2.76 m, would give 10.3776.
  EXPECT_DOUBLE_EQ(st->area_m2, 12.0);
  // 12 m² at the default thickness of 120 mm.
  EXPECT_DOUBLE_EQ(st->concrete_m3, 1.44);
  EXPECT_DOUBLE_EQ(st->form_m2, 12.0);
  EXPECT_TRUE(st->specs.empty() && st->detail.empty());
  EXPECT_FALSE(SL::floor_stats(p, 0));
  EXPECT_FALSE(SL::floor_stats(p, 2));
  const std::string name = p.floor_name(1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"楼板用料统计（现浇板）",
                                               "· " + name + "：板面积 12.00 ㎡，混凝土 1.44 m³（板厚见各房间）",
                                               "—— 合计 ——", "板面积 12.00 ㎡",
                                               "混凝土 1.44 m³（= 板面积 × 各房间板厚）",
                                               "底模 12.00 ㎡（不含侧模；侧模按 周长×板厚 另计）"}));
}

// Five rooms, each reaching its area or thickness another way; the sums below fail if one takes
// the wrong source.
TEST_F(SlabReport, WhereARoomsAreaComesFrom) {
  auto inner = outer_room(4000, 3000);
  // With no outer outline the interior counts: 3.82 x 2.82 m = 10.7724 m².
  inner->outer.clear();
  inner->interior = rect_ring(0, 0, 3820, 2820);
  auto two_points = outer_room(4000, 3000);
  // Two points enclose nothing, and the stored area of 5.0 is used although the room still has a
  // valid interior of 10.3776 m².
  two_points->outer = {{0, 0}, {1, 1}};
  two_points->area = 5.0;
  auto bare = outer_room(4000, 3000);
  bare->outer.clear();
  bare->interior.clear();
  bare->area = 2.5;
  auto thick = outer_room(4000, 3000);
  // A room's own thickness replaces the 120 mm: 12 m² x 0.2 m = 2.4 m³.
  thick->slab_h = 200;
  auto yard = outer_room(4000, 3000);
  // A room of this type is left out of the count and the sums, hence 4 rooms from 5.
  yard->room_type = "院内";
  rooms_on(1, {inner, two_points, bare, thick, yard});
  const auto st = SL::floor_stats(p, 1);
  EXPECT_EQ(st->rooms, 4);
  EXPECT_DOUBLE_EQ(st->area_m2, 10.7724 + 5.0 + 2.5 + 12.0);
  EXPECT_DOUBLE_EQ(st->concrete_m3, (10.7724 + 5.0 + 2.5) * 0.12 + 12.0 * 0.2);
}

TEST_F(SlabReport, PrecastBoardsBySize) {
  p.slab_kind = "precast";
  auto a = outer_room(3200, 3100, "A");  // 5 boards of 3300, 160 mm strip
  auto b = outer_room(6000, 2900, "");   // 9 of 3000, named by its key
  auto c = outer_room(6000, 2600, "C");  // 9 of 2700
  rooms_on(1, {a, b, c});
  const auto st = SL::floor_stats(p, 1);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->specs, (std::vector<std::pair<std::string, std::int64_t>>{
                           {"600×3300", 5}, {"600×3000", 9}, {"600×2700", 9}}));
  ASSERT_EQ(st->detail.size(), 3u);
  // The 3100 span rounds up to a 3300 board, and 5 x 0.6 x 3.3 = 9.9 m². The strip, 0.16 x 3.1 =
  // 0.496 m², appears rounded as 0.5.
  EXPECT_EQ(st->detail[0], (SL::DetailRow{"A", "600×3300", 5, 9.9, 0.5}));
  EXPECT_EQ(std::get<0>(st->detail[1]), "k");
  // Seams are one more than the boards and as long as the span: 6 x 3.1, 10 x 2.9 and 10 x 2.6 m.
  EXPECT_DOUBLE_EQ(st->gap_len_m, 18.6 + 29.0 + 26.0);
  EXPECT_DOUBLE_EQ(st->fill_area_m2, 0.496 + 1.508 + 1.352);
  const std::string name = p.floor_name(1);
  // Sizes by count, equal counts in the order first met.
  EXPECT_EQ(lines(), (std::vector<std::string>{"楼板用料统计（预制板）",
                                               "规格：板宽 600mm、板长按 300 模数（1800~4200）、板缝 10mm 灌缝",
                                               "· " + name + "：板面积 42.92 ㎡，预制板 23 块，补板带 3.36 ㎡，灌缝 73.6 m",
                                               "—— 合计 ——", "板面积 42.92 ㎡", "预制板 23 块",
                                               "    600×3000 mm：9 块", "    600×2700 mm：9 块",
                                               "    600×3300 mm：5 块", "现浇补板带 3.36 ㎡，板缝灌缝 73.6 m",
                                               "（损耗另计：一般按 3%~5% 报料）"}));
  // The caller's settings over the project's.
  EXPECT_EQ(SL::floor_stats(p, 1, "cast")->specs.size(), 0u);
  // The null kind keeps the project's precast; the width changes the size label but not the
  // length, which follows from the span.
  EXPECT_EQ(SL::floor_stats(p, 1, std::nullopt, 500.0)->specs[0].first, "500×3300");
}

TEST_F(SlabReport, NoUpperStoreyWithRooms) {
  const std::string none = "（还没有二层及以上 —— 楼板只属于「本层楼面下方」那块板，首层落在地坪 / 地圈梁上）";
  EXPECT_EQ(lines(), (std::vector<std::string>{"楼板用料统计（现浇板）", none}));
  p.slab_kind = " PRECAST ";
  // The width is cut to whole millimetres in the text, not rounded: 599.9 reads 599. The kind
  // above is matched without regard to case or outer blanks.
  p.slab_board_w = 599.9;
  EXPECT_EQ(lines(), (std::vector<std::string>{"楼板用料统计（预制板）",
                                               "规格：板宽 599mm、板长按 300 模数（1800~4200）、板缝 10mm 灌缝", none}));
}
