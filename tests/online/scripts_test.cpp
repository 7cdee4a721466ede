// Background jobs, the heartbeat, the agreement text and the PowerShell scripts
// of the hand-off and the progress window (built anywhere, run on Windows only).

#include "cloud/boot.h"
#include "cloud_ui/cloud_ui.h"
#include "heartbeat/heartbeat.h"
#include "legal/legal.h"
#include "update_anim/update_anim.h"

#include "online/online_util.h"

#include <QTimer>

#include <mutex>

namespace C = orvu::cloud;
namespace CU = orvu::cloud_ui;
namespace H = orvu::heartbeat;
namespace L = orvu::legal;
namespace A = orvu::update_anim;
using online_test::Online;
using online_test::wait_for;

namespace {

std::string decode(const QString& b64) {
  const QByteArray raw = QByteArray::fromBase64(b64.toLatin1());
  QString s;
  for (qsizetype i = 0; i + 1 < raw.size(); i += 2) s += QChar(char16_t(uchar(raw[i]) | (uchar(raw[i + 1]) << 8)));
  return s.toStdString();
}

}  // namespace

TEST(Jobs, OneResultSignalThenReleased) {
  struct Case {
    std::function<QVariant()> fn;
    QString ok, fail;
  };
  for (const Case& c : std::vector<Case>{{[] { return QVariant(QStringLiteral("r")); }, "r", ""},
                                         {[]() -> QVariant { throw C::CloudError("网络连接失败：x"); }, "", "网络连接失败：x"},
                                         {[]() -> QVariant { throw std::runtime_error("别的"); }, "", "别的"}}) {
    auto* job = new CU::_FuncJob(c.fn);
    QStringList oks, fails;
    QObject::connect(job, &CU::_FuncJob::ok, qApp, [&](const QVariant& v) { oks << v.toString(); });
    QObject::connect(job, &CU::_FuncJob::fail, qApp, [&](const QString& t) { fails << t; });
    CU::_keep(job);
    EXPECT_EQ(CU::_kept_count(), 1);
    job->start();
    ASSERT_TRUE(wait_for([] { return CU::_kept_count() == 0; }));
    EXPECT_EQ(oks, c.ok.isEmpty() ? QStringList{} : QStringList{c.ok});
    EXPECT_EQ(fails, c.fail.isEmpty() ? QStringList{} : QStringList{c.fail});
  }
}

class Heartbeat : public Online {};

TEST_F(Heartbeat, IdIsMadeOnceAndSentWithTheQueryInOrder) {
  std::mutex m;
  std::vector<std::string> urls;
  H::HeartbeatService::_set_fire([&](const std::string& u, std::stop_token) {
    std::lock_guard g(m);
    urls.push_back(u);
  });
  for (const char* stored : {"", "ABCDEF0123456789abcdef0123456789", "abc", "0123456789abcdef0123456789abcdef0"}) {
    C::set_value(C::K_INSTALL_ID, stored);
    H::HeartbeatService hb;
    const std::string id = hb.install_id();
    EXPECT_NE(id, stored);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(C::get_value(C::K_INSTALL_ID), id);
  }
  const std::string valid = "0123456789abcdef0123456789abcdef";
  C::set_value(C::K_INSTALL_ID, valid);
  H::HeartbeatService hb;
  EXPECT_EQ(hb.install_id(), valid);
  const auto sent = [&](std::size_t n) {
    return wait_for([&] {
      std::lock_guard g(m);
      return urls.size() == n;
    });
  };
  hb.start();
  ASSERT_TRUE(sent(1));
  wait_for([] { return false; }, 50);  // the request thread lets go
  hb.start();
  EXPECT_NE(hb._timer, nullptr);
  EXPECT_EQ(hb._timer->interval(), 15000);
  ASSERT_TRUE(sent(2));
  EXPECT_EQ(urls[0], server_.base() + "/api/alipay.php?os=windows&uid=" + valid + "&action=orvu_heartbeat");
  hb.stop();
  hb.stop();
  EXPECT_EQ(hb._timer, nullptr);
  H::HeartbeatService::_set_fire({});
}

