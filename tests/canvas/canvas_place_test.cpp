// The placement click: pose, refusals by category, one undo step per item,
// the double-click guard from the very first placement.

#include "canvas_fixture.h"

#include "data/furniture.h"
#include "data/gates.h"
#include "data/model_library.h"
#include "data/slab_boards.h"
#include "models/room.h"

#include <QSignalSpy>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

// Runs placement clicks against the fixture's room with the item list emptied, so item counts
// start at zero, and with the canvas clock tied to a member the tests set by hand. Clicks a test
// wants accepted after a placement must first move that clock on, because the double-click guard
// reads it.
class CanvasPlace : public CanvasTest {
 protected:
  // The registry outlives a single test, so it is reset before the two models are stored. The gate
  // and the tree are told from ordinary items by their category.
  void SetUp() override {
    CanvasTest::SetUp();
    project.furnitures().clear();
    D::reset_model_registry();
    D::_store_model("lib_gate_3000",
                    Value{{"name", "铁艺大门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}, {"d", 300.0}});
    D::_store_model("lib_tree", Value{{"name", "桂花树"}, {"cat", "庭院绿植"}, {"kind", "model"}, {"w", 800.0},
                                      {"d", 800.0}});
    // The lambda reads the member at each call, so assigning to it in a test moves the canvas's
    // time at once.
    canvas->clock = [this] { return now; };
  }
  void TearDown() override { D::reset_model_registry(); }

  // Arms the tool and clicks at a point in plan millimetres; the null event means no modifier
  // keys. Tests that must change the width or rotation between arming and clicking make the two
  // calls themselves.
  void place(const std::string& key, const G::Point& at) {
    canvas->place_furniture_mode(key);
    canvas->_press_left(at, nullptr);
  }

  double now = 0.0;  // the canvas clock starts at 0
};

}  // namespace

TEST_F(CanvasPlace, FirstPlacementAtClockZeroAndTheGuard) {
  C::Canvas& c = *canvas;
  QSignalSpy changed(&c, &C::Canvas::changed);
  c.place_furniture_mode("cabinet");
  c.furn_rot = 90;  // arming starts at 0; R turned it
  // The click snaps to the 100 mm grid: 2040 goes to 2000 and 1460 to 1500.
  c._press_left({2040, 1460}, nullptr);
  ASSERT_EQ(project.furnitures().size(), 1u);
  const auto f = project.furnitures()[0];
  EXPECT_EQ(f->cx.value(), 2000.0);
  EXPECT_EQ(f->cy.value(), 1500.0);
  EXPECT_EQ(f->rot.value(), 90.0);
  EXPECT_EQ(f->key, "cabinet");
  // An unset width means the item follows its catalogue size; a size is stored on the item when
  // the wheel has set one, as in the third click below.
  EXPECT_FALSE(f->w);
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(c._last_status, QStringLiteral("已放置「%1」，仍处于放置状态（R 旋转，可继续放置；Esc / 右键 退回选择）")
                                .arg(C::Canvas::_furn_name("cabinet")));
  EXPECT_EQ(c.pending_furn, "cabinet");  // stays armed

  // The first placement happened at time 0, so this click is ignored only if the guard tells a
  // placement at 0 from no placement at all.
  now = 0.2;  // a double click: one item, one undo step
  c._press_left({1000, 1000}, nullptr);
  EXPECT_EQ(project.furnitures().size(), 1u);
  EXPECT_EQ(c._undo.size(), 1u);
  now = 0.55;
  c.pending_furn_w = 1200.0;  // the wheel width decides the size
  c._press_left({1000, 1000}, nullptr);
  ASSERT_EQ(project.furnitures().size(), 2u);
  EXPECT_EQ(project.furnitures()[1]->w->value(), 1200.0);
  // The wheel changes the width alone; the depth stored beside it is the catalogue's.
  EXPECT_EQ(project.furnitures()[1]->d->value(), D::default_dims("cabinet")[1]);
}

TEST_F(CanvasPlace, ItemsStayOutOfWalls) {
  C::Canvas& c = *canvas;
  place("cabinet", {2000, 0});  // on the top wall's body
  ASSERT_EQ(project.furnitures().size(), 1u);
  const auto f = project.furnitures()[0];
  const auto dims = D::default_dims("cabinet");
  // The edge with the smaller y is the centre minus half the depth. It has to clear the wall's
  // inner face at y = 100, give or take the permitted overlap.
  EXPECT_GE(f->cy.value() - dims[1] / 2, 100.0 - C::Canvas::WALL_PENETRATION_MM);
  EXPECT_FALSE(c._furn_wall_hit(f->key, f->cx.value(), f->cy.value(), 0.0, f.get()));
}

TEST_F(CanvasPlace, PushesEndInTheRoomOrTheClickIsRefused) {
  // The fixture's room: clear floor 100..3900 x 100..2900.
  C::Canvas& c = *canvas;
  D::_store_model("lib_gen_sofa_corner", Value{{"name", "L型转角沙发"}, {"cat", "沙发"}, {"kind", "model"}, {"w", 2800.0}, {"d", 1800.0}});
  D::_store_model("lib_gen_bed_double", Value{{"name", "现代双人床"}, {"cat", "床"}, {"kind", "model"}, {"w", 1800.0}, {"d", 2000.0}});
  // A corner sofa (2800 x 1800) clicked into the top left corner comes out of both walls into the room.
  place("lib_gen_sofa_corner", {300, 300});
  ASSERT_EQ(project.furnitures().size(), 1u);
  // The centre ends at the inner face plus half the item plus the margin: 100 + 2800 / 2 across
  // and 100 + 1800 / 2 down.
  EXPECT_NEAR(project.furnitures()[0]->cx.value(), 100 + 1400 + C::Canvas::WALL_PENETRATION_MM, 1e-6);
  EXPECT_NEAR(project.furnitures()[0]->cy.value(), 100 + 900 + C::Canvas::WALL_PENETRATION_MM, 1e-6);

  // A double bed widened to 5000 mm fits nowhere in the room: the click is refused.
  now = 1.0;
  // Armed by hand because the width must be set before the click. At 5000 mm the bed is longer
  // than the 3800 mm clear width, so no push can free it.
  c.place_furniture_mode("lib_gen_bed_double");
  c.pending_furn_w = 5000.0;
  c._press_left({1900, 1500}, nullptr);
  EXPECT_EQ(project.furnitures().size(), 1u);
  EXPECT_EQ(c._last_status, QStringLiteral("「%1」不能摆进墙体，请挪到房间里再放")
                                .arg(C::Canvas::_furn_name("lib_gen_bed_double")));
}

TEST_F(CanvasPlace, GatesRideWallsOrAreRefused) {
  C::Canvas& c = *canvas;
  const QString refused = QStringLiteral("「铁艺大门」要放在墙上 —— 请点在围墙/院墙的墙线上");
  place("lib_gate_3000", {-5000, -5000});
  EXPECT_EQ(c._last_status, refused);
  EXPECT_TRUE(project.furnitures().empty());
  EXPECT_TRUE(c._undo.empty());
  // A refused click must not start the double-click guard: the clock still stands at 0, and the
  // valid click that follows would otherwise be swallowed.
  EXPECT_FALSE(c._last_place_ts);

  // wL runs in -y along x = 100: the gate sits on it, turned to 270.
  c._press_left({180, 1460}, nullptr);
  ASSERT_EQ(project.furnitures().size(), 1u);
  const auto g = project.furnitures()[0];
  EXPECT_NEAR(g->cx.value(), 100.0, 1e-9);
  EXPECT_NEAR(g->cy.value(), 1500.0, 1e-9);
  EXPECT_EQ(g->rot.value(), 270.0);
  // The attributes tie the gate to its wall by uid, position along it and span. The width is
  // checked against the stored span, not against the catalogue's 3000.
  EXPECT_EQ(orvu::get(g->attrs, "gate_wall"), "wL");
  EXPECT_EQ(orvu::get(g->attrs, "gate_s"), 1500.0);
  const double span = orvu::get(g->attrs, "gate_span").get<double>();
  EXPECT_EQ(g->w->value(), D::gate_width_for_span("lib_gate_3000", span));
}

TEST_F(CanvasPlace, PlantsNeedAGroundHole) {
  C::Canvas& c = *canvas;
  place("lib_tree", {2000, 1500});
  EXPECT_EQ(c._last_status,
            QStringLiteral("「桂花树」只能栽种在地孔里 —— 请先摆好「地孔」，再点地孔栽种"));
  EXPECT_TRUE(project.furnitures().empty());

  // The hole is an ordinary item given a hole's key. It is smaller than the 800 mm tree, which
  // does not stop the planting.
  auto hole = item("h1", 1000, 1000, 600, 600);
  hole->key = "hole_circle";
  project.furnitures().push_back(hole);
  c._press_left({1040, 960}, nullptr);
  ASSERT_EQ(project.furnitures().size(), 2u);
  const auto tree = project.furnitures()[1];
  EXPECT_EQ(tree->cx.value(), 1000.0);
  EXPECT_EQ(tree->cy.value(), 1000.0);
  // The whole value is compared, so the link to the hole's uid must be the tree's sole attribute.
  EXPECT_EQ(tree->attrs, (Value{{"hole", "h1"}}));
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("已把「桂花树」栽种进「")));
}

