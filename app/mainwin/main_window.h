#pragma once
// The main window: owns the open project, its file path and unsaved-changes
// flag; holds the plan canvas between the asset libraries on the left and the
// property, room and underlay pages on the right; carries every command as
// icon-only strips in the menu bar and as buttons over the canvas; and runs
// the commands that act on the whole design. Its operations are spread by
// concern: main_window.cpp (construction, change handling), mw_menu.cpp
// (command table, strips, overlay buttons), mw_tools.cpp (tool state and view
// toggles), and the command files beside them.

#include "base/value.h"
#include "canvas/canvas.h"
#include "mainwin/tool_host.h"
#include "models/project.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;

namespace orvu::gpu3d {
class ThumbRenderer;
}

namespace orvu::mainwin {

class LinkLabel;
class SideTabs;
class _PropertyPanel;
class _RoomPanel;
class _BgPanel;
class _ArchPanel;
class _ModelPanel;
class _LampPanel;
class _TexturePanel;
class _StylePanel;
class _PlantPanel;
class _UserPanel;
class _ViewDialog;
class _DiagDialog;
class _AutoDialog;

// Progress callback handed in by the entry sequence: one text per construction step.
using Progress = std::function<void(const QString&)>;

class MainWindow : public QMainWindow, public ToolHost {
  Q_OBJECT
  // Read by the update dialog before it offers to install.
  Q_PROPERTY(bool dirty MEMBER dirty)

 public:
  explicit MainWindow(const Progress& progress = {});
  ~MainWindow() override;

  // The help window's text.
  static const QString HELP_BODY;

  // ---- document (construction, change handling)
  models::Project project{"新方案"};
  QString file_path;
  bool dirty = false;
  _ViewDialog* view3d_dlg = nullptr;

  // ---- widgets
  LinkLabel* lbl_diag = nullptr;
  QLabel* lbl_floor = nullptr;
  SideTabs* left = nullptr;
  _ArchPanel* panel_arch = nullptr;
  _ModelPanel* panel_model = nullptr;
  _LampPanel* panel_lamp = nullptr;
  _TexturePanel* panel_tex = nullptr;
  _StylePanel* panel_style = nullptr;
  _PlantPanel* panel_plant = nullptr;
  _UserPanel* panel_user = nullptr;
  QTabWidget* right = nullptr;
  _PropertyPanel* panel_prop = nullptr;
  _RoomPanel* panel_room = nullptr;
  _BgPanel* panel_bg = nullptr;
  QSplitter* splitter = nullptr;
  // Tool mode -> checkable drawing-tool action; the tool strip's actions in order.
  std::map<std::string, QAction*, std::less<>> tool_actions;
  QList<QAction*> tool_ui;

  // ---- commands
  QAction* act_save = nullptr;
  QAction* act_save_as = nullptr;
  QAction* act_auto = nullptr;
  QAction* act_3d = nullptr;
  QAction* act_furn = nullptr;
  QAction* chk_labels = nullptr;
  QAction* chk_grid = nullptr;
  QAction* act_text = nullptr;
  QAction* act_diag = nullptr;

  // ---- menu strips (middle, left, right); null when a list was empty
  QWidget* _menu_bar = nullptr;
  QWidget* _menu_bar_l = nullptr;
  QWidget* _menu_bar_r = nullptr;

  // ---- canvas overlay buttons, top to bottom, and the two menus they open
  QToolButton* canvas_quick = nullptr;
  QToolButton* canvas_quick_3d = nullptr;
  QToolButton* canvas_quick_floor = nullptr;
  QToolButton* canvas_quick_struct = nullptr;
  QMenu* menu_floors = nullptr;
  QMenu* menu_struct = nullptr;

  // ---- command state
  bool _roof_busy = false;
  QPointer<_DiagDialog> _diag_dlg;
  QPointer<_AutoDialog> _auto_dlg;
  QTimer* _guard_timer = nullptr;
  std::unique_ptr<gpu3d::ThumbRenderer> _thumb_renderer;

  // ---- ToolHost
  QWidget& host_widget() override { return *this; }
  canvas::Canvas& canvas() override { return *_canvas; }
  bool has_canvas() const { return _canvas != nullptr; }

  // ---- construction and layout
  void _fit_side_panels();
  // The three pane widths the side-panel fit asks for, from the measured width
  // and the splitter's handle width.
  static QList<int> _side_sizes(int total, int handle);
  QList<QAction*> _build_tools();
  bool eventFilter(QObject* obj, QEvent* ev) override;

