// The 3D window opened as a user opens it: the main window shown with the
// demo flat, then the 3D command. Once the window has been on the screen for
// a moment, writes its picture to the PNG path given and
// prints "view <class of the shown 3D view>" and "status <status line>".
// Needs a display; the test that runs it sets the graphics environment.

#include "appinfo/appinfo.h"
#include "mainwin/main_window.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "sample/demo.h"
#include "splash/startup.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  try {
    orvu::appinfo::init_paths();
    QApplication app(argc, argv);
    orvu::splash::apply_identity_and_look(app);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
      std::fprintf(stderr, "usage: gpu_fallback_probe OUT.png\n");
      return 2;
    }
    orvu::mainwin::MainWindow win;
    win.project.replace_with(orvu::sample::make_demo());
    win._reset_after_load();
    win.show();
    if (!QTest::qWaitForWindowExposed(&win)) return 3;
    win._open_3d();
    orvu::mainwin::_ViewDialog* dlg = win.view3d_dlg;
    if (!dlg || !QTest::qWaitForWindowExposed(dlg)) return 4;
    // Long enough for a first frame of either view; a view that cannot draw
    // has been replaced by then. On a busy machine the scene may still be
    // coming in: the picture is taken once it holds still.
    QTest::qWait(1500);
    // The window's own picture: on a display without a window manager another
    // program's window may lie over it on the screen.
    QImage shot = dlg->grab().toImage();
    for (int i = 0; i < 60; ++i) {
      QTest::qWait(500);
      QImage again = dlg->grab().toImage();
      const bool still = again == shot;
      shot = std::move(again);
      if (still) break;
    }
    if (shot.isNull() || !shot.save(args.at(1))) return 5;
    std::printf("view %s\n", dlg->view->metaObject()->className());
    std::printf("status %s\n", win.statusBar()->currentMessage().toUtf8().constData());
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 1;
}
