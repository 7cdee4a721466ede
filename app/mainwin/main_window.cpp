#include "mainwin/main_window.h"

#include "appinfo/appinfo.h"

namespace orvu::mainwin {

MainWindow::MainWindow(const Progress& progress) {
  auto report = [&](const QString& text) {
    if (progress) progress(text);
  };
  report(QStringLiteral("加载内置模型库…"));
  report(QStringLiteral("构建素材面板…"));
  report(QStringLiteral("构建参数面板…"));
  report(QStringLiteral("组装界面…"));
  setWindowTitle(QString::fromUtf8(appinfo::APP_TITLE));
}

}  // namespace orvu::mainwin
