#include "mainwin/main_window.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(MainWindow, ReportsFourProgressStepsInOrder) {
  QStringList seen;
  orvu::mainwin::MainWindow win([&](const QString& t) { seen << t; });
  EXPECT_EQ(seen, (QStringList{"加载内置模型库…", "构建素材面板…", "构建参数面板…", "组装界面…"}));
  EXPECT_FALSE(win.isVisible());
}
