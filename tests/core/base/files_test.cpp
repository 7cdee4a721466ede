#include "base/files.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include "support/file_size_limit.h"

namespace files = orvu::files;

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

TEST(Files, WritesAtomicallyAndReplaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.json");
  files::write_file(path, "first");
  files::write_file(path, "second, longer");
  EXPECT_EQ(slurp(path), QByteArray("second, longer"));
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.json"});
}

TEST(Files, FailedWriteKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  put(path, "old bytes\n");
  // A folder standing at the target path.
  EXPECT_THROW(files::write_file(dir.path(), "x"), orvu::ValueError);
  // A folder that does not exist.
  EXPECT_THROW(files::write_file(dir.filePath("missing/x.json"), "x"), orvu::ValueError);
  EXPECT_EQ(slurp(path), QByteArray("old bytes\n"));
  // A folder where no file can be created: the temporary file cannot be made.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFile f(dir.filePath("probe")); f.open(QIODevice::WriteOnly)) {
    f.remove();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_THROW(files::write_file(path, "new bytes"), orvu::ValueError);
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(slurp(path), QByteArray("old bytes\n"));
}

TEST(Files, WriteCutShortKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  put(path, "old bytes\n");
  // A file size limit makes the write fail half way, like a full disk; a text
  // smaller than Qt's write buffer is the case a buffered write gets wrong.
  for (size_t size : {150, 100000}) {
    bool threw = false;
    {
      orvu::testing::FileSizeLimit limit(64);
      try {
        files::write_file(path, std::string(size, 'x'));
      } catch (const orvu::ValueError&) {
        threw = true;
      }
    }
    EXPECT_TRUE(threw) << size;
    EXPECT_EQ(slurp(path), QByteArray("old bytes\n")) << size;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.json"});
}

