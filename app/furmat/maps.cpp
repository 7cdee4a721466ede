#include "furmat/maps.h"

#include "appinfo/appinfo.h"
#include "base/num.h"
#include "furmat/furmat.h"

namespace orvu::furmat {

namespace {

MapsRef make_record(std::string_view key) {
  const Value& row = info(key);
  std::string folder = appinfo::CACHE_DIR();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += "furmat/";
  const std::string stem = map_stem(key);
  auto rec = std::make_shared<Maps>();
  rec->png = folder + stem + "_a.png";
  rec->normal = folder + stem + "_n.png";
  rec->mr = folder + stem + "_m.png";
  rec->tile = num::float_or(get(row, "tile"), 0.6);
  rec->ns = 2.0 * num::float_or(get(row, "ns"), 0.05);
  rec->neutral = true;
  rec->roughness = num::float_or(get(row, "rough"), 0.76);
  rec->metalness = num::float_or(get(row, "metal"), 0.0);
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