TEST_F(Heartbeat, ASlowEndpointGetsOneRequestAtATime) {
  server_.set_handler([](const loopback::Request&) { return loopback::Reply{200, {}, {}, loopback::Reply::Stall}; });
  H::HeartbeatService hb;
  hb.send();
  ASSERT_TRUE(wait_for([&] { return server_.requests().size() == 1; }));
  hb.send();  // the first one is still waiting: skipped
  hb.send();
  wait_for([] { return false; }, 300);
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST(Agreement, BothFormsFollowTheirLayout) {
  const std::string md = L::markdown();
  EXPECT_TRUE(md.starts_with("# 用户许可协议与免责声明\n\n**软件名称：Orvu - 户型方案展示**\n\n"));
  EXPECT_TRUE(md.ends_with("*\n") && !md.ends_with("\n\n"));
  EXPECT_NE(md.find("\n---\n\n**特别提示**："), std::string::npos);
  EXPECT_NE(md.find("\n\n---\n\n## 一、定义\n\n1.1 "), std::string::npos);
  EXPECT_NE(md.find("``%APPDATA%\\ORVU``"), std::string::npos);
  const std::string plain = L::plain_text();
  EXPECT_TRUE(plain.starts_with("用户许可协议与免责声明\n" + std::string(40, '=') + "\n\n软件名称："));
  EXPECT_NE(plain.find("\n\n\n一、定义\n" + std::string(30, '-') + "\n1.1 "), std::string::npos);
  EXPECT_EQ(plain.find("**"), std::string::npos);
  EXPECT_EQ(L::SECTIONS().size(), 13u);
  EXPECT_EQ(L::SECTIONS().back().second.back().substr(0, 5), "13.4 ");
  EXPECT_EQ(L::_strip("a***b*c"), "a*b*c");
  EXPECT_EQ(L::brief(), "用户许可协议与免责声明 v1.1（2026年9月23日）");
}

TEST(Scripts, ProgressWindowCommandDecodesToTheFilledTemplate) {
  const QStringList cmd = A::command("C:\\Program Files\\Orvu\\orvu.exe", "O'rvu", 0);
  ASSERT_EQ(cmd.size(), 6);
  EXPECT_EQ(cmd.mid(0, 5), (QStringList{"powershell", "-NoProfile", "-WindowStyle", "Hidden", "-EncodedCommand"}));
  const std::string s = decode(cmd[5]);
  EXPECT_EQ(s, A::script("C:\\Program Files\\Orvu\\orvu.exe", "O'rvu", 0));
  EXPECT_NE(s.find("$target = 'C:\\Program Files\\Orvu\\orvu.exe'"), std::string::npos);
  EXPECT_NE(s.find("$exeName = 'orvu'"), std::string::npos);
  EXPECT_NE(s.find("$limit = 900.0"), std::string::npos);
  EXPECT_NE(s.find("Text=\"O'rvu · 正在更新\""), std::string::npos);
  EXPECT_EQ(s.find("@@"), std::string::npos);
  EXPECT_EQ(A::_lit("it's ‘x’"), "'it''s ‘‘x’’'");
}

TEST(Scripts, HandOffQuotesItsPathsAndNeverRunsHere) {
  const std::string s = CU::handoff_script(4321, "C:\\T\\o'rvu.exe", "C:\\A\\b’.exe");
  EXPECT_NE(s.find("$appPid = 4321"), std::string::npos);
  EXPECT_NE(s.find("$setup = 'C:\\T\\o''rvu.exe'"), std::string::npos);
  EXPECT_NE(s.find("$target = 'C:\\A\\b’’.exe'"), std::string::npos);
  EXPECT_NE(s.find("'/S' -Verb RunAs"), std::string::npos);
  EXPECT_NE(s.find("'orvu_update.log'"), std::string::npos);

  EXPECT_THROW(A::launch({"powershell"}), C::CloudError);
  EXPECT_FALSE(A::spawn("C:\\a.exe"));
  EXPECT_FALSE(CU::_install_setup_and_restart("C:\\T\\setup.exe", "C:\\A\\orvu.exe"));

  std::vector<QStringList> started;
  A::_set_launcher([&](const QStringList& c) {
    started.push_back(c);
    return qint64(7);
  });
  EXPECT_TRUE(CU::_install_setup_and_restart("C:\\T\\setup.exe", "C:\\A\\orvu.exe"));
  ASSERT_EQ(started.size(), 2u);  // the window first, then the hand-off
  EXPECT_EQ(decode(started[1][5]).find("$setup = 'C:\\T\\setup.exe'") != std::string::npos, true);
  A::_set_launcher({});
}

class Boot : public Online {};

TEST_F(Boot, HeartbeatAtOnceAndTheSilentCheckOnlyWhenTheSettingAllows) {
  std::vector<std::string> paths;
  server_.set_handler([&](const loopback::Request& r) {
    paths.push_back(r.target.toStdString());
    return loopback::json_reply(R"({"success": true, "data": {"version": "1.2.1"}})");
  });
  const auto count = [&](const char* part) {
    return std::count_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
  };
  C::set_value(C::K_AUTO_UPDATE, false);
  orvu::cloud::boot(nullptr);
  ASSERT_TRUE(wait_for([&] { return count("orvu_heartbeat") == 1; }));
  wait_for([] { return false; }, 3500);
  EXPECT_EQ(count("check_update"), 0);

  C::del_value(C::K_AUTO_UPDATE);
  orvu::cloud::boot(nullptr);
  // The build switch decides first: off, the setting is never consulted.
  EXPECT_EQ(wait_for([&] { return count("check_update") == 1; }, 6000), C::AUTO_CHECK_UPDATE());
  H::HeartbeatService::instance().stop();
  wait_for([] { return !CU::_flow_busy(); });
}

// Stopping waits for the request under way, so none runs on while the
// application tears Qt down at exit.
TEST_F(Heartbeat, StopWaitsForTheRequestUnderWay) {
  std::atomic<bool> done{false};
  H::HeartbeatService::_set_fire([&](const std::string&, std::stop_token) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    done = true;
  });
  {
    H::HeartbeatService hb;
    hb.send();
    hb.stop();
    EXPECT_TRUE(done);
    done = false;
    hb.send();
  }  // the destructor waits too
  EXPECT_TRUE(done);
  H::HeartbeatService::_set_fire({});
}

