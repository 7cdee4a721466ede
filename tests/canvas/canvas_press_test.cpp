// Presses: the right/middle back-out order, wall end grabs, the left-click
// dispatch by tool, the select tool's press and the resize grips.

#include "canvas_fixture.h"

#include "data/furniture.h"
#include "data/model_library.h"
#include "prompts/prompts.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <functional>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace P = orvu::prompts;

namespace {

// Sends a real mouse event through the widget, so the button and modifiers reach the canvas. The
// plan point is rounded to a whole pixel on the way; tests that need exact coordinates call the
// left-press handler directly.
void press(C::Canvas& c, Qt::MouseButton b, const G::Point& w, Qt::KeyboardModifiers mods = {}) {
  QTest::mousePress(&c, b, mods, c.w2s(w).toPoint());
}

// A 200 mm thick wall that belongs to no project, for tests that hand it straight to the canvas.
std::shared_ptr<M::Wall> line_wall(double x1, double y1, double x2, double y2, const std::string& uid) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = uid;
  w->thick = 200.0;
  return w;
}

// Models of the garden categories, for the tests that need a gate or a plant.
struct GardenModels {
  // Stores the two models for as long as the object lives. The destructor resets the registry even
  // when a failed ASSERT leaves the test early, so later tests do not see them.
  GardenModels() {
    D::reset_model_registry();
    D::_store_model("lib_gate_3000",
                    Value{{"name", "铁艺大门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}, {"d", 300.0}});
    D::_store_model("lib_tree", Value{{"name", "桂花树"}, {"cat", "庭院绿植"}, {"kind", "model"}, {"w", 800.0},
                                      {"d", 800.0}});
  }
  ~GardenModels() { D::reset_model_registry(); }
};

}  // namespace

// A press backs out one level at a time: an unfinished stroke or calibration goes first and the
// tool stays, and a further press may leave the tool. The wall tool stays even when idle, and an
// idle dimension tool is left by the right button but not by the middle one. Whatever was backed
// out, the press also begins a pan.
TEST_F(CanvasTest, RightAndMiddleBackOutInOrder) {
  C::Canvas& c = *canvas;
  // A marker status: a row that expects it back shows that the press wrote no status of its own.
  const QString kept = QStringLiteral("kept");
  struct Case {
    const char* name;
    std::function<void()> setup;
    Qt::MouseButton btn;
    std::string mode;
    QString status;
    // True in two rows, where the right button is pressed with an item selected and the select
    // tool is current afterwards. The middle button, or a tool that stays active, leaves it false.
    bool cancel_sel;
  };
  const auto sel = [&] { c.selection = C::SelectionRef{.kind = "furniture", .uid = "f1"}; };
  const std::vector<Case> cases = {
      {"measure stroke", [&] { c.set_mode(C::MEASURE), c.dim_from = G::Point{0, 0}; }, Qt::RightButton, "measure",
       QStringLiteral("已中断当前一笔，工具仍有效（Esc 退出工具）"), false},
      {"wall stroke, middle", [&] { c.set_mode(C::WALL), c.building = G::Point{0, 0}; }, Qt::MiddleButton, "wall",
       QStringLiteral("已中断当前一笔，工具仍有效（Esc 退出工具）"), false},
      {"calibration", [&] { c.set_mode(C::BG), c.bg_cal_on = true; }, Qt::MiddleButton, "bg",
       QStringLiteral("已取消标定（仍在底图工具 · 可拖动图纸 · Esc 退出）"), false},
      {"underlay tool", [&] { c.set_mode(C::BG), sel(); }, Qt::RightButton, "select",
       QStringLiteral("已回到选择工具"), true},
      {"wall tool idle", [&] { c.set_mode(C::WALL), sel(); }, Qt::RightButton, "wall",
       QStringLiteral("仍处于画墙模式 · 单击起点开始画墙 · Esc 退出工具"), false},
      {"dim idle", [&] { c.set_mode(C::DIM); }, Qt::RightButton, "select", QStringLiteral("已回到选择工具"), false},
      {"dim idle, middle", [&] { c.set_mode(C::DIM); }, Qt::MiddleButton, "dim", kept, false},
      {"item waiting, middle", [&] { c.place_furniture_mode("cabinet"), sel(); }, Qt::MiddleButton, "select",
       QStringLiteral("已回到选择工具"), false},
      {"select", [&] { sel(); }, Qt::RightButton, "select", kept, true},
      {"select, middle", [&] { sel(); }, Qt::MiddleButton, "select", kept, false},
  };
  for (const auto& cs : cases) {
    c.set_mode(C::SELECT);
    c.selection.reset();
    c._drag = C::DragState{.kind = "move_furn", .uid = "f1"};  // a live left drag is replaced
    cs.setup();
    // Written after the setup, which may set a status while switching tools, so that what is read
    // below comes from the press.
    c._status(kept);
    press(c, cs.btn, {2000, 1500});
    EXPECT_EQ(c.mode, cs.mode) << cs.name;
    EXPECT_EQ(c._last_status, cs.status) << cs.name;
    ASSERT_TRUE(c._drag) << cs.name;
    EXPECT_EQ(c._drag->kind, "pan") << cs.name;
    EXPECT_EQ(c._drag->btn, cs.btn) << cs.name;
    EXPECT_EQ(c._drag->cancel_sel, cs.cancel_sel) << cs.name;
    // No row may leave a stroke, a calibration or a waiting item behind, even where the tool
    // itself stays.
    EXPECT_FALSE(c.building || c.dim_from || c.bg_cal_on || c.pending_furn) << cs.name;
  }
  // A side button only records the position.
  c._drag.reset();
  press(c, Qt::BackButton, {0, 0});
  EXPECT_FALSE(c._drag);
  EXPECT_EQ(*c._last_pos, c.w2s({0, 0}).toPoint());
}

TEST(CanvasPress, WallEndReach) {
  M::Project project;
  C::Canvas c(project);
  const auto w = line_wall(0, 0, 4000, 0, "w");  // body towards -y: the sideways ends lie at y = -200
  c.k = 0.1;                                       // reach 180 mm
  // At this scale the reach is 18 px / 0.1 = 180 mm, so 170 mm from the end is a hit.
  EXPECT_EQ(c._wall_end_hit(w.get(), {170, 0}), 0);
  // The sideways end counts too: from y = -200 to y = -370 is again 170 mm.
  EXPECT_EQ(c._wall_end_hit(w.get(), {0, -370}), 0);
  EXPECT_EQ(c._wall_end_hit(w.get(), {3830, 10}), 1);
  EXPECT_EQ(c._wall_end_hit(w.get(), {2000, 0}), std::nullopt);
  EXPECT_EQ(c._wall_end_hit(nullptr, {0, 0}), std::nullopt);
  c.k = 1.0;  // the 60 mm floor, not 18 mm
  EXPECT_EQ(c._wall_end_hit(w.get(), {59, 0}), 0);
  EXPECT_EQ(c._wall_end_hit(w.get(), {61, 0}), std::nullopt);
  const auto shortw = line_wall(0, 0, 50, 0, "s");
  // Both ends of the 50 mm wall are 25 mm away and within reach; the first end wins the tie.
  EXPECT_EQ(c._wall_end_hit(shortw.get(), {25, 0}), 0);
}

TEST_F(CanvasTest, DispatchDrawingTools) {
  C::Canvas& c = *canvas;
  project.furnitures().clear();
  // The fixture already has walls, so the counts below are taken relative to this one.
  const size_t walls0 = project.walls().size();

  // WALL (outside the room, away from its partition guides): the second
  // point is squared to the first, snapped and committed as the centre line
  // of a wall 180 thick; a click on the chain's end ends it (with its undo
  // step, no wall).
  c.set_mode(C::WALL);
  // Set by hand to show that a drawing tool's press clears cycling left armed by an earlier
  // selection.
  c._cycle_on_click = true;
  c._press_left({1010, 4990}, nullptr);
  EXPECT_FALSE(c._cycle_on_click);
  EXPECT_EQ(*c.building, (G::Point{1000, 5000}));
  // The point is 40 mm off the horizontal through the first one, so y goes back to 5000, and x
  // snaps from 2990 to 3000.
  c._press_left({2990, 5040}, nullptr);
  ASSERT_EQ(project.walls().size(), walls0 + 1);
  // The stored line is a face of the wall, half of 180 to the side of the drawn centre line: 5000
  // + 90. The chain goes on from the centre line, so the next start stays at y = 5000.
  EXPECT_EQ(project.walls().back()->p2(), (G::Point{3000, 5090}));
  EXPECT_EQ(*c.building, (G::Point{3000, 5000}));
  c._press_left({3003, 5002}, nullptr);
  EXPECT_EQ(project.walls().size(), walls0 + 1);
  EXPECT_FALSE(c.building);
  EXPECT_EQ(c._undo.size(), 2u);

  // A door waiting takes the click before the wall tool; an item does not.
  c.pending_part = "door";
  c._press_left({500, 500}, nullptr);
  EXPECT_FALSE(c.building);
  c.pending_part.reset();
  // Set directly, without the call that arms placement, so that the wall tool stays current while
  // an item waits.
  c.pending_furn = "cabinet";
  c._press_left({500, 500}, nullptr);
  EXPECT_TRUE(c.building);
  // Dropped here so that the first rectangle click below is a first corner and not the end of this
  // stroke.
  c.building.reset();

  // RECT: two corners, four walls.
  c.set_mode(C::RECT);
  c._press_left({5000, 0}, nullptr);
  c._press_left({7000, 2000}, nullptr);
  EXPECT_EQ(project.walls().size(), walls0 + 5);
  EXPECT_FALSE(c.building);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("已生成矩形房间 2000 × 2000 mm")));

