#pragma once
// A number field of a plan record. Files and undo snapshots keep whole numbers
// apart from floats ("x1": 0 beside "thick": 180.0), so a record remembers
// which kind it was given and writes it back the same way. A whole number is
// kept exactly (all 64 bits, not rounded through a double); arithmetic happens
// on the double it converts to, and the result of arithmetic is a float.

#include "base/value.h"

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

namespace orvu::models {

class Num {
 public:
  constexpr Num() = default;  // 0.0
  template <std::floating_point F>
  constexpr Num(F v) : v_(static_cast<double>(v)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr Num(I v) : v_(static_cast<double>(v)) {
    // An unsigned value above the int64 range has no exact whole form here.
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
      if (v > static_cast<std::make_unsigned_t<std::int64_t>>(std::numeric_limits<std::int64_t>::max())) return;
    }
    i_ = static_cast<std::int64_t>(v);
    int_ = true;
  }

  constexpr operator double() const { return v_; }
  constexpr double value() const { return v_; }
  constexpr bool is_int() const { return int_; }
  // The exact whole number when is_int() (0 otherwise).
  constexpr std::int64_t int_value() const { return i_; }

  // The value as a Value: an integer when it was given as one.
  Value to_value() const;
  // Rounded to `n` decimals (ties to even); an integer stays an integer.
  Value rounded(int n = 1) const;
  // A numeric Value (int or float) as a Num; anything else, and an integer
  // outside the int64 range, raises ValueError.
  static Num from_value(const Value& v);

  // Whole + whole stays whole (exactly; a float when it leaves the int64
  // range); anything else becomes a float.
  Num& operator+=(Num o) { return *this = sum(o, false); }
  Num& operator-=(Num o) { return *this = sum(o, true); }

  // Equal values compare equal whatever their kind (1 == 1.0), compared
  // exactly: 2^53 + 1 differs from 2^53. A template so that Num == double
  // keeps meaning the built-in comparison.
  template <std::same_as<Num> T>
  friend bool operator==(const T& a, const T& b) {
    return a.equals(b);
  }

 private:
  Num sum(Num o, bool subtract) const;
  bool equals(const Num& o) const;
  double v_ = 0.0;
  std::int64_t i_ = 0;
  bool int_ = false;
};

std::ostream& operator<<(std::ostream& os, Num n);

}  // namespace orvu::models
