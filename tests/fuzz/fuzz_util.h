#pragma once
// Shared parts of the fuzz targets: a private scratch folder, writing the
// input to a file there, splitting one input into a model and its companion,
// and the rule that a bad file ends in the reader's own error and nothing else.

#include "base/errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

// One scratch folder per process, removed when the process ends; in memory
// where the system offers it, since every run writes its input to a file.
inline const QString& scratch() {
  static const QString base = [] {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  }();
  static QTemporaryDir dir(base + QStringLiteral("/orvu-fuzz-XXXXXX"));
  static const QString path = [] {
    if (!dir.isValid()) {
      std::fprintf(stderr, "fuzz: no scratch folder\n");
      std::abort();
    }
    return QDir(dir.path()).canonicalPath();
  }();
  return path;
}

inline QString in_scratch(const QString& rel) { return scratch() + u'/' + rel; }

// Writes `bytes` to `path` (folders made as needed); a write that fails is a
// fault of the harness, not of the reader.
inline void put(const QString& path, std::string_view bytes) {
  QDir().mkpath(path.section(u'/', 0, -2));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The part before the first SEPARATOR line and the part after it (empty when
// there is none): one input carries a model file and its companion file.
inline constexpr std::string_view SEPARATOR = "\n=====\n";
inline std::pair<std::string_view, std::string_view> split(std::string_view in) {
  const std::size_t at = in.find(SEPARATOR);
  if (at == std::string_view::npos) return {in, {}};
  return {in.substr(0, at), in.substr(at + SEPARATOR.size())};
}

[[noreturn]] inline void finding(const char* what, const char* detail = "") {
  std::fprintf(stderr, "fuzz finding: %s %s\n", what, detail);
  std::abort();
}

// Runs `read`; the reader's own errors (ValueError, FileError) are the answer
// to a bad file, any other exception is a finding.
template <class Fn>
bool reads(Fn&& read) {
  try {
    std::forward<Fn>(read)();
    return true;
  } catch (const orvu::ValueError&) {
    return false;
  } catch (const orvu::FileError&) {
    return false;
  } catch (const std::exception& e) {
    finding("exception other than the reader's error:", e.what());
  } catch (...) {
    finding("exception of no std type");
  }
}

// Runs `step`, which must not fail at all (work on data a reader accepted).
template <class Fn>
void must(const char* what, Fn&& step) {
  try {
    std::forward<Fn>(step)();
  } catch (const std::exception& e) {
    finding(what, e.what());
  } catch (...) {
    finding(what, "(exception of no std type)");
  }
}

}  // namespace fuzz
