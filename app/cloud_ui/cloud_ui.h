#pragma once
// The online services' windows and background work: the update check flow,
// the update dialog with its package download, the installer hand-off, the
// agreement viewer, and the worker-thread utilities they share.

#include "updater/updater.h"

#include <QDialog>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

Q_DECLARE_METATYPE(orvu::updater::UpdateInfo)

namespace orvu::cloud_ui {

// ---------------------------------------------------------------- jobs

// Holds a started worker until its `finished`; a job without a Qt parent is then deleted.
QThread* _keep(QThread* job);
// Jobs kept and not yet finished (tests).
int _kept_count();

// Runs one callable on its own thread: `ok` with its result, or `fail` with the error text.
class _FuncJob : public QThread {
  Q_OBJECT
 public:
  explicit _FuncJob(std::function<QVariant()> fn, QObject* parent = nullptr);
 Q_SIGNALS:
  void ok(const QVariant& result);
  void fail(const QString& text);

 protected:
  void run() override;

 private:
  std::function<QVariant()> _fn;
};

// ---------------------------------------------------------------- update flow

// Starts one update check in the background and reports it (a box when
// `manual`; the update dialog when an update exists). One update flow at a
// time: while a check runs or an update dialog is open or downloading, a new
// check does nothing (a manual one says so in the window's status bar) and
// null is returned.
QThread* check_update(QWidget* parent = nullptr, bool manual = false);
// The update flow in progress (check running, dialog open or downloading).
bool _flow_busy();

// Streams the package to `dest` (through a unique ".part" file beside it);
// `ok` only when the reply ended cleanly, the byte count equals Content-Length
// (when sent) and, with `sha256`, the digest matches.
class _DownloadJob : public QThread {
  Q_OBJECT
 public:
  _DownloadJob(std::string url, std::string dest, std::string sha256 = {}, QObject* parent = nullptr);
  ~_DownloadJob() override;
  void cancel() { _stop = true; }
  std::string _url, _dest, _sha256;

 Q_SIGNALS:
  void progress(qint64 got, qint64 total);
  void ok(const QString& path);
  void fail(const QString& msg);

 protected:
  void run() override;

 private:
  std::atomic<bool> _stop{false};
};

class UpdateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UpdateDialog(updater::UpdateInfo info, QWidget* parent = nullptr);

  updater::UpdateInfo _info;
  _DownloadJob* _job = nullptr;
  QProgressBar* bar = nullptr;
  QLabel* lbl = nullptr;
  QPushButton* btn_install = nullptr;

  void _download();
  void _on_progress(qint64 got, qint64 total);
  void _on_failed(const QString& msg);
  void _on_downloaded(const QString& path);
  bool downloading() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
};

// The folder downloads go to: TEMP (else the per-user cache folder) + "orvu_update";
// created private to this user. Empty when it is not safe to use.
std::string package_dir();

// ---------------------------------------------------------------- hand-off

// running_exe(): the installed executable, "" in a run from the build tree.
std::string _running_exe();
// Shows `path` in the file manager (its folder on Linux); never fails.
void _reveal(const std::string& path);
// The hidden PowerShell script that waits for process `pid`, runs `setup` with
// "/S" elevated, logs the outcome to the update log and starts `target`.
std::string handoff_script(qint64 pid, const std::string& setup, const std::string& target);
// Starts the progress window and the hand-off; false when the hand-off could
// not start (always on Linux, where nothing is run).
bool _install_setup_and_restart(const std::string& setup_path, const std::string& target);

// ---------------------------------------------------------------- agreement

// The modal agreement window (660 × 640, Markdown, "关闭").
void show_agreement(QWidget* parent = nullptr);
void open_url(const std::string& url);

// ---------------------------------------------------------------- test seams

void _set_reveal(std::function<void(const std::string&)> fn);
void _set_running_exe(std::optional<std::string> exe);
void _set_quit(std::function<void()> fn);

}  // namespace orvu::cloud_ui
