// Release and double click, the wheel, the key commands, deleting the
// selection, and the dimension tool's point picking.

#include "tools_fixture.h"

#include "autogen/dining.h"
#include "models/records.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <limits>
#include <random>

using namespace orvu::testing;

namespace {

// Builds an item without adding it to the project, so each test decides when it joins the list and
// can keep the pointer to change fields later. An empty group means the item belongs to no set.
std::shared_ptr<M::FurnitureItem> furn(const std::string& uid, double cx, double cy, double w, double d,
                                       const std::string& key = "cabinet", const std::string& group = "") {
  auto f = std::make_shared<M::FurnitureItem>();
  f->uid = uid;
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  f->w = w;
  f->d = d;
  f->group = group;
  return f;
}

// One notch is a delta of 120, positive to enlarge and negative to shrink. The event carries no
// pixel delta, and sendEvent delivers it before returning, so the caller can check the canvas on
// the next line.
void wheel(C::Canvas& c, const QPointF& at, int delta, Qt::KeyboardModifiers mods = {}) {
  QWheelEvent e(at, c.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                false);
  QCoreApplication::sendEvent(&c, &e);
}

void key(C::Canvas& c, int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&c, Qt::Key(k), mods); }

}  // namespace

// The drag state is set by hand instead of by a mouse press, so the release handler is tested
// alone. It compares the plan with the snapshot in start, which is why each snapshot is taken
// before the item is edited.
TEST_F(ToolsTest, ReleaseMakesOneStepOnlyForAChange) {
  C::Canvas& c = *canvas;
  auto f = furn("f1", 1000, 1000, 2000, 900, "sofa");
  project.furnitures().push_back(f);
  QSignalSpy sel(&c, &C::Canvas::selection_changed);
  // Away and back: no step, the panel still refreshes.
  c._drag = C::DragState{.kind = "move_furn", .start = c._snapshot(), .uid = "f1"};
  // The item ends where the snapshot has it, so the release finds no difference even though the
  // field was written twice.
  f->cx = 1500;
  f->cx = 1000;
  QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(c._undo.empty());
  EXPECT_FALSE(c._drag);
  EXPECT_EQ(sel.count(), 1);
  // A copy dropped at (1234.7, -56.9): one step and the truncated position.
  c._drag = C::DragState{.kind = "move_furn", .start = c._snapshot(), .uid = "f1", .copy = true};
  // Fractions are cut toward zero in the message: 1234.7 reads 1234, not 1235, and -56.9 reads
  // -56, not -57.
  f->cx = 1234.7;
  f->cy = -56.9;
  QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_TRUE(c._last_status.contains(QStringLiteral("到 (1234, -56)（原件留在原处")));
  // A right click over a selection clears it; a right drag keeps it.
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "f1"};
  c._drag = C::DragState{.kind = "pan", .btn = Qt::RightButton, .cancel_sel = true, .moved = true};
  QTest::mouseRelease(&c, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(c.selection);
  // The same state without moved counts as a click. Both releases carry cancel_sel, so moved alone
  // decides whether the selection survives.
  c._drag = C::DragState{.kind = "pan", .btn = Qt::RightButton, .cancel_sel = true};
  QTest::mouseRelease(&c, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_FALSE(c.selection);
  EXPECT_EQ(c._last_status, QStringLiteral("已取消选中"));
}

// Wall b ends 1000 above a, and the drag takes that end to (2000, 0), halfway along a. The release
// cuts a there, so two walls become three: two halves of a, plus b.
TEST_F(ToolsTest, WallEndReleasedOnAFaceRejoinsAsOneStep) {
  C::Canvas& c = *canvas;
  add(cwall(0, 0, 4000, 0, "a"));
  add(cwall(2000, 2000, 2000, 1000, "b"));
  // The snapshot must come before y2 changes; taken afterwards, it would already hold the moved
  // end and undo could not put it back. Here which = 1 selects the second end, x2 and y2.
  c._drag = C::DragState{.kind = "wall_ep", .start = c._snapshot(), .uid = "b", .which = 1};
  c._find_wall("b")->y2 = 0.0;  // onto a's centre line
  QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(project.walls().size(), 3u);  // a cut where b meets it
  EXPECT_EQ(c._undo.size(), 1u);
  // One undo takes back the moved end and the cut together, since the release pushed them as a
  // single step.
  c.undo();
  EXPECT_EQ(project.walls().size(), 2u);
}

// The result depends on the mode: with a wall chain open the double click ends the chain, while in
// select mode over empty space it fits the view, which also turns a rotated view back to 0.
TEST_F(ToolsTest, DoubleClickEndsAChainOrFits) {
  C::Canvas& c = *canvas;
  c.set_mode(C::WALL);
  c.building = G::Point{0, 0};
  QTest::mouseDClick(&c, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(c.building);
  c.set_mode(C::SELECT);
  c.view_rot = 30;
  // Sent directly so that the canvas gets the double click alone, without the presses and releases
  // that QTest::mouseDClick adds around it.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(300, 300), c.mapToGlobal(QPointF(300, 300)),
                  Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&c, &dbl);
  EXPECT_EQ(c.view_rot, 0.0);
}

TEST_F(ToolsTest, WheelZoomsAboutThePointerAndTurnsTheView) {
  C::Canvas& c = *canvas;
  for (const double rot : {0.0, 30.0}) {
    c.k = 0.1;
    c.view_rot = rot;
    // The pointer position is computed after k and view_rot are set, so it lies exactly over
    // (1000, 2000). After the zoom the same pixel must still map to that point, with the view
    // turned or not.
    const QPointF at = c.w2s({1000, 2000});
    wheel(c, at, 120);
    // One notch multiplies the scale by 1.19706, from 0.1 to 0.119706, and the rotation has no
    // influence on it.
    EXPECT_NEAR(c.k, 0.119706, 1e-6);
    EXPECT_TRUE(near(c.s2w(at), {1000, 2000}, 1e-6));
  }
  c.view_rot = 0;
  // At a scale of 10 a further notch inwards changes nothing, so this is the upper limit.
  c.k = 10.0;
  wheel(c, {300, 300}, 120);
  EXPECT_EQ(c.k, 10.0);
  // With Shift a notch turns the view by 15 degrees and the angle wraps into one full turn: 0 - 15
  // gives 345.
  wheel(c, {300, 300}, -120, Qt::ShiftModifier);
  EXPECT_EQ(c.view_rot, 345.0);
  c.view_rot = 350;
  // Seven notches in one event count in full: 350 + 105 = 455, which wraps to 95.
  wheel(c, {300, 300}, 7 * 120, Qt::ShiftModifier);
  EXPECT_EQ(c.view_rot, 95.0);
}

// With something selected the wheel changes its size instead of the zoom. Each kind has its own
// step and limits: a fixed step for walls, openings and notes, a percentage for furniture.
TEST_F(ToolsTest, WheelSizesTheSelection) {
  C::Canvas& c = *canvas;
  auto w = ref_wall(0, 0, 1000, 0, "w");
  // The two wall heights differ by 200 and both must rise by 50, so a sloping top keeps its slope.
  w->height = 3000.0;
  w->h2 = 2800.0;
  w->openings = {opening("o", 700, 200)};
  add(w);
  const QPointF at(300, 300);
  c.selection = C::SelectionRef{.kind = "wall", .uid = "w"};
  wheel(c, at, 120);
  EXPECT_EQ(w->height.value(), 3050.0);
  EXPECT_EQ(w->h2.value(), 2850.0);
  EXPECT_EQ(c._last_status, QStringLiteral("墙高 3050mm（滚轮继续调，Ctrl 大步长；Ctrl+Z 可退回）"));
  // 6000 is the highest wall. A notch at the limit must neither push an empty undo step nor fall
  // through to zooming.
  w->height = 6000.0;
  const size_t steps = c._undo.size();
  const double k0 = c.k;
  wheel(c, at, 120);
  EXPECT_EQ(c._undo.size(), steps);
  EXPECT_EQ(c.k, k0);  // the wheel belonged to the wall

  // A wider opening stays on its wall.
  c.selection = C::SelectionRef{.kind = "opening", .wall_uid = "w", .op_uid = "o"};
  // Ctrl widens the opening by 200 in one notch, from 200 to 400. Starting at 700 it would then
  // end at 1100 on a wall 1000 long, so its start is pulled back to 600.
  wheel(c, at, 120, Qt::ControlModifier);
  EXPECT_EQ(w->openings[0]->width.value(), 400.0);
  EXPECT_EQ(w->openings[0]->s.value(), 600.0);

  auto sofa = furn("s", 3000, 3000, 2000, 900);
  auto road = furn("r", 3000, 6000, 6000, 3000, "road_straight");
  project.furnitures() = {sofa, road};
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "s"};
  // A notch scales both sides by 3 percent, keeping the proportions: 2000 becomes 2060 and 900
  // becomes 927.
  wheel(c, at, 120);
  EXPECT_NEAR(sofa->w->value(), 2060, 1e-9);
  EXPECT_NEAR(sofa->d->value(), 927, 1e-9);
  // Shrinking by 3 percent would make the width 198.85, so it stops at 200. The depth is still
  // scaled to 582, so the limit applies to each side separately and the proportions may change
  // there.
  sofa->w = 205.0;
  sofa->d = 600.0;
  wheel(c, at, -120);
  EXPECT_NEAR(sofa->w->value(), 200, 1e-9);
  EXPECT_NEAR(sofa->d->value(), 582, 1e-9);

  auto t = std::make_shared<M::TextNote>();
  t->uid = "t";
  // A note of size 0 goes to 350, the same value one notch gives the placement size in the next
  // test, and not to a bare step above zero.
  t->size = 0;
  project.texts().push_back(t);
  c.selection = C::SelectionRef{.kind = "text", .uid = "t"};
  const size_t before = c._undo.size();
  wheel(c, at, 120);
  EXPECT_EQ(t->size, 350.0);
  EXPECT_EQ(c._undo.size(), before + 1);
}

