#include "pattern/pattern.h"

#include "base/files.h"
#include "base/num.h"
#include "base/text_form.h"

#include <QByteArray>
#include <QImage>

#include <cmath>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace orvu::pattern {

namespace {

std::string path_text(const Value& path) { return path.is_null() ? std::string() : text_form(path); }

// A NUL would cut the path short at the system call and name another file.
bool nameable(const std::string& p) { return !p.empty() && p.find('\0') == std::string::npos; }

// "C:\..." or "\\server\...": stored by a Windows machine, meaningless here;
// as a relative name it would otherwise resolve against the working folder.
bool windows_path(const std::string& p) {
  const bool drive = p.size() >= 3 && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z') && p[1] == ':' &&
                     (p[2] == '\\' || p[2] == '/');
  return drive || p.starts_with("\\\\");
}

std::optional<struct stat> stat_of(const std::string& p) {
  if (!nameable(p) || windows_path(p)) return std::nullopt;
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return st;
}

double mtime_of(const struct stat& st) {
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) * 1e-9;
}

struct AvgEntry {
  std::string path;
  double mtime = 0.0;
  std::optional<QColor> color;
};
// The one remembered measurement; GUI thread only.
std::optional<AvgEntry> _AVG;

std::optional<QColor> measure(const std::string& p) {
  QImage img;
  try {
    const std::string bytes = files::read_file(QString::fromStdString(p));
    img = QImage::fromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
  } catch (const std::exception&) {
    return std::nullopt;  // a folder, pipe or unreadable file: nothing to measure
  }
  if (img.isNull()) return std::nullopt;
  const QColor c = img.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
  return QColor(c.red(), c.green(), c.blue());
}

}  // namespace

const QString& DLG_FILTER() {
  static const QString filter = [] {
    QString globs;
    for (std::string_view e : EXTS) {
      if (!globs.isEmpty()) globs += ' ';
      globs += '*' + QString::fromUtf8(e.data(), qsizetype(e.size()));
    }
    return QStringLiteral("图案图片 (%1)").arg(globs);
  }();
  return filter;
}

bool is_image(const Value& path) {
  const std::string p = path_text(path);
  for (std::string_view e : EXTS) {
    if (p.size() < e.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < e.size() && same; ++i) {
      const char c = p[p.size() - e.size() + i];
      same = (c >= 'A' && c <= 'Z' ? char(c | 0x20) : c) == e[i];
    }
    if (same) return true;
  }
  return false;
}

bool usable(const Value& path) {
  const std::string p = path_text(path);
  return is_image(path) && stat_of(p).has_value();
}

std::optional<QColor> avg_color(const Value& path) {
  const std::string p = path_text(path);
  if (!usable(path)) return std::nullopt;
  const auto st = stat_of(p);
  if (!st) return std::nullopt;  // vanished since: the cache stays as it is
  const double mt = num::round_to(mtime_of(*st), 1);
  if (_AVG && _AVG->path == p && _AVG->mtime == mt) return _AVG->color;
  std::optional<QColor> c = measure(p);
  _AVG = AvgEntry{p, mt, c};
  return c;
}

double stamp(const Value& path) {
  const auto st = stat_of(path_text(path));
  if (!st || !S_ISREG(st->st_mode)) return 0.0;
  return num::round_to(mtime_of(*st), 1);
}

mesh::TexBasis basis(const std::array<double, 3>& o, const std::array<double, 3>& u,
                     const std::array<double, 3>& v, double su, double sv) {
  // py_max keeps the floor for NaN as well.
  return mesh::TexBasis{o, u, v, num::py_max(0.001, su), num::py_max(0.001, sv)};
}

mesh::TextureSpec tex_of(const Value& path, const std::optional<mesh::TexBasis>& uv, double tile, bool neutral) {
  mesh::TextureSpec t;
  t.png = path_text(path);
  // Consumers divide by the tile: a zero, negative or non-finite one is no length.
  t.tile = std::isfinite(tile) && tile > 0.0 ? tile : 1.0;
  t.neutral = neutral;
  t.basis = uv;
  return t;
}

}  // namespace orvu::pattern
