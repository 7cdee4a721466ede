// Room kind from a free room name.

#include "models/model_base.h"
#include "models/name_kind.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;

TEST(NameKind, FirstKeywordOfTheTableDecides) {
  const std::pair<Value, const char*> cases[] = {
      {"主卧卫生间", "主卧"},  // 主卧 comes before 卫生
      {"餐厨", "餐厅"},        // 餐 before 厨
      {"儿童卧室", "儿童房"},
      {"客餐厅", "客餐厅"},
      {"客餐厅2", "客餐厅"},
      {"走廊2", "过道"},
      {"公卫浴", "卫生间"},
      {"西厨", "厨房"},
      {"地基", "地基"},
      {"卧室", ""},
      {"车库", ""},
      {"", ""},
      {Value(), ""},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(M::name_kind(name), kind) << name.dump();
  // The project model's lookup answers the same.
  EXPECT_EQ(M::_kind_of_name("主卧"), "主卧");
}
