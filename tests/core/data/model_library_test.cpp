/*
 * Exercises the model registry as load_builtin_models fills it from the library index in
 * assets/models and the user index in local/ORVU. The registry is shared state that loads once, so
 * a test prepares its files first and calls reset_model_registry when it needs another load. Bad
 * input is expected to leave a warning on stderr and a smaller registry, not an exception. The
 * remaining tests cover model keys, the choice of thumbnail file, the choice of scheme folder, and
 * reading while another thread stores.
 */
#include "data/model_library.h"

#include "data/user_index.h"
#include "library_fixture.h"

#include <QFileInfo>

#include <thread>

#include <sys/stat.h>

namespace D = orvu::data;
using orvu::Value;

namespace {

using D::keys_of;

}  // namespace

TEST_F(LibraryTest, LoadsTheFixtureLibraryWithItsDefaultsAndSkips) {
  install_fixture("library");
  D::load_builtin_models();
  // Chair and CHAIR share a key (the later wins, the first keeps its place); Sofa's
  // file is missing; "_about", the list, the number, the entry without a file, the
  // escaping and absolute files and the unreadable size are not registered.
  EXPECT_EQ(keys_of(D::models()), (D::Texts{"lib_chair", "lib_table", "lib_gate", "lib_plant"}));

  const Value& chair = *D::model_record("lib_chair");
  EXPECT_EQ(chair["name"], "大餐椅");
  EXPECT_EQ(chair["w"], 500.0);
  EXPECT_EQ(chair["h"], 600.0);
  EXPECT_EQ(chair["plan"], "");

  const Value& table = *D::model_record("lib_table");
  std::vector<std::string> fields;
  // Members are collected in iteration order, so the comparison below fixes their order as well as
  // their names.
  for (const auto& [k, v] : table.items()) fields.push_back(k);
  EXPECT_EQ(fields, (std::vector<std::string>{"name", "cat", "w", "d", "h", "color", "accent", "kind", "path",
                                              "builtin", "plan", "yaw", "fit"}));
  EXPECT_EQ(table["name"], "Table");  // the member name when the entry has none
  EXPECT_EQ(table["w"], 1200.5);
  EXPECT_EQ(table["d"], 600.0);
  // The stored type is checked apart from the value, since sizes are to be floats.
  EXPECT_TRUE(table["h"].is_number_float());
  EXPECT_EQ(table["yaw"], 90.0);
  EXPECT_EQ(table["fit"], "floor");
  EXPECT_EQ(table["path"], library() + "/sub/table.obj");
  // Records of imported models carry "user"; built-in ones carry "builtin" instead.
  EXPECT_FALSE(table.contains("user"));
}

TEST_F(LibraryTest, TextSizesAndNullYawAreRead) {
  write("assets/models/a.obj", "v 0 0 0\n");
  // Text sizes are parsed with blanks and exponents, so " 2.5e2 " gives 250. The absent h becomes
  // 600, a null yaw becomes 0 and a missing category becomes 其他.
  write("assets/models/index.json", R"({"a": {"file": "a.obj", "w": "450", "d": " 2.5e2 ", "yaw": null}})");
  D::load_builtin_models();
  const Value& a = *D::model_record("lib_a");
  EXPECT_EQ(a["w"], 450.0);
  EXPECT_EQ(a["d"], 250.0);
  EXPECT_EQ(a["h"], 600.0);
  EXPECT_EQ(a["yaw"], 0.0);
  EXPECT_EQ(a["cat"], "其他");
}

TEST_F(LibraryTest, LoadsOnceEvenWhenTheFirstLoadFoundNothing) {
  // A load that finds nothing still counts as the one load, so the library installed afterwards
  // stays unseen.
  D::load_builtin_models();
  EXPECT_TRUE(D::models().empty());
  install_fixture("library");
  D::load_builtin_models();
  EXPECT_TRUE(D::models().empty());
}

TEST_F(LibraryTest, BrokenIndexesLeaveTheLibraryEmpty) {
  // In order: text that is no JSON, an object behind a byte order mark, two valid JSON values that
  // are not objects, and an empty file.
  const std::vector<std::string> broken = {"{not json", "\xEF\xBB\xBF{}", "[1, 2]", "\"text\"", ""};
  for (const auto& text : broken) {
    // Without the reset the second and later texts would not be read, because loading happens
    // once.
    D::reset_model_registry();
    write("assets/models/x.obj", "v 0 0 0\n");
    write("assets/models/index.json", text.empty() ? text : text);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(D::load_builtin_models());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(D::models().empty()) << text;
    // The warning must name the built-in library, so a message about something else does not pass.
    EXPECT_NE(err.find("内置模型库"), std::string::npos) << text;
  }
}

