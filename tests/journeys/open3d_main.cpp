// One opening of the 3D window as a user makes it: the program's start with a
// project file, the main window shown, then the 3D command, until the GPU
// view reports its scene in. Prints the opening's time in seconds (from the
// command to the scene) and the conversions this process ran, as
// "open3d <seconds> <conversions>", then exits. Needs a display (Xvfb): exit
// code 3 when the window fell back to the software view.

#include "appinfo/appinfo.h"
#include "autogen/stand_ins.h"
#include "gpu3d/convert.h"
#include "gpu3d/quick_view.h"
#include "io/project_file.h"
#include "mainwin/main_window.h"
#include "mainwin/view_dialog.h"
#include "mesh/mesh.h"
#include "splash/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  orvu::appinfo::ignore_file_size_signal();
  try {
    orvu::appinfo::init_paths();
    orvu::appinfo::ensure_writable_cwd();
    QApplication app(argc, argv);
    orvu::splash::apply_identity_and_look(app);
    orvu::mesh::install_measure_hook();
    orvu::autogen::install_stand_ins();
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
      std::fprintf(stderr, "usage: journeys_open3d PROJECT\n");
      return 2;
    }
    QElapsedTimer clock;
    auto started = orvu::splash::start_windows([&](QWidget* w) {
      auto* win = qobject_cast<orvu::mainwin::MainWindow*>(w);
      if (!win) return;
      win->file_path = args.at(1);
      (void)orvu::io::open_project(args.at(1), win->project);
      win->_reset_after_load();
      // Once the main window is up, the user asks for the 3D view.
      QTimer::singleShot(0, win, [win, &clock] {
        clock.start();
        win->_open_3d();
        auto* view = win->view3d_dlg ? win->view3d_dlg->findChild<orvu::gpu3d::QuickView3D*>() : nullptr;
        if (!view) {
          QApplication::exit(3);
          return;
        }
        QObject::connect(view, &orvu::gpu3d::QuickView3D::prep_progress, view, [view, &clock](int step, int, int) {
          // The scene the opening asked for: the newest job is in.
          if (step != int(orvu::gpu3d::PrepStep::ready) || view->_applied_seq != view->_seq) return;
          std::printf("open3d %.3f %lld\n", clock.nsecsElapsed() / 1e9, orvu::gpu3d::balsam_runs());
          std::fflush(stdout);
          QApplication::quit();
        });
      });
    });
    QTimer::singleShot(180000, &app, [] { QApplication::exit(4); });
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 1;
}
