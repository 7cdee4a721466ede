/*
 * Runs the in-app update from background check to installer hand-off, and shows the user
 * agreement. check_update starts a worker whose result returns to the GUI thread, where on_ok
 * opens an UpdateDialog; its install button starts a _DownloadJob, and the finished package passes
 * through _on_downloaded to _install_setup_and_restart, after which the application quits so that
 * the script can run the setup. The kept jobs, g_checking and the current dialog are shared
 * without a lock, so the flow has to be driven from the GUI thread.
 */
#include "cloud_ui/cloud_ui.h"

#include "appinfo/appinfo.h"
#include "cloud/cloud.h"
#include "legal/legal.h"
#include "prompts/prompts.h"
#include "update_anim/update_anim.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace orvu::cloud_ui {

namespace C = orvu::cloud;
namespace U = orvu::updater;
namespace P = orvu::prompts;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Workers still in flight. There is no lock: the handlers in _keep run in the thread that owns the
// job or in the application's, so _keep has to be called from the GUI thread.
QSet<QThread*>& jobs() {
  static QSet<QThread*> s;
  return s;
}

// The update flow in progress: a check's job, and the last update dialog.
bool g_checking = false;
// A QPointer, so it turns null by itself when the dialog is deleted and _flow_busy needs no reset.
QPointer<UpdateDialog>& current_dialog() {
  static QPointer<UpdateDialog> d;
  return d;
}

std::function<void(const std::string&)>& reveal_hook() {
  static std::function<void(const std::string&)> f;
  return f;
}
// No value means no override, which differs from an empty string: that one stands for a run
// without an installed executable.
std::optional<std::string>& exe_override() {
  static std::optional<std::string> e;
  return e;
}
std::function<void()>& quit_hook() {
  static std::function<void()> f;
  return f;
}

// Window handles of started progress windows, kept for the process's life.
std::vector<std::optional<qint64>> _ANIM;

// An unasked check that finds nothing new stays silent; a manual one gets an answer either way.
void on_ok(const U::UpdateInfo& info, QWidget* parent, bool manual) {
  if (!info.has_update) {
    if (manual)
      P::prompts().inform(parent, QStringLiteral("检查更新"),
                          QStringLiteral("当前已是最新版本（v%1）。").arg(QString::fromUtf8(appinfo::APP_VERSION)));
    return;
  }
  // On the heap because the dialog may have to outlive run_dialog: it can be hidden while its
  // download is still running.
  auto* dlg = new UpdateDialog(info, parent);
  // Set before the dialog runs, so that _flow_busy already sees it during the dialog's own event
  // loop.
  current_dialog() = dlg;
  P::prompts().run_dialog(*dlg);
  // Kept (hidden) while its download runs; an owner window deletes it with itself.
  if (!parent) {
    // The job is a child of the dialog, so deleting the dialog now would cancel the download;
    // deletion waits for the thread to finish.
    if (dlg->downloading())
      QObject::connect(dlg->_job, &QThread::finished, dlg, &QObject::deleteLater);
    else
      dlg->deleteLater();
  }
}

void on_fail(const QString& text, QWidget* parent, bool manual) {
  if (!manual) return;
  P::prompts().warn(parent, QStringLiteral("检查更新"), QStringLiteral("检查更新失败：%1").arg(text));
}

// Bytes as units of 1048576 with one decimal: 1572864 gives "1.5".
QString mb(qint64 n) { return QString::asprintf("%.1f", double(n) / 1048576.0); }

}  // namespace

// ---------------------------------------------------------------- jobs

QThread* _keep(QThread* job) {
  jobs().insert(job);
  // With the job as context object the handler runs in the thread that created the job, not in the
  // worker, so the set is not touched from two threads.
  QObject::connect(job, &QThread::finished, job, [job] {
    jobs().remove(job);
    if (!job->parent()) job->deleteLater();
  });
  // A job deleted with its parent before its `finished` was handled leaves too.
  QObject::connect(job, &QObject::destroyed, qApp, [job] { jobs().remove(job); });
  return job;
}

int _kept_count() { return int(jobs().size()); }

_FuncJob::_FuncJob(std::function<QVariant()> fn, QObject* parent) : QThread(parent), _fn(std::move(fn)) {}

