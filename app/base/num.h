#pragma once
// Number rules shared by the whole program: shortest double text, correctly
// rounded half-even rounding, text/number conversions, floored modulo and the
// argument-order-sensitive min/max. Never re-implement these locally.

#include "base/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvu::num {

// Shortest text that reads back to the same double: fixed notation for a
// decimal exponent in [-4, 16), otherwise "1e-05" / "2.5e+16"; whole values
// get ".0"; non-finite values give "nan", "inf", "-inf".
std::string repr(double x);

// `x` rounded to `n` decimals (n may be negative), correctly rounded from the
// exact binary value with ties to even: 0.25 -> 0.2, 0.35 -> 0.3, -0.05 -> -0.1.
double round_to(double x, int n);

// `x` rounded to a whole number, ties to even (2998.5 -> 2998). Throws
// ValueError for NaN, infinities and values beyond the 64-bit range.
std::int64_t round_int(double x);

// Rounds a numeric value to `n` decimals; an integer value stays an integer,
// exactly, ties to even (ValueError when the result needs more than 64 bits).
Value round_value(const Value& v, int n);

// `x` with exactly `n` decimals, correctly rounded (the "%.nf" text).
std::string fixed(double x, int n);

// Number text for the screen: `x` rounded to `n` decimals; with `trim` the
// trailing zeros and a bare decimal point are dropped ("12.50" -> "12.5", "3.00" -> "3").
std::string format(double x, int n, bool trim = false);

// Decimals of a millimetre the project file keeps of a plan length.
inline constexpr int FILE_MM_DIGITS = 1;
// A plan length in mm as the project file keeps it (rounded to FILE_MM_DIGITS).
double as_stored_mm(double mm);
// A plan length on screen: the length as stored, then rounded to `n` decimals,
// so a dimension reads the same before a save and after the file is opened
// again (700.52 is stored as 700.5 and reads 700 both times).
std::string format_mm(double mm, int n, bool trim = false);

// Floored modulo: the result has the divisor's sign (a tiny negative angle
// modulo 360 can give exactly 360.0).
double fmod_floor(double a, double b);

// Text to float: surrounding blanks, a sign, exponents and inf/nan words are accepted.
std::optional<double> parse_float(std::string_view text);

// Text to integer: only an integer literal (optional sign, surrounding blanks).
std::optional<std::int64_t> parse_int(std::string_view text);

// Numbers (and bools as 0 and 1) compared by value across kinds, exactly:
// 1 == 1.0, but 2^53 + 1 differs from the double 2^53 and uint64 max from -1.
// NaN equals nothing; anything that is not a number or bool is unequal.
bool equal(const Value& a, const Value& b);

// Value to float: numbers, bools (true is 1) and texts that parse_float accepts.
std::optional<double> to_float(const Value& v);

// Value to integer: ints and bools as they are, doubles truncated toward zero,
// texts that parse_int accepts. Non-finite doubles give nothing.
std::optional<std::int64_t> to_int(const Value& v);

// to_float, or `fallback` when the value does not convert.
double float_or(const Value& v, double fallback);

// to_int, or `fallback` when the value does not convert.
std::int64_t int_or(const Value& v, std::int64_t fallback);

// min/max that keep the argument order's meaning: the first argument wins
// unless the second is strictly smaller (larger). This decides NaN handling.
template <class T>
constexpr T py_min(T a, T b) {
  return b < a ? b : a;
}
template <class T>
constexpr T py_max(T a, T b) {
  return b > a ? b : a;
}

}  // namespace orvu::num
