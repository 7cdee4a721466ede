/*
 * Turns a wall finish key into the path of a PNG on disk, painting the picture first when there is
 * none. The key is checked against the catalogue and the file looked for under a lock; only a miss
 * goes on to read the base colour and pattern, fill an image, run the painter from the pattern
 * table, encode the result and write it. A file already there is returned without its colour or
 * pattern being read.
 */
#include "walltex/walltex.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "data/record.h"
#include "data/wall_finishes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <iostream>
#include <mutex>

namespace D = orvu::data;

namespace orvu::walltex {

namespace {

const char* const FALLBACK_KEY = "paint_white";

// Painting and writing a file: the GUI thread's swatches and the export
// worker may ask for the same missing finish at once.
std::mutex& paint_lock() {
  // A function-local static is built on first use, and the language makes that first use
  // thread-safe.
  static std::mutex m;
  return m;
}

Rgb base_of(const Value& rec) {
  const Value& b = get(rec, "base");
  Rgb c{};
  if (!b.is_array() || b.size() < 3) throw ValueError("墙面材质缺少底色（base）");
  for (int j = 0; j < 3; ++j) {
    const Value& v = b[static_cast<std::size_t>(j)];
    // The range is checked at 64 bits before narrowing to int, so a huge number cannot wrap into 0
    // to 255.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 255)
      throw ValueError("墙面材质的底色不是 0~255 的整数：" + b.dump());
    c[j] = v.get<int>();
  }
  return c;
}

}  // namespace

std::string TEX_DIR() { return QDir(QString::fromStdString(appinfo::CACHE_DIR())).filePath("walltex").toStdString(); }

const std::vector<std::pair<std::string, Painter>>& _DRAW() {
  // The two panel entries need lambdas because a Painter takes only image and colour, which leaves
  // no place for the wood flag.
  static const std::vector<std::pair<std::string, Painter>> table = {
      {"paint", _paint},
      {"stripe", _stripe},
      {"floral", _floral},
      {"linen", _linen},
      {"panel", [](QImage& img, const Rgb& c) { _panel(img, c, false); }},
      {"panel_wood", [](QImage& img, const Rgb& c) { _panel(img, c, true); }},
      {"marble", _marble},
      {"wood_v", _wood_v},
      {"tile_w", _tile_w},
      {"brick", _brick},
      {"concrete", _concrete},
  };
  return table;
}

Painter draw_of(const std::string& pattern) {
  for (const auto& [key, fn] : _DRAW())
    if (key == pattern) return fn;
  return {};
}

QImage _base_img(const Rgb& color) {
  QImage img(SIZE, SIZE, QImage::Format_ARGB32);
  img.fill(QColor(color[0], color[1], color[2]));
  return img;
}

std::string texture_png(const std::string& key, const Value* mat) {
  // Keys come from project files: only the catalogue's own become file names.
  const bool known = D::find_row(D::WALL_MATERIALS(), key) != nullptr;
  const std::string name = known ? key : FALLBACK_KEY;
  // An unknown key loses the record passed with it too, so the fallback's file is not painted from
  // another finish's data.
  const Value& rec = known && mat && truthy(*mat) ? *mat : D::wallmat(name);
  const QString dir = QString::fromStdString(TEX_DIR());
  const QString path = QDir(dir).filePath(QString::fromStdString(name) + ".png");

  // Taken before the existence test: a thread that waited here finds the finished file and does
  // not paint it again.
  const std::lock_guard lock(paint_lock());
  if (QFileInfo::exists(path)) return path.toStdString();
  // Colour and pattern are checked before the folder is made, so a bad record leaves nothing on
  // disk.
  const Rgb base = base_of(rec);
  const Value& pattern = get(rec, "pattern");
  if (!pattern.is_string()) throw ValueError("墙面材质缺少纹样（pattern）：" + name);
  if (!QDir().mkpath(dir)) throw FileError("无法创建贴图文件夹：" + dir.toStdString());
  QImage img = _base_img(base);
  // A pattern without a painter is no error: the plain base colour is saved.
  if (const Painter fn = draw_of(pattern.get<std::string>())) fn(img, base);
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly) || !img.save(&buf, "PNG"))
    throw ValueError("墙面贴图编码失败：" + name);
  files::write_file(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return path.toStdString();
}

std::optional<std::string> wall_texture(const std::string& key, const Value& row) {
  try {
    return texture_png(key, &row);
  } catch (const std::exception& e) {
    std::cerr << "[walltex] 墙面贴图生成失败：" << e.what() << std::endl;
    return std::nullopt;
  }
}

}  // namespace orvu::walltex
