/*
 * Checks that a whole project survives being written to a dictionary, read back and cloned, and
 * that reading repairs, defaults or refuses what a stored file may hold. The plain tests work in
 * memory on a sample project or on small hand-made dictionaries. The fixture tests at the end put
 * model files on disk and follow two separate steps: from_dict reads the items, then
 * register_models enters their models in the library and reports a count and the failures. That
 * library outlives a single project, so those tests also open the same data twice.
 */
#include "models/project.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "core/data/library_fixture.h"
#include "data/model_library.h"
#include "data/user_index.h"

#include <gtest/gtest.h>

#include "support/value_keys.h"

#include <sys/stat.h>

#include <cstdint>
#include <limits>

namespace M = orvu::models;
using orvu::Value;

namespace {


// Builds an object with a single key, so that a test sees the effect of that setting alone while
// all others take their defaults.
Value with(std::string_view key, Value v) {
  Value d = Value::object();
  d[std::string(key)] = std::move(v);
  return d;
}

// Leaves out thickness, height and material, so walls made here also rely on the reader's defaults
// for those.
Value wall_d(double x1, double y1, double x2, double y2, const char* uid, Value openings = Value::array()) {
  return {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}, {"uid", uid}, {"openings", std::move(openings)}};
}

// A small two-storey project with one record of every kind.
M::Project sample() {
  // The order of the new_uid calls matters. The counter starts at 1000 and seven calls follow,
  // from the first wall (w1001) and its opening (o1002) to the upper storey's wall (w1007). Tests
  // below expect 1007, so another record with a fresh uid here changes their numbers.
  M::Project p("样板");
  auto w = std::make_shared<M::Wall>(M::Wall{.x1 = 0, .y1 = 0, .x2 = 4000, .y2 = 0, .uid = p.new_uid("w")});
  w->openings.push_back(std::make_shared<M::Opening>(
      M::Opening{.kind = "window", .s = 1000, .width = 1500, .uid = p.new_uid("o"), .bottom = 900.0}));
  p.walls().push_back(w);
  p.furnitures().push_back(std::make_shared<M::FurnitureItem>(
      M::FurnitureItem{.key = "sofa", .cx = 1200.25, .cy = 800, .rot = 90, .uid = p.new_uid("f")}));
  p.free_parts().push_back(
      std::make_shared<M::FreePart>(M::FreePart{.part = "door_single", .cx = 1, .cy = 2, .uid = p.new_uid("fp")}));
  p.texts().push_back(std::make_shared<M::TextNote>(M::TextNote{.text = "说明", .cx = 5, .cy = 6, .uid = p.new_uid("t")}));
  p.dims().push_back(
      std::make_shared<M::DimNote>(M::DimNote{.x1 = 0, .y1 = 0, .x2 = 4000, .y2 = 0, .uid = p.new_uid("d")}));
  // Room data is keyed by wall uid, so the wall needs its uid before this line.
  p.room_data()[w->uid] = {{"name", "客厅"}};
  // The new storey becomes the current one, so floor() and walls() below refer to it. Whatever
  // belongs on the ground storey has to be added before this call.
  p.add_floor();
  p.floor().h = 2800;
  p.walls().push_back(std::make_shared<M::Wall>(M::Wall{.x1 = 0, .y1 = 0, .x2 = 0, .y2 = 3000.04, .uid = p.new_uid("w")}));
  p.decor = {{"skirt_h", 100}};
  p.roof = {{"kind", "gable"}, {"pitch", 30}};
  p.diag_ignore("x1", "note");
  p.title_block["company"] = "某公司";
  return p;
}

}  // namespace

