#include "furmat/maps.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/num.h"
#include "furmat/furmat.h"
#include "furmat/normal_maps.h"
#include "furmat/tile.h"

#include <QBuffer>
#include <QDir>
#include <QString>

#include <filesystem>

namespace orvu::furmat {

namespace fs = std::filesystem;

namespace {

// The tile's seed: FNV-1a 64 of the key's UTF-8 bytes, so a key paints the
// same bytes in every run (baked models embed them).
std::uint64_t seed_of(std::string_view key) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : key) {
    h ^= std::uint64_t(static_cast<unsigned char>(c));
    h *= 1099511628211ull;
  }
  return h % 99991 + 7;
}

// The set is fresh when all three are regular files no older than the running
// executable; any failure to read a time makes it stale.
bool fresh(const std::string (&paths)[3]) {
  std::error_code ec;
  std::optional<fs::file_time_type> ref;
  for (const std::string& p : paths) {
    if (!fs::is_regular_file(p, ec) || ec) return false;
    if (!ref) {
      const auto t = fs::last_write_time("/proc/self/exe", ec);
      if (ec) return false;
      ref = t;
    }
    const auto t = fs::last_write_time(p, ec);
    if (ec || t < *ref) return false;
  }
  return true;
}

void save_png(const QImage& img, const std::string& path) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::WriteOnly) || !img.save(&buf, "PNG"))
    throw ValueError("无法生成材质贴图：" + path);
  files::write_file(QString::fromStdString(path),
                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

MapsRef make_record(std::string_view key) {
  // Keys the table lacks are served the default material's files, so outside
  // texts never add files of their own.
  const std::string_view rk = row_key(key);
  const Value& row = info(rk);
  std::string folder = appinfo::CACHE_DIR();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += "furmat";
  if (!QDir().mkpath(QString::fromStdString(folder))) throw ValueError("无法建立文件夹：" + folder);
  const std::string stem = folder + "/" + map_stem(rk);
  const std::string paths[3] = {stem + "_a.png", stem + "_n.png", stem + "_m.png"};
  const double rough = num::float_or(get(row, "rough"), 0.76);
  const double metal = num::float_or(get(row, "metal"), 0.0);
  const double ns = num::float_or(get(row, "ns"), 0.05);

  if (!fresh(paths)) {
    TileRandom rnd(seed_of(rk));
    const QImage albedo = _tile(_PAT().at(text_of(get(row, "pat"))), rnd);
    save_png(albedo, paths[0]);
    const auto [gray, bpl] = _gray(albedo);
    save_png(_normal_img(gray, bpl, ns), paths[1]);
    save_png(_mr_img(gray, bpl, rough, metal), paths[2]);
  }

  auto rec = std::make_shared<Maps>();
  rec->png = paths[0];
  rec->normal = paths[1];
  rec->mr = paths[2];
  rec->tile = num::float_or(get(row, "tile"), 0.6);
  rec->ns = 2.0 * ns;
  rec->neutral = true;
  rec->roughness = rough;
  rec->metalness = metal;
  return rec;
}

}  // namespace

std::string map_stem(std::string_view key) {
  std::string stem(key);
  for (char& c : stem) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) c = '_';
  }
  return stem;
}

MapsRef TextureMaps::operator()(std::string_view key) {
  // Held across the freshness test, painting and saving: callers on other
  // threads (the scene-build worker, the generators, the bake) never interleave.
  const std::lock_guard lock(mu_);
  if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
  MapsRef rec = make_record(key);
  memo_.emplace(std::string(key), rec);
  return rec;
}

MapsRef maps(std::string_view key) {
  static TextureMaps memo;
  return memo(key);
}

}  // namespace orvu::furmat