  // ARC: the third click, unsnapped, gives the bulge.
  c.set_mode(C::ARC);
  c._press_left({1000, 2000}, nullptr);
  c._press_left({3000, 2000}, nullptr);
  // The chord lies on y = 2000, so the bulge is 2533 - 2000 = 533. Snapping would have made it
  // 500, and being 40 mm off the chord's middle in x does not matter.
  c._press_left({2040, 2533}, nullptr);
  EXPECT_FALSE(c.building || c.arc_mid);
  bool arc = false;
  for (const auto& w : project.walls()) arc = arc || (w->is_arc() && w->arc.value() == 533.0);
  EXPECT_TRUE(arc);

  // MEASURE: start, result, and a new start on the third click.
  c.set_mode(C::MEASURE);
  c._press_left({0, 0}, nullptr);
  EXPECT_EQ(c._last_status, QStringLiteral("测量：起点 (0, 0) mm —— 再点一下终点；右键/Esc 取消"));
  // The distance is the square root of 1500² + 2000², which is 2500 mm, shown as 2.50 m; the
  // offsets keep their signs.
  c._press_left({-1500, 2000}, nullptr);
  EXPECT_EQ(c._last_status,
            QStringLiteral("测量结果 2.50 m （-1500, 2000 mm）—— 可继续点下一段起点；Esc / 右键 退出"));
  c._press_left({100, 100}, nullptr);
  EXPECT_EQ(*c.dim_from, (G::Point{100, 100}));
  EXPECT_FALSE(c.dim_to);

