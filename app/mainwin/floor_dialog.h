#pragma once
// The storey settings dialog "楼层设置". Least version: lists the storeys with
// their elevations and closes.

#include <QDialog>

namespace orvu::mainwin {

class MainWindow;

class _FloorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _FloorDialog(MainWindow& win);

  MainWindow& win;
};

}  // namespace orvu::mainwin
