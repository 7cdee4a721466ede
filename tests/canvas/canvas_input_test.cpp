// Presses that become drags, drag release and undo, click cycling through
// stacked items, driven with real mouse events.

#include "canvas_fixture.h"

#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

namespace {

QPoint at(C::Canvas& c, const G::Point& w) { return c.w2s(w).toPoint(); }

void move_to(C::Canvas& c, QPointF pos) {
  QMouseEvent e(QEvent::MouseMove, pos, c.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&c, &e);
}

void dbl_click(C::Canvas& c, QPointF pos) {
  QMouseEvent e(QEvent::MouseButtonDblClick, pos, c.mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(&c, &e);
}

}  // namespace

TEST_F(CanvasTest, PressBecomesDragAfterFourPixelsOnOneAxis) {
  C::Canvas& c = *canvas;
  const QPoint p0 = at(c, {2000, 50});
  QTest::mousePress(&c, Qt::LeftButton, {}, p0);
  ASSERT_TRUE(c._pending_drag);
  EXPECT_EQ(c._pending_drag->kind, "move_furn");
  EXPECT_TRUE(c._pending_drag->start);
  move_to(c, p0 + QPointF(3, 3));
  EXPECT_FALSE(c._drag);
  EXPECT_TRUE(c._pending_drag);
  move_to(c, p0 + QPointF(3.9, -3.9));
  EXPECT_FALSE(c._drag);
  move_to(c, p0 + QPointF(0, 4.0));
  ASSERT_TRUE(c._drag);
  EXPECT_FALSE(c._pending_drag);
  // Armed again while live: answers true and keeps what is pending.
  c._pending_drag = C::DragState{.kind = "pan"};
  EXPECT_TRUE(c._arm_drag(p0));
  EXPECT_TRUE(c._pending_drag);
  c._pending_drag.reset();
  c._drag.reset();
  c._press_pos.reset();
  EXPECT_FALSE(c._arm_drag(p0 + QPointF(50, 50)));
}

TEST_F(CanvasTest, ReleaseWithUnchangedPlanPushesNothing) {
  C::Canvas& c = *canvas;
  auto f = project.furnitures()[0];
  f->cy = 1500;  // clear of the walls, which would push it out
  f->attrs = Value{{"a", 1}, {"b", 2.5}};
  int changed = 0;
  QObject::connect(&c, &C::Canvas::changed, [&] { ++changed; });
  const QPoint p0 = at(c, {2000, 1500});
  QTest::mousePress(&c, Qt::LeftButton, {}, p0);
  move_to(c, p0 + QPointF(30, 0));
  EXPECT_NE(f->cx.value(), 2000.0);
  move_to(c, p0);  // back where it was, now as 2000.0
  f->attrs = Value{{"b", 2.5}, {"a", 1.0}};
  QTest::mouseRelease(&c, Qt::LeftButton, {}, p0);
  EXPECT_FALSE(c._drag);
  EXPECT_FALSE(f->cx.is_int());
  EXPECT_EQ(f->cx.value(), 2000.0);
  EXPECT_TRUE(c._undo.empty());
  EXPECT_EQ(changed, 0);

  // A real move is one undo step.
  QTest::mousePress(&c, Qt::LeftButton, {}, p0);
  move_to(c, p0 + QPointF(50, 0));
  QTest::mouseRelease(&c, Qt::LeftButton, {}, p0 + QPoint(50, 0));
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_EQ(changed, 1);
  EXPECT_NEAR(c._furn_by_uid("f1")->cx.value(), 2500.0, 1e-9);
  c.undo();
  EXPECT_EQ(c._furn_by_uid("f1")->cx.value(), 2000.0);
}

TEST_F(CanvasTest, WallDragRejoinsNetworkOnRelease) {
  C::Canvas& c = *canvas;
  project.furnitures().clear();
  project.walls().push_back(cwall(2000, 3000, 2000, 1500, "wm"));  // ends on the bottom wall
  const QPoint p0 = at(c, {2000, 2200});  // the body, away from both ends
  QTest::mousePress(&c, Qt::LeftButton, {}, p0);
  ASSERT_TRUE(c._pending_drag);
  ASSERT_EQ(c._pending_drag->kind, "wall_move");
  ASSERT_EQ(c._pending_drag->uid, "wm");
  const size_t before = project.walls().size();
  move_to(c, p0 + QPointF(10, 0));
  EXPECT_TRUE(c._regen_timer->isActive());
  EXPECT_EQ(project.walls().size(), before);  // not repaired while dragging
  QTest::mouseRelease(&c, Qt::LeftButton, {}, p0 + QPoint(10, 0));
  EXPECT_FALSE(c._regen_timer->isActive());
  EXPECT_GT(project.walls().size(), before);  // the bottom wall split at the joint
  EXPECT_EQ(c._undo.size(), 1u);
  const auto moved = c._wall_by_uid("wm");
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->axis()[0].x, 2100, 1e-6);
}

