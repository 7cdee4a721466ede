#pragma once
// Room kind from a free room name: the first keyword of NAME_KINDS found in
// the name decides. Shared by the project model, the room form and the fit-out.

#include "base/value.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace orvu::models {

// (keyword, kind), read from first to last. "卧室" alone names no kind.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> NAME_KINDS = {{
    {"客餐", "客餐厅"},
    {"客厅", "客厅"},
    {"主卧", "主卧"},
    {"次卧", "次卧"},
    {"儿童", "儿童房"},
    {"餐厅", "餐厅"},
    {"餐", "餐厅"},
    {"书房", "书房"},
    {"衣帽", "衣帽间"},
    {"厨", "厨房"},
    {"卫生", "卫生间"},
    {"卫浴", "卫生间"},
    {"玄关", "玄关"},
    {"阳台", "阳台"},
    {"储物", "储物间"},
    {"过道", "过道"},
    {"走廊", "过道"},
    {"地基", "地基"},
}};

// The kind of the first keyword found in the name's text; "" when none is
// (also for a name that is no text or is empty).
std::string name_kind(const Value& name);

}  // namespace orvu::models
