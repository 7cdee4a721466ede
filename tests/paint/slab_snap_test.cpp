// Slab board snapping: the nearest free board cell and its advice line.

#include "data/model_library.h"
#include "models/records.h"
#include "paint_helpers.h"
#include "slab/snap_board.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SL = orvu::slab;
namespace D = orvu::data;
using namespace paint_test;

namespace {

const char* const PC_600_3000 = "slab_pc_600_3000";
const char* const WOOD_2440 = "slab_wood_1220_2440_18";

// The gap `wall` between the two outlines is what the advice reports as the bearing at each end; 0
// makes the outlines coincide.
std::shared_ptr<M::Room> slab_room(double x0, double y0, double x1, double y1, double wall = 120.0) {
  auto r = room(rect_ring(x0 + wall, y0 + wall, x1 - wall, y1 - wall), "r");
  r->outer = rect_ring(x0, y0, x1, y1);
  return r;
}

// A 600 mm wide precast spec of any length, handed straight to snap_board so that a test can
// choose the nominal length freely.
D::SlabBoardSpec pc(double len) { return {"slab_pc", len, 600.0, 120.0}; }

std::shared_ptr<M::FurnitureItem> placed(const std::string& key, double cx, double cy) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  return f;
}

// googletest builds a new fixture for each test, so a change to r does not carry over. The
// registry is shared state and is therefore reset in SetUp, before boards are looked up by key.
class SlabSnap : public ::testing::Test {
 protected:
  void SetUp() override { D::reset_model_registry(); }
  // 3600 x 3000 outside, 2760 clear: cells at x = 0, 610, …, 2440 and a 550 mm strip at 3050.
  std::shared_ptr<M::Room> r = slab_room(0, 0, 3600, 3000);
};

}  // namespace

TEST_F(SlabSnap, NearestCellSizeAndAdvice) {
  // A cell fills the whole span, so the answer's y is the middle, 1500, whatever the pointer's y.
  const auto s = SL::snap_board(*r, PC_600_3000, 100, 900);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cx, 300);
  EXPECT_EQ(s->cy, 1500);
  EXPECT_EQ(s->rot, 90);
  EXPECT_EQ(s->w, 3000);  // (length, width) as laid
  EXPECT_EQ(s->d, 600);
  EXPECT_EQ(s->text, "规范：板长沿短跨 3000（两端搭墙 120）、板宽 600、板缝 10mm 灌缝");
  EXPECT_FALSE(s->refused());
  const auto strip = SL::snap_board(*r, PC_600_3000, 3500, 900);
  // The strip runs from 3050 to 3600, so its centre is 3325.
  EXPECT_EQ(strip->cx, 3325);
  EXPECT_EQ(strip->text, "规范：板长沿短跨 3000（两端搭墙 120）、板宽 600、板缝 10mm 灌缝；这条是**现浇补板带**（不足一块板宽）");
  // Along y the board is turned, its size the same.
  const auto turned = SL::snap_board(*slab_room(0, 0, 3000, 3600), PC_600_3000, 900, 100);
  EXPECT_EQ(turned->rot, 0);
  EXPECT_EQ(turned->w, 3000);
  EXPECT_EQ(turned->d, 600);
}

