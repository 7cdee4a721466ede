#include "base/files.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include "support/file_size_limit.h"

#include <sys/stat.h>
#include <unistd.h>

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


TEST(Files, ReadsRegularFilesOnly) {
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  put(dir.filePath("plain.json"), "{}");
  ASSERT_EQ(::symlink((root + "/plain.json").c_str(), (root + "/link.json").c_str()), 0);
  ASSERT_EQ(::mkfifo((root + "/pipe.json").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((root + "/loop.json").c_str(), (root + "/loop.json").c_str()), 0);
  ASSERT_EQ(::symlink((root + "/gone.json").c_str(), (root + "/dangling.json").c_str()), 0);
  // Sparse: as large as it claims, without the disk space.
  {
    QFile big(dir.filePath("big.json"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(files::MAX_READ_BYTES + 1));
  }

  EXPECT_EQ(files::read_file(dir.filePath("plain.json")), "{}");
  EXPECT_EQ(files::read_file(dir.filePath("link.json")), "{}");

  struct Case {
    QString path;
    const char* says;
  };
  const Case refused[] = {
      {dir.filePath("pipe.json"), "不是普通文件"},  // refused at once, never waited on
      {"/dev/zero", "不是普通文件"},                // endless: never read
      {dir.filePath("big.json"), "文件过大"},
      {dir.filePath("loop.json"), "符号链接形成循环"},
      {dir.filePath("dangling.json"), "找不到文件"},
      {dir.filePath("absent.json"), "找不到文件"},
      {dir.path(), "是一个文件夹"},
  };
  for (const Case& c : refused) {
    try {
      files::read_file(c.path);
      ADD_FAILURE() << c.path.toStdString() << ": read";
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}