  // DIM: the same point twice adds nothing; two points add a note and one undo step.
  c.set_mode(C::DIM);
  // The tools used above have left undo steps, so the dimension tool is measured from this count.
  const size_t undo0 = c._undo.size();
  c._press_left({500, 500}, nullptr);
  // Both clicks snap to (500, 500). The zero-length stroke is dropped along with its start, so the
  // next click begins afresh.
  c._press_left({510, 490}, nullptr);
  EXPECT_TRUE(project.dims().empty());
  EXPECT_FALSE(c.dim_from);
  EXPECT_EQ(c._undo.size(), undo0);
  QSignalSpy changed(&c, &C::Canvas::changed);
  c._press_left({500, 500}, nullptr);
  c._press_left({500, 1700}, nullptr);
  ASSERT_EQ(project.dims().size(), 1u);
  EXPECT_EQ(project.dims()[0]->y2.value(), 1700.0);
  EXPECT_EQ(c._undo.size(), undo0 + 1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(c._last_status, QStringLiteral("已添加尺寸标注 1.20 m（0, 1200 mm）—— 可继续标注下一段；选中后 Delete "
                                           "删除，Esc/右键 退出"));

  // BG takes the click even with an item waiting.
  c.set_mode(C::BG);
  c.pending_furn = "cabinet";
  // The status is the underlay tool's own answer when no drawing has been imported, which shows
  // that it and not the waiting item took the click.
  c._press_left({0, 0}, nullptr);
  EXPECT_EQ(c._last_status, QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
}

TEST_F(CanvasTest, DispatchTextPrompt) {
  C::Canvas& c = *canvas;
  P::ScriptedPrompts answers;
  // While the scope lives, prompts are answered from the script and no dialog opens. Each answer
  // has to be queued before the press that asks for it.
  P::ScopedPrompts scope(answers);
  c.set_mode(C::TEXT);
  answers.answer(QStringLiteral("  客厅 "));
  c._press_left({1234, 567}, nullptr);
  ASSERT_EQ(project.texts().size(), 1u);
  // The blanks around the typed text are trimmed.
  EXPECT_EQ(project.texts()[0]->text, "客厅");
  EXPECT_EQ(project.texts()[0]->cx.value(), 1200.0);
  EXPECT_EQ(c._last_status, QStringLiteral("已添加文字「客厅」（字高 300mm）—— 可继续点别处加字；Esc/右键 退出"));
  EXPECT_EQ(c._undo.size(), 1u);
  EXPECT_EQ(c.mode, "text");
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].title, QStringLiteral("添加文字"));
  // Text that is blank after trimming and a prompt that returns no text both count as cancelling:
  // no note and no undo step is added.
  for (const P::ScriptedPrompts::Answer& a : {P::ScriptedPrompts::Answer(QStringLiteral("   ")),
                                              P::ScriptedPrompts::Answer(std::monostate{})}) {
    answers.answer(a);
    c._press_left({0, 0}, nullptr);
    EXPECT_EQ(c._last_status, QStringLiteral("已取消添加文字"));
  }
  EXPECT_EQ(project.texts().size(), 1u);
  EXPECT_EQ(c._undo.size(), 1u);
}