TEST_F(LibraryTest, MissingIndexSaysSoAndKeepsUserModels) {
  // The user index refers to a model by its full path, so the model file is written first.
  const std::string model = write("mine/box.obj", "v 0 0 0\n");
  write("local/ORVU/user_index.json",
        R"({"model_0123456789": {"name": "盒子", "file": ")" + model + R"(", "cat": "家居模型"}})");
  testing::internal::CaptureStderr();
  D::load_builtin_models();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("不存在"), std::string::npos);
  // The missing library index does not stop the user index from being read in the same call.
  EXPECT_EQ(keys_of(D::models()), D::Texts{"model_0123456789"});
}

TEST_F(LibraryTest, UserModelsComeBeforeBuiltInOnes) {
  install_fixture("library");
  const std::string model = write("mine/box.obj", "v 0 0 0\n");
  write("local/ORVU/user_index.json", R"({"model_aaaaaaaaaa": {"file": ")" + model + R"("}})");
  D::load_builtin_models();
  EXPECT_EQ(keys_of(D::models()).front(), "model_aaaaaaaaaa");
  // Four records from the fixture library plus the one user model.
  EXPECT_EQ(keys_of(D::models()).size(), 5u);
}

TEST_F(LibraryTest, SealCheckSeesTheIndexAndCanRefuseTheLibrary) {
  install_fixture("library");
  std::string seen_dir, seen_text;
  // The check receives the library folder and the raw index text before anything is registered;
  // returning false refuses the whole library, not single entries.
  D::set_library_check([&](const std::string& dir, const std::string& text) {
    seen_dir = dir;
    seen_text = text;
    return false;
  });
  testing::internal::CaptureStderr();
  D::load_builtin_models();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("校验"), std::string::npos);
  EXPECT_TRUE(D::models().empty());
  EXPECT_EQ(seen_dir, library());
  EXPECT_NE(seen_text.find("\"Chair\""), std::string::npos);
}

TEST_F(LibraryTest, LinkLeadingOutOfTheLibraryIsRefused) {
  const std::string outside = write("outside.obj", "v 0 0 0\n");
  // Asserted, because without the link the entry would be skipped as a missing file and the test
  // would prove nothing.
  ASSERT_TRUE(QFile::link(QString::fromStdString(outside), QString::fromStdString(library() + "/link.obj")));
  write("assets/models/inside.obj", "v 0 0 0\n");
  // A path is judged by where it leads and by how it is written: link.obj sits inside the library
  // but points outside, and "sub/../inside.obj" is refused although it leads back inside. A
  // leading "./" is accepted.
  write("assets/models/index.json",
        R"({"link": {"file": "link.obj"}, "dots": {"file": "sub/../inside.obj"},
            "drive": {"file": "C:\\models\\x.obj"}, "back": {"file": "..\\outside.obj"},
            "inside": {"file": "./inside.obj"}})");
  testing::internal::CaptureStderr();
  D::load_builtin_models();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(keys_of(D::models()), D::Texts{"lib_inside"});
}

TEST_F(LibraryTest, ModelKeyIsStableAndRegistrationMakesItKnown) {
  const std::string path = write("mine/chair.obj", "v 0 0 0\n");
  const std::string key = D::model_key(path);
  // Sixteen characters are the six of "model_" and ten lower-case hex digits; the search below
  // starts at index 6 to skip the prefix.
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(key.rfind("model_", 0), 0u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 6), std::string::npos);
  // The path is normalised before the key is made, so two spellings of one file share a key.
  EXPECT_EQ(D::model_key(root() + "/mine/../mine/./chair.obj"), key);
  // Computing a key registers nothing.
  EXPECT_FALSE(D::is_model(key));
  D::ModelOverrides more;
  // With persist off the model is registered without the user index being written.
  more.persist = false;
  EXPECT_EQ(D::register_model(path, D::MODEL_CAT, Value(), more), key);
  EXPECT_TRUE(D::is_model(key));
}

TEST_F(LibraryTest, ThumbnailsPreferTheUserFolder) {
  EXPECT_EQ(D::thumb_path(""), "");
  // A name holding a slash, a backslash or ".." gives an empty path, so a thumbnail name cannot
  // lead out of the thumbnail folders.
  for (const char* outside : {"../../etc/x", "a/b", "a\\b", ".."}) EXPECT_EQ(D::thumb_path(outside), "");
  const std::string user = D::USER_THUMB_DIR() + "/sofa.png";
  // With neither picture present the answer is the user path, though no file is there yet.
  EXPECT_EQ(D::thumb_path("sofa"), user);
  const std::string builtin = write("assets/models/thumbs/sofa.png", "png");
  // A built-in picture wins while the user folder has none; the write below turns that round.
  EXPECT_EQ(D::thumb_path("sofa"), builtin);
  write("local/ORVU/thumbs/sofa.png", "png");
  EXPECT_EQ(D::thumb_path("sofa"), user);
}

