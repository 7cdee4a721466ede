/*
 * Holds a table of surface values for furniture materials and answers lookups by key. MATS builds
 * the table, row_key turns a key into one the table has, info fetches that row, and params picks
 * the two shading numbers from it. MATS itself has no fallback, so callers with an unchecked key
 * go through info.
 */
#include "furmat/furmat.h"

#include "base/num.h"
#include "furmat/matcolor.h"

namespace orvu::furmat {

// Built on the first call, with the thread-safe set-up of a local static, then shared by later
// calls.
const Value& MATS() {
  static const Value table = [] {
    struct Row {
      const char *key, *name, *pat;
      double rough, metal, tile, ns;
    };
    static constexpr Row rows[] = {
        {"wood", "实木", "wood", 0.42, 0.0, 0.55, 0.3},
        {"walnut", "胡桃木", "wood", 0.36, 0.0, 0.48, 0.34},
        {"oak", "橡木", "wood", 0.52, 0.0, 0.62, 0.34},
        {"veneer", "饰面板", "wood", 0.28, 0.0, 0.78, 0.2},
        {"fabric", "布艺", "fabric", 0.94, 0.0, 0.3, 0.45},
        {"linen", "亚麻", "fabric", 0.9, 0.0, 0.24, 0.4},
        {"velvet", "丝绒", "velvet", 0.7, 0.0, 0.34, 0.18},
        {"carpet", "地毯", "carpet", 1.0, 0.0, 0.42, 0.55},
        {"leather", "皮革", "leather", 0.46, 0.0, 0.3, 0.55},
        {"metal", "金属", "metal", 0.3, 0.85, 0.22, 0.14},
        {"steel", "不锈钢", "metal", 0.22, 1.0, 0.18, 0.1},
        {"brass", "黄铜", "metal", 0.26, 1.0, 0.2, 0.12},
        {"glass", "玻璃", "glass", 0.05, 0.0, 0.6, 0.06},
        {"stone", "大理石", "marble", 0.2, 0.0, 1.0, 0.14},
        {"ceramic", "陶瓷", "glass", 0.11, 0.0, 0.46, 0.08},
        {"paint", "烤漆", "smooth", 0.3, 0.0, 0.6, 0.05},
        {"matte", "哑光漆", "smooth", 0.76, 0.0, 0.6, 0.05},
        {"rattan", "藤编", "rattan", 0.8, 0.0, 0.26, 0.6},
        {"plant", "绿植", "leaf", 0.7, 0.0, 0.36, 0.4},
    };
    Value t = Value::object();
    for (const Row& r : rows)
      t[r.key] = Value{{"name", r.name},   {"pat", r.pat},   {"rough", r.rough},
                       {"metal", r.metal}, {"tile", r.tile}, {"ns", r.ns}};
    return t;
  }();
  return table;
}

// A key that is found comes back as the caller's own text, not a copy, and lives only as long as
// that text. DEFAULT is returned unchecked, so its row must stay in the table.
std::string_view row_key(std::string_view key) {
  if (!key.empty() && get(MATS(), key).is_object()) return key;
  return DEFAULT;
}

const Value& info(std::string_view key) { return get(MATS(), row_key(key)); }

// For example, "brass" gives 0.26 and 1.0, and an unknown key gives 0.76 and 0.0.
Value params(std::string_view key) {
  const Value& row = info(key);
  return Value{{"roughness", num::float_or(get(row, "rough"), 0.0)},
               {"metalness", num::float_or(get(row, "metal"), 0.0)}};
}

}  // namespace orvu::furmat
