/*
 * Follows an imported model from register_model into the registry and the user index, and back
 * through load_user_models. Registration checks the file, takes sizes from the overrides or the
 * measure hook, stores the record and, unless persist is off, writes the index. Hook, registry and
 * index file are shared state, so tests set the hook before registering and write an index before
 * the first load. Failures are split: a bad file throws and registers nothing, while a failed
 * index write throws but leaves the model registered.
 */
#include "data/user_index.h"

#include "base/json_text.h"
#include "library_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace D = orvu::data;
using orvu::Value;

namespace {

// Gives all three sizes, so registering needs no measuring.
D::ModelOverrides sized(double w, double d, double h) {
  D::ModelOverrides m;
  m.w = w;
  m.d = d;
  m.h = h;
  return m;
}

}  // namespace

// Adds shortcuts for making a small model file, whose full path is returned, and for reading the
// index as raw text.
class UserIndexTest : public LibraryTest {
 protected:
  std::string model(const std::string& name) { return write("mine/" + name, "v 0 0 0\n"); }
  std::string index_text() { return read(D::USER_MODEL_INDEX()); }
};

TEST_F(UserIndexTest, RegisteringBuildsTheRecordAndWritesTheIndex) {
  const std::string p = model("Sofa.Big.obj");
  // The index keeps one decimal: 900.04 is written as 900.0 and 612.46 as 612.5.
  const std::string key = D::register_model(p, "沙发", Value(), sized(1800, 900.04, 612.46));
  const Value& r = *D::model_record(key);
  std::vector<std::string> fields;
  for (const auto& [k, v] : r.items()) fields.push_back(k);
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "cat", "w", "d", "h", "color", "accent", "kind", "path",
                                              "user", "yaw", "lamp"}));
  // Just the last suffix is cut off, so a dot inside the name survives.
  EXPECT_EQ(r["name"], "Sofa.Big");
  EXPECT_TRUE(r["w"].is_number_float());
  // The record holds a null lamp, while the index text below leaves the member out.
  EXPECT_TRUE(r["lamp"].is_null());
  // Compared byte for byte, which fixes the indent of one space, the member order, unescaped
  // Chinese text and the ".0" of whole floats.
  EXPECT_EQ(index_text(),
            "{\n \"" + key + "\": {\n  \"name\": \"Sofa.Big\",\n  \"file\": \"" + p +
                "\",\n  \"cat\": \"沙发\",\n  \"w\": 1800.0,\n  \"d\": 900.0,\n  \"h\": 612.5\n }\n}");
}

TEST_F(UserIndexTest, WrittenSizesRoundHalfEvenAndOptionalMembersAppearOnlyWhenSet) {
  // 0.25 is an exact tie and goes to the even 0.2. The double nearest 0.35 lies slightly below it,
  // so it becomes 0.3 and not 0.4.
  D::ModelOverrides a = sized(0.25, 0.0, 0.35);
  // Registering writes nothing here; the explicit save below produces the file that is read back.
  a.persist = false;
  a.yaw = 90.0;
  D::register_model(model("a.obj"), D::MODEL_CAT, Value{{"cat", "吊灯"}, {"mount", "ceil"}}, a);
  D::_save_user_models();
  const Value idx = orvu::json::parse(index_text());
  const Value& e = idx.begin().value();
  EXPECT_EQ(e["w"], 0.2);
  EXPECT_EQ(e["d"], 600.0);  // a zero size is written as 600
  EXPECT_EQ(e["h"], 0.3);
  EXPECT_EQ(e["yaw"], 90.0);
  EXPECT_EQ(e["lamp"], (Value{{"cat", "吊灯"}, {"mount", "ceil"}}));
}

// glTF's front is +Z, the library's -Z: an imported glTF model turns half
// round unless the import names its own turn.
TEST_F(UserIndexTest, GltfModelsTurnToFaceTheRoom) {
  const struct {
    std::string name;
    std::optional<double> yaw;
    // The suffix is compared without regard to case, so GLTF turns as well, and the given yaw of
    // 30 replaces the 180 instead of adding to it.
    double want;
  } cases[] = {{"a.glb", {}, 180.0}, {"b.GLTF", {}, 180.0}, {"c.obj", {}, 0.0}, {"d.glb", 30.0, 30.0}};
  for (const auto& c : cases) {
    D::ModelOverrides m = sized(1, 1, 1);
    m.yaw = c.yaw;
    const Value& r = *D::model_record(D::register_model(model(c.name), D::MODEL_CAT, Value(), m));
    EXPECT_EQ(r["yaw"], c.want) << c.name;
  }
}

TEST_F(UserIndexTest, EmptyIndexIsAnEmptyObject) {
  D::_save_user_models();
  EXPECT_EQ(index_text(), "{}");
}

