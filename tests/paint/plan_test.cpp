#include "render/plan.h"

#include "data/floors.h"
#include "data/model_library.h"
#include "paint_helpers.h"
#include "render/overlays.h"
#include "sample/demo.h"
#include "canvas/bench_plans.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;
using orvu::Value;

namespace {

constexpr double K = 0.05;  // px per mm: the 6000 x 4000 box is 300 x 200 px
constexpr double OX = -1000, OY = -1000;

// A 6000 x 4000 box whose wall bodies lie outside the room, with a door in the top wall.
class PlanPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    D::reset_model_registry();
    p.style = "cream";
    p.walls() = {wall(0, 0, 6000, 0, "w1"), wall(6000, 0, 6000, 4000, "w2"), wall(6000, 4000, 0, 4000, "w3"),
                 wall(0, 4000, 0, 0, "w4")};
    p.walls()[0]->openings.push_back(door(2000, 1000));
    set_rooms(p, {room(rect_ring(0, 0, 6000, 4000), "w1,w2,w3,w4", "stone_slate")});
    p.show_labels = false;
  }
  void TearDown() override { D::reset_model_registry(); }

  QImage paint(const R::PlanPaintOptions& opt = {}) {
    return paint_plan_image(400, 300, K, OX, OY, [&](QPainter& pr) { R::paint_plan(pr, p, K, opt); });
  }
  // The pixel at plan point (x, y).
  static QRgb at(const QImage& img, double x, double y) {
    return img.pixel(int((x - OX) * K), int((y - OY) * K));
  }

  M::Project p;
};

const QColor WALL(0xC9, 0xB7, 0x9B);  // "cream" wall_shadow
const QColor SLATE(139, 139, 136);

}  // namespace

TEST_F(PlanPaint, LayersOfAPlainStorey) {
  const QImage img = paint();
  EXPECT_TRUE(near(at(img, 1000, 1000), SLATE));  // floor
  EXPECT_TRUE(near(at(img, 4500, -90), WALL));    // wall body
  EXPECT_TRUE(near(at(img, 6090, 2000), WALL));
  EXPECT_EQ(at(img, 3000, -500), qRgb(255, 255, 255));  // outside
  // The door gap is not wall colour.
  EXPECT_FALSE(near(at(img, 2500, -90), WALL));
  // Without the automatic dimensions nothing lies outside the walls' reach;
  // with them the outside dimensions stand beyond the walls.
  R::PlanPaintOptions plain;
  plain.detail = false;
  const QRect b = ink_bounds(paint(plain));
  EXPECT_NEAR(b.left(), (-180 - OX) * K, 1.5);
  EXPECT_NEAR(b.right(), (6180 - OX) * K, 1.5);
  const QRect bd = ink_bounds(img);
  EXPECT_LT(bd.left(), b.left() - 20);
  EXPECT_GT(bd.right(), b.right() + 20);
  // Identical input, identical picture; page_bg makes no difference.
  R::PlanPaintOptions bg;
  bg.page_bg = QColor(Qt::red);
  EXPECT_EQ(img, paint(bg));
}

TEST_F(PlanPaint, FloorsOffKeepTheSelectionHighlight) {
  R::PlanPaintOptions opt;
  opt.floors = false;
  const QImage plain = paint(opt);
  EXPECT_EQ(at(plain, 1000, 1000), qRgb(255, 255, 255));
  opt.sel_room = 0;
  const QImage sel = paint(opt);
  const QRgb tint = at(sel, 1000, 1000);
  EXPECT_NE(tint, qRgb(255, 255, 255));
  EXPECT_GT(qRed(tint), qBlue(tint));  // a warm yellow wash
  // With labels off no size label: the room's middle is one even wash.
  EXPECT_EQ(ink(sel, QRect(int((2000 - OX) * K), int((1500 - OY) * K), 100, 40), tint), 0);
  // An index that matches no room highlights nothing.
  opt.sel_room = 3;
  EXPECT_EQ(paint(opt), plain);
}

TEST_F(PlanPaint, SkippedWallsMonoAndFences) {
  R::PlanPaintOptions opt;
  opt.skip = {"w1"};
  opt.detail = false;  // the outside dimensions measure every wall
  const QImage skipped = paint(opt);
  EXPECT_FALSE(near(at(skipped, 4500, -90), WALL));
  EXPECT_TRUE(near(at(skipped, 6090, 2000), WALL));
  // The door of the skipped wall is gone too: above the wall line only white remains.
  EXPECT_EQ(ink(skipped, QRect(int((1500 - OX) * K), int((-1000 - OY) * K), 100, 40)), 0);

  R::PlanPaintOptions mono;
  mono.mono = true;
  const QImage black = paint(mono);
  EXPECT_EQ(at(black, 4500, -90), qRgb(0, 0, 0));
  EXPECT_TRUE(near(at(black, 1000, 1000), SLATE));

  // A fence wall keeps its part colour, in mono and when its uid is skipped.
  auto f = wall(0, 4800, 6000, 4800, "f1", 240);
  f->fence = "fence_brick";
  p.walls().push_back(f);
  mono.skip = {"f1"};
  EXPECT_TRUE(near(at(paint(mono), 1500, 4700), QColor(0x9E, 0x5E, 0x48)));
}

