// Pointer moves: each drag kind moves its record and gives one undo step at
// the release only when the plan changed; group and plant rules; wall end
// locks off the grid; openings on arc walls; hover and ghost.

#include "bench_plans.h"
#include "canvas_fixture.h"

#include "base/parallel.h"
#include "conn/tnodes.h"

#include "data/model_library.h"
#include "geom/wall_arc.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

// Sends the move straight to the widget, so it is handled before the call returns. The position
// stays fractional, which the tests of small pointer steps need. The event reports the left button
// as held, whichever button was pressed.
void move_to(C::Canvas& c, const QPointF& pos) {
  QMouseEvent e(QEvent::MouseMove, pos, c.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&c, &e);
}

// A left drag in world millimetres: press, a few moves, release.
void drag(C::Canvas& c, const G::Point& from, const G::Point& to) {
  // Press and release are rounded to whole pixels, but the moves between them are not. The last
  // move lands exactly on the target, so the record already has its final place before the
  // release.
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s(from).toPoint());
  const QPointF a = c.w2s(from), b = c.w2s(to);
  for (int i = 1; i <= 4; ++i) move_to(c, a + (b - a) * (i / 4.0));
  QTest::mouseRelease(&c, Qt::LeftButton, {}, b.toPoint());
}

// The distance s is measured from the wall's start to the near edge of the opening: s = 2600 with
// width 900 covers 2600 to 3500.
std::shared_ptr<M::Opening> window(const std::string& uid, double s, double width) {
  auto o = std::make_shared<M::Opening>();
  o->uid = uid;
  o->kind = "window";
  o->s = s;
  o->width = width;
  return o;
}

}  // namespace

class CanvasDrag : public CanvasTest {
 protected:
  // At 0.2 pixels per millimetre one pixel is 5 mm, so the world points pressed in these tests
  // fall on whole pixels and rounding does not shift them. The fixture's own furniture is replaced
  // by one item, so that no other item can take the press.
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->k = 0.2;
    project.furnitures().clear();
    project.furnitures().push_back(item("f2", 2000, 1500));
    auto fp = std::make_shared<M::FreePart>();
    fp->uid = "fp";
    fp->cx = 1000;
    fp->cy = 1200;
    fp->w = 900.0;
    project.free_parts().push_back(fp);
    auto t = std::make_shared<M::TextNote>();
    t->uid = "t1";
    t->text = "X";
    t->cx = 3000;
    t->cy = 2000;
    project.texts().push_back(t);
    canvas->_find_wall("wT")->openings.push_back(window("oT", 2600, 900));
  }
};

