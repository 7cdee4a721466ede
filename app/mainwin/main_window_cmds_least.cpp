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

// ---- help and about
void MainWindow::_show_help() {}
void MainWindow::_show_about() {}

}  // namespace orvu::mainwin