// While something is being placed, the wheel changes the pending size. That size is not yet part
// of the plan, so no notch here adds an undo step.
TEST_F(ToolsTest, WheelSizesWhatIsBeingPlaced) {
  C::Canvas& c = *canvas;
  c.mode = std::string(C::TEXT);
  wheel(c, {300, 300}, 120);
  EXPECT_EQ(c._text_size, 350.0);
  EXPECT_EQ(c._last_status, QStringLiteral("文字字高 350mm（滚轮继续调，Ctrl 大步长）"));
  // At 2000 for text, and at 3000 for the door below, a further notch leaves the size as it is.
  c._text_size = 2000;
  wheel(c, {300, 300}, 120);
  EXPECT_EQ(c._text_size, 2000.0);
  c.mode = std::string(C::SELECT);
  c.pending_part = "door";
  c.pending_part_w = 900.0;
  wheel(c, {300, 300}, 120);
  EXPECT_EQ(c.pending_part_w, 950.0);
  c.pending_part_w = 3000.0;
  wheel(c, {300, 300}, 120);
  EXPECT_EQ(c.pending_part_w, 3000.0);
  EXPECT_TRUE(c._undo.empty());
}

// The rectangle's four walls are one undo step, so a single Ctrl+Z removes them all. Ctrl+Shift+Z
// and Ctrl+Y both redo, and the walls they restore are needed for the selection further down.
TEST_F(ToolsTest, KeyCommands) {
  C::Canvas& c = *canvas;
  c._commit_rect({0, 0}, {3000, 3000});
  key(c, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(project.walls().empty());
  key(c, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(project.walls().size(), 4u);
  key(c, Qt::Key_Z, Qt::ControlModifier);
  key(c, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(project.walls().size(), 4u);

  // Escape works in stages: the first press drops the open chain and leaves the tool, the next
  // clears the selection, and a press with nothing left to cancel still reports itself.
  c.set_mode(C::WALL);
  c.building = G::Point{0, 0};
  key(c, Qt::Key_Escape);
  EXPECT_FALSE(c.building);
  EXPECT_EQ(c.mode, std::string(C::SELECT));
  EXPECT_EQ(c._last_status, QStringLiteral("已回到选择工具"));
  c.selection = C::SelectionRef{.kind = "wall", .uid = project.walls()[0]->uid};
  key(c, Qt::Key_Escape);
  EXPECT_EQ(c._last_status, QStringLiteral("已取消选中"));
  key(c, Qt::Key_Escape);
  EXPECT_EQ(c._last_status, QStringLiteral("已取消"));

  // R steps through a list of side counts and wraps round, with 0 as one of its entries, between
  // 12 and 3.
  c.set_mode(C::POLY);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    key(c, Qt::Key_R);
    seen.push_back(c.poly_n);
  }
  EXPECT_EQ(seen, (std::vector<int>{8, 12, 0, 3}));
  key(c, Qt::Key_7);
  key(c, Qt::Key_R);
  EXPECT_EQ(c.poly_n, 4);
  EXPECT_EQ(c._last_status, QStringLiteral("形状：正 4 边形 —— 再点一下定半径（点空白先定圆心）"));
  // Clearing the message first lets the empty string prove that the key 2 was ignored: no polygon
  // has two sides, so the count stays 4 and nothing is reported.
  c._last_status.clear();
  key(c, Qt::Key_2);
  EXPECT_EQ(c.poly_n, 4);
  EXPECT_TRUE(c._last_status.isEmpty());
}

// Each press changes one property of the door, first the hinge end and then the swing side, so
// four presses visit every combination and finish at hinge 1, opening inwards. Each press is its
// own undo step.
TEST_F(ToolsTest, RTurnsDoorsThroughFourSwingsAndNotesWhole) {
  C::Canvas& c = *canvas;
  auto w = ref_wall(0, 0, 4000, 0, "w");
  auto door = opening("d", 1000, 900);
  auto slide = opening("s", 2500, 900);
  slide->variant = "door_slide";
  w->openings = {door, slide};
  add(w);
  c.selection = C::SelectionRef{.kind = "opening", .wall_uid = "w", .op_uid = "d"};
  std::vector<std::pair<int, bool>> states;
  for (int i = 0; i < 4; ++i) {
    key(c, Qt::Key_R);
    states.emplace_back(door->hinge, door->outswing);
  }
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{-1, false}, {-1, true}, {1, true}, {1, false}}));
  EXPECT_EQ(c._undo.size(), 4u);
  EXPECT_EQ(c._last_status, QStringLiteral("门开向：内开 · 合页起点端（R 继续切换，共 4 个方向）"));
  c.selection = C::SelectionRef{.kind = "opening", .wall_uid = "w", .op_uid = "s"};
  // A sliding door has no swing to turn, so R must not add a step for it.
  key(c, Qt::Key_R);
  EXPECT_EQ(c._undo.size(), 4u);

  auto t = std::make_shared<M::TextNote>();
  t->uid = "t";
  // A negative angle is brought into range after the turn: -100 + 90 = -10, stored as 350.
  t->rot = -100;
  project.texts().push_back(t);
  c.selection = C::SelectionRef{.kind = "text", .uid = "t"};
  key(c, Qt::Key_R);
  EXPECT_EQ(t->rot, 350);
  // The note is still selected, but the item being placed takes the key. Its rotation is not plan
  // data, so the count stays at five: four door steps and one for the note.
  c.pending_furn = "cabinet";
  key(c, Qt::Key_R);
  EXPECT_EQ(c.furn_rot, 90.0);
  EXPECT_EQ(c._undo.size(), 5u);
}

