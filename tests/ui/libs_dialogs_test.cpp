// The storey dialog, the structure check, the room list and the finish and
// underlay panels, on a real main window.

#include "canvas/canvas.h"
#include "canvas/canvas_consts.h"
#include "mainwin/asset_pages.h"
#include "mainwin/bg_panel.h"
#include "mainwin/diag_dialog.h"
#include "mainwin/floor_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/room_panel.h"
#include "models/room.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"
#include "canvas/bench_plans.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

using orvu::Value;
namespace MW = orvu::mainwin;
namespace DG = orvu::diag;
namespace P = orvu::prompts;
namespace CV = orvu::canvas;

namespace {

class LibsDialogsTest : public MwTest {
 protected:
  // A closed 4 m x 3 m room on the current storey.
  static void box(MW::MainWindow& win) {
    const double pts[4][4] = {{0, 0, 4000, 0}, {4000, 0, 4000, 3000}, {4000, 3000, 0, 3000}, {0, 3000, 0, 0}};
    for (const auto& p : pts)
      win.project.walls().push_back(orvu::test::make_wall(p[0], p[1], p[2], p[3], win.project.new_uid("w"), 200.0));
    win.project.invalidate_rooms();
  }
  static QStringList rows(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

}  // namespace

TEST(LibsStoreyHeight, OwnHeightAsTheBoxShowsIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<double, int> cases[] = {{0.0, 0}, {3000.4, 3000}, {2.5, 2}, {nan, 0}, {1e300, 0}, {-INFINITY, 0}};
  for (const auto& [h, want] : cases) EXPECT_EQ(MW::storey_h_mm(h), want) << h;
}

TEST_F(LibsDialogsTest, StoreyDialogListsEditsAndReorders) {
  MW::MainWindow win;
  MW::_FloorDialog dlg(win);
  EXPECT_EQ(rows(dlg.lst), QStringList{"一层　±0.000　层高 跟随全屋"});
  EXPECT_EQ(dlg.lbl_z->text(), "±0.000（第 1 层，共 1 层）");
  EXPECT_EQ(dlg.sp_h->text(), "跟随全屋层高");
  dlg._del();
  EXPECT_EQ(sp.asked().back().text, "方案至少要保留一层。");

  dlg._add(false);
  dlg._add(true);
  EXPECT_EQ(win.project.floor_count(), 3);
  EXPECT_EQ(dlg.lst->currentRow(), 2);
  dlg.lst->setCurrentRow(0);  // switches the storey
  EXPECT_EQ(win.project.cur, 0);
  dlg.sp_h->setValue(3000);
  dlg.lst->setCurrentRow(1);
  dlg.sp_h->setValue(2800);
  EXPECT_EQ(rows(dlg.lst), (QStringList{"一层　±0.000　层高 3000 mm", "二层　+3.000　层高 2800 mm",
                                        "三层　+5.800　层高 跟随全屋"}));
  EXPECT_EQ(dlg.lbl_z->text(), "+3.000（第 2 层，共 3 层）");
  dlg.ed_name->setText("  夹层 ");
  Q_EMIT dlg.ed_name->editingFinished();
  EXPECT_EQ(win.project.floor_at(1).name, "夹层");
  EXPECT_EQ(dlg.lst->item(1)->text(), "夹层　+3.000　层高 2800 mm");
  win._set_dirty(false);
  dlg.chk_vis->setChecked(false);
  EXPECT_FALSE(win.project.floor_at(1).visible);
  EXPECT_TRUE(win.dirty);

  dlg._move(-1);  // the second storey goes below the first
  EXPECT_EQ(win.project.cur, 0);
  EXPECT_EQ(dlg.lst->currentRow(), 0);
  EXPECT_EQ(dlg.lst->item(1)->text(), "一层　+2.800　层高 3000 mm");  // the first storey carries its name
  const int undo = static_cast<int>(win.canvas()._undo.size());
  dlg._move(-1);  // already lowest: nothing
  EXPECT_EQ(win.project.cur, 0);
  EXPECT_EQ(static_cast<int>(win.canvas()._undo.size()), undo);

  // An own height that is no number shows as following the house.
  win.project.floor_at(2).h = std::numeric_limits<double>::quiet_NaN();
  dlg._reload();
  EXPECT_TRUE(dlg.lst->item(2)->text().endsWith("层高 跟随全屋"));
}

namespace {

DG::Finding finding(const char* code, const char* level, const char* where, double x) {
  DG::Finding f{.code = code, .level = level, .cat = "墙", .where = where, .what = "问题", .why = "", .how = "改"};
  f.point = orvu::geom::Point{x, 0};
  return f;
}

// A diagnostics stand-in: three findings, the fixable one gone once fixed.
struct FakeDiag {
  bool fixed = false, fail = false, refuse = false;
  int fixes = 0;
  MW::DiagService saved = MW::diag_service();
  FakeDiag() {
    MW::diag_service().inspect = [this](orvu::models::Project& p, bool keep) {
      if (fail) throw std::runtime_error("boom");
      std::vector<DG::Finding> out;
      for (auto f : {finding("wall_short", "error", "墙 A", 0), finding("joint_kink", "error", "墙 B", 100),
                     finding("op_far", "warn", "门 C", 200)}) {
        if (fixed && f.code == "joint_kink") continue;
        if (!keep && p.diag_is_ignored(f.uid())) continue;
        out.push_back(f);
      }
      return out;
    };
    MW::diag_service().fix = [this](orvu::models::Project&, const DG::Finding&, const DG::Topology&) {
      ++fixes;
      if (refuse) return std::pair<int, std::string>(0, "没有修复：修复后房间会从 2 间变成 1 间，方案保持原样；请手工处理这一处");
      fixed = true;
      return std::pair<int, std::string>(2, "已修好");
    };
  }
  ~FakeDiag() { MW::diag_service() = saved; }
};

// Selects one whole row whatever modifier keys an earlier test left held.
void pick_row(MW::_DiagDialog& dlg, int r) {
  dlg.tab->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

TEST_F(LibsDialogsTest, StructureCheckListsKeepsFixesAndRestores) {
  MW::MainWindow win;
  FakeDiag fake;
  MW::_DiagDialog dlg(win);
  EXPECT_EQ(dlg.tab->rowCount(), 3);
  EXPECT_TRUE(dlg.lbl_head->text().startsWith("发现 3 条问题（错误 2 · 可疑 1）<br>"));
  EXPECT_EQ(dlg.tab->item(0, 0)->text(), "错误");
  EXPECT_EQ(dlg.tab->item(0, 0)->foreground().color(), QColor("#C0392B"));
  EXPECT_EQ(dlg.tab->item(2, 0)->foreground().color(), QColor("#B9770E"));
  EXPECT_EQ(dlg.tab->currentRow(), 0);  // nothing remembered: the first row
  EXPECT_TRUE(dlg.b_locate->isEnabled());
  EXPECT_FALSE(dlg.b_fix->isEnabled());
  EXPECT_FALSE(dlg.b_restore->isEnabled());

  // The selection survives a reload through its uid.
  pick_row(dlg, 2);
  dlg.reload();
  EXPECT_EQ(dlg.tab->currentRow(), 2);

  // Keep: the finding leaves the table and is counted as kept; no undo step.
  const auto undo = win.canvas()._undo.size();
  win._set_dirty(false);
  dlg._keep();
  EXPECT_EQ(dlg.tab->rowCount(), 2);
  EXPECT_TRUE(win.dirty);
  EXPECT_EQ(win.canvas()._undo.size(), undo);
  EXPECT_TRUE(dlg.lbl_head->text().contains("；另有 1 条已保留"));
  EXPECT_EQ(win.statusBar()->currentMessage(), "已保留 1 条问题：以后不再提示（改了那处几何会重新提示）");
  dlg.chk_kept->setChecked(true);
  EXPECT_EQ(dlg.tab->rowCount(), 3);
  EXPECT_EQ(dlg.tab->item(2, 0)->text(), "可疑（已保留）");

  // Fix: one question, one undo step, the result box.
  pick_row(dlg, 1);
  EXPECT_TRUE(dlg.b_fix->isEnabled());
  sp.answer(true);
  dlg._fix();
  EXPECT_EQ(fake.fixes, 1);
  EXPECT_EQ(win.canvas()._undo.size(), undo + 1);
  EXPECT_EQ(sp.asked().back().title, "结构体检 · 修复结果");
  EXPECT_EQ(sp.asked().back().text, "改了 2 处：\n已修好\n相应问题已消除。");
  pick_row(dlg, 0);
  dlg._fix();  // not fixable: refused
  EXPECT_EQ(sp.asked().back().text, "选中的问题都不能自动修复（按「原因 / 处理」里的步骤手工改）。");

  // Restore every kept finding after a yes.
  sp.answer(true);
  dlg._restore_all();
  EXPECT_TRUE(win.project.diag_ignored.empty());
  EXPECT_FALSE(dlg.b_restore->isEnabled());

  // A failing check empties the table and says why.
  fake.fail = true;
  dlg.reload();
  EXPECT_EQ(dlg.tab->rowCount(), 0);
  EXPECT_EQ(dlg.txt->toPlainText(), "结构体检失败：boom");
  EXPECT_FALSE(dlg.b_locate->isEnabled());
}

// A batch whose every repair is refused leaves the plan as it was: no undo
// step goes in and the redo list stays; one that fixes something is one step.
TEST_F(LibsDialogsTest, StructureCheckRefusedBatchAddsNoUndoStep) {
  const struct {
    bool refuse;
    std::size_t more_undo, redo;
    const char* says;
  } cases[] = {{true, 0, 1, "改了 0 处：\n没有修复：修复后房间会从 2 间变成 1 间，方案保持原样；请手工处理这一处\n仍有 1 条没消除（见表格）。"},
               {false, 1, 0, "改了 2 处：\n已修好\n相应问题已消除。"}};
  for (const auto& c : cases) {
    MW::MainWindow win;
    box(win);
    FakeDiag fake;
    fake.refuse = c.refuse;
    MW::_DiagDialog dlg(win);
    orvu::canvas::Canvas& cv = win.canvas();
    cv._push();
    cv.undo();  // something to redo
    ASSERT_EQ(cv._redo.size(), 1u);
    const auto undo = cv._undo.size();
    pick_row(dlg, 1);
    sp.answer(true);
    dlg._fix();
    EXPECT_EQ(fake.fixes, 1);
    EXPECT_EQ(cv._undo.size(), undo + c.more_undo) << c.refuse;
    EXPECT_EQ(cv._redo.size(), c.redo) << c.refuse;
    EXPECT_EQ(sp.asked().back().text.toStdString(), c.says);
  }
}

TEST_F(LibsDialogsTest, RoomListRowsSwatchesAndClick) {
  MW::MainWindow win;
  box(win);
  win._refresh_rooms();
  QListWidget* l = win.panel_room->room_list;
  ASSERT_EQ(l->count(), 1);
  const auto room = win.project.rooms()[0];
  const QString area = QString::number(room->area, 'f', 1);
  EXPECT_EQ(l->item(0)->text(), "  " + QString::fromStdString(room->name) + "   ·  " + area + " ㎡");
  EXPECT_FALSE(l->item(0)->icon().isNull());
  orvu::models::RoomProps yard;
  yard.type = Value("院内");
  win.project.set_room_prop(*win.project.rooms()[0], yard);
  win._refresh_rooms();
  EXPECT_TRUE(l->item(0)->text().endsWith(" ㎡  ·  院内"));

  win.right->setCurrentWidget(win.panel_room);
  win.panel_room->_room_clicked(l->item(0));
  ASSERT_TRUE(win.canvas().selection);
  EXPECT_EQ(win.canvas().selection->kind, "room");
  EXPECT_EQ(win.canvas().selection->index, 0);
  EXPECT_EQ(win.right->currentWidget(), win.panel_prop);
}

// A list refreshed over and over (a drag's press and release) keeps its items
// while the number of rooms stays: it must show what a list built afresh
// shows, and stand as a refilled one does.
TEST_F(LibsDialogsTest, RoomListKeptAsARebuiltOneReads) {
  MW::MainWindow win;
  win.project.walls().clear();
  orvu::test::wall_grid(win.project, 84);
  win.project.invalidate_rooms();
  MW::_RoomPanel& panel = *win.panel_room;
  QListWidget* l = panel.room_list;
  const auto listed = [](QListWidget* list) {
    std::vector<std::tuple<QString, QVariant, QRgb>> out;
    for (int i = 0; i < list->count(); ++i) {
      const QListWidgetItem* it = list->item(i);
      out.emplace_back(it->text(), it->data(Qt::UserRole), it->icon().pixmap(20, 20).toImage().pixel(10, 10));
    }
    return out;
  };
  const auto fresh = [&] {
    MW::_RoomPanel other(win);
    other.refresh_rooms();
    return listed(other.room_list);
  };
  // Refilled or kept, the list has no current row and nothing selected, and
  // as many rows stay scrolled where they were.
  const auto check = [&](const char* step) {
    l->setCurrentRow(std::min(3, l->count() - 1));
    QScrollBar* bar = l->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int at = bar->value(), rows = l->count();
    const QListWidgetItem* first = l->item(0);
    panel.refresh_rooms();
    QApplication::processEvents();
    EXPECT_EQ(listed(l), fresh()) << step;
    EXPECT_EQ(l->currentRow(), -1) << step;
    EXPECT_TRUE(l->selectedItems().isEmpty()) << step;
    if (l->count() == rows) {
      EXPECT_EQ(bar->value(), at) << step;
      EXPECT_EQ(l->item(0), first) << step;  // kept, not made again
    }
  };
  win.right->setCurrentWidget(win.panel_room);
  win.resize(1200, 400);
  win.show();
  panel.refresh_rooms();
  QApplication::processEvents();
  ASSERT_GT(l->verticalScrollBar()->maximum(), 0);
  check("unchanged");

  const auto set = [&](int i, const char* field, const Value& v) {
    orvu::models::RoomProps props;
    if (std::string(field) == "name") props.name = v;
    if (std::string(field) == "mat") props.mat = v;
    if (std::string(field) == "type") props.type = v;
    win.project.set_room_prop(*win.project.rooms()[i], props);
  };
  set(2, "name", Value("书房"));
  check("renamed");
  set(4, "mat", Value("tile_white"));
  check("other finish");
  set(1, "type", Value("院内"));
  check("yard");
  win.project.walls().pop_back();
  win.project.invalidate_rooms();
  check("a wall gone");
  win.project.walls().clear();
  win.project.invalidate_rooms();
  check("no rooms");
  EXPECT_EQ(l->count(), 0);
}

TEST_F(LibsDialogsTest, FinishLibraryAppliesToRoomWallOrHouse) {
  MW::MainWindow win;
  box(win);
  MW::_TexturePanel& tex = *win.panel_tex;
  EXPECT_EQ(tex.grp->currentText(), "地面");
  tex.cat->setCurrentText("瓷砖");
  tex.grp->setCurrentText("墙面");
  EXPECT_EQ(tex.cat->currentText(), "瓷砖");  // both groups have it
  EXPECT_TRUE(tex.all_btn->isHidden());
  ASSERT_FALSE(tex._items.empty());
  // The painted wall texture fills the swatch: the white wall tile.
  EXPECT_EQ(tex._items[0].key, "tile_wall");
  const QImage sw = tex._items[0].btn->icon().pixmap(84, 56).toImage();
  EXPECT_EQ(QColor(sw.pixel(20, 20)), QColor(232, 233, 231));
  const auto undo0 = win.canvas()._undo.size();
  tex._items[0].btn->click();
  EXPECT_EQ(win.project.wall_mat, tex._items[0].key);
  EXPECT_TRUE(win.statusBar()->currentMessage().endsWith("（全屋）"));
  EXPECT_EQ(win.canvas()._undo.size(), undo0 + 1);
  EXPECT_TRUE(tex.tip->text().startsWith("点选贴图：选中墙时只应用到该墙，否则应用到全屋。\n当前全屋："));

  tex.grp->setCurrentText("地面");
  EXPECT_FALSE(tex.all_btn->isHidden());
  ASSERT_FALSE(tex._items.empty());
  const std::string key = tex._items[0].key;
  tex._items[0].btn->click();  // no room selected
  EXPECT_EQ(win.statusBar()->currentMessage(), "请先在画布中选中一个房间，再点地面贴图");
  EXPECT_EQ(win.canvas()._undo.size(), undo0 + 1);
  EXPECT_EQ(tex.tip->text(), "当前目标：<未选中房间> —— 请在画布中先点选一个房间");
  tex._apply_all();  // the remembered tile goes to every room
  EXPECT_EQ(win.project.rooms()[0]->mat, key);
  EXPECT_EQ(win.canvas()._undo.size(), undo0 + 2);
  win.canvas().selection = CV::SelectionRef{.kind = "room", .index = 0};
  tex._sync_tip();
  EXPECT_TRUE(tex.tip->text().startsWith("当前目标："));
  EXPECT_TRUE(tex.tip->text().endsWith("）"));
}

TEST(LibsUnderlay, OpacityAndStoredNumbers) {
  const std::pair<int, int> write[] = {{20, 51}, {30, 76}, {50, 128}, {100, 255}};
  for (const auto& [v, a] : write) EXPECT_EQ(MW::bg_alpha_of(v), a) << v;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<Value, int> shown[] = {{Value(128), 50},  {Value(0), 0},       {Value(), 100}, {Value(nan), 100},
                                         {Value("x"), 100}, {Value(1e300), 100}, {Value(127.9), 50}};
  for (const auto& [a, v] : shown) EXPECT_EQ(MW::bg_alpha_percent(a), v) << a.dump();
  EXPECT_EQ(MW::bg_number(Value(0.0), 10.0, true), 10.0);
  EXPECT_EQ(MW::bg_number(Value(2.5), 10.0, true), 2.5);
  EXPECT_EQ(MW::bg_number(Value("3"), 0.0), 0.0);
}

TEST_F(LibsDialogsTest, UnderlayPanelShowsAndWritesBack) {
  MW::MainWindow win;
  MW::_BgPanel& bg = *win.panel_bg;
  bg.refresh();
  EXPECT_EQ(bg.lb_state->text(), "尚未导入图纸\n（文件 → 导入户型图纸…）");
  EXPECT_FALSE(bg.sld_alpha->isEnabled());
  EXPECT_TRUE(bg.sp_thick->isEnabled());
  EXPECT_EQ(bg.sp_thick->value(), 180);
  EXPECT_EQ(bg.btn_pick->text(), "选中图纸");

  Value rec = Value::object();
  rec["path"] = "/scans/plan.png";
  rec["alpha"] = std::numeric_limits<double>::quiet_NaN();
  rec["mpp"] = 0;
  rec["rot"] = "歪";
  rec["x"] = 1e308;
  rec["y"] = 250.0;
  win.project.bg() = rec;
  bg.refresh();
  EXPECT_EQ(bg.lb_state->text(), "plan.png");
  EXPECT_EQ(bg.sld_alpha->value(), 100);
  EXPECT_DOUBLE_EQ(bg.sp_mpp->value(), 10.0);
  EXPECT_DOUBLE_EQ(bg.sp_rot->value(), 0.0);
  EXPECT_DOUBLE_EQ(bg.sp_x->value(), 0.0);
  EXPECT_DOUBLE_EQ(bg.sp_y->value(), 250.0);
  EXPECT_TRUE(bg.chk_snap->isChecked());

  // Snapping and a keyboard change of the opacity are saved: both mark the project changed.
  win._set_dirty(false);
  bg.chk_snap->setChecked(false);
  EXPECT_EQ(orvu::get(win.project.bg(), "snap"), Value(false));
  EXPECT_TRUE(win.dirty);
  win._set_dirty(false);
  bg.sld_alpha->setValue(30);
  EXPECT_EQ(orvu::get(win.project.bg(), "alpha"), Value(76));
  EXPECT_TRUE(win.dirty);

  win._set_dirty(false);
  bg.sp_thick->setValue(180);  // unchanged: nothing
  EXPECT_FALSE(win.dirty);
  bg.sp_thick->setValue(240);
  EXPECT_DOUBLE_EQ(win.project.def_wall_thick.value(), 240.0);
  EXPECT_TRUE(win.dirty);
  EXPECT_EQ(win.statusBar()->currentMessage(), "描墙墙厚 = 240 mm · 之后画的墙都按这个厚度（拖动预览同步）");

  // The tool buttons follow the canvas's mode, whoever changed it.
  win.canvas().set_mode(CV::BG);
  EXPECT_TRUE(bg.btn_pick->isChecked());
  EXPECT_EQ(bg.btn_pick->text(), "取消选中");
  EXPECT_EQ(win.canvas().mode, std::string(CV::BG));
  win.canvas().set_mode(CV::SELECT);
  EXPECT_FALSE(bg.btn_pick->isChecked());
  // No image loads: the colour pick is refused and the button unchecked.
  bg.btn_pick_wall->click();
  EXPECT_FALSE(bg.btn_pick_wall->isChecked());
  EXPECT_EQ(win.statusBar()->currentMessage(), "还没有导入户型图纸：文件 → 导入户型图纸…");
}