TEST_F(PlanPaint, SolidRoomWallsTakeTheBandColour) {
  // A pad beside the room, sharing w2; its other walls bound only the pad.
  p.walls().push_back(wall(6000, 0, 9000, 0, "p1"));
  p.walls().push_back(wall(9000, 0, 9000, 4000, "p2"));
  p.walls().push_back(wall(9000, 4000, 6000, 4000, "p3"));
  auto pad = room(rect_ring(6000, 0, 9000, 4000), "p1,p2,p3,w2", "", "地基");
  set_rooms(p, {p._rooms()[0], pad});
  const QImage img = paint_plan_image(600, 300, K, OX, OY, [&](QPainter& pr) { R::paint_plan(pr, p, K); });
  const QColor concrete(191, 187, 178);
  EXPECT_TRUE(near(at(img, 9090, 2000), concrete.darker(112)));  // own wall of the pad
  EXPECT_TRUE(near(at(img, 7500, 2000), concrete));              // the pad's floor
  EXPECT_TRUE(near(at(img, 6090, 2000), WALL));                  // shared with the room: an ordinary wall
}

TEST_F(PlanPaint, LampsAndFurniture) {
  auto lamp = std::make_shared<M::FurnitureItem>();
  lamp->key = "chandelier_01";
  lamp->cx = 3000.0;
  lamp->cy = 2000.0;
  lamp->uid = "l1";
  p.furnitures().push_back(lamp);
  const QImage with = paint();
  R::PlanPaintOptions opt;
  opt.lamps = false;
  const QImage without = paint(opt);
  EXPECT_NE(with, without);
  opt.lamps = true;
  opt.furniture = false;
  EXPECT_EQ(paint(opt), without);
  opt.furniture = true;
  opt.skip = {"l1"};
  EXPECT_EQ(paint(opt), without);

  // A beam is never painted by the furniture layer (its marks come later, dashed).
  lamp->key = "beam";
  R::PlanPaintOptions no_furn;
  no_furn.furniture = false;
  EXPECT_EQ(paint(no_furn), without);
}

TEST_F(PlanPaint, DimensionInProgressNeedsBothEnds) {
  R::PlanPaintOptions opt;
  opt.dim_from = std::make_pair(1000.0, 3000.0);
  EXPECT_EQ(paint(opt), paint());
  opt.dim_to = std::make_pair(5000.0, 3000.0);
  EXPECT_NE(paint(opt), paint());
}

TEST(PlanLamps, IsLampItem) {
  EXPECT_TRUE(R::is_lamp_item(std::string_view("lamp_ceil_round")));
  EXPECT_TRUE(R::is_lamp_item(std::string_view("chandelier_01")));
  EXPECT_FALSE(R::is_lamp_item(std::string_view("")));
  EXPECT_FALSE(R::is_lamp_item(std::string_view("no_such_key")));
  M::FurnitureItem sofa;
  sofa.key = "pillar";
  EXPECT_FALSE(R::is_lamp_item(sofa));
  EXPECT_EQ(R::_PLAN_LAMP_TAGS(),
            (std::set<std::string>{"chandelier_01", "chandelier_02", "chandelier_03", "lantern_01",
                                   "ai_floorlamp", "industrial_pipe_lamp", "modern_ceiling_lamp_01"}));
  // A model record whose plan tag is a lamp symbol.
  D::reset_model_registry();
  D::_store_model("lib_pendant",
                  Value{{"name", "吊灯"}, {"cat", "灯具"}, {"kind", "model"}, {"plan", "lantern_01"}});
  EXPECT_TRUE(R::is_lamp_item(std::string_view("lib_pendant")));
  D::reset_model_registry();
}

TEST(PlanRooms, RoomAtSide) {
  auto a = room(rect_ring(0, 0, 1000, 1000), "a");
  auto b = room(rect_ring(500, 0, 2000, 1000), "b");
  EXPECT_EQ(R::_room_at_side({a, b}, {700, 500}), a);
  EXPECT_EQ(R::_room_at_side({b, a}, {700, 500}), b);
  EXPECT_EQ(R::_room_at_side({a, b}, {1500, 500}), b);
  EXPECT_EQ(R::_room_at_side({a, b}, {5000, 500}), nullptr);
}

