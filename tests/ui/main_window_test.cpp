/*
 * Builds the main window and checks the state it starts in, without showing it. The constructor
 * takes an optional progress callback, which it calls synchronously while it assembles the panels,
 * so the tests can record the steps or break off construction from inside one. The remaining
 * checks pin the tab order, the strip sizes and the labels.
 */
#include "mainwin/main_window.h"

#include "appinfo/appinfo.h"
#include "mainwin/asset_pages.h"
#include "mainwin/property_panel.h"
#include "mainwin/side_tabs.h"
#include "mw_test_util.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>

namespace MW = orvu::mainwin;

class MainWindowTest : public MwTest {};

TEST_F(MainWindowTest, ReportsFourProgressStepsInOrder) {
  QStringList seen;
  MW::MainWindow win([&](const QString& t) { seen << t; });
  // The list is complete as soon as the constructor returns; no event loop has to run first.
  EXPECT_EQ(seen, (QStringList{"加载内置模型库…", "构建素材面板…", "构建参数面板…", "组装界面…"}));
  EXPECT_FALSE(win.isVisible());
}

TEST_F(MainWindowTest, WithoutProgressOrWithAFailingOne) {
  MW::MainWindow quiet;
  EXPECT_FALSE(quiet.isVisible());

  int calls = 0;
  // The exception must pass out of the constructor at step two. A count of exactly 2 shows that no
  // later step was reported after the throw.
  EXPECT_THROW(MW::MainWindow([&](const QString&) {
                 if (++calls == 2) throw std::runtime_error("stop");
               }),
               std::runtime_error);
  EXPECT_EQ(calls, 2);
}

TEST_F(MainWindowTest, BuildsTitleTabsStripsOverlayAndStoreyLabel) {
  MW::MainWindow win;
  EXPECT_EQ(win.windowTitle(), QString::fromUtf8(orvu::appinfo::APP_TITLE) + " · 新方案 - 未命名方案");
  EXPECT_FALSE(win.dirty);
  EXPECT_TRUE(win.file_path.isEmpty());
  // The 3D dialog does not exist until a command asks for it.
  EXPECT_EQ(win.view3d_dlg, nullptr);

  ASSERT_EQ(win.left->count(), 7);
  const QStringList left_tabs = {"建筑模型", "家居模型", "灯具模型", "贴图", "风格方案", "庭院绿植", "用户模型"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(win.left->tabText(i), left_tabs[i]);
  EXPECT_EQ(win.left->currentWidget(), win.panel_arch);
  ASSERT_EQ(win.right->count(), 3);
  EXPECT_EQ(win.right->tabText(0), "参数修改");
  EXPECT_EQ(win.right->tabText(1), "房间");
  EXPECT_EQ(win.right->tabText(2), "底图");
  EXPECT_EQ(win.right->currentWidget(), win.panel_prop);
  // No value in `shown` means the property panel displays no object yet.
  EXPECT_FALSE(win.panel_prop->shown.has_value());

  ASSERT_TRUE(win._menu_bar && win._menu_bar_l && win._menu_bar_r);
  EXPECT_EQ(win._menu_bar->size(), QSize(470, 24));
  EXPECT_EQ(win._menu_bar_l->size(), QSize(250, 24));
  EXPECT_EQ(win._menu_bar_r->size(), QSize(64, 24));

  EXPECT_EQ(win.lbl_floor->text(), "一层  ±0.000");
  for (QToolButton* b : {win.canvas_quick, win.canvas_quick_3d, win.canvas_quick_floor, win.canvas_quick_struct}) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), QSize(34, 34));
    EXPECT_EQ(b->iconSize(), QSize(24, 24));
  }
}
