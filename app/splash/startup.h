#pragma once
// The program's entry sequence and its global look (one font, one style sheet).

#include <functional>

class QApplication;
class QFont;
class QWidget;

namespace orvu::splash {

// The application-wide style sheet, set right after the font.
extern const char* const APP_QSS;

// "Microsoft YaHei UI", 9 pt; the family is mapped once to the installed CJK
// fonts so Chinese text renders where that family does not exist.
QFont app_font();
void register_font_substitutions();

// Name, version, organisation, font, style sheet and (when the file loads) the window icon.
void apply_identity_and_look(QApplication& app);

// Starts the online services for `win` through `boot`; a failure only prints
// one line to standard output.
using BootFn = std::function<void(QWidget*)>;
void _boot_cloud(QWidget* win);
void _boot_cloud(QWidget* win, const BootFn& boot);

// Everything `main` does after the folder values exist: returns the event loop's status.
// Errors that escape are left to the caller.
int run_app(int& argc, char** argv);

}  // namespace orvu::splash