// Two imported files of one name in different folders each show their own
// thumbnail; a picture made by an older version under the bare base name is
// still shown until the model's own exists; built-in models keep theirs.
TEST_F(LibraryTest, ImportedModelsEachHaveTheirOwnThumbnail) {
  const std::string a = write("a/chair.obj", "v 0 0 0\n"), b = write("b/chair.obj", "v 0 0 0\n");
  EXPECT_NE(D::user_thumb_path(a), D::user_thumb_path(b));
  // The file name comes from the model key, which depends on the full path, and so differs for
  // equal base names.
  EXPECT_EQ(D::user_thumb_path(a), D::USER_THUMB_DIR() + "/" + D::model_key(a) + ".png");
  const Value ra{{"path", a}, {"user", true}}, rb{{"path", b}, {"user", true}};
  const std::string legacy = D::USER_THUMB_DIR() + "/chair.png";
  EXPECT_EQ(D::record_thumb_path(ra), legacy);  // nothing made yet: where an older version put it
  write("local/ORVU/thumbs/chair.png", "png");
  EXPECT_EQ(D::record_thumb_path(rb), legacy);
  write("local/ORVU/thumbs/" + D::model_key(a) + ".png", "png");
  EXPECT_EQ(D::record_thumb_path(ra), D::user_thumb_path(a));
  // Only model a has its own picture by now, so b still shows the shared one.
  EXPECT_EQ(D::record_thumb_path(rb), legacy);
  // A built-in record never takes an imported model's picture.
  EXPECT_EQ(D::record_thumb_path(Value{{"path", a}}), legacy);
  // A record without a path has nothing to derive a picture name from.
  EXPECT_EQ(D::record_thumb_path(Value{{"name", "no path"}}), "");
}

TEST_F(LibraryTest, SchemeDirFallsBackCandidateByCandidate) {
  // A folder cannot be made beneath a regular file, so this candidate fails whatever the user's
  // rights.
  const std::string blocked = write("blocked", "a file where a folder would go");
  const std::string desk = root() + "/desk";
  const std::string home = root() + "/home";
  // The first candidate that works wins, and its Orvu folder is created on the way, as the next
  // line checks.
  EXPECT_EQ(D::_scheme_dir_from({blocked, desk, home}, home), desk + "/Orvu");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(desk + "/Orvu")).isDir());
  // Empty candidates are skipped; when all fail the fallback is returned as it is, without an Orvu
  // folder added.
  EXPECT_EQ(D::_scheme_dir_from({blocked, "", blocked}, home), home);
  // The returned path is cleaned: "docs/../docs2" becomes "docs2".
  EXPECT_EQ(D::_scheme_dir_from({"", root() + "/docs/../docs2"}, home), root() + "/docs2/Orvu");
}

TEST_F(LibraryTest, ConcurrentReadersSeeAConsistentRegistry) {
  install_fixture("library");
  // The reader walks the registry 2000 times while this thread loads and stores; a record visible
  // before it is filled would lack "name". A failed ASSERT_TRUE leaves just the lambda, so the
  // join below is still reached.
  std::thread reader([] {
    for (int i = 0; i < 2000; ++i)
      for (const auto& [k, r] : D::models()) ASSERT_TRUE(r->contains("name"));
  });
  D::load_builtin_models();
  for (int i = 0; i < 200; ++i) D::_store_model("lib_x" + std::to_string(i), Value{{"name", "x"}});
  // Joined before the thread object goes out of scope, since destroying a joinable std::thread
  // ends the program.
  reader.join();
  // Four fixture models and the 200 stored in the loop; a lost update would make the number
  // smaller.
  EXPECT_EQ(D::models().size(), 204u);
}

TEST_F(LibraryTest, IndexesThatAreNoRegularFilesAreNotRead) {
  // A pipe at either index would wait for a writer for ever; it is refused with a warning.
  ASSERT_EQ(::mkfifo((library() + "/index.json").c_str(), 0600), 0);
  // mkfifo does not create parent folders, so the user folder has to exist first.
  QDir().mkpath(QString::fromStdString(user_dir()));
  ASSERT_EQ(::mkfifo(D::USER_MODEL_INDEX().c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(D::load_builtin_models());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(D::models().empty());
  EXPECT_NE(err.find("无法读取内置模型库索引"), std::string::npos) << err;
  // Both warnings are expected from one load: refusing one index does not keep the other from
  // being tried.
  EXPECT_NE(err.find("无法读取用户模型索引"), std::string::npos) << err;
}