TEST(ProjectDict, WritesTwentyOneKeysInOrder) {
  M::Project p = sample();
  // Values chosen to differ once written: the height is rounded to one decimal, and a gap of zero
  // in memory comes out as 10.0.
  p.def_wall_h = 3000.04;
  p.slab_gap = 0.0;
  Value d = p.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d),
            "name,style,seq,show_labels,auto_level,wall_mat,ceil,decor,op_bottom_fmt,title_block,def_wall_h,"
            "def_wall_thick,def_base_h,slab_h,slab_kind,slab_board_w,slab_gap,roof,cur,diag_ignored,floors");
  EXPECT_EQ(d["op_bottom_fmt"], 2);
  EXPECT_EQ(d["def_wall_h"], Value(3000.0));
  EXPECT_EQ(orvu::json::dump(d["slab_gap"]), "10.0");
  EXPECT_EQ(orvu::json::dump(d["def_base_h"]), "0.0");
  // 1000 plus the seven uids handed out in sample().
  EXPECT_EQ(d["seq"], 1007);
  EXPECT_EQ(d["cur"], 1);
  EXPECT_EQ(d["floors"].size(), 2u);
  EXPECT_EQ(d["floors"][1]["walls"][0]["y2"], Value(3000.0));
}

TEST(ProjectDict, RoundTripThroughJsonTextIsStable) {
  M::Project p = sample();
  // Comparing text is strict: a reordered key or a 0 that turned into 0.0 would show up.
  const std::string text = orvu::json::dump(p.to_dict());
  M::Project back = M::Project::from_dict(orvu::json::parse(text));
  EXPECT_EQ(orvu::json::dump(back.to_dict()), text);
  // Whole numbers stay whole and floats stay floats.
  EXPECT_NE(text.find("\"x1\": 0,"), std::string::npos);
  // The sample sets no thickness, so this is the wall's default, written as a float.
  EXPECT_NE(text.find("\"thick\": 180.0,"), std::string::npos);
  EXPECT_NE(text.find("\"s\": 1000,"), std::string::npos);
  EXPECT_EQ(back.cur, 1);
  EXPECT_EQ(back.name, "样板");
  EXPECT_EQ(back._seq, 1007);
  // The counter is restored with the file, so new records cannot repeat uids already given out.
  EXPECT_EQ(back.new_uid("w"), "w1008");
}

