#include "io/project_file.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/json_text.h"
#include "models/project.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace M = orvu::models;

namespace orvu::io {

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

std::string shown(const QString& path) { return u8(QFileInfo(path).absoluteFilePath()); }

}  // namespace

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
  std::string text = files::read_file(path);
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
  files::write_file(path, text);
  return true;
}

M::Project load_project(const QString& path, std::vector<std::string>* model_failures) {
  const Value doc = read_document(path);
  M::Project project = [&] {
    try {
      return M::Project::from_dict(doc);
    } catch (const ValueError& e) {
      throw ValueError("无法打开方案文件 " + shown(path) + "：" + e.what());
    } catch (const std::exception& e) {
      // A value of the wrong type that a reader did not check itself.
      throw ValueError("无法打开方案文件 " + shown(path) + "：文件内容有误（" + e.what() + "）");
    }
  }();
  std::vector<std::string> failures = project.register_models().failures;
  if (model_failures) {
    model_failures->insert(model_failures->end(), failures.begin(), failures.end());
  } else {
    for (const std::string& text : failures) std::fprintf(stderr, "%s\n", text.c_str());
  }
  return project;
}

std::vector<std::string> open_project(const QString& path, M::Project& project) {
  std::vector<std::string> failures;
  M::Project loaded = load_project(path, &failures);
  project.replace_with(std::move(loaded));
  return failures;
}

}  // namespace orvu::io
