#include "furmat/maps.h"

#include "appinfo/appinfo.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace orvu::furmat {

namespace {

struct Row {
  double rough, metal, tile, ns;
};

// Roughness, metalness, repeat size (m) and relief of each material.
const std::map<std::string, Row>& rows() {
  static const std::map<std::string, Row> t = {
      {"wood", {0.42, 0.0, 0.55, 0.3}},     {"walnut", {0.36, 0.0, 0.48, 0.34}}, {"oak", {0.52, 0.0, 0.62, 0.34}},
      {"veneer", {0.28, 0.0, 0.78, 0.2}},   {"fabric", {0.94, 0.0, 0.3, 0.45}},  {"linen", {0.9, 0.0, 0.24, 0.4}},
      {"velvet", {0.7, 0.0, 0.34, 0.18}},   {"carpet", {1.0, 0.0, 0.42, 0.55}},  {"leather", {0.46, 0.0, 0.3, 0.55}},
      {"metal", {0.3, 0.85, 0.22, 0.14}},   {"steel", {0.22, 1.0, 0.18, 0.1}},   {"brass", {0.26, 1.0, 0.2, 0.12}},
      {"glass", {0.05, 0.0, 0.6, 0.06}},    {"stone", {0.2, 0.0, 1.0, 0.14}},    {"ceramic", {0.11, 0.0, 0.46, 0.08}},
      {"paint", {0.3, 0.0, 0.6, 0.05}},     {"matte", {0.76, 0.0, 0.6, 0.05}},   {"rattan", {0.8, 0.0, 0.26, 0.6}},
      {"plant", {0.7, 0.0, 0.36, 0.4}},
  };
  return t;
}

std::string file_stem(const std::string& key) {
  std::string s;
  for (unsigned char c : key) s += (std::isalnum(c) && c < 0x80) || c == '_' || c == '-' ? char(c) : '_';
  return s;
}

}  // namespace

std::shared_ptr<const MatMaps> maps(const std::string& key) {
  static std::mutex mu;
  static std::map<std::string, std::shared_ptr<const MatMaps>> memo;
  std::lock_guard lk(mu);
  if (auto it = memo.find(key); it != memo.end()) return it->second;
  const auto& t = rows();
  const auto it = t.find(key);
  const Row r = it != t.end() ? it->second : t.at("matte");
  const std::filesystem::path dir = std::filesystem::path(appinfo::CACHE_DIR()) / "furmat";
  const std::string stem = file_stem(key);
  auto tex = std::make_shared<mesh::TextureSpec>();
  tex->png = (dir / (stem + "_a.png")).string();
  tex->normal = (dir / (stem + "_n.png")).string();
  tex->mr = (dir / (stem + "_m.png")).string();
  tex->tile = r.tile;
  tex->ns = 2.0 * r.ns;
  tex->neutral = true;
  auto m = std::make_shared<MatMaps>();
  m->tex = std::move(tex);
  m->roughness = r.rough;
  m->metalness = r.metal;
  return memo.emplace(key, std::move(m)).first->second;
}

}  // namespace orvu::furmat
