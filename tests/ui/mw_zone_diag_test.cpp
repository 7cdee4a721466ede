// The room-function command and the structure check through the window:
// the analysis report and applying it, the badge, the findings list with
// locate, keep and fix, and the marks on the plan.

#include "mainwin/main_window.h"

#include "canvas/canvas.h"
#include "conn/tnodes.h"
#include "mainwin/diag_dialog.h"
#include "mainwin/room_panel.h"
#include "mainwin/status_bar.h"
#include "mainwin/zone_dialog.h"
#include "models/project.h"
#include "models/room.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include "../core/rooms/room_walls.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest/QTest>

namespace M = orvu::models;
namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
using orvu::Value;
using orvu::testing::cwall;
using orvu::test::make_door;

namespace {

// A 4 x 4 m room with its entrance door in the west wall and a 2 x 4 m room
// beside it behind an 800 mm door; rooms named by nobody.
void two_rooms(M::Project& pr) {
  M::WallList ws;
  int i = 0;
  for (auto [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
           {0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}, {4000, 0, 4000, 4000}})
    ws.push_back(cwall(x1, y1, x2, y2, "w" + std::to_string(i++)));
  pr.walls() = orvu::conn::ensure_t_nodes(ws, [&pr](const std::string& t) { return pr.new_uid(t); });
  for (const auto& w : pr.walls()) {
    const auto ax = w->axis();
    if (ax[0].x == 4000 && ax[1].x == 4000) w->openings.push_back(make_door("d_in", 1600));
    if (ax[0].x == 0 && ax[1].x == 0) w->openings.push_back(make_door("d_out", 1550, 900));
  }
  pr.invalidate_rooms();
}

// A bare copy ("dup") of the current storey's first wall: one "wall_dup" finding.
void add_bare_copy(M::Project& pr) {
  auto copy = std::make_shared<M::Wall>(*pr.walls()[0]);
  copy->uid = "dup";
  copy->openings.clear();
  pr.walls().push_back(copy);
  pr.invalidate_rooms();
}

// A whole row, whatever modifier keys an earlier key click left held.
void pick_row(MW::_DiagDialog& dlg, int r) {
  dlg.tab->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int row_of(const MW::_DiagDialog& dlg, const std::string& code) {
  for (int r = 0; r < dlg.tab->rowCount(); ++r)
    if (const auto* f = dlg._row_finding(r); f && f->code == code) return r;
  return -1;
}

}  // namespace

class MwZoneDiagTest : public MwTest {
 protected:
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwZoneDiagTest, ZoneAnalysisShowsTheReportAndAppliesIt) {
  MW::MainWindow win;
  two_rooms(win.project);
  QString shown;
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    auto& z = dynamic_cast<MW::_ZoneDialog&>(d);
    shown = z.text->toPlainText();
    z.btn_apply->click();
    return z.result();
  }));
  win.panel_room->btn_zone->click();
  EXPECT_TRUE(shown.startsWith("户型功能区分析（按整张图纸）\n"));
  EXPECT_TRUE(shown.contains("· 入户：位于「客厅」西侧（门宽 900mm）")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("1. 客厅"));
  EXPECT_TRUE(shown.contains("2. 卫生间"));
  const auto rooms = win.project.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(win.project.room_data()[rooms[0]->key].at("type"), "客厅");
  EXPECT_EQ(win.project.room_data()[rooms[1]->key].at("name"), "卫生间");
  EXPECT_EQ(rooms[1]->room_type, "卫生间");
  EXPECT_TRUE(win.dirty);
}

TEST_F(MwZoneDiagTest, BadgeCountsRealFindingsAndMarksThemOnThePlan) {
  MW::MainWindow win;
  two_rooms(win.project);
  add_bare_copy(win.project);
  win._refresh_diag_badge();
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：0 处错误 / 1 处可疑（图上红线）");

  // "结构体检（红线提示）" draws the two walls of the pair on the plan.
  ASSERT_TRUE(win.canvas().show_diag);
  win.canvas()._diag_stamp.reset();
  win.canvas()._live_diag();
  ASSERT_EQ(win.canvas().diag_marks.size(), 1u);  // both walls lie on one band, drawn once
  EXPECT_EQ(win.canvas().diag_marks[0].kind, "wall");
  win.act_diag->trigger();
  win.canvas()._live_diag();
  EXPECT_TRUE(win.canvas().diag_marks.empty());
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：已关");
}

