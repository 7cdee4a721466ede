/*
 * Tabulates the text made from each kind of value: a string stands bare on its own but quoted
 * inside an array, null gives empty text, and a whole double keeps its ".0".
 */
#include "base/text_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using orvu::Value;

TEST(TextForm, EveryKindOfValue) {
  struct Case {
    Value v;
    const char* text;
  };
  const Case cases[] = {
      {"厨房", "厨房"},
      {Value(), ""},
      {true, "True"},
      {false, "False"},
      {0, "0"},
      {-42, "-42"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {1500.0, "1500.0"},
      {0.1, "0.1"},
      {1e16, "1e+16"},
      {Value::array({1, "a"}), "[1,\"a\"]"},
      {Value{{"k", 2.5}}, "{\"k\":2.5}"},
  };
  // The dump in the message tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(orvu::text_form(c.v), c.text) << c.v.dump();
}