TEST(ProjectDict, UidCounterIsKeptExactlyAndNeverWraps) {
  constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
  // One below the 64-bit maximum, so exactly one more uid can be given. A double cannot hold this
  // number exactly, so a detour through floating point would show in the dump.
  M::Project p = M::Project::from_dict(orvu::json::parse(R"({"seq": 9223372036854775806})"));
  EXPECT_EQ(orvu::json::dump(p.to_dict()["seq"]), "9223372036854775806");
  EXPECT_EQ(p.new_uid("w"), "w9223372036854775807");
  EXPECT_THROW(p.new_uid("w"), orvu::ValueError);  // not "w-9223372036854775808"
  EXPECT_EQ(p._seq, int_max);
  // A copied storey needs fresh uids: the copy is refused and nothing changes.
  p.walls().push_back(std::make_shared<M::Wall>(M::Wall{.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 0, .uid = "w1"}));
  // Passing true copies the current storey. Its wall would need a new uid, which the exhausted
  // counter cannot give.
  EXPECT_THROW(p.add_floor(true), orvu::ValueError);
  EXPECT_EQ(p.floor_count(), 1);
  EXPECT_EQ(p.walls()[0]->uid, "w1");

  // The smallest signed value is still accepted. The next one, 2^64 - 1, does not fit and must be
  // refused, not wrapped round to -1.
  EXPECT_EQ(M::Project::from_dict(orvu::json::parse(R"({"seq": -9223372036854775808})"))._seq,
            std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(M::Project::from_dict(orvu::json::parse(R"({"seq": 18446744073709551615})")), orvu::ValueError);
}

TEST(ProjectDict, EmptyAndSingleStoreyLayouts) {
  // An empty object is a valid file: it yields the default settings and one empty storey, so a
  // current storey exists.
  M::Project e = M::Project::from_dict(Value::object());
  EXPECT_EQ(e.name, "未命名方案");
  EXPECT_EQ(e.style, "cream");
  EXPECT_EQ(e._seq, 1000);
  ASSERT_EQ(e.floor_count(), 1);
  EXPECT_EQ(e._floors[0]->name, "一层");
  EXPECT_TRUE(e._floors[0]->walls.empty());
  EXPECT_EQ(e.title_block["enabled"], true);

  // Single-storey layout, with the records at the top level. Because the floors list is empty,
  // they are gathered into one storey at level 1.
  Value old = {{"walls", Value::array({wall_d(0, 0, 3000, 0, "w1")})},
               {"furnitures", {{{"key", "bed"}, {"cx", 1}, {"cy", 2}}}},
               {"room_data", {{"w1", {{"name", "卧室"}}}}},
               {"floors", Value::array()}};
  M::Project s = M::Project::from_dict(old);
  ASSERT_EQ(s.floor_count(), 1);
  EXPECT_EQ(s._floors[0]->name, "一层");
  EXPECT_EQ(s._floors[0]->level, 1);
  EXPECT_EQ(s.walls().size(), 1u);
  EXPECT_EQ(s.furnitures().size(), 1u);
  EXPECT_EQ(s.room_data()["w1"]["name"], "卧室");
  EXPECT_TRUE(s._floors[0]->_rooms_dirty);
}

TEST(ProjectDict, ClampsAndDefaultsOfSettings) {
  struct Case {
    const char* key;
    Value stored;
    double expected;
  };
  // Numbers out of range go to the nearest limit, while text that is no number gives the default.
  // slab_h is also rounded to tens, with halves going to the even ten: 125 gives 120 but 135 gives
  // 140. 44 rounds to 40 and is then raised to the minimum of 60, whereas 0 counts as unset and
  // gives 120.
  const std::vector<Case> cases = {
      {"slab_gap", 0, 0.0},           {"slab_gap", -5, 0.0},         {"slab_gap", 80, 50.0},
      {"slab_gap", "wide", 10.0},     {"slab_gap", nullptr, 10.0},   {"slab_board_w", 2000, 1200.0},
      {"slab_board_w", 100, 300.0},   {"slab_board_w", "x", 600.0},  {"slab_h", 125, 120.0},
      {"slab_h", 135, 140.0},         {"slab_h", 0, 120.0},          {"slab_h", 44, 60.0},
      {"slab_h", 1000, 300.0},        {"def_base_h", 5000, 2000.0},  {"def_base_h", "x", 0.0},
  };
  for (const auto& c : cases) {
    M::Project p = M::Project::from_dict(with(c.key, c.stored));
    // The last branch takes every key not named before it. A new setting in the table needs its
    // own branch here, or its expected value is compared with def_base_h.
    double got = std::string(c.key) == "slab_gap"       ? p.slab_gap
                 : std::string(c.key) == "slab_board_w" ? p.slab_board_w
                 : std::string(c.key) == "slab_h"       ? p.slab_h
                                                        : p.def_base_h;
    EXPECT_EQ(got, c.expected) << c.key << " " << c.stored.dump();
  }
  // The kind is trimmed and lower-cased before it is matched; an unknown or empty one becomes
  // "cast".
  EXPECT_EQ(M::Project::from_dict(with("slab_kind", " PreCast ")).slab_kind, "precast");
  EXPECT_EQ(M::Project::from_dict(with("slab_kind", "steel")).slab_kind, "cast");
  EXPECT_EQ(M::Project::from_dict(with("slab_kind", "")).slab_kind, "cast");
  EXPECT_EQ(M::Project::from_dict(with("auto_level", "")).auto_level, "standard");
  EXPECT_EQ(M::Project::from_dict(with("auto_level", "luxury")).auto_level, "luxury");
  EXPECT_TRUE(M::Project::from_dict(with("roof", false)).roof.empty());
}

TEST(ProjectDict, CurrentStoreyIndexIsClamped) {
  // With two storeys the valid indexes are 0 and 1. So 7 drops to 1, -3 rises to 0, 1.9 is cut to
  // 1, the text "1" is read as a number, and "x" falls back to 0.
  Value two = {{"floors", Value::array({Value::object(), Value::object()})}};
  for (auto [stored, expected] : std::vector<std::pair<Value, int>>{{7, 1}, {-3, 0}, {"x", 0}, {"1", 1}, {1.9, 1}}) {
    two["cur"] = stored;
    EXPECT_EQ(M::Project::from_dict(two).cur, expected) << stored.dump();
  }
}

TEST(ProjectDict, StoreysAreRenumberedInStoredOrder) {
  // Position in the list decides, not the stored level: "c" is stored with level 3 but comes first
  // and gets level 1, and "b" moves from 2 to 3.
  Value d = {{"floors", {{{"name", "c"}, {"level", 3}}, {{"name", "a"}, {"level", 1}}, {{"name", "b"}, {"level", 2}}}}};
  M::Project p = M::Project::from_dict(d);
  ASSERT_EQ(p.floor_count(), 3);
  EXPECT_EQ(p._floors[0]->name, "c");
  EXPECT_EQ(p._floors[0]->level, 1);
  EXPECT_EQ(p._floors[2]->level, 3);
}

TEST(ProjectDict, OlderFilesMigrateOpeningBottomsOnce) {
  // Both bottoms are values that the migration replaces, so it is visible whether it ran: the door
  // goes from 300 to 0 and the window from 0 to 900.
  Value ops = {{{"kind", "door"}, {"s", 0}, {"width", 900}, {"bottom", 300}},
               {{"kind", "window"}, {"s", 0}, {"width", 900}, {"bottom", 0}}};
  Value d = {{"floors", {{{"walls", Value::array({wall_d(0, 0, 5000, 0, "w1", ops)})}}}}};
  M::Project old = M::Project::from_dict(d);
  EXPECT_EQ(old.walls()[0]->openings[0]->bottom, 0.0);
  EXPECT_EQ(old.walls()[0]->openings[1]->bottom, 900.0);
  // Format 2 marks bottoms as already migrated. Without this mark, each reopening would reset a
  // door that was deliberately raised to 300.
  d["op_bottom_fmt"] = 2;
  M::Project cur = M::Project::from_dict(d);
  EXPECT_EQ(cur.walls()[0]->openings[0]->bottom, 300.0);
  EXPECT_EQ(cur.walls()[0]->openings[1]->bottom, 0.0);
  // An unreadable format number counts as old, so the migration runs.
  d["op_bottom_fmt"] = "bad";
  EXPECT_EQ(M::Project::from_dict(d).walls()[0]->openings[0]->bottom, 0.0);
}

TEST(ProjectDict, TitleBlockAndIgnoreListAreNormalised) {
  // Covers each kind of repair: null becomes empty text, the number 12 becomes "12", the unknown
  // key is dropped, and missing keys are filled in so that the full set comes out in fixed order.
  // Ignore notes are turned into text too.
  Value d = {{"title_block", {{"company", nullptr}, {"designer", "张三"}, {"no", 12}, {"extra", "x"}}},
             {"diag_ignored", {{"5", 7}, {"w1", "ok"}}}};
  M::Project p = M::Project::from_dict(d);
  EXPECT_EQ(orvu::testing::joined_keys(p.title_block), "enabled,company,contact,designer,checker,approver,proofreader,name,no,scale,date");
  EXPECT_EQ(p.title_block["enabled"], true);
  EXPECT_EQ(p.title_block["company"], "");
  EXPECT_EQ(p.title_block["designer"], "张三");
  EXPECT_EQ(p.title_block["no"], "12");
  EXPECT_EQ(p.diag_ignored["5"], "7");
  EXPECT_TRUE(p.diag_is_ignored("w1"));
}

TEST(ProjectDict, MalformedFilesFailWithAClearMessage) {
  // Each entry is wrong in one place, from the root down to a single wall. Some settings are
  // strict where others are lenient: def_wall_h as text is refused, while slab_gap as text falls
  // back to its default.
  const std::vector<Value> bad = {
      Value::array(),
      with("decor", Value::array()),
      with("decor", nullptr),
      with("floors", "one"),
      with("floors", Value::array({5})),
      with("floors", Value::array({{{"walls", Value::array({{{"x1", 0}}})}}})),
      with("floors", Value::array({{{"room_data", {{"k", 1}}}}})),
      with("floors", Value::array({{{"h", "tall"}}})),
      with("walls", Value::object()),
      with("def_wall_h", "3000"),
      with("seq", "1000"),
      with("seq", 10.5),
      with("name", 5),
      with("title_block", "x"),
      with("roof", Value::array({1})),
  };
  for (const Value& d : bad) {
    // A plain throw check would not do, because the message must also carry the project-level
    // prefix, even when the error arises deep inside a storey. Reaching the line after the call
    // means the bad file was accepted, and its content is printed.
    try {
      M::Project::from_dict(d);
      ADD_FAILURE() << d.dump();
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("项目数据有误"), std::string::npos) << e.what();
    }
  }
}

