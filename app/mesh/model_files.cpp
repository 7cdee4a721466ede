/*
 * Gives the model readers their bytes, the files a model names, and the finished record. A reader
 * loads the model through a size-capped read, turns each named companion into a path inside the
 * model's folder, tests the triangle and vertex limits before it grows its lists, then hands those
 * lists over to be filtered and renumbered into a Mesh. The functions share no state and work from
 * their arguments and the disk. A broken limit throws, while a refused or absent companion is just
 * an empty result.
 */
#include "mesh/model_files.h"

#include "base/errors.h"
#include "base/files.h"
#include "mesh/mesh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <sys/stat.h>

namespace orvu::mesh {

namespace {

std::string shown(const QString& path) { return QFileInfo(path).absoluteFilePath().toStdString(); }

bool is_regular(const QString& path) {
  // stat follows links, so a link to a regular file passes, while a folder or a pipe does not.
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of `dir` named `name`, exactly or else ignoring letter case
// (the first match in name order, so the choice is the same on every run).
std::optional<QString> child_of(const QString& dir, const QString& name) {
  const QString exact = dir + u'/' + name;
  // The exact name goes first, so where "A.mtl" and "a.mtl" both exist the model gets the one it
  // spelled.
  if (QFileInfo::exists(exact)) return exact;
  QDir d(dir);
  const QStringList entries =
      d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  const QString folded = name.toCaseFolded();
  for (const QString& e : entries) {
    if (e.toCaseFolded() == folded) return dir + u'/' + e;
  }
  return std::nullopt;
}

}  // namespace

std::string read_model_file(const QString& path) {
  return files::read_file_capped(path, MAX_MODEL_BYTES,
                                 "模型文件过大：" + shown(path) + "（超过 " +
                                     std::to_string(MAX_MODEL_BYTES / (1024 * 1024)) + " MB）",
                                 "读取模型失败：" + shown(path) + "（内存不足）");
}

std::optional<QString> find_companion(const QString& folder, std::string_view name) {
  QString rel = QString::fromUtf8(name.data(), qsizetype(name.size()));
  rel.replace(u'\\', u'/');
  // "C:\lib\a.mtl" has become "C:/lib/a.mtl" by now and is cut to "a.mtl".
  const bool drive = rel.size() >= 2 && rel[1] == u':' && rel[0].isLetter();
  if (rel.startsWith(u'/') || drive) rel = rel.section(u'/', -1);  // by its file name in the folder

  // Components inside the folder; "." is dropped and ".." may not climb past the folder.
  std::vector<QString> parts;
  for (const QString& c : rel.split(u'/', Qt::SkipEmptyParts)) {
    if (c == u".") continue;
    // Resolved on the text before the disk is touched: "a/../b.mtl" leaves "b.mtl", while
    // "../b.mtl" finds no part to take back and is refused.
    if (c == u"..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(c);
  }
  if (parts.empty()) return std::nullopt;

  QString at = QDir::cleanPath(folder);
  for (const QString& c : parts) {
    // Each part is sought in the folder found so far, so the path carries the spelling on disk
    // from level to level.
    const std::optional<QString> next = child_of(at, c);
    if (!next) return std::nullopt;
    at = *next;
  }
  // A link inside the folder may still point out of it.
  const QString root = QFileInfo(folder).canonicalFilePath();
  const QString real = QFileInfo(at).canonicalFilePath();
  // The added slash keeps a sibling out: "/m/ab/x" starts with "/m/a" but not with "/m/a/".
  if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + u'/')) return std::nullopt;
  if (!is_regular(real)) return std::nullopt;
  return at;
}

std::string drop_invalid_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(char(c));
      ++i;
      continue;
    }
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // no overlong forms
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    // The length test must come before the reads of p[i + 1], or a sequence cut off at the end
    // would be read past it. Stray continuation bytes and impossible lead bytes still have len 0
    // and fail here.
    bool ok = len > 0 && i + len <= n && p[i + 1] >= lo && p[i + 1] <= hi;
    for (std::size_t k = 2; ok && k < len; ++k) ok = p[i + k] >= 0x80 && p[i + k] <= 0xBF;
    if (ok) {
      out.append(s.data() + i, len);
      i += len;
    } else {
      // Only one byte is skipped, so a good character after a broken lead survives: E4 41 keeps
      // the "A".
      ++i;
    }
  }
  return out;
}

void room_for_tris(std::size_t have, std::size_t more) {
  // Subtracting instead of adding avoids a size_t wrap, and the first test keeps the subtraction
  // from going below zero.
  if (more > MAX_TRIS || have > MAX_TRIS - more) {
    throw ValueError("模型过大：三角面超过 " + std::to_string(MAX_TRIS / 10000) + " 万个");
  }
}

void room_for_verts(std::size_t have, std::size_t more) {
  if (more > MAX_VERTS || have > MAX_VERTS - more) {
    throw ValueError("模型过大：顶点超过 " + std::to_string(MAX_VERTS / 10000) + " 万个");
  }
}

// Works in place on the lists it is given; `cols` must be as long as `tris`, since both are
// indexed by the same t.
Mesh finish_mesh(std::vector<Vec3> verts, std::vector<Tri> tris, std::vector<Rgb> cols, std::string path) {
  const auto n = std::int64_t(verts.size());
  std::size_t keep = 0;
  for (std::size_t t = 0; t < tris.size(); ++t) {
    const Tri& k = tris[t];
    if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= n || k[1] >= n || k[2] >= n) continue;
    tris[keep] = k;
    cols[keep] = cols[t];
    ++keep;
  }
  tris.resize(keep);
  cols.resize(keep);
  // Vertices no triangle uses (construction points, leftovers of deleted
  // parts) are dropped, in order, so they cannot widen the bounds, the fit
  // or the thumbnail's frame.
  std::vector<std::int32_t> at(verts.size(), -1);
  // Zero only marks a vertex as used; the loop below replaces it with the new index.
  for (const Tri& k : tris)
    for (const std::int32_t i : k) at[std::size_t(i)] = 0;
  std::int32_t used = 0;
  for (std::size_t i = 0; i < verts.size(); ++i) {
    if (at[i] < 0) continue;
    at[i] = used;
    // `used` never passes i, so no unread vertex is overwritten. With vertices 1 and 3 of five
    // unused, `at` becomes 0, -1, 1, -1, 2.
    verts[std::size_t(used++)] = verts[i];
  }
  verts.resize(std::size_t(used));
  for (Tri& k : tris)
    for (std::int32_t& i : k) i = at[std::size_t(i)];
  return Mesh(std::move(verts), std::move(tris), std::move(cols), std::move(path));
}

QString extension_of(const QString& path) {
  const QString name = path.section(u'/', -1);
  qsizetype lead = 0;
  while (lead < name.size() && name[lead] == u'.') ++lead;
  const qsizetype dot = name.lastIndexOf(u'.');
  // ".obj" has its only dot among the leading ones and gives nothing; ".a.OBJ" gives ".obj".
  // Without a dot, -1 is below `lead` too.
  if (dot < lead) return {};
  return name.mid(dot).toLower();
}

QString folder_of(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash < 0) return QStringLiteral(".");
  if (slash == 0) return QStringLiteral("/");
  return path.left(slash);
}

}  // namespace orvu::mesh