TEST_F(CanvasDrag, EachKindMovesItsRecordAndPushesOneStep) {
  C::Canvas& c = *canvas;
  QSignalSpy changed(&c, &C::Canvas::changed);
  struct Case {
    const char* name;
    // The check looks its record up by uid when it is called, so it reads the plan as the drag
    // left it.
    G::Point from, to;
    std::function<bool()> moved;
  };
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
  // The kinds treat the grab point differently. The furniture centre goes to the pointer, although
  // the press was 100 off it. The text keeps its offset of 50, so a pointer at 3450 puts it at
  // 3400. The opening's near edge goes to the pointer. The wall end takes 4500 from the grid but
  // keeps y = 100 from the fixed end.
  const std::vector<Case> cases = {
      {"move_furn", {2100, 1500}, {2500, 1800},
       [&] { return near(c._find_furn("f2")->cx.value(), 2500) && near(c._find_furn("f2")->cy.value(), 1800); }},
      {"move_text", {3050, 2000}, {3450, 2300}, [&] { return near(c._find_text("t1")->cx.value(), 3400); }},
      {"op_move", {3000, 0}, {1500, 0}, [&] { return near(c._find_op("wT", "oT")->s.value(), 1500); }},
      {"wall_move", {2000, 3000}, {2000, 2500}, [&] { return near(c._find_wall("wB")->y1.value(), 2400); }},
      {"wall_ep", {4000, 100}, {4520, 110}, [&] { return c._find_wall("wT")->p2() == G::Point{4500, 100}; }},
      {"move_free", {1000, 1200}, {1500, 1700}, [&] { return near(c._find_free("fp")->cx.value(), 1500); }},
  };
  // The cases share one plan and run in order, so each press has to hit things where the earlier
  // cases left them.
  for (const auto& cs : cases) {
    c.selection.reset();
    // The wall is selected first for this case, so that the press at its end takes the end and not
    // the whole wall.
    if (std::string(cs.name) == "wall_ep") c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
    const size_t undo0 = c._undo.size();
    const int changed0 = changed.count();
    QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s(cs.from).toPoint());
    // A press only arms the drag. It becomes live with the moves, and the undo step is written at
    // the release, one for the whole gesture however many moves it had.
    ASSERT_TRUE(c._pending_drag) << cs.name;
    EXPECT_EQ(c._pending_drag->kind, cs.name);
    const QPointF a = c.w2s(cs.from), b = c.w2s(cs.to);
    for (int i = 1; i <= 4; ++i) move_to(c, a + (b - a) * (i / 4.0));
    ASSERT_TRUE(c._drag) << cs.name;
    EXPECT_EQ(c._drag->kind, cs.name);
    EXPECT_TRUE(c._undo.size() == undo0) << cs.name << ": no step while dragging";
    EXPECT_TRUE(cs.moved()) << cs.name;
    QTest::mouseRelease(&c, Qt::LeftButton, {}, b.toPoint());
    EXPECT_EQ(c._undo.size(), undo0 + 1) << cs.name;
    EXPECT_EQ(changed.count(), changed0 + 1) << cs.name;
    EXPECT_FALSE(c._drag) << cs.name;
  }
  // Moved and brought back: no step.
  const size_t undo0 = c._undo.size();
  // The first case left the item's centre exactly here. Going 400 away and back gives a plan equal
  // to the one at the press, so the release must not add a step that undoes nothing.
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({2500, 1800}).toPoint());
  move_to(c, c.w2s({2900, 1800}));
  move_to(c, c.w2s({2500, 1800}));
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({2500, 1800}).toPoint());
  EXPECT_EQ(c._undo.size(), undo0);

  // The underlay follows the pointer; its scale and turn stay.
  project.bg() = Value{{"x", 10.0}, {"y", 20.0}, {"rot", 5.0}, {"mpp", 2.0}};
  // The drag is armed by hand. The new origin is the old one plus the pointer's travel from the
  // grab point: 10 + 1000 = 1010 and 20 - 500 = -480.
  c._pending_drag = C::DragState{.kind = "bg_move", .start = c._snapshot(), .grab = G::Point{0, 0}};
  c._pending_drag->base_bg = G::Point{10, 20};
  c._press_pos = c.w2s({0, 0});
  move_to(c, c.w2s({1000, -500}));
  EXPECT_NEAR(orvu::get(project.bg(), "x").get<double>(), 1010.0, 1e-6);
  EXPECT_NEAR(orvu::get(project.bg(), "y").get<double>(), -480.0, 1e-6);
  EXPECT_EQ(orvu::get(project.bg(), "rot"), 5.0);
}

TEST_F(CanvasDrag, PressBecomesDragOnlyAfterFourPixels) {
  C::Canvas& c = *canvas;
  const QPointF p0 = c.w2s({2000, 1500});
  QTest::mousePress(&c, Qt::LeftButton, {}, p0.toPoint());
  c.hover.reset();
  // The threshold is tested on each axis, not on the distance: this move is almost 5 pixels long,
  // yet neither axis reaches 4. The next one has 4 on x alone and starts the drag.
  move_to(c, p0 + QPointF(3.5, -3.5));
  EXPECT_FALSE(c._drag);
  EXPECT_FALSE(c.hover);  // no hover update while pending
  EXPECT_EQ(c._find_furn("f2")->cx.value(), 2000.0);
  move_to(c, p0 + QPointF(4, 0));
  ASSERT_TRUE(c._drag);
  // The item's centre goes to the pointer, no grab offset.
  EXPECT_NEAR(c._find_furn("f2")->cx.value(), c.s2w(p0 + QPointF(4, 0)).x, 1e-9);
}

TEST_F(CanvasDrag, PansFollowFromPressOrArming) {
  C::Canvas& c = *canvas;
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  const QPointF p0(50, 50);
  const double ox = c.ox;
  QTest::mousePress(&c, Qt::RightButton, {}, p0.toPoint());
  // A right press gives a live pan at once, with no pending stage. It carries the mark to cancel
  // the selection, which a pan that has moved must not act on.
  EXPECT_TRUE(c._drag->cancel_sel);
  move_to(c, p0 + QPointF(10, 0));
  EXPECT_EQ(c.ox, ox + 10);
  EXPECT_TRUE(c._drag->moved);
  QTest::mouseRelease(&c, Qt::RightButton, {}, (p0 + QPointF(10, 0)).toPoint());
  EXPECT_TRUE(c.selection);  // a right drag keeps the selection
  EXPECT_FALSE(c._drag);
}

