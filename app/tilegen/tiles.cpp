// The tile catalogue and its build entries.
#include "tilegen/tiles.h"

#include <array>

namespace orvu::tilegen {

namespace {

template <std::vector<TileFace> (*fn)(double, double, double)>
std::vector<TileFace> no_eave(double L, double W, double H, bool) {
  return fn(L, W, H);
}

struct Named {
  std::string_view name;
  Builder fn;
};

constexpr std::array<Named, 8> BUILDERS{{{"tongwa", tongwa},
                                         {"liuli", liuli},
                                         {"banwa", no_eave<banwa>},
                                         {"taowa", no_eave<taowa>},
                                         {"pingwa", no_eave<pingwa>},
                                         {"lqwa", no_eave<lqwa>},
                                         {"jsb", no_eave<jsb>},
                                         {"resin", no_eave<resin>}}};

}  // namespace

const Value& TILES() {
  static const Value t = [] {
    Value v = Value::object();
    const auto row = [&](const char* k, const char* name, bool dang, double lap, int tris, double len, double wid,
                         const char* note) {
      v[k] = Value{{"name", name}, {"fn", k},          {"dang", dang}, {"lap", lap},
                   {"tris", tris}, {"real", Value{len, wid}}, {"note", note}};
    };
    row("tongwa", "中式筒瓦（半圆筒，带瓦当）", true, 0.7, 14, 200.0, 160.0, "青瓦的盖瓦，檐口出瓦当");
    row("liuli", "琉璃瓦（勾头 + 滴水）", true, 0.7, 14, 200.0, 160.0,
        "金黄/绿琉璃的盖瓦：筒瓦 + 勾头（凸脐）+ 滴水");
    row("banwa", "中式小青瓦（板瓦，微拱）", false, 0.7, 10, 200.0, 200.0, "仰瓦铺底、俯瓦盖缝，搭接大");
    row("taowa", "西式陶土瓦（S 形/罗马瓦）", false, 0.22, 14, 400.0, 250.0, "一半下凹锁边、一半上拱盖缝");
    row("pingwa", "平瓦（水泥瓦/黏土平瓦）", false, 0.22, 8, 400.0, 250.0, "带顺坡挡水棱与上端搭接头");
    row("lqwa", "沥青瓦（玻纤瓦联片，3 舌片）", false, 0.56, 8, 1000.0, 330.0, "联片搭接，坡度可低");
    row("jsb", "金属板（直立锁边屋面板）", false, 0.1, 14, 1000.0, 400.0, "两侧直立锁边肋");
    row("resin", "合成树脂瓦（波形瓦）", false, 0.15, 12, 1000.0, 660.0, "横向波形、沿坡通长");
    return v;
  }();
  return t;
}

const Value& MAT_TILE() {
  static const Value m{{"tile_cn", "tongwa"},    {"tile_glazed", "liuli"}, {"tile_clay", "taowa"},
                       {"tile_asph", "lqwa"},    {"tile_metal", "jsb"},    {"tile_resin", "resin"},
                       {"waterproof", "pingwa"}};
  return m;
}

Builder builder(std::string_view fn) {
  for (const Named& b : BUILDERS)
    if (b.name == fn) return b.fn;
  return nullptr;
}

const Value& tile_of(std::string_view mat_key) {
  static const Value none;
  const Value& kind = get(MAT_TILE(), mat_key);
  if (!kind.is_string()) return none;
  return get(TILES(), kind.get<std::string>());
}

std::vector<TileFace> build(std::string_view key, double L, double W, double H, bool dang) {
  const Value& row = get(TILES(), key);
  const Builder fn = row.is_object() ? builder(text_of(get(row, "fn"))) : nullptr;
  if (!fn) return {};
  return fn(L, W, H, (key == "tongwa" || key == "liuli") && dang);
}

std::pair<std::vector<TileFace>, std::string> build_mat(std::string_view mat_key, double L, double W, double H,
                                                        bool dang) {
  if (tile_of(mat_key).is_null()) return {};
  const std::string kind = text_of(get(MAT_TILE(), mat_key));
  return {build(kind, L, W, H, dang), kind};
}

}  // namespace orvu::tilegen
