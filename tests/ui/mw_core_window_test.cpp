// The main window's layout, change handling, overlay buttons, command table,
// icon strips and tool state.

#include "canvas/canvas.h"
#include "canvas/canvas_consts.h"
#include "mainwin/asset_pages.h"
#include "mainwin/bg_panel.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/property_panel.h"
#include "mainwin/view_dialog.h"
#include "mw_test_util.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMouseEvent>
#include <QLabel>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

namespace MW = orvu::mainwin;
namespace C = orvu::canvas;

namespace {

void send_resize(QWidget* w, QSize size) {
  // Taken before resizing, since the event must carry the previous size.
  const QSize old = w->size();
  w->resize(size);
  // Qt holds back the resize event of a widget that is not shown. Sending it by hand makes the
  // window's layout code run at once, with the new size already in place.
  QResizeEvent ev(size, old);
  QCoreApplication::sendEvent(w, &ev);
}

// The strip button whose action or menu has the given text.
QToolButton* strip_button(QWidget* strip, const QString& text) {
  for (QToolButton* b : strip->findChildren<QToolButton*>()) {
    if (b->defaultAction() && b->defaultAction()->text() == text) return b;
    if (b->menu() && b->menu()->title() == text) return b;
  }
  return nullptr;
}

QAction* window_action(MW::MainWindow& win, const QString& text) {
  // Looks only at actions added to the window itself, which is where their shortcuts take effect.
  for (QAction* a : win.actions())
    if (a->text() == text) return a;
  return nullptr;
}

}  // namespace

class MwCore : public MwTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the window is built, and TearDown destroys the window
    // first, so the window never outlives what the base prepares.
    MwTest::SetUp();
    win = std::make_unique<MW::MainWindow>();
  }
  void TearDown() override {
    win.reset();
    MwTest::TearDown();
  }
  MW::MainWindow& w() { return *win; }
  C::Canvas& cv() { return win->canvas(); }

  std::unique_ptr<MW::MainWindow> win;
};

// ---- construction and layout

TEST(MwSideSizes, FitsBothColumnsAroundTheEditor) {
  struct Case {
    int total;
    QList<int> want;
  };
  // Two splitter handles of 4 come off first: 1920 leaves 1912, and two columns of 250 leave 1412.
  // At 800 the editor keeps its minimum of 360 and the columns share the other 432, 216 each. At
  // 300 nothing is left for them, so the sizes fall back to 250, 360 and 250.
  for (const Case& c : {Case{1920, {250, 1412, 250}}, Case{1280, {250, 772, 250}}, Case{800, {216, 360, 216}},
                        Case{700, {166, 360, 166}}, Case{300, {250, 360, 250}}})
    EXPECT_EQ(MW::MainWindow::_side_sizes(c.total, 4), c.want) << c.total;
}

TEST_F(MwCore, FitThenWideningGrowsOnlyTheCanvas) {
  w().show();
  w().resize(1280, 800);
  QApplication::processEvents();
  // Fitting works on the splitter's real width, so the window must be shown and its events handled
  // first.
  w()._fit_side_panels();
  QApplication::processEvents();
  const QList<int> before = w().splitter->sizes();
  w().resize(1600, 800);
  QApplication::processEvents();
  const QList<int> after = w().splitter->sizes();
  // All 320 added pixels must go to the middle; both side columns keep their width.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_GT(after[1], before[1]);
}

TEST_F(MwCore, EventFilterPlacesStripsAndButtonsAndSwallowsNothing) {
  QMenuBar* mb = w().menuBar();
  send_resize(mb, QSize(1200, 29));
  EXPECT_EQ(w()._menu_bar_l->pos(), QPoint(4, 2));
  // The middle strip is centred: at width 1200 its 470 pixels start at 365. The right strip, 64
  // wide, ends 4 short of the edge: 1200 - 4 - 64 = 1132.
  EXPECT_EQ(w()._menu_bar->pos(), QPoint(365, 2));
  EXPECT_EQ(w()._menu_bar_r->pos(), QPoint(1132, 2));
  EXPECT_GE(mb->minimumHeight(), 29);

  send_resize(&cv(), QSize(600, 400));
  // 600 less the button's 34 and a margin of 12 gives 554.
  EXPECT_EQ(w().canvas_quick->pos(), QPoint(554, 12));
  // A Show of the canvas re-places nothing.
  w().canvas_quick->move(0, 0);
  QShowEvent show;
  // The filter returns false, so the canvas still receives its own event. The button, moved away
  // on purpose, stays at the corner because a Show is no reason to place it.
  EXPECT_FALSE(w().eventFilter(&cv(), &show));
  EXPECT_EQ(w().canvas_quick->pos(), QPoint(0, 0));
  // Old and new size are equal, yet the event alone is enough to put the button back.
  QResizeEvent rs(QSize(600, 400), QSize(600, 400));
  EXPECT_FALSE(w().eventFilter(&cv(), &rs));
  EXPECT_EQ(w().canvas_quick->pos(), QPoint(554, 12));
}

