#pragma once
// Fence parts: which keys are fences, bay length, default height and the
// height of a fence on a given wall.

#include "base/value.h"

#include <string_view>

namespace orvu::data {

// True when the key's structural record has a kind beginning with "fence_".
bool is_fence(std::string_view key);

// Bay length of a fence part, held to FENCE_SEG_MIN..FENCE_SEG_MAX; FENCE_SEG_DEFAULT otherwise.
double fence_seg_len(std::string_view key);

// The part's catalogue height; 1800 when it has none.
double fence_default_h(std::string_view key);

// The wall's own height when it is above 0 (number or numeric text), else the part's default height.
double fence_height_for(std::string_view key, const Value& wall_h);

namespace detail {
// The bay rule for a fence record's `w`.
double fence_seg_from(const Value& w);
}  // namespace detail

}  // namespace orvu::data
