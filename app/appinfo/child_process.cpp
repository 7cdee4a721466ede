/*
 * Builds the options that keep a child's console window hidden and hands them to QProcess.
 * no_window_kwargs() turns a mode name into options, start_child() applies them, and
 * flag_rejected() tells a caller from the exit status that Windows could not initialise the child.
 */
#include "appinfo/child_process.h"

#include "base/num.h"
#include "base/value.h"

#include <QProcess>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvu::appinfo {

ProcessOptions no_window_kwargs(std::string_view mode, bool hide_first_window) {
  ProcessOptions out;
  if (mode == "none") return out;
  if (mode == "detached") {
    out.creationflags = DETACHED_PROCESS;
    return out;
  }
  out.creationflags = CREATE_NO_WINDOW;
  if (hide_first_window) {
    StartupInfo si;
    si.dwFlags |= STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    out.startupinfo = si;
  }
  return out;
}

bool flag_rejected(const Value& rc) {
  // A status that does not convert to an integer counts as not rejected.
  std::optional<std::int64_t> n = num::to_int(rc);
  if (!n) return false;
  return *n == STATUS_DLL_INIT_FAILED || *n == STATUS_DLL_INIT_FAILED_SIGNED;
}

void start_child(QProcess& proc, const QString& program, const QStringList& args, const ProcessOptions& opts) {
#ifdef Q_OS_WIN
  // Must be set before start(), which calls it; opts is captured by value, and |= keeps the flags
  // Qt has already chosen.
  proc.setCreateProcessArgumentsModifier([opts](QProcess::CreateProcessArguments* a) {
    if (opts.creationflags) a->flags |= *opts.creationflags;
    if (opts.startupinfo) {
      a->startupInfo->dwFlags |= opts.startupinfo->dwFlags;
      a->startupInfo->wShowWindow = opts.startupinfo->wShowWindow;
    }
  });
#else
  (void)opts;
#endif
  proc.start(program, args);
}

}  // namespace orvu::appinfo
