/*
 * Compares type words with the solid and yard word lists, and reduces wall keys to the uids that
 * bound solid rooms alone. Every type test ends in the same exact match on blank-stripped text,
 * whichever form the word arrives in.
 */
#include "data/rooms_kinds.h"

#include "base/text_form.h"
#include "data/tables_floor.h"

#include <string_view>

namespace orvu::data {

namespace {

template <class Words>
bool text_in(std::string_view text, const Words& words) {
  const std::string_view word = detail::strip_blanks(text);
  for (const auto& w : words)
    if (word == std::string_view(w)) return true;
  return false;
}

template <class Words>
bool type_in(const Value& t, const Words& words) {
  return text_in(truthy(t) ? text_form(t) : std::string(), words);
}

}  // namespace

bool is_solid_type(const Value& t) { return type_in(t, SOLID_TYPES()); }

bool is_yard_type(const Value& t) { return type_in(t, YARD_TYPES()); }

bool is_solid_text(std::string_view t) { return text_in(t, SOLID_TYPES()); }

bool is_yard_text(std::string_view t) { return text_in(t, YARD_TYPES()); }

namespace detail {

std::set<std::string> solid_wall_uids_of(const std::vector<std::pair<std::string, bool>>& keyed) {
  std::set<std::string> solid, other;
  for (const auto& [key, is_solid] : keyed) {
    std::string_view rest = key;
    while (true) {
      const auto comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      if (!piece.empty()) (is_solid ? solid : other).emplace(piece);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  // This must wait until all keys are read, because a shared uid may turn up in either order.
  // Solid "a,b" with other "b,c" leaves just "a".
  for (const auto& uid : other) solid.erase(uid);
  return solid;
}

}  // namespace detail

}  // namespace orvu::data
