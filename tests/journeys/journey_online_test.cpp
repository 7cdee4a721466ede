// Online services without the internet: 帮助 → 检查更新… against a loopback
// HTTPS server offers the new release, whose package downloads and is checked
// against the release's digest; a server with an untrusted certificate, a
// missing page and an oversized reply each give their message; and the
// built-in library, one of whose model files was changed after it was sealed,
// is flagged by the background check and withdrawn.

#include "journey_user.h"

#include "appinfo/appinfo.h"
#include "base/files.h"
#include "base/json_text.h"
#include "cloud_ui/cloud_ui.h"
#include "data/model_library.h"
#include "guard/guard.h"
#include "online/online_util.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace orvu::journeys {
namespace {

namespace CU = orvu::cloud_ui;
namespace D = orvu::data;
namespace G = orvu::guard;
using online_test::wait_for;

const QByteArray kPackage = QByteArray(300000, 'p') + "end";

class OnlineJourney : public Journey {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loopback::certs().ok) << "openssl could not make the test certificates";
    ASSERT_TRUE(server_.listening());
    env_ = std::make_unique<online_test::OnlineEnv>(tmp_.path(), server_.base() + "/api");
    CU::_set_reveal([this](const std::string& p) { revealed_.push_back(p); });
    // As the program's start does: only a sealed built-in library registers.
    D::set_library_check(&G::check_library);
    Journey::SetUp();
  }
  void TearDown() override {
    Journey::TearDown();
    wait_for([] { return !CU::_flow_busy() && CU::_kept_count() == 0; });
    D::set_library_check({});
    CU::_set_reveal({});
    env_.reset();
  }

  QMenu* help_menu() {
    for (QMenu* m : win().findChildren<QMenu*>())
      if (m->title() == "帮助") return m;
    return nullptr;
  }

  // 帮助 → 检查更新…, then waits for the question or message it ends with.
  void check_for_updates() {
    ASSERT_TRUE(wait_for([] { return !CU::_flow_busy(); }));
    const std::size_t before = sp.asked().size();
    menu_entry(help_menu(), "检查更新");
    ASSERT_TRUE(wait_for([&] { return sp.asked().size() > before; }));
  }

  // The release record the update check answers with.
  QByteArray release() const {
    const QByteArray sha = QCryptographicHash::hash(kPackage, QCryptographicHash::Sha256).toHex();
    return R"({"success": true, "data": {"version": "1.3.0", "changelog": "更快的三维预览", "url": ")" +
           QByteArray::fromStdString(server_.base()) + R"(/pkg/orvu-setup.exe", "sha256": ")" + sha + R"("}})";
  }

  loopback::Server server_{loopback::certs().good};
  std::unique_ptr<online_test::OnlineEnv> env_;
  std::vector<std::string> revealed_;
};

// A copy of the built-in library as the program root's assets, one model file changed after sealing.
struct TamperedLibrary {
  QString root, changed;
  std::string key;
};

TamperedLibrary tampered_copy(const QString& under) {
  TamperedLibrary t;
  const QString src = QString::fromStdString(D::BUILTIN_MODEL_DIR());
  t.root = under + "/program";
  const QString dst = t.root + "/assets/models";
  QDirIterator it(src, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = QDir(src).relativeFilePath(from);
    QDir().mkpath(QFileInfo(dst + u'/' + rel).path());
    if (!QFile::copy(from, dst + u'/' + rel)) return {};
  }
  // The first model of the index whose file is listed in the manifest.
  const Value index = json::parse(files::read_file(dst + "/index.json"));
  const Value man = json::parse(files::read_file(dst + "/models.sig"));
  for (auto e = index.begin(); e != index.end() && t.changed.isEmpty(); ++e) {
    if (e.key().starts_with('_') || !e->is_object()) continue;
    const Value& file = get(*e, "file");
    if (!file.is_string() || !man.at("files").contains(file.get<std::string>())) continue;
    t.changed = QString::fromStdString(file.get<std::string>());
    t.key = e.key();
  }
  QFile f(dst + u'/' + t.changed);
  if (t.changed.isEmpty() || !f.open(QIODevice::Append)) return {};
  f.write(" ");
  return t;
}

