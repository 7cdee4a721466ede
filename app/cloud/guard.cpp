/*
 * Keeps one process-wide status record behind a mutex, handing out copies and replacing it whole,
 * and writes the log.
 */
#include "cloud/guard.h"

#include "appinfo/appinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <mutex>

namespace orvu::guard {

namespace {

std::mutex& lock() {
  static std::mutex m;
  return m;
}

Status& state() {
  static Status st = [] {
    Status s;
    s.quick_why = "未找到内置模型库目录";
    return s;
  }();
  return st;
}

}  // namespace

Status status() {
  std::lock_guard g(lock());
  return state();
}

bool start_deep_check(const std::string& /*models_dir*/, double /*delay*/) {
  std::lock_guard g(lock());
  // Test and set share one lock, so of two simultaneous callers only one gets true. Just the flag
  // changes; no check runs.
  if (state().started) return false;
  state().started = true;
  return true;
}

void log(const std::string& msg) {
  const QString dir = QString::fromStdString(appinfo::USER_DATA_DIR());
  const QByteArray line = QDateTime::currentDateTime().toString("[yyyy-MM-dd HH:mm:ss] ").toUtf8() +
                          QByteArray::fromStdString(msg) + '\n';
  if (!dir.isEmpty() && QDir().mkpath(dir)) {
    QFile f(QDir(dir).filePath("model_guard.log"));
    if (f.open(QIODevice::Append)) f.write(line);
  }
  // Printed even when the log file could not be written.
  std::printf("[guard] %s\n", msg.c_str());
  std::fflush(stdout);
}

void _set_status(const Status& st) {
  std::lock_guard g(lock());
  // This replaces `started` too.
  state() = st;
}

}  // namespace orvu::guard