// Quitting never waits for a stalled server: stopping aborts the request under
// way, whether the server never answers or sends one byte a second.
TEST_F(Heartbeat, StopAbandonsTheRequestUnderWay) {
  std::atomic<bool> ended{false};
  std::string why;
  H::HeartbeatService::_set_fire([&](const std::string& url, std::stop_token stop) {
    try {
      C::http_get_bytes(url, 8, {}, std::move(stop));
      why = "(no error)";
    } catch (const C::CloudError& e) {
      why = e.what();
    }
    ended = true;
  });
  for (const auto mode : {loopback::Reply::Stall, loopback::Reply::Drip}) {
    server_.set_handler([mode](const loopback::Request&) { return loopback::Reply{200, QByteArray(600, 'x'), {}, mode}; });
    const std::size_t before = server_.requests().size();
    ended = false;
    H::HeartbeatService hb;
    hb.start();
    ASSERT_TRUE(wait_for([&] { return server_.requests().size() == before + 1; })) << mode;
    wait_for([] { return false; }, 1500);  // the drip's first bytes arrive
    EXPECT_FALSE(ended) << mode;
    hb.stop();
    EXPECT_TRUE(ended) << mode;
    EXPECT_EQ(why, "请求已取消") << mode;
  }
  H::HeartbeatService::_set_fire({});
}
