/*
 * Checks lamp records from two sources: the fixed lamp table, and registered models in the
 * category "灯具", which are turned into lamp records on lookup. `lamp()` returns a null pointer for
 * anything else, while `default_mount()` answers "floor". Records built from models are cached
 * until the model is stored again, and the listings put table lamps ahead of library ones.
 */
#include "data/lamps.h"

#include "base/errors.h"

#include "data/model_library.h"
#include "library_fixture.h"

namespace D = orvu::data;
using orvu::Value;

TEST(Lamps, TableRowsAndFallbacks) {
  ASSERT_EQ(D::LAMPS().size(), 35u);
  ASSERT_EQ(D::LAMP_MODEL_META().size(), 20u);
  const D::RecordPtr mirror = D::lamp("lamp_wall_mirror");
  ASSERT_TRUE(mirror);
  // Table lamps are handed out as pointers to the stored row, not as copies.
  EXPECT_EQ(mirror.get(), &D::LAMPS()["lamp_wall_mirror"]);
  EXPECT_EQ((*mirror)["mount"], "wall");
  EXPECT_EQ((*mirror)["z"], 1950);
  EXPECT_EQ(D::default_mount("lamp_wall_mirror"), "wall");
  EXPECT_FALSE(D::lamp("nope"));
  EXPECT_FALSE(D::is_lamp("nope"));
  EXPECT_EQ(D::default_mount("nope"), "floor");
  std::vector<std::string> fields;
  for (const auto& [k, v] : D::LAMPS()["lamp_down_round"].items()) fields.push_back(k);
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "cat", "kind", "mount", "hang", "lip", "w", "d", "h",
                                              "color", "accent", "glow", "ke", "watt", "cct", "lum"}));
  for (const auto& [k, r] : D::LAMPS().items()) {
    // Comparing two booleans for inequality means exactly one is true: a table row has either a
    // hanging length or a height, never both or neither.
    EXPECT_NE(r.contains("hang"), r.contains("z")) << k;
    // The mount is held both in the row and in the table by category, so a change to one must be
    // made in the other.
    EXPECT_EQ(D::LAMP_SUB_MOUNT()[r["cat"].get<std::string>()], r["mount"]) << k;
  }
}

// The category decides the mount and which height field is written: ceiling lamps get hang 350,
// floor lamps z 0, and wall lamps neither unless a height is passed. An unknown category is
// treated as a pendant lamp.
TEST(Lamps, MakeLampMeta) {
  const Value fan = D::make_lamp_meta("吊扇灯");
  EXPECT_EQ(fan, (Value{{"cat", "吊扇灯"},
                        {"mount", "ceil"},
                        {"glow", "#FFE7BE"},
                        {"ke", 0.55},
                        {"watt", 12},
                        {"cct", 2700},
                        {"lum", 70},
                        {"hang", 350.0}}));
  const Value floor = D::make_lamp_meta("落地灯");
  EXPECT_EQ(floor["z"], 0.0);
  EXPECT_FALSE(floor.contains("hang"));
  const Value wall = D::make_lamp_meta("壁灯");
  EXPECT_FALSE(wall.contains("hang"));
  EXPECT_FALSE(wall.contains("z"));
  const Value other = D::make_lamp_meta("霓虹灯");
  EXPECT_EQ(other["cat"], "吊灯");
  EXPECT_EQ(other["mount"], "ceil");
  EXPECT_EQ(other["hang"], 350.0);
  // The last argument becomes z for a wall lamp. Numeric text is accepted, but other text or an
  // array raises an error.
  EXPECT_EQ(D::make_lamp_meta("壁灯", "#FFFFFF", "0.7", 120, "1800")["z"], 1800.0);
  EXPECT_THROW(D::make_lamp_meta("吊灯", "#FFFFFF", "亮"), orvu::ValueError);
  EXPECT_THROW(D::make_lamp_meta("吊灯", "#FFFFFF", 0.5, Value::array()), orvu::ValueError);
}

