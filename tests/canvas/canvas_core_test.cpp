// Construction, tool modes and the status line, snapshot undo, regeneration.

#include "canvas_fixture.h"

#include "models/room.h"

#include <QTimer>
#include <QtTest/QTest>

#include <string>
#include <vector>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

// The normal is the direction turned a quarter, (-dy, dx) over the length: (0, 10) gives (-1, 0).
// Points that coincide, or lie only 1e-10 apart, have no usable direction and give (0, 1) in place
// of a division by almost nothing.
TEST(CanvasFree, UnitNormalAndKv) {
  struct {
    G::Point a, b, want;
  } cases[] = {{{0, 0}, {0, 0}, {0, 1}},
               {{5, 5}, {5 + 1e-10, 5}, {0, 1}},
               {{0, 0}, {10, 0}, {0, 1}},
               {{0, 0}, {0, 10}, {-1, 0}}};
  for (const auto& c : cases) {
    const auto n = C::_unit_normal(c.a, c.b);
    EXPECT_DOUBLE_EQ(n.x, c.want.x);
    EXPECT_DOUBLE_EQ(n.y, c.want.y);
  }
  EXPECT_TRUE(C::_kv(Value()).empty());
  EXPECT_TRUE(C::_kv(Value::object()).empty());
  Value ab = {{"b", "x"}, {"a", 1}};
  Value ba = {{"a", 1}, {"b", "x"}};
  // Keys come out sorted and values as text, so two records that differ only in insertion order
  // get equal signatures.
  const C::KvSig want{{"a", "1"}, {"b", "x"}};
  EXPECT_EQ(C::_kv(ab), want);
  EXPECT_EQ(C::_kv(ba), want);
}

// The two intervals matter to the timer tests below, which wait 120 ms for the 60 ms regeneration
// timer and 400 ms for the 350 ms underlay timer.
TEST_F(CanvasTest, ConstructedState) {
  C::Canvas c(project);
  EXPECT_EQ(c.mode, "select");
  EXPECT_FALSE(c.selection);
  EXPECT_TRUE(c._undo.empty() && c._redo.empty());
  EXPECT_EQ(c.k, 0.1);
  EXPECT_EQ(c.ox, 40.0);
  EXPECT_EQ(c.oy, 40.0);
  EXPECT_EQ(&c.project, &project);
  EXPECT_TRUE(c._bg_evt->isSingleShot());
  EXPECT_EQ(c._bg_evt->interval(), 350);
  EXPECT_TRUE(c._regen_timer->isSingleShot());
  EXPECT_EQ(c._regen_timer->interval(), 60);
  EXPECT_TRUE(c.hasMouseTracking());
  EXPECT_EQ(c.focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(c.minimumSize(), QSize(300, 220));
}

// ---- modes and status ------------------------------------------------------

TEST_F(CanvasTest, SetModeEmitsHelpTextThenMode) {
  std::vector<std::string> log;
  // Both signals write to one log, because the order between them is what is tested. The first
  // four characters are enough to recognise the help text.
  QObject::connect(canvas.get(), &C::Canvas::status_changed,
                   [&](const QString& s) { log.push_back("status:" + s.left(4).toStdString()); });
  QObject::connect(canvas.get(), &C::Canvas::mode_changed,
                   [&](const QString& s) { log.push_back("mode:" + s.toStdString()); });
  canvas->set_mode(C::MEASURE);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "status:测量 ·");
  EXPECT_EQ(log[1], "mode:measure");
  EXPECT_EQ(canvas->_last_status, C::tool_help(C::MEASURE));
  EXPECT_TRUE(canvas->_last_status.startsWith(QStringLiteral("测量 · 单击起点再单击终点显示距离")));

  for (auto m : {C::SELECT, C::WALL, C::RECT, C::ARC, C::MEASURE, C::POLY, C::TEXT, C::DIM, C::BG, C::PICK}) {
    canvas->set_mode(m);
    EXPECT_FALSE(canvas->_last_status.isEmpty()) << m;
  }
  // An unknown mode is accepted as it is. It has no help text, so the status line is emptied and
  // does not keep the help of the previous tool.
  canvas->set_mode("nonsense");
  EXPECT_EQ(canvas->_last_status, QString());
  EXPECT_EQ(canvas->mode, "nonsense");
}

