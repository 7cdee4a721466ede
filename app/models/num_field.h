#pragma once
// A number field of a plan record. Files and undo snapshots keep whole numbers
// apart from floats ("x1": 0 beside "thick": 180.0), so a record remembers
// which kind it was given and writes it back the same way. Arithmetic happens
// on the double it converts to; the result of arithmetic is a float.

#include "base/value.h"

#include <concepts>
#include <cstdint>
#include <iosfwd>

namespace orvu::models {

class Num {
 public:
  constexpr Num() = default;  // 0.0
  template <std::floating_point F>
  constexpr Num(F v) : v_(static_cast<double>(v)) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr Num(I v) : v_(static_cast<double>(v)), int_(true) {}

  constexpr operator double() const { return v_; }
  constexpr double value() const { return v_; }
  constexpr bool is_int() const { return int_; }

  // The value as a Value: an integer when it was given as one.
  Value to_value() const;
  // Rounded to `n` decimals (ties to even); an integer stays an integer.
  Value rounded(int n = 1) const;
  // A numeric Value (int or float) as a Num; anything else is not a number.
  static Num from_value(const Value& v);

  // Whole + whole stays whole; anything else becomes a float.
  Num& operator+=(Num o) { return *this = combine(v_ + o.v_, o); }
  Num& operator-=(Num o) { return *this = combine(v_ - o.v_, o); }

 private:
  Num combine(double r, Num o) const;
  double v_ = 0.0;
  bool int_ = false;
};

std::ostream& operator<<(std::ostream& os, Num n);

}  // namespace orvu::models