// Puts one object of each kind where it can be pressed, then checks which one a press selects and
// which drag it prepares. The later parts check what the drag remembers, how an existing selection
// changes the choice, and when Ctrl copies.
TEST_F(CanvasTest, SelectPressArmsByWhatLiesUnder) {
  C::Canvas& c = *canvas;
  GardenModels models;
  project.furnitures().push_back(item("f2", 2000, 1500));
  auto t = std::make_shared<M::TextNote>();
  t->uid = "t1";
  t->text = "X";
  t->cx = 1000;
  t->cy = 2000;
  project.texts().push_back(t);
  auto fp = std::make_shared<M::FreePart>();
  fp->uid = "fp";
  fp->cx = 3000;
  fp->cy = 2000;
  project.free_parts().push_back(fp);
  auto dn = std::make_shared<M::DimNote>();
  dn->uid = "dn";
  dn->x1 = 500;
  dn->y1 = 2600;
  dn->x2 = 1500;
  dn->y2 = 2600;
  project.dims().push_back(dn);
  auto op = std::make_shared<M::Opening>();
  op->uid = "oT";
  op->kind = "window";
  op->s = 2600;
  op->width = 900;
  c._find_wall("wT")->openings.push_back(op);
  QSignalSpy spy(&c, &C::Canvas::selection_changed);

  // An empty drag means the press prepares none, and an empty status means it wrote none, since
  // the status is blanked before each press.
  struct Case {
    G::Point at;
    std::string sel_kind, drag;
    QString status;
  };
  // The rows show the precedence with nothing selected: an item wins over the wall beneath it, an
  // opening over its wall, and a wall's end over its body, here 50 mm from the end at (4000, 100).
  // Dimensions and rooms are selected but not dragged, and bare ground prepares a pan.
  const std::vector<Case> cases = {
      {{2000, 1500}, "furniture", "move_furn", {}},
      {{2000, 150}, "furniture", "move_furn",
       QStringLiteral("这里压着墙：同一点再点一次可改选它（Delete 删的就是改选中的那个）")},
      {{1500, 0}, "wall", "wall_move", {}},
      {{3950, 100}, "wall", "wall_ep", {}},
      {{3000, 0}, "opening", "op_move", {}},
      {{3000, 2000}, "free", "move_free", QStringLiteral("自由门窗标记：拖动移动, R 旋转, Delete 删除")},
      {{1000, 2000}, "text", "move_text", QStringLiteral("文字标注：拖动移动 · 滚轮调字号 · R 旋转 · Delete 删除")},
      {{1000, 2600}, "dim", "", {}},
      {{1000, 1000}, "room", "", {}},
      {{-3000, -3000}, "", "pan", {}},
  };
  for (const auto& cs : cases) {
    c.selection.reset();
    c._status({});
    spy.clear();
    c._pending_drag.reset();
    c._press_left(cs.at, nullptr);
    const std::string where = std::to_string(cs.at.x) + "," + std::to_string(cs.at.y);
    EXPECT_EQ(c.selection ? c.selection->kind : "", cs.sel_kind) << where;
    EXPECT_EQ(c._pending_drag ? c._pending_drag->kind : "", cs.drag) << where;
    EXPECT_EQ(c._last_status, cs.status) << where;
    // One signal per press, also on bare ground, where the selection was empty and stays so.
    EXPECT_EQ(spy.count(), 1) << where;
    EXPECT_FALSE(c._cycle_on_click) << where;  // nothing was selected before
    if (c._pending_drag && c._pending_drag->kind != "pan") {
      EXPECT_TRUE(c._pending_drag->start) << where;
    }
  }
  c._press_left({3000, 0}, nullptr);
  EXPECT_EQ(c._pending_drag->uid, "wT");
  // An opening is found through its wall, so the drag carries both uids.
  EXPECT_EQ(c._pending_drag->op_uid, "oT");
  c._press_left({1000, 2030}, nullptr);
  // The offset of the press from the note's centre at (1000, 2000), kept so that the note need not
  // jump to the pointer.
  EXPECT_EQ(*c._pending_drag->grab_off, (G::Point{0, 30}));
  c._press_left({1500, 0}, nullptr);
  // The wall's line as it was at the press, held next to the grabbed point for the drag to start
  // from.
  EXPECT_EQ(*c._pending_drag->base_wall, (std::array<double, 4>{0, 100, 4000, 100}));
  EXPECT_EQ(*c._pending_drag->grab, (G::Point{1500, 0}));

  // The item over the wall, selected, pressed again: cycling armed from it.
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "f1"};
  c._press_left({2000, 150}, nullptr);
  // Pressing where the selected item already lies arms cycling, which remembers the item it starts
  // from.
  EXPECT_TRUE(c._cycle_on_click);
  EXPECT_EQ(*c._cycle_from, (C::SelKey{.kind = "furniture", .a = "f1"}));

  // With the wall selected, its end wins over the item lying on it.
  project.furnitures().push_back(item("onend", 3950, 100, 400, 400));
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  spy.clear();
  c._press_left({3950, 100}, nullptr);
  EXPECT_EQ(c._pending_drag->kind, "wall_ep");
  EXPECT_EQ(c._pending_drag->which, 1);
  EXPECT_EQ(*c._pending_drag->old_target, c._find_wall("wT")->p2());
  EXPECT_EQ(c.selection->uid, "wT");
  // The selection does not change, so no signal may be sent.
  EXPECT_EQ(spy.count(), 0);

  // A group names the group; a Ctrl press copies where allowed.
  c.selection.reset();
  c._find_furn("f2")->group = "g";
  project.furnitures().push_back(item("chair", 2000, 2000));
  project.furnitures().back()->group = "g";
  c._press_left({2000, 1500}, nullptr);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("这套餐桌椅是一个「组合」")));
  // The drag takes in both members of the group, though only one was pressed.
  EXPECT_EQ(c._pending_drag->base_group.size(), 2u);
  // Sent as a real event, because the direct call with a null event carries no Ctrl key.
  QTest::mousePress(&c, Qt::LeftButton, Qt::ControlModifier, c.w2s({2000, 1500}).toPoint());
  EXPECT_TRUE(c._pending_drag->copy);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("按住 Ctrl 拖动「")));
  QTest::mouseRelease(&c, Qt::LeftButton, Qt::ControlModifier, c.w2s({2000, 1500}).toPoint());
  project.furnitures().push_back(item("gate", 2000, 2600, 3000, 300));
  project.furnitures().back()->key = "lib_gate_3000";
  c.selection.reset();
  QTest::mousePress(&c, Qt::LeftButton, Qt::ControlModifier, c.w2s({2000, 2600}).toPoint());
  // A gate still gets a drag under Ctrl, but without the copy, and the status says why.
  EXPECT_FALSE(c._pending_drag->copy);
  EXPECT_EQ(c._last_status,
            QStringLiteral("「铁艺大门」不支持拖动复制（大门 / 楼板 / 木楼构件请用原来的工具逐件摆）"));
}

