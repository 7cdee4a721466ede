/*
 * Turns a dynamic value into text by its stored type, so the integer 1 and the double 1.0 take
 * different branches.
 */
#include "base/text_form.h"

#include "base/json_text.h"
#include "base/num.h"

namespace orvu {

std::string text_form(const Value& v) {
  switch (v.type()) {
    case Value::value_t::string:
      return v.get<std::string>();
    case Value::value_t::null:
      return {};
    case Value::value_t::boolean:
      return v.get<bool>() ? "True" : "False";
    case Value::value_t::number_float:
      return num::repr(v.get<double>());
    default:  // integers keep every digit, signed or not
      return json::dump(v, json::DumpOptions{.compact = true});
  }
}

// Truth is tested first, so a stored false gives empty text here, not "False".
std::string text_or_empty(const Value& v) { return truthy(v) ? text_form(v) : std::string(); }

}  // namespace orvu
