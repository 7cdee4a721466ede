#pragma once
// The one dynamic value type of the program: every dictionary form (records'
// to_dict/from_dict, the project file, undo snapshots, settings, attrs) is a
// Value. Objects keep insertion order; integers and doubles stay distinct.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace orvu {

using Value = nlohmann::ordered_json;

// An empty object with room for `n` members. Members live in one vector in
// insertion order with const keys, so each growth of it copies every member
// before, values and all: a dictionary form built member by member asks for
// its room first.
inline Value object_with_room(std::size_t n) {
  Value v = Value::object();
  v.get_ref<Value::object_t&>().reserve(n);
  return v;
}

// The members of an object as the vector they live in, for building an object
// from keys known to be unique without the ordered map's search per member.
inline Value::object_t::Container& members(Value& obj) {
  return static_cast<Value::object_t::Container&>(obj.get_ref<Value::object_t&>());
}

// Appends member `key`, which `obj` does not hold yet.
inline void add_new(Value& obj, std::string key, Value v) { members(obj).emplace_back(std::move(key), std::move(v)); }

// Truth of a value the way dynamic code reads it: null, false, 0, 0.0, "",
// [] and {} are false; everything else (NaN included) is true.
bool truthy(const Value& v);

// `v` when it is truthy, otherwise `fallback` ("value or default").
inline const Value& value_or(const Value& v, const Value& fallback) {
  return truthy(v) ? v : fallback;
}

// Member `key` of an object; null when `obj` is not an object or has no such key.
const Value& get(const Value& obj, std::string_view key);

// Member `key` of an object, or `fallback` when it is missing (even if null is stored, the stored null wins).
const Value& get(const Value& obj, std::string_view key, const Value& fallback);

// The text of a string value; empty for any other value.
inline std::string text_of(const Value& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

// True when `v` is an int or a double (never a bool).
inline bool is_number(const Value& v) { return v.is_number(); }

}  // namespace orvu
