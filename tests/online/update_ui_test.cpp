// The update flow through the prompts: the check's outcome, the dialog, the
// package download with its checks, and the completion steps.

#include "cloud_ui/cloud_ui.h"

#include "online/online_util.h"
#include "prompts/prompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace CU = orvu::cloud_ui;
namespace P = orvu::prompts;
namespace U = orvu::updater;
using online_test::Online;
using online_test::wait_for;

namespace {

// The size matters to the tests: 200000 + 3 = 200003 bytes is what a complete download must
// report, as bytes received and as total when the server sends a length.
const QByteArray kPackage = QByteArray(200000, 'p') + "end";

// Lowercase hex, 64 characters for SHA-256, the form in which the tests hand a digest to the job.
std::string sha_of(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex().toStdString(); }

// Runs the update flow against the loopback server. The request path picks how the package is
// served, so a test chooses a failure by choosing a URL.
class UpdateUi : public Online {
 protected:
  void SetUp() override {
    Online::SetUp();
    // The handler reads check_reply when a request arrives, so a test may change the member
    // between two checks without setting a new handler.
    server_.set_handler([this](const loopback::Request& r) -> loopback::Reply {
      if (r.target == "/pkg/orvu-setup.exe") return {200, kPackage};
      if (r.target == "/nolen/orvu-setup.exe") return {200, kPackage, {}, loopback::Reply::NoLength};
      if (r.target == "/cut/orvu-setup.exe") return {200, kPackage, {}, loopback::Reply::Truncated};
      if (r.target == "/slow/orvu-setup.exe") return {200, kPackage, {}, loopback::Reply::Trickle};
      if (r.target == "/to-http/orvu-setup.exe") return {302, {}, {{"Location", "http://127.0.0.1:9/a.exe"}}};
      if (r.method == "POST" || r.target.startsWith("/api/auth.php")) return loopback::json_reply(QByteArray::fromStdString(check_reply));
      return {404, "none"};
    });
    // Records the paths to be shown to the user, so that a test can compare them. The hook
    // captures this, so TearDown must clear it before the fixture goes away.
    CU::_set_reveal([this](const std::string& p) { revealed.push_back(p); });
    // An empty path selects the build tree behaviour, where a finished package is only shown.
    // TearDown puts back nullopt, which is a different state from the empty string.
    CU::_set_running_exe(std::string());
  }
  void TearDown() override {
    CU::_set_reveal({});
    CU::_set_running_exe(std::nullopt);
    CU::_set_quit({});
    // Waits for objects the flow still keeps alive to be released before the base fixture is torn
    // down under them.
    wait_for([] { return CU::_kept_count() == 0; });
    Online::TearDown();
  }

  // Runs one download to its end; the signal that ended it.
  struct Outcome {
    // An empty string means that signal did not arrive, so a test can tell success from failure by
    // which of the two is filled.
    QString ok, fail;
    // Starts at -1 because 0 is a real report: a total of 0 stands for an unknown length.
    qint64 last_got = -1, last_total = -1;
  };
  // The lambdas have no receiver object, so Qt calls them directly in the thread that emits. The
  // results are therefore read only after the job has finished, and the job, a local, must not be
  // destroyed while it runs.
  Outcome download(const std::string& url, const std::string& sha = {}) {
    const std::string dir = CU::package_dir();
    EXPECT_FALSE(dir.empty());
    CU::_DownloadJob job(url, dir + "/orvu-setup.exe", sha);
    Outcome out;
    QObject::connect(&job, &CU::_DownloadJob::ok, [&](const QString& p) { out.ok = p; });
    QObject::connect(&job, &CU::_DownloadJob::fail, [&](const QString& m) { out.fail = m; });
    QObject::connect(&job, &CU::_DownloadJob::progress, [&](qint64 g, qint64 t) {
      out.last_got = g;
      out.last_total = t;
    });
    job.start();
    EXPECT_TRUE(wait_for([&] { return job.isFinished(); }));
    QCoreApplication::processEvents();
    return out;
  }
  // Hidden entries are listed too, so a leftover under a dot name would also be noticed.
  QStringList package_files() const {
    return QDir(QString::fromStdString(CU::package_dir())).entryList(QDir::Files | QDir::Hidden);
  }
  // An offer of 1.3.0, above the running 1.2.1. An empty sha means the release carries no digest,
  // which later decides whether the package may be run.
  U::UpdateInfo offer(const std::string& url, const std::string& sha = {}) {
    U::UpdateInfo info("1.3.0", 0, url, "", true);
    info.sha256 = sha;
    return info;
  }

  // Names the running version, so by default a check finds nothing new.
  std::string check_reply = R"({"success": true, "data": {"version": "1.2.1"}})";
  std::vector<std::string> revealed;
};

}  // namespace

