/*
 * Follows the structure check from its on/off action to the status badge and the findings list.
 * The badge text depends on whether checking is on and on the counts found in the plan, so the
 * tests change one of these and read the label straight afterwards. Plans are swapped by open,
 * new, undo and redo, with file choices supplied in order by scripted prompts.
 */
#include "mainwin/main_window.h"

#include "mainwin/diag_dialog.h"
#include "mainwin/status_bar.h"
#include "mw_test_util.h"
#include "io/project_file.h"
#include "models/project.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class MwDiagTest : public MwTest {
 protected:
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwDiagTest, SwitchAndBadgeStates) {
  MW::MainWindow win;
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");

  // A made-up stamp, so that its absence after switching on proves that the toggle cleared it.
  win.canvas()._diag_stamp = "old";
  win.act_diag->trigger();  // off
  EXPECT_FALSE(win.canvas().show_diag);
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：已关");
  EXPECT_EQ(win.lbl_diag->toolTip(), "红线提示已关（点一下打开）");
  // Without an argument the current state of the action is applied again, so off stays off.
  win._toggle_diag();  // no argument: re-applies, changes nothing
  EXPECT_FALSE(win.act_diag->isChecked());
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：已关");

  win._toggle_diag(true);
  EXPECT_TRUE(win.act_diag->isChecked());
  EXPECT_FALSE(win.canvas()._diag_stamp.has_value());  // the next repaint inspects afresh
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");
  EXPECT_EQ(win.lbl_diag->styleSheet(), "color:rgba(47,53,64,0.62);padding:0 8px;");

  win._set_diag_badge(0, 3);  // suspicious findings alone turn it red
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：0 处错误 / 3 处可疑（图上红线）");
  EXPECT_EQ(win.lbl_diag->styleSheet(), "color:#C0392B;padding:0 8px;");
}

TEST_F(MwDiagTest, BadgeOpensOneFindingsListAndReloadsIt) {
  MW::MainWindow win;
  Q_EMIT win.lbl_diag->clicked();
  // A QPointer turns null if the dialog is deleted, so the later comparison with the new dialog
  // never relies on a dangling address.
  QPointer<MW::_DiagDialog> first = win._diag_dlg;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());
  const int reloads = first->reloads;
  Q_EMIT win.lbl_diag->clicked();
  EXPECT_EQ(win._diag_dlg, first);
  EXPECT_EQ(first->reloads, reloads + 1);

  // The plan is empty, so this count of one error is false on purpose; only a real recount can
  // bring the badge back to passed.
  win._set_diag_badge(1, 0);
  first->reject();  // closing recounts the badge
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");
  win._open_diag();
  EXPECT_NE(win._diag_dlg, first);
  EXPECT_TRUE(win._diag_dlg->isVisible());
}

TEST_F(MwDiagTest, ZoneAnalysisWithoutRoomsOnlyInforms) {
  MW::MainWindow win;
  win._zone_analyze();
  ASSERT_EQ(sp.asked().size(), 1u);
  EXPECT_EQ(sp.asked()[0].what, "inform");
  EXPECT_EQ(sp.asked()[0].title, "户型功能区分析");
  EXPECT_FALSE(win.dirty);
}

// The badge counts the plan on screen at once: after open, new, undo and a
// storey switch, never the plan it replaced.
TEST_F(MwDiagTest, BadgeFollowsThePlanShown) {
  const QString broken = QDir(tmp_.path()).filePath("broken.json");
  const QString clean = QDir(tmp_.path()).filePath("clean.json");
  {
    orvu::models::Project p("坏");
    // Two walls lying on each other: a duplicate, an error.
    p.walls() = {orvu::test::make_wall(0, 0, 4000, 0, "a", 200), orvu::test::make_wall(0, 0, 4000, 0, "b", 200)};
    ASSERT_TRUE(orvu::io::save_project(broken, p));
    // An empty project has no walls to fault, which makes it the clean counterpart.
    orvu::models::Project q("好");
    ASSERT_TRUE(orvu::io::save_project(clean, q));
  }
  MW::MainWindow win;
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");
  sp.answer(broken);
  win._open_project();
  ASSERT_EQ(win.project.name, "坏");
  // The full text is kept for later comparison instead of fixed counts; the ending checked next
  // appears when there are findings.
  const QString bad_text = win.lbl_diag->text();
  EXPECT_TRUE(bad_text.endsWith("（图上红线）")) << bad_text.toStdString();

  sp.answer(clean);
  win._open_project();
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");

  sp.answer(broken);
  win._open_project();
  EXPECT_EQ(win.lbl_diag->text(), bad_text);
  win._new_project();
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");

  // Undo brings the broken walls back, and the count with them.
  win.canvas()._push();
  // The state pushed just before is the empty plan. The walls are then replaced directly, so
  // `changed()` must be called for the badge to notice them.
  win.project.walls() = {orvu::test::make_wall(0, 0, 4000, 0, "a", 200), orvu::test::make_wall(0, 0, 4000, 0, "b", 200)};
  win.canvas().changed();
  EXPECT_EQ(win.lbl_diag->text(), bad_text);
  // Undo returns to the empty plan, and redo restores the overlapping walls with the same count.
  win.canvas().undo();
  EXPECT_EQ(win.lbl_diag->text(), "结构体检：通过");
  win.canvas().redo();
  EXPECT_EQ(win.lbl_diag->text(), bad_text);
}
