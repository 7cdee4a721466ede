#pragma once
// Checked reading of dictionary forms (project files and undo snapshots are
// outside input): every value is checked for its type before use, and a
// missing required key or a value of the wrong type raises ValueError with a
// Chinese message naming the record and the key.

#include "base/text_form.h"
#include "base/value.h"
#include "models/num_field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvu::models::dict {

// What is being read, for messages: a record name such as "墙体".
using What = std::string_view;

[[noreturn]] void fail_missing(What what, std::string_view key);
[[noreturn]] void fail_type(What what, std::string_view key, std::string_view expected);

// `d` itself must be a dictionary.
const Value& need_object(const Value& d, What what);

// The value under a required key.
const Value& need(const Value& d, What what, std::string_view key);
bool has(const Value& d, std::string_view key);

// Plan values (coordinates, sizes, angles) beyond num::PLAN_LIMIT, and
// values that are not finite, are refused like a value of the wrong type:
// every number reader below checks them.
[[noreturn]] void fail_beyond_plan(What what, std::string_view key);
// `x` when it lies within the plan's bound; raises otherwise.
double plan_value(double x, What what, std::string_view key);
// Every number inside `v` (at any depth of lists and dictionaries) within the bound.
void check_plan_numbers(const Value& v, What what, std::string_view key);

// A number kept as stored (int or float): required, or `def` when missing.
Num req_num(const Value& d, What what, std::string_view key);
Num num_or(const Value& d, What what, std::string_view key, Num def);
// As num_or, and above zero (a size such as a wall's thickness).
Num positive_num_or(const Value& d, What what, std::string_view key, Num def);
// Absent when missing or null.
std::optional<Num> opt_num(const Value& d, What what, std::string_view key);

// A false value (missing, null, false, 0, "") gives `def`; otherwise the value
// converted to a float (a text holding a number is accepted).
double float_falsy(const Value& d, What what, std::string_view key, double def);
// The value converted to a whole number (floats truncated, integer texts
// accepted); a false value gives `def`.
std::int64_t int_falsy(const Value& d, What what, std::string_view key, std::int64_t def);
// A whole number kept as stored: an int or a float with a whole value.
std::int64_t int_or(const Value& d, What what, std::string_view key, std::int64_t def);

// A text: required, or `def` when missing or null.
std::string req_text(const Value& d, What what, std::string_view key);
std::string text_or(const Value& d, What what, std::string_view key, std::string_view def = {});
// The text form of any value (base/text_form.h).
using orvu::text_form;

// The truth of the value; `def` when missing.
bool flag_or(const Value& d, std::string_view key, bool def);

// A copy of a dictionary. strict: missing gives {}, anything but a dictionary
// raises. Not strict: a false value (null, {}, ...) also gives {}.
Value object_copy(const Value& d, What what, std::string_view key, bool strict);
// The list under a key (missing gives an empty list; anything else but a list raises).
const Value& list_or_empty(const Value& d, What what, std::string_view key);

}  // namespace orvu::models::dict
