#pragma once
// Room categories by type word: solid pads, yards and indoor rooms. The room
// predicates take any record with `room_type`, `walled` and `key` fields (a
// Room, a pointer to one, or a dictionary form); missing fields count as empty.

#include "base/value.h"
#include "data/lookup_fields.h"

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvu::data {

// True when the trimmed text of `t` is one of SOLID_TYPES (a number counts as its text).
bool is_solid_type(const Value& t);
// True when the trimmed text of `t` is one of YARD_TYPES.
bool is_yard_type(const Value& t);

// The same tests on a type word held as text (an empty text is no type).
bool is_solid_text(std::string_view t);
bool is_yard_text(std::string_view t);

namespace detail {

// A record whose type word is a text member is read in place: room lists are
// tested room by room on every edit.
template <class Room>
concept TextTyped = requires(const Room& r) {
  { r.room_type } -> std::convertible_to<std::string_view>;
} && std::is_same_v<std::remove_cvref_t<decltype(std::declval<const Room&>().room_type)>, std::string>;

}  // namespace detail

template <class Room>
bool is_solid_room(const Room& room) {
  const auto& r = detail::deref(room);
  if constexpr (detail::TextTyped<detail::plain_t<decltype(r)>>) return is_solid_text(r.room_type);
  else return is_solid_type(detail::field_room_type(room));
}

template <class Room>
bool is_yard_room(const Room& room) {
  const auto& r = detail::deref(room);
  if constexpr (detail::TextTyped<detail::plain_t<decltype(r)>>) return is_yard_text(r.room_type);
  else return is_yard_type(detail::field_room_type(room));
}

template <class Room>
bool is_walled_room(const Room& room) {
  return truthy(detail::field_walled(room));
}

template <class Room>
bool is_indoor_room(const Room& room) {
  return !is_solid_room(room) && !is_yard_room(room);
}

template <class Rooms>
auto indoor_rooms(const Rooms& rooms) {
  std::vector<std::remove_cvref_t<decltype(*std::begin(rooms))>> out;
  for (const auto& r : rooms)
    if (is_indoor_room(r)) out.push_back(r);
  return out;
}

template <class Rooms>
auto yard_rooms(const Rooms& rooms) {
  std::vector<std::remove_cvref_t<decltype(*std::begin(rooms))>> out;
  for (const auto& r : rooms)
    if (is_yard_room(r)) out.push_back(r);
  return out;
}

namespace detail {
// Keys and solid flags of rooms, in order; the rule behind solid_wall_uids.
std::set<std::string> solid_wall_uids_of(const std::vector<std::pair<std::string, bool>>& keyed);
}  // namespace detail

// Uids that bound a solid room and no other room of `rooms`.
template <class Rooms>
std::set<std::string> solid_wall_uids(const Rooms& rooms) {
  std::vector<std::pair<std::string, bool>> keyed;
  for (const auto& r : rooms) {
    const Value k = detail::field_key(r);
    keyed.emplace_back(k.is_string() ? k.get<std::string>() : std::string(), is_solid_room(r));
  }
  return detail::solid_wall_uids_of(keyed);
}

}  // namespace orvu::data
