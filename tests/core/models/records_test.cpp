/*
 * Exercises the plan's record structs and the number type behind their lengths, from declared
 * defaults through to_dict, JSON text and from_dict back to a struct. The number type remembers
 * whether it was given a whole number or a float, so many checks compare dumped text, where 0 and
 * 0.0 differ, rather than values, where they are equal. Writing rounds lengths to one decimal and
 * leaves out optional keys that carry nothing, while reading fills in defaults, converts some
 * loose inputs and throws ValueError for bad ones. The tests build their own records, so they do
 * not depend on running in a given order.
 */
#include "models/records.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "data/tables_parts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/value_keys.h"

namespace M = orvu::models;
using orvu::Value;

namespace {


}  // namespace

TEST(NumField, KeepsWholeNumbersApartFromFloats) {
  // The literal's C++ type decides the kind: 0 is stored as an integer and 180.0 as a float,
  // although 180.0 has no fraction.
  M::Num a = 0, b = 180.0;
  EXPECT_EQ(orvu::json::dump(a.to_value()), "0");
  EXPECT_EQ(orvu::json::dump(b.to_value()), "180.0");
  EXPECT_EQ(a, 0.0);
  EXPECT_TRUE(M::Num(3) == M::Num(3.0));
  M::Num c = 5;
  // Adding an integer to an integer keeps the integer kind; the 0.5 added next turns the sum into
  // a float, and it is 7 + 0.5 = 7.5 from then on.
  c += 2;
  EXPECT_TRUE(c.is_int());
  c += 0.5;
  EXPECT_FALSE(c.is_int());
  EXPECT_DOUBLE_EQ(c, 7.5);
  // 0.25 is an exact tie in binary and goes to the even digit, 0.2. By contrast, the double
  // nearest to -0.05 lies slightly further from zero than the tie, so it becomes -0.1. Scaling by
  // ten and rounding half up would break the first case.
  EXPECT_EQ(M::Num(0.25).rounded(), Value(0.2));
  EXPECT_EQ(M::Num(1234.56).rounded(), Value(1234.6));
  EXPECT_EQ(M::Num(-0.05).rounded(), Value(-0.1));
}

TEST(Records, DefaultsOfDeclaredFields) {
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0};
  EXPECT_EQ(w.uid, "");
  EXPECT_EQ(w.thick, 180.0);
  EXPECT_TRUE(w.openings.empty());
  EXPECT_EQ(w.arc, 0.0);
  EXPECT_EQ(w.height, 3000.0);
  EXPECT_EQ(w.h2, 0.0);
  EXPECT_TRUE(w.decor.is_object() && w.decor.empty());
  EXPECT_TRUE(w.absorbed.empty());
  EXPECT_EQ(w.fence_seg, 0.0);

  M::Wall w2{.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 0};
  // Filling one wall's openings and decor must leave another wall untouched, which guards against
  // defaults that are shared between instances.
  w.openings.push_back(std::make_shared<M::Opening>(M::Opening{.kind = "door", .s = 10, .width = 900}));
  w.decor["skirt_h"] = 100;
  EXPECT_TRUE(w2.openings.empty());
  EXPECT_TRUE(w2.decor.empty());

  M::FurnitureItem f{.key = "sofa", .cx = 1, .cy = 2};
  // These four are optionals, so the test asks whether a size was given at all; a stored 0.0 would
  // count as present.
  EXPECT_FALSE(f.w || f.d || f.h || f.z);
  EXPECT_EQ(f.rot, 0);
  EXPECT_TRUE(f.on);
  EXPECT_TRUE(f.attrs.is_object() && f.attrs.empty());

  M::Opening o{.kind = "door", .s = 100, .width = 900};
  EXPECT_EQ(o.hinge, 1);
  EXPECT_EQ(o.height, 2100.0);
  EXPECT_EQ(o.bottom, 0.0);
  EXPECT_FALSE(o.outswing);
  EXPECT_EQ(o.swing_deg, 90.0);

  M::TextNote t{.text = "a", .cx = 0, .cy = 0};
  EXPECT_EQ(t.size, 300.0);
  EXPECT_FALSE(t.bold || t.italic || t.underline || t.vertical);
}