TEST_F(SlabSnap, PrecastWarnings) {
  // The messages exclude one another. Row one rests (3000 - 2850) / 2 = 75 mm at each end. Row two
  // would rest only 50, but 4100 + 200 exceeds 4200, so the advice is a beam instead. Row three
  // needs 2760 + 200 = 2960, rounded up to 3000. Row four's 3600 board is cut to the 3300 span.
  const struct {
    std::shared_ptr<M::Room> room;
    double nom;
    const char* text;
  } cases[] = {
      {slab_room(0, 0, 3600, 3000, 75), 3000, "⚠ 板端支承 75 < 100（板长 3000、净跨 2850）—— 规范应选更长规格或增设次梁"},
      {slab_room(0, 0, 6000, 4340), 4200,
       "⚠ 净跨 4100，加两端支承 100×2 已超预制板最大板长 4200 —— 规范要求增设次梁（或改现浇板）"},
      {slab_room(0, 0, 3600, 3000), 2400, "⚠ 所选板长 2400 不足净跨 2760 —— 规范应选 ≥3000 的板，或增设次梁分段铺"},
      {slab_room(0, 0, 4000, 3300), 3600,
       "规范：板长沿短跨 3300（两端搭墙 120）、板宽 600、板缝 10mm 灌缝；板实长按跨 3300 切短（标称 3600）；"
       "这块按现场尺寸切短"},
  };
  for (const auto& c : cases) {
    const auto s = SL::snap_board(*c.room, "", 100, 100, {}, pc(c.nom));
    ASSERT_TRUE(s) << c.nom;
    EXPECT_EQ(s->text, c.text);
  }
}

TEST_F(SlabSnap, TimberAdvice) {
  // The pointer is at the far end of the first row, where the piece left over is shorter than a
  // 2440 sheet. The 1220 in the text is half that length.
  const auto s = SL::snap_board(*slab_room(0, 0, 5000, 3000), WOOD_2440, 4900, 100);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rot, 0);
  EXPECT_EQ(s->text, "规范：板长边垂直于搁栅（沿房间长向）、板缝 3mm、相邻排错缝 ≥1220mm；这块按现场尺寸切短");
}

TEST_F(SlabSnap, TakenCellsAndTies) {
  // Within 80 mm a placed board of any kind takes the cell; other furniture never does.
  const struct {
    const char* key;
    double dx;
    double want_cx;
  } cases[] = {{PC_600_3000, 79.9, 910}, {PC_600_3000, 80.0, 300}, {WOOD_2440, 0, 910}, {"sofa", 0, 300}};
  for (const auto& c : cases) {
    // The limit is strict: at 79.9 mm the cell is taken and the next one, centred on 910, wins,
    // while at exactly 80 it stays free.
    const auto s = SL::snap_board(*r, PC_600_3000, 300, 1500, {placed(c.key, 300 + c.dx, 1500)});
    EXPECT_EQ(s->cx, c.want_cx) << c.key << " " << c.dx;
  }
  auto bad = placed(PC_600_3000, 300, 1500);
  bad->cx = std::nan("");
  // A board whose centre is not a number and a null entry are both passed over, and the cell stays
  // free.
  EXPECT_EQ(SL::snap_board(*r, PC_600_3000, 300, 1500, {bad, nullptr})->cx, 300);
  // Halfway between two free cells the one laid first wins.
  EXPECT_EQ(SL::snap_board(*r, PC_600_3000, 605, 1500)->cx, 300);
  // Every cell taken: none, wherever the pointer is.
  std::vector<std::shared_ptr<M::FurnitureItem>> all;
  // The centres of the five whole boards and of the infill strip.
  for (const double x : {300.0, 910.0, 1520.0, 2130.0, 2740.0, 3325.0}) all.push_back(placed(PC_600_3000, x, 1500));
  EXPECT_FALSE(SL::snap_board(*r, PC_600_3000, -9000, 9000, all));
}

// Unlike a full room, which gives an empty optional, these cases return a value that is refused
// and echoes the pointer. A caller has to check for both.
TEST_F(SlabSnap, FailureAnswersPlaceNothing) {
  const auto none = SL::snap_board(*r, "sofa", 12, 34);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->cx, 12);
  EXPECT_EQ(none->cy, 34);
  EXPECT_EQ(none->text, "");
  EXPECT_TRUE(none->refused());
  // 90 mm is under the 100 mm a room's box must measure, so there are no cells, and the text asks
  // for a click inside a room.
  const auto narrow = SL::snap_board(*slab_room(0, 0, 3000, 90, 0), PC_600_3000, 12, 34);
  EXPECT_EQ(narrow->text, "楼板按房间排板 —— 请点在房间里");
  EXPECT_EQ(narrow->rot, 0);
  EXPECT_TRUE(narrow->refused());
}
