/*
 * Reads catalogue rows and numbers for the lookups and trims typed names. Number reading comes in
 * two grades: one throws on anything it cannot convert, the other first turns falsy values into
 * zero and then applies the same strict rule. Trimming works on UTF-8 bytes, with a table built at
 * compile time that lets most texts skip the scans.
 */
#include "data/lookup_fields.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/record.h"

namespace orvu::data::detail {

const Value& row_of(const Value& table, std::string_view key) {
  // Static, so the reference handed out for a missing row stays valid after the return.
  static const Value none;
  const Value* row = find_row(table, key);
  return row ? *row : none;
}

double to_float_strict(const Value& v) {
  if (auto f = num::to_float(v)) return *f;
  // The replace handler keeps invalid UTF-8 in the value from making dump throw its own error
  // instead of this one.
  throw ValueError("无法转换为数值：" + v.dump(-1, ' ', false, Value::error_handler_t::replace));
}

// Null or "" gives 0.0, but a non-empty text such as "abc" is truthy and still throws.
double truthy_float_strict(const Value& v) { return truthy(v) ? to_float_strict(v) : 0.0; }

namespace {

constexpr std::string_view WIDE_SPACES[] = {
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

constexpr std::string_view ASCII_SPACES = " \t\n\r\v\f\x1c\x1d\x1e\x1f";

// Bytes that can open (bit 1) or close (bit 2) a blank: a text whose ends are
// neither is returned as it is, without the scans below.
struct EdgeBytes {
  unsigned char bits[256] = {};
  constexpr EdgeBytes() {
    for (char c : ASCII_SPACES) bits[static_cast<unsigned char>(c)] = 3;
    // Only the outer bytes are marked: for E3 80 80, E3 may open a blank and 80 may close one.
    // Other characters share these bytes, so a mark only means that the scans must decide.
    for (auto sp : WIDE_SPACES) {
      bits[static_cast<unsigned char>(sp.front())] |= 1;
      bits[static_cast<unsigned char>(sp.back())] |= 2;
    }
  }
};

constexpr EdgeBytes EDGE_BYTES;

}  // namespace

std::string_view strip_blanks(std::string_view s) {
  // The empty test comes first because front() and back() need at least one byte.
  if (s.empty() || (!(EDGE_BYTES.bits[static_cast<unsigned char>(s.front())] & 1) &&
                    !(EDGE_BYTES.bits[static_cast<unsigned char>(s.back())] & 2)))
    return s;
  bool changed = true;
  while (changed && !s.empty()) {
    changed = false;
    if (ASCII_SPACES.find(s.front()) != std::string_view::npos) {
      s.remove_prefix(1);
      changed = true;
      continue;
    }
    // Whole sequences are compared, so a character that merely starts with the same byte is not
    // cut apart.
    for (auto sp : WIDE_SPACES)
      if (s.starts_with(sp)) {
        s.remove_prefix(sp.size());
        changed = true;
        break;
      }
  }
  changed = true;
  while (changed && !s.empty()) {
    changed = false;
    if (ASCII_SPACES.find(s.back()) != std::string_view::npos) {
      s.remove_suffix(1);
      changed = true;
      continue;
    }
    for (auto sp : WIDE_SPACES)
      if (s.ends_with(sp)) {
        s.remove_suffix(sp.size());
        changed = true;
        break;
      }
  }
  return s;
}

}  // namespace orvu::data::detail
