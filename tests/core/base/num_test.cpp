/*
 * Checks the number helpers: text for doubles, rounding, comparison across kinds, floored modulo
 * and conversion from text and Value. Results are compared with fixed expected values, except in
 * the shortcut test, which measures round_to against a slower route through fixed and parse_float.
 * Failure takes three forms that callers must tell apart: rounding to an integer that does not fit
 * throws ValueError, the parse and to_ conversions return an empty result, and the _or variants
 * return the given fallback.
 */
#include "base/errors.h"
#include "base/num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

namespace num = orvu::num;

TEST(Num, ReprIsShortestWithPythonLayout) {
  struct Case { double x; const char* text; };
  // The digits are the fewest that read back to the same double, which is why 0.1 + 0.2 needs
  // seventeen. The layout turns to an exponent at 1e16 and below 0.0001, and a whole number keeps
  // its .0.
  const Case cases[] = {
      {1500.0, "1500.0"}, {0.1, "0.1"}, {-0.0, "-0.0"}, {0.0, "0.0"},
      {1e-05, "1e-05"}, {2.5e-07, "2.5e-07"}, {0.0001, "0.0001"},
      {1e16, "1e+16"}, {1234567890123456.0, "1234567890123456.0"},
      {123.456, "123.456"}, {0.1 + 0.2, "0.30000000000000004"},
      {1.5e300, "1.5e+300"}, {-2.75, "-2.75"}, {1e22, "1e+22"},
  };
  for (const auto& c : cases) EXPECT_EQ(num::repr(c.x), c.text) << c.text;
  EXPECT_EQ(num::repr(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(num::repr(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(Num, RoundingIsHalfEvenOnTheExactBinaryValue) {
  struct Case { double x; int n; double want; };
  // Only an exact tie goes to the even digit: 0.25 gives 0.2. The double nearest 0.35 lies just
  // below it and gives 0.3, while the one nearest 0.45 lies just above and gives 0.5. A negative n
  // rounds left of the point, so 1250 gives 1200 and 1350 gives 1400.
  const Case cases[] = {
      {0.25, 1, 0.2}, {0.35, 1, 0.3}, {0.45, 1, 0.5}, {-0.05, 1, -0.1},
      {2998.5, 0, 2998.0}, {2999.5, 0, 3000.0}, {2.675, 2, 2.67},
      {1234.5678, -2, 1200.0}, {1250.0, -2, 1200.0}, {1350.0, -2, 1400.0},
      {49.0, -2, 0.0}, {51.0, -2, 100.0}, {50.0, -2, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(num::round_to(c.x, c.n), c.want) << c.x << " " << c.n;
  EXPECT_EQ(num::round_int(2998.5), 2998);
  EXPECT_EQ(num::round_int(-2.5), -2);
  EXPECT_EQ(num::round_int(-3.5), -4);
  EXPECT_THROW(num::round_int(std::nan("")), orvu::ValueError);
  // Finite values beyond the 64-bit range are refused as well; its edges still convert.
  EXPECT_THROW(num::round_int(1e19), orvu::ValueError);
  EXPECT_THROW(num::round_int(-1e300), orvu::ValueError);
  // 2^63 is one more than the largest int64, while -2^63 is exactly the smallest, so the two edges
  // behave differently.
  EXPECT_THROW(num::round_int(0x1p63), orvu::ValueError);
  EXPECT_EQ(num::round_int(-0x1p63), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(num::round_int(0x1p62), std::int64_t(1) << 62);
}

// The shortcut for values that need no rounding against the text round trip,
// on decimals of every length, whole numbers, ties and values of no decimal.
TEST(Num, RoundingShortcutAgreesWithTheTextRoundTrip) {
  std::mt19937_64 rng(45);
  std::uniform_int_distribution<std::int64_t> digits(-9'999'999'999, 9'999'999'999);
  std::uniform_int_distribution<int> places(0, 12), exp(-30, 30);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  // The reference route: print with n decimals, then read that text back.
  auto slow = [](double x, int n) { return num::parse_float(num::fixed(x, n)).value_or(x); };
  // Compares the bits, because == would take -0.0 for 0.0 and miss a lost sign.
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int i = 0; i < 200'000; ++i) {
    const int d = places(rng);
    double x = double(digits(rng)) / std::pow(10.0, d);
    if (i % 4 == 1) x = any(rng);
    if (i % 4 == 2) x = std::ldexp(any(rng), exp(rng));
    if (i % 4 == 3) x = (double(digits(rng) % 100000) + 0.5) / std::pow(10.0, d % 4);  // ties
    // At d and d + 1 places a plain decimal has nothing left to round. 10^22 is the largest power
    // of ten a double holds exactly, so 22 and 23 fall on either side of that limit.
    for (int n : {0, 1, 2, 3, d, d + 1, 22, 23}) {
      if (x == 0.0) continue;
      ASSERT_TRUE(same(num::round_to(x, n), slow(x, n))) << std::setprecision(17) << x << " " << n;
    }
  }
}

TEST(Num, RoundValueKeepsIntegersIntegers) {
  auto r = num::round_value(orvu::Value(1500), 1);
  EXPECT_TRUE(r.is_number_integer());
  EXPECT_EQ(r.get<int>(), 1500);
  EXPECT_EQ(num::round_value(orvu::Value(1250), -2).get<int>(), 1200);
  // -1.5 hundreds is a tie and goes to -2, the even neighbour, as 12.5 hundreds goes to 12 above.
  EXPECT_EQ(num::round_value(orvu::Value(-150), -2).get<int>(), -200);
  auto f = num::round_value(orvu::Value(180.04), 1);
  EXPECT_TRUE(f.is_number_float());
  EXPECT_EQ(f.get<double>(), 180.0);
}

TEST(Num, RoundingAnIntegerToTensIsExactAtTheEdgesOf64Bits) {
  using orvu::Value;
  constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
  constexpr auto int_min = std::numeric_limits<std::int64_t>::min();
  constexpr auto uint_max = std::numeric_limits<std::uint64_t>::max();
  // Python's round(i, n): ties to even, an integer result. nullptr: the result
  // needs more than 64 bits.
  struct Case { Value x; int n; const char* want; };
  // At -19 int_max rounds to 10^19, which fits in uint64, but int_min would need -10^19, which
  // fits no 64-bit type. uint_max is about 1.84 * 10^19 and would become 2 * 10^19, so it throws
  // too. From -20 on, half the rounding step exceeds each of these values and the result is 0.
  const Case cases[] = {
      {int_max, -1, "9223372036854775810"},  // above int64: held as unsigned
      {int_max, -18, "9000000000000000000"},
      {int_max, -19, "10000000000000000000"},
      {int_max, -20, "0"},
      {int_max, -400, "0"},
      {int_min, -1, nullptr},
      {int_min, -18, "-9000000000000000000"},
      {int_min, -19, nullptr},
      {int_min, -20, "0"},
      {int_min, -400, "0"},
      {uint_max, -18, "18000000000000000000"},
      {uint_max, -19, nullptr},
      {uint_max, -20, "0"},
      {0, -19, "0"}, {1, -19, "0"}, {-1, -19, "0"}, {-1, -400, "0"},
      {500000000000000000, -18, "0"}, {1500000000000000000, -18, "2000000000000000000"},
      {2500000000000000000, -18, "2000000000000000000"}, {-2500000000000000000, -18, "-2000000000000000000"},
      {5000000000000000000, -19, "0"}, {5000000000000000001, -19, "10000000000000000000"},
      {-15, -1, "-20"}, {-25, -1, "-20"}, {-5, -1, "0"}, {int_max, 3, "9223372036854775807"},
  };
  for (const auto& c : cases) {
    const std::string what = c.x.dump() + " " + std::to_string(c.n);
    if (!c.want) {
      EXPECT_THROW(num::round_value(c.x, c.n), orvu::ValueError) << what;
      continue;
    }
    const Value r = num::round_value(c.x, c.n);
    EXPECT_TRUE(r.is_number_integer()) << what;
    // Compared as text, so a result passes whether it is held as signed or unsigned.
    EXPECT_EQ(r.dump(), c.want) << what;
  }
}

TEST(Num, NumbersCompareExactlyAcrossKinds) {
  using orvu::Value;
  constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
  const double two53 = 9007199254740992.0;
  struct Case { Value a, b; bool equal; };
  // Comparing through double would fail here: 2^53 + 1 rounds to 2^53, and int_max rounds to 2^63.
  // Casting signed to unsigned would fail as well, since -1 has the same bits as the largest
  // uint64.
  const Case cases[] = {
      {1, 1.0, true}, {true, 1, true}, {0, -0.0, true}, {1, 1.5, false},
      {std::int64_t(9007199254740993), two53, false}, {std::int64_t(9007199254740992), two53, true},
      {int_max, 9223372036854775808.0, false}, {std::uint64_t(1) << 63, 9223372036854775808.0, true},
      {std::numeric_limits<std::uint64_t>::max(), -1, false}, {std::uint64_t(5), 5, true},
      {std::nan(""), std::nan(""), false}, {INFINITY, INFINITY, true}, {1, "1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(num::equal(c.a, c.b), c.equal) << c.a.dump() << " " << c.b.dump();
    EXPECT_EQ(num::equal(c.b, c.a), c.equal) << c.b.dump() << " " << c.a.dump();
  }
}

TEST(Num, FixedAndScreenFormat) {
  EXPECT_EQ(num::fixed(0.125, 2), "0.12");
  EXPECT_EQ(num::fixed(0.375, 2), "0.38");
  // fixed keeps the minus sign of a value that rounds to zero; format with its third argument true
  // drops it, along with trailing zeros.
  EXPECT_EQ(num::fixed(-0.04, 1), "-0.0");
  EXPECT_EQ(num::fixed(1e20, 1), "100000000000000000000.0");
  EXPECT_EQ(num::format(12.5, 2, true), "12.5");
  EXPECT_EQ(num::format(3.0, 2, true), "3");
  EXPECT_EQ(num::format(-0.001, 2, true), "0");
  EXPECT_EQ(num::format(1200.0, 0), "1200");
}

TEST(Num, FlooredModuloTakesTheDivisorsSign) {
  EXPECT_EQ(num::fmod_floor(-30.0, 360.0), 330.0);
  EXPECT_EQ(num::fmod_floor(370.0, 360.0), 10.0);
  EXPECT_EQ(num::fmod_floor(-1e-20, 360.0), 360.0);  // tiny negative angle gives exactly 360
  EXPECT_EQ(num::fmod_floor(30.0, -360.0), -330.0);
  // std::fmod gives -0.0 here; the zero has to carry the divisor's sign instead.
  EXPECT_TRUE(std::signbit(num::fmod_floor(-360.0, 360.0)) == false);
  EXPECT_NEAR(num::fmod_floor(0.99 + 0.033, 1.0), 0.023, 1e-12);
}

TEST(Num, TextConversions) {
  EXPECT_EQ(num::parse_float("  12.5 "), 12.5);
  EXPECT_EQ(num::parse_float("1e3"), 1000.0);
  EXPECT_EQ(num::parse_float("-.5"), -0.5);
  EXPECT_EQ(num::parse_float("+5."), 5.0);
  EXPECT_TRUE(std::isinf(*num::parse_float("-Infinity")));
  EXPECT_TRUE(std::isnan(*num::parse_float("nan")));
  // Out-of-range text still counts as a number: too large gives infinity, too small gives zero.
  EXPECT_EQ(num::parse_float("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(num::parse_float("1e-400"), 0.0);
  for (const char* bad : {"", " ", "abc", "1,5", "0x10", "1e", "e5", ".", "nan(1)", "1 2"})
    EXPECT_FALSE(num::parse_float(bad)) << bad;

  EXPECT_EQ(num::parse_int(" 42 "), 42);
  EXPECT_EQ(num::parse_int("-7"), -7);
  // Twenty nines exceed 64 bits and give an empty result, where parse_float would return a value.
  for (const char* bad : {"", "4.0", "1e3", "abc", "+", "99999999999999999999"})
    EXPECT_FALSE(num::parse_int(bad)) << bad;
}

TEST(Num, ValueConversions) {
  using orvu::Value;
  EXPECT_EQ(num::to_float(Value(true)), 1.0);
  EXPECT_EQ(num::to_float(Value(3)), 3.0);
  EXPECT_EQ(num::to_float(Value("2.5")), 2.5);
  EXPECT_FALSE(num::to_float(Value(nullptr)));
  EXPECT_FALSE(num::to_float(Value::array()));
  EXPECT_EQ(num::to_int(Value(-2.9)), -2);  // truncates toward zero
  EXPECT_EQ(num::to_int(Value(true)), 1);
  EXPECT_EQ(num::to_int(Value("12")), 12);
  EXPECT_FALSE(num::to_int(Value("12.0")));
  EXPECT_FALSE(num::to_int(Value(std::nan(""))));
  EXPECT_EQ(num::float_or(Value("x"), 7.0), 7.0);
  EXPECT_EQ(num::int_or(Value(nullptr), 3), 3);
}

TEST(Num, MinMaxKeepArgumentOrderForNaN) {
  const double nan = std::nan("");
  // A comparison with NaN is false, so the first argument is kept: NaN first gives NaN, NaN second
  // gives 1.0.
  EXPECT_TRUE(std::isnan(num::py_min(nan, 1.0)));
  EXPECT_EQ(num::py_min(1.0, nan), 1.0);
  EXPECT_TRUE(std::isnan(num::py_max(nan, 1.0)));
  EXPECT_EQ(num::py_max(1.0, nan), 1.0);
}