TEST_F(CanvasTest, SetModeClearsScratchKeepsWhatItShould) {
  C::Canvas& c = *canvas;
  // Calibration survives only a switch to BG; the pick tool only to PICK.
  c.bg_cal_on = true;
  c.bg_cal = {{1, 2}};
  c.set_mode(C::BG);
  EXPECT_TRUE(c.bg_cal_on);
  EXPECT_EQ(c.bg_cal.size(), 1u);
  c.pick_tool = "wall";
  c.set_mode(C::PICK);
  EXPECT_EQ(c.pick_tool, "wall");
  EXPECT_FALSE(c.bg_cal_on);
  EXPECT_TRUE(c.bg_cal.empty());
  c.set_mode(C::SELECT);
  EXPECT_FALSE(c.pick_tool);

  // Arming an item leaves the mode at select, so the mode alone cannot tell that a placement is
  // pending. The second argument of set_mode keeps the armed item; without it even a switch to the
  // same mode drops it.
  c.place_furniture_mode("sofa", "m1");
  EXPECT_EQ(c.pending_furn, "sofa");
  EXPECT_EQ(c.pending_model, "m1");
  EXPECT_EQ(c.mode, "select");
  c.set_mode(C::SELECT, true);
  EXPECT_EQ(c.pending_furn, "sofa");
  c.set_mode(C::SELECT);  // same mode: still cleared
  EXPECT_FALSE(c.pending_furn);
  EXPECT_EQ(c.pending_model, "");

  // Scratch state of several kinds is filled in first, so that one switch shows which fields are
  // reset. The unfinished wall, the polygon reference and a press not yet turned into a drag go;
  // the selection and the pending width stay.
  c.building = G::Point{1, 1};
  c.poly_ref = C::WallPos{"wT", 100};
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  c.pending_part_w = 900;
  c._drag = C::DragState{.kind = "pan"};
  c._pending_drag = C::DragState{.kind = "move_furn"};
  c._press_pos = QPointF(1, 1);
  c.set_mode(C::WALL);
  EXPECT_FALSE(c.building);
  EXPECT_FALSE(c.poly_ref);
  EXPECT_TRUE(c.selection);
  EXPECT_EQ(c.pending_part_w, 900);
  EXPECT_TRUE(c._drag);  // a live drag goes on
  EXPECT_FALSE(c._pending_drag);
  EXPECT_FALSE(c._press_pos);
}

TEST_F(CanvasTest, RKeyCyclesPolygonShapes) {
  canvas->set_mode(C::POLY);
  std::vector<int> shapes;
  QObject::connect(canvas.get(), &C::Canvas::shape_changed, [&](int n) { shapes.push_back(n); });
  struct {
    int from, to;
  } cases[] = {{6, 8}, {8, 12}, {12, 0}, {0, 3}, {7, 4}};
  // The steps run 6, 8, 12, 0, 3. A count that the cycle skips, here 7, goes on to 4. The keys are
  // sent to the widget, so the key handler is tested together with the signal.
  for (const auto& c : cases) {
    canvas->poly_n = c.from;
    QTest::keyClick(canvas.get(), Qt::Key_R);
    EXPECT_EQ(canvas->poly_n, c.to) << c.from;
  }
  EXPECT_EQ(shapes, (std::vector<int>{8, 12, 0, 3, 4}));
}

// ---- undo and redo ---------------------------------------------------------

TEST_F(CanvasTest, UndoKeepsSixtyAndRedoIsClearedByPush) {
  C::Canvas& c = *canvas;
  // Each snapshot is taken after its rename, so the 61 pushes hold n0 to n60. The cap of 60 drops
  // the oldest, n0, and leaves n1 at the front.
  for (int i = 0; i < 61; ++i) {
    project.name = "n" + std::to_string(i);
    c._push();
  }
  ASSERT_EQ(c._undo.size(), 60u);
  EXPECT_EQ(c._undo.front()["name"], "n1");
  EXPECT_EQ(c._undo.back()["name"], "n60");

  int changed = 0;
  QObject::connect(&c, &C::Canvas::changed, [&] { ++changed; });
  // The newest snapshot equals the present plan, so the name stays n60. The step still moves one
  // entry from the undo list to the redo list and still emits changed.
  c.undo();
  EXPECT_EQ(project.name, "n60");
  EXPECT_EQ(c._undo.size(), 59u);
  EXPECT_EQ(c._redo.size(), 1u);
  c._push();
  EXPECT_TRUE(c._redo.empty());
  c.redo();  // nothing to redo
  EXPECT_EQ(changed, 1);

  // On a canvas with empty lists both commands must return without a signal, or listeners would
  // refresh for nothing.
  C::Canvas fresh(project);
  int signals = 0;
  QObject::connect(&fresh, &C::Canvas::changed, [&] { ++signals; });
  QObject::connect(&fresh, &C::Canvas::selection_changed, [&] { ++signals; });
  fresh.undo();
  fresh.redo();
  EXPECT_EQ(signals, 0);
}