TEST_F(OnlineJourney, UpdateDownloadNetworkFailuresAndTheLibrarySeal) {
  // The program starts on a built-in library one of whose model files was
  // changed after sealing; the background check of its files runs once per
  // process, a few seconds after the window is up, while the user goes on.
  const bool seal_checked_before = G::status().started;
  const TamperedLibrary lib = tampered_copy(tmp_.path());
  ASSERT_FALSE(lib.changed.isEmpty()) << "no sealed built-in library to copy";
  appinfo::Environment env = appinfo::process_environment();
  env.program_root = lib.root.toStdString();
  appinfo::init_paths(env);
  ASSERT_EQ(QString::fromStdString(D::BUILTIN_MODEL_DIR()), lib.root + "/assets/models");
  D::reset_model_registry();
  open_window();
  ASSERT_NE(help_menu(), nullptr);
  // Both seals still hold, so the library loads; the file digests are the background check's.
  const std::string builtin = "lib_" + QString::fromStdString(lib.key).toLower().toStdString();
  EXPECT_TRUE(D::is_model(builtin)) << builtin;

  // ---- An update is offered; its package downloads and matches the release's digest.
  server_.set_handler([this](const loopback::Request& r) -> loopback::Reply {
    if (r.target == "/pkg/orvu-setup.exe") return {200, kPackage};
    if (r.target.startsWith("/api/")) return loopback::json_reply(release());
    return {404, "none"};
  });
  QString head, done;
  int progress_max = -1;
  answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    auto& dlg = dynamic_cast<CU::UpdateDialog&>(d);
    d.show();
    head = d.findChildren<QLabel*>().value(0)->text();
    click_button(dlg.btn_install);
    // The dialog stays up while the package comes in, until the download's message.
    EXPECT_TRUE(wait_for([&] { return !sp.asked().empty() && sp.asked().back().what == "inform"; }));
    done = dlg.lbl->text();
    progress_max = dlg.bar->value();
    for (auto* b : d.findChildren<QPushButton*>())
      if (b->text() == "稍后") click_button(b);
    EXPECT_FALSE(d.isVisible());
    return d.result();
  }));
  check_for_updates();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(sp.asked()[0].what, "dialog");
  EXPECT_EQ(sp.asked()[0].title, "发现新版本");
  EXPECT_EQ(head, "当前版本 v1.2.1　→　最新版本 v1.3.0");
  ASSERT_GE(sp.asked().size(), 2u);
  const QString pkg = QDir(QString::fromStdString(CU::package_dir())).filePath("orvu-setup.exe");
  EXPECT_EQ(last_asked().title, "更新包已下载");
  EXPECT_TRUE(last_asked().text.startsWith("更新包已保存到：\n" + pkg)) << last_asked().text.toStdString();
  EXPECT_EQ(done, "下载完成：" + pkg);
  EXPECT_EQ(progress_max, 100);
  EXPECT_EQ(revealed_, std::vector<std::string>{pkg.toStdString()});
  QFile got(pkg);
  ASSERT_TRUE(got.open(QIODevice::ReadOnly));
  EXPECT_EQ(got.readAll(), kPackage);

  // ---- The same check against three servers that fail it, each with its message.
  loopback::Server untrusted(loopback::certs().untrusted,
                             [this](const loopback::Request&) { return loopback::json_reply(release()); });
  ASSERT_TRUE(untrusted.listening());
  struct Case {
    const char* what;
    std::string base;
    loopback::Server::Handler handler;
    QString message;
  };
  const QByteArray huge = R"({"success": true, "pad": ")" + QByteArray(1100000, 'x') + R"("})";
  for (const Case& c : std::vector<Case>{
           {"untrusted certificate", untrusted.base(), {}, "检查更新失败：网络连接失败："},
           {"missing page", server_.base(), [](const loopback::Request&) { return loopback::Reply{404, "none"}; },
            "检查更新失败：服务器返回 HTTP 404"},
           {"oversized reply", server_.base(), [&](const loopback::Request&) { return loopback::json_reply(huge); },
            "检查更新失败：请求失败：服务器回复超过 1 MiB"},
       }) {
    SCOPED_TRACE(c.what);
    cloud::_set_api_base(c.base + "/api");
    if (c.handler) server_.set_handler(c.handler);
    check_for_updates();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(last_asked().what, "warn");
    EXPECT_EQ(last_asked().title, "检查更新");
    EXPECT_TRUE(last_asked().text.startsWith(c.message)) << last_asked().text.toStdString();
  }
  EXPECT_TRUE(untrusted.requests().empty());
  expect_responsive();

  // ---- The library seal: the changed file is found, its library withdrawn, the user told.
  if (seal_checked_before) GTEST_SKIP() << "the background library check runs once per process; run this journey on its own";
  ASSERT_TRUE(G::status().quick_ok) << G::status().quick_why;
  ASSERT_TRUE(wait_for([] { return G::status().state == "bad"; }, 60000)) << G::status().state;
  ASSERT_TRUE(wait_for([&] { return !D::is_model(builtin); }, 10000));
  EXPECT_EQ(G::status().bad, QStringList{lib.changed});
  EXPECT_EQ(win().statusBar()->currentMessage(), "内置模型库校验未通过：发现 1 个素材与签发记录不符。（详见日志）");
  QFile log(QDir(QString::fromStdString(appinfo::USER_DATA_DIR())).filePath(G::LOG_NAME));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("异常素材：" + lib.changed));
  expect_responsive();
}

}  // namespace
}  // namespace orvu::journeys
