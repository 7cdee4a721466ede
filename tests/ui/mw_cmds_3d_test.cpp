/*
 * Runs the 3D view and automatic fit-out commands against a real main window, with scripted
 * prompts answering its dialogs. The window holds a pointer to one 3D dialog that is reused while
 * it lives and cleared when it is destroyed.
 */
#include "mainwin/main_window.h"

#include "mainwin/asset_pages.h"
#include "mainwin/style_panel.h"
#include "mainwin/auto_dialog.h"
#include "mainwin/view_dialog.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "mw_test_util.h"
#include "support/plan_records.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class Mw3dTest : public MwTest {
 protected:
  static void rect(MW::MainWindow& win) {
    const double pts[4][4] = {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}};
    // Each wall starts where the last one ended and the fourth returns to (0, 0), so the loop
    // encloses a 6000 x 4000 room.
    for (const auto& p : pts)
      win.project.walls().push_back(orvu::test::make_wall(p[0], p[1], p[2], p[3], win.project.new_uid("w"), 200.0));
    // The walls were added straight to the project, so rooms worked out earlier must be dropped by
    // hand.
    win.project.invalidate_rooms();
  }
  // `scope` is built from `sp`, so `sp` must be declared first; destruction then runs in reverse
  // and ends the scope before its prompts.
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(Mw3dTest, OneWindowReusedAndForgottenWhenDestroyed) {
  MW::MainWindow win;
  win._open_3d();
  MW::_ViewDialog* first = win.view3d_dlg;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->reloads, 1);
  first->close();  // hidden, kept
  win._on_changed();
  EXPECT_EQ(win.view3d_dlg, first);
  win._open_3d();
  EXPECT_EQ(win.view3d_dlg, first);
  // One reload came from the first opening; the change notice and the second opening add two more.
  EXPECT_EQ(first->reloads, 3);

  delete first;
  EXPECT_EQ(win.view3d_dlg, nullptr);
  win._export_3d();  // creates, shows and starts the export
  ASSERT_TRUE(win.view3d_dlg);
  EXPECT_TRUE(win.view3d_dlg->isVisible());
  EXPECT_FALSE(sp.asked().empty());
}

TEST_F(Mw3dTest, FitOutNeedsIndoorRoomsOnTheCurrentStorey) {
  MW::MainWindow win;
  win._open_auto();
  ASSERT_EQ(sp.asked().size(), 1u);
  EXPECT_EQ(sp.asked()[0].what, "inform");
  EXPECT_EQ(sp.asked()[0].text, "当前方案还没有识别到房间，先画好户型再一键装修。");
  EXPECT_EQ(win._auto_dlg, nullptr);

  rect(win);
  sp.answer(false);
  win._open_auto();
  EXPECT_EQ(sp.asked().back().what, "dialog");
  EXPECT_NE(win._auto_dlg, nullptr);
}

TEST_F(Mw3dTest, ReloadAfterFitOut) {
  MW::MainWindow win;
  const int tips = win.panel_tex->tips;
  win.project.decor = orvu::Value{{"enabled", false}};  // as a fit-out may leave it
  win._reload_after_auto();
  EXPECT_TRUE(win.dirty);
  EXPECT_FALSE(win.panel_style->cb_decor->isChecked());
  EXPECT_EQ(win.panel_tex->tips, tips + 1);
  win.panel_style = nullptr;
  win.panel_tex = nullptr;
  // Cleared so that the last check proves the second call set the flag, now with both panels
  // missing.
  win._set_dirty(false);
  win._reload_after_auto();
  EXPECT_TRUE(win.dirty);
}
