// The one 3D preview window, the fit-out dialog, and the refresh after the
// fit-out has written into the project behind the canvas's back.

#include "appinfo/appinfo.h"
#include "data/rooms_kinds.h"
#include "mainwin/asset_pages.h"
#include "mainwin/style_panel.h"
#include "mainwin/auto_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "models/room.h"
#include "prompts/prompts.h"

namespace orvu::mainwin {

namespace D = orvu::data;

_ViewDialog* MainWindow::_ensure_3d() {
  if (!view3d_dlg) {
    view3d_dlg = new _ViewDialog(*this);
    connect(view3d_dlg, &QObject::destroyed, this, [this] { _on_v3d_gone(); });
  }
  return view3d_dlg;
}

void MainWindow::_on_v3d_gone() { view3d_dlg = nullptr; }

void MainWindow::_open_3d() {
  _ViewDialog* dlg = _ensure_3d();
  dlg->show();
  dlg->raise();
  dlg->activateWindow();
  // Last, so a hidden window or one still showing a replaced project is rebuilt for this one.
  dlg->force_reload();
}

void MainWindow::_open_auto() {
  if (D::indoor_rooms(project.rooms()).empty()) {
    prompts::prompts().inform(this, QString::fromUtf8(appinfo::APP_NAME),
                              QStringLiteral("当前方案还没有识别到房间，先画好户型再一键装修。"));
    return;
  }
  delete _auto_dlg.data();
  _auto_dlg = new _AutoDialog(*this);
  prompts::prompts().run_dialog(*_auto_dlg);
}

void MainWindow::_reload_after_auto() {
  _canvas->_regenerate();
  _on_changed();
  if (panel_style) panel_style->sync();
  if (panel_tex) panel_tex->_sync_tip();
}

}  // namespace orvu::mainwin
