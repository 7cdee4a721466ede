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

inline Value rgb(int r, int g, int b) { return list({r, g, b}); }

// Keys of an object in their stored order.
inline std::vector<std::string> keys_of(const Value& obj) {
  std::vector<std::string> out;
  for (auto it = obj.begin(); it != obj.end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace orvu::data::build