TEST_F(MwCore, CanvasStatusTextStaysUntilTheNext) {
  cv()._status("第一条");
  QApplication::processEvents();
  EXPECT_EQ(w().statusBar()->currentMessage(), "第一条");
  cv()._status("第二条");
  EXPECT_EQ(w().statusBar()->currentMessage(), "第二条");
}

// ---- change, selection and dirty state

TEST_F(MwCore, TitleNamesProjectFileAndUnsavedMark) {
  const QString head = QStringLiteral("Orvu · 新方案 - ");
  w()._set_dirty(true);
  EXPECT_EQ(w().windowTitle(), head + "未命名方案 *");
  w().file_path = "/tmp/方案夹/我的家.json";
  // Assigning the path does not touch the title; _set_dirty rebuilds it even when the flag keeps
  // its value. Only the file name is shown, not its folders.
  w()._set_dirty(true);
  EXPECT_EQ(w().windowTitle(), head + "我的家.json *");
  w()._set_dirty(false);
  EXPECT_EQ(w().windowTitle(), head + "我的家.json");
  w().project.name = "别墅";
  w()._set_dirty(false);
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Orvu · 别墅 - 我的家.json"));
}

TEST_F(MwCore, EditRefreshesEveryViewAndAHidden3DWindow) {
  const C::SelectionRef wall{"wall", "w1000"};
  cv().selection = wall;
  // The counter is compared with its earlier value, because building the window may already have
  // refreshed the panel.
  const int bg_before = w().panel_bg->refreshes;
  Q_EMIT cv().changed();
  EXPECT_TRUE(w().dirty);
  EXPECT_TRUE(w().windowTitle().endsWith(" *"));
  EXPECT_EQ(w().panel_prop->shown, wall);
  EXPECT_EQ(w().panel_bg->refreshes, bg_before + 1);
  EXPECT_EQ(w().view3d_dlg, nullptr);  // an edit creates no 3D window

  // Created but not shown: the edit must reload it all the same, or it would open with an old
  // plan.
  w().view3d_dlg = new MW::_ViewDialog(w());
  ASSERT_FALSE(w().view3d_dlg->isVisible());
  cv().selection.reset();
  Q_EMIT cv().changed();
  EXPECT_EQ(w().view3d_dlg->reloads, 1);
  EXPECT_FALSE(w().panel_prop->shown.has_value());  // nothing selected: the project form
}

TEST_F(MwCore, SelectionAloneLeavesDirtyTitleAndUnderlayPanel) {
  const QString title = w().windowTitle();
  const int bg_before = w().panel_bg->refreshes;
  const C::SelectionRef item{"furniture", "f1001"};
  // This signal only says what is selected: the form follows it, while the dirty flag, the title
  // and the underlay panel must not react.
  Q_EMIT cv().selection_changed(item);
  EXPECT_EQ(w().panel_prop->shown, item);
  EXPECT_FALSE(w().dirty);
  EXPECT_EQ(w().windowTitle(), title);
  EXPECT_EQ(w().panel_bg->refreshes, bg_before);
}