TEST_F(CanvasDrag, GroupStopsWholeAtWallsGatesMoveFreely) {
  C::Canvas& c = *canvas;
  auto f2 = c._find_furn("f2");
  f2->group = "g";
  auto chair = item("ch", 2000, 1000, 400, 400);
  chair->group = "g";
  project.furnitures().push_back(chair);
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({2000, 1500}).toPoint());
  // The press records the start position of both members, and each step works from these. With the
  // item at 1300 the chair, 500 above it, is at 800.
  ASSERT_EQ(c._pending_drag->base_group.size(), 2u);
  move_to(c, c.w2s({2000, 1400}));
  move_to(c, c.w2s({2000, 1300}));
  EXPECT_NEAR(chair->cy.value(), 800.0, 1e-9);
  move_to(c, c.w2s({2000, 500}));  // the chair would enter the top wall
  // At 500 the item itself would still be clear, but the chair would be at 0, inside the wall.
  // Neither moves, so the group keeps its spacing and stays at the last place that was free for
  // both.
  EXPECT_NEAR(f2->cy.value(), 1300.0, 1e-9);
  EXPECT_NEAR(chair->cy.value(), 800.0, 1e-9);
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({2000, 500}).toPoint());

  // The model registry is shared by the whole process, so it is emptied before and after use to
  // keep the gate out of other tests.
  D::reset_model_registry();
  D::_store_model("lib_gate_3000",
                  Value{{"name", "门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}, {"d", 300.0}});
  auto gate = item("gt", 2000, 2400, 600, 200);
  gate->key = "lib_gate_3000";
  project.furnitures().push_back(gate);
  c.selection.reset();
  // Ends on the bottom wall, where the group above was not allowed to go. The gate's category
  // lifts the stop at walls.
  drag(c, {2000, 2400}, {2000, 3000});
  EXPECT_NEAR(gate->cy.value(), 3000.0, 1e-9);  // on the bottom wall's body
  D::reset_model_registry();
}

TEST_F(CanvasDrag, PlantsStayInGroundHoles) {
  C::Canvas& c = *canvas;
  D::reset_model_registry();
  D::_store_model("lib_tree",
                  Value{{"name", "树"}, {"cat", "庭院绿植"}, {"kind", "model"}, {"w", 400.0}, {"d", 400.0}});
  project.furnitures().clear();
  auto tree = item("tr", 1000, 1500, 200, 200);
  tree->key = "lib_tree";
  tree->attrs = Value{{"hole", "h1"}};
  project.furnitures().push_back(tree);  // listed first: on top of its hole
  // The holes are 800 wide about x = 1000 and x = 3000, so the ground between 1400 and 2600
  // belongs to neither.
  for (const auto& [uid, x] : {std::pair{"h1", 1000.0}, std::pair{"h2", 3000.0}}) {
    auto h = item(uid, x, 1500, 800, 800);
    h->key = "hole_circle";
    project.furnitures().push_back(h);
  }
  c.hide_furn = false;
  // Out of every hole: status, no move; into the other hole: moved there.
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({1050, 1500}).toPoint());
  ASSERT_EQ(c._pending_drag->kind, "move_furn");
  // A plant keeps the offset of its grab: pressed at 1050 with its centre at 1000, it lands on
  // 3000 when the pointer is at 3050.
  EXPECT_EQ(*c._pending_drag->grab_off, (G::Point{50, 0}));
  move_to(c, c.w2s({2050, 2600}));
  EXPECT_EQ(tree->cx.value(), 1000.0);
  EXPECT_EQ(c._last_status, QStringLiteral("庭院绿植只能栽种在地孔里（松手会退回原来的位置）"));
  move_to(c, c.w2s({3050, 1500}));
  EXPECT_NEAR(tree->cx.value(), 3000.0, 1e-9);
  // The move also ties the plant to its new hole; the position alone would leave it recorded in
  // h1.
  EXPECT_EQ(orvu::get(tree->attrs, "hole"), "h2");
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({3050, 1500}).toPoint());
  D::reset_model_registry();
}

