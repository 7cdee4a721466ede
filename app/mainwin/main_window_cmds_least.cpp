// Least bodies of the window's commands: each takes its empty or failure path
// until its own file replaces it.

#include "mainwin/asset_pages.h"
#include "mainwin/main_window.h"
#include "mainwin/thumb_renderer.h"
#include "mainwin/view_dialog.h"
#include "roof/roof_service.h"

#include <QMenu>

namespace orvu::mainwin {

const QString MainWindow::HELP_BODY;

// ---- structure generators
QMenu* MainWindow::_build_struct_menu() {
  menu_struct = new QMenu(QStringLiteral("结构"), this);
  menu_struct->setProperty("iconKey", "struct");
  return menu_struct;
}
void MainWindow::_gen_ring(std::string_view, std::string_view) {}
void MainWindow::_gen_ground_ring() { _gen_ring("ground", "sunk"); }
void MainWindow::_gen_top_ring() { _gen_ring("top"); }
void MainWindow::_gen_pillars() {}
void MainWindow::_gen_walls_between() {}
void MainWindow::_clear_rings() {}

// ---- slab, timber-floor and roof commands
void MainWindow::_toggle_slab_kind() {}
void MainWindow::_slab_report() {}
void MainWindow::_woodfloor_report() {}
void MainWindow::_roof_report() {}
void MainWindow::_roof_settings() {}
Value MainWindow::_set_roof(const Value&) { return roof::params(project); }
void MainWindow::_build_roof() {}

// ---- 3D window and fit-out
_ViewDialog* MainWindow::_ensure_3d() { return view3d_dlg; }
void MainWindow::_on_v3d_gone() { view3d_dlg = nullptr; }
void MainWindow::_open_3d() {}
void MainWindow::_open_auto() {}
void MainWindow::_reload_after_auto() {}

// ---- model-library check
void MainWindow::_start_guard_check() {}
void MainWindow::_poll_guard() {}
void MainWindow::_guard_warn(const QString&, const QStringList&) {}

// ---- help and about
void MainWindow::_show_help() {}
void MainWindow::_show_about() {}

}  // namespace orvu::mainwin