TEST(ProjectDict, CloneSharesNothing) {
  M::Project p = sample();
  // The clone holds the rounded 4000.0, which also shows that it was not made by sharing the wall.
  p.floor_at(0).walls[0]->x2 = 4000.04;
  M::Project c = p.clone();
  ASSERT_EQ(c.floor_count(), 2);
  EXPECT_EQ(c.cur, 1);
  const M::Wall& cw = *c.floor_at(0).walls[0];
  EXPECT_EQ(cw.x2, 4000.0);
  EXPECT_EQ(cw.openings.size(), 1u);
  EXPECT_EQ(c.floor_at(0).furnitures.size(), 1u);
  EXPECT_EQ(c.floor_at(0).texts[0]->text, "说明");
  // Edits the copy both inside a wall and inside a JSON setting, since either could still be
  // shared with the source.
  c.floor_at(0).walls[0]->x1 = 99;
  c.decor["skirt_h"] = 5;
  EXPECT_EQ(p.floor_at(0).walls[0]->x1, 0);
  EXPECT_EQ(p.decor["skirt_h"], 100);
}

// Imported models named by a project file are registered only when a file is
// opened, only regular local model files are ever handed on, and every failure
// is reported.
class ProjectModels : public LibraryTest {};

TEST_F(ProjectModels, OpeningRegistersUsableModelsOnly) {
  const std::string plain = write("m/chair.obj", "v 0 0 0\n");
  const std::string gate = write("m/gate.glb", "glb");
  const std::string text = write("m/notes.txt", "x");
  // The name ends like a model's, but this is a named pipe. Opening one to read can block until
  // something writes to it, so the kind of file has to be checked and not just the ending. The
  // folder exists already because of the writes above.
  const std::string fifo = root() + "/m/pipe.obj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // All items carry the same key, "model_x", so only the path can tell their models apart.
  auto item = [](const std::string& model, Value attrs = Value::object()) {
    return Value{{"key", "model_x"}, {"cx", 0}, {"cy", 0}, {"model", model}, {"attrs", std::move(attrs)}};
  };
  // Seven items, two of them usable. The others fail for different reasons: wrong file type, not a
  // regular file, a relative path, a network path and a missing file.
  Value d = {{"furnitures", Value::array({item(plain), item(gate, {{"gate_wall", true}}), item(text), item(fifo),
                                          item("relative/chair.obj"), item("//server/share/a.obj"),
                                          item(root() + "/m/missing.obj")})}};

  // An undo snapshot is read without touching the model library.
  M::Project snapshot = M::Project::from_dict(d);
  EXPECT_FALSE(orvu::data::is_model(orvu::data::model_key(plain)));

  M::Project opened = M::Project::from_dict(d);
  const M::Project::ModelRegistration reg = opened.register_models();
  EXPECT_EQ(reg.count, 2);
  // Every item that could not be registered says why, once.
  ASSERT_EQ(reg.failures.size(), 5u);
  const std::string named[] = {text, fifo, "relative/chair.obj", "//server/share/a.obj", root() + "/m/missing.obj"};
  // Failures are expected in the order of the items, so each message is matched with the path at
  // the same index.
  for (size_t i = 0; i < reg.failures.size(); ++i) {
    EXPECT_TRUE(reg.failures[i].starts_with("无法登记模型")) << reg.failures[i];
    EXPECT_NE(reg.failures[i].find(named[i]), std::string::npos) << reg.failures[i];
  }
  EXPECT_EQ(opened.furnitures().size(), 7u);
  auto rec = orvu::data::model_record(orvu::data::model_key(plain));
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)["cat"], orvu::data::MODEL_CAT);
  auto g = orvu::data::model_record(orvu::data::model_key(gate));
  ASSERT_TRUE(g);
  // The gate_wall attribute on the item, not the file itself, puts this model in the gate
  // category.
  EXPECT_EQ((*g)["cat"], "大门");
  EXPECT_FALSE(orvu::data::is_model(orvu::data::model_key(text)));
  EXPECT_FALSE(orvu::data::is_model(orvu::data::model_key(fifo)));
  EXPECT_EQ(orvu::data::models().size(), 2u);
  // Known models with the right category are left alone.
  EXPECT_EQ(opened.register_models().count, 0);
}