// Every exception ends here as a `fail`, because one that escaped a thread's run() would end the
// whole process.
void _FuncJob::run() {
  try {
    Q_EMIT ok(_fn());
  } catch (const C::CloudError& e) {
    Q_EMIT fail(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    Q_EMIT fail(QString::fromUtf8(e.what()));
  } catch (...) {
    Q_EMIT fail(QStringLiteral("未知错误"));
  }
}

// ---------------------------------------------------------------- update flow

bool _flow_busy() {
  // A dialog that was hidden with "稍后" still counts while its download runs, so a second dialog
  // cannot start a rival download.
  const QPointer<UpdateDialog>& d = current_dialog();
  return g_checking || (d && (d->isVisible() || d->downloading()));
}

QThread* check_update(QWidget* parent, bool manual) {
  if (_flow_busy()) {
    if (manual)
      if (auto* mw = qobject_cast<QMainWindow*>(parent))
        mw->statusBar()->showMessage(QStringLiteral("更新检查或更新下载正在进行中"), 5000);
    return nullptr;
  }
  // Created without a parent so that closing the window does not destroy a running thread; _keep
  // deletes the job once it has finished. The returned pointer is therefore good only until then.
  auto* job = new _FuncJob([] { return QVariant::fromValue(U::Updater::check()); });
  _keep(job);
  g_checking = true;
  const QPointer<QWidget> owner(parent);
  // A null `owner` alone could mean "no window was given" or "the window has been destroyed"; this
  // flag tells them apart. The first case still reports, the second drops the result.
  const bool had_parent = parent != nullptr;
  // A window that went away during the check leaves the outcome unowned.
  const auto target = [owner, had_parent]() -> QWidget* { return had_parent ? owner.data() : nullptr; };
  // The context object qApp brings the result from the worker to the GUI thread, where dialogs may
  // be shown.
  QObject::connect(job, &_FuncJob::ok, qApp, [=](const QVariant& v) {
    // Cleared before on_ok, which may stay inside a dialog for a long time; from there on the
    // dialog itself marks the flow as busy.
    g_checking = false;
    if (had_parent && !owner) return;
    on_ok(v.value<U::UpdateInfo>(), target(), manual);
  });
  QObject::connect(job, &_FuncJob::fail, qApp, [=](const QString& text) {
    g_checking = false;
    if (had_parent && !owner) return;
    on_fail(text, target(), manual);
  });
  QObject::connect(job, &QThread::finished, qApp, [] { g_checking = false; });
  job->start();
  return job;
}

// An empty result is not reported here: _download passes it on as an empty `dest`, and
// _DownloadJob::run turns that into the failure message.
std::string package_dir() {
  std::string base = qEnvironmentVariable("TEMP").toStdString();
  if (base.empty()) base = appinfo::CACHE_DIR();
  const std::string dir = QDir(q(base)).filePath(QStringLiteral("orvu_update")).toStdString();
  return appinfo::private_folder(dir) ? dir : std::string();
}

_DownloadJob::_DownloadJob(std::string url, std::string dest, std::string sha256, QObject* parent)
    : QThread(parent), _url(std::move(url)), _dest(std::move(dest)), _sha256(std::move(sha256)) {}

// Destroying a QThread that is still running is fatal, so the job is asked to stop and then waited
// for. During the transfer the stop is noticed within about 100 ms by the poll timer in run().
_DownloadJob::~_DownloadJob() {
  cancel();
  wait();
}

void _DownloadJob::run() {
  QString part_path;
  // Removes the partial file before reporting; while `part_path` is still empty there is nothing
  // to remove.
  const auto failed = [&](const QString& why) {
    if (!part_path.isEmpty()) QFile::remove(part_path);
    Q_EMIT fail(QStringLiteral("下载失败：%1").arg(why));
  };
  const QUrl url(q(_url), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    return failed(QStringLiteral("下载地址不是 HTTPS 地址"));
  if (_dest.empty()) return failed(QStringLiteral("更新包文件夹不可用（不是本用户私有的文件夹）"));
  const QFileInfo dest(q(_dest));
  // Created exclusively under a name of its own, so no other download or user shares it.
  QTemporaryFile part(dest.absolutePath() + u'/' + dest.fileName() + QStringLiteral(".XXXXXX.part"));
  // The file has to outlive this object to be renamed at the end, so each way out without success
  // must delete it explicitly.
  part.setAutoRemove(false);
  if (!part.open()) return failed(QStringLiteral("无法创建文件：%1").arg(part.errorString()));
  part_path = part.fileName();

  QNetworkAccessManager nam;
  QNetworkRequest req = C::_request(url, 30);
  req.setRawHeader("User-Agent", QByteArray::fromStdString(C::USER_AGENT()));
  QNetworkReply* reply = nam.get(req);

  // A `total` of -1 means no Content-Length was sent; progress then reports 0, which the dialog
  // shows as a busy bar, and the length check is skipped.
  qint64 got = 0, total = -1;
  bool stopped = false, bad_redirect = false, bad_header = false;
  QString write_error;
  QCryptographicHash digest(QCryptographicHash::Sha256);
  QEventLoop loop;
  C::_https_redirects_only(reply, &bad_redirect);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
    const QByteArray len = reply->rawHeader("Content-Length").trimmed();
    if (len.isEmpty()) return;
    bool ok = false;
    total = len.toLongLong(&ok);
    if (!ok || total < 0) {
      bad_header = true;
      reply->abort();
    }
  });
  // Takes what has arrived in pieces of up to 65536 bytes, so 150000 waiting bytes can go as
  // 65536, 65536 and 18928. The digest is fed the same pieces that were written, which spares
  // reading the file again.
  QObject::connect(reply, &QNetworkReply::readyRead, [&] {
    while (reply->bytesAvailable() > 0 && !stopped && write_error.isEmpty()) {
      if (_stop) {
        stopped = true;
        reply->abort();
        return;
      }
      const QByteArray chunk = reply->read(65536);
      if (chunk.isEmpty()) break;
      if (part.write(chunk) != chunk.size()) {
        write_error = part.errorString();
        reply->abort();
        return;
      }
      digest.addData(chunk);
      got += chunk.size();
      Q_EMIT progress(got, total > 0 ? total : 0);
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer stop_poll;  // a stalled reply still notices a stop
  QObject::connect(&stop_poll, &QTimer::timeout, [&] {
    if (_stop && !stopped) {
      stopped = true;
      reply->abort();
    }
  });
  stop_poll.start(100);
  // A reply that had already finished would have sent its signal before the loop started, and
  // exec() would then wait for a quit that had passed.
  if (!reply->isFinished()) loop.exec();
  stop_poll.stop();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError err = reply->error();
  const QString err_text = reply->errorString();
  // The reply belongs to `nam`, which is destroyed after the flags and counters its handlers
  // capture by reference; deleting it here ends those handlers while the variables still exist.
  delete reply;
  part.close();

  // A stopped download leaves nothing and says nothing.
  if (stopped || _stop) {
    QFile::remove(part_path);
    return;
  }
  // The specific causes come before `err`, because abort() leaves only a general "cancelled" error
  // that would hide a bad redirect, a bad header or a failed write.
  if (bad_redirect) return failed(QStringLiteral("服务器要求跳转到非 HTTPS 地址"));
  if (bad_header) return failed(QStringLiteral("服务器给出的文件长度无效"));
  if (!write_error.isEmpty()) return failed(QStringLiteral("写入文件失败：%1").arg(write_error));
  if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
    return failed(QStringLiteral("服务器返回 HTTP %1").arg(status.toInt()));
  if (total >= 0 && got != total)
    return failed(QStringLiteral("下载不完整（收到 %1 / %2 字节）").arg(got).arg(total));
  if (err != QNetworkReply::NoError) return failed(err_text);
  // toHex() writes lower case, so `_sha256` has to be lower-case hex to match. An empty one skips
  // the check, and _on_downloaded then declines to install the package.
  if (!_sha256.empty() && digest.result().toHex().toStdString() != _sha256)
    return failed(QStringLiteral("更新包校验失败（摘要与发布记录不符）"));
  // QFile::rename does not overwrite, so an older package of the same name has to go first. This
  // comes after all the checks, so a failed download leaves that older package in place.
  if (QFileInfo::exists(q(_dest)) && !QFile::remove(q(_dest)))
    return failed(QStringLiteral("无法替换已有的更新包：%1").arg(q(_dest)));
  if (!QFile::rename(part_path, q(_dest))) return failed(QStringLiteral("无法保存更新包：%1").arg(q(_dest)));
  Q_EMIT ok(q(_dest));
}

UpdateDialog::UpdateDialog(U::UpdateInfo info, QWidget* parent) : QDialog(parent), _info(std::move(info)) {
  setWindowTitle(QStringLiteral("发现新版本"));
  setMinimumWidth(420);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(18, 16, 18, 14);
  lay->setSpacing(9);
  auto* head = new QLabel(QStringLiteral("当前版本 v%1　→　最新版本 v%2").arg(QString::fromUtf8(appinfo::APP_VERSION), q(_info.version)), this);
  QFont f = head->font();
  f.setPointSize(11);
  f.setBold(true);
  head->setFont(f);
  lay->addWidget(head);
  lay->addWidget(new QLabel(QStringLiteral("更新内容："), this));
  auto* notes = new QPlainTextEdit(this);
  notes->setReadOnly(true);
  notes->setPlainText(_info.notes.empty() ? QStringLiteral("（本次更新未提供说明）") : q(_info.notes));
  notes->setFixedHeight(140);
  lay->addWidget(notes);
  bar = new QProgressBar(this);
  bar->setRange(0, 100);
  bar->hide();
  lay->addWidget(bar);
  lbl = new QLabel(QString(), this);
  lbl->setStyleSheet(QStringLiteral("color:#8C877E;"));
  lay->addWidget(lbl);
  auto* row = new QHBoxLayout;
  btn_install = new QPushButton(QStringLiteral("立即下载安装"), this);
  auto* later = new QPushButton(QStringLiteral("稍后"), this);
  // Without this, Enter in the dialog could press the button and start the download.
  btn_install->setAutoDefault(false);
  later->setAutoDefault(false);
  connect(btn_install, &QPushButton::clicked, this, [this] { _download(); });
  // Rejecting hides the dialog without going through closeEvent, so a running download goes on;
  // closing the window cancels it.
  connect(later, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(btn_install);
  row->addStretch(1);
  row->addWidget(later);
  lay->addLayout(row);
}

bool UpdateDialog::downloading() const { return _job && _job->isRunning(); }

void UpdateDialog::_download() {
  if (_info.url.empty()) {
    P::prompts().inform(this, QStringLiteral("手动更新"),
                        QStringLiteral("服务器未提供下载地址，请到官网 %1 获取最新版本。").arg(QString::fromUtf8(appinfo::APP_SITE)));
    return;
  }
  const std::string dir = package_dir();
  const std::string dest = dir.empty() ? std::string() : QDir(q(dir)).filePath(q(_info.file_name())).toStdString();
  btn_install->setEnabled(false);
  bar->show();
  bar->setValue(0);
  lbl->setText(QStringLiteral("开始下载…"));
  // Owned by the dialog, so _keep does not delete it and `_job` stays valid after the thread ends.
  // A retry after a failure points `_job` at a new job, and the old one lives until the dialog
  // goes.
  auto* job = new _DownloadJob(_info.url, dest, _info.sha256, this);
  _keep(job);
  connect(job, &_DownloadJob::progress, this, &UpdateDialog::_on_progress);
  connect(job, &_DownloadJob::ok, this, &UpdateDialog::_on_downloaded);
  connect(job, &_DownloadJob::fail, this, &UpdateDialog::_on_failed);
  _job = job;
  job->start();
}

// With 52428800 of 209715200 bytes the bar shows 25 and the label 50.0 MB / 200.0 MB. With an
// unknown total, the range 0 to 0 makes Qt draw a busy bar.
void UpdateDialog::_on_progress(qint64 got, qint64 total) {
  if (total > 0) {
    bar->setRange(0, 100);
    bar->setValue(int(double(got) * 100.0 / double(total)));
    lbl->setText(QStringLiteral("已下载 %1 MB / %2 MB").arg(mb(got), mb(total)));
  } else {
    bar->setRange(0, 0);
    lbl->setText(QStringLiteral("已下载 %1 MB").arg(mb(got)));
  }
}

void UpdateDialog::_on_failed(const QString& msg) {
  bar->hide();
  lbl->clear();
  btn_install->setEnabled(true);
  P::prompts().warn(this, QStringLiteral("下载失败"), msg);
}

// Each early return leaves the package on disk and tells the user where it is, so it can still be
// run by hand. The order matters: unsaved work is checked before anything that could lead to
// quitting.
void UpdateDialog::_on_downloaded(const QString& path) {
  bar->setRange(0, 100);
  bar->setValue(100);
  lbl->setText(QStringLiteral("下载完成：%1").arg(path));
  QWidget* owner = parentWidget();
  // The owner window announces unsaved work through a dynamic property named "dirty"; a window
  // without it reads as false.
  if (owner && owner->property("dirty").toBool()) {
    P::prompts().warn(this, QStringLiteral("请先保存"),
                      QStringLiteral("当前方案有未保存的修改，更新前请先保存方案，以免丢失数据。"));
    return;
  }
  const std::string target = _running_exe();
  if (target.empty() || _info.sha256.empty()) {
    // Only a package checked against the release's digest is ever run.
    const QString why = target.empty() ? QStringLiteral("（当前为源码运行模式，不做自动替换）")
                                       : QStringLiteral("（发布记录未提供校验摘要，不做自动安装，请确认来源后手动运行）");
    P::prompts().inform(this, QStringLiteral("更新包已下载"), QStringLiteral("更新包已保存到：\n%1\n\n%2").arg(path, why));
    _reveal(path.toStdString());
    return;
  }
  const QString question = QStringLiteral(
      "更新包已下载到：\n%1\n\n是否立即更新？\n点「是」后本程序会关闭，屏幕上随即出现「正在更新」动画窗口：先卸载旧版本、再安装新版本，全程约 3 "
      "分钟（动画里能看到当前进行到哪一步），装完自动关闭动画并重新启动程序。\n（程序装在 C:\\Program Files "
      "下，安装时会弹出一次系统权限确认，请选择「是」；动画期间请勿关机。）").arg(path);
  if (!P::prompts().ask_yes_no(this, QStringLiteral("安装更新"), question)) {
    lbl->setText(QStringLiteral("更新包已保留在：%1").arg(path));
    _reveal(path.toStdString());
    return;
  }
  if (_install_setup_and_restart(path.toStdString(), target)) {
    // The script waits for this process to end, so a quit must follow a successful start. The
    // short delay lets this slot return first, and qApp as context keeps the timer independent of
    // the dialog.
    QTimer::singleShot(200, qApp, [] {
      if (quit_hook()) quit_hook()();
      else if (QCoreApplication::instance()) QCoreApplication::quit();
    });
    return;
  }
  P::prompts().warn(this, QStringLiteral("更新失败"),
                    QStringLiteral("无法启动安装程序。\n请手动关闭本程序后，双击运行更新包：\n%1").arg(path));
  _reveal(path.toStdString());
}

void UpdateDialog::closeEvent(QCloseEvent* e) {
  if (_job && _job->isRunning()) _job->cancel();
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- hand-off

std::string _running_exe() { return exe_override() ? *exe_override() : appinfo::running_exe(); }

void _reveal(const std::string& path) {
  try {
    if (reveal_hook()) return reveal_hook()(path);
#ifdef Q_OS_WIN
    update_anim::launch({QStringLiteral("explorer"), QStringLiteral("/select,"), QDir::toNativeSeparators(QDir::cleanPath(q(path)))},
                        false);
#else
    // The folder is opened; the package itself is never opened from here.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(q(path)).absolutePath()));
#endif
  } catch (...) {
  }
}

std::string handoff_script(qint64 pid, const std::string& setup, const std::string& target) {
  // The wait is 200 rounds of 300 ms, about 60 seconds, before the process is stopped by force.
  // `-ErrorAction Stop` overrides the silent default so that a refused elevation reaches the catch
  // and the log. The last line runs after success and failure alike, so the user gets the program
  // back.
  const std::string text = R"PS($ErrorActionPreference = 'SilentlyContinue'
$log = Join-Path $env:TEMP '@@LOG@@'
function Log($m) { Add-Content -Path $log -Value ((Get-Date -Format s) + ' ' + $m) }
$appPid = @@PID@@
$setup = '@@SETUP@@'
$target = '@@TARGET@@'
for ($i = 0; $i -lt 200 -and (Get-Process -Id $appPid); $i++) { Start-Sleep -Milliseconds 300 }
if (Get-Process -Id $appPid) { Stop-Process -Id $appPid -Force }
Start-Sleep -Milliseconds 1200
Log ('run setup: ' + $setup)
try {
  $p = Start-Process -FilePath $setup -ArgumentList '/S' -Verb RunAs -PassThru -Wait -ErrorAction Stop
  Log ('setup exit: ' + $p.ExitCode)
} catch { Log ('setup failed: ' + $_.Exception.Message) }
Start-Process -FilePath $target
)PS";
  std::string out;
  // One pass from left to right: an inserted value is not scanned again, so a path that happens to
  // contain "@@PID@@" stays as it is. For pid 4321 the line becomes `$appPid = 4321`.
  for (std::size_t i = 0; i < text.size();) {
    const auto slot = [&](const char* name, const std::string& value) {
      const std::string key = std::string("@@") + name + "@@";
      if (text.compare(i, key.size(), key) != 0) return false;
      out += value;
      i += key.size();
      return true;
    };
    // The paths land inside single-quoted PowerShell strings, where a quote must be written twice.
    // The log name goes in unchanged, so it must not contain one.
    if (slot("PID", std::to_string(pid)) || slot("SETUP", update_anim::_quote_doubled(setup)) ||
        slot("TARGET", update_anim::_quote_doubled(target)) || slot("LOG", update_anim::UPDATE_LOG))
      continue;
    out += text[i++];
  }
  return out;
}

bool _install_setup_and_restart(const std::string& setup_path, const std::string& target) {
  try {
    // The progress window is optional: if it cannot start, an empty entry is stored and the
    // hand-off still goes ahead.
    _ANIM.push_back(update_anim::spawn(target));
  } catch (...) {
    _ANIM.push_back(std::nullopt);
  }
  try {
    // Encoded, so no Windows command-line quoting ever touches the script text.
    update_anim::launch({"powershell", "-NoProfile", "-WindowStyle", "Hidden", "-EncodedCommand",
                         update_anim::encoded(handoff_script(qint64(::getpid()), setup_path, target))});
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[cloud] %s\n", e.what());
    return false;
  }
}

// ---------------------------------------------------------------- agreement

void show_agreement(QWidget* parent) {
  QDialog dlg(parent);
  dlg.setWindowTitle(QString::fromUtf8(legal::TITLE));
  dlg.resize(660, 640);
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(16, 14, 16, 12);
  lay->setSpacing(8);
  auto* text = new QTextBrowser(&dlg);
  text->setOpenExternalLinks(true);
  text->setFrameShape(QFrame::NoFrame);
  text->setStyleSheet(QStringLiteral("QTextBrowser{background:#FFFFFF;border:1px solid #E2DED6;border-radius:6px;padding:4px 10px;}"));
  // If the Markdown text cannot be produced, the plain text is shown, so the agreement stays
  // readable.
  try {
    text->setMarkdown(q(legal::markdown()));
  } catch (...) {
    text->setPlainText(q(legal::plain_text()));
  }
  lay->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dlg);
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
  row->addWidget(close);
  lay->addLayout(row);
  P::prompts().run_dialog(dlg);
}

void open_url(const std::string& url) {
  if (url.empty()) return;
  QDesktopServices::openUrl(QUrl(q(url)));
}

// ---------------------------------------------------------------- test seams

void _set_reveal(std::function<void(const std::string&)> fn) { reveal_hook() = std::move(fn); }
// Passing nullopt brings back the real lookup; an empty string makes _on_downloaded take the path
// that only reveals the package.
void _set_running_exe(std::optional<std::string> exe) { exe_override() = std::move(exe); }
// An empty function brings back the normal QCoreApplication::quit().
void _set_quit(std::function<void()> fn) { quit_hook() = std::move(fn); }

}  // namespace orvu::cloud_ui
