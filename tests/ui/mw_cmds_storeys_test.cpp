/*
 * Runs the storey commands of a real main window and compares the project, the storey menu, the
 * label and the status bar after each one. Answers to dialogs are queued on the scripted prompts
 * before the command that asks for them, and the questions are read back from asked() afterwards.
 * Storey indices count from the lowest, starting at 0. Switching storeys replaces the menu's
 * actions, so the tests look entries up afresh instead of keeping plain pointers to them.
 */
#include "mainwin/main_window.h"

#include "mainwin/property_panel.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class MwStoreysTest : public MwTest {
 protected:
  static QStringList texts(QMenu* m) {
    QStringList out;
    // Separators become "-", so comparing the list also fixes where the commands end and the
    // storeys begin.
    for (QAction* a : m->actions()) out << (a->isSeparator() ? QString("-") : a->text());
    return out;
  }
  // The storey entries follow the commands and their separator.
  static QAction* storey(QMenu* m, int i) {
    const QList<QAction*> all = m->actions();
    int sep = 0;
    while (sep < all.size() && !all[sep]->isSeparator()) ++sep;
    // With six commands the separator sits at index 6, so storey 0 is action 7. A menu without a
    // separator leaves sep at the list's size and gives nullptr, as does an index past the last
    // storey.
    return sep + 1 + i < all.size() ? all[sep + 1 + i] : nullptr;
  }
  static QAction* entry(QMenu* m, const QString& text) {
    for (QAction* a : m->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  // Declared before the scope that refers to it, so it is destroyed after that scope ends.
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwStoreysTest, OneStoreyMenuAndLabel) {
  MW::MainWindow win;
  QMenu* m = win.menu_floors;
  ASSERT_TRUE(m);
  EXPECT_EQ(texts(m), (QStringList{"新增楼层", "复制当前层", "删除当前层", "当前层上移", "当前层下移", "楼层设置…",
                                   "-", "● 一层\u3000±0.000"}));
  EXPECT_TRUE(m->actions().back()->isChecked());
  for (const char* t : {"删除当前层", "当前层上移", "当前层下移"}) EXPECT_FALSE(entry(m, t)->isEnabled()) << t;
  EXPECT_EQ(win.lbl_floor->text(), "一层  ±0.000");

  win._switch_floor(1);  // past the top: nothing at all
  win._switch_floor(-1);
  EXPECT_FALSE(win.dirty);
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());

  // The menu entry is disabled, but calling the slot directly reaches its own guard, which
  // explains the refusal and keeps the only storey.
  win._del_floor();
  EXPECT_EQ(sp.asked().back().text, "方案至少要保留一层。");
  EXPECT_EQ(win.project.floor_count(), 1);
}