TEST_F(ProjectModels, AFailedIndexWriteIsReported) {
  const std::string chair = write("m/chair.obj", "v 0 0 0\n");
  const std::string lamp = write("m/lamp.obj", "v 0 0 0\n");
  // A folder where the index file should go: the index cannot be written.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(orvu::data::USER_MODEL_INDEX())));
  // The second item is mounted on the ceiling, so the lamp path is exercised along with the plain
  // one.
  Value d = {{"furnitures", {{{"key", "model_x"}, {"cx", 0}, {"cy", 0}, {"model", chair}},
                             {{"key", "model_x"}, {"cx", 0}, {"cy", 0}, {"model", lamp}, {"mount", "ceil"}}}}};
  const M::Project::ModelRegistration reg = M::Project::from_dict(d).register_models();
  // Both models are known for this session; the one index failure is said once.
  EXPECT_EQ(reg.count, 2);
  EXPECT_TRUE(orvu::data::is_model(orvu::data::model_key(chair)));
  EXPECT_TRUE(orvu::data::is_model(orvu::data::model_key(lamp)));
  // Two models but one message: the write failure concerns the index as a whole and is not
  // repeated for each model.
  ASSERT_EQ(reg.failures.size(), 1u);
  EXPECT_TRUE(reg.failures[0].starts_with("无法保存用户模型索引")) << reg.failures[0];
}

