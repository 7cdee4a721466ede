#pragma once
// The 3D preview window "3D 效果预览": modeless, hidden (not deleted) on close.
// Least version: no 3D view yet, so its export has no picture to write.

#include <QDialog>
#include <QImage>

#include <optional>

namespace orvu::mainwin {

class MainWindow;

class _ViewDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _ViewDialog(MainWindow& win);

  // Points the view at the window's current project and has it rebuilt.
  void reload_view();
  void force_reload();
  // Asks for a PNG path and writes the current 3D picture.
  void _dlg_export();
  // The current 3D picture; none without a view.
  std::optional<QImage> _grab();

  MainWindow& win;
  int reloads = 0;
};

}  // namespace orvu::mainwin
