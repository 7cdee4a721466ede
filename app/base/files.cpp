#include "base/files.h"

#include "base/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace orvu::files {

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

std::string shown(const QString& path) { return u8(QFileInfo(path).absoluteFilePath()); }

}  // namespace

void write_file(const QString& path, std::string_view bytes) {
  if (QFileInfo(path).isDir()) throw ValueError("无法保存文件：" + shown(path) + " 是一个文件夹");
  QSaveFile file(path);
  // Unbuffered: a short write (a full disk) must show at once. Through the
  // buffer, Qt can lose the error on the final flush and commit a cut-off file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ValueError("无法写入文件：" + shown(path) + "（" + u8(file.errorString()) + "）");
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
  if (!file.commit()) {
    throw ValueError("保存文件失败：" + shown(path) + "（" + u8(file.errorString()) + "）");
  }
}

std::string read_file(const QString& path) {
  QFileInfo info(path);
  if (!info.exists()) throw ValueError("找不到文件：" + shown(path));
  if (info.isDir()) throw ValueError("无法读取文件：" + shown(path) + " 是一个文件夹");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ValueError("无法读取文件：" + shown(path) + "（" + u8(file.errorString()) + "）");
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw ValueError("读取文件失败：" + shown(path) + "（" + u8(file.errorString()) + "）");
  }
  return bytes.toStdString();
}

}  // namespace orvu::files