TEST_F(CanvasDrag, FreeMarkerNearAWallBecomesAnOpening) {
  C::Canvas& c = *canvas;
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({1000, 1200}).toPoint());
  move_to(c, c.w2s({1000, 900}));
  EXPECT_NEAR(c._find_free("fp")->cy.value(), 900.0, 1e-9);
  move_to(c, c.w2s({1500, 250}));  // 150 from wT's line
  // The conversion happens during the drag: the marker is removed and wT has a second opening
  // beside oT. Later moves find no marker with that uid and must change nothing.
  EXPECT_FALSE(c._find_free("fp"));
  ASSERT_EQ(c._find_wall("wT")->openings.size(), 2u);
  move_to(c, c.w2s({1500, 1000}));  // nothing left to move
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({1500, 1000}).toPoint());
  // The move and the conversion share the one snapshot from the press, so a single undo brings the
  // marker back.
  EXPECT_EQ(c._undo.size(), 1u);
  c.undo();
  EXPECT_TRUE(c._find_free("fp"));
}

TEST_F(CanvasDrag, OpeningsStayOnTheirWall) {
  C::Canvas& c = *canvas;
  c._pending_drag.reset();
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({3000, 0}).toPoint());
  move_to(c, c.w2s({-2000, 0}));
  EXPECT_EQ(c._find_op("wT", "oT")->s.value(), 0.0);
  move_to(c, c.w2s({9000, 0}));
  // The near edge is held between 0 and the wall length less the width, here 4000 - 900 = 3100.
  EXPECT_EQ(c._find_op("wT", "oT")->s.value(), 4000.0 - 900.0);
  c._find_op("wT", "oT")->width = 5000;
  move_to(c, c.w2s({2000, 0}));
  // An opening wider than its wall has an upper limit below zero, 4000 - 5000 = -1000. The lower
  // limit wins and the opening starts at 0.
  EXPECT_EQ(c._find_op("wT", "oT")->s.value(), 0.0);
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({2000, 0}).toPoint());
}

// An opening of an arc wall follows the pointer along the arc, not along
// the chord's projection.
TEST(CanvasDragArc, OpeningFollowsTheArc) {
  M::Project project;
  auto w = std::make_shared<M::Wall>();
  w->uid = "a";
  w->x1 = 0;
  w->y1 = 0;
  w->x2 = 4000;
  w->y2 = 0;
  w->arc = 1500.0;
  w->openings.push_back(window("o", 100, 600));
  project.walls().push_back(w);
  C::Canvas c(project);
  c.resize(800, 600);
  c.k = 0.1;
  const double L = w->length();
  for (const double frac : {0.2, 0.4, 0.75}) {
    // The step is called directly, so no press, hit test or pixel rounding affects the result. The
    // pointer is placed on the arc at a known length from the start, and s must equal that length
    // within 1 mm.
    C::DragState dr{.kind = "op_move", .start = c._snapshot(), .uid = "a", .op_uid = "o"};
    c._drag_step(dr, {}, w->point(frac * L));
    EXPECT_NEAR(w->openings[0]->s.value(), frac * L, 1.0) << frac;
  }
  c._regen_timer->stop();
}

// With the fixed end off the grid (a 180 wall's line lies 90 off it), a
// locked drag keeps the wall square instead of taking the grid's y.
TEST(CanvasDragWall, LockedEndKeepsTheFixedAxis) {
  M::Project project;
  auto w = std::make_shared<M::Wall>();
  w->uid = "w";
  w->x1 = 0;
  w->y1 = 90;
  w->x2 = 3000;
  w->y2 = 90;
  w->thick = 180;
  project.walls().push_back(w);
  C::Canvas c(project);
  c.resize(800, 600);
  // The end numbered 1 is the one dragged; the other stays fixed and supplies the axis.
  C::DragState dr{.kind = "wall_ep", .start = c._snapshot(), .uid = "w", .which = 1};
  // From the fixed end this pointer is 4020 along and only 50 aside, close enough to level to
  // lock. The length still goes to the grid, 4000, while y is copied from the fixed end, 90.
  c._drag_step(dr, {}, {4020, 140});
  EXPECT_EQ(w->p2(), (G::Point{4000, 90}));
  EXPECT_TRUE(dr.snapped);
  EXPECT_EQ(*dr.endpoint_pos, (G::Point{4000, 90}));
  // Not locked (the direction is far from an axis): the grid point as it is.
  c._drag_step(dr, {}, {4020, 1040});
  EXPECT_EQ(w->p2(), (G::Point{4000, 1000}));
  EXPECT_FALSE(dr.snapped);
  // A vertical lock keeps the fixed end's x.
  w->x1 = 55;
  // Here the pointer is 15 aside over a height of 2890, so x stays at 55 and only y is taken from
  // the grid, 3000.
  c._drag_step(dr, {}, {70, 2980});
  EXPECT_EQ(w->p2(), (G::Point{55, 3000}));
  c._regen_timer->stop();
}

