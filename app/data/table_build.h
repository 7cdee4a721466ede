#pragma once
// Small builders for the fixed catalogue tables (used only by the table sources).

#include "base/value.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace orvu::data::build {

// A row with its fields in the given order.
inline Value row(std::initializer_list<std::pair<std::string, Value>> fields) {
  Value r = Value::object();
  for (const auto& [k, v] : fields) r[k] = v;
  return r;
}

// A list value (never read as an object, even with two texts).
inline Value list(std::initializer_list<Value> items) {
  Value a = Value::array();
  for (const auto& v : items) a.push_back(v);
  return a;
}

// A building-part row: name, category, size, kind and colours, in the tables'
// field order. Sizes keep the caller's number type (int rows stay int).
inline Value part_row(const std::string& name, const char* cat, Value w, Value d, Value h, const char* kind,
                      const char* color, const char* accent) {
  return row({{"name", name},
              {"cat", cat},
              {"w", std::move(w)},
              {"d", std::move(d)},
              {"h", std::move(h)},
              {"kind", kind},
              {"color", color},
              {"accent", accent}});
}

// `r` with further fields set (an existing field keeps its place).
inline Value with(Value r, std::initializer_list<std::pair<std::string, Value>> extra) {
  for (const auto& [k, v] : extra) r[k] = v;
  return r;
}

inline Value rgb(int r, int g, int b) { return list({r, g, b}); }

// Keys of an object in their stored order.
inline std::vector<std::string> keys_of(const Value& obj) {
  std::vector<std::string> out;
  for (auto it = obj.begin(); it != obj.end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace orvu::data::build
