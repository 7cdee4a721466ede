#include "furmat/furmat.h"

namespace orvu::furmat {

const Value& MATS() {
  static const Value table = [] {
    Value t = Value::object();
    for (const auto& [key, name] : {std::pair{"wood", "实木"},    {"walnut", "胡桃木"}, {"oak", "橡木"},
                                    {"veneer", "饰面板"},         {"fabric", "布艺"},   {"linen", "亚麻"},
                                    {"velvet", "丝绒"},           {"carpet", "地毯"},   {"leather", "皮革"},
                                    {"metal", "金属"},            {"steel", "不锈钢"},  {"brass", "黄铜"},
                                    {"glass", "玻璃"},            {"stone", "大理石"},  {"ceramic", "陶瓷"},
                                    {"paint", "烤漆"},            {"matte", "哑光漆"},  {"rattan", "藤编"},
                                    {"plant", "绿植"}})
      t[key] = Value{{"name", name}};
    return t;
  }();
  return table;
}

}  // namespace orvu::furmat