TEST_F(ProjectModels, LampItemsGiveTheirModelALampRecord) {
  const std::string path = write("m/lamp.obj", "v 0 0 0\n");
  // The model is first registered as an ordinary one, with its size given and no lamp record, so
  // that opening the project has something to correct.
  orvu::data::ModelOverrides size;
  size.w = size.d = size.h = 300.0;
  const std::string key = orvu::data::register_model(path, orvu::data::MODEL_CAT, Value(), size);
  ASSERT_TRUE((*orvu::data::model_record(key))["lamp"].is_null());
  // This item uses the model's real key. Its ceiling mount moves the record to the lamp category,
  // and its z of 400 becomes the hanging length.
  Value d = {{"furnitures", {{{"key", key}, {"cx", 0}, {"cy", 0}, {"model", path}, {"mount", "ceil"}, {"z", 400}}}}};
  EXPECT_EQ(M::Project::from_dict(d).register_models().failures, std::vector<std::string>{});
  const Value& rec = *orvu::data::model_record(key);
  EXPECT_EQ(rec["cat"], "灯具");
  ASSERT_TRUE(rec["lamp"].is_object());
  EXPECT_EQ(rec["lamp"]["mount"], "ceil");
  EXPECT_EQ(rec["lamp"]["hang"], 400.0);
  // Now right: opening again changes nothing.
  EXPECT_EQ(M::Project::from_dict(d).register_models().count, 0);
}
