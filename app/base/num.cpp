#include "base/num.h"

#include "base/errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace orvu::num {

namespace {

std::string_view strip(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// Shortest round-trip digits of a finite, non-zero |x|: digits "d1d2..." and
// the decimal exponent of d1.
void shortest_digits(double x, std::string& digits, int& exp10) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view s(buf, size_t(res.ptr - buf));
  auto epos = s.find('e');
  std::string_view mant = s.substr(0, epos);
  digits.clear();
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  exp10 = 0;
  std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
}

}  // namespace

std::string repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0.0) return sign + "0.0";
  std::string digits;
  int e = 0;
  shortest_digits(x, digits, e);
  const int nd = int(digits.size());
  std::string out = sign;
  if (e >= -4 && e < 16) {
    if (e < 0) {
      out += "0.";
      out.append(size_t(-e - 1), '0');
      out += digits;
    } else if (nd <= e + 1) {
      out += digits;
      out.append(size_t(e + 1 - nd), '0');
      out += ".0";
    } else {
      out += digits.substr(0, size_t(e + 1));
      out += '.';
      out += digits.substr(size_t(e + 1));
    }
    return out;
  }
  out += digits[0];
  if (nd > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += 'e';
  out += e < 0 ? '-' : '+';
  int ae = e < 0 ? -e : e;
  if (ae < 10) out += '0';
  out += std::to_string(ae);
  return out;
}

std::string fixed(double x, int n) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (n < 0) n = 0;
  // to_chars with a precision is exact (Ryu printf): ties go to even on the
  // exact binary value, and no locale can turn the point into a comma.
  char stack_buf[128];
  std::string heap;
  char* first = stack_buf;
  char* last = stack_buf + sizeof stack_buf;
  auto res = std::to_chars(first, last, x, std::chars_format::fixed, n);
  if (res.ec != std::errc()) {
    heap.resize(400 + size_t(n));
    first = heap.data();
    last = first + heap.size();
    res = std::to_chars(first, last, x, std::chars_format::fixed, n);
  }
  return std::string(first, res.ptr);
}

double round_to(double x, int n) {
  if (!std::isfinite(x) || x == 0.0) return x;
  if (n >= 0) {
    if (n > 340) return x;
    // A value that is already the double nearest an n-place decimal d (y / 10^n,
    // checked by one correctly rounded division) lies within an eighth of a
    // last place of d, so the text below would name d and read back x: no text.
    static constexpr double P10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n <= 22) {
      const double p = P10[n];
      if (std::fabs(x) < 0x1p50 / p) {
        const double y = std::nearbyint(x * p);
        if (y / p == x) return x;
      }
    }
    auto v = parse_float(fixed(x, n));
    return v ? *v : x;
  }
  // Negative n: keep (exp10 + 1 + n) significant digits. The exponent comes
  // from 40 exact digits, which no double's expansion can carry into the next power.
  char buf[96];
  auto r0 = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 40);
  std::string_view s0(buf, size_t(r0.ptr - buf));
  auto ep = s0.find('e');
  int e = 0;
  std::from_chars(s0.data() + ep + 1 + (s0[ep + 1] == '+' ? 1 : 0), s0.data() + s0.size(), e);
  int keep = e + 1 + n;
  double scale = std::pow(10.0, -n);
  if (keep <= 0) {
    // |x| < 10^-n: the result is 0 or ±10^-n; ties (exactly half) go to 0 (even).
    double half = scale / 2;
    if (std::fabs(x) > half) return std::copysign(scale, x);
    return std::copysign(0.0, x);
  }
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, keep - 1);
  auto v = parse_float(std::string_view(buf, size_t(r.ptr - buf)));
  return v ? *v : x;
}

std::int64_t round_int(double x) {
  if (!std::isfinite(x)) throw ValueError("cannot round a non-finite number to an integer");
  // Explicit ties-to-even, independent of the floating-point rounding mode.
  double fl = std::floor(x);
  double diff = x - fl;  // exact for doubles
  double r;
  if (diff < 0.5) r = fl;
  else if (diff > 0.5) r = fl + 1.0;
  else r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
  // Beyond the 64-bit range the conversion would be undefined.
  if (!(r >= -0x1p63 && r < 0x1p63)) throw ValueError("cannot round a number beyond the integer range");
  return static_cast<std::int64_t>(r);
}

namespace {

// An integer given as sign and magnitude, as the Value kind that holds it
// exactly: int64, else (when positive) uint64.
Value integer_value(bool negative, std::uint64_t mag) {
  constexpr auto int_max = std::uint64_t(std::numeric_limits<std::int64_t>::max());
  if (!negative) {
    if (mag <= int_max) return Value(std::int64_t(mag));
    return Value(mag);
  }
  if (mag <= int_max + 1) return Value(std::int64_t(0 - mag));
  throw ValueError("整数超出范围");
}

}  // namespace

Value round_value(const Value& v, int n) {
  if (v.is_number_integer()) {
    if (n >= 0) return v;
    // Rounding an integer to tens, hundreds, ... with ties to even, exactly:
    // sign and magnitude in 64 bits, so no intermediate overflows.
    bool negative = false;
    std::uint64_t mag;
    if (v.is_number_unsigned()) {
      mag = v.get<std::uint64_t>();
    } else {
      const auto i = v.get<std::int64_t>();
      negative = i < 0;
      mag = negative ? 0 - std::uint64_t(i) : std::uint64_t(i);
    }
    // 10^20 exceeds twice every 64-bit magnitude: everything rounds to 0.
    if (n < -19) return Value(std::int64_t(0));
    std::uint64_t p = 1;
    for (int k = 0; k < -n; ++k) p *= 10;
    std::uint64_t q = mag / p;
    const std::uint64_t rem = mag % p, half = p / 2;  // p is even
    if (rem > half || (rem == half && q % 2 != 0)) q += 1;
    if (q > std::numeric_limits<std::uint64_t>::max() / p) throw ValueError("整数超出范围");
    return integer_value(negative && q != 0, q * p);
  }
  if (v.is_number_float()) return Value(round_to(v.get<double>(), n));
  return v;
}

