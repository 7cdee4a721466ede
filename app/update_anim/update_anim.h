#pragma once
// The update progress window: a Windows PowerShell/WPF script, filled in from
// one template and started as a hidden process of its own that follows the
// update and install logs until the installation ends.

#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace orvu::update_anim {

inline constexpr char UPDATE_LOG[] = "orvu_update.log";
inline constexpr char INSTALL_LOG[] = "orvu_install.log";
inline constexpr double TIMEOUT_S = 900;
extern const char* const _TEMPLATE;

// A single-quoted PowerShell literal; every quote (also U+2018-U+201B, which
// PowerShell reads as quotes) doubled.
std::string _lit(const std::string& s);
// The same doubling without the surrounding quotes.
std::string _quote_doubled(const std::string& s);

std::string script(const std::string& target = {}, const std::string& title = {}, double timeout_s = TIMEOUT_S,
                   const std::string& log_name = UPDATE_LOG, const std::string& ilog_name = INSTALL_LOG);
// "powershell", "-NoProfile", "-WindowStyle", "Hidden", "-EncodedCommand", Base64 of the UTF-16LE script.
QStringList command(const std::string& target = {}, const std::string& title = {}, double timeout_s = TIMEOUT_S,
                    const std::string& log_name = UPDATE_LOG, const std::string& ilog_name = INSTALL_LOG);
// "-EncodedCommand" text of a script.
QString encoded(const std::string& script_text);

// Starts a child that outlives the application, without a console window
// (its first window hidden too when `hide_first_window`); its process id. The
// default runs only on Windows: elsewhere it throws CloudError and starts nothing.
using Launcher = std::function<qint64(const QStringList& command_line)>;
qint64 launch(const QStringList& command_line, bool hide_first_window = true);
// Replaces the launcher (tests); empty restores the default.
void _set_launcher(Launcher l);

// Starts the window; the child's id, or none when it could not start. Never throws.
std::optional<qint64> spawn(const std::string& target = {}, const std::string& title = {},
                            double timeout_s = TIMEOUT_S, const std::string& log_name = UPDATE_LOG,
                            const std::string& ilog_name = INSTALL_LOG);

}  // namespace orvu::update_anim
