#pragma once
// The built-in model library's signature check: its state record, the deep
// check on a worker thread and the check's log. Least version until the
// online services land: the library counts as absent, so nothing is checked;
// the log is real.

#include <QStringList>

#include <string>

namespace orvu::guard {

// A copy of the check's state.
struct Status {
  bool lib_present = false;  // the library folder and its index.json were found
  bool quick_ok = false;
  std::string quick_why = "未校验";
  std::string state = "idle";  // "idle", "running", "ok", "bad"
  int checked = 0, total = 0;
  QStringList bad, extra;
  bool started = false;
};

// The state, copied under the check's lock.
Status status();
// Starts the deep check of `models_dir` after `delay` seconds, at most once per
// process: true when started, false on a later call.
bool start_deep_check(const std::string& models_dir, double delay = 3.0);
// Appends "[%Y-%m-%d %H:%M:%S] " + msg to model_guard.log in the user-data
// folder (errors ignored) and prints "[guard] " + msg to standard output.
void log(const std::string& msg);
// Replaces the state (the checker's own steps, and tests).
void _set_status(const Status& st);

}  // namespace orvu::guard