// Deleting is not symmetric: a table takes the chairs of its group along, while a chair goes
// alone. The air item has no group, and refers to c0 only through its attribute.
TEST_F(ToolsTest, DeleteTakesADiningTableWithItsChairs) {
  C::Canvas& c = *canvas;
  project.furnitures().push_back(furn("tbl", 0, 0, 1200, 800, "lib_gen_dining_square", "g1"));
  for (int i = 0; i < 4; ++i)
    project.furnitures().push_back(furn("c" + std::to_string(i), 0, 0, 400, 400, "chair", "g1"));
  auto ac = furn("ac", 0, 0, 800, 300);
  ac->attrs = orvu::Value{{"ac_pair", "c0"}};
  project.furnitures().push_back(ac);

  c._delete_selection();  // nothing selected
  // A room selection cannot be deleted, so like an empty selection it must leave no undo step
  // behind.
  c.selection = C::SelectionRef{.kind = "room", .index = 0};
  c._delete_selection();
  EXPECT_TRUE(c._undo.empty());

  c.selection = C::SelectionRef{.kind = "furniture", .uid = "c0"};  // one chair alone
  QSignalSpy changed(&c, &C::Canvas::changed);
  c._delete_selection();
  EXPECT_EQ(project.furnitures().size(), 5u);
  // The reference to the deleted chair is removed with it, otherwise the attribute would name a
  // uid that no longer exists.
  EXPECT_FALSE(ac->attrs.contains("ac_pair"));
  EXPECT_FALSE(c.selection);
  EXPECT_EQ(changed.count(), 1);

  // The table and its three remaining chairs go, leaving the ungrouped item. One undo brings all
  // four back, so the set is removed as one step.
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "tbl"};
  c._delete_selection();
  ASSERT_EQ(project.furnitures().size(), 1u);
  c.undo();
  EXPECT_EQ(project.furnitures().size(), 5u);

  // A chair of a group of two: the table loses its group tag.
  project.furnitures() = {furn("t2", 0, 0, 1200, 800, "lib_gen_dining_round", "g2"),
                          furn("c9", 0, 0, 400, 400, "chair", "g2")};
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "c9"};
  c._delete_selection();
  ASSERT_EQ(project.furnitures().size(), 1u);
  EXPECT_TRUE(project.furnitures()[0]->group.empty());
}

