/*
 * Checks the lookups for doors, windows and plain openings: record and category, kind and variant,
 * default size, and the model that draws a part. The key leads to kind and variant, and
 * opening_default combines these with the part to choose a size. The tests on tables need no
 * setup, while those on models share the global registry and empty it first.
 */
#include "data/model_library.h"
#include "support/model_registry.h"
#include "data/openings.h"
#include "data/tables_parts.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using orvu::Value;

namespace {


// Builds the expected record of opening_default. The bottom is the height of the sill above the
// floor, 0 for doors and for windows that reach the ground.
Value size(int w, int h, double b) { return Value{{"width", w}, {"height", h}, {"bottom", b}}; }

}  // namespace

// An unknown key gets the 单开门 record, but an unknown category gets an empty list. Stairs belong to
// the structural parts and so give nothing here.
TEST(LookupOpenings, BuildpartAndCategories) {
  EXPECT_EQ(D::buildpart("window_tilt")["name"], "上悬窗");
  for (const char* k : {"", "nope"}) EXPECT_EQ(D::buildpart(k)["name"], "单开门") << k;
  EXPECT_EQ(D::keys_of(D::buildparts_by_cat("窗")),
            (std::vector<std::string>{"window_open", "window_slide", "window_louver", "window_fix", "window_floor",
                                      "window_tilt", "window_lattice"}));
  EXPECT_EQ(D::keys_of(D::buildparts_by_cat("门")).size(), 5u);
  EXPECT_EQ(D::keys_of(D::buildparts_by_cat("门洞")).front(), "opening_rect");
  EXPECT_TRUE(D::buildparts_by_cat("楼梯").empty());
}

// The variant groups parts that are handled alike, so several keys can share one: window_floor is
// a window_slide, and the glass door is a door_slide. An empty variant means the plain form of the
// kind and is also the answer for an unknown key, so it does not prove that the part exists.
TEST(LookupOpenings, KindsAndVariants) {
  EXPECT_TRUE(D::part_is_window("window_floor"));
  EXPECT_TRUE(D::part_is_window("window_louver"));
  for (const char* k : {"lib_gen_door_glass", "opening_round", "nope", ""}) EXPECT_FALSE(D::part_is_window(k)) << k;
  const std::pair<const char*, const char*> variants[] = {
      {"lib_gen_door_single", ""},         {"window_open", ""},
      {"window_fix", ""},                  {"window_tilt", ""},
      {"window_lattice", ""},              {"opening_rect", ""},
      {"lib_gen_door_double", "door_dbl"}, {"lib_gen_door_parent_child", "door_dbl"},
      {"lib_gen_door_slide", "door_slide"}, {"lib_gen_door_glass", "door_slide"},
      {"window_slide", "window_slide"},    {"window_floor", "window_slide"},
      {"window_louver", "window_louver"},  {"opening_round", "opening_arch"},
      {"nope", ""},
  };
  for (const auto& [k, v] : variants) EXPECT_EQ(D::part_variant(k), v) << k;
  // These two predicates tell apart parts with the same variant: glass from slide within
  // door_slide, and parent_child from double within door_dbl.
  EXPECT_TRUE(D::part_is_glass("lib_gen_door_glass"));
  EXPECT_FALSE(D::part_is_glass("lib_gen_door_slide"));
  EXPECT_TRUE(D::part_is_parent_child("lib_gen_door_parent_child"));
  EXPECT_FALSE(D::part_is_parent_child("lib_gen_door_double"));
  for (const auto& k : D::DOOR_PARTS()) EXPECT_EQ(D::buildpart_opening_kind(k), "door") << k;
  for (const auto& k : D::OPENING_PARTS()) EXPECT_EQ(D::buildpart_opening_kind(k), "opening") << k;
  for (const char* k : {"window_open", "window_floor", "window_louver", "window_tilt"})
    EXPECT_EQ(D::buildpart_opening_kind(k), "window") << k;
  // An unknown key counts as a door, in line with the 单开门 record that buildpart returns for it.
  EXPECT_EQ(D::buildpart_opening_kind("nope"), "door");
}