TEST(Records, EqualityByValueAndRemovalOfTheFirstEqual) {
  M::Wall a{.x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0, .uid = "w1"};
  M::Wall b{.x1 = 0.0, .y1 = 0, .x2 = 3000, .y2 = 0, .uid = "w1"};
  a.openings.push_back(std::make_shared<M::Opening>(M::Opening{.kind = "door", .s = 10, .width = 900}));
  b.openings.push_back(std::make_shared<M::Opening>(M::Opening{.kind = "door", .s = 10, .width = 900}));
  // Key order and number kind both differ here, {x: 1, y: 2} against {y: 2, x: 1.0}, and the walls
  // must still compare equal.
  a.decor = {{"x", 1}, {"y", 2}};
  b.decor = {{"y", 2}, {"x", 1.0}};
  EXPECT_TRUE(a == b);
  // The two walls hold separate Opening objects, so equality has to look through the shared
  // pointers; comparing the pointers would have failed the check above and would not notice this
  // change of width.
  b.openings[0]->width = 800;
  EXPECT_FALSE(a == b);

  std::vector<std::shared_ptr<M::DimNote>> list;
  auto first = std::make_shared<M::DimNote>(M::DimNote{.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 1});
  auto second = std::make_shared<M::DimNote>(*first);
  auto other = std::make_shared<M::DimNote>(M::DimNote{.x1 = 5, .y1 = 0, .x2 = 1, .y2 = 1});
  // The argument passed below is the object at index 2, but its equal twin at index 1 is found
  // first. Removal therefore leaves {other, second}, and the last check compares pointers to prove
  // which of the twins stayed.
  list = {other, first, second};
  EXPECT_EQ(M::index_of_value(list, *second), 1);
  EXPECT_TRUE(M::remove_value(list, *second));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1], second);  // the first equal one went
}

TEST(WallDict, RoundTripKeepsIntsAndRoundsLengths) {
  // x1 is an integer, x2 has a second decimal to lose and y2 is a rounding tie, so one wall covers
  // the three ways a coordinate can be written: 0 stays 0, 1234.56 becomes 1234.6 and 0.25 becomes
  // 0.2.
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 1234.56, .y2 = 0.25, .uid = "w1001"};
  w.openings.push_back(std::make_shared<M::Opening>(
      M::Opening{.kind = "window", .s = 2600, .width = 2400.04, .uid = "o1", .bottom = 900}));
  w.absorbed = {"w5", "w7"};
  w.split_from = "w3";
  w.decor = {{"skirt_h", 120}};
  Value d = w.to_dict();
  // The key order is part of the format. h2, arc and the fence keys are missing because this wall
  // has none of them, whereas decor, absorbed and split_from appear because they are filled.
  EXPECT_EQ(orvu::testing::joined_keys(d), "x1,y1,x2,y2,uid,thick,openings,height,mat,decor,absorbed,split_from");
  EXPECT_EQ(orvu::json::dump(d["x1"]), "0");
  EXPECT_EQ(orvu::json::dump(d["thick"]), "180.0");
  EXPECT_EQ(d["x2"], Value(1234.6));
  EXPECT_EQ(d["y2"], Value(0.2));
  EXPECT_EQ(orvu::json::dump(d["openings"][0]["s"]), "2600");
  EXPECT_EQ(d["openings"][0]["width"], Value(2400.0));
  EXPECT_EQ(orvu::testing::joined_keys(d["openings"][0]), "kind,s,width,uid,hinge,variant,height,bottom,outswing,swing_deg");
  EXPECT_EQ(d["absorbed"], Value::array({"w5", "w7"}));

  // Going through text as well as through the Value proves that the integer or float kind survives
  // in the written form: x1 returns as an integer and thick as a float.
  M::Wall back = M::Wall::from_dict(orvu::json::parse(orvu::json::dump(d)));
  // The dictionaries are compared, not the walls: rounding has already changed x2 from 1234.56 to
  // 1234.6, so back does not equal w, but a second writing must change nothing more.
  EXPECT_EQ(back.to_dict(), d);
  EXPECT_TRUE(back.x1.is_int());
  EXPECT_FALSE(back.thick.is_int());
  EXPECT_EQ(back.absorbed, (std::vector<std::string>{"w5", "w7"}));
  // The decor maps are copies at both ends.
  d["decor"]["skirt_h"] = 999;
  EXPECT_EQ(w.decor["skirt_h"], 120);
  back.decor["skirt_h"] = 5;
  EXPECT_EQ(d["decor"]["skirt_h"], 999);
}

