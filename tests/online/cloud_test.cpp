// Endpoint addresses, the HTTPS requests and their failures, and the settings store.

#include "cloud/cloud.h"

#include "base/json_text.h"
#include "online/online_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <stop_token>
#include <thread>

namespace C = orvu::cloud;
using orvu::Value;
using online_test::Online;
using online_test::wait_for;

namespace {

std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const C::CloudError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string read_file(const std::string& p) {
  QFile f(QString::fromStdString(p));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
}

}  // namespace

TEST(CloudAddress, ActionLastNullsDroppedAndFormEncoded) {
  C::_set_api_base("https://h.example/api//");
  EXPECT_EQ(C::api_url("check_update"), "https://h.example/api/alipay.php?action=check_update");
  EXPECT_EQ(C::api_url("check_update", {}, C::EP_AUTH), "https://h.example/api/auth.php?action=check_update");
  EXPECT_EQ(C::api_url("ping", {{"os", "windows"}, {"uid", "abc"}}), "https://h.example/api/alipay.php?os=windows&uid=abc&action=ping");
  EXPECT_EQ(C::api_url("y", {{"a", "1"}, {"action", "x"}, {"b", "2"}}), "https://h.example/api/alipay.php?a=1&action=y&b=2");
  EXPECT_EQ(C::api_url("p", {{"n", nullptr}, {"e", ""}}), "https://h.example/api/alipay.php?e=&action=p");
  EXPECT_EQ(C::api_url(nullptr), "https://h.example/api/alipay.php?");
  EXPECT_EQ(C::form_encode({{"v", "a b/中~-._*"}}), "v=a+b%2F%E4%B8%AD~-._%2A");
  C::_set_api_base("https://127.0.0.1:9/api");
  EXPECT_EQ(C::USER_AGENT(), "ORVU/1.2.1");
}

class CloudHttp : public Online {};

TEST_F(CloudHttp, GetAndPostCarryTheirHeadersAndBodies) {
  server_.set_handler([](const loopback::Request&) { return loopback::json_reply("\n\n {\"ok\": \"\xff\"} \n"); });
  const Value got = C::http_get_json(server_.base() + "/api/x.php?a=0", 5, {{"b", "1"}});
  EXPECT_EQ(got["ok"], "\xEF\xBF\xBD");  // invalid UTF-8 reads as U+FFFD
  ASSERT_EQ(server_.requests().size(), 1u);
  const loopback::Request& r = server_.requests()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/api/x.php?a=0&b=1");
  EXPECT_EQ(r.headers.at("user-agent"), "ORVU/1.2.1");
  EXPECT_EQ(r.headers.at("accept"), "application/json, text/plain, */*");

  Value payload = Value::object();
  payload["name"] = "中文";
  payload["n"] = 1;
  C::http_post_json(server_.base() + "/p", payload, 5);
  C::http_post_json(server_.base() + "/p", nullptr, 5);
  EXPECT_EQ(server_.requests()[1].method, "POST");
  EXPECT_EQ(server_.requests()[1].body, "{\"name\": \"中文\", \"n\": 1}");
  EXPECT_EQ(server_.requests()[1].headers.at("content-type"), "application/json; charset=utf-8");
  EXPECT_EQ(server_.requests()[2].body, "{}");
}

TEST_F(CloudHttp, EveryFailureGivesItsMessage) {
  server_.set_handler([&](const loopback::Request& r) -> loopback::Reply {
    if (r.target == "/404") return {404, "no"};
    if (r.target == "/500") return {500, "x"};
    if (r.target == "/html") return {200, "<html><body>hi</body></html>"};
    if (r.target == "/array") return loopback::json_reply("[1]");
    if (r.target == "/big") return loopback::json_reply("{\"a\":\"" + QByteArray(C::MAX_REPLY_BYTES, 'x') + "\"}");
    if (r.target == "/stall") return {200, {}, {}, loopback::Reply::Stall};
    if (r.target == "/to-http") return {302, {}, {{"Location", "http://127.0.0.1:9/x"}}};
    return {200, "{}"};
  });
  const std::string b = server_.base();
  EXPECT_EQ(error_of([&] { C::http_get_json(b + "/404", 5); }), "服务器返回 HTTP 404");
  EXPECT_EQ(error_of([&] { C::http_post_json(b + "/500", nullptr, 5); }), "服务器返回 HTTP 500");
  EXPECT_EQ(error_of([&] { C::http_get_json(b + "/html", 5); }), "服务器返回格式异常");
  EXPECT_EQ(error_of([&] { C::http_post_json(b + "/array", nullptr, 5); }), "服务器返回格式异常");
  EXPECT_EQ(error_of([&] { C::http_get_bytes(b + "/big", 5); }), "请求失败：服务器回复超过 1 MiB");
  EXPECT_TRUE(error_of([&] { C::http_get_bytes(b + "/stall", 1); }).starts_with("请求失败："));
  EXPECT_EQ(error_of([&] { C::http_get_bytes(b + "/to-http", 5); }), "请求失败：服务器要求跳转到非 HTTPS 地址");
  EXPECT_EQ(error_of([&] { C::http_get_bytes("http://127.0.0.1:9/x", 5); }), "网络连接失败：地址不是 HTTPS 地址");
  EXPECT_THROW(C::http_get_bytes("::not a url", 5), std::invalid_argument);

  // A closed port, and servers whose certificate does not verify for 127.0.0.1.
  EXPECT_TRUE(error_of([] { C::http_get_bytes("https://127.0.0.1:9/x", 5); }).starts_with("网络连接失败："));
  for (const loopback::Pair* pair : {&loopback::certs().untrusted, &loopback::certs().wrong}) {
    loopback::Server other(*pair, [](const loopback::Request&) { return loopback::json_reply("{}"); });
    EXPECT_TRUE(error_of([&] { C::http_get_json(other.base() + "/x", 5); }).starts_with("网络连接失败："));
    EXPECT_TRUE(other.requests().empty());
  }
}

