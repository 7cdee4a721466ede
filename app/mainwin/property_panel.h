#pragma once
// The right page "参数修改": the form of the current selection. Least version:
// every selection shows the project form (the project's name and storeys).

#include "canvas/canvas.h"

#include <QWidget>

#include <optional>

namespace orvu::mainwin {

class MainWindow;

class _PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  explicit _PropertyPanel(MainWindow& win);

  // Throws the current form away and builds the one for `sel` (the project form for none).
  void refresh(const std::optional<canvas::SelectionRef>& sel);

  MainWindow& win;
  QWidget* form = nullptr;
  // What the last refresh was given, and how many refreshes ran.
  std::optional<canvas::SelectionRef> shown;
  int refreshes = 0;
};

}  // namespace orvu::mainwin
