#pragma once
// The 3D preview window "3D 效果预览": one 3D view (the GPU view when it
// starts cleanly, else the software view) with the floating toolbar over its
// top-right corner and a rights line below. Modeless; closing only hides it.
// It forwards the toolbar's switches to the view, keeps their check states
// with what the view shows, exports the picture as PNG and prints it.

#include <QDialog>
#include <QImage>
#include <QSize>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QTimer;

namespace orvu::mainwin {

class MainWindow;
class ViewContract;
class _ViewToolBar;

class _ViewDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _ViewDialog(MainWindow& win);
  ~_ViewDialog() override;

  // Points the view at the window's current project and has it rebuilt;
  // while the window is hidden only marks it stale (rebuilt when shown or
  // before a picture is taken).
  void reload_view();
  void force_reload();
  // Asks for a PNG path and writes the current 3D picture.
  void _dlg_export();
  // Opens the 3D print preview with the current picture on white.
  void _dlg_print();

  // ---- toolbar slots
  void _spin();
  void _walk();
  void _toggle_ceil();
  void _toggle_roof();
  void _toggle_lights();
  void _toggle_curtain();
  void _toggle_doors();
  void _toggle_max();

  // ---- parts
  std::unique_ptr<ViewContract> _make_view();
  // Listens to the view: walking, preparation steps, and a failed start.
  void _watch_view();
  // Puts the software view in the place of a GPU view that cannot draw,
  // keeping the display switches, and says why on the status bar.
  void _fall_back(const QString& why);
  void _say_fallback();
  void _apply_start_size();
  // The start size on a desktop of usable size `avail` (none: no screen).
  static QSize _start_size(std::optional<QSize> avail);
  void _place_toolbar();
  void _sync_max_btn();
  void _on_walk_changed(bool on);
  // A preparation step of the view: shown over the view and on the main
  // window's status bar once preparing lasts, cleared when the scene is in.
  void _on_progress(const QString& text, bool done);
  void _show_progress();
  bool _curtain_is_open();
  bool _doors_are_open();
  // The current picture; `bg` replaces the view's background for it.
  std::optional<QImage> _snapshot_image(const std::optional<QColor>& bg = std::nullopt);

  MainWindow& win;
  std::unique_ptr<ViewContract> _vc;
  QWidget* view = nullptr;
  QLabel* footer = nullptr;
  _ViewToolBar* _tb = nullptr;
  QAction* spin_act = nullptr;
  QAction* walk_act = nullptr;
  QAction* ceil_act = nullptr;
  QAction* roof_act = nullptr;
  QAction* light_act = nullptr;
  QAction* curtain_act = nullptr;
  QAction* door_act = nullptr;
  QAction* max_act = nullptr;
  QLabel* prep_label = nullptr;
  QTimer* _prep_delay = nullptr;
  QString _prep_text;
  bool _prep_shown = false;
  // Why the GPU view is not shown (empty while it is, or when none was tried).
  QString fallback_why;
  int reloads = 0;  // reload requests received
  bool _stale = false;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void _rebuild();
};

}  // namespace orvu::mainwin