TEST_F(CanvasDrag, WallMoveStopsAtParallelWall) {
  C::Canvas& c = *canvas;
  project.walls().push_back(cwall(1000, 3000, 1000, 1000, "wm"));  // 1000 from wL
  c._pending_drag.reset();
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s({1000, 2000}).toPoint());
  ASSERT_EQ(c._pending_drag->kind, "wall_move");
  move_to(c, c.w2s({600, 2000}));
  // The pointer also drifts by 10 along the wall. The wall must stop short of wL and still stay
  // upright, so both ends are compared for an equal x.
  move_to(c, c.w2s({100, 2010}));  // would overlap wL
  ASSERT_TRUE(c._drag);
  EXPECT_TRUE(c._drag->snapped);
  const auto wm = c._find_wall("wm");
  EXPECT_EQ(wm->x1.value(), wm->x2.value());  // square: the axis lock held
  // The wall's body can lie to one side of its line, so its left face is the smaller of the line
  // and the line less the thickness. It may not pass x = 100, with half a millimetre of slack.
  const double left_face = std::min(wm->x1.value(), wm->x1.value() - wm->thick.value());
  EXPECT_GE(left_face, 100.0 - 0.5);
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({100, 2010}).toPoint());
}

TEST_F(CanvasDrag, HoverAndGhost) {
  C::Canvas& c = *canvas;
  const QPointF p = c.w2s({2000, 1500});
  move_to(c, p);
  ASSERT_TRUE(c.hover);
  EXPECT_EQ(c.hover->uid, "f2");
  // Under 2 px on both axes nothing is tested again.
  project.furnitures().clear();
  // The item is already gone, so a hover that still names it proves that no hit test ran. Two
  // pixels on one axis are enough to run it, and then the room is found.
  move_to(c, p + QPointF(1.5, 1.5));
  EXPECT_TRUE(c.hover);
  move_to(c, p + QPointF(2, 0));
  EXPECT_EQ(c.hover->kind, "room");

  c.set_mode(C::WALL);
  move_to(c, p + QPointF(7, 7));
  EXPECT_FALSE(c.hover);
  // The ghost is the plain world point under the pointer, not a snapped one.
  EXPECT_EQ(*c.ghost, c.s2w(p + QPointF(7, 7)));
  c.pending_part = "door";
  // A pending part turns hover on again in a drawing mode, but only for walls close to the
  // pointer; in the middle of the room it finds none.
  move_to(c, c.w2s({2000, 250}));
  ASSERT_TRUE(c.hover);
  EXPECT_EQ(c.hover->uid, "wT");
  move_to(c, c.w2s({2000, 1500}));
  EXPECT_FALSE(c.hover);
}

// A wall drag on a small plan, its steps regenerated and painted as the window
// does, runs on the calling thread alone: the worker pool is never woken.
TEST(CanvasDragSmallPlan, RunsWithoutThePool) {
  M::Project p;
  const int side = orvu::test::wall_grid(p, 100);
  // The joints are split before the drag, so that the regenerations below work on a network that
  // is already connected.
  p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
  C::Canvas c(p);
  c.resize(800, 600);
  c.k = 0.05;
  c.ox = 50;
  c.oy = 50;
  // The first paint comes before the counter is read, so its work is not charged to the drag.
  c.repaint();
  // Half way along a wall that runs along y, near the middle of the grid and away from the joints,
  // so the press takes the wall as a whole.
  const G::Point at{3000.0 * (side / 2), 3000.0 * (side / 2) + 1500.0};
  const std::size_t before = orvu::parallel::pool_calls();
  QTest::mousePress(&c, Qt::LeftButton, {}, c.w2s(at).toPoint());
  for (int i = 1; i <= 6; ++i) {
    // A step of 50 mm is 2.5 pixels at this scale, so the drag goes live at the second move, with
    // 5 pixels.
    move_to(c, c.w2s({at.x + 50.0 * i, at.y}));
    // Called by hand in place of waiting for the timer, so that each step has its own regeneration
    // and paint.
    c._regen_topology();
    c.repaint();
  }
  // Guards the count below: if no wall had been dragged, an idle pool would mean nothing. The
  // check for rooms at the end serves the same purpose.
  ASSERT_TRUE(c._drag && c._drag->kind == "wall_move");
  QTest::mouseRelease(&c, Qt::LeftButton, {}, c.w2s({at.x + 300.0, at.y}).toPoint());
  c.repaint();
  EXPECT_EQ(orvu::parallel::pool_calls(), before);
  EXPECT_FALSE(p.rooms().empty());
}
