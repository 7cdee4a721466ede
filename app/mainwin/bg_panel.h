#pragma once
// The right page "底图": the current storey's underlay and its import button.
// Least version: shows whether an underlay is set.

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _BgPanel : public QWidget {
  Q_OBJECT

 public:
  explicit _BgPanel(MainWindow& win);

  // Re-reads the current storey's underlay into the panel.
  void refresh();

  MainWindow& win;
  QLabel* info = nullptr;
  QPushButton* btn_import = nullptr;
  int refreshes = 0;
};

}  // namespace orvu::mainwin