TEST_F(CanvasPlace, SlabBoardsNeedARoomAndAFreePosition) {
  C::Canvas& c = *canvas;
  // The numbers below hold for the first entry of the parts table; another first entry changes all
  // of them.
  const std::string key = D::_slab_parts().begin().key();  // 500 x 1800 precast
  const QString name = C::Canvas::_furn_name(key);
  place(key, {-3000, -3000});
  EXPECT_EQ(c._last_status,
            QStringLiteral("「%1」要铺在房间里 —— 楼板按房间排板，请点在房间内（先画墙圈出房间）").arg(name));
  EXPECT_TRUE(project.furnitures().empty());

  // Outside 4200 x 3200, clear span 2800: nine cells across x, the last a strip.
  const QString advice = QStringLiteral("⚠ 所选板长 1800 不足净跨 2800 —— 规范应选 ≥3000 的板，或增设次梁分段铺");
  // The same point is clicked every time and the canvas picks a free cell itself. The clock moves
  // on a second per click to get past the double-click guard.
  for (int i = 0; i < 9; ++i) {
    now += 1.0;
    c._press_left({2000, 1500}, nullptr);
  }
  ASSERT_EQ(project.furnitures().size(), 9u);
  const auto f = project.furnitures()[0];
  EXPECT_EQ(f->cx.value(), 2190.0);
  EXPECT_EQ(f->cy.value(), 1500.0);
  // Turned by 90 degrees, the board's 1800 mm length runs along y, across the clear span of 2900 -
  // 100 = 2800, and its 500 mm width along x. It is too short for the span but is laid all the
  // same, with the advice in the status.
  EXPECT_EQ(f->rot.value(), 90.0);
  EXPECT_EQ(f->w->value(), 1800.0);
  EXPECT_EQ(f->d->value(), 500.0);
  EXPECT_EQ(f->attrs["spec"], "500×1800");
  EXPECT_EQ(c._undo.size(), 9u);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("已铺「%1」1 块 —— ").arg(name) + advice)) << c._last_status.toStdString();
  now += 1.0;
  c._press_left({2000, 1500}, nullptr);
  EXPECT_EQ(c._last_status,
            QStringLiteral("「%1」这个房间的规范板位已经铺满 —— Esc / 右键 退出，或换个规格 / 房间").arg(name));
  EXPECT_EQ(project.furnitures().size(), 9u);
}

