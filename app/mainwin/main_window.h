#pragma once

#include <QMainWindow>

#include <functional>

namespace orvu::mainwin {

// Progress callback handed in by the entry sequence: one text per construction step.
using Progress = std::function<void(const QString&)>;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(const Progress& progress = {});
};

}  // namespace orvu::mainwin