TEST(WallDict, OptionalKeysAppearOnlyWhenTheyApply) {
  struct Case {
    double h2, arc;
    bool has_h2, has_arc;
  };
  // With the default height of 3000, an h2 of 3000.5 is too close to the height to make a ramp,
  // while 1.0 and 2000.0 do. For arc the size counts and not the sign: 0.4 is treated as straight,
  // -0.6 as curved.
  for (auto c : {Case{0.0, 0.0, false, false}, Case{3000.5, 0.4, false, false}, Case{1.0, -0.6, true, true},
                 Case{2000.0, 600.0, true, true}}) {
    M::Wall w{.x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0, .arc = c.arc, .h2 = c.h2};
    Value d = w.to_dict();
    EXPECT_EQ(d.contains("h2"), c.has_h2) << c.h2;
    EXPECT_EQ(d.contains("arc"), c.has_arc) << c.arc;
    // The keys and the predicates must agree after reading, so a wall written without h2 or arc
    // may not come back as a ramp or an arc.
    M::Wall back = M::Wall::from_dict(d);
    EXPECT_EQ(back.is_arc(), c.has_arc);
    EXPECT_EQ(back.is_ramp(), c.has_h2);
  }
  // fence_seg is given as the integer 2400 yet is written as 2400.0, so unlike x1 it does not keep
  // the integer kind.
  M::Wall f{.x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0, .fence = "picket", .fence_seg = 2400};
  Value d = f.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "x1,y1,x2,y2,uid,thick,openings,height,mat,fence,fence_seg");
  EXPECT_EQ(orvu::json::dump(d["fence_seg"]), "2400.0");
}

TEST(WallDict, ReadsDefaultsAndConversions) {
  // A key the record does not know is accepted without an error and is lost on the next writing.
  M::Wall w = M::Wall::from_dict({{"x1", 0}, {"y1", 0}, {"x2", 10}, {"y2", 0}, {"extra", "ignored"}});
  EXPECT_EQ(w.thick, 180.0);
  EXPECT_EQ(w.height, 3000.0);
  EXPECT_TRUE(w.openings.empty());
  EXPECT_FALSE(w.to_dict().contains("extra"));

  // For bottom, null, zero, empty text and false all read as 0.0. Text that holds a number is
  // converted too, and spaces around it are allowed, as the fence_seg case below shows.
  for (const Value& falsy : {Value(nullptr), Value(0), Value(""), Value(false)}) {
    Value od = {{"kind", "window"}, {"s", 1}, {"width", 2}, {"bottom", falsy}};
    EXPECT_EQ(orvu::json::dump(M::Opening::from_dict(od).to_dict()["bottom"]), "0.0");
  }
  Value od = {{"kind", "window"}, {"s", 1}, {"width", 2}, {"bottom", "850"}};
  EXPECT_EQ(M::Opening::from_dict(od).bottom, 850.0);
  Value wd = {{"x1", 0}, {"y1", 0}, {"x2", 10}, {"y2", 0}, {"fence_seg", " 1200 "}};
  EXPECT_EQ(M::Wall::from_dict(wd).fence_seg, 1200.0);
}