// Deleting an opening leaves its wall and the other opening in place; deleting the wall takes the
// remaining opening with it. Each deletion is one step.
TEST_F(ToolsTest, DeleteWallsOpeningsAndNotes) {
  C::Canvas& c = *canvas;
  auto w = ref_wall(0, 0, 4000, 0, "w");
  w->openings = {opening("a", 500, 900), opening("b", 2500, 900)};
  add(w);
  c.selection = C::SelectionRef{.kind = "opening", .wall_uid = "w", .op_uid = "a"};
  c._delete_selection();
  ASSERT_EQ(w->openings.size(), 1u);
  EXPECT_EQ(w->openings[0]->uid, "b");
  c.selection = C::SelectionRef{.kind = "wall", .uid = "w"};
  c._delete_selection();
  EXPECT_TRUE(project.walls().empty());
  EXPECT_EQ(c._undo.size(), 2u);
}

// The key's wording is not enough to decide: a tea table counts although its key lacks "dining",
// and a dining chair does not although its key has it.
TEST(DiningSets, TablesOnly) {
  EXPECT_TRUE(orvu::autogen::is_dining_table("lib_chinese_tea_table"));
  EXPECT_FALSE(orvu::autogen::is_dining_table("lib_gen_dining_chair"));
  EXPECT_FALSE(orvu::autogen::is_dining_table(""));
}

