/*
 * Checks the step between bytes on disk and a Value, with no project model involved. One test
 * compares document_text's output with an exact string; the others write raw bytes with put into a
 * temporary folder and pass the path to read_document, expecting either a ValueError or a usable
 * Value.
 */
#include "io/project_file.h"

#include "base/errors.h"
#include "base/json_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>


namespace io = orvu::io;
using orvu::Value;

namespace {

// A failed ASSERT leaves only this helper, so the calling test carries on. The file closes on
// return, before anything reads it.
void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(TextFile, DocumentTextUsesTheProjectLayout) {
  Value doc = Value::object();
  doc["name"] = "未命名方案";
  doc["seq"] = 1000;
  doc["thick"] = 180.0;
  doc["bad"] = std::nan("");
  doc["list"] = Value::array();
  // Pins one-space indents, members in insertion order, unescaped UTF-8, 180.0 keeping its decimal
  // beside the integer 1000, and no final newline.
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
  // "list" is valid JSON without an object at the top; in "latin1", byte E9 lacks the continuation
  // bytes UTF-8 requires.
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
  // Compared as text because NaN is unequal even to itself.
  EXPECT_EQ(orvu::json::dump(a), orvu::json::dump(b));
  EXPECT_TRUE(a["a"].is_number_integer());
  EXPECT_TRUE(std::isnan(a["b"][0].get<double>()));
  EXPECT_EQ(a["b"][2].get<double>(), -INFINITY);
}