class LampModelTest : public LibraryTest {
 protected:
  // The base `SetUp` has to run first because it redirects the paths and empties the registry. The
  // mesh and the index must be on disk before the load, which registers each entry under its key
  // with "lib_" in front. Only the first entry gives sizes, so the others exercise the fallbacks.
  void SetUp() override {
    LibraryTest::SetUp();
    write("assets/models/m.obj", "v 0 0 0\n");
    write("assets/models/index.json", R"({
      "gen_lamp_post_globe": {"file": "m.obj", "name": "球形路灯", "cat": "灯具", "w": 300, "d": 300, "h": 3200},
      "plain_lamp": {"file": "m.obj", "cat": "灯具"},
      "wall_lamp": {"file": "m.obj", "cat": "灯具"},
      "sofa": {"file": "m.obj", "cat": "沙发"}})");
    D::load_builtin_models();
  }
};

TEST_F(LampModelTest, LibraryLampModelsBecomeLamps) {
  const D::RecordPtr globe = D::lamp("lib_gen_lamp_post_globe");
  ASSERT_TRUE(globe);
  const Value& g = *globe;
  EXPECT_EQ(g["name"], "球形路灯");
  // The broad model category is replaced by a lamp category. Unlike table rows, a record made from
  // a model can carry both z and hang.
  EXPECT_EQ(g["cat"], "路灯");
  EXPECT_EQ(g["mount"], "floor");
  EXPECT_EQ(g["z"], 0.0);
  EXPECT_EQ(g["hang"], 0.0);
  EXPECT_EQ(g["watt"], 10);
  EXPECT_EQ(g["cct"], 3000);
  EXPECT_EQ(g["lum"], 70);
  EXPECT_EQ(g["ke"], 0.62);
  EXPECT_EQ(g["kind"], "model");
  EXPECT_EQ(g["model"], true);
  EXPECT_EQ(g["h"], 3200.0);
  EXPECT_EQ(g.size(), 18u);
  EXPECT_EQ(D::lamp("lib_gen_lamp_post_globe").get(), globe.get());  // cached

  // The pointer returned here is a temporary, so the reference relies on the cache still holding
  // the record. Storing the model again before the last use would take that support away.
  const Value& plain = *D::lamp("lib_plain_lamp");
  EXPECT_EQ(plain["cat"], "吊灯");
  EXPECT_EQ(plain["mount"], "ceil");
  EXPECT_EQ(plain["w"], 600.0);
  EXPECT_EQ(plain["glow"], "#FFE7BE");
  EXPECT_EQ(plain["ke"], 0.5);
  // Without a name in the index, the index key is used, without the "lib_" prefix.
  EXPECT_EQ(plain["name"], "plain_lamp");

  EXPECT_FALSE(D::lamp("lib_sofa"));
  EXPECT_EQ(D::default_mount("lib_sofa"), "floor");
}

TEST_F(LampModelTest, OwnMetadataOverridesAndReRegistrationDropsTheCache) {
  // Takes a copy, so the edit below reaches the registry only through `_store_model`, which is
  // also what drops the cached lamp.
  Value rec = *D::model_record("lib_wall_lamp");
  const D::RecordPtr before = D::lamp("lib_wall_lamp");
  EXPECT_EQ((*before)["mount"], "ceil");
  rec["lamp"] = Value{{"mount", "wall"}, {"z", 1600}};
  D::_store_model("lib_wall_lamp", rec);
  const D::RecordPtr after = D::lamp("lib_wall_lamp");
  EXPECT_EQ((*after)["mount"], "wall");
  EXPECT_EQ((*after)["z"], 1600.0);
  EXPECT_EQ((*before)["mount"], "ceil");  // a reader's record stays valid
}

TEST_F(LampModelTest, ListingsPutTheTableFirstAndLeaveUserLampsOut) {
  D::_store_model("model_userlamp0", Value{{"name", "我的灯"}, {"cat", "灯具"}, {"user", true}});
  const D::Listing items = D::lamp_items();
  // The 35 table rows plus the three library lamps. The sofa is no lamp, and the user's lamp is
  // left out although `is_lamp` accepts it.
  ASSERT_EQ(items.size(), 38u);
  EXPECT_EQ(items[0].first, "lamp_ceil_round");
  EXPECT_EQ(items[35].first, "lib_gen_lamp_post_globe");
  EXPECT_TRUE(D::is_lamp("model_userlamp0"));
  const D::Listing posts = D::lamps_by_cat("路灯");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].first, "lib_gen_lamp_post_globe");
  // Lamps are listed by lamp category, so the broad library category matches none.
  EXPECT_TRUE(D::lamps_by_cat("灯具").empty());
  EXPECT_EQ(D::lamps_by_cat("壁灯").size(), 5u);
}
