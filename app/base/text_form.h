#pragma once
// The text of a stored value, wherever a rule takes a value "as text".

#include "base/value.h"

#include <string>

namespace orvu {

// Texts as they are, null as the empty text, booleans as "True" and "False",
// integers in decimal, floats in their shortest form (num::repr), lists and
// dictionaries as compact JSON.
std::string text_form(const Value& v);

// text_form of a value that is set; the empty text for null, false, 0, "", [] and {}.
std::string text_or_empty(const Value& v);

}  // namespace orvu