TEST_F(MwZoneDiagTest, BadgeCountsTheStoreySwitchedTo) {
  MW::MainWindow win;
  two_rooms(win.project);
  win.project.add_floor(true);
  add_bare_copy(win.project);
  win._refresh_diag_badge();
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：0 处错误 / 1 处可疑（图上红线）");
  win._switch_floor(0);
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");
  win._switch_floor(1);
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：0 处错误 / 1 处可疑（图上红线）");
}

TEST_F(MwZoneDiagTest, UpperStoreyDuplicateWithADoorFixedInOneUndoStep) {
  MW::MainWindow win;
  two_rooms(win.project);
  win.project.add_floor(true);
  win._switch_floor(0);
  win._switch_floor(1);
  ASSERT_EQ(win.project.cur, 1);
  // A bare copy of a wall drawn first, so that the copy with the door is the later one... and both carry doors.
  const auto west = *std::find_if(win.project.walls().begin(), win.project.walls().end(), [](const auto& w) {
    return !w->openings.empty() && w->openings[0]->width.value() == 900.0;
  });
  auto copy = std::make_shared<M::Wall>(*west);
  copy->uid = win.project.new_uid("w");
  copy->openings = {make_door("d_copy", 300, 700)};
  win.project.walls().push_back(copy);
  win.project.invalidate_rooms();
  const std::size_t n_walls = win.project.walls().size();

  win._open_diag();
  MW::_DiagDialog& dlg = *win._diag_dlg;
  const int r = row_of(dlg, "wall_dup");
  ASSERT_GE(r, 0);
  EXPECT_EQ(dlg._row_finding(r)->floor, 1);

  // Locating goes to the finding's storey, here the one it was found on.
  pick_row(dlg, r);
  win.project.set_cur(0);  // behind the list's back
  dlg.b_locate->click();
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_TRUE(win.statusBar()->currentMessage().startsWith("已定位：墙 "));

  sp.answer(true);  // confirm the repair
  dlg.b_fix->click();
  ASSERT_GE(sp.asked().size(), 2u);
  EXPECT_EQ(sp.asked().back().title, "结构体检 · 修复结果");
  EXPECT_TRUE(sp.asked().back().text.contains("已删掉重复墙 " + QString::fromStdString(copy->uid)));
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_EQ(win.project.walls().size(), n_walls - 1);
  std::vector<std::string> doors;
  for (const auto& w : win.project.walls())
    for (const auto& o : w->openings) doors.push_back(o->uid);
  EXPECT_NE(std::find(doors.begin(), doors.end(), "d_copy"), doors.end());  // the copy's door stays
  EXPECT_LT(row_of(dlg, "wall_dup"), 0);

  // One Ctrl+Z brings the whole batch back.
  QTest::keyClick(&win.canvas(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_EQ(win.project.walls().size(), n_walls);
}

TEST_F(MwZoneDiagTest, KeepingHidesOnThatStoreyOnly) {
  MW::MainWindow win;
  two_rooms(win.project);
  auto micro = std::make_shared<M::Wall>();
  micro->uid = "m";
  micro->x1 = micro->x2 = 9000.0;
  micro->y1 = micro->y2 = 9000.0;
  win.project.walls().push_back(micro);
  win.project.add_floor(true);
  win._switch_floor(1);
  win._open_diag();
  MW::_DiagDialog& dlg = *win._diag_dlg;
  const int r = row_of(dlg, "wall_micro");
  ASSERT_GE(r, 0);
  pick_row(dlg, r);
  dlg.b_keep->click();
  EXPECT_LT(row_of(dlg, "wall_micro"), 0);
  dlg.chk_kept->setChecked(true);
  EXPECT_GE(row_of(dlg, "wall_micro"), 0);
  dlg.chk_kept->setChecked(false);
  win._switch_floor(0);
  dlg.reload();
  EXPECT_GE(row_of(dlg, "wall_micro"), 0);  // the ground floor's own fault still shows
}

TEST_F(MwZoneDiagTest, InsetRepairRunsTheWallRepair) {
  MW::MainWindow win;
  // Two walls meeting short of each other: the repair joins them.
  auto& ws = win.project.walls();
  ws = {cwall(0, 0, 4000, 0, "a"), cwall(4000, 0, 4000, 3000, "b"), cwall(4000, 3000, 0, 3000, "c"),
        cwall(0, 3000, 0, 0, "d"), cwall(2000, 0.5, 2000, 3000, "e")};
  EXPECT_GT(MW::repair_walls(win), 0);
  EXPECT_EQ(MW::repair_walls(win), 0);  // nothing left to change
}
