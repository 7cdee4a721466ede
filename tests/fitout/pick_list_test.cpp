// Outside pick lists: keys, placement words, walls, positions and counts.

#include "autogen/pick_list.h"
#include "fitout_fixture.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
using orvu::Value;

namespace {

// Checks how picks given as JSON values become placement specs. spec_from_pick turns one pick into
// a spec or returns nothing, and pick_list does this for an array, repeating a pick by its count.
// Many expected values come from _spec, so the rows follow the planner's defaults instead of fixed
// copies of them. The registry is emptied and given two models before each test, which makes a key
// such as "no_such" unknown.
class FitPicks : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    orvu::test::register_model("lib_ns", "柜类", 500, 400, 500);
    orvu::test::register_model("lib_lamp", "灯具", 300, 300, 500);
  }
};

}  // namespace

TEST_F(FitPicks, KeysAndWords) {
  EXPECT_EQ(A::spec_from_pick(Value("lib_ns")), A::_spec("lib_ns", "auto"));
  EXPECT_FALSE(A::spec_from_pick(Value("no_such")));
  EXPECT_FALSE(A::spec_from_pick(Value(3)));
  EXPECT_FALSE(A::spec_from_pick(Value::object()));
  // A registered key is not enough: the same place is accepted for lib_ns in the rows below.
  EXPECT_FALSE(A::spec_from_pick(Value{{"key", "lib_lamp"}, {"place", "window"}}));
  // An empty key falls back to the name, which is then read as a key.
  EXPECT_EQ(A::spec_from_pick(Value{{"key", ""}, {"name", "lib_ns"}}), A::_spec("lib_ns", "auto"));

  struct Row {
    Value pick;
    std::string mode;
    Value prefer;
  };
  // "window" and "long" only set the preference and leave the automatic mode, while "corner"
  // changes the mode itself. In the last row the corner flag wins over the stated mode "center".
  const std::vector<Row> rows = {
      {{{"place", "window"}}, A::_spec("lib_ns", "auto")["mode"], "window"},
      {{{"place", "long"}}, A::_spec("lib_ns", "auto")["mode"], "long"},
      {{{"place", "corner"}, {"prefer", "near_door"}}, A::_spec("lib_ns", "corner")["mode"], "near_door"},
      {{{"mode", "center"}}, A::_spec("lib_ns", "center")["mode"], nullptr},
      {{{"mode", "center"}, {"corner", true}}, "corner", nullptr},
  };
  for (auto r : rows) {
    r.pick["key"] = "lib_ns";
    const auto sp = A::spec_from_pick(r.pick);
    ASSERT_TRUE(sp) << r.pick.dump();
    EXPECT_EQ((*sp)["mode"], r.mode) << r.pick.dump();
    EXPECT_EQ(orvu::get(*sp, "prefer"), r.prefer) << r.pick.dump();
  }
}

TEST_F(FitPicks, WallsAndPositions) {
  struct Row {
    Value extra;
    const char* field;
    Value want;  // null: not set
  };
  // A wall must be a whole number from 0 up, and true does not pass for 1. wall_id counts only
  // when "wall" is absent, so an explicit null still blocks it. Position words ignore case and
  // outer spaces; numbers are clamped to 0..1, so 1.7 gives 1.0, but numeric text is ignored.
  const std::vector<Row> rows = {
      {{{"wall", 2}}, "wall", 2},
      {{{"wall", true}}, "wall", nullptr},
      {{{"wall", -1}}, "wall", nullptr},
      {{{"wall", 1.5}}, "wall", nullptr},
      {{{"wall_id", 1}}, "wall", 1},
      {{{"wall", nullptr}, {"wall_id", 1}}, "wall", nullptr},
      {{{"pos", "  Left "}}, "pos_t", 0.12},
      {{{"pos", "中"}}, "pos_t", 0.5},
      {{{"pos", "END"}}, "pos_t", 0.88},
      {{{"pos", 1.7}}, "pos_t", 1.0},
      {{{"pos", -0.2}}, "pos_t", 0.0},
      {{{"pos", true}}, "pos_t", nullptr},
      {{{"pos", "0.3"}}, "pos_t", nullptr},
      {{{"side", 1}}, "side", true},
  };
  for (auto r : rows) {
    Value pick = r.extra;
    pick["key"] = "lib_ns";
    const auto sp = A::spec_from_pick(pick);
    ASSERT_TRUE(sp);
    // A null want stands for the default spec's value, so a rejected entry must leave that default
    // untouched.
    const Value want = r.want.is_null() ? orvu::get(A::_spec("lib_ns"), r.field) : r.want;
    EXPECT_EQ(orvu::get(*sp, r.field), want) << pick.dump();
  }
}

TEST_F(FitPicks, Counts) {
  struct Row {
    Value n;
    std::size_t copies;
  };
  // Counts are held to 1..6 and fractions are cut, so 2.9 gives 2 and 10 gives 6. ASCII digits in
  // text are read; a full-width digit, like other unreadable input, gives one copy.
  const std::vector<Row> rows = {{3, 3},   {10, 6},  {0, 1},       {-2, 1},     {2.9, 2},
                                 {"4", 4}, {"x", 1}, {"２", 1},    {nullptr, 1}, {"", 1}};
  for (const auto& r : rows) {
    const auto l = A::pick_list(Value::array({Value{{"key", "lib_ns"}, {"n", r.n}}}));
    EXPECT_EQ(l.size(), r.copies) << r.n.dump();
  }
  // Three copies, one text pick and nothing for the unknown key make four.
  const auto three = A::pick_list(Value::array({Value{{"key", "lib_ns"}, {"n", 3}}, Value("lib_ns"), Value("no_such")}));
  ASSERT_EQ(three.size(), 4u);  // a text pick is never repeated
  EXPECT_TRUE(A::pick_list(Value()).empty());
  EXPECT_TRUE(A::pick_list(Value::array()).empty());
}
