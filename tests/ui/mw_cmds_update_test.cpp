// 帮助 → "检查更新…" against a loopback HTTPS server, and "用户许可协议…".

#include "cloud/cloud.h"
#include "cloud_ui/cloud_ui.h"
#include "mainwin/main_window.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/loopback_https.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTextBrowser>
#include <QThread>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

namespace {

QAction* entry(QWidget& win, const QString& text) {
  // Searches all descendants, because the help entries belong to a menu and need not be among the
  // window's own actions.
  for (QAction* a : win.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

bool wait_for(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  // Events must keep running while waiting, since the reply is handled through them. The wait
  // gives up after ten seconds, and the last done() call still counts a condition met just as time
  // ran out.
  while (!done() && t.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

}  // namespace

TEST_F(MwTest, HelpMenuChecksForUpdatesAndShowsTheAgreement) {
  ASSERT_TRUE(loopback::certs().ok);
  loopback::Server server(loopback::certs().good, [](const loopback::Request&) {
    return loopback::json_reply(R"({"success": true, "data": {"version": "1.3.0", "changelog": "新功能"}})");
  });
  ASSERT_TRUE(server.listening());
  // Set before the check is triggered, so the request goes to the local server.
  orvu::cloud::_set_api_base(server.base() + "/api");
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope(sp);
  MW::MainWindow win;
  QString title, head;
  QObject* owner = nullptr;
  // The callback runs while the dialog exists and copies out what is needed; rejecting it declines
  // the update.
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    title = d.windowTitle();
    head = d.findChildren<QLabel*>().value(0)->text();
    owner = d.parent();
    return int(QDialog::Rejected);
  }));
  QAction* check = entry(win, QStringLiteral("检查更新…"));
  ASSERT_NE(check, nullptr);
  check->trigger();
  // trigger() returns before the reply is in, so the test waits until a dialog has been asked for.
  ASSERT_TRUE(wait_for([&] { return !sp.asked().empty(); }));
  EXPECT_EQ(title, "发现新版本");
  EXPECT_EQ(head, "当前版本 v1.2.1　→　最新版本 v1.3.0");
  EXPECT_EQ(owner, &win);
  EXPECT_EQ(server.requests().size(), 1u);

  QString shown;
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    if (auto* b = d.findChild<QTextBrowser*>()) shown = b->toPlainText();
    return int(QDialog::Accepted);
  }));
  entry(win, QStringLiteral("用户许可协议…"))->trigger();
  EXPECT_EQ(sp.asked().back().title, "用户许可协议与免责声明");
  EXPECT_TRUE(shown.contains("七、云服务与个人信息保护"));
  // The setting outlives this test, so it is moved off the server that is about to go away.
  orvu::cloud::_set_api_base("https://127.0.0.1:9/api");
}
