/*
 * Checks the rules dynamic values follow: which count as true, how a fallback is chosen, and the
 * order in which an object yields its keys.
 */
#include "base/value.h"

#include <gtest/gtest.h>

#include <cmath>

using orvu::Value;

TEST(Value, TruthFollowsDynamicRules) {
  for (const Value& v : {Value(nullptr), Value(false), Value(0), Value(0.0), Value(""), Value::array(), Value::object()})
    EXPECT_FALSE(orvu::truthy(v)) << v.dump();
  // NaN is true because it does not equal zero; "0" and [0] because they are not empty.
  for (const Value& v : {Value(true), Value(-1), Value(0.5), Value(std::nan("")), Value("0"), Value::array({0}), Value{{"a", nullptr}}})
    EXPECT_TRUE(orvu::truthy(v)) << v.dump();
  // The fallback replaces a false value, not just null: 0.0 gives 180.0.
  EXPECT_EQ(orvu::value_or(Value(0.0), Value(180.0)), Value(180.0));
  EXPECT_EQ(orvu::value_or(Value(240.0), Value(180.0)), Value(240.0));
}

TEST(Value, ObjectsKeepInsertionOrder) {
  Value v = Value::object();
  v["z"] = 1;
  v["a"] = 2;
  v["m"] = 3;
  v["a"] = 20;  // assigning keeps the place
  v.erase("z");
  v["z"] = 4;  // a new key goes to the end
  std::string keys;
  for (auto it = v.begin(); it != v.end(); ++it) keys += it.key();
  EXPECT_EQ(keys, "amz");
  EXPECT_EQ(v["a"], 20);
}

TEST(Value, GetReturnsNullOrFallbackForMissingKeys) {
  Value v = {{"w", 900}, {"n", nullptr}};
  EXPECT_EQ(orvu::get(v, "w"), 900);
  EXPECT_TRUE(orvu::get(v, "x").is_null());
  EXPECT_TRUE(orvu::get(Value(3), "w").is_null());
  EXPECT_EQ(orvu::get(v, "x", Value(5)), 5);
  // A key that holds null counts as present, so the fallback 5 stays unused.
  EXPECT_TRUE(orvu::get(v, "n", Value(5)).is_null());
}