TEST_F(UpdateUi, ManualCheckSaysUpToDateOrWhyItFailed) {
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  ASSERT_TRUE(CU::check_update(nullptr, true));
  EXPECT_EQ(CU::check_update(nullptr, true), nullptr);  // one update flow at a time
  ASSERT_TRUE(wait_for([&] { return !s.asked().empty(); }));
  EXPECT_EQ(s.asked()[0].what, "inform");
  EXPECT_EQ(s.asked()[0].text, "当前已是最新版本（v1.2.1）。");

  check_reply = R"({"success": false})";
  // The flow can still be busy after its prompt was answered, and a check started then would
  // return null, as above.
  wait_for([] { return !CU::_flow_busy(); });
  ASSERT_TRUE(CU::check_update(nullptr, true));
  ASSERT_TRUE(wait_for([&] { return s.asked().size() == 2; }));
  EXPECT_EQ(s.asked()[1].what, "warn");
  EXPECT_EQ(s.asked()[1].text, "检查更新失败：更新检查失败");

  // A silent check says nothing either way.
  wait_for([] { return !CU::_flow_busy(); });
  // The reply still reports a failure here, so this covers the silent form of the failed check.
  ASSERT_TRUE(CU::check_update(nullptr, false));
  // Counting only after the flow has ended makes sure a late prompt would be included.
  wait_for([] { return !CU::_flow_busy(); });
  EXPECT_EQ(s.asked().size(), 2u);
}

TEST_F(UpdateUi, FoundUpdateOpensTheDialog) {
  check_reply = R"({"success": true, "data": {"version": "1.3.0", "notes": ""}})";
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  QString head, notes;
  // Queued before the check starts, since the dialog is answered as soon as it opens. The function
  // reads the live widgets, then rejects, so no download begins.
  s.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    head = d.findChildren<QLabel*>().value(0)->text();
    // The variable receives the window title, not the release notes.
    notes = d.windowTitle();
    return int(QDialog::Rejected);
  }));
  // Even a silent check opens the dialog when there is something to offer.
  ASSERT_TRUE(CU::check_update(nullptr, false));
  ASSERT_TRUE(wait_for([&] { return !s.asked().empty(); }));
  EXPECT_EQ(s.asked()[0].what, "dialog");
  EXPECT_EQ(notes, "发现新版本");
  EXPECT_EQ(head, "当前版本 v1.2.1　→　最新版本 v1.3.0");
}

TEST_F(UpdateUi, DownloadsAreCheckedBeforeTheyCount) {
  const std::string b = server_.base();
  Outcome o = download(b + "/pkg/orvu-setup.exe", sha_of(kPackage));
  EXPECT_TRUE(o.fail.isEmpty()) << o.fail.toStdString();
  EXPECT_EQ(o.ok.toStdString(), CU::package_dir() + "/orvu-setup.exe");
  EXPECT_EQ(o.last_got, kPackage.size());
  EXPECT_EQ(o.last_total, kPackage.size());
  EXPECT_EQ(package_files(), QStringList{"orvu-setup.exe"});

  // Without a digest the job still succeeds, and without a length it reports a total of 0.
  o = download(b + "/nolen/orvu-setup.exe");
  EXPECT_FALSE(o.ok.isEmpty()) << o.fail.toStdString();
  EXPECT_EQ(o.last_total, 0);

  struct Bad {
    std::string url, sha, text;
  };
  // Each row breaks one condition: full length, digest, HTTP status, redirect target, and the
  // scheme of the first address. Only the start of the message is compared.
  for (const Bad& c : std::vector<Bad>{
           {b + "/cut/orvu-setup.exe", "", "下载失败：下载不完整"},
           {b + "/pkg/orvu-setup.exe", std::string(64, 'a'), "下载失败：更新包校验失败"},
           {b + "/missing/orvu-setup.exe", "", "下载失败：服务器返回 HTTP 404"},
           {b + "/to-http/orvu-setup.exe", "", "下载失败：服务器要求跳转到非 HTTPS 地址"},
           {"http://127.0.0.1:9/orvu-setup.exe", "", "下载失败：下载地址不是 HTTPS 地址"},
       }) {
    // Removes the package left by the successful download above, so that the empty folder checked
    // below is the work of this job.
    QFile::remove(QString::fromStdString(CU::package_dir() + "/orvu-setup.exe"));
    o = download(c.url, c.sha);
    EXPECT_TRUE(o.ok.isEmpty()) << c.url;
    EXPECT_TRUE(o.fail.startsWith(QString::fromStdString(c.text))) << c.url << ": " << o.fail.toStdString();
    EXPECT_TRUE(package_files().isEmpty()) << c.url;  // no partial file stays behind
  }
}

TEST_F(UpdateUi, PackageFolderIsPrivateToTheUser) {
  const std::string dir = CU::package_dir();
  EXPECT_EQ(dir, path("temp/orvu_update"));
  // In Qt's permission flags 0x0070 is the group and 0x0007 is everyone else, so neither may read,
  // write or enter the folder.
  EXPECT_EQ(QFile::permissions(QString::fromStdString(dir)) & 0x0077, 0);
  // The folder has to go first, because a link cannot be created over an existing name.
  QDir(QString::fromStdString(dir)).removeRecursively();
  ASSERT_TRUE(QFile::link(QString::fromStdString(path("")), QString::fromStdString(dir)));
  EXPECT_EQ(CU::package_dir(), "");  // a link planted in its place is refused
}

