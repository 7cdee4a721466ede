#include "cloud/boot.h"
#include "mainwin/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orvu::mainwin::MainWindow win;
  win.showMaximized();
  orvu::cloud::boot(&win);
  return app.exec();
}