TEST(WallDict, MissingKeysAndWrongTypesFailWithAClearMessage) {
  const Value good = {{"x1", 0}, {"y1", 0}, {"x2", 10}, {"y2", 0}};
  struct Case {
    const char* key;
    Value v;
    // A fragment that the error text must contain, so that the message names the offending field
    // or kind of entry and not merely that something failed.
    const char* needle;
  };
  // Strictness differs by field: x1 refuses the text "12", while fence_seg accepts numeric text
  // and fails on "abc". Thickness must also be above zero, and -0.0 is refused since it compares
  // equal to zero.
  const std::vector<Case> cases = {
      {"x2", Value(), "缺少"},                        // missing (erased below)
      {"x1", Value("12"), "“x1”应为数字"},             // coordinates are taken as numbers
      {"x1", Value(true), "“x1”应为数字"},
      {"thick", Value(nullptr), "“thick”应为数字"},
      {"thick", Value(-500), "“thick”应为正数"},  // no body: rooms would change silently
      {"thick", Value(0), "“thick”应为正数"},
      {"thick", Value(-0.0), "“thick”应为正数"},
      {"uid", Value(5), "“uid”应为文本"},
      {"openings", Value(nullptr), "“openings”应为列表"},
      {"openings", Value::array({5}), "门窗洞口应为字典"},
      {"decor", Value(nullptr), "“decor”应为字典"},
      {"absorbed", Value::array({1}), "“absorbed”"},
      {"fence_seg", Value("abc"), "“fence_seg”应为数字"},
  };
  for (const auto& c : cases) {
    Value d = good;
    // Null has two uses in the table. For x2 it means that the key is removed; for thick, openings
    // and decor it is stored as an explicit null, which these fields refuse instead of falling
    // back to their defaults.
    if (c.v.is_null() && std::string(c.key) == "x2") d.erase("x2");
    else d[c.key] = c.v;
    // Reaching ADD_FAILURE means the bad value was accepted. An exception of another type is not
    // caught here and fails the test as well.
    try {
      M::Wall::from_dict(d);
      ADD_FAILURE() << c.key << " " << c.v.dump();
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(M::Wall::from_dict(Value::array()), orvu::ValueError);
  EXPECT_THROW(M::Opening::from_dict({{"kind", "door"}, {"s", 1}}), orvu::ValueError);
  EXPECT_THROW(M::Opening::from_dict({{"kind", 3}, {"s", 1}, {"width", 2}}), orvu::ValueError);
}

// Whole numbers read from a file come back as whole numbers on writing, up
// to the plan's bound; one beyond it (or beyond what any int64 holds) is
// refused with the load error.
TEST(RecordDicts, IntegerEdgeValuesSurviveReadingAndWriting) {
  // `kept` tells whether the literal is within plus or minus 100000000, both ends included:
  // 100000000 passes and 100000001 throws.
  struct Case { const char* literal; bool kept; };
  const Case cases[] = {
      {"0", true}, {"-1", true}, {"100000000", true}, {"-100000000", true}, {"99999999", true},
      {"100000001", false}, {"9007199254740993", false}, {"-9223372036854775808", false},
      {"9223372036854775807", false}, {"9223372036854775808", false}, {"18446744073709551615", false},
      {"100000000000000000000", false},
  };
  for (const auto& c : cases) {
    // The literal is spliced into JSON text, not passed as a C++ number, so the parser's own
    // handling of values beyond int64 is tested too. It goes into a coordinate and a nested
    // opening, then into a rotation and an optional width.
    const std::string lit = c.literal;
    const std::string wall = R"({"x1": )" + lit + R"(, "y1": 0, "x2": 1, "y2": 0, "openings": [{"kind": "door", "s": )" +
                             lit + R"(, "width": 900}]})";
    const std::string item = R"({"key": "sofa", "cx": 0, "cy": 0, "rot": )" + lit + R"(, "w": )" + lit + "}";
    if (!c.kept) {
      EXPECT_THROW(M::Wall::from_dict(orvu::json::parse(wall)), orvu::ValueError) << lit;
      EXPECT_THROW(M::FurnitureItem::from_dict(orvu::json::parse(item)), orvu::ValueError) << lit;
      EXPECT_THROW(M::DimNote::from_dict(orvu::json::parse(R"({"x1": 0, "y1": 0, "x2": 0, "y2": )" + lit + "}")),
                   orvu::ValueError) << lit;
      continue;
    }
    const Value w = M::Wall::from_dict(orvu::json::parse(wall)).to_dict();
    // Comparing text catches a change of kind: 5 coming back as 5.0 would be equal as a number but
    // not as a string.
    EXPECT_EQ(orvu::json::dump(w["x1"]), lit);
    EXPECT_EQ(orvu::json::dump(w["openings"][0]["s"]), lit);
    const Value f = M::FurnitureItem::from_dict(orvu::json::parse(item)).to_dict();
    EXPECT_EQ(orvu::json::dump(f["rot"]), lit);
    EXPECT_EQ(orvu::json::dump(f["w"]), lit);
  }
  // Not read as -1.
  EXPECT_THROW(M::Opening::from_dict(orvu::json::parse(R"({"kind": "door", "s": 0, "width": 900,
      "hinge": 18446744073709551615})")), orvu::ValueError);
}

TEST(NumField, WholeNumbersStayExactInArithmeticAndComparison) {
  constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
  // This is 2^53 + 1, the first positive integer a double cannot hold. Converted to double it
  // becomes 2^53, so a comparison made in doubles would wrongly report the next two pairs as
  // equal.
  M::Num big = std::int64_t(9007199254740993);
  EXPECT_FALSE(big == M::Num(std::int64_t(9007199254740992)));
  EXPECT_FALSE(big == M::Num(9007199254740992.0));
  EXPECT_TRUE(M::Num(std::int64_t(9007199254740992)) == M::Num(9007199254740992.0));
  EXPECT_EQ(big.int_value(), 9007199254740993);
  M::Num n = int_max - 1;
  // Starts one below the int64 maximum, so this sum still fits and must stay an exact integer.
  n += 1;
  EXPECT_TRUE(n.is_int());
  EXPECT_EQ(orvu::json::dump(n.to_value()), "9223372036854775807");
  n += 1;  // no wrap to int64 min: the sum leaves the whole numbers
  EXPECT_FALSE(n.is_int());
  EXPECT_EQ(n.value(), 9223372036854775808.0);
  M::Num m = std::numeric_limits<std::int64_t>::min();
  // The same overflow at the lower end: the result becomes a float and stays negative, where
  // wrapping would have given a large positive number.
  m -= 1;
  EXPECT_FALSE(m.is_int());
  EXPECT_LT(m.value(), 0.0);
  EXPECT_FALSE(M::Num(std::numeric_limits<std::uint64_t>::max()).is_int());

  // Wall equality has to use the exact comparison for its coordinates, since the two x1 values
  // differ by one and share the same double.
  M::Wall a{.x1 = std::int64_t(9007199254740992), .y1 = 0, .x2 = 1, .y2 = 0};
  M::Wall b = a;
  b.x1 = big;
  EXPECT_FALSE(a == b);
}

TEST(FurnitureDict, WritesOptionalKeysInOrderAndKeepsAbsenceApartFromZero) {
  // uid is written even when empty, and rot even at its default, but the other optional keys stay
  // out. cy loses its second decimal, 200.04 to 200.0.
  M::FurnitureItem plain{.key = "sofa", .cx = 100, .cy = 200.04};
  Value d = plain.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "key,cx,cy,rot,uid");
  EXPECT_EQ(orvu::json::dump(d), "{\n \"key\": \"sofa\",\n \"cx\": 100,\n \"cy\": 200.0,\n \"rot\": 0,\n \"uid\": \"\"\n}");

  // w is present with the value 0.0, so its key must be written, and d is absent and must stay
  // absent after reading. The rotation of 37.25 is not cut to one decimal as lengths are.
  M::FurnitureItem lamp{.key = "lamp", .cx = 0, .cy = 0, .rot = 37.25, .uid = "f1", .w = 0.0, .model = "/m.obj",
                        .mount = "ceil", .z = 350, .on = false, .attrs = {{"host", {{"wall", "w1"}}}},
                        .group = "f1", .fit = "stretch"};
  d = lamp.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "key,cx,cy,rot,uid,w,model,mount,z,fit,on,attrs,group");
  EXPECT_EQ(d["rot"], Value(37.25));
  EXPECT_EQ(orvu::json::dump(d["w"]), "0.0");
  EXPECT_EQ(d["on"], Value(false));
  M::FurnitureItem back = M::FurnitureItem::from_dict(d);
  EXPECT_TRUE(back == lamp);
  ASSERT_TRUE(back.w.has_value());
  EXPECT_FALSE(back.d.has_value());
  // The change is made two levels down, so it would reach lamp if to_dict had shared nested
  // objects instead of copying them.
  d["attrs"]["host"]["wall"] = "changed";
  EXPECT_EQ(lamp.attrs["host"]["wall"], "w1");

  // An explicit null in these optional keys reads like a missing key. For attrs this covers null
  // alone: the array in the last check is refused.
  Value minimal = {{"key", "k"}, {"cx", 1}, {"cy", 2}, {"w", nullptr}, {"attrs", nullptr}, {"fit", nullptr}};
  M::FurnitureItem m = M::FurnitureItem::from_dict(minimal);
  EXPECT_TRUE(m.on);
  EXPECT_FALSE(m.w.has_value());
  EXPECT_TRUE(m.attrs.empty());
  EXPECT_EQ(m.fit, "");
  minimal["on"] = 0;
  EXPECT_FALSE(M::FurnitureItem::from_dict(minimal).on);

  EXPECT_THROW(M::FurnitureItem::from_dict({{"key", "k"}, {"cy", 2}}), orvu::ValueError);
  EXPECT_THROW(M::FurnitureItem::from_dict({{"key", "k"}, {"cx", 1}, {"cy", 2}, {"w", "wide"}}), orvu::ValueError);
  EXPECT_THROW(M::FurnitureItem::from_dict({{"key", "k"}, {"cx", 1}, {"cy", 2}, {"attrs", Value::array({1})}}),
               orvu::ValueError);
}

TEST(NoteDicts, FreePartTextAndDimension) {
  M::FreePart p{.part = "window_open", .cx = 10, .cy = 20.25, .rot = 90, .uid = "p1"};
  EXPECT_EQ(orvu::testing::joined_keys(p.to_dict()), "part,cx,cy,rot,uid");
  p.w = 750;
  EXPECT_EQ(orvu::testing::joined_keys(p.to_dict()), "part,cx,cy,rot,uid,w");
  // The expected cy is 20.2, not 20.25: the tie is rounded to the even digit on writing and cannot
  // be recovered.
  EXPECT_TRUE(M::FreePart::from_dict(p.to_dict()) == (M::FreePart{.part = "window_open", .cx = 10, .cy = 20.2,
                                                                   .rot = 90, .w = 750, .uid = "p1"}));
  EXPECT_THROW(M::FreePart::from_dict({{"part", "x"}, {"cy", 1}}), orvu::ValueError);

  // A size of 0.0 is replaced by the default 300.0 on writing. Of the style flags, vertical is
  // written because it is true, and bold is left out because it is false.
  M::TextNote t{.text = "客厅", .cx = 0, .cy = 0, .rot = 37, .size = 0.0, .bold = false, .vertical = true};
  Value d = t.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "text,cx,cy,rot,size,uid,vertical");
  EXPECT_EQ(d["size"], Value(300.0));
  M::TextNote r = M::TextNote::from_dict({{"cx", 1}, {"cy", 2}, {"size", nullptr}, {"rot", "90"}, {"font", nullptr}});
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.size, 300.0);
  EXPECT_EQ(r.rot, 90);
  EXPECT_EQ(r.font, "");
  // Conversion to a whole angle drops the fraction towards zero: -37.9 gives -37, where rounding
  // down would give -38.
  EXPECT_EQ(M::TextNote::from_dict({{"cx", 1}, {"cy", 2}, {"rot", -37.9}}).rot, -37);
  EXPECT_EQ(M::TextNote::from_dict({{"cx", 1}, {"cy", 2}, {"text", 12}}).text, "12");
  EXPECT_THROW(M::TextNote::from_dict({{"cx", 1}, {"cy", 2}, {"rot", "ninety"}}), orvu::ValueError);
  EXPECT_THROW(M::TextNote::from_dict({{"cx", 1}, {"cy", 2}, {"size", "big"}}), orvu::ValueError);

  // 0.05 is stored slightly above the tie and becomes 0.1, while 2.25 is an exact tie and becomes
  // 2.2.
  M::DimNote n{.x1 = 0.05, .y1 = 1, .x2 = 2.25, .y2 = 3, .uid = "d9"};
  Value nd = n.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(nd), "x1,y1,x2,y2,uid");
  M::DimNote nb = M::DimNote::from_dict(nd);
  EXPECT_EQ(nb.x1, 0.1);
  EXPECT_EQ(nb.x2, 2.2);
  EXPECT_EQ(nb.uid, "d9");
  EXPECT_THROW(M::DimNote::from_dict({{"x1", 0}, {"y1", 0}, {"y2", 0}}), orvu::ValueError);
}

TEST(NoteDicts, FreePartWidthFallsBackToTheCatalogue) {
  namespace D = orvu::data;
  // The part's own width comes first. Without one the catalogue entry for the part is used, and
  // for an unknown part the width of the first door part.
  EXPECT_EQ((M::FreePart{.part = "x", .cx = 0, .cy = 0, .w = 750}).width(), 750.0);
  const Value& parts = D::BUILDPARTS();
  // Searches the catalogue for a window part with a usable width, so the test does not depend on a
  // particular key; the assertion below stops it if there is none.
  std::string window_key;
  for (auto it = parts.begin(); it != parts.end(); ++it)
    if (orvu::get(*it, "cat") == "窗" && orvu::truthy(orvu::get(*it, "w"))) {
      window_key = it.key();
      break;
    }
  ASSERT_FALSE(window_key.empty());
  EXPECT_EQ((M::FreePart{.part = window_key, .cx = 0, .cy = 0}).width(), parts[window_key]["w"].get<double>());
  const std::string first_door = D::DOOR_PARTS().front();
  EXPECT_EQ((M::FreePart{.part = "no_such_part", .cx = 0, .cy = 0}).width(),
            parts[first_door]["w"].get<double>());
}
