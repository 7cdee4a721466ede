// Project file commands: new, open, save, save as, the unsaved-changes
// question that guards them and the window's close, and the reset that brings
// the canvas and the panels into line with a fresh project.

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "data/model_library.h"
#include "io/project_file.h"
#include "mainwin/asset_pages.h"
#include "mainwin/style_panel.h"
#include "mainwin/bg_panel.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/view_dialog.h"
#include "prompts/prompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QStatusBar>

#include <iostream>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;

namespace {

QString project_filter() { return QString::fromUtf8(appinfo::APP_TITLE) + QStringLiteral("方案 (*.json)"); }

QString scheme_folder() { return QString::fromStdString(D::scheme_dir()); }

}  // namespace

bool MainWindow::_ask_save() {
  if (!dirty) return true;
  const int answer = prompts::prompts().choose(this, QStringLiteral("未保存"),
                                               QStringLiteral("当前方案有未保存的修改，是否保存？"),
                                               {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")},
                                               0, 2);
  if (answer == 0) return _save_project();
  return answer == 1;
}

void MainWindow::closeEvent(QCloseEvent* ev) {
  if (!_ask_save()) {
    ev->ignore();
    return;
  }
  QMainWindow::closeEvent(ev);
}

void MainWindow::_new_project() {
  if (!_ask_save()) return;
  project.replace_with(M::Project("新方案"));
  file_path.clear();
  _reset_after_load();
}

void MainWindow::_open_project() {
  if (!_ask_save()) return;
  const QString path = prompts::prompts().open_file(this, QStringLiteral("打开方案"), scheme_folder(), project_filter());
  if (path.isEmpty()) return;
  std::vector<std::string> failures;
  try {
    // Reads into a fresh project first: a failing file leaves the open one untouched.
    failures = io::open_project(path, project);
  } catch (const std::exception& e) {
    prompts::prompts().warn(this, QStringLiteral("打开失败"), QString::fromUtf8(e.what()));
    return;
  }
  file_path = path;
  _reset_after_load();
  if (!failures.empty()) statusBar()->showMessage(QString::fromStdString(failures.front()));
}

bool MainWindow::_save_project() {
  if (file_path.isEmpty()) return _save_project_as();
  return _write_project(file_path);
}

bool MainWindow::_write_project(const QString& path) {
  try {
    io::save_project(path, project);
  } catch (const PermissionError&) {
    prompts::prompts().warn(this, QStringLiteral("保存失败"),
                            QStringLiteral("没有写入权限，无法保存到：\n") + path +
                                QStringLiteral("\n\n请换一个位置（例如「文档」），或改用管理员身份运行。"));
    return false;
  } catch (const std::exception& e) {
    prompts::prompts().warn(this, QStringLiteral("保存失败"), QString::fromUtf8(e.what()));
    return false;
  }
  file_path = path;
  _set_dirty(false);
  return true;
}

bool MainWindow::_save_project_as() {
  const QString proposed = QDir(scheme_folder()).filePath(QString::fromStdString(project.name) + QStringLiteral(".json"));
  QString path = prompts::prompts().save_file(this, QStringLiteral("另存方案"), proposed, project_filter());
  if (path.isEmpty()) return false;
  if (!path.toLower().endsWith(QStringLiteral(".json"))) path += QStringLiteral(".json");
  // The path becomes the project's only once written: after a failure, Ctrl+S
  // must not silently target a file the title does not name.
  return _write_project(path);
}

void MainWindow::_reset_after_load() {
  // A message about the plan that was open before would mislead.
  statusBar()->clearMessage();
  _migrate_room_keys();
  canvas::Canvas& cv = *_canvas;
  cv._undo.clear();
  cv._redo.clear();
  cv.selection.reset();
  cv.building.reset();
  cv.bg_cal.clear();
  cv.bg_cal_on = false;
  cv._auto_uids.clear();
  cv._auto_colors.clear();
  cv._solid_cache.reset();
  cv.bg_release_unused();
  cv.plan_opacity = 1.0;
  cv.update();
  cv.auto_fit();
  chk_labels->setChecked(project.show_labels);
  _refresh_rooms();
  _set_dirty(false);
  panel_prop->refresh(std::nullopt);
  panel_bg->refresh();
  panel_style->sync();
  _refresh_floor_label();
  _refresh_floor_menu();
  // The badge counts the plan now shown, not the one it replaced.
  _refresh_diag_badge();
  if (view3d_dlg) view3d_dlg->reload_view();
}

void MainWindow::_migrate_room_keys() {
  try {
    project.invalidate_rooms();
    project.rooms();
  } catch (const std::exception&) {
    return;
  }
  try {
    project.normalize_room_data();
  } catch (const std::exception& e) {
    std::cout << "[room_data] 对齐失败（不影响使用）: " << e.what() << std::endl;
  }
}

}  // namespace orvu::mainwin