// A wall drag that changed the plan ends with the change and then the
// selection: the form is built once, and reads as a form built afresh; a drag
// that came back where it started builds it for the selection alone.
TEST_F(MwCore, WallDragEndBuildsTheFormOnceAsAFreshOne) {
  // Four walls close a 4000 by 3000 room; "b" is the right-hand one at x = 4000, which the test
  // drags sideways.
  w().project.walls().push_back(orvu::test::make_wall(0, 0, 4000, 0, "a", 200.0));
  w().project.walls().push_back(orvu::test::make_wall(4000, 0, 4000, 3000, "b", 200.0));
  w().project.walls().push_back(orvu::test::make_wall(4000, 3000, 0, 3000, "c", 200.0));
  w().project.walls().push_back(orvu::test::make_wall(0, 3000, 0, 0, "d", 200.0));
  w().project.invalidate_rooms();
  w().resize(1400, 900);
  w().show();
  // A fixed centre and zoom keep the plan in view, so the points converted by w2s fall inside the
  // canvas.
  cv().center_on(orvu::geom::Point{2000, 1500}, 0.1);
  QApplication::processEvents();
  const auto mouse = [&](QEvent::Type type, double x, double y, Qt::MouseButtons held) {
    const QPointF at = cv().w2s({x, y});
    // As Qt reports it, a move names no button of its own and only lists the held ones; a press or
    // release names the left button.
    QMouseEvent ev(type, at, cv().mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                   Qt::NoModifier);
    QApplication::sendEvent(&cv(), &ev);
  };
  // What the form shows: the text, value or choice of every control, in order.
  const auto form = [&] {
    // The letter in front records the kind of control, so a label and a spin box with equal text
    // do not compare as the same.
    QStringList out;
    for (QWidget* c : w().panel_prop->body->findChildren<QWidget*>()) {
      if (auto* l = qobject_cast<QLabel*>(c)) out << "L" + l->text();
      if (auto* b = qobject_cast<QAbstractSpinBox*>(c)) out << "S" + b->text();
      if (auto* b = qobject_cast<QComboBox*>(c)) out << "C" + b->currentText();
      if (auto* b = qobject_cast<QAbstractButton*>(c)) out << "B" + b->text() + (b->isChecked() ? "1" : "0");
    }
    return out;
  };
  const auto drag = [&](double to) {
    mouse(QEvent::MouseButtonPress, 4000, 1500, Qt::LeftButton);
    // Moves in two steps, halfway and then to the end: for 4600 that is 4300 and 4600.
    mouse(QEvent::MouseMove, (4000 + to) / 2, 1500, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, 1500, Qt::LeftButton);
    // Read after the moves, so the result counts only the refreshes caused by the release.
    const int before = w().panel_prop->refreshes;
    mouse(QEvent::MouseButtonRelease, to, 1500, Qt::NoButton);
    return w().panel_prop->refreshes - before;
  };
  // The release sends both the change and the selection, but the form must be built once, not
  // twice.
  EXPECT_EQ(drag(4600), 1);
  ASSERT_EQ(cv()._undo.size(), 1u);
  const C::SelectionRef wall{"wall", "b"};
  EXPECT_EQ(w().panel_prop->shown, wall);
  const QStringList shown = form();
  // The flag belongs to the end of the drag and must not stay up for a later selection.
  EXPECT_FALSE(cv()._sel_after_change);
  // A full rebuild for the same wall must give the same controls and texts; otherwise the single
  // refresh left something out.
  w().panel_prop->refresh(wall);
  EXPECT_EQ(form(), shown);
  EXPECT_TRUE(shown.contains("S3000 mm")) << shown.join('|').toStdString();  // the wall's length

  // There and back: no change, the selection alone refreshes.
  mouse(QEvent::MouseButtonPress, 4600, 1500, Qt::LeftButton);
  mouse(QEvent::MouseMove, 5000, 1500, Qt::LeftButton);
  // The wall now stands at 4600 and has been pulled to 5000; the count starts before it returns.
  const int before = w().panel_prop->refreshes;
  mouse(QEvent::MouseMove, 4600, 1500, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, 4600, 1500, Qt::NoButton);
  // Back at its start the wall has not changed, so the one refresh comes from the selection and
  // the undo stack keeps its single step.
  EXPECT_EQ(w().panel_prop->refreshes - before, 1);
  EXPECT_EQ(cv()._undo.size(), 1u);
}

// ---- canvas overlay buttons

