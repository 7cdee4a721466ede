/*
 * Reads dynamic values without throwing on an unexpected type: truthy switches on the stored type,
 * and the get overloads answer with a fallback when the container is no object or lacks the key.
 */
#include "base/value.h"

namespace orvu {

namespace {
// Static, so the reference get returns for a missing key stays valid after the call.
const Value& null_value() {
  static const Value kNull;
  return kNull;
}
}  // namespace

bool truthy(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      return false;
    case Value::value_t::boolean:
      return v.get<bool>();
    case Value::value_t::number_integer:
      return v.get<std::int64_t>() != 0;
    case Value::value_t::number_unsigned:
      return v.get<std::uint64_t>() != 0;
    case Value::value_t::number_float:
      return v.get<double>() != 0.0;  // NaN != 0 is true
    case Value::value_t::string:
      return !v.get_ref<const std::string&>().empty();
    case Value::value_t::array:
    case Value::value_t::object:
    case Value::value_t::binary:
      return !v.empty();
  }
  return false;
}

const Value& get(const Value& obj, std::string_view key) {
  return get(obj, key, null_value());
}

// The result refers into obj or to fallback itself, so neither may be a temporary that ends before
// the result is used.
const Value& get(const Value& obj, std::string_view key, const Value& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it == obj.end() ? fallback : *it;
}

}  // namespace orvu