// For windows and openings the part's record decides, even when a variant is given: window_floor
// is 2400 x 2400 with bottom 0.
TEST(LookupOpenings, DefaultSizes) {
  EXPECT_EQ(D::opening_default("window", "", "window_open"), size(1200, 1500, 900.0));
  EXPECT_EQ(D::opening_default("window", "window_slide", "window_floor"), size(2400, 2400, 0.0));
  EXPECT_EQ(D::opening_default("window", "", "window_tilt"), size(600, 600, 1500.0));
  EXPECT_EQ(D::opening_default("opening", "opening_arch", "opening_round"), size(1400, 1400, 0.0));
  EXPECT_EQ(D::opening_default("opening", "", "opening_rect"), size(900, 2200, 0.0));
  // The bottom must be stored as a floating-point number, which comparing the sizes may not
  // reveal.
  EXPECT_TRUE(D::opening_default("window", "", "window_tilt")["bottom"].is_number_float());
  // Doors go by variant, never by their record.
  for (const char* kind : {"door", "window", "opening", "anything"}) {
    EXPECT_EQ(D::opening_default(kind, "door_slide", "lib_gen_door_glass"), size(1800, 2100, 0)) << kind;
    EXPECT_EQ(D::opening_default(kind, "window", ""), size(1200, 1500, 900)) << kind;
    EXPECT_EQ(D::opening_default(kind, "unlisted", ""), size(900, 2100, 0)) << kind;
  }
  EXPECT_EQ(D::opening_default("door", "", "lib_gen_door_single"), size(900, 2100, 0));
  EXPECT_EQ(D::opening_default("door"), size(900, 2100, 0));
}

TEST(LookupOpenings, PlainWindowOrOpeningWithoutPartGetsItsKindsSize) {
  // Windows and openings of older files carry neither part nor variant.
  EXPECT_EQ(D::opening_default("window"), size(1200, 1500, 900));
  EXPECT_EQ(D::opening_default("window", "", ""), size(1200, 1500, 900));
  EXPECT_EQ(D::opening_default("opening"), size(900, 2200, 0));
  // With kind, variant and part all empty, the door size is the last resort.
  EXPECT_EQ(D::opening_default("", "", ""), size(900, 2100, 0));
  EXPECT_EQ(D::opening_default("window", "window_louver"), size(900, 1500, 900));  // a variant still decides
}

// Lets each test store just the models it needs, so an empty answer shows that a key is absent
// from the registry.
class LookupPartModel : public ::testing::Test {
 protected:
  // An empty registry, whatever the built-in library holds.
  void SetUp() override { orvu::test::empty_model_registry(); }
  void TearDown() override { D::reset_model_registry(); }
};

// There are two ways to a model key. A part such as window_open gets the lib_gen_ prefix without a
// check that the model exists, so callers must cope with a missing one. A key that already names a
// model, such as lib_gen_door_single or model_0123456789, is returned only once it is in the
// registry and is empty before that.
TEST_F(LookupPartModel, RecordModelElseLibraryKey) {
  EXPECT_EQ(D::part_model_key("window_open"), "lib_gen_window_open");  // even when the library lacks it
  EXPECT_EQ(D::part_model_key("fence_brick"), "lib_gen_fence_brick");
  EXPECT_EQ(D::part_model_key("lib_gen_door_single"), "");
  EXPECT_EQ(D::part_model_key("model_0123456789"), "");
  // The same two keys are asked for before and after storing, so the change can only come from the
  // registry. The user model is found although its category is not one of doors or windows.
  D::_store_model("lib_gen_door_single", Value{{"name", "单开门"}, {"cat", "门"}});
  D::_store_model("model_0123456789", Value{{"name", "mine"}, {"cat", "家居模型"}, {"user", true}});
  EXPECT_EQ(D::part_model_key("lib_gen_door_single"), "lib_gen_door_single");
  EXPECT_EQ(D::part_model_key("model_0123456789"), "model_0123456789");
  EXPECT_EQ(D::part_model_key("pillar"), "");  // a structural part without a model
}
