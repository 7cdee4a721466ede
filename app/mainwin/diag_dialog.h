#pragma once
// The findings list "结构体检": one row per finding of the current storey.
// Least version: lists the findings; it reloads on plan changes only while visible.

#include <QDialog>
#include <QStringList>

class QTableWidget;

namespace orvu::mainwin {

class MainWindow;

class _DiagDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QStringList COLS = {"等级", "位置", "问题", "原因 / 处理"};

  explicit _DiagDialog(MainWindow& win);

  // Inspects the project again and refills the list.
  void reload();

  MainWindow& win;
  QTableWidget* table = nullptr;
  int reloads = 0;
};

}  // namespace orvu::mainwin