TEST(CanvasGrips, PositionsCursorsAndReach) {
  M::Project project;
  auto f = item("g", 0, 0, 1000, 500);
  project.furnitures().push_back(f);
  C::Canvas c(project);
  // Corners come first in the list and edge middles after them; the hit test below relies on
  // corners being preferred.
  const auto grips = c._resize_grips(f.get());
  const std::vector<std::tuple<int, int, double, double>> want = {
      {-1, -1, -500, -250}, {1, -1, 500, -250}, {1, 1, 500, 250}, {-1, 1, -500, 250},
      {-1, 0, -500, 0},     {1, 0, 500, 0},     {0, -1, 0, -250}, {0, 1, 0, 250}};
  ASSERT_EQ(grips.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const auto [sx, sy, x, y] = want[i];
    EXPECT_EQ(grips[i].sx, sx);
    EXPECT_EQ(grips[i].sy, sy);
    EXPECT_NEAR(grips[i].at.x, x, 1e-9);
    EXPECT_NEAR(grips[i].at.y, y, 1e-9);
  }
  const std::vector<std::pair<std::pair<int, int>, Qt::CursorShape>> cursors = {
      {{1, 0}, Qt::SizeHorCursor},   {{-1, 0}, Qt::SizeHorCursor},  {{0, 1}, Qt::SizeVerCursor},
      {{1, 1}, Qt::SizeFDiagCursor}, {{-1, -1}, Qt::SizeFDiagCursor}, {{1, -1}, Qt::SizeBDiagCursor},
      {{-1, 1}, Qt::SizeBDiagCursor}};
  for (const auto& [hs, cur] : cursors) EXPECT_EQ(C::Canvas::_resize_cursor(*f, hs), cur);
  f->rot = 90;
  const auto turned = c._resize_grips(f.get());
  // Index 5 is the right edge's grip. A turn of 90 degrees carries it from (500, 0) to (0, 500),
  // and its cursor turns from horizontal to vertical with it.
  EXPECT_NEAR(turned[5].at.x, 0, 1e-9);
  EXPECT_NEAR(turned[5].at.y, 500, 1e-9);
  EXPECT_EQ(C::Canvas::_resize_cursor(*f, {1, 0}), Qt::SizeVerCursor);
  // Back to no rotation, so that the corners computed below lie on the plan's axes.
  f->rot = 0;

  // Reach: 10 px, at least 30 mm, at most a quarter of the smaller side.
  struct Reach {
    double k, w, d, reach;
  };
  // 10 px at 0.1 is 100 mm, equal to a quarter of 400. For the 80 mm item a quarter is 20, but the
  // 30 mm floor wins. At 0.02 the 500 mm are cut to 1000 / 4 = 250, and at 1.0 the 10 mm are
  // raised to 30.
  for (const auto& r : {Reach{0.1, 400, 400, 100}, Reach{0.1, 80, 80, 30}, Reach{0.02, 1000, 2000, 250},
                        Reach{1.0, 1000, 500, 30}}) {
    c.k = r.k;
    f->w = r.w;
    f->d = r.d;
    const G::Point corner{r.w / 2, r.d / 2};
    EXPECT_TRUE(c._resize_hit(f.get(), {corner.x + r.reach * 0.99, corner.y})) << r.k << " " << r.w;
    EXPECT_FALSE(c._resize_hit(f.get(), {corner.x + r.reach * 1.01, corner.y})) << r.k << " " << r.w;
  }
  // On a small item the corner is tested before the edge.
  c.k = 0.1;
  f->w = 80;
  f->d = 80;
  // The edge grip at (40, 0) is 10 mm away and the corner at (40, 40) is 30 mm away, both within
  // reach; the corner wins although it is farther.
  EXPECT_EQ(c._resize_hit(f.get(), {40, 10}), (std::pair{1, 1}));

  // Roads have none; holes sized by one axis only the corners.
  f->key = "hole_triangle";
  EXPECT_EQ(c._resize_grips(f.get()).size(), 4u);
  // An item this thin gets no grips at all, even though its key allows corners.
  f->w = 0.5;
  EXPECT_TRUE(c._resize_grips(f.get()).empty());
  EXPECT_TRUE(c._resize_grips(nullptr).empty());
}

