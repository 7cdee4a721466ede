#pragma once
// JSON text for Values. The writer produces the project-file layout exactly;
// the reader accepts any JSON plus NaN, Infinity and -Infinity and keeps 1
// (integer) apart from 1.0 (double).

#include "base/value.h"

#include <string>
#include <string_view>

namespace orvu::json {

struct DumpOptions {
  int indent = -1;            // < 0: one line; otherwise spaces per level
  bool ensure_ascii = false;  // escape every non-ASCII character as \uXXXX
  bool sort_keys = false;
  bool compact = false;       // one-line form with "," and ":" (no blanks)
};

// Project-file layout: one space of indent per level, ": " after keys, ","
// then a line end between members, {} / [] when empty, no final newline,
// non-ASCII written raw, non-finite doubles as NaN / Infinity / -Infinity.
std::string dump(const Value& v);

std::string dump(const Value& v, const DumpOptions& options);

// Parses UTF-8 JSON text. Throws ValueError (with a Chinese message) on text
// that is not UTF-8 or not JSON.
Value parse(std::string_view text);

}  // namespace orvu::json