TEST_F(UserIndexTest, RegisteringTheSameFileAgain) {
  const std::string p = model("chair.obj");
  const std::string key = D::register_model(p, "椅子", Value(), sized(500, 500, 800));
  const std::string before = index_text();
  // The index is removed so that its return would betray a write.
  QFile::remove(QString::fromStdString(D::USER_MODEL_INDEX()));
  // Default category and no lamp metadata: nothing changes, nothing is written.
  EXPECT_EQ(D::register_model(p), key);
  EXPECT_EQ((*D::model_record(key))["cat"], "椅子");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(D::USER_MODEL_INDEX())));

  const Value meta = {{"cat", "吊灯"}, {"mount", "ceil"}};
  // A new category or lamp updates the existing record under the same key; the sizes stay at 500.
  EXPECT_EQ(D::register_model(p, "灯具", meta), key);
  EXPECT_EQ((*D::model_record(key))["cat"], "灯具");
  EXPECT_EQ((*D::model_record(key))["lamp"], meta);
  EXPECT_EQ((*D::model_record(key))["w"], 500.0);
  // Naming a category without lamp data clears the lamp again.
  EXPECT_EQ(D::register_model(p, "椅子"), key);
  EXPECT_TRUE((*D::model_record(key))["lamp"].is_null());
  // Back in its first state the index matches the earlier text exactly, so no trace of the lamp
  // remains.
  EXPECT_EQ(index_text(), before);
  EXPECT_EQ(D::models().size(), 1u);
}

TEST_F(UserIndexTest, MeasuredSizesAreRoundedAndKeptAboveTheLeast) {
  struct Case {
    std::optional<double> w, d, h;
    D::MeshSize measured;
    double ew, ed, eh;
  };
  // Measured sizes go to the nearest whole number with ties to even: 612.5 gives 612, 613.5 gives
  // 614. Width and depth are then raised to at least 200 and height to at least 100, so 99.4 ends
  // as 100. A given size is kept, and a given 0 counts as not given, which yields 450 in the last
  // case.
  const std::vector<Case> cases = {
      {{}, {}, {}, {612.5, 613.5, 99.4}, 612.0, 614.0, 100.0},
      {{}, {}, {}, {10, 20, 30}, 200.0, 200.0, 100.0},
      {1000.0, {}, {}, {612.5, 300, 400}, 1000.0, 300.0, 400.0},
      {0.0, 700.0, {}, {450, 300, 400}, 450.0, 700.0, 400.0},
  };
  int n = 0;
  for (const auto& c : cases) {
    int calls = 0;
    // The counter shows that one reading serves all missing sizes.
    D::set_measure_hook([&](const std::string&) {
      ++calls;
      return std::optional<D::MeshSize>(c.measured);
    });
    D::ModelOverrides m;
    m.w = c.w;
    m.d = c.d;
    m.h = c.h;
    m.persist = false;
    // Each case uses a new file name, because a path that is already registered keeps the sizes of
    // its record.
    const Value& r =
        *D::model_record(D::register_model(model("m" + std::to_string(n++) + ".obj"), "x", {}, m));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r["w"], c.ew);
    EXPECT_EQ(r["d"], c.ed);
    EXPECT_EQ(r["h"], c.eh);
  }
  // All three given: the file is not read.
  D::set_measure_hook([](const std::string&) -> std::optional<D::MeshSize> { throw orvu::ValueError("读"); });
  // The hook throws when called, so getting through proves that it was not.
  EXPECT_NO_THROW(D::register_model(model("given.obj"), "x", {}, sized(1, 2, 3)));
}

TEST_F(UserIndexTest, UnmeasurableFileRegistersNothing) {
  D::set_measure_hook([](const std::string&) -> std::optional<D::MeshSize> {
    throw orvu::ValueError("模型文件中没有三角面");
  });
  // The hook's exception reaches the caller, and neither the registry nor the index file shows the
  // attempt.
  EXPECT_THROW(D::register_model(model("bad.obj")), orvu::ValueError);
  EXPECT_TRUE(D::models().empty());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(D::USER_MODEL_INDEX())));
}

TEST_F(UserIndexTest, WithoutAMeshReaderTheDefaultSizeStandsIn) {
  // No hook is set in this test, so there is nothing to measure with and 600 is used.
  const Value& r = *D::model_record(D::register_model(model("plain.obj")));
  EXPECT_EQ(r["w"], 600.0);
  EXPECT_EQ(r["h"], 600.0);
  EXPECT_EQ(r["cat"], "家居模型");
}