TEST_F(MwCore, OverlayColumnFollowsTheRightEdge) {
  send_resize(&cv(), QSize(700, 500));
  const QList<QToolButton*> col = {w().canvas_quick, w().canvas_quick_3d, w().canvas_quick_floor,
                                   w().canvas_quick_struct};
  for (int i = 0; i < 4; ++i) {
    // The x is 700 - 34 - 12 = 654. Rows are 40 apart, the button's 34 plus a gap of 6, giving 12,
    // 52, 92 and 132.
    EXPECT_EQ(col[i]->pos(), QPoint(654, 12 + 40 * i)) << i;
    EXPECT_EQ(col[i]->size(), QSize(34, 34));
    EXPECT_EQ(col[i]->iconSize(), QSize(24, 24));
    EXPECT_EQ(col[i]->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(col[i]->objectName(), "canvasQuick");
  }
  // Without this the canvas's minimum size could stop it from shrinking to 40. There 40 - 34 - 12
  // is negative, so x is held at 4.
  cv().setMinimumSize(0, 0);
  send_resize(&cv(), QSize(40, 500));
  EXPECT_EQ(w().canvas_quick->x(), 4);

  // A missing button is skipped: the ones below move up.
  delete w().canvas_quick_3d;
  // The pointer must be cleared after the delete, because the layout skips a button by its null
  // pointer.
  w().canvas_quick_3d = nullptr;
  send_resize(&cv(), QSize(700, 500));
  // The floor button moves up into the second row, 12 + 40 = 52, and the structure button into the
  // third.
  EXPECT_EQ(w().canvas_quick_floor->pos(), QPoint(654, 52));
  EXPECT_EQ(w().canvas_quick_struct->pos(), QPoint(654, 92));
}

TEST_F(MwCore, OverlayButtonsShowTheirActionsAndMenus) {
  EXPECT_EQ(w().canvas_quick->defaultAction(), w().act_auto);
  // The button shares the action but has a tooltip of its own.
  EXPECT_EQ(w().canvas_quick->toolTip(), QString::fromUtf8(MW::AUTO_TIP));
  EXPECT_EQ(w().canvas_quick_3d->defaultAction(), w().act_3d);
  EXPECT_EQ(w().canvas_quick_3d->toolTip(), QString::fromUtf8(MW::AUTO_TIP_PREVIEW3D));
  EXPECT_EQ(w().canvas_quick_floor->menu(), w().menu_floors);
  EXPECT_EQ(w().canvas_quick_struct->menu(), w().menu_struct);
  for (QToolButton* b : {w().canvas_quick_floor, w().canvas_quick_struct}) {
    // The menu opens on a press, so the style's last rule can hide the arrow that would otherwise
    // take up room on the icon.
    EXPECT_EQ(b->popupMode(), QToolButton::InstantPopup);
    EXPECT_TRUE(b->styleSheet().endsWith("#canvasQuick::menu-indicator{width:0;height:0;image:none;}"));
  }
  EXPECT_TRUE(w().canvas_quick_floor->toolTip().startsWith("楼层：切换 / 新增"));

  // The spy watches the action, not the button, so it shows that a click runs the shared command
  // exactly once.
  QSignalSpy ran(w().act_3d, &QAction::triggered);
  w().canvas_quick_3d->click();
  EXPECT_EQ(ran.count(), 1);
}

// ---- command table

TEST_F(MwCore, TogglesStartOnWithoutRunningTheirHandlers) {
  for (QAction* a : {w().chk_labels, w().chk_grid, w().act_furn, w().act_diag}) {
    EXPECT_TRUE(a->isCheckable());
    EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
  }
  EXPECT_TRUE(w().act_text->isCheckable());
  EXPECT_FALSE(w().act_text->isChecked());
  // Turning the labels on or off marks the plan dirty, so a clean plan shows that setting the
  // starting states did not run that handler.
  EXPECT_FALSE(w().dirty);
  EXPECT_TRUE(w().project.show_labels);
  EXPECT_TRUE(cv()._grid_on);
  EXPECT_FALSE(cv().hide_furn);
}

TEST_F(MwCore, ShortcutsLiveOnTheWindowAndFitOutIsOnNoStrip) {
  struct Case {
    const char* text;
    const char* seq;
  };
  // An empty sequence in the table means the command must have no shortcut.
  for (const Case& c : {Case{"新建方案", "Ctrl+N"}, Case{"打开方案…", "Ctrl+O"}, Case{"保存方案", "Ctrl+S"},
                        Case{"另存为…", "Ctrl+Shift+S"}, Case{"打印…", "Ctrl+P"}, Case{"一键装修", "Ctrl+G"},
                        Case{"适应视图", "F"}, Case{"全屏显示 / 退出全屏", "F11"}, Case{"下一层", "Ctrl+PgDown"},
                        Case{"上一层", "Ctrl+PgUp"}, Case{"导出平面效果图…", ""}, Case{"导出 3D 效果图…", ""},
                        Case{"导入户型图纸…", ""}}) {
    QAction* a = window_action(w(), QString::fromUtf8(c.text));
    ASSERT_NE(a, nullptr) << c.text;
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(c.seq))) << c.text;
  }
  for (QWidget* strip : {w()._menu_bar, w()._menu_bar_l, w()._menu_bar_r})
    for (QToolButton* b : strip->findChildren<QToolButton*>())
      EXPECT_TRUE(b->defaultAction() != w().act_auto && b->defaultAction() != w().act_3d);
}

