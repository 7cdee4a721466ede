#pragma once
// The roof settings dialog. Least version: its build button and a close button.

#include <QDialog>

class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _RoofDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int THUMB_W = 148;
  static constexpr int THUMB_H = 104;

  explicit _RoofDialog(MainWindow& win);

  MainWindow& win;
  QPushButton* btn_build = nullptr;
};

}  // namespace orvu::mainwin