TEST_F(UserIndexTest, OnlyRegularLocalModelFilesAreAccepted) {
  write("mine/notes.txt", "x");
  QDir().mkpath(QString::fromStdString(root() + "/mine/dir.obj"));
  const std::string fifo = root() + "/mine/pipe.obj";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The suffix fits but the link leads to a device that yields bytes without end, so the target's
  // type has to be checked before reading.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromStdString(root() + "/mine/dev.obj")));
  for (const std::string& p :
       {root() + "/mine/notes.txt", root() + "/mine/dir.obj", fifo, root() + "/mine/dev.obj",
        root() + "/mine/absent.glb", std::string("//server/share/m.obj"), std::string("http://x/m.gltf")}) {
    // Sizes are given, so the refusal comes from the file check and not from a failed measurement.
    EXPECT_THROW(D::register_model(p, D::MODEL_CAT, Value(), sized(1, 1, 1)), orvu::ValueError) << p;
  }
  EXPECT_TRUE(D::models().empty());
  for (const char* name : {"a.OBJ", "b.gltf", "c.glb"})
    EXPECT_NO_THROW(D::register_model(model(name), D::MODEL_CAT, Value(), sized(1, 1, 1))) << name;
}

TEST_F(UserIndexTest, FailedIndexWriteIsReportedAndTheModelStays) {
  // A folder where the index file would go makes every write fail.
  QDir().mkpath(QString::fromStdString(D::USER_MODEL_INDEX()));
  const std::string p = model("x.obj");
  // The write comes after registration, so the caller gets the error while the model remains
  // usable, as the next line shows.
  EXPECT_THROW(D::register_model(p, "椅子", Value(), sized(1, 1, 1)), D::IndexWriteError);
  EXPECT_TRUE(D::is_model(D::model_key(p)));
  EXPECT_THROW(D::_save_user_models(), D::IndexWriteError);
}

TEST_F(UserIndexTest, ReadsTheIndexOnceAndSkipsDeadEntries) {
  const std::string a = model("a.obj"), b = model("b.glb");
  // Of the seven entries two survive. Dropped are the missing file, the empty key, the entry
  // without a file, the wrong suffix, and model_bad, whose file exists but whose height is a list.
  write("local/ORVU/user_index.json", R"({"model_a": {"name": "", "file": ")" + a +
                                          R"(", "w": 100, "yaw": 0, "lamp": {}},
            "model_gone": {"file": ")" + root() +
                                          R"(/mine/gone.obj"},
            "": {"file": ")" + a + R"("},
            "model_nofile": {"name": "x"},
            "model_txt": {"file": ")" + write("mine/t.txt", "") +
                                          R"("},
            "model_bad": {"file": ")" + a +
                                          R"(", "h": [1]},
            "model_b": {"name": "灯", "file": ")" +
                                          b + R"(", "cat": "灯具", "yaw": 45, "lamp": {"mount": "wall"}}})");
  testing::internal::CaptureStderr();
  D::load_user_models();
  testing::internal::GetCapturedStderr();
  auto listing = D::user_models();
  ASSERT_EQ(listing.size(), 2u);
  EXPECT_EQ(listing[0].first, "model_a");
  const Value& ra = *listing[0].second;
  // An empty name falls back to the file's base name, as an empty lamp object below falls back to
  // null.
  EXPECT_EQ(ra["name"], "a");
  EXPECT_EQ(ra["cat"], "家居模型");
  EXPECT_EQ(ra["w"], 100.0);
  EXPECT_TRUE(ra["w"].is_number_float());
  EXPECT_EQ(ra["d"], 600.0);
  EXPECT_TRUE(ra["lamp"].is_null());
  const Value& rb = *listing[1].second;
  EXPECT_EQ(rb["yaw"], 45.0);
  EXPECT_EQ(rb["lamp"], (Value{{"mount", "wall"}}));
  EXPECT_TRUE(D::is_user_model("model_b"));
  // Read once only.
  write("local/ORVU/user_index.json", "{}");
  // The emptied index is not read, so both models stay.
  D::load_user_models();
  EXPECT_EQ(D::user_models().size(), 2u);
}

TEST_F(UserIndexTest, LegacyIndexIsReadAndMovedByTheNextWrite) {
  const std::string a = model("a.obj");
  const std::string legacy_text = R"({"model_old": {"name": "旧", "file": ")" + a + R"("}})";
  write("assets/models/user_index.json", legacy_text);
  D::load_builtin_models();
  ASSERT_TRUE(D::is_user_model("model_old"));
  // Loading from the old place writes nothing; the move waits for the next registration.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(D::USER_MODEL_INDEX())));
  D::register_model(model("b.obj"), D::MODEL_CAT, Value(), sized(300, 300, 300));
  const Value idx = orvu::json::parse(index_text());
  EXPECT_TRUE(idx.contains("model_old"));
  // The first write stores all user models, the one from the old index and the new one.
  EXPECT_EQ(idx.size(), 2u);
  // The old file is left as it was, so the move is a copy.
  EXPECT_EQ(read(D::_LEGACY_USER_INDEX()), legacy_text);
}

TEST_F(UserIndexTest, BuiltInModelsAreNotUserModels) {
  install_fixture("library");
  D::load_builtin_models();
  EXPECT_FALSE(D::is_user_model("lib_chair"));
  // An unknown key answers false instead of failing.
  EXPECT_FALSE(D::is_user_model("model_none"));
  EXPECT_TRUE(D::user_models().empty());
}
