#include "mainwin/main_window.h"

#include "appinfo/appinfo.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

TEST(MainWindow, ReportsFourProgressStepsInOrder) {
  QStringList seen;
  orvu::mainwin::MainWindow win([&](const QString& t) { seen << t; });
  EXPECT_EQ(seen, (QStringList{"加载内置模型库…", "构建素材面板…", "构建参数面板…", "组装界面…"}));
  EXPECT_FALSE(win.isVisible());
  EXPECT_EQ(win.windowTitle(), QString::fromUtf8(orvu::appinfo::APP_TITLE));
}

TEST(MainWindow, WithoutProgressOrWithAFailingOne) {
  orvu::mainwin::MainWindow quiet;
  EXPECT_FALSE(quiet.isVisible());

  int calls = 0;
  EXPECT_THROW(orvu::mainwin::MainWindow([&](const QString&) {
                 if (++calls == 2) throw std::runtime_error("stop");
               }),
               std::runtime_error);
  EXPECT_EQ(calls, 2);
}