TEST_F(MwStoreysTest, AddSwitchMoveAndDelete) {
  MW::MainWindow win;
  win._add_floor(false);
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_TRUE(win.dirty);
  EXPECT_TRUE(win.statusBar()->currentMessage().startsWith("已新增 二层（"));
  EXPECT_TRUE(win.statusBar()->currentMessage().endsWith("——空层，可从零画，也可「复制当前层」"));
  EXPECT_TRUE(win.lbl_floor->text().startsWith("二层  "));
  EXPECT_TRUE(win.lbl_floor->text().endsWith("  · 2/2 层"));

  // Adding above a middle storey renumbers the ones above it.
  win._switch_floor(0);
  EXPECT_TRUE(win.statusBar()->currentMessage().startsWith("当前：一层（"));
  // A given name makes the shift visible: the copy goes in at index 1 as 二层, while 顶 moves to
  // index 2 with its name kept.
  win.project.set_floor_prop(1, "顶");
  win._add_floor(true);
  EXPECT_EQ(win.project.floor_names(), (std::vector<std::string>{"一层", "二层", "顶"}));
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_TRUE(win.statusBar()->currentMessage().endsWith("——复制自上一层，所有构件已重新编号"));

  win._move_floor(-1);  // the moved blank-named storey takes its new level's name
  EXPECT_EQ(win.project.cur, 0);
  EXPECT_TRUE(storey(win.menu_floors, 0)->text().startsWith("● 一层"));
  EXPECT_FALSE(entry(win.menu_floors, "当前层上移")->isEnabled());
  // Cleared so that the next move, made from the lowest storey, can be seen to change nothing.
  win._set_dirty(false);
  win._move_floor(-1);
  EXPECT_FALSE(win.dirty);

  win._switch_floor(2);
  // Each answer serves one question, so the refusal and the later consent are queued separately,
  // just before their call.
  sp.answer(false);
  win._del_floor();
  EXPECT_EQ(win.project.floor_count(), 3);
  EXPECT_EQ(sp.asked().back().text, "删除「顶」？\n该层的墙、门窗、家具、房间设置会一并删除。");
  sp.answer(true);
  win._del_floor();  // the top one: the new top becomes current
  EXPECT_EQ(win.project.floor_count(), 2);
  // Index 2 was current and no longer exists after the deletion, so the current index drops to 1.
  EXPECT_EQ(win.project.cur, 1);
  EXPECT_EQ(win.lbl_floor->text().right(7), "· 2/2 层");
}

TEST_F(MwStoreysTest, ChoosingAnEntryRebuildsTheMenuWithoutDestroyingItDuringDelivery) {
  MW::MainWindow win;
  win._add_floor(false);
  // QPointer turns null when the action is destroyed, which tells "taken out of the menu" apart
  // from "deleted".
  QPointer<QAction> first = storey(win.menu_floors, 0);
  first->trigger();  // runs the rebuild inside its own triggered signal
  EXPECT_EQ(win.project.cur, 0);
  EXPECT_FALSE(win.menu_floors->actions().contains(first.data()));
  // No event loop is running here, so deletions queued with deleteLater must be delivered by hand;
  // the null receiver covers all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(storey(win.menu_floors, 0)->isChecked());
}

// A click aimed at a command lands on it however many storeys there are; the
// step shortcuts go the way their words say (index 0 is the lowest storey).
TEST_F(MwStoreysTest, CommandsKeepTheirRowsAndStepsGoAsNamed) {
  MW::MainWindow win;
  const QStringList one = texts(win.menu_floors);
  win._add_floor(false);
  win._add_floor(false);
  const QStringList three = texts(win.menu_floors);
  // The first seven rows are the six commands and the separator; each added storey makes the list
  // one row longer, below them.
  EXPECT_EQ(three.mid(0, 7), one.mid(0, 7));
  EXPECT_EQ(three.size(), one.size() + 2);

  auto step = [&](const QString& name) {
    // trigger() returns void, so this return just leaves the lambda; getting past the loop means
    // the name was not found and fails the test.
    for (QAction* a : win.actions())
      if (a->text() == name) return a->trigger();
    ADD_FAILURE() << name.toStdString();
  };
  // Starting in the middle of three storeys leaves room for a step in either direction.
  win._switch_floor(1);
  step("上一层");
  EXPECT_EQ(win.project.cur, 2);
  step("上一层");  // the top: stays
  EXPECT_EQ(win.project.cur, 2);
  step("下一层");
  step("下一层");
  EXPECT_EQ(win.project.cur, 0);
}

TEST_F(MwStoreysTest, SettingsDialogClosedWithoutChangeStillRefreshes) {
  MW::MainWindow win;
  sp.answer(false);
  // Even a rejected dialog is followed by the refresh: the plan is marked dirty, the status is
  // rewritten and the property panel has no selection.
  win._floor_settings();
  EXPECT_EQ(sp.asked().back().what, "dialog");
  EXPECT_TRUE(win.dirty);
  EXPECT_EQ(win.statusBar()->currentMessage(), "当前：一层（±0.000）");
  EXPECT_FALSE(win.panel_prop->shown.has_value());
}