TEST_F(MwCore, HelpMenuEntriesInOrder) {
  QToolButton* help = strip_button(w()._menu_bar_r, "帮助");
  ASSERT_NE(help, nullptr);
  const QList<QAction*> entries = help->menu()->actions();
  // The separator counts as an entry, which makes five of four commands.
  ASSERT_EQ(entries.size(), 5);
  EXPECT_EQ(entries[0]->text(), "操作说明");
  EXPECT_EQ(entries[1]->text(), "检查更新…");
  EXPECT_TRUE(entries[2]->isSeparator());
  EXPECT_EQ(entries[3]->text(), "用户许可协议…");
  EXPECT_EQ(entries[4]->text(), "关于");
  EXPECT_EQ(help->menu()->property("iconKey").toString(), "help");
  EXPECT_EQ(help->toolTip(), "帮助（点击展开菜单）");
}

TEST_F(MwCore, TextToolOnAndOff) {
  w().act_text->trigger();
  EXPECT_EQ(cv().mode, C::TEXT);
  EXPECT_TRUE(w().act_text->isChecked());
  // The action works as a switch: a second trigger goes back to selecting instead of entering the
  // text mode again.
  w().act_text->trigger();
  EXPECT_EQ(cv().mode, C::SELECT);
  EXPECT_FALSE(w().act_text->isChecked());
}

// ---- icon strips

