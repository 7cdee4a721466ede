#pragma once
// The one-click fit-out dialog "一键生成装修方案". Least version: an empty
// modal dialog until the fit-out lands.

#include <QDialog>

namespace orvu::mainwin {

class MainWindow;

class _AutoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _AutoDialog(MainWindow& win);

  MainWindow& win;
};

}  // namespace orvu::mainwin