  // ---- change, selection and dirty state
  void _on_changed();
  void _on_selection(const std::optional<canvas::SelectionRef>& sel);
  // The property panel's refresh count right after the last change handling.
  int _prop_at_change = -1;
  void _refresh_rooms();
  void _set_dirty(bool d);
  // The title _set_dirty writes.
  QString _title() const;

  // ---- canvas overlay buttons
  void _build_canvas_quick();
  QToolButton* _canvas_icon_btn(QAction* action);
  QToolButton* _canvas_menu_btn(QMenu* menu, const QString& key, const QString& tip);
  void _place_canvas_quick();

  // ---- command table and menu strips. A strip entry is a QAction, a QMenu
  // or null (a separator).
  void _build_menu();
  void _build_menu_quick(QMenuBar* mb, const QList<QObject*>& actions, const QList<QObject*>& actions_right = {},
                         const QList<QObject*>& actions_left = {});
  QWidget* _mk_menu_bar(const QList<QObject*>& items);
  void _place_menu_bar();
  void _toggle_fullscreen();

  // ---- tool state and view toggles
  void _set_tool(std::string_view key) override;
  void _set_poly_shape(int n) override;
  // n: the side count (0 = circle); null takes the canvas's; a value that is no number gives 6.
  void _sync_poly_icon(const Value& n = Value());
  void _sync_tool_ui(const QString& mode);
  void _toggle_labels(bool on);
  void _toggle_grid(bool on);
  void _toggle_furn(bool on);

  // ---- structure generators
  QMenu* _build_struct_menu();
  void _gen_ring(std::string_view level, std::string_view mode = "sunk");
  void _gen_ground_ring();
  void _gen_top_ring();
  void _gen_pillars();
  void _gen_walls_between();
  void _clear_rings();

  // ---- slab, timber-floor and roof commands
  void _toggle_slab_kind();
  void _slab_report();
  void _woodfloor_report();
  void _roof_report();
  void _roof_settings();
  // kw: roof parameter names and their new values (an object).
  Value _set_roof(const Value& kw);
  void _build_roof();

  // ---- storeys
  QMenu* _build_floor_menu();
  void _refresh_floor_menu();
  void _switch_floor(long long i);
  void _add_floor(bool copy_current);
  void _del_floor();
  void _move_floor(int d);
  void _floor_settings();
  void _refresh_floor_label();
  void _after_floor_change();

  // ---- diagnosis badge and room functions
  void _toggle_diag(std::optional<bool> on = std::nullopt);
  void _open_diag();
  void _refresh_diag_badge();
  void _zone_analyze();

  // ---- project files and closing
  bool _ask_save();
  void _new_project();
  void _open_project();
  bool _save_project();
  bool _save_project_as();
  void _reset_after_load();
  void _migrate_room_keys();

  // ---- underlay import and calibration
  void _import_plan_bg();
  void _on_bg_calibrated(double dist);

  // ---- plan export and printing
  void _export_plan();
  void _export_3d();
  void _print_plan();

  // ---- model import
  void _import_model(const std::optional<QString>& lamp_sub = std::nullopt,
                     const std::optional<QString>& cat = std::nullopt);
  QWidget* _panel_for_cat(const QString& cat, const Value& lamp = Value());
  void _refresh_model_panels();
  void _make_model_thumb(const Value& fi);

  // ---- 3D window and fit-out
  _ViewDialog* _ensure_3d();
  void _on_v3d_gone();
  void _open_3d();
  void _open_auto();
  void _reload_after_auto();

  // ---- model-library check
  void _start_guard_check();
  void _poll_guard();
  void _guard_warn(const QString& why, const QStringList& detail = {});

  // ---- help and about
  void _show_help();
  void _show_about();

  // Commands.
  // Writes the project to `path`; on success it becomes `file_path` and the project is clean.
  bool _write_project(const QString& path);
  // The badge's findings or pass state for the given counts.
  void _set_diag_badge(int errors, int warns);
  // A structure edit: undo snapshot, `op` (answers the message), regeneration, refresh, message for `ms`.
  void _struct_edit(const std::function<QString()>& op, int ms);
  // A take-off report in an information box; an error goes to a warning under `fail_title`.
  void _show_report(const std::function<std::string()>& make, const QString& title, const QString& fail_title);
  // The library-check warning's text for a reason and the assets concerned.
  static QString _guard_text(const QString& why, const QStringList& detail = {});
  // The help window's legend size: fitted into min(width, 440) by max(300, 0.52 x available height), never enlarged.
  static QSize _legend_size(QSize pix, QRect avail);

 protected:
  void closeEvent(QCloseEvent* ev) override;

 private:
  canvas::Canvas* _canvas = nullptr;
};

}  // namespace orvu::mainwin