// Targets come in a fixed order that the indices rely on: wall ends first, then the opening's two
// edges at 1000 and 1000 + 900, then the wall's middle at 2000.
TEST_F(ToolsTest, DimensionPicking) {
  C::Canvas& c = *canvas;
  auto w = ref_wall(0, 0, 4000, 0, "w");
  w->openings = {opening("o", 1000, 900)};
  add(w);
  const auto t = c._dim_snap_targets();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].pt, (G::Point{0, -100}));
  EXPECT_EQ(t[2].pt, (G::Point{1000, -100}));
  EXPECT_EQ(t[3].pt, (G::Point{1900, -100}));
  EXPECT_EQ(t[4].pt, (G::Point{2000, -100}));
  // A corner 60 mm away holds against an opening edge 55 mm away, not against one 45 mm away.
  project.walls().clear();
  auto a = cwall(0, 0, 2000, 0, "a");
  a->openings = {opening("e", 115, 900)};
  add(a);
  Qt::KeyboardModifiers mods;
  // The canvas asks this callback for the modifiers, and it reads mods by reference, so assigning
  // mods later is enough to press or release Shift.
  c.key_mods = [&] { return mods; };
  EXPECT_EQ(c._dim_pick({60, 0}, std::nullopt), std::pair(G::Point{0, 0}, QStringLiteral("墙角")));
  // The edge moves from 55 to 45 away while the corner stays at 60. A lead of 5 does not beat the
  // corner but a lead of 15 does, so corners have a small preference.
  a->openings[0]->s = 105.0;
  EXPECT_EQ(c._dim_pick({60, 0}, std::nullopt), std::pair(G::Point{105, 0}, QStringLiteral("洞口边")));
  EXPECT_EQ(c._snap_wall, std::optional<std::string>("a"));
  // Shift turns snapping off: the raw point comes back with an empty label even though the corner
  // and the edge are both close.
  mods = Qt::ShiftModifier;
  EXPECT_EQ(c._dim_pick({60, 7}, std::nullopt), std::pair(G::Point{60, 7}, QString()));
  mods = {};
  // The line runs 2000 across and 100 up, near enough to level to be held at y 100. From (8000, 0)
  // the rise is 200, which is too steep, so the point falls to the grid.
  EXPECT_EQ(c._dim_pick({10000, 200}, G::Point{8000, 100}),
            std::pair(G::Point{10000, 100}, QStringLiteral("正交")));
  EXPECT_EQ(c._dim_pick({10000, 200}, G::Point{8000, 0}),
            std::pair(G::Point{10000, 200}, QStringLiteral("网格")));
}

