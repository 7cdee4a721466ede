#pragma once
// Slab boards: the precast and timber board parts of the structural table,
// their labels, and what a key or placed item is as a board.

#include "base/value.h"
#include "data/lookup_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvu::data {

// A board as (kind, length, width, thickness), mm.
struct SlabBoardSpec {
  std::string kind;
  double length = 0.0;
  double width = 0.0;
  double thick = 0.0;

  friend bool operator==(const SlabBoardSpec&, const SlabBoardSpec&) = default;
};

// "W×L" for precast boards, "W×L×T" for timber sheets (whole numbers, width first).
std::string slab_spec_label(std::string_view kind, double board_l, double board_w, double thick = 0.0);

// A new map of the 21 board parts in generation order (18 precast, 3 timber).
Value _slab_parts();

bool is_slab_board(std::string_view key);
template <detail::Record Item>
bool is_slab_board(const Item& item) {
  return is_slab_board(detail::item_key(item));
}

// The board of a part key or placed item; nothing when it is no board.
std::optional<SlabBoardSpec> slab_board_spec(std::string_view key);
template <detail::Record Item>
std::optional<SlabBoardSpec> slab_board_spec(const Item& item) {
  return slab_board_spec(detail::item_key(item));
}

}  // namespace orvu::data