TEST_F(CanvasPlace, ARoomTooNarrowForBoardsRefusesTheClick) {
  C::Canvas& c = *canvas;
  const std::string key = D::_slab_parts().begin().key();
  auto narrow = std::make_shared<M::Room>();
  narrow->outer = {{0, 0}, {3000, 0}, {3000, 90}, {0, 90}};
  narrow->interior = narrow->outer;
  // The hand-made room goes straight into the room cache, and the dirty flag is then cleared so
  // that the rooms are not worked out again from the walls.
  project._rooms() = M::RoomList(std::vector<std::shared_ptr<M::Room>>{narrow});
  project._rooms_dirty() = false;
  const C::PlacePose pose = (c.place_furniture_mode(key), c._place_pose(key, {1500, 45}));
  EXPECT_EQ(pose.refused, QStringLiteral("楼板按房间排板 —— 请点在房间里"));
  EXPECT_EQ(pose.at.x, 1500.0);  // the ghost stays at the pointer
  EXPECT_FALSE(pose.board_wd);
  // The click must give the same refusal as the pose the ghost is drawn from, and leave no undo
  // step behind.
  c._press_left({1500, 45}, nullptr);
  EXPECT_EQ(c._last_status, QStringLiteral("楼板按房间排板 —— 请点在房间里"));
  EXPECT_TRUE(project.furnitures().empty());
  EXPECT_TRUE(c._undo.empty());
}
