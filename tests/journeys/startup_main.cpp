// The program's start-up up to the first painted frame of the main window,
// then a clean exit: the start-up benchmark times this process. It runs the
// entry sequence of the program (folders, application, look, splash, main
// window shown maximised) with the online boot left out, so no timing depends
// on the network. With a project file as its argument the window opens that
// file before it is shown, as the open command would.

#include "appinfo/appinfo.h"
#include "autogen/stand_ins.h"
#include "io/project_file.h"
#include "mainwin/main_window.h"
#include "mesh/mesh.h"
#include "splash/startup.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

// Quits the application once the watched widget has finished its first paint.
class FirstPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    }
    return QObject::eventFilter(obj, ev);
  }

 private:
  bool seen_ = false;
};

}  // namespace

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
    FirstPaint watch;
    orvu::mainwin::MainWindow* win = nullptr;
    auto started = orvu::splash::start_windows([&](QWidget* w) {
      win = qobject_cast<orvu::mainwin::MainWindow*>(w);
      if (!win) return;
      if (args.size() > 1) {
        win->file_path = args.at(1);
        (void)orvu::io::open_project(args.at(1), win->project);
        win->_reset_after_load();
      }
      win->canvas().installEventFilter(&watch);
    });
    // A run that never paints (no display at all) still ends.
    QTimer::singleShot(60000, &app, [] { QApplication::exit(2); });
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 1;
}