TEST_F(MwCore, StripTooltipsAndStatesFollowTheirActions) {
  struct Case {
    QWidget* strip;
    const char* text;
    QString tip;
  };
  // A tooltip drops the trailing "…" of the action's text and adds the shortcut after two spaces,
  // so 打开方案… becomes 打开方案 with Ctrl+O. Entries compared with a constant carry their own longer
  // text.
  const QList<Case> cases = {
      {w()._menu_bar_l, "打开方案…", "打开方案  Ctrl+O"},
      {w()._menu_bar_l, "导出平面效果图…", "导出平面效果图"},
      {w()._menu_bar_l, "保存方案", QString::fromUtf8(MW::SAVE_TIP)},
      {w()._menu_bar_l, "另存为…", QString::fromUtf8(MW::SAVE_TIP_AS)},
      {w()._menu_bar, "显示网格", "显示网格"},
      {w()._menu_bar, "适应视图", "适应视图  F"},
      {w()._menu_bar, "显示家具", QString::fromUtf8(MW::AUTO_TIP_FURNITURE)},
      {w()._menu_bar, "结构体检（红线提示）", QString::fromUtf8(MW::DIAG_TIP)},
      {w()._menu_bar, "直墙", "直墙 (B) · 右键平移 · 滚轮缩放"},
      {w()._menu_bar_r, "退出", "退出"},
  };
  for (const Case& c : cases) {
    QToolButton* b = strip_button(c.strip, QString::fromUtf8(c.text));
    ASSERT_NE(b, nullptr) << c.text;
    EXPECT_EQ(b->toolTip(), c.tip) << c.text;
    EXPECT_EQ(b->size(), QSize(29, 24));
  }
  // A state set from code shows on the button, and its tooltip survives the change.
  QToolButton* grid = strip_button(w()._menu_bar, "显示网格");
  // Qt copies the action's properties to its button again whenever the action changes, which could
  // overwrite a tooltip set on the button, so it is checked after the change too.
  w().chk_grid->setChecked(false);
  EXPECT_FALSE(grid->isChecked());
  EXPECT_EQ(grid->toolTip(), "显示网格");
  EXPECT_EQ(w()._menu_bar->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(MwCore, NarrowMenuBarKeepsTheMiddleStripRightOfTheLeftOne) {
  QMenuBar* mb = w().menuBar();
  send_resize(mb, QSize(500, 29));
  // Centred, the strip would start at (500 - 470) / 2 = 15, on top of the left one. It is pushed
  // to the left strip's end plus a gap of 6.
  EXPECT_EQ(w()._menu_bar->x(), 4 + 250 + 6);
  EXPECT_EQ(w()._menu_bar_r->x(), 500 - 4 - 64);
  send_resize(mb, QSize(50, 29));
  // 50 - 4 - 64 is negative, so the strip stops at the left pad.
  EXPECT_EQ(w()._menu_bar_r->x(), 4);

  // Without side strips the bounds fall back to the pad and the centre.
  w()._menu_bar_l = nullptr;
  // Only the pointers are cleared; the widgets still belong to their parent. The middle strip is
  // then simply centred: (1000 - 470) / 2 = 265 across and (40 - 24) / 2 = 8 down.
  w()._menu_bar_r = nullptr;
  send_resize(mb, QSize(1000, 40));
  EXPECT_EQ(w()._menu_bar->pos(), QPoint(265, 8));
}

TEST_F(MwCore, FullScreenTogglesBackToMaximised) {
  w().show();
  w()._toggle_fullscreen();
  EXPECT_TRUE(w().isFullScreen());
  // Leaving full screen maximises the window and does not go back to the size it had before.
  w()._toggle_fullscreen();
  EXPECT_FALSE(w().isFullScreen());
  EXPECT_TRUE(w().isMaximized());
}

// ---- tool state and view toggles

TEST_F(MwCore, PolygonShapesSyncActionMenuAndHint) {
  QAction* poly = w().tool_actions.at(std::string(C::POLY));
  ASSERT_NE(poly->menu(), nullptr);
  auto checked_data = [&] {
    QList<int> on;
    for (QAction* e : poly->menu()->actions())
      if (e->isChecked()) on << e->data().toInt();
    return on;
  };
  EXPECT_EQ(checked_data(), QList<int>{6});  // the canvas starts with six sides

  // Choosing a shape also enters the polygon mode, and the check mark, the tooltip and the hint
  // have to follow together.
  w()._set_poly_shape(0);
  EXPECT_EQ(cv().mode, C::POLY);
  EXPECT_EQ(checked_data(), QList<int>{0});
  EXPECT_TRUE(poly->toolTip().startsWith("多边形/圆墙 (圆, P)"));
  EXPECT_TRUE(poly->isChecked());
  EXPECT_TRUE(cv()._last_status.startsWith("圆墙：点一下定圆心"));
  EXPECT_EQ(w().statusBar()->currentMessage(), cv()._last_status);

  w()._set_poly_shape(8);
  EXPECT_EQ(checked_data(), QList<int>{8});
  EXPECT_TRUE(poly->toolTip().startsWith("多边形/圆墙 (正 8 边形, P)"));
  EXPECT_TRUE(cv()._last_status.startsWith("正 8 边形墙：") && cv()._last_status.contains("点在已有墙上"));

  // Writing the canvas field tells no one, so the sync is called by hand; without an argument it
  // reads the canvas.
  cv().poly_n = 0;
  w()._sync_poly_icon();
  EXPECT_EQ(checked_data(), QList<int>{0});
  // A value that is not a number falls back to six sides, not to the 0 still set on the canvas.
  w()._sync_poly_icon(orvu::Value("六"));
  EXPECT_EQ(checked_data(), QList<int>{6});
}

TEST_F(MwCore, ModeChangesCheckOneToolAndClearAssetPicks) {
  w()._set_tool(C::WALL);
  int on = 0;
  // Adding up the checked tools proves there is exactly one, where a look at the wall tool alone
  // would miss a second.
  for (auto& [k, a] : w().tool_actions) on += a->isChecked() ? 1 : 0;
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(w().tool_actions.at(std::string(C::WALL))->isChecked());

  // The mode is set on the canvas, not through _set_tool, so the window has to follow the canvas.
  // Text is not among tool_actions, so none of them stays checked.
  cv().set_mode(C::TEXT);
  for (auto& [k, a] : w().tool_actions) EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(w().act_text->isChecked());

  // A pending placement keeps the picked tile; any other mode change clears every page's pick.
  const int clears = w().panel_model->clears;
  // Set before the mode changes, since the window decides during that change whether to keep the
  // picked tile.
  cv().pending_furn = "lib_sofa";
  cv().set_mode(C::SELECT, true);
  EXPECT_EQ(w().panel_model->clears, clears);
  EXPECT_FALSE(w().act_text->isChecked());
  cv().set_mode(C::WALL);
  EXPECT_EQ(w().panel_model->clears, clears + 1);
  // The pages are cleared together, so their counters stay equal.
  EXPECT_EQ(w().panel_user->clears, w().panel_arch->clears);
}

TEST_F(MwCore, SetToolResetsThePropertyPanelExceptForSelect) {
  const int before = w().panel_prop->refreshes;
  w()._set_tool(C::SELECT);
  // Choosing the select tool leaves the form as it is; a drawing or measuring tool such as this
  // one resets it once.
  EXPECT_EQ(w().panel_prop->refreshes, before);
  w()._set_tool(C::MEASURE);
  EXPECT_EQ(w().panel_prop->refreshes, before + 1);
  // Clicking the checked tool again returns to selection.
  w().tool_actions.at(std::string(C::MEASURE))->trigger();
  EXPECT_EQ(cv().mode, C::SELECT);
  for (auto& [k, a] : w().tool_actions) EXPECT_FALSE(a->isChecked());
}

TEST_F(MwCore, ViewTogglesSaveOnlyTheLabels) {
  w().chk_grid->setChecked(false);
  EXPECT_FALSE(cv()._grid_on);
  auto max_alpha = [&] {
    const QImage img = w().act_furn->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    int top = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) top = std::max(top, qAlpha(img.pixel(x, y)));
    return top;
  };
  EXPECT_GT(max_alpha(), 200);
  // The action means "shown" and the canvas field means "hidden", so the two are opposites.
  w().act_furn->setChecked(false);
  EXPECT_TRUE(cv().hide_furn);
  // 0.45 of 255 is about 115, below the limit of 130, while the full icon must exceed 200.
  EXPECT_LT(max_alpha(), 130);  // faded to 0.45
  w().act_furn->setChecked(true);
  EXPECT_GT(max_alpha(), 200);
  // Grid and furniture visibility belong to the view, so switching them leaves nothing to save.
  EXPECT_FALSE(w().dirty);

  w().chk_labels->setChecked(false);
  EXPECT_FALSE(w().project.show_labels);
  EXPECT_TRUE(w().dirty);
  // The labels setting is part of the project: it marks the plan dirty and must appear in the
  // saved dictionary.
  EXPECT_FALSE(w().project.to_dict().at("show_labels").get<bool>());
}

// ---- module constants

TEST(MwConsts, PapersRoomTypesAndStyleSheets) {
  // Asserted first because the checks below read up to index 6.
  ASSERT_EQ(MW::_PRINT_PAPERS.size(), 7u);
  EXPECT_STREQ(MW::_PRINT_PAPERS[0].label, "A3 横向");
  EXPECT_EQ(MW::_PRINT_PAPERS[0].orient, QPageLayout::Landscape);
  EXPECT_STREQ(MW::_PRINT_PAPERS[6].label, "Letter 横向");
  EXPECT_EQ(MW::_PRINT_PAPERS[5].size, QPageSize::B5);
  ASSERT_EQ(MW::ROOM_TYPES.size(), 17u);
  EXPECT_STREQ(MW::ROOM_TYPES[0], "客餐厅");
  EXPECT_STREQ(MW::ROOM_TYPES[16], "其他");
  EXPECT_EQ(MW::_elev_text(orvu::Value(0.0)), "±0.000");
  // Heights are given in millimetres and shown in metres with three decimals and a sign: 3000
  // becomes +3.000, and zero is written with ±.
  EXPECT_EQ(MW::_elev_text(orvu::Value(3000.0)), "+3.000");
  EXPECT_TRUE(QString(MW::MENU_QUICK_QSS).endsWith("#menuQuick QToolButton:checked:hover{background:rgba(233,96,59,0.30);}"));
}
