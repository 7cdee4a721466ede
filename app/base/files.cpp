#include "base/files.h"

#include "base/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvu::files {

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

std::string shown(const QString& path) { return u8(QFileInfo(path).absoluteFilePath()); }

bool refused(int err, const QSaveFile& file) {
  return err == EACCES || err == EPERM || err == EROFS || file.error() == QFileDevice::PermissionsError;
}

}  // namespace

void write_file(const QString& path, std::string_view bytes) {
  if (QFileInfo(path).isDir()) throw ValueError("无法保存文件：" + shown(path) + " 是一个文件夹");
  QSaveFile file(path);
  // Unbuffered: a short write (a full disk) must show at once. Through the
  // buffer, Qt can lose the error on the final flush and commit a cut-off file.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const int err = errno;
    const std::string text = "无法写入文件：" + shown(path) + "（" + u8(file.errorString()) + "）";
    if (refused(err, file)) throw PermissionError(text);
    throw ValueError(text);
  }
  const qint64 size = qint64(bytes.size());
  qint64 done = 0;
  while (done < size) {
    const qint64 n = file.write(bytes.data() + done, size - done);
    if (n <= 0) {
      const QString why = file.errorString();
      file.cancelWriting();
      throw ValueError("写入文件失败：" + shown(path) + "（" + u8(why) + "）");
    }
    done += n;
  }
  if (file.size() != size) {
    file.cancelWriting();
    throw ValueError("写入文件失败：" + shown(path) + "（写入的字节数不符）");
  }
  errno = 0;
  if (!file.commit()) {
    const int err = errno;
    const std::string text = "保存文件失败：" + shown(path) + "（" + u8(file.errorString()) + "）";
    if (refused(err, file)) throw PermissionError(text);
    throw ValueError(text);
  }
}

namespace {

// The whole-file read behind read_file and read_file_capped. I/O failures
// (missing, link loop, folder, not a regular file, unreadable) raise ValueError,
// or FileError when `file_errors`; a file over `max_bytes` raises ValueError
// with `too_large`.
std::string read_regular(const QString& path, long long max_bytes, bool file_errors, const std::string& too_large,
                         const std::string& no_memory) {
  const auto fail = [&](const std::string& text) {
    if (file_errors) throw FileError(text);
    throw ValueError(text);
  };
  const QByteArray name = QFile::encodeName(path);
  // Non-blocking, so opening a pipe without a writer returns at once; the type
  // test below then refuses it before any read.
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) fail("找不到文件：" + shown(path));
    if (err == ELOOP) fail("无法读取文件：" + shown(path) + "（符号链接形成循环）");
    fail("无法读取文件：" + shown(path) + "（" + std::strerror(err) + "）");
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fail("无法读取文件：" + shown(path) + "（" + std::strerror(errno) + "）");
  }
  if (S_ISDIR(st.st_mode)) fail("无法读取文件：" + shown(path) + " 是一个文件夹");
  if (!S_ISREG(st.st_mode)) fail("无法读取文件：" + shown(path) + " 不是普通文件");
  if (st.st_size > max_bytes) throw ValueError(too_large);

  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    char more[65536];
    for (;;) {
      // Past the size fstat gave, the file has grown: read on, within the cap.
      const bool full = done == bytes.size();
      const ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("读取文件失败：" + shown(path) + "（" + std::strerror(errno) + "）");
      }
      if (n == 0) break;
      if (full) {
        if (done + static_cast<std::size_t>(n) > static_cast<std::size_t>(max_bytes)) throw ValueError(too_large);
        bytes.append(more, static_cast<std::size_t>(n));
      }
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
  } catch (const std::bad_alloc&) {
    throw ValueError(no_memory);
  }
  return bytes;
}

}  // namespace

std::string read_file(const QString& path) {
  return read_regular(path, MAX_READ_BYTES, false,
                      "无法读取文件：" + shown(path) + "（文件过大，超过 " +
                          std::to_string(MAX_READ_BYTES / (1024 * 1024)) + " MB）",
                      "读取文件失败：" + shown(path) + "（内存不足）");
}

std::string read_file_capped(const QString& path, long long max_bytes, const std::string& too_large,
                             const std::string& no_memory) {
  return read_regular(path, max_bytes, true, too_large, no_memory);
}

}  // namespace orvu::files