class CloudStore : public Online {};

// A stop from another thread ends a request under way at once, whether the
// server never answers or sends one byte a second; a stop before the start sends nothing.
TEST_F(CloudHttp, AStopAbandonsTheRequestUnderWay) {
  server_.set_handler([&](const loopback::Request& r) -> loopback::Reply {
    if (r.target == "/drip") return {200, QByteArray(600, 'x'), {}, loopback::Reply::Drip};
    return {200, {}, {}, loopback::Reply::Stall};
  });
  for (const char* path : {"/stall", "/drip"}) {
    const std::size_t before = server_.requests().size();
    std::atomic<bool> ended{false};
    std::string why;
    std::jthread request([&, path](std::stop_token stop) {
      why = error_of([&] { C::http_get_bytes(server_.base() + path, 600, {}, stop); });
      ended = true;
    });
    ASSERT_TRUE(wait_for([&] { return server_.requests().size() == before + 1; })) << path;
    wait_for([] { return false; }, 1500);  // the drip's first bytes arrive
    EXPECT_FALSE(ended) << path;
    request.request_stop();
    // Far inside the 30 s bound on a whole exchange, which would end it otherwise.
    EXPECT_TRUE(wait_for([&] { return ended.load(); }, 5000)) << path;
    EXPECT_EQ(why, "请求已取消") << path;
  }
  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_EQ(error_of([&] { C::http_get_bytes(server_.base() + "/stall", 5, {}, stopped.get_token()); }), "请求已取消");
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(CloudStore, FolderChoiceAndFirstRun) {
  qputenv("APPDATA", path("roaming").c_str());
  EXPECT_EQ(C::_store_file(), path("roaming/ORVU/cloud.json"));
  qunsetenv("APPDATA");
  EXPECT_EQ(C::_store_file(), path("config/ORVU/cloud.json"));
  EXPECT_EQ(C::get_value(C::K_AUTO_UPDATE, true), true);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path("config/ORVU"))).isDir());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(C::_store_file())));
  EXPECT_TRUE(C::del_value("absent"));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(C::_store_file())));
}

TEST_F(CloudStore, WritesInOrderRawAndReadsOnce) {
  for (const char* bad : {"[1, 2]", "12", "{broken", "\xEF\xBB\xBF{\"a\": 1}"}) {
    QDir().mkpath(QString::fromStdString(path("config/ORVU")));
    QFile f(QString::fromStdString(path("config/ORVU/cloud.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    C::_forget_store();
    EXPECT_TRUE(C::load_store().empty()) << bad;
  }
  EXPECT_TRUE(C::set_value("b", "中文"));
  EXPECT_TRUE(C::set_value("a", Value::array()));
  EXPECT_TRUE(C::set_value("b", 2));
  EXPECT_EQ(read_file(C::_store_file()), "{\n  \"b\": 2,\n  \"a\": []\n}");
  C::set_value("c", "中文");
  EXPECT_NE(read_file(C::_store_file()).find("\"c\": \"中文\""), std::string::npos);
  QFile::remove(QString::fromStdString(C::_store_file()));
  EXPECT_EQ(C::get_value("b"), 2);  // served from the cache
  EXPECT_EQ(C::get_value("none", "d"), "d");
  EXPECT_TRUE(C::save_store(Value::object()));
  EXPECT_EQ(read_file(C::_store_file()), "{}");
}

TEST_F(CloudStore, AFailedWriteKeepsTheCacheAndLeavesNoTemporary) {
  // A file where the folder should be: nothing can be written below it.
  QDir().mkpath(QString::fromStdString(path("config")));
  QFile blocker(QString::fromStdString(path("config/ORVU")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(C::set_value("k", "v"));
  EXPECT_EQ(C::get_value("k"), "v");
  EXPECT_EQ(QDir(QString::fromStdString(path("config"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"ORVU"});
}
