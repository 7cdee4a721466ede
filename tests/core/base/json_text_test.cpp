/*
 * Pins down the text the JSON writer produces and what the reader accepts, often using one to
 * check the other: parsed text is dumped again and compared as a whole string, which covers order,
 * values and layout at once. Without options dump gives the indented project-file layout; with a
 * DumpOptions, even a default one, it gives a single line. Syntax errors and out-of-range integers
 * both arrive as orvu::ValueError, so some tests look into the message as well.
 */
#include "base/errors.h"
#include "base/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using orvu::Value;
namespace json = orvu::json;

TEST(JsonText, WritesTheProjectFileLayout) {
  Value v = Value::object();
  v["name"] = "新方案";
  v["x1"] = 0;
  v["thick"] = 180.0;
  v["walls"] = Value::array();
  v["bg"] = Value::object();
  v["list"] = Value::array({1, 2.5, nullptr, true, "a\"b\n\x01"});
  v["nested"] = {{"k", Value::array({Value::object()})}};
  const char* want =
      "{\n"
      " \"name\": \"新方案\",\n"
      " \"x1\": 0,\n"
      " \"thick\": 180.0,\n"
      " \"walls\": [],\n"
      " \"bg\": {},\n"
      " \"list\": [\n"
      "  1,\n"
      "  2.5,\n"
      "  null,\n"
      "  true,\n"
      "  \"a\\\"b\\n\\u0001\"\n"
      " ],\n"
      " \"nested\": {\n"
      "  \"k\": [\n"
      "   {}\n"
      "  ]\n"
      " }\n"
      "}";
  EXPECT_EQ(json::dump(v), want);
}

