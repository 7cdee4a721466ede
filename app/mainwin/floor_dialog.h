#pragma once
// The storey settings dialog "楼层设置": lists the storeys with elevation and
// height, switches, adds, copies, deletes and reorders them, and edits the
// selected storey's name, own height and 3D visibility. Every change applies at once.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace orvu::models {
class Project;
}

namespace orvu::mainwin {

class MainWindow;

class _FloorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _FloorDialog(MainWindow& win);

  // The list row text of storey i.
  QString _row_text(int i);
  void _reload();
  void _fill();
  void _pick(int i);
  void _apply_name();
  void _apply_h(int v);
  void _apply_vis(bool on);
  void _after_edit();
  void _add(bool copy_current);
  void _del();
  void _move(int d);

  MainWindow& win;
  models::Project& p;
  bool _loading = false;
  QListWidget* lst = nullptr;
  QLineEdit* ed_name = nullptr;
  QSpinBox* sp_h = nullptr;
  QLabel* lbl_z = nullptr;
  QCheckBox* chk_vis = nullptr;
};

// A storey's own height as the spin box shows it: whole millimetres, 0 for a
// value that is no finite number or lies beyond any storey.
int storey_h_mm(double h);

}  // namespace orvu::mainwin