TEST_F(CanvasTest, UndoRedoRoundTripInPlace) {
  C::Canvas& c = *canvas;
  M::Project* const held = &project;  // what the main window and panels hold
  project.add_floor();
  // The snapshot is taken on storey 0 and the wall edited there; the switch to storey 1 comes
  // after. Undo must therefore bring back both the coordinate and the storey.
  project.set_cur(0);
  c._push();
  project.walls()[0]->x1 = 123.5;
  project.set_cur(1);
  const Value before_undo = project.to_dict(false);

  std::vector<std::string> order;
  // The log fixes the order of the signals: listeners hear that the plan changed before they hear
  // that the selection is gone.
  QObject::connect(&c, &C::Canvas::changed, [&] { order.push_back("changed"); });
  QObject::connect(&c, &C::Canvas::selection_changed, [&](std::optional<C::SelectionRef> s) {
    order.push_back(s ? "selection" : "selection:none");
  });
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  c._status(QStringLiteral("墙长 3600"));  // about the state the undo leaves
  c.undo();
  EXPECT_TRUE(c._last_status.isEmpty());
  EXPECT_EQ(&c.project, held);
  EXPECT_EQ(project.cur, 0);  // the storey current at the snapshot
  EXPECT_NE(project.walls()[0]->x1.value(), 123.5);
  EXPECT_FALSE(c.selection);
  EXPECT_EQ(order, (std::vector<std::string>{"changed", "selection:none"}));

  c.redo();
  // Redo returns to the state that undo saved as it ran, so the edited coordinate and storey 1
  // both come back. No explicit push was made for that state.
  EXPECT_TRUE(M::value_eq(project.to_dict(false), before_undo));
  EXPECT_EQ(project.cur, 1);
}

TEST_F(CanvasTest, UidHeldStateResolvesToTheRestoredWalls) {
  C::Canvas& c = *canvas;
  c.hover = C::SelectionRef{.kind = "wall", .uid = "wT"};
  c._snap_wall = "wT";
  c._drag = C::DragState{.kind = "wall_move", .uid = "wT"};
  // Holding the old wall keeps its memory in use. A restored wall can then never get the same
  // address, and the pointer comparison below means what it says.
  const auto old = c._wall_by_uid("wT");
  c._push();
  old->y1 = -500.0;
  old->y2 = -500.0;
  c._regenerate();
  // This call also fills the cache of solids, so the later check that undo dropped it has
  // something to prove.
  EXPECT_TRUE(c._wall_solids().solids.count("wT"));
  c.undo();

  const auto now = c._wall_by_uid(c.hover->uid);
  ASSERT_TRUE(now);
  EXPECT_NE(now, old);  // the old object no longer belongs to the plan
  EXPECT_EQ(now, c._wall_by_uid(*c._snap_wall));
  EXPECT_EQ(now, c._wall_by_uid(c._drag->uid));
  EXPECT_NE(now->y1.value(), -500.0);
  // The wall solids are computed from the restored walls.
  EXPECT_FALSE(c._solid_cache);
  EXPECT_EQ(c._wall_solids().walls.front(), project.walls().front());
  EXPECT_TRUE(c._drag);  // restore leaves a drag as it is
}

TEST_F(CanvasTest, UnreadableSnapshotLeavesEverythingAsItWas) {
  C::Canvas& c = *canvas;
  Value bad = c._snapshot();
  // A coordinate holding text makes the snapshot unreadable. It is pushed as given, so the failure
  // comes only when undo tries to restore it.
  bad["floors"] = Value::array({Value{{"walls", Value::array({Value{{"x1", "oops"}}})}}});
  c._push(bad);
  const Value now = c._snapshot();
  int changed = 0;
  QObject::connect(&c, &C::Canvas::changed, [&] { ++changed; });
  ::testing::internal::CaptureStderr();
  c.undo();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(err.empty());
  // The failed step stays in the undo list and nothing enters the redo list. No changed signal
  // goes out, and the plan still equals the snapshot taken just before.
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_TRUE(c._redo.empty());
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(M::value_eq(c._snapshot(), now));
}

// ---- regeneration ----------------------------------------------------------

namespace {
// A canvas whose attachment sync can be made to fail. Regeneration reaches the override through
// the virtual call; calls counts each attempt, including those that throw, and fail chooses
// between throwing and returning 0.
class FailingSync : public C::Canvas {
 public:
  using C::Canvas::Canvas;
  int calls = 0;
  bool fail = true;