TEST(CanvasGrips, ResizeApply) {
  M::Project project;
  auto f = item("g", 0, 0, 1000, 500);
  project.furnitures().push_back(f);
  C::Canvas c(project);
  // Builds the state a grip press would leave: the starting size, the rotation and the anchor,
  // which is the point opposite the grip. The anchor is taken from the starting size, so it must
  // be computed before anything is applied.
  const auto drag = [&](int sx, int sy, bool lock) {
    // An unset size becomes a null value, for which the dimensions fall back to the catalogue.
    const auto val = [](const std::optional<M::Num>& n) { return n ? n->to_value() : Value(); };
    const auto dims = D::dims_of(f->key, val(f->w), val(f->d), Value());
    const double w0 = dims[0], d0 = dims[1];
    C::DragState dr{.kind = "resize_furn", .uid = "g"};
    dr.h = {sx, sy};
    dr.w0 = w0;
    dr.d0 = d0;
    dr.rot = f->rot.value();
    dr.lock = lock;
    dr.anchor = c._resize_anchor(*f, sx, sy, w0, d0);
    return dr;
  };
  // Applying a drag changes both the size and the centre, so each row needs the item put back
  // first.
  const auto reset = [&] {
    f->cx = 0;
    f->cy = 0;
    f->w = 1000;
    f->d = 500;
  };
  struct Case {
    int sx, sy;
    bool lock;
    G::Point to;
    double w, d, cx, cy;
  };
  // The anchor of the first row is (-500, -250). The pointer at (1000, 500) is 1500 by 750 from
  // it, so t = 1.5 and the centre is the anchor plus half of that, (250, 125). In the edge row the
  // anchor is x = -500 and the width stops at 200, so the centre is -500 + 100 = -400, and the
  // pointer's y is ignored.
  const std::vector<Case> cases = {
      {1, 1, true, {1000, 500}, 1500, 750, 250, 125},            // proportional about the opposite corner
      {1, 1, true, {-500, -250}, 400, 200, -300, -150},          // at the anchor: the lower limit t = 0.4
      {1, 1, true, {1e6, 1e6}, 6000, 3000, 2500, 1250},          // upper limit t = 6
      {1, 1, false, {1500, 0}, 2000, 250, 500, -125},            // Shift: independent, each clamped
      {1, 0, true, {-3000, 77}, 200, 500, -400, 0},              // edge to the far side: 200 towards the grip
      {0, 1, true, {123, 1000}, 1000, 1250, 0, 375},             // depth only
  };
  for (const auto& cs : cases) {
    reset();
    c._resize_apply(drag(cs.sx, cs.sy, cs.lock), cs.to);
    EXPECT_NEAR(f->w->value(), cs.w, 1e-6) << cs.sx << cs.sy << cs.lock;
    EXPECT_NEAR(f->d->value(), cs.d, 1e-6) << cs.sx << cs.sy << cs.lock;
    EXPECT_NEAR(f->cx.value(), cs.cx, 1e-6) << cs.sx << cs.sy << cs.lock;
    EXPECT_NEAR(f->cy.value(), cs.cy, 1e-6) << cs.sx << cs.sy << cs.lock;
  }
  // Left by the last row, the depth-only drag to 1000 by 1250.
  EXPECT_EQ(c._last_status,
            QStringLiteral("尺寸 1000 × 1250 mm（角点=等比 · Shift=自由改宽深 · 边中点=只改一维 · Ctrl+Z 可退回）"));

  // An item of catalogue size gets its own size at the first move; one
  // narrower than the limit grows to it.
  f->w.reset();
  f->d.reset();
  const auto dims = D::dims_of(f->key, Value(), Value(), Value());
  // The pointer is on the grip itself, so the width does not change; what changes is that the item
  // now stores a width and depth of its own.
  c._resize_apply(drag(1, 0, true), {dims[0] / 2, 0});
  ASSERT_TRUE(f->w && f->d);
  EXPECT_NEAR(f->w->value(), dims[0], 1e-9);
  reset();
  f->w = 150;
  // The pointer rests on the grip of a 150 mm wide item, so without the lower limit of 200 the
  // width would stay at 150.
  c._resize_apply(drag(1, 0, true), {75, 0});
  EXPECT_EQ(f->w->value(), 200.0);

  // The item gone: nothing happens.
  auto gone = drag(1, 1, true);
  // The item is looked up by uid when the drag is applied, so one removed in the meantime must be
  // tolerated.
  gone.uid = "nobody";
  EXPECT_NO_THROW(c._resize_apply(gone, {0, 0}));
}

