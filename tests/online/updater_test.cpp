// The update check protocol: versions, the reply, the fallback request and the package's name.

#include "updater/updater.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "online/online_util.h"

namespace C = orvu::cloud;
namespace U = orvu::updater;
using orvu::Value;
using online_test::Online;

// Parts are split at dots and read as whole numbers. A part that is not entirely digits counts as
// 0, so "3-beta" gives 0 rather than 3, and "V1" gives 0 as well.
TEST(Updater, VersionsCompareByValuePartByPart) {
  using V = std::vector<std::int64_t>;
  EXPECT_EQ(U::parse_version("1.2.10"), (V{1, 2, 10}));
  EXPECT_EQ(U::parse_version(" 1.3 "), (V{1, 3}));
  EXPECT_EQ(U::parse_version("V1.3"), (V{0, 3}));
  EXPECT_EQ(U::parse_version("1..2"), (V{1, 0, 2}));
  EXPECT_EQ(U::parse_version("1.3-beta"), (V{1, 0}));
  EXPECT_EQ(U::parse_version(""), (V{0}));
  // Compared as numbers, 10 is above 9; compared as text, "1.10" would sort before "1.9".
  EXPECT_TRUE(U::is_newer("1.10", 0, "1.9"));
  EXPECT_TRUE(U::is_newer("2", 0, "1.99.9"));
  EXPECT_TRUE(U::is_newer("1.2.1.0", 9));
  EXPECT_FALSE(U::is_newer("1.2.1.0", 8));
  EXPECT_FALSE(U::is_newer("1.2"));
  EXPECT_FALSE(U::is_newer("1.2.1"));
  // "V2" parses to 0, so a prefixed version is never taken as newer.
  EXPECT_FALSE(U::is_newer("V2"));
  EXPECT_TRUE(U::is_newer("1.0", 1, "1.0", 0));
}

TEST(Updater, PackageNameIsAPlainInstallerNameOrComposed) {
  const auto name = [](const char* url, const char* version) { return U::UpdateInfo(version, 0, url).file_name(); };
  // The query and the fragment are dropped before the last part of the path is taken.
  EXPECT_EQ(name("https://h/dl/orvu_1.3.exe?t=1#top", "1.3.0"), "orvu_1.3.exe");
  // Each of these yields no plain installer name: no .exe ending, no last part, nothing before the
  // ending, or a character such as % or a quote. The name is then composed from the version.
  for (const char* url : {"https://h/download", "", "https://h/dl/", "https://h/..", "https://h/x.ps1", "https://h/.exe",
                          "https://h/a%20b.exe", "https://h/a'b.exe"})
    EXPECT_EQ(name(url, "1.3.0"), "orvu-1.3.0-setup.exe") << url;
  EXPECT_EQ(name("", ""), "orvu-new-setup.exe");
  // Slashes are removed from the version, so it cannot add folders to the path; the dots may stay.
  EXPECT_EQ(name("", "1.3/../x"), "orvu-1.3..x-setup.exe");
  // Names are bounded (100 characters), so a download never fails on its name after fetching the package.
  struct Long {
    std::string url, version, expected;
  };
  // The limits are met exactly: 96 + 4 for ".exe" is 100 and is kept, 97 + 4 is not. For composed
  // names 5 + 85 + 10 is 100, while 86 digits make 101 and the version is replaced by "new".
  const std::string n96(96, 'a'), n300(300, 'a'), v300(300, '1');
  for (const Long& c : std::vector<Long>{{"https://h/" + n96 + ".exe", "1.3.0", n96 + ".exe"},
                                         {"https://h/" + n96 + "a.exe", "1.3.0", "orvu-1.3.0-setup.exe"},
                                         {"https://h/dl/" + n300 + ".exe?t=1", "1.3.0", "orvu-1.3.0-setup.exe"},
                                         {"", std::string(85, '1'), "orvu-" + std::string(85, '1') + "-setup.exe"},
                                         {"", std::string(86, '1'), "orvu-new-setup.exe"},
                                         {"https://h/" + n300 + ".exe", v300, "orvu-new-setup.exe"}})
    EXPECT_EQ(U::UpdateInfo(c.version, 0, c.url).file_name(), c.expected) << c.url.size() << " " << c.version.size();
  // A build that is not a number is refused when the object is made, while blanks around a number
  // are accepted.
  EXPECT_THROW(U::UpdateInfo("1", "x1"), orvu::ValueError);
  EXPECT_EQ(U::UpdateInfo("1", " 12 ").build, 12);
  EXPECT_EQ(U::UpdateInfo(1.5, 3.9).version, "1.5");
}