// The release asks whether the drag changed the plan by the dragged record
// first: every answer must be the one the whole-snapshot comparison gives,
// whatever the edit (the dragged record, another one, away and back, lists
// grown, shrunk or reordered, another storey, a project setting, NaN).
TEST_F(ToolsTest, DragChangeTestAgreesWithTheWholeSnapshot) {
  C::Canvas& c = *canvas;
  // The fixed seed repeats the same sequence of edits on every run, so a failing round can be
  // reproduced from its printed number.
  std::mt19937 rng(45);
  const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  for (int i = 0; i < 6; ++i) add(ref_wall(1000.0 * i, 0, 1000.0 * i, 3000, "w" + std::to_string(i)));
  project.walls()[2]->openings.push_back(opening("o1", 500, 900));
  project.furnitures().push_back(furn("f1", 1000, 1000, 800, 600));
  project.furnitures().push_back(furn("f2", 3000, 1000, 800, 600));
  auto t = std::make_shared<M::TextNote>();
  t->uid = "t1";
  t->text = "客厅";
  project.texts().push_back(t);
  auto fp = std::make_shared<M::FreePart>();
  fp->uid = "p1";
  project.free_parts().push_back(fp);
  // The second storey is added empty and the first made current again, so the early rounds work on
  // the records created above.
  project.add_floor();
  project.set_cur(0);

  // The last two entries cover drags with no record to look up: the background has no uid, and no
  // wall is called "gone". Both must still give the whole-plan answer.
  const std::pair<const char*, const char*> drags[] = {{"wall_move", "w2"}, {"wall_ep", "w0"}, {"op_move", "w2"},
                                                       {"move_furn", "f1"}, {"resize_furn", "f2"}, {"move_text", "t1"},
                                                       {"move_free", "p1"}, {"bg_move", ""},    {"wall_move", "gone"}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int differing = 0, same = 0;
  std::shared_ptr<M::Wall> nan_wall;
  for (int round = 0; round < 300; ++round) {
    const orvu::Value snap = c._snapshot();
    const auto wall = [&] { return project.walls()[std::size_t(pick(int(project.walls().size())))]; };
    // The other storey starts empty: there only a switch back or a new wall.
    int edit = pick(12);
    // Below three walls, edits that index the wall list would have too little to work on, so they
    // become a storey switch. Adding a wall is let through, so the other storey can fill up.
    if (project.walls().size() < 3 && edit != 2) edit = 5;
    if (project.furnitures().size() < 2 && edit == 8) edit = 5;
    switch (edit) {
      case 0: {
        auto w = wall();
        w->x1 = w->x1 + 1.0;
        break;
      }
      case 1: {  // away and back
        auto w = wall();
        const auto y = w->y2;
        w->y2 = y + 300.0;
        w->y2 = y;
        break;
      }
      case 2: project.walls().push_back(ref_wall(pick(9000), 0, pick(9000), 500, "n" + std::to_string(round))); break;
      // Erasing needs more than three walls, so at least three remain, and the index 0 to 2 is
      // always valid.
      case 3: if (project.walls().size() > 3) project.walls().erase(project.walls().begin() + pick(3)); break;
      case 4: std::swap(project.walls()[0], project.walls()[1]); break;
      case 5: project.set_cur(1 - project.cur); break;
      case 6: project.name += "x"; break;
      case 7: nan_wall = wall(); nan_wall->thick = nan; break;
      case 8: project.furnitures()[std::size_t(pick(2))]->cx = double(pick(4000)); break;
      case 9: t->cx = double(pick(4000)); break;
      // The draw can repeat the current angle, in which case the write is no change and both tests
      // must say so.
      case 10: fp->rot = double(pick(4)) * 90.0; break;
      default: break;  // nothing
    }
    // The full comparison is made once per round and serves as the expected answer for every drag
    // kind, including those whose record was not the one edited.
    const bool whole = M::value_eq(c._snapshot(), snap);
    (whole ? same : differing)++;
    for (const auto& [kind, uid] : drags) EXPECT_EQ(c._reads_as(snap, kind, uid), whole) << round << ' ' << kind << ' ' << uid;
    // A NaN never reads as itself: put back, or no later round could agree either way.
    if (nan_wall) std::exchange(nan_wall, nullptr)->thick = 200.0;
  }
  // These minimums make sure both answers occurred often enough; a run where nearly all rounds
  // agreed or differed would prove little.
  EXPECT_GT(same, 30);
  EXPECT_GT(differing, 100);
}
