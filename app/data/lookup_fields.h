#pragma once
// Field readers shared by the catalogue lookups. The lookups accept plan
// records (rooms, placed items, walls, projects) of any type that carries the
// named fields, as well as their dictionary form; these helpers read one field
// as a Value so the rules themselves live in the .cpp files once.

#include "base/value.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvu::data::detail {

// The record behind a smart pointer or a plain pointer.
template <class T>
const auto& deref(const T& r) {
  if constexpr (requires { *r; r.get(); } || std::is_pointer_v<T>) {
    return *r;
  } else {
    return r;
  }
}

// Any field value as a Value: absent optionals become null.
template <class T>
Value to_value(const T& v) {
  if constexpr (std::is_same_v<T, Value>) {
    return v;
  } else if constexpr (requires { { v.to_value() } -> std::convertible_to<Value>; }) {
    return v.to_value();  // a number field that remembers int or float
  } else if constexpr (requires { v.has_value(); *v; } && !std::is_same_v<T, std::string>) {
    return v.has_value() ? to_value(*v) : Value();
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return Value(std::string(v));
  } else {
    return Value(v);
  }
}

template <class T>
using plain_t = std::remove_cvref_t<T>;

// Reads field `name` of a record: a member `M` (a data member or a no-argument
// method) or, for a Value, the member `name` (null when absent).
#define ORVU_DATA_FIELD(fn, M)                                                    \
  template <class R>                                                              \
  Value fn(const R& rec) {                                                        \
    const auto& r = ::orvu::data::detail::deref(rec);                             \
    using RT = ::orvu::data::detail::plain_t<decltype(r)>;                        \
    if constexpr (std::is_same_v<RT, Value>) {                                    \
      return ::orvu::get(r, #M);                                                  \
    } else if constexpr (requires { r.M(); }) {                                   \
      return ::orvu::data::detail::to_value(r.M());                               \
    } else {                                                                      \
      return ::orvu::data::detail::to_value(r.M);                                 \
    }                                                                             \
  }

ORVU_DATA_FIELD(field_key, key)
ORVU_DATA_FIELD(field_w, w)
ORVU_DATA_FIELD(field_d, d)
ORVU_DATA_FIELD(field_cx, cx)
ORVU_DATA_FIELD(field_cy, cy)
ORVU_DATA_FIELD(field_rot, rot)
ORVU_DATA_FIELD(field_attrs, attrs)
ORVU_DATA_FIELD(field_decor, decor)
ORVU_DATA_FIELD(field_style, style)
ORVU_DATA_FIELD(field_room_type, room_type)
ORVU_DATA_FIELD(field_walled, walled)
ORVU_DATA_FIELD(field_uid, uid)

#undef ORVU_DATA_FIELD

// A placed item's key: its `key` field for a record, or the text itself.
template <class T>
std::string item_key(const T& item_or_key) {
  if constexpr (std::is_same_v<T, Value>) {
    if (item_or_key.is_string()) return item_or_key.template get<std::string>();
    const Value& k = ::orvu::get(item_or_key, "key");
    return k.is_string() ? k.template get<std::string>() : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(item_or_key));
  } else {
    const Value k = field_key(item_or_key);
    return k.is_string() ? k.template get<std::string>() : std::string();
  }
}

// A record (a dictionary form, or a record type; not a text): what the item
// overloads of the key predicates take.
template <class T>
concept Record = std::is_same_v<T, Value> || !std::is_convertible_v<const T&, std::string_view>;

// The current storey's item list of a project (a `furnitures` method or
// field). Taken from a non-const project: asking for the current storey may
// settle the project's storey index.
template <class P>
const auto& project_items(P& project) {
  if constexpr (requires { project.furnitures(); }) {
    return project.furnitures();
  } else if constexpr (requires { project->furnitures(); }) {
    return project->furnitures();
  } else if constexpr (requires { project->furnitures; }) {
    return project->furnitures;
  } else {
    return project.furnitures;
  }
}

// The length of a wall (a `length` method or field).
template <class W>
double wall_length(const W& wall) {
  const auto& w = deref(wall);
  if constexpr (requires { w.length(); }) {
    return static_cast<double>(w.length());
  } else {
    return static_cast<double>(w.length);
  }
}

// The row of `key` in a catalogue table, or a null Value when the table lacks it.
const Value& row_of(const Value& table, std::string_view key);

// `v` as a float; numeric text is parsed. Anything else raises ValueError.
double to_float_strict(const Value& v);

// Truthy `v` as a float, else 0.0 (the "missing, none, 0 or empty counts as 0" rule).
double truthy_float_strict(const Value& v);

// `s` without leading and trailing white space (ASCII and the Unicode spaces,
// such as the ideographic space, that a typed name may carry).
std::string_view strip_blanks(std::string_view s);

}  // namespace orvu::data::detail
