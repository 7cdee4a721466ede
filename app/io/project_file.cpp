#include "io/project_file.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "models/project.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace M = orvu::models;

namespace orvu::io {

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

std::string document_text(const Value& doc) {
  std::string text = json::dump(doc);
#ifdef Q_OS_WIN
  // Line breaks inside strings are escaped, so every raw LF is a layout break.
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  text.swap(crlf);
#endif
  return text;
}

Value read_document(const QString& path) {
  std::string text = read_file(path);
  Value doc;
  try {
    doc = json::parse(text);
  } catch (const ValueError& e) {
    throw ValueError("无法打开方案文件 " + shown(path) + "：" + e.what());
  }
  if (!doc.is_object()) throw ValueError("无法打开方案文件 " + shown(path) + "：文件内容不是方案数据");
  return doc;
}

bool save_project(const QString& path, M::Project& project) {
  // The whole text exists before the file is touched, so a failing dictionary
  // form never leaves a half-written file.
  std::string text;
  try {
    text = document_text(project.to_dict());
  } catch (const ValueError&) {
    throw;
  } catch (const std::exception& e) {
    throw ValueError(std::string("无法保存方案：方案数据有误（") + e.what() + "）");
  }
  write_file(path, text);
  return true;
}

M::Project load_project(const QString& path) {
  const Value doc = read_document(path);
  try {
    return M::Project::from_dict(doc, /*register_models=*/true);
  } catch (const ValueError& e) {
    throw ValueError("无法打开方案文件 " + shown(path) + "：" + e.what());
  } catch (const std::exception& e) {
    // A value of the wrong type that a reader did not check itself.
    throw ValueError("无法打开方案文件 " + shown(path) + "：文件内容有误（" + e.what() + "）");
  }
}

void open_project(const QString& path, M::Project& project) {
  M::Project loaded = load_project(path);
  project.replace_with(std::move(loaded));
}

}  // namespace orvu::io
