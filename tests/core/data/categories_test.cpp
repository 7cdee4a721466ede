/*
 * Checks how registered models are grouped into categories and how a furniture key resolves to a
 * record, dimensions, mounting height and fit. The fixture tests start from an empty registry, and
 * those that need data put hand-made records into it with `_store_model` before querying. Tests
 * that look up pillars or lamps also call `load_builtin_models`, which leaves records stored
 * earlier in place. The plain `TEST` cases only query fixed tables and need no registry.
 */
#include "data/categories.h"

#include "base/errors.h"

#include "data/furniture.h"
#include "data/user_index.h"
#include "library_fixture.h"

namespace D = orvu::data;
using orvu::Value;

namespace {

// Stores straight into the registry, with the key doubling as the name. Exactly one of the flags
// "user" and "builtin" is set, which decides whether the category listings see the model.
void add(const std::string& key, const std::string& cat, bool user = false) {
  Value r = {{"name", key}, {"cat", cat}, {"w", 500.0}, {"d", 400.0}, {"h", 300.0}};
  r[user ? "user" : "builtin"] = true;
  D::_store_model(key, r);
}

using D::keys_of;

}  // namespace

class CategoriesTest : public LibraryTest {};

TEST_F(CategoriesTest, EmptyRegistry) {
  EXPECT_TRUE(D::model_cats().empty());
  EXPECT_TRUE(D::models_by_cat("沙发").empty());
}

// Four tables come before three bookcases and three chairs; the tie at three is settled by code
// point, U+4E66 before U+6905. The TV wall leads with a single model because it is a favourite.
// Lamps, doors, stairs, gates, garden plants and user models do not appear in the default list.
TEST_F(CategoriesTest, CountsThenCodePointOrderWithTheTwoFavouritesFirst) {
  for (int i = 0; i < 3; ++i) add("lib_b" + std::to_string(i), "椅子");  // U+6905
  for (int i = 0; i < 3; ++i) add("lib_a" + std::to_string(i), "书柜");  // U+4E66
  for (int i = 0; i < 4; ++i) add("lib_c" + std::to_string(i), "餐桌");
  add("lib_tv", "电视墙");
  add("lib_lamp", "灯具");
  add("lib_door", "门");
  add("lib_stair", "楼梯");
  add("lib_gate", "大门");
  add("lib_plant", "庭院绿植");
  add("model_u", "新类别", true);
  add("lib_nocat", "x");
  // Storing under the same key replaces the record, so the category "x" vanishes and the model,
  // now without a category, is counted under "其他".
  D::_store_model("lib_nocat", Value{{"name", "无类别"}});
  EXPECT_EQ(D::model_cats(), (D::Texts{"电视墙", "餐桌", "书柜", "椅子", "其他"}));
  add("lib_home", D::MODEL_CAT);
  EXPECT_EQ(D::model_cats().front(), "家居模型");
  EXPECT_EQ(D::model_cats()[1], "电视墙");
  // An explicit list limits the result to those categories. It can bring in garden plants, which
  // the default list leaves out, but lamps stay out even when asked for.
  EXPECT_EQ(D::model_cats(D::Texts{"庭院绿植"}), D::Texts{"庭院绿植"});
  EXPECT_EQ(D::model_cats(D::Texts{"灯具", "椅子"}), D::Texts{"椅子"});
  EXPECT_TRUE(D::models_by_cat("新类别").empty());
  EXPECT_TRUE(D::models_by_cat("灯具").empty());
  EXPECT_TRUE(D::models_by_cat("门").empty());
  EXPECT_EQ(keys_of(D::models_by_cat("椅子")), (D::Texts{"lib_b0", "lib_b1", "lib_b2"}));
}

// A missing or ordinary category falls into the home group, while gates and building parts share
// the building group. Garden plants keep their own name as the group.
TEST(Categories, UserGroupsAndWallHeights) {
  EXPECT_EQ(D::user_group(Value::object()), "家居模型");
  EXPECT_EQ(D::user_group(Value{{"cat", "大门"}}), "建筑模型");
  EXPECT_EQ(D::user_group(Value{{"cat", "建筑构件"}}), "建筑模型");
  EXPECT_EQ(D::user_group(Value{{"cat", "灯具"}}), "灯具模型");
  EXPECT_EQ(D::user_group(Value{{"cat", "庭院绿植"}}), "庭院绿植");
  EXPECT_EQ(D::user_group(Value{{"cat", "沙发"}}), "家居模型");
  EXPECT_EQ(D::WALL_HANG_Z().size(), 47u);
  EXPECT_EQ(D::default_z("lib_gen_switch_2"), 1257.0);
  EXPECT_EQ(D::default_z("lib_gen_ac_duct"), 2700.0);
  // Keys without a listed hanging height, user models included, stand on the floor at 0.
  EXPECT_EQ(D::default_z("lib_sofa"), 0.0);
  EXPECT_EQ(D::default_z("model_0123456789"), 0.0);
}

class FurnitureTest : public LibraryTest {};

