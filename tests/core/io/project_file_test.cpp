#include "io/project_file.h"

#include "base/errors.h"
#include "base/json_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace io = orvu::io;
using orvu::Value;

namespace {

QByteArray slurp(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(TextFile, WritesAtomicallyAndReplaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.json");
  io::write_file(path, "first");
  io::write_file(path, "second, longer");
  EXPECT_EQ(slurp(path), QByteArray("second, longer"));
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.json"});
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  put(path, "old bytes\n");
  // A folder standing at the target path.
  EXPECT_THROW(io::write_file(dir.path(), "x"), orvu::ValueError);
  // A folder that does not exist.
  EXPECT_THROW(io::write_file(dir.filePath("missing/x.json"), "x"), orvu::ValueError);
  EXPECT_EQ(slurp(path), QByteArray("old bytes\n"));
  // A folder where no file can be created: the temporary file cannot be made.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFile f(dir.filePath("probe")); f.open(QIODevice::WriteOnly)) {
    f.remove();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_THROW(io::write_file(path, "new bytes"), orvu::ValueError);
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(slurp(path), QByteArray("old bytes\n"));
}

TEST(TextFile, WriteCutShortKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  put(path, "old bytes\n");
  // A file size limit makes the write fail half way, like a full disk; a text
  // smaller than Qt's write buffer is the case a buffered write gets wrong.
  for (size_t size : {150, 100000}) {
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto prev = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
      io::write_file(path, std::string(size, 'x'));
    } catch (const orvu::ValueError&) {
      threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, prev);
    EXPECT_TRUE(threw) << size;
    EXPECT_EQ(slurp(path), QByteArray("old bytes\n")) << size;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.json"});
}

TEST(TextFile, DocumentTextUsesTheProjectLayout) {
  Value doc = Value::object();
  doc["name"] = "未命名方案";
  doc["seq"] = 1000;
  doc["thick"] = 180.0;
  doc["bad"] = std::nan("");
  doc["list"] = Value::array();
  EXPECT_EQ(
      io::document_text(doc),
      "{\n \"name\": \"未命名方案\",\n \"seq\": 1000,\n \"thick\": 180.0,\n \"bad\": NaN,\n \"list\": []\n}");
}

TEST(ReadDocument, RejectsWhatIsNotAProjectDocument) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"list", "[1, 2]"},
      {"cut", "{\n \"name\": \"a\",\n \"floors\": ["},
      {"latin1", "{\"name\": \"\xe9t\xe9\"}"},
      {"empty", ""},
      {"text", "hello"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    put(path, c.bytes);
    try {
      io::read_document(path);
      ADD_FAILURE() << c.name << " was read";
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("方案文件"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(io::read_document(dir.filePath("nothing-here.json")), orvu::ValueError);
  EXPECT_THROW(io::read_document(dir.path()), orvu::ValueError);
}

TEST(ReadDocument, AcceptsAnyLineEndsAndNonFiniteWords) {
  QTemporaryDir dir;
  const QString lf = dir.filePath("lf.json"), crlf = dir.filePath("crlf.json");
  put(lf, "{\n \"a\": 1,\n \"b\": [NaN, Infinity, -Infinity]\n}");
  put(crlf, "{\r\n \"a\": 1,\r\n \"b\": [NaN, Infinity, -Infinity]\r\n}");
  Value a = io::read_document(lf), b = io::read_document(crlf);
  EXPECT_EQ(orvu::json::dump(a), orvu::json::dump(b));
  EXPECT_TRUE(a["a"].is_number_integer());
  EXPECT_TRUE(std::isnan(a["b"][0].get<double>()));
  EXPECT_EQ(a["b"][2].get<double>(), -INFINITY);
}