TEST_F(UpdateUi, CompletionStepsGuardUnsavedWorkAndOnlyRunCheckedPackages) {
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  QWidget owner;
  owner.setProperty("dirty", true);
  {
    // Unsaved work is looked at before the running program's path: that path is empty here too,
    // yet the prompt asks to save first.
    CU::UpdateDialog dlg(offer(server_.base() + "/pkg/orvu-setup.exe"), &owner);
    dlg._download();
    ASSERT_TRUE(wait_for([&] { return !s.asked().empty(); }));
    EXPECT_EQ(s.asked().back().title, "请先保存");
    EXPECT_FALSE(dlg.btn_install->isEnabled());
    EXPECT_EQ(dlg.bar->value(), 100);
  }
  owner.setProperty("dirty", false);
  {
    // A run from the build tree only shows where the package is.
    CU::UpdateDialog dlg(offer(server_.base() + "/pkg/orvu-setup.exe"), &owner);
    // Calls the completion step directly, so no download is needed and the path is just text to be
    // shown.
    dlg._on_downloaded("/tmp/x.exe");
    EXPECT_EQ(s.asked().back().title, "更新包已下载");
    EXPECT_TRUE(s.asked().back().text.contains("（当前为源码运行模式，不做自动替换）"));
    EXPECT_EQ(revealed.back(), "/tmp/x.exe");
  }
  // From here on a program path is set, so the flow no longer stops at the build tree message and
  // the digest decides.
  CU::_set_running_exe(std::string("C:/Orvu/orvu.exe"));
  {
    // No digest in the release: never run.
    CU::UpdateDialog dlg(offer("https://h/a.exe"), nullptr);
    dlg._on_downloaded("/tmp/x.exe");
    EXPECT_EQ(s.asked().back().title, "更新包已下载");
    EXPECT_EQ(s.pending(), 0u);
  }
  {
    // Yes, and the hand-off cannot start on this system.
    CU::UpdateDialog dlg(offer("https://h/a.exe", std::string(64, 'a')), nullptr);
    s.answer(true);
    dlg._on_downloaded("/tmp/x.exe");
    // Two prompts were added: the install question, answered yes, and then the failure message,
    // which ends with the package's path.
    EXPECT_EQ(s.asked()[s.asked().size() - 2].title, "安装更新");
    EXPECT_EQ(s.asked().back().title, "更新失败");
    EXPECT_TRUE(s.asked().back().text.endsWith("/tmp/x.exe"));
    // Answering no is not an error: the label just tells where the package was kept.
    s.answer(false);
    dlg._on_downloaded("/tmp/x.exe");
    EXPECT_EQ(dlg.lbl->text(), "更新包已保留在：/tmp/x.exe");
  }
}

TEST_F(UpdateUi, ClosingTheWindowStopsTheDownloadSilently) {
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  CU::UpdateDialog dlg(offer(server_.base() + "/slow/orvu-setup.exe"));
  dlg.show();
  dlg._download();
  // Closing must hit a transfer that is under way, so the test waits for the first progress text
  // of the trickled package.
  ASSERT_TRUE(wait_for([&] { return dlg.lbl->text().startsWith("已下载"); }));
  EXPECT_TRUE(dlg.downloading());
  dlg.close();
  ASSERT_TRUE(wait_for([&] { return !dlg.downloading(); }));
  // Delivers events still queued by the stopped job, so that a late failure prompt would show up
  // in the next check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(s.asked().empty());
  EXPECT_TRUE(package_files().isEmpty());
}

TEST_F(UpdateUi, ProgressLabelAndBar) {
  CU::UpdateDialog dlg(offer("https://h/a.exe"));
  // One MB is 1048576 bytes here, so this is 5 of 10 MB and the bar stands at 50.
  dlg._on_progress(5 * 1048576, 10 * 1048576);
  EXPECT_EQ(dlg.bar->value(), 50);
  EXPECT_EQ(dlg.lbl->text(), "已下载 5.0 MB / 10.0 MB");
  dlg._on_progress(1, 3);
  EXPECT_EQ(dlg.bar->value(), 33);
  // 3670016 / 1048576 = 3.5. With a total of 0 no percentage exists, and a maximum of 0 turns
  // QProgressBar into a busy indicator.
  dlg._on_progress(3670016, 0);
  EXPECT_EQ(dlg.bar->maximum(), 0);
  EXPECT_EQ(dlg.lbl->text(), "已下载 3.5 MB");
  P::ScriptedPrompts s;
  P::ScopedPrompts scope(s);
  // With no address there is nothing to fetch: the user is told to update by hand and the button
  // stays usable.
  CU::UpdateDialog manual(offer(""));
  manual._download();
  EXPECT_EQ(s.asked().back().title, "手动更新");
  EXPECT_TRUE(manual.btn_install->isEnabled());
}