TEST_F(FurnitureTest, LookupOrderAndDefault) {
  D::load_builtin_models();
  // Empty, unknown and non-furniture keys give the same placeholder record rather than a null
  // pointer, so the result can be dereferenced directly.
  for (const char* k : {"", "nowhere", "opening_rect"}) {
    const Value& r = *D::furniture(k);
    EXPECT_EQ(r["name"], "未知模型") << k;
    EXPECT_EQ(r["cat"], "其他");
    EXPECT_EQ(D::default_dims(k), (D::Dims{600.0, 600.0, 600.0}));
  }
  EXPECT_EQ((*D::furniture("pillar"))["name"], "方柱");
  EXPECT_EQ((*D::furniture("lamp_floor_1"))["name"], "落地灯");
  // An empty registry record falls through to the part table, then the lamp table.
  D::_store_model("pillar", Value::object());
  D::_store_model("lamp_pend_1", Value::object());
  EXPECT_EQ((*D::furniture("pillar"))["name"], "方柱");
  EXPECT_EQ((*D::furniture("lamp_pend_1"))["name"], "单头吊灯");
  // Once the registry record has content it wins over the part table's pillar.
  D::_store_model("pillar", Value{{"name", "柱模型"}, {"cat", "构件"}, {"w", 1}, {"d", 2}, {"h", 3}});
  EXPECT_EQ((*D::furniture("pillar"))["name"], "柱模型");
}

TEST_F(FurnitureTest, DimsOfItems) {
  D::_store_model("lib_noh", Value{{"name", "x"}, {"w", 800.0}, {"d", 400}});
  D::load_builtin_models();
  // A width of 0 counts as given and is kept. Depth comes from the record, and the height, which
  // neither has, becomes 700.
  EXPECT_EQ(D::dims_of(Value{{"key", "lib_noh"}, {"w", 0}}), (D::Dims{0.0, 400.0, 700.0}));
  // A null width counts as not given and falls back to the record's 800, while the numeric text
  // "250" is converted.
  EXPECT_EQ(D::dims_of(Value{{"key", "lib_noh"}, {"w", Value()}, {"h", "250"}}),
            (D::Dims{800.0, 400.0, 250.0}));
  EXPECT_EQ(D::dims_of(Value{{"key", "pillar"}}), (D::Dims{240.0, 240.0, 2700.0}));
  EXPECT_EQ(D::dims_of(Value::object()), (D::Dims{600.0, 600.0, 600.0}));
  EXPECT_EQ(D::default_dims("lib_noh"), (D::Dims{800.0, 400.0, 700.0}));
  // A value that is present but not a number raises an error instead of falling back to the
  // record.
  EXPECT_THROW(D::dims_of(Value{{"key", "pillar"}, {"w", "宽"}}), orvu::ValueError);
  EXPECT_THROW(D::dims_of(Value{{"key", "pillar"}, {"d", Value::array()}}), orvu::ValueError);
  D::_store_model("lib_now", Value{{"name", "x"}, {"d", 400}});
  EXPECT_THROW(D::default_dims("lib_now"), orvu::ValueError);
}

// Being found by `furniture()` is not enough: the pillar and the pendant lamp resolve there, yet
// neither may be picked.
TEST_F(FurnitureTest, Pickable) {
  const std::string p = write("mine/c.obj", "v 0 0 0\n");
  D::load_builtin_models();
  add("lib_lamp", "灯具");
  add("lib_door", "门");
  add("lib_sofa", "沙发");
  D::ModelOverrides more;
  more.w = more.d = more.h = 100.0;
  more.persist = false;
  const std::string user = D::register_model(p, D::MODEL_CAT, Value(), more);
  EXPECT_FALSE(D::pickable("lib_lamp"));
  EXPECT_FALSE(D::pickable("lib_door"));
  EXPECT_FALSE(D::pickable("pillar"));
  EXPECT_FALSE(D::pickable("lamp_pend_1"));
  EXPECT_FALSE(D::pickable("nowhere"));
  EXPECT_TRUE(D::pickable("lib_sofa"));
  EXPECT_TRUE(D::pickable(user));
}

// The item's own fit comes first, then the record passed in, then the record found by key. Empty
// text and false count as unset, so the search moves on; if nothing is found the result is empty
// text.
TEST_F(FurnitureTest, ItemFit) {
  D::_store_model("lib_f", Value{{"name", "x"}, {"w", 1}, {"d", 1}, {"fit", "wall"}});
  D::load_builtin_models();
  const D::RecordPtr other = std::make_shared<const Value>(Value{{"fit", "ceiling"}});
  EXPECT_EQ(D::item_fit(Value{{"key", "lib_f"}, {"fit", "floor"}}, other), "floor");
  EXPECT_EQ(D::item_fit(Value{{"key", "lib_f"}, {"fit", ""}}, other), "ceiling");
  EXPECT_EQ(D::item_fit(Value{{"key", "lib_f"}, {"fit", false}}), "wall");
  EXPECT_EQ(D::item_fit(Value{{"key", "pillar"}}), "");
  EXPECT_EQ(D::item_fit(Value::object()), "");
}

TEST(Furniture, SizeFields) {
  // Stops the test on a wrong size, because the lines below index the list by fixed position.
  ASSERT_EQ(D::FURN_SIZE_FIELDS().size(), 3u);
  EXPECT_STREQ(D::FURN_SIZE_FIELDS()[2].label, "高度");
  EXPECT_EQ(D::FURN_SIZE_FIELDS()[2].lower, 20);
  EXPECT_EQ(D::FURN_SIZE_FIELDS()[0].upper, 6000);
}