 protected:
  int _sync_attached() override {
    ++calls;
    if (fail) throw std::runtime_error("host record broken");
    return 0;
  }
};
}  // namespace

TEST_F(CanvasTest, RegenerateReportsSyncFailureAndStillRebuildsRooms) {
  FailingSync c(project);
  ASSERT_EQ(project.rooms().size(), 1u);
  // A second room beside the first.
  for (const auto& w : rect_walls(4000, 0, 7000, 3000, "v")) project.walls().push_back(w);
  // Fills the cache first; otherwise finding it empty after the failed sync would prove nothing.
  c._wall_solids();
  ::testing::internal::CaptureStderr();
  c._regenerate();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("host record broken"), std::string::npos);
  EXPECT_FALSE(c._solid_cache);
  // The flag is read before the room list, so the rebuild is known to come from _regenerate and
  // not from this test asking for rooms.
  EXPECT_FALSE(project._rooms_dirty());  // rebuilt at once
  EXPECT_GE(project._rooms().size(), 2u);
}

TEST_F(CanvasTest, ScheduledRegenRunsOnceAndJoinsWallsWhenIdle) {
  FailingSync c(project);
  c.fail = false;
  // A wall ending on the middle of the bottom wall: the repair splits the bottom wall.
  project.walls().push_back(cwall(2000, 3000, 2000, 1500, "wm"));
  // Counted with the new wall already in the plan, so any growth comes from the repair splitting a
  // wall.
  const size_t before = project.walls().size();
  c._schedule_regen();
  QTest::qWait(10);
  c._schedule_regen();  // the running timer is not restarted
  EXPECT_TRUE(c._regen_timer->isActive());
  QTest::qWait(120);
  EXPECT_EQ(c.calls, 1);
  EXPECT_GT(project.walls().size(), before);
  bool fresh_uid = false;
  // None of the walls put in by hand has a uid starting with w10, so a match is a piece that the
  // repair created and named.
  for (const auto& w : project.walls()) fresh_uid = fresh_uid || w->uid.rfind("w10", 0) == 0;
  EXPECT_TRUE(fresh_uid);

  // With a drag live the slot only regenerates: the network stays as dragged.
  const size_t n = project.walls().size();
  // This wall also starts on another wall, so an idle canvas would have a joint to split. A count
  // of exactly n + 1 shows that only the wall added here is new, while calls rises to 2 because
  // the sync still runs.
  project.walls().push_back(cwall(1000, 0, 1000, 1000, "wn"));
  c._drag = C::DragState{.kind = "wall_ep"};
  c._regen_topology();
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(project.walls().size(), n + 1);
}

TEST_F(CanvasTest, UnderlayBurstGivesOneChanged) {
  project.bg() = Value{{"path", "x.png"}, {"w", 100}, {"h", 50}};
  int changed = 0;
  QObject::connect(canvas.get(), &C::Canvas::changed, [&] { ++changed; });
  canvas->bg_touch();
  // The last argument marks the change as live, which defers changed to the shared timer. Three
  // touches in a row therefore end in one signal, seen after 400 ms.
  canvas->bg_scale(2.0, std::nullopt, true);
  canvas->bg_touch();
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(canvas->_bg_evt->isActive());
  QTest::qWait(400);
  EXPECT_EQ(changed, 1);
  canvas->bg_scale(2.0);  // not live: at once
  EXPECT_EQ(changed, 2);
}

// A highlight before the storey's solids are cached solves only the walls near
// the wall, to the outline the storey's solve gives.
TEST_F(CanvasTest, OneWallsOutlineWithoutTheCacheIsTheCachedOne) {
  C::Canvas& c = *canvas;
  for (const auto& w : project.walls()) {
    // Reset for each wall, since the call to _wall_solids further down fills the cache again.
    // Without the reset only the first wall would take the uncached path.
    c._solid_cache.reset();
    const G::Ring alone = c._wall_solid_of(w);
    EXPECT_FALSE(c._solid_cache) << w->uid;
    ASSERT_TRUE(c._wall_solids().solids.count(w->uid)) << w->uid;
    EXPECT_EQ(alone, c._wall_solids().solids.at(w->uid)) << w->uid;
    // With the cache now present, the same call takes the other path and must give an identical
    // outline, or a highlight would jump once the storey is solved.
    EXPECT_EQ(c._wall_solid_of(w), alone) << w->uid;
  }
  EXPECT_TRUE(c._wall_solid_of(nullptr).empty());
}