std::string format(double x, int n, bool trim) {
  std::string s = fixed(x, n);
  if (trim && s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
  }
  return s;
}

double as_stored_mm(double mm) { return round_to(mm, FILE_MM_DIGITS); }

std::string format_mm(double mm, int n, bool trim) { return format(as_stored_mm(mm), n, trim); }

double fmod_floor(double a, double b) {
  // Same steps as the dynamic language's float modulo, so edge cases match.
  double mod = std::fmod(a, b);
  if (mod != 0.0) {
    if ((b < 0) != (mod < 0)) mod += b;
  } else {
    mod = std::copysign(0.0, b);
  }
  return mod;
}

std::optional<double> parse_float(std::string_view text) {
  std::string_view s = strip(text);
  if (s.empty()) return std::nullopt;
  bool neg = false;
  std::string_view body = s;
  if (body.front() == '+' || body.front() == '-') {
    neg = body.front() == '-';
    body.remove_prefix(1);
  }
  if (iequals(body, "inf") || iequals(body, "infinity")) {
    return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (iequals(body, "nan")) return neg ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
  // Only decimal digits, one point and one exponent: no hex, no "nan(...)".
  bool digit_seen = false, point = false, expo = false;
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      digit_seen = true;
    } else if (c == '.' && !point && !expo) {
      point = true;
    } else if ((c == 'e' || c == 'E') && !expo && digit_seen) {
      expo = true;
      if (i + 1 < body.size() && (body[i + 1] == '+' || body[i + 1] == '-')) ++i;
      if (i + 1 >= body.size()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!digit_seen) return std::nullopt;
  double value = 0.0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    auto epos = body.find_first_of("eE");
    bool tiny = epos != std::string_view::npos && epos + 1 < body.size() && body[epos + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return neg ? -value : value;
}

std::optional<std::int64_t> parse_int(std::string_view text) {
  std::string_view s = strip(text);
  if (s.empty()) return std::nullopt;
  bool neg = false;
  if (s.front() == '+' || s.front() == '-') {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t mag = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), mag);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  if (neg) {
    if (mag > std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
    return std::int64_t(0 - mag);
  }
  if (mag > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return std::int64_t(mag);
}

namespace {

// A whole number as sign and magnitude; nothing for a value that is not one.
struct Whole {
  bool negative;
  std::uint64_t mag;
  bool operator==(const Whole&) const = default;
};

std::optional<Whole> whole_of(const Value& v) {
  switch (v.type()) {
    case Value::value_t::boolean:
      return Whole{false, v.get<bool>() ? 1u : 0u};
    case Value::value_t::number_integer: {
      const auto i = v.get<std::int64_t>();
      return Whole{i < 0, i < 0 ? 0 - std::uint64_t(i) : std::uint64_t(i)};
    }
    case Value::value_t::number_unsigned:
      return Whole{false, v.get<std::uint64_t>()};
    case Value::value_t::number_float: {
      const double d = v.get<double>();
      // 2^64: every whole double below it in magnitude converts exactly.
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 18446744073709551616.0) return std::nullopt;
      const auto mag = std::uint64_t(std::fabs(d));
      return Whole{d < 0 && mag != 0, mag};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

bool equal(const Value& a, const Value& b) {
  auto numeric = [](const Value& v) { return v.is_number() || v.is_boolean(); };
  if (!numeric(a) || !numeric(b)) return false;
  if (a.is_number_float() && b.is_number_float()) return a.get<double>() == b.get<double>();
  const auto x = whole_of(a), y = whole_of(b);
  return x && y && *x == *y;
}

std::optional<double> to_float(const Value& v) {
  switch (v.type()) {
    case Value::value_t::boolean:
      return v.get<bool>() ? 1.0 : 0.0;
    case Value::value_t::number_integer:
      return double(v.get<std::int64_t>());
    case Value::value_t::number_unsigned:
      return double(v.get<std::uint64_t>());
    case Value::value_t::number_float:
      return v.get<double>();
    case Value::value_t::string:
      return parse_float(v.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

std::optional<std::int64_t> to_int(const Value& v) {
  switch (v.type()) {
    case Value::value_t::boolean:
      return v.get<bool>() ? 1 : 0;
    case Value::value_t::number_integer:
      return v.get<std::int64_t>();
    case Value::value_t::number_unsigned: {
      auto u = v.get<std::uint64_t>();
      if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return std::int64_t(u);
    }
    case Value::value_t::number_float: {
      double d = v.get<double>();
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
      return static_cast<std::int64_t>(std::trunc(d));
    }
    case Value::value_t::string:
      return parse_int(v.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

double float_or(const Value& v, double fallback) {
  auto f = to_float(v);
  return f ? *f : fallback;
}

std::int64_t int_or(const Value& v, std::int64_t fallback) {
  auto i = to_int(v);
  return i ? *i : fallback;
}

}  // namespace orvu::num
