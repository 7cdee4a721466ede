#include "guard/guard.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "core/data/library_fixture.h"
#include "support/seal_keys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <thread>

namespace G = orvu::guard;
namespace J = orvu::json;
using orvu::Value;

namespace {

// A test key and its seals, made once by an independent tool (openssl genpkey,
// then openssl pkeyutl -sign -rawin over the payload bytes).
constexpr char kKeyPem[] =
    "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEID4SmtZeA0YIIDbHV7rNNB9CGsOF6IHtzCk1l8wC4P1Q\n-----END PRIVATE KEY-----\n";
constexpr char kPublic[] = "12049e06bec65a5e4aa3b81997d8854f1cd34b9cff4924479b836221763faa6e";
constexpr char kIndexText[] = "{\n  \"c\": [true, null, -3, 1e-05],\n  \"b\": 600,\n  \"a\": {\"名\": \"椅子\\n\", \"x\": 1.5}\n}";
constexpr char kIndexSeal[] =
    "a5cc42131787ccf3a9b08abd374fcaddfb929ea15d28414111c381abea35f60ad2d4f1703928b8b60e84cd8eda2d18ec736b723d432ddc0809f690da2b9e8103";
constexpr char kEmptySha[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr char kManifestSeal[] =
    "c7ae0f9182094eeccc435d62e19a965da3caeca99eacf2a0a56ce37747044de90ae88267bd6a6b03eed865c33ef50cf32dfa695b45a3508a29565b16682ac60c";

G::SealKey test_key() { return G::SealKey::from_pem(kKeyPem); }

// The checks trust the test key while this lives.
struct TrustTestKey {
  TrustTestKey() { G::_trust_public_key(kPublic); }
  ~TrustTestKey() { G::_trust_public_key({}); }
};

Value sealed_index() {
  Value idx = J::parse(kIndexText);
  idx["_seal"] = kIndexSeal;
  return idx;
}

std::string read_all(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

std::vector<std::string> walk(const std::string& dir) {
  std::vector<std::string> out;
  G::iter_files(dir, [&](const std::string& rel) { out.push_back(rel); });
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(GuardSeal, CanonicalFormAndIndexSealMatchTheFixture) {
  const TrustTestKey trust;
  EXPECT_EQ(test_key().public_hex(), kPublic);
  EXPECT_EQ(G::_canon(J::parse(kIndexText)), "{\"a\":{\"x\":1.5,\"名\":\"椅子\\n\"},\"b\":600,\"c\":[true,null,-3,1e-05]}");
  EXPECT_EQ(G::index_seal(J::parse(kIndexText), test_key()), kIndexSeal);
  EXPECT_EQ(G::_canon(J::parse("\"\\u0001\\b\\f\\t\\r/\\u007f\\\"\\\\\"")), "\"\\u0001\\b\\f\\t\\r/\x7f\\\"\\\\\"");
  EXPECT_EQ(G::_canon(J::parse("[-0, -0.0, 1e16, 100.0, {}]")), "[0,-0.0,1e+16,100.0,{}]");

  EXPECT_TRUE(G::verify_index(sealed_index()));
  // Layout, member order and escapes are not sealed; number kinds are.
  Value re = J::parse("{\"_seal\":\"" + std::string(kIndexSeal) +
                      "\",\"a\":{\"x\":1.5,\"\\u540d\":\"\\u6905\\u5b50\\n\"},\"c\":[true,null,-3,0.00001],\"b\":600}");
  EXPECT_TRUE(G::verify_index(re));
  for (const char* b : {"600.0", "6e2"}) {
    Value changed = sealed_index();
    changed["b"] = J::parse(b);
    EXPECT_FALSE(G::verify_index(changed)) << b;
  }
  Value extra = sealed_index();
  extra["_note"] = "x";
  EXPECT_FALSE(G::verify_index(extra));

  std::string upper = kIndexSeal;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  for (const std::string& seal : {upper, std::string(kIndexSeal).substr(1), std::string(kIndexSeal) + "0"}) {
    Value v = sealed_index();
    v["_seal"] = seal;
    EXPECT_FALSE(G::verify_index(v)) << seal;
  }
  EXPECT_FALSE(G::verify_index(J::parse(kIndexText)));
  EXPECT_FALSE(G::verify_index(J::parse("[1]")));
}

TEST(GuardSeal, ManifestNeedsThisSystemsTagAndVersion) {
  const TrustTestKey trust;
  const G::SealKey seal_key = test_key();
  const Value man = J::parse(std::string("{\"app\":\"ORVU\",\"ver\":1,\"appver\":\"1.2.1\",\"count\":1,\"files\":{\"index.json\":\"") +
                             kEmptySha + "\"}}");
  const Value sealed = G::sign_manifest(man, seal_key);
  EXPECT_EQ(sealed["seal"], kManifestSeal);
  EXPECT_FALSE(man.contains("seal"));
  EXPECT_TRUE(G::verify_manifest(sealed));

  Value other_appver = man;
  other_appver["appver"] = "9.9";
  EXPECT_TRUE(G::verify_manifest(G::sign_manifest(other_appver, seal_key)));
  for (const auto& [key, v] : std::vector<std::pair<std::string, Value>>{{"ver", 2}, {"app", "OTHER"}, {"ver", 1.0}}) {
    Value foreign = man;
    foreign[key] = v;
    EXPECT_FALSE(G::verify_manifest(G::sign_manifest(foreign, seal_key))) << key;
  }
  Value count = sealed;
  count["count"] = 2;
  EXPECT_FALSE(G::verify_manifest(count));
  EXPECT_FALSE(G::verify_manifest(J::parse("[]")));
}

TEST(GuardSeal, KeysThatAreNoEd25519PrivateKeyAreRefused) {
  EXPECT_THROW(G::SealKey::from_pem(""), orvu::ValueError);
  EXPECT_THROW(G::SealKey::from_pem("-----BEGIN PRIVATE KEY-----\nMC4CAQ==\n-----END PRIVATE KEY-----\n"), orvu::ValueError);
  EXPECT_THROW(G::SealKey::read("/nonexistent/seal-key.pem"), orvu::ValueError);
  // A public key is no signing key.
  EXPECT_THROW(G::SealKey::from_pem("-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAEgSeBr7GWl5Ko7gZl9iFTxzTS5z/SSRHm4NiIXY/qm4=\n-----END PUBLIC KEY-----\n"),
               orvu::ValueError);
}

class GuardFiles : public LibraryTest {
 protected:
  TrustTestKey trust_;
  const G::SealKey key_ = test_key();
};

TEST_F(GuardFiles, WalkSkipsJunkSealsAndQtFolders) {
  for (const char* rel : {"assets/models/a.glb", "assets/models/THUMBS.DB", "assets/models/Desktop.ini",
                          "assets/models/.DS_Store", "assets/models/Models.sig", "assets/models/models.sig",
                          "assets/models/user_index.json", "assets/models/sub/models.sig", "assets/models/sub/user_index.json",
                          "assets/models/sub/b.png", "assets/models/_qt/c.mesh", "assets/models/sub/_qt/d.mesh",
                          "assets/models/_QT/e.mesh", "outside/f.glb"})
    write(rel, "x");
  ASSERT_TRUE(QFile::link(QString::fromStdString(root() + "/outside"), QString::fromStdString(library() + "/linked")));
  EXPECT_EQ(walk(library()), (std::vector<std::string>{"Models.sig", "_QT/e.mesh", "a.glb", "sub/b.png"}));
  EXPECT_TRUE(walk(root() + "/none").empty());
}

TEST_F(GuardFiles, SigningTwiceWritesTheSameBytesAndTheLibraryPasses) {
  write("assets/models/index.json", kIndexText);
  write("assets/models/thumbs/a.png", "");
  const Value man = G::sign_library(library(), key_);
  EXPECT_EQ(man["count"], 2);
  EXPECT_EQ(man["files"]["thumbs/a.png"], kEmptySha);
  EXPECT_EQ(man["files"]["index.json"], G::file_sha256(library() + "/index.json"));
  const std::string index1 = read_all(library() + "/index.json");
  const std::string sig1 = read_all(library() + "/models.sig");
  EXPECT_EQ(index1.substr(0, 10), "{\n \"_seal\"");
  EXPECT_EQ(J::parse(index1)["_seal"], kIndexSeal);
  G::sign_library(library(), key_);
  EXPECT_EQ(read_all(library() + "/index.json"), index1);
  EXPECT_EQ(read_all(library() + "/models.sig"), sig1);
  EXPECT_EQ(G::quick_check(library()), (std::pair<bool, std::string>{true, ""}));
  EXPECT_TRUE(G::status().quick_why.empty());
}

TEST_F(GuardFiles, ManifestReadsAsNoneWhenMissingBomOrNotAnObject) {
  EXPECT_FALSE(G::read_manifest(library()));
  write("assets/models/models.sig", "\xEF\xBB\xBF{}");
  EXPECT_FALSE(G::read_manifest(library()));
  write("assets/models/models.sig", "[1]");
  EXPECT_FALSE(G::read_manifest(library()));
  write("assets/models/models.sig", "{\"a\":1}");
  EXPECT_TRUE(G::read_manifest(library()));
}

TEST_F(GuardFiles, QuickCheckTable) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    bool present;
    std::string why;
  };
  const std::string dir = library();
  const auto sign_then = [&](std::function<void()> after) {
    return [=, this] {
      write("assets/models/index.json", kIndexText);
      G::sign_library(dir, key_);
      after();
    };
  };
  const std::vector<Case> cases = {
      {"no folder", [&] { QDir(QString::fromStdString(dir)).removeRecursively(); }, false, "未找到内置模型库目录"},
      {"no index", [] {}, false, "内置模型库缺少 index.json"},
      {"index is a folder", [&] { QDir().mkpath(QString::fromStdString(dir + "/index.json")); }, true, "index.json 读取失败："},
      {"bom", [&] { write("assets/models/index.json", "\xEF\xBB\xBF{}"); }, true, "index.json 读取失败："},
      {"array", [&] { write("assets/models/index.json", "[1]"); }, true, "index.json 未签发（缺 _seal 封印）"},
      {"unsealed", [&] { write("assets/models/index.json", kIndexText); }, true, "index.json 未签发（缺 _seal 封印）"},
      {"changed index", sign_then([&] {
         Value idx = J::parse(read_all(dir + "/index.json"));
         idx["b"] = 601;
         write("assets/models/index.json", J::dump(idx));
       }),
       true, "index.json 内容与封印不符（被改动过）"},
      {"no manifest", sign_then([&] { QFile::remove(QString::fromStdString(dir + "/models.sig")); }), true, "缺少素材清册 models.sig"},
      {"changed manifest", sign_then([&] {
         Value man = *G::read_manifest(dir);
         man["count"] = 5;
         write("assets/models/models.sig", J::dump(man));
       }),
       true, "素材清册 models.sig 封印不符（被改动过）"},
  };
  for (const Case& c : cases) {
    QDir(QString::fromStdString(dir)).removeRecursively();
    QDir().mkpath(QString::fromStdString(dir));
    c.setup();
    G::Status before;
    before.silent = true;
    G::_set_status(before);
    const auto [ok, why] = G::quick_check(dir);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_TRUE(why.starts_with(c.why)) << c.name << ": " << why;
    const G::Status st = G::status();
    EXPECT_EQ(st.lib_present, c.present) << c.name;
    EXPECT_FALSE(st.silent) << c.name;
    EXPECT_EQ(st.quick_why, why) << c.name;
  }
}

TEST_F(GuardFiles, LoaderHookChecksTheTextItParsesAndLogsAFailure) {
  write("assets/models/index.json", kIndexText);
  G::sign_library(library(), key_);
  const std::string sealed = read_all(library() + "/index.json");
  EXPECT_TRUE(G::check_library(library(), sealed));
  // The text handed over is what is checked, not the file on disk.
  EXPECT_FALSE(G::check_library(library(), kIndexText));
  const std::string log = read_all(user_dir() + "/model_guard.log");
  EXPECT_NE(log.find("] 内置模型库封印校验未通过：index.json 未签发（缺 _seal 封印） —— 本次不注册内置库。\n"), std::string::npos);
}

TEST_F(GuardFiles, VerifyFilesProgressAndFindings) {
  Value files = Value::object();
  for (int i = 0; i < 17; ++i) {
    const std::string rel = "m" + std::to_string(100 + i) + ".glb";
    write("assets/models/" + rel, "");
    files[rel] = kEmptySha;
  }
  const auto calls_for = [&](int n) {
    Value man = Value::object();
    man["files"] = Value::object();
    int k = 0;
    for (auto it = files.begin(); it != files.end() && k < n; ++it, ++k) man["files"][it.key()] = it.value();
    std::vector<std::pair<int, int>> calls;
    G::verify_files(library(), man, [&](int a, int b) { calls.emplace_back(a, b); });
    return calls;
  };
  EXPECT_EQ(calls_for(17), (std::vector<std::pair<int, int>>{{16, 17}, {17, 17}}));
  EXPECT_EQ(calls_for(16), (std::vector<std::pair<int, int>>{{16, 16}}));
  EXPECT_TRUE(calls_for(0).empty());

  write("outside.glb", "");
  Value man = Value::object();
  man["files"] = files;
  std::string upper = kEmptySha;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  man["files"]["m100.glb"] = upper;
  man["files"]["gone.glb"] = kEmptySha;
  man["files"]["../outside.glb"] = kEmptySha;
  man["files"][root() + "/outside.glb"] = kEmptySha;
  man["files"].erase("m116.glb");
  const G::FileCheck r = G::verify_files(library(), man);
  EXPECT_EQ(r.bad, QStringList{"m100.glb"});
  EXPECT_EQ(r.gone, (QStringList{"gone.glb", "../outside.glb", QString::fromStdString(root() + "/outside.glb")}));
  EXPECT_EQ(r.extra, QStringList{"m116.glb"});
}

TEST_F(GuardFiles, ReportedPathsKeepALeadingByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  write("assets/models/" + bom + "on_disk.glb", "");
  Value man = Value::object();
  man["files"] = Value::object();
  man["files"][bom + "listed.glb"] = kEmptySha;
  const G::FileCheck r = G::verify_files(library(), man);
  ASSERT_EQ(r.gone.size(), 1);
  EXPECT_EQ(r.gone[0].toStdString(), bom + "listed.glb");
  EXPECT_TRUE(r.extra.contains(QString(QChar(0xFEFF)) + QStringLiteral("on_disk.glb")));
}

TEST_F(GuardFiles, DeepWorkerRecordsAndLogsAtMostTwentyPaths) {
  Value man = Value::object();
  man["app"] = "ORVU";
  man["files"] = Value::object();
  for (int i = 0; i < 25; ++i) {
    const std::string rel = "b" + std::to_string(10 + i) + ".glb";
    write("assets/models/" + rel, "changed");
    man["files"][rel] = kEmptySha;
  }
  for (int i = 0; i < 3; ++i) man["files"]["gone" + std::to_string(i)] = kEmptySha;
  write("assets/models/models.sig", J::dump(man));
  G::_set_status({});
  const std::size_t log_start = read_all(user_dir() + "/model_guard.log").size();
  G::_deep_worker(library(), -1.0);
  G::Status st = G::status();
  EXPECT_EQ(st.state, "bad");
  ASSERT_EQ(st.bad.size(), 28);
  EXPECT_EQ(st.bad.back(), "gone2");
  EXPECT_EQ(st.checked, 28);
  EXPECT_TRUE(st.extra.isEmpty());
  const std::string log = read_all(user_dir() + "/model_guard.log").substr(log_start);
  EXPECT_NE(log.find("内置模型库深度校验异常：摘要不符 25 / 缺失 3 / 多余 0"), std::string::npos);
  std::size_t n = 0;
  for (std::size_t at = 0; (at = log.find("  异常素材：", at)) != std::string::npos; ++at) ++n;
  EXPECT_EQ(n, 20u);
  EXPECT_EQ(log.find("异常素材：gone"), std::string::npos);

  // A vanished manifest: nothing listed, every file extra, still "ok".
  QFile::remove(QString::fromStdString(library() + "/models.sig"));
  G::_set_status({});
  G::_deep_worker(library(), 0.0);
  st = G::status();
  EXPECT_EQ(st.state, "ok");
  EXPECT_EQ(st.total, 0);
  EXPECT_EQ(st.extra.size(), 25);
}

TEST_F(GuardFiles, DeepCheckStartsOncePerProcess) {
  G::_set_status({});
  EXPECT_TRUE(G::start_deep_check(library(), 0.0));
  EXPECT_FALSE(G::start_deep_check(library(), 0.0));
  for (int i = 0; i < 200 && G::status().state != "ok"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(G::status().state, "ok");
  EXPECT_FALSE(G::start_deep_check(library(), 0.0));
}

// Only the bake's key makes a seal the program accepts: a library sealed again
// with the program's own code under any other key, or a model changed after
// sealing, is refused by the quick or the deep check.
TEST_F(GuardFiles, OnlyTheTrustedKeysSealsHold) {
  const std::string dir = library();
  const G::SealKey other = seal_keys::fresh();
  struct Case {
    const char* name;
    std::function<void()> after;  // run on a library sealed with the trusted key
    std::string why;              // quick check's reason; empty: it passes
    QStringList bad;              // the deep check's changed files
  };
  const auto change_model = [&] { write("assets/models/a.glb", "changed"); };
  const std::vector<Case> cases = {
      {"as sealed", [] {}, "", {}},
      {"model changed", change_model, "", {"a.glb"}},
      {"model changed, library sealed again with another key", [&] {
         change_model();
         G::sign_library(dir, other);
       },
       "index.json 内容与封印不符（被改动过）", {}},
      {"index sealed again with another key", [&] {
         Value idx = J::parse(read_all(dir + "/index.json"));
         idx["b"] = 601;
         idx["_seal"] = G::index_seal(idx, other);
         write("assets/models/index.json", J::dump(idx));
       },
       "index.json 内容与封印不符（被改动过）", {}},
      {"manifest sealed again with another key", [&] {
         change_model();
         Value man = G::build_manifest(dir);
         write("assets/models/models.sig", J::dump(G::sign_manifest(man, other)));
       },
       "素材清册 models.sig 封印不符（被改动过）", {}},
      {"trusted key's seal under another name", [&] {
         Value man = *G::read_manifest(dir);
         man["app"] = "OTHER";
         write("assets/models/models.sig", J::dump(man));
       },
       "素材清册 models.sig 封印不符（被改动过）", {}},
  };
  for (const Case& c : cases) {
    QDir(QString::fromStdString(dir)).removeRecursively();
    write("assets/models/index.json", kIndexText);
    write("assets/models/a.glb", "model");
    G::sign_library(dir, key_);
    c.after();
    const auto [ok, why] = G::quick_check(dir);
    EXPECT_EQ(ok, c.why.empty()) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    if (ok) {
      EXPECT_EQ(G::verify_files(dir, G::read_manifest(dir)).bad, c.bad) << c.name;
    }
  }

  // With the build's own public key, a library the program's code sealed under any key it could hold fails.
  G::_trust_public_key({});
  QDir(QString::fromStdString(dir)).removeRecursively();
  write("assets/models/index.json", kIndexText);
  for (const G::SealKey& k : {key_, other}) {
    G::sign_library(dir, k);
    EXPECT_EQ(G::quick_check(dir), (std::pair<bool, std::string>{false, "index.json 内容与封印不符（被改动过）"}));
  }
}
