/*
 * Turns loosely typed plan values into storey names, elevation texts, base heights and room kinds,
 * and trims text. Unreadable input mostly falls back to a default; only the elevation text raises.
 * The functions share no state and can be called in any order.
 */
#include "models/model_base.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/tables_floor.h"
#include "models/name_kind.h"

#include <cmath>

namespace orvu::models {

namespace D = orvu::data;

std::string cn_floor_name(long long n) {
  // 10 gives "十层"; 0 and 11 fall outside the range and give "0层" and "11层".
  if (n >= 1 && n <= 10) return std::string(_CN_NUM[static_cast<size_t>(n)]) + "层";
  return std::to_string(n) + "层";
}

std::string cn_floor_name(const Value& level) {
  auto n = num::to_int(level);
  return cn_floor_name(static_cast<long long>(n ? *n : 1));
}

std::string elev_text(const Value& z_mm) {
  double z = 0.0;
  // A false value such as null keeps z at 0 and reads "±0.000" instead of raising.
  if (truthy(z_mm)) {
    auto f = num::to_float(z_mm);
    if (!f) throw ValueError("标高必须是数字");
    z = *f;
  }
  double m = z / 1000.0;
  // Catches what would round to zero, so -0.4 mm never shows as "-0.000".
  if (std::fabs(m) < 0.0005) return "±0.000";
  std::string s = num::fixed(m, 3);
  return (s.front() == '-' ? "" : "+") + s;
}

double clamp_base(const Value& v) {
  auto f = num::to_float(v);
  if (!f) return D::BASE_H_DEFAULT;
  return num::py_min(D::BASE_H_MAX, num::py_max(D::BASE_H_MIN, *f));
}

std::string _kind_of_name(const Value& name) {
  try {
    return name_kind(name);
  } catch (...) {
    return {};
  }
}

namespace {
// Length of a white-space code point at the start of `s`, 0 when there is none.
size_t space_at_front(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) return 1;
  auto is = [&](std::string_view seq) { return s.substr(0, seq.size()) == seq; };
  for (std::string_view seq : {"\u0085", "\u00A0", "\u1680", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"})
    if (is(seq)) return seq.size();
  if (s.size() >= 3 && c == 0xE2 && static_cast<unsigned char>(s[1]) == 0x80) {
    unsigned char t = static_cast<unsigned char>(s[2]);
    if (t >= 0x80 && t <= 0x8A) return 3;  // U+2000..U+200A
  }
  return 0;
}
size_t space_at_back(std::string_view s) {
  // A tail counts only when the white space fills all n bytes: U+3000 is E3 80 80 and matches at n
  // = 3, not on its last bytes alone.
  for (size_t n : {size_t(1), size_t(2), size_t(3)})
    if (s.size() >= n && space_at_front(s.substr(s.size() - n)) == n) return n;
  return 0;
}
}  // namespace

std::string strip_text(std::string_view s) {
  while (size_t n = space_at_front(s)) s.remove_prefix(n);
  while (size_t n = space_at_back(s)) s.remove_suffix(n);
  return std::string(s);
}

}  // namespace orvu::models