TEST_F(CanvasTest, PanFollowsFromTheArmingPointInRotatedView) {
  C::Canvas& c = *canvas;
  c.view_rot = 90;
  const QPoint p0 = at(c, {-2000, -2000});  // empty space
  QTest::mousePress(&c, Qt::LeftButton, {}, p0);
  ASSERT_TRUE(c._pending_drag);
  EXPECT_EQ(c._pending_drag->kind, "pan");
  const double ox = c.ox, oy = c.oy;
  move_to(c, p0 + QPointF(5, 0));
  EXPECT_EQ(c.ox, ox);
  EXPECT_EQ(c.oy, oy);
  move_to(c, p0 + QPointF(15, 0));
  // 10 px to the right on screen is 10 px against the rotated pan axes.
  EXPECT_NEAR(c.ox, ox, 1e-9);
  EXPECT_NEAR(c.oy, oy - 10, 1e-9);
  EXPECT_TRUE(c._user_view);
  QTest::mouseRelease(&c, Qt::LeftButton, {}, p0 + QPoint(15, 0));
  EXPECT_FALSE(c._drag);
  EXPECT_TRUE(c._undo.empty());
}

TEST_F(CanvasTest, ClickCyclingWalksStackAndWraps) {
  C::Canvas& c = *canvas;
  const QPoint p = at(c, {2000, 150});  // the item's part inside the room, beside the wall
  const auto kinds = [&] {
    std::vector<std::string> out;
    for (const auto& h : c._hits_all(c.s2w(p))) out.push_back(h.ref.kind);
    return out;
  }();
  ASSERT_EQ(kinds, (std::vector<std::string>{"furniture", "wall", "room"}));

  std::vector<std::string> sel;
  auto click = [&] {
    QTest::mouseClick(&c, Qt::LeftButton, {}, p);
    sel.push_back(c.selection ? c.selection->kind : "none");
  };
  click();  // selects the top
  EXPECT_FALSE(c._cycle_on_click);
  click();
  EXPECT_EQ(c._last_status, QStringLiteral("点选循环：已改选这一处底下的墙（同一点再点继续切换，点别处恢复正常）"));
  click();
  click();
  click();
  EXPECT_EQ(sel, (std::vector<std::string>{"furniture", "wall", "room", "furniture", "wall"}));

  // A double click at the cycling spot does nothing, not even fit the view.
  c._user_view = true;
  const double k = c.k;
  dbl_click(c, p + QPointF(6, -7));
  EXPECT_EQ(c.k, k);
  EXPECT_EQ(c.selection->kind, "wall");
  EXPECT_FALSE(c._dbl_fit_at);

  // Elsewhere the selected wall is not under the pointer: a plain click.
  const QPoint inside = at(c, {2000, 1500});
  QTest::mouseClick(&c, Qt::LeftButton, {}, inside);
  EXPECT_EQ(c.selection->kind, "room");
  QTest::mouseClick(&c, Qt::LeftButton, {}, inside);  // one item there: never cycles
  EXPECT_EQ(c.selection->kind, "room");
}

TEST_F(CanvasTest, CycleSkipsWhenOriginLeftTheSpot) {
  C::Canvas& c = *canvas;
  const QPoint p = at(c, {2000, 50});
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  QTest::mousePress(&c, Qt::LeftButton, {}, p);
  EXPECT_TRUE(c._cycle_on_click);
  EXPECT_EQ(c.selection->kind, "furniture");  // the press shows the top item
  // Released elsewhere: the wall is not under the release point.
  QTest::mouseRelease(&c, Qt::LeftButton, {}, at(c, {2000, 1500}));
  EXPECT_EQ(c.selection->kind, "furniture");
  EXPECT_FALSE(c._cycle_on_click);
  EXPECT_FALSE(c._cycle_from);
}

TEST_F(CanvasTest, WheelZoomKeepsPointAndShiftTurns) {
  C::Canvas& c = *canvas;
  c.view_rot = 30;
  const QPointF pos(250, 180);
  const G::Point before = c.s2w(pos);
  QWheelEvent up(pos, c.mapToGlobal(pos), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                 false);
  QApplication::sendEvent(&c, &up);
  EXPECT_NEAR(c.k, 0.1 * std::pow(1.0015, 240), 1e-12);
  const G::Point after = c.s2w(pos);
  EXPECT_NEAR(after.x, before.x, 1e-6);
  EXPECT_NEAR(after.y, before.y, 1e-6);
  QWheelEvent turn(pos, c.mapToGlobal(pos), {}, QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&c, &turn);
  EXPECT_EQ(c.view_rot, 15.0);
  EXPECT_TRUE(c._user_view);
}

TEST_F(CanvasTest, UndoKeys) {
  C::Canvas& c = *canvas;
  c._push();
  project.name = "changed";
  QTest::keyClick(&c, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(project.name, "changed");
  QTest::keyClick(&c, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(project.name, "changed");
  QTest::keyClick(&c, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&c, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(project.name, "changed");
}
