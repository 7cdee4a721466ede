#include "splash/startup.h"

#include "appinfo/appinfo.h"
#include "appinfo/fonts.h"
#include "autogen/stand_ins.h"
#include "cloud/boot.h"
#include "data/model_library.h"
#include "guard/guard.h"
#include "mainwin/main_window.h"
#include "mesh/mesh.h"
#include "splash/splash.h"
#include "view3d/roof_thumb.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <exception>

// The style sheet's pictures live in a resource of this static library, which
// the linker keeps only when something names it.
static void init_look_resources() { Q_INIT_RESOURCE(look); }

namespace orvu::splash {

const char* const APP_QSS = R"(
QMainWindow, QDialog { background: #f2f1ee; }
QMenuBar { background: #ededeb; color: #2f3540; padding: 2px 4px; border-bottom: 1px solid #d5d5d1; }
QMenuBar::item { padding: 5px 11px; background: transparent; border-radius: 5px; }
QMenuBar::item:selected { background: #dededa; color: #14181d; }
QMenuBar::item:pressed { background: #e8612f; color: #ffffff; }
QMenu { background: #ffffff; border: 1px solid #dcd8cf; padding: 5px; }
QMenu::item { padding: 6px 24px 6px 14px; border-radius: 5px; }
QMenu::item:selected { background: #fbe3d7; color: #222222; }
QMenu::separator { height: 1px; background: #eceae4; margin: 4px 8px; }
QTabWidget::pane { border: 0; }
QPushButton { border: 1px solid #c9c5bc; background: #ffffff; border-radius: 6px; padding: 5px 8px; }
QPushButton:hover { background: #fdf3ec; border-color: #e8612f; }
QPushButton:checked { background: #fbe3d7; border-color: #e8612f; }
QListWidget { background: #fff; border: 1px solid #dcd8cf; border-radius: 6px; }
QListWidget::item { padding: 5px; }
QListWidget::item:selected { background: #fbe3d7; color: #222; }
QSpinBox, QComboBox, QLineEdit { padding: 3px 6px; border: 1px solid #ccc8be; border-radius: 5px; background: #fff; }
QSpinBox { padding-right: 18px; }
QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 16px; border: 0; background: transparent; }
QSpinBox::up-button { subcontrol-position: top right; }
QSpinBox::down-button { subcontrol-position: bottom right; }
QSpinBox::up-button:hover, QSpinBox::down-button:hover { background: #fdf3ec; }
QSpinBox::up-arrow { image: url(:/orvu/arrow_up.xpm); width: 9px; height: 5px; }
QSpinBox::down-arrow { image: url(:/orvu/arrow_down.xpm); width: 9px; height: 5px; }
QComboBox { combobox-popup: 0; }
QComboBox QAbstractItemView { background: #fff; color: #2a2a28; border: 1px solid #dcd8cf; outline: 0; selection-background-color: #fbe3d7; selection-color: #222222; }
QComboBox QAbstractItemView::item { min-height: 24px; }
QScrollArea { border: 0; }
QStatusBar { background: #ededeb; color: #4b4b46; border-top: 1px solid #d5d5d1; }
QStatusBar QLabel { color: #6a6a64; }
QLabel { color: #2a2a28; }
)";

namespace {
constexpr int UNDERLAY_DECODE_LIMIT_MB = 1024;
}  // namespace

QFont app_font() {
  appinfo::register_font_substitutions();
  return QFont(QString::fromUtf8(appinfo::UI_FONT_FAMILY), 9);
}

void apply_identity_and_look(QApplication& app) {
  app.setApplicationName(QString::fromUtf8(appinfo::APP_NAME));
  app.setApplicationVersion(QString::fromUtf8(appinfo::APP_VERSION));
  app.setOrganizationName(QString::fromUtf8(appinfo::APP_VENDOR));
  app.setOrganizationDomain(QString::fromUtf8(appinfo::APP_SITE));
  app.setFont(app_font());
  init_look_resources();
  app.setStyleSheet(QString::fromUtf8(APP_QSS));
  // Scanned plans are often far larger than Qt's default 128 MB decode limit.
  QImageReader::setAllocationLimit(UNDERLAY_DECODE_LIMIT_MB);
  // Qt keeps a file name even when the file is missing or unreadable, so an
  // icon only counts when it actually yields a picture.
  QIcon icon(QString::fromStdString(appinfo::APP_ICON()));
  if (!icon.isNull() && !icon.availableSizes().isEmpty()) app.setWindowIcon(icon);
}

QTranslator* install_qt_translations(QCoreApplication& app, const QString& dir) {
  auto* tr = new QTranslator(&app);
  // A machine without Qt's translations keeps Qt's own English texts.
  const QString from = dir.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : dir;
  if (!tr->load(QStringLiteral("qtbase_zh_CN"), from) ||
      !QCoreApplication::installTranslator(tr)) {
    delete tr;
    return nullptr;
  }
  return tr;
}

void _boot_cloud(QWidget* win) { _boot_cloud(win, &cloud::boot); }

void _boot_cloud(QWidget* win, const BootFn& boot) {
  try {
    boot(win);
  } catch (const std::exception& e) {
    std::printf("[cloud] 启动引导失败：%s\n", e.what());
    std::fflush(stdout);
  } catch (...) {
    std::printf("[cloud] 启动引导失败：%s\n", "未知错误");
    std::fflush(stdout);
  }
}

StartedWindows::StartedWindows() = default;
StartedWindows::StartedWindows(StartedWindows&&) noexcept = default;
StartedWindows::~StartedWindows() = default;

StartedWindows start_windows(const BootFn& boot) {
  StartedWindows out;
  out.splash = std::make_unique<Splash>(QString::fromStdString(appinfo::APP_ICON()),
                                        QString::fromUtf8(appinfo::APP_TITLE),
                                        QString::fromUtf8(appinfo::APP_VERSION));
  Splash* splash = out.splash.get();
  splash->show();
  QApplication::processEvents();

  out.win = std::make_unique<mainwin::MainWindow>([splash](const QString& text) { splash->progress(text); });
  out.win->showMaximized();
  _boot_cloud(out.win.get(), boot);
  splash->fade_out();
  return out;
}

int run_app(int& argc, char** argv) {
  appinfo::ensure_writable_cwd();
  QApplication app(argc, argv);
  apply_identity_and_look(app);
  install_qt_translations(app);
  mesh::install_measure_hook();  // imported models get their natural size
  view3d::install_roof_thumb();  // roof style pictures from the 3D view
  data::set_library_check(&guard::check_library);  // only a sealed built-in library registers
  autogen::install_stand_ins();                    // missing library models drawn as models of their use
  StartedWindows windows = start_windows(&cloud::boot);
  return app.exec();
}

}  // namespace orvu::splash