TEST(JsonText, NonFiniteNumbersUseTheirWords) {
  Value v = Value::array({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()});
  json::DumpOptions one_line;
  EXPECT_EQ(json::dump(v, one_line), "[NaN, Infinity, -Infinity]");
  Value back = json::parse("[NaN, Infinity, -Infinity]");
  // NaN is unequal to itself, so this element needs isnan where the infinities can be compared
  // directly.
  EXPECT_TRUE(std::isnan(back[0].get<double>()));
  EXPECT_EQ(back[1].get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(back[2].get<double>(), -std::numeric_limits<double>::infinity());
}

TEST(JsonText, OtherLayouts) {
  Value v = {{"b", 1}, {"a", "é"}};
  json::DumpOptions o;
  o.sort_keys = true;
  o.ensure_ascii = true;
  EXPECT_EQ(json::dump(v, o), "{\"a\": \"\\u00e9\", \"b\": 1}");
  o.compact = true;
  EXPECT_EQ(json::dump(Value::array({1, Value::array({2})}), o), "[1,[2]]");
  o.ensure_ascii = true;
  // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give d83d and its lower ten, 0x200,
  // give de00.
  EXPECT_EQ(json::dump(Value("😀"), o), "\"\\ud83d\\ude00\"");
}

TEST(JsonText, ReaderKeepsIntegersApartFromDoubles) {
  // The spelling decides the kind: 1e3 is a float although its value is whole. 2^64 - 1 is too
  // large for a signed 64-bit integer and is held as unsigned, and 1e999 overflows to infinity
  // instead of being refused.
  Value v = json::parse(R"({"x1": 0, "thick": 180.0, "e": 1e3, "neg": -5, "big": 18446744073709551615, "huge": 1e999})");
  EXPECT_TRUE(v["x1"].is_number_integer());
  EXPECT_TRUE(v["thick"].is_number_float());
  EXPECT_TRUE(v["e"].is_number_float());
  EXPECT_EQ(v["neg"].get<int>(), -5);
  EXPECT_TRUE(v["big"].is_number_unsigned());
  EXPECT_EQ(v["huge"].get<double>(), std::numeric_limits<double>::infinity());
}

TEST(JsonText, RoundTripKeepsOrderAndText) {
  // Already in the writer's own layout, with z before a and a negative zero, so sorted keys, a
  // lost sign or a changed exponent would show as a text difference.
  const std::string text =
      "{\n \"z\": 1,\n \"a\": [\n  0.1,\n  -0.0,\n  1e-05,\n  \"中文 \\\\ \\t\"\n ],\n \"m\": {\n  \"k\": false\n }\n}";
  EXPECT_EQ(json::dump(json::parse(text)), text);
}

TEST(JsonText, ReaderDecodesEscapes) {
  Value v = json::parse(R"(["\u4e2d\/\ud83d\ude00", "\ud800x"])");
  EXPECT_EQ(v[0].get<std::string>(), "中/😀");
  EXPECT_EQ(v[1].get<std::string>(), "\xEF\xBF\xBDx");  // lone surrogate becomes U+FFFD
  Value dup = json::parse(R"({"a": 1, "b": 2, "a": 3})");
  EXPECT_EQ(json::dump(dup, {}), "{\"a\": 3, \"b\": 2}");
}

// Objects big enough for the reader's hashed path, with repeated keys spread
// over them: a repeated key keeps its first place and takes its last value.
TEST(JsonText, LargeObjectsKeepFirstPlaceAndLastValueOfRepeatedKeys) {
  for (int size : {17, 1000, 50000}) {
    std::mt19937 gen(size);
    std::string text = "{";
    std::vector<int> order, last(size, -1);  // keys by first place; last value per key
    for (int i = 0; i < size; ++i) {
      // Every fourth member repeats an earlier key.
      const int k = i % 4 == 3 ? int(gen() % unsigned(i)) : i;
      // Whether a key is new is decided by last, not by i: member 7 may draw 3, a number member 3
      // itself left unused, and k3 then takes its first place there.
      if (last[k] < 0) order.push_back(k);
      last[k] = i;
      text += (i ? ", \"k" : "\"k") + std::to_string(k) + "\": [" + std::to_string(i) + "]";
    }
    text += "}";
    std::string want = "{";
    for (int k : order)
      want += (want.size() > 1 ? ", \"k" : "\"k") + std::to_string(k) + "\": [" + std::to_string(last[k]) + "]";
    want += "}";
    const Value got = json::parse(text);
    EXPECT_EQ(got.size(), order.size()) << size;
    EXPECT_EQ(json::dump(got, {}), want) << size;
  }
}

TEST(JsonText, IntegersBeyond64BitsAreRefusedNotRounded) {
  EXPECT_EQ(json::dump(json::parse("[-9223372036854775808, 18446744073709551615]"), {}),
            "[-9223372036854775808, 18446744073709551615]");
  // 2^64 and -2^63 - 1 each miss the 64-bit range by one. The message is checked too, since a
  // syntax error throws the same type.
  for (const char* text : {"100000000000000000000", "[18446744073709551616]", "{\"a\": -9223372036854775809}"}) {
    try {
      json::parse(text);
      ADD_FAILURE() << text;
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("整数超出范围"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(json::parse("1e20").get<double>(), 1e20);  // a float literal stays a float
}

TEST(JsonText, ReaderRejectsBadInput) {
  const char* bad[] = {"", "{", "[1,]", "{\"a\" 1}", "01", "1.", "-", "tru", "\"abc", "{\"a\":1}x",
                       "[1 2]", "\"\t\"", "nan", "+1", "{'a': 1}"};
  for (const char* text : bad) EXPECT_THROW(json::parse(text), orvu::ValueError) << text;
  EXPECT_THROW(json::parse("\"\xC3\x28\""), orvu::ValueError);  // not UTF-8
  EXPECT_THROW(json::parse(std::string(100000, '[')), orvu::ValueError);  // too deep, no stack overflow
  try {
    // The line break puts the stray question mark on the second line, and the message has to name
    // that line, counting from 1.
    json::parse("{\n \"a\": ?}");
    FAIL();
  } catch (const orvu::ValueError& e) {
    EXPECT_NE(std::string(e.what()).find("第 2 行"), std::string::npos);
  }
}