TEST(PlanRealRooms, DetectedRoomsGetTheStyleFloor) {
  M::Project p;
  p.walls() = {wall(0, 0, 6000, 0, "w1"), wall(6000, 0, 6000, 4000, "w2"), wall(6000, 4000, 0, 4000, "w3"),
               wall(0, 4000, 0, 0, "w4")};
  p.invalidate_rooms();
  // A closed rectangle is one room; without it there is no floor to check.
  ASSERT_EQ(p.rooms().size(), 1u);
  const QImage img = paint_plan_image(400, 300, K, OX, OY, [&](QPainter& pr) { R::paint_plan(pr, p, K); });
  // "cream" floors rooms with its default finish, wood_light.
  const QColor wood = orvu::render::_c(orvu::get(D::material("wood_light"), "base"));
  EXPECT_TRUE(near(img.pixel(int((3000 - OX) * K), int((1000 - OY) * K)), wood, 12));
}

TEST(PlanRealRooms, TheDemoPaintsTheSameEveryTime) {
  M::Project demo = orvu::sample::make_demo();
  auto paint_demo = [&] {
    return paint_plan_image(800, 600, 0.04, -2000, -2000,
                            [&](QPainter& pr) { R::paint_plan(pr, demo, 0.04); });
  };
  const QImage d1 = paint_demo();
  EXPECT_GT(ink(d1), 10000);
  EXPECT_EQ(d1, paint_demo());
  if (qEnvironmentVariableIsSet("ORVU_SAVE_DEMO")) d1.save(qEnvironmentVariable("ORVU_SAVE_DEMO"));
}

// The painters leave out what cannot reach the page: a page is the very
// crop of a page 256 px larger on every side (the tiles of the wall fill stay
// aligned), at every zoom, turned and panned so that floors, walls, door
// swings, wall dimensions and room labels cross each edge.
TEST(PlanCull, APageIsTheCropOfALargerPage) {
  D::reset_model_registry();
  M::Project grid("网格");
  orvu::test::wall_grid(grid, 60);
  grid.walls()[7]->openings.push_back(door(800, 900));
  grid.walls()[12]->openings.push_back(door(1500, 1200));
  grid.invalidate_rooms();
  grid.show_labels = true;
  M::Project demo = orvu::sample::make_demo();
  struct View {
    const char* what;
    M::Project* plan;
    double k, x0, y0, rot;
  };
  const View views[] = {
      {"grid whole", &grid, 0.02, -1000, -1000, 0},
      {"grid rooms at 0.1", &grid, 0.1, 4100, 3700, 0},
      {"grid names across the edges", &grid, 0.3, 7300, 5800, 0},
      {"grid a corner at 1", &grid, 1.0, 8700, 5750, 0},
      {"grid turned a quarter", &grid, 0.3, 7300, 5800, 90},
      {"demo whole", &demo, 0.04, -2000, -2000, 0},
      {"demo half", &demo, 0.1, 2500, 1500, 0},
      {"demo turned a quarter", &demo, 0.1, 2500, 1500, -90},
  };
  // Qt draws a few primitives that cross the device's edge (turned text) a
  // little otherwise there, and so the comparison leaves out an 8 px band along
  // it; a turn other than a quarter one samples the floor finishes otherwise
  // at other device positions.
  constexpr int W = 360, H = 260, M_PX = 256, EDGE = 8;
  for (const View& v : views) {
    auto page = [&](int m) {
      QImage img = blank(W + 2 * m, H + 2 * m);
      QPainter p(&img);
      p.translate(m, m);
      p.translate(W / 2.0, H / 2.0);
      p.rotate(v.rot);
      p.translate(-W / 2.0, -H / 2.0);
      p.scale(v.k, v.k);
      p.translate(-v.x0, -v.y0);
      R::paint_plan(p, *v.plan, v.k);
      p.end();
      return img.copy(m, m, W, H);
    };
    const QImage small = page(0), large = page(M_PX);
    int diff = 0;
    QRect where;
    for (int y = EDGE; y < H - EDGE; ++y)
      for (int x = EDGE; x < W - EDGE; ++x)
        if (small.pixel(x, y) != large.pixel(x, y)) {
          ++diff;
          where |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(diff, 0) << v.what << ": in " << where.x() << "," << where.y() << " " << where.width() << "x"
                       << where.height();
    EXPECT_GT(ink(small), 2000) << v.what;
  }
  D::reset_model_registry();
}