class UpdateCheck : public Online {};

TEST_F(UpdateCheck, FirstFormAnswersOrTheFallbackDecides) {
  // Uses the alternative keys current_version, update_url and changelog, and a build given as
  // text, all of which the check must understand.
  Value post_reply = orvu::json::parse(R"({"success": true, "data": {"current_version": "1.3.0", "build": "2",
      "update_url": "https://h/a.exe", "changelog": "修复", "has_update": "yes",
      "sha256": "00000000000000000000000000000000000000000000000000000000000000aa"}})");
  // Both variables of the reply are driven from here: a null post_reply makes the POST fail with
  // 500, which sends the check on to the GET form.
  server_.set_handler([&](const loopback::Request& r) -> loopback::Reply {
    if (r.method == "POST") return post_reply.is_null() ? loopback::Reply{500, "x"} : loopback::json_reply(QByteArray::fromStdString(orvu::json::dump(post_reply)));
    return loopback::json_reply(R"({"success": true, "version": "1.2.1", "has_update": true, "notes": "同版"})");
  });
  U::UpdateInfo info = U::Updater::check(5);
  EXPECT_EQ(info.version, "1.3.0");
  EXPECT_EQ(info.build, 2);
  EXPECT_EQ(info.url, "https://h/a.exe");
  EXPECT_EQ(info.notes, "修复");
  EXPECT_TRUE(info.has_update);  // a text verdict is ignored: the versions decide
  EXPECT_EQ(info.sha256, "00000000000000000000000000000000000000000000000000000000000000aa");
  // A usable first answer ends the check, so no fallback request may follow.
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].target, "/api/alipay.php?action=check_update");
  // Compared as exact text, so key order and spacing are part of what is tested.
  EXPECT_EQ(server_.requests()[0].body, R"({"action": "check_update", "app": "ORVU", "version": "1.2.1", "os": "windows"})");

  // The fallback reply has its fields at the top level, without a data object, and names the
  // running version.
  post_reply = nullptr;
  info = U::Updater::check(5);
  EXPECT_EQ(server_.requests().back().target, "/api/auth.php?app=ORVU&version=1.2.1&os=windows&action=check_update");
  EXPECT_EQ(info.version, "1.2.1");
  EXPECT_TRUE(info.has_update);  // the service's boolean verdict wins
  EXPECT_TRUE(info.sha256.empty());

  post_reply = orvu::json::parse(R"({"success": 1})");
  // The number 1 does not count as a true success, so the POST is not accepted and the GET's
  // refusal gives the general message.
  server_.set_handler([&](const loopback::Request& r) -> loopback::Reply {
    if (r.method == "POST") return loopback::json_reply("{\"success\": 1}");
    return loopback::json_reply(R"({"success": false})");
  });
  try {
    U::Updater::check(5);
    ADD_FAILURE();
  } catch (const C::CloudError& e) {
    EXPECT_STREQ(e.what(), "更新检查失败");
  }
  // When both forms fail on the status, the error names that status instead.
  server_.set_handler([](const loopback::Request&) { return loopback::Reply{404, "x"}; });
  try {
    U::Updater::check(5);
    ADD_FAILURE();
  } catch (const C::CloudError& e) {
    EXPECT_STREQ(e.what(), "服务器返回 HTTP 404");
  }
}
