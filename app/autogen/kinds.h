#pragma once
// Room kinds of the fit-out: the word every fit-out rule is keyed by.

#include <array>
#include <string>
#include <string_view>

namespace orvu::models {
struct Room;
}

namespace orvu::autogen {

// The kinds that have fit-out templates, in template order.
inline constexpr std::array<std::string_view, 14> TEMPLATE_KINDS = {
    "客厅", "餐厅", "主卧", "次卧", "儿童房", "书房", "厨房", "卫生间", "玄关", "阳台", "储物间", "衣帽间", "过道", "其他"};
bool is_template_kind(std::string_view kind);

// The kind under which the fit-out plans a room: its solid type, its type when
// that is a template kind (客餐厅 reads as 客厅), the kind its name implies,
// else a guess from its size. Never empty.
std::string kind_of(const models::Room& room);

}  // namespace orvu::autogen