TEST_F(CanvasTest, GripPressAndHoverCursor) {
  C::Canvas& c = *canvas;
  auto f = item("g", 2000, 1500, 1000, 500);
  project.furnitures().push_back(f);
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "g"};
  // The corner is the centre plus half the size, (2000 + 500, 1500 + 250). Shift releases the
  // proportions, and the opposite corner (1500, 1250) stays fixed.
  QTest::mousePress(&c, Qt::LeftButton, Qt::ShiftModifier, c.w2s({2500, 1750}).toPoint());
  ASSERT_TRUE(c._pending_drag);
  EXPECT_EQ(c._pending_drag->kind, "resize_furn");
  EXPECT_FALSE(c._pending_drag->lock);
  EXPECT_EQ(*c._pending_drag->anchor, (G::Point{1500, 1250}));
  EXPECT_TRUE(c._cycle_on_click);
  EXPECT_EQ(c._last_status,
            QStringLiteral("拖动角点调尺寸：角点=等比 · Shift=自由改宽深 · 边中点=只改一维（对面不动）"));
  QTest::mouseRelease(&c, Qt::LeftButton, Qt::ShiftModifier, c.w2s({2500, 1750}).toPoint());
  c.selection = C::SelectionRef{.kind = "furniture", .uid = "g"};
  // The middle of the right edge, pressed without Shift, so the lock stays on.
  c._press_left({2500, 1500}, nullptr);
  EXPECT_TRUE(c._pending_drag->lock);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("拖动边中点调尺寸")));
  f->key = "hole_triangle";
  // The hole is now 1000 by 1000, which moves its corner to (2500, 2000). Its proportions stay
  // locked even with Shift held.
  f->d = 1000;
  QTest::mousePress(&c, Qt::LeftButton, Qt::ShiftModifier, c.w2s({2500, 2000}).toPoint());
  EXPECT_TRUE(c._pending_drag->lock);

  // Hover: the grip's cursor over a grip, the default elsewhere and in other tools.
  c._hover_resize_cursor({2500, 2000});
  EXPECT_EQ(c._resize_cursor_now, Qt::SizeFDiagCursor);
  EXPECT_EQ(c.cursor().shape(), Qt::SizeFDiagCursor);
  c._hover_resize_cursor({2000, 1500});
  EXPECT_FALSE(c._resize_cursor_now);
  c._hover_resize_cursor({2500, 2000});
  // The resize cursor is showing when the tool changes, and the next hover has to take it away.
  c.set_mode(C::WALL);
  c._hover_resize_cursor({2500, 2000});
  EXPECT_FALSE(c._resize_cursor_now);
  c.set_mode(C::SELECT);
  // The pointer is still over the item's corner, but with a wall selected the item offers no
  // grips.
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  c._hover_resize_cursor({2500, 2000});
  EXPECT_FALSE(c._resize_cursor_now);
}
