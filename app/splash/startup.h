#pragma once
// The program's entry sequence and its global look (one font, one style sheet).

#include <functional>
#include <memory>

#include <QString>

class QApplication;
class QCoreApplication;
class QTranslator;
class QFont;
class QWidget;

namespace orvu::mainwin {
class MainWindow;
}

namespace orvu::splash {

class Splash;

// The application-wide style sheet, set right after the font.
extern const char* const APP_QSS;

// "Microsoft YaHei UI", 9 pt; registers the family's stand-ins first.
QFont app_font();

// Name, version, organisation, font, style sheet and (when the file loads) the window icon.
void apply_identity_and_look(QApplication& app);

// Qt's own dialog and button texts in Simplified Chinese, read from `dir`
// (empty: Qt's translations folder); none when the file is missing, and
// Qt's English texts stay.
QTranslator* install_qt_translations(QCoreApplication& app, const QString& dir = {});

// Starts the online services for `win` through `boot`; a failure only prints
// one line to standard output.
using BootFn = std::function<void(QWidget*)>;
void _boot_cloud(QWidget* win);
void _boot_cloud(QWidget* win, const BootFn& boot);

// The windows of a started session: the splash card (fading) and the main window.
struct StartedWindows {
  StartedWindows();
  StartedWindows(StartedWindows&&) noexcept;
  ~StartedWindows();
  std::unique_ptr<Splash> splash;
  std::unique_ptr<mainwin::MainWindow> win;
};

// Shows the splash card, builds the main window through the card's progress,
// shows it maximised, boots the online services with `boot` and fades the card.
StartedWindows start_windows(const BootFn& boot);

// Everything `main` does after the folder values exist: returns the event loop's status.
// Errors that escape are left to the caller.
int run_app(int& argc, char** argv);

}  // namespace orvu::splash
