#include "io/project_file.h"

#include "build_config.h"

#include "appinfo/appinfo.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/json_text.h"
#include "base/num.h"
#include "base/plan_limit.h"
#include "base/text_form.h"
#include "core/data/library_fixture.h"
#include "data/user_index.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include "support/file_size_limit.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io = orvu::io;
namespace M = orvu::models;
using orvu::Value;

namespace {

QByteArray slurp(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray golden(const char* name) {
  return slurp(QString(ORVU_SOURCE_ROOT "/tests/core/io/golden/") + name);
}

// A project with two storeys, a wall with an opening, an item, notes and the second storey current.
M::Project sample() {
  M::Project p("测试方案");
  auto w = std::make_shared<M::Wall>();
  w->x1 = 0;
  w->y1 = 0;
  w->x2 = 4000;
  w->y2 = 0;
  w->uid = p.new_uid("w");
  auto op = std::make_shared<M::Opening>();
  op->kind = "door";
  op->s = 500;
  op->width = 900;
  op->uid = p.new_uid("o");
  w->openings.push_back(op);
  p.walls().push_back(w);
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = "lib_sofa_03";
  f->cx = 1234.56;
  f->cy = 800;
  f->rot = 90;
  f->uid = p.new_uid("f");
  p.furnitures().push_back(f);
  auto t = std::make_shared<M::TextNote>();
  t->text = "注释\n第二行";
  t->cx = 10;
  t->cy = 20;
  t->uid = p.new_uid("t");
  p.texts().push_back(t);
  p.add_floor(false, std::nullopt, std::string("二楼"));
  auto d = std::make_shared<M::DimNote>();
  d->x1 = 0;
  d->y1 = 0;
  d->x2 = 100.25;
  d->y2 = 0;
  d->uid = p.new_uid("d");
  p.dims().push_back(d);
  return p;
}

std::string form(M::Project& p) { return orvu::json::dump(p.to_dict()); }

}  // namespace

TEST(ProjectFile, NewProjectMatchesGolden) {
  QTemporaryDir dir;
  M::Project p;
  const QString path = dir.filePath("new.json");
  EXPECT_TRUE(io::save_project(path, p));
  const QByteArray text = slurp(path);
  EXPECT_EQ(text, golden("new_project.json"));
  EXPECT_TRUE(text.startsWith("{\n \"name\": \"未命名方案\",\n"));
  EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(text.endsWith("\n"));
}

TEST(ProjectFile, SaveAndLoadKeepStoreysRecordsAndUids) {
  QTemporaryDir dir;
  M::Project p = sample();
  const QString path = dir.filePath("a.json");
  io::save_project(path, p);
  M::Project q = io::load_project(path);
  EXPECT_EQ(form(q), form(p));
  ASSERT_EQ(q.floor_count(), 2);
  EXPECT_EQ(q.cur, 1);
  EXPECT_EQ(q._seq, p._seq);
  EXPECT_EQ(*q.floor_at(0).walls[0], *p.floor_at(0).walls[0]);
  EXPECT_EQ(q.floor_at(0).furnitures[0]->cx.value(), 1234.6);  // rounded to 0.1 mm on writing
  EXPECT_EQ(q.floor_at(0).texts[0]->text, "注释\n第二行");
  EXPECT_EQ(q.floor_at(1).dims[0]->x2.value(), 100.2);  // ties go to the even digit
  // Saving what was loaded gives the same bytes.
  const QString again = dir.filePath("b.json");
  io::save_project(again, q);
  EXPECT_EQ(slurp(again), slurp(path));
}

TEST(ProjectFile, IntegersStayIntegersInTheText) {
  QTemporaryDir dir;
  M::Project p = sample();
  io::save_project(dir.filePath("a.json"), p);
  const QByteArray text = slurp(dir.filePath("a.json"));
  EXPECT_TRUE(text.contains("     \"x1\": 0,\n"));
  EXPECT_TRUE(text.contains("\"thick\": 180.0,"));
  EXPECT_TRUE(text.contains("\"seq\": 1005,"));
  EXPECT_TRUE(text.contains("\"text\": \"注释\\n第二行\""));
}

TEST(ProjectFile, LineEndsDoNotMatterOnLoad) {
  QTemporaryDir dir;
  M::Project p = sample();
  const QString lf = dir.filePath("lf.json"), crlf = dir.filePath("crlf.json");
  io::save_project(lf, p);
  QByteArray text = slurp(lf);
  put(crlf, text.replace("\n", "\r\n"));
  M::Project a = io::load_project(lf), b = io::load_project(crlf);
  EXPECT_EQ(form(a), form(b));
}

// A value that is not finite is still written as the bare word, but no
// reader takes it back: the open fails naming the field.
TEST(ProjectFile, NonFiniteCoordinatesAreWrittenAndRefusedOnLoad) {
  QTemporaryDir dir;
  M::Project p;
  auto w = std::make_shared<M::Wall>();
  w->x1 = std::nan("");
  w->y1 = INFINITY;
  w->x2 = -INFINITY;
  w->y2 = 0.0;
  w->uid = "w1";
  p.walls().push_back(w);
  const QString path = dir.filePath("nan.json");
  io::save_project(path, p);
  const QByteArray text = slurp(path);
  EXPECT_TRUE(text.contains("\"x1\": NaN,"));
  EXPECT_TRUE(text.contains("\"y1\": Infinity,"));
  EXPECT_TRUE(text.contains("\"x2\": -Infinity,"));
  try {
    (void)io::load_project(path);
    ADD_FAILURE() << "opened";
  } catch (const orvu::ValueError& e) {
    EXPECT_NE(std::string(e.what()).find("墙体的字段“x1”"), std::string::npos) << e.what();
  }
}

namespace {

// One of each record, every numeric field set to a plain value.
Value every_record() {
  return orvu::json::parse(R"({"floors": [{"name": "一层", "h": 3000.0,
    "room_data": {"w1,w2,w3,w4": {"name": "客厅", "ceil_h": 2800.0, "base_h": 30.0, "slab_h": 120.0,
                                   "solid_h": 600.0, "wf_h": 60.0, "wf_pitch": 300.0, "wf_opt": {"gap": 2.0}}},
    "walls": [{"x1": 0, "y1": 0, "x2": 4000, "y2": 0, "uid": "w1", "thick": 180.0, "arc": 0.0, "height": 2800.0,
               "h2": 0.0, "fence_seg": 0.0, "fence": "",
               "openings": [{"kind": "door", "s": 500, "width": 900, "uid": "o1", "height": 2100.0, "bottom": 0.0,
                             "swing_deg": 90.0, "hinge": 1}]}],
    "furnitures": [{"key": "lib_sofa_03", "cx": 100, "cy": 200, "rot": 90, "uid": "f1", "w": 2000.0, "d": 900.0,
                    "h": 800.0, "z": 0.0, "attrs": {"gate_s": 100.0}}],
    "free_parts": [{"part": "door_single", "cx": 0, "cy": 0, "rot": 0, "w": 900.0, "uid": "p1"}],
    "texts": [{"text": "注释", "cx": 0, "cy": 0, "rot": 0, "size": 300.0, "uid": "t1"}],
    "dims": [{"x1": 0, "y1": 0, "x2": 100, "y2": 0, "uid": "d1"}],
    "bg": {"path": "scan.png", "x": 0.0, "y": 0.0, "mpp": 10.0, "rot": 0.0}}]})");
}

}  // namespace

// NaN, infinity and any value beyond the plan's bound in a numeric field of
// a wall, an opening, an item, a room's settings or any other record is
// refused with the record and the field named; the open project stays. A
// value at the bound opens.
TEST(ProjectFile, ValuesBeyondThePlanBoundAreRefusedWithTheFieldNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bad.json");
  M::Project live = sample();
  const std::string before = form(live);
  {
    put(path, QByteArray::fromStdString(io::document_text(every_record())));
    M::Project opened = io::load_project(path);
    EXPECT_EQ(opened.walls().size(), 1u);
  }
  struct Place {
    const char* record;  // the record's name in the message
    std::vector<std::string> at;  // keys and list indices down to the dictionary
    std::vector<const char*> fields;
  };
  const Place places[] = {
      {"墙体", {"walls", "0"}, {"x1", "y1", "x2", "y2", "thick", "arc", "height", "h2", "fence_seg"}},
      {"门窗洞口", {"walls", "0", "openings", "0"}, {"s", "width", "height", "bottom", "swing_deg", "hinge"}},
      {"物件", {"furnitures", "0"}, {"cx", "cy", "rot", "w", "d", "h", "z"}},
      {"物件", {"furnitures", "0", "attrs"}, {"gate_s"}},
      {"自由门窗", {"free_parts", "0"}, {"cx", "cy", "rot", "w"}},
      {"文字标注", {"texts", "0"}, {"cx", "cy", "rot", "size"}},
      {"尺寸标注", {"dims", "0"}, {"x1", "y1", "x2", "y2"}},
      {"房间设置", {"room_data", "w1,w2,w3,w4"}, {"ceil_h", "base_h", "slab_h", "solid_h", "wf_h", "wf_pitch"}},
      {"房间设置", {"room_data", "w1,w2,w3,w4", "wf_opt"}, {"gap"}},
      {"楼层", {}, {"h"}},
      {"底图", {"bg"}, {"x", "y", "mpp", "rot"}},
  };
  const Value bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, orvu::num::PLAN_LIMIT * 1.0000001};
  int cases = 0;
  for (const Place& place : places)
    for (const char* field : place.fields)
      for (const Value& v : bad) {
        Value doc = every_record();
        Value* rec = &doc["floors"][0];
        for (const std::string& k : place.at) rec = rec->is_array() ? &(*rec)[std::stoul(k)] : &(*rec)[k];
        // The message names the field, and the room's own key for a room's nested option.
        const std::string field_name = place.at.size() == 3 && place.at[0] == "room_data" ? "wf_opt" : field;
        (*rec)[field] = v;
        put(path, QByteArray::fromStdString(io::document_text(doc)));
        ++cases;
        try {
          (void)io::open_project(path, live);
          ADD_FAILURE() << place.record << "." << field << " = " << v.dump() << ": opened";
        } catch (const orvu::ValueError& e) {
          const std::string want = std::string(place.record) + "的字段“" + field_name + "”";
          EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
        }
        EXPECT_EQ(form(live), before) << place.record << "." << field;
      }
  EXPECT_GT(cases, 200);
  // A room's height written as a text holding a number is read as that number, and refused alike.
  Value doc = every_record();
  doc["floors"][0]["room_data"]["w1,w2,w3,w4"]["ceil_h"] = "1e300";
  put(path, QByteArray::fromStdString(io::document_text(doc)));
  EXPECT_THROW((void)io::open_project(path, live), orvu::ValueError);
  // The bound itself opens, as an integer and as a float.
  doc = every_record();
  doc["floors"][0]["walls"][0]["x1"] = std::int64_t(orvu::num::PLAN_LIMIT);
  doc["floors"][0]["walls"][0]["y2"] = -orvu::num::PLAN_LIMIT;
  put(path, QByteArray::fromStdString(io::document_text(doc)));
  M::Project edge = io::load_project(path);
  EXPECT_EQ(edge.walls()[0]->x1.int_value(), std::int64_t(orvu::num::PLAN_LIMIT));
}

namespace {

// Four walls around one 4 x 3 m room, the room named.
void named_room(M::Project& p, const char* name) {
  for (auto [a, b, c, d] : {std::array{0, 0, 4000, 0}, {4000, 0, 4000, 3000}, {4000, 3000, 0, 3000}, {0, 3000, 0, 0}}) {
    auto w = std::make_shared<M::Wall>();
    w->x1 = a, w->y1 = b, w->x2 = c, w->y2 = d;
    w->uid = p.new_uid("w");
    p.walls().push_back(w);
  }
  p.invalidate_rooms();
  ASSERT_EQ(p.rooms().size(), 1u);
  p.set_room_prop(*p.rooms()[0], {.name = Value(name)});
}

}  // namespace

// A wall at 1e308 in a file: refused, so no empty canvas with a passing
// check, and the open project with its named rooms stays for the next save.
TEST(ProjectFile, OneWildCoordinateNeverHidesThePlanOrLosesItsRooms) {
  QTemporaryDir dir;
  M::Project live;
  named_room(live, "客厅");
  const QString good = dir.filePath("good.json"), wild = dir.filePath("wild.json");
  io::save_project(good, live);
  Value doc = io::read_document(good);
  doc["floors"][0]["walls"][0]["x1"] = 1e308;
  put(wild, QByteArray::fromStdString(io::document_text(doc)));
  EXPECT_THROW((void)io::open_project(wild, live), orvu::ValueError);
  io::save_project(good, live);
  const Value saved = io::read_document(good);
  ASSERT_EQ(saved["floors"][0]["room_data"].size(), 1u);
  EXPECT_EQ(saved["floors"][0]["room_data"].begin()->at("name"), "客厅");
}

// A room that room finding cannot see for the moment (a wall sent far off by
// an edit, two walls pulled apart) keeps its settings through every save
// while its walls are there; it goes with a wall of its own.
TEST(ProjectFile, SavesKeepTheSettingsOfRoomsThatAreOnlyUnseen) {
  QTemporaryDir dir;
  const QString path = dir.filePath("p.json");
  M::Project p;
  named_room(p, "主卧");
  const auto names = [&] {
    io::save_project(path, p);
    const Value rd = io::read_document(path)["floors"][0]["room_data"];
    std::vector<std::string> out;
    for (const auto& [k, e] : rd.items()) out.push_back(orvu::text_form(orvu::get(e, "name")));
    return out;
  };
  struct Edit {
    const char* name;
    std::function<void()> apply, undo;
  };
  auto& w0 = *p.walls()[0];
  const Edit edits[] = {
      {"a wall at 1e308", [&] { w0.x1 = 1e308; }, [&] { w0.x1 = 0; }},
      {"a wall that is NaN", [&] { w0.y2 = std::nan(""); }, [&] { w0.y2 = 0; }},
      {"walls pulled apart", [&] { w0.y1 = w0.y2 = -2000; }, [&] { w0.y1 = w0.y2 = 0; }},
  };
  for (const Edit& e : edits) {
    e.apply();
    p.invalidate_rooms();
    EXPECT_EQ(names(), std::vector<std::string>{"主卧"}) << e.name;
    e.undo();
    p.invalidate_rooms();
    ASSERT_EQ(p.rooms().size(), 1u) << e.name;
    EXPECT_EQ(p.rooms()[0]->name, "主卧") << e.name;
  }
  // Without one of its walls the room is gone for good, and so are its settings.
  p.walls().erase(p.walls().begin());
  p.invalidate_rooms();
  EXPECT_TRUE(names().empty());
}

TEST(ProjectFile, BadFilesFailAndLeaveTheOpenProjectAsItWas) {
  QTemporaryDir dir;
  M::Project live = sample();
  M::Floor* storey = &live.floor_at(0);
  const std::string before = form(live);

  const QString good = dir.filePath("good.json");
  io::save_project(good, live);
  const QByteArray text = slurp(good);
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"top-level list", "[]"},
      {"cut off", text.left(text.size() / 2)},
      {"not utf-8", "{\"name\": \"\xff\xfe\"}"},
      {"wall without x2", R"({"floors": [{"walls": [{"x1": 0, "y1": 0, "y2": 0}]}]})"},
      {"opening without width", R"({"floors": [{"walls": [{"x1": 0, "y1": 0, "x2": 1, "y2": 0,
          "openings": [{"kind": "door", "s": 1}]}]}]})"},
      {"walls not a list", R"({"floors": [{"walls": 5}]})"},
      {"storey not a dictionary", R"({"floors": [3]})"},
      {"coordinate of the wrong type",
       R"({"floors": [{"walls": [{"x1": "a", "y1": 0, "x2": 1, "y2": 0}]}]})"},
      {"decor not a dictionary", R"({"decor": [1]})"},
      {"coordinate beyond int64",
       R"({"floors": [{"walls": [{"x1": 9223372036854775808, "y1": 0, "x2": 1, "y2": 0}]}]})"},
      {"uid counter beyond int64", R"({"seq": 18446744073709551615})"},
      {"integer beyond 64 bits", R"({"floors": [{"walls": [{"x1": 100000000000000000000, "y1": 0, "x2": 1, "y2": 0}]}]})"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath("bad.json");
    put(path, c.bytes);
    try {
      (void)io::open_project(path, live);
      ADD_FAILURE() << c.name << ": opened";
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("无法打开方案文件"), std::string::npos)
          << c.name << ": " << e.what();
    }
    EXPECT_EQ(form(live), before) << c.name;
  }
  EXPECT_THROW((void)io::open_project(dir.filePath("absent.json"), live), orvu::ValueError);
  EXPECT_EQ(form(live), before);
  EXPECT_EQ(&live.floor_at(0), storey);  // not even replaced by an equal storey
}

TEST(ProjectFile, FilesThatAreNoProjectFilesFailFast) {
  QTemporaryDir dir;
  M::Project live = sample();
  const std::string before = form(live);
  const std::string root = dir.path().toStdString();
  ASSERT_EQ(::mkfifo((root + "/pipe.json").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((root + "/loop.json").c_str(), (root + "/loop.json").c_str()), 0);
  {
    QFile big(dir.filePath("big.json"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(orvu::files::MAX_READ_BYTES + 1));  // sparse
  }
  io::save_project(dir.filePath("good.json"), live);
  ASSERT_EQ(::symlink((root + "/good.json").c_str(), (root + "/link.json").c_str()), 0);

  // A pipe would wait for a writer, /dev/zero never ends: both are refused unread.
  for (const QString& path : {dir.filePath("pipe.json"), QString("/dev/zero"), dir.filePath("big.json"),
                              dir.filePath("loop.json")}) {
    EXPECT_THROW((void)io::open_project(path, live), orvu::ValueError) << path.toStdString();
    EXPECT_EQ(form(live), before);
  }
  try {
    (void)io::open_project(dir.filePath("loop.json"), live);
  } catch (const orvu::ValueError& e) {
    EXPECT_EQ(std::string(e.what()).find("找不到文件"), std::string::npos) << e.what();
  }
  M::Project other;
  EXPECT_TRUE(io::open_project(dir.filePath("link.json"), other).empty());
  EXPECT_EQ(form(other), before);
}

TEST(ProjectFile, OpenReplacesContentsInPlace) {
  QTemporaryDir dir;
  M::Project other = sample();
  const QString path = dir.filePath("o.json");
  io::save_project(path, other);
  M::Project live;
  M::Project* addr = &live;
  EXPECT_TRUE(io::open_project(path, live).empty());
  EXPECT_EQ(&live, addr);
  EXPECT_EQ(live.name, "测试方案");
  EXPECT_EQ(form(live), form(other));
}

TEST(ProjectFile, FailedSaveKeepsThePreviousFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  M::Project first = sample();
  io::save_project(path, first);
  const QByteArray old = slurp(path);
  M::Project second;
  EXPECT_THROW(io::save_project(dir.path(), second), orvu::ValueError);  // a folder
  EXPECT_THROW(io::save_project(dir.filePath("no/such/x.json"), second), orvu::ValueError);
  EXPECT_EQ(slurp(path), old);

  // The disk filling up half way (here: a file size limit) fails the save too.
  bool threw = false;
  {
    orvu::testing::FileSizeLimit limit(100);
    try {
      io::save_project(path, second);
    } catch (const orvu::ValueError&) {
      threw = true;
    }
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(slurp(path), old);
  // The same with nothing but the program's start-up set-up, in a child process
  // that keeps the limit to itself: without that set-up the limit's signal
  // would end the program in the middle of the save.
  EXPECT_EXIT(
      {
        orvu::appinfo::ignore_file_size_signal();
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        bool reported = false;
        try {
          io::save_project(path, second);
        } catch (const orvu::ValueError&) {
          reported = true;
        }
        std::_Exit(reported && slurp(path) == old ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");

  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  bool root_like = false;
  if (QFile probe(dir.filePath("probe")); probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    root_like = true;
  }
  if (!root_like) {
    EXPECT_THROW(io::save_project(path, second), orvu::ValueError);
  }
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(slurp(path), old);
}

class ProjectFileModels : public LibraryTest {};

TEST_F(ProjectFileModels, OpeningReportsModelsThatCouldNotBeRegistered) {
  const std::string chair = write("m/chair.obj", "v 0 0 0\n");
  // A folder where the user model index should go: the index cannot be written.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(orvu::data::USER_MODEL_INDEX())));
  M::Project p;
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = "model_x";
  f->model = chair;
  f->uid = p.new_uid("f");
  p.furnitures().push_back(f);
  const QString path = tmp_.filePath("models.json");
  io::save_project(path, p);

  // Loading without a list to fill says it on the error stream.
  ::testing::internal::CaptureStderr();
  M::Project loaded = io::load_project(path);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("无法保存用户模型索引"), std::string::npos) << err;
  EXPECT_EQ(loaded.furnitures().size(), 1u);

  orvu::data::reset_model_registry();
  M::Project live;
  const std::vector<std::string> failures = io::open_project(path, live);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].starts_with("无法保存用户模型索引")) << failures[0];
  EXPECT_EQ(live.furnitures().size(), 1u);  // opened all the same
  EXPECT_TRUE(orvu::data::is_model(orvu::data::model_key(chair)));
}

// Whole numbers keep their digits through load and save: at the edges of 64
// bits in the uid counter and free-form dictionaries, at the plan's bound in
// record fields.
TEST(ProjectFile, IntegerEdgeValuesResaveToTheSameBytes) {
  QTemporaryDir dir;
  const QString first = dir.filePath("first.json"), second = dir.filePath("second.json");
  const auto bound = std::int64_t(orvu::num::PLAN_LIMIT);
  Value doc = M::Project().to_dict();
  doc["seq"] = std::numeric_limits<std::int64_t>::max();
  doc["decor"] = {{"big", std::numeric_limits<std::uint64_t>::max()}, {"small", std::numeric_limits<std::int64_t>::min()}};
  Value wall = {{"x1", bound}, {"y1", -bound}, {"x2", bound - 1}, {"y2", -1}, {"uid", "w1"},
                {"openings", Value::array({{{"kind", "door"}, {"s", bound - 3}, {"width", 0}}})}};
  doc["floors"][0]["walls"] = Value::array({wall});
  doc["floors"][0]["dims"] = Value::array({{{"x1", 0}, {"y1", -1}, {"x2", bound}, {"y2", 1}}});
  put(first, QByteArray::fromStdString(io::document_text(doc)));

  M::Project p = io::load_project(first);
  io::save_project(second, p);
  const QByteArray text = slurp(second);
  for (const char* member : {"\"seq\": 9223372036854775807,", "\"big\": 18446744073709551615,",
                             "\"small\": -9223372036854775808", "\"x1\": 100000000,", "\"y1\": -100000000,",
                             "\"x2\": 99999999,", "\"y2\": -1,", "\"s\": 99999997,"})
    EXPECT_TRUE(text.contains(member)) << member;
  EXPECT_THROW(p.new_uid(), orvu::ValueError);
  M::Project q = io::load_project(second);
  io::save_project(first, q);
  EXPECT_EQ(slurp(first), text);
}

namespace {

// Folds a number into the plan's bound, keeping its kind: a record field
// beyond it is refused on load.
void fold_into_plan(Value& v) {
  constexpr auto bound = std::int64_t(orvu::num::PLAN_LIMIT);
  if (v.is_number_unsigned()) v = std::int64_t(v.get<std::uint64_t>() % std::uint64_t(bound));
  else if (v.is_number_integer()) v = v.get<std::int64_t>() % bound;
  else if (v.is_number_float() && !orvu::num::within_plan(v.get<double>()))
    v = std::isfinite(v.get<double>()) ? std::fmod(v.get<double>(), orvu::num::PLAN_LIMIT) : 0.5;
}

// Replaces numbers of a project dictionary at random: edge integers, integers
// and floats of every size, ties of the 1-decimal rounding, non-finite values;
// with `tame`, every value folded into the plan's bound.
void mutate_numbers(Value& v, std::mt19937_64& gen, bool tame) {
  if (v.is_structured()) {
    for (auto& child : v) mutate_numbers(child, gen, tame);
    return;
  }
  if (!v.is_number() || gen() % 20 != 0) return;
  constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
  constexpr auto int_min = std::numeric_limits<std::int64_t>::min();
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
  switch (gen() % 9) {
    case 0: {
      const Value edges[] = {0, -1, 1, std::int64_t(1) << 53, (std::int64_t(1) << 53) + 1, -(std::int64_t(1) << 53) - 1,
                             int_max, int_min, int_max - 1, std::numeric_limits<std::uint64_t>::max()};
      v = edges[gen() % std::size(edges)];
      break;
    }
    case 1: v = std::int64_t(gen() % 20001) - 10000; break;
    case 2: v = std::int64_t(gen()); break;
    case 3: v = std::round(real(-1e5, 1e5) * 20.0) / 20.0; break;  // many ties at the second decimal
    case 4: v = real(-1e4, 1e4); break;
    case 5: v = std::ldexp(real(-1.0, 1.0), int(gen() % 2000) - 1000); break;
    case 6: {  // the same number as the other kind
      const double d = *orvu::num::to_float(v);
      if (!v.is_number_float()) v = d;
      else if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18) v = std::int64_t(d);
      break;
    }
    case 7: v = std::trunc(real(-1e18, 1e18)); break;
    case 8: {
      const double odd[] = {-0.0, 0.0, INFINITY, -INFINITY, std::nan(""), 0.05, 0.15, 2.5e-324, 1.7976931348623157e308};
      v = odd[gen() % std::size(odd)];
      break;
    }
  }
  if (tame) fold_into_plan(v);
}

// Record fields that keep a stored number as it is (rounded to 0.1 mm on
// writing, which leaves whole numbers alone).
bool kept_as_stored(const std::string& key) {
  static const std::set<std::string> keys = {"x1", "y1", "x2", "y2", "thick", "height", "arc", "h2", "s", "width",
                                             "swing_deg", "hinge", "cx", "cy", "rot", "w", "d", "h", "z"};
  return keys.count(key) > 0;
}

void expect_same_integer(const Value& a, const Value& b, const std::string& where, int round) {
  if (a.is_number_integer()) {
    EXPECT_EQ(a.dump(), b.dump()) << "round " << round << ": " << where;
  }
}

// Every whole number that the records `a` hold in such a field appears with
// the same digits in the saved records `b`.
void expect_records_kept(const Value& a, const Value& b, const std::string& where, int round) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (auto it = a[i].begin(); it != a[i].end(); ++it)
      if (kept_as_stored(it.key()) && b[i].contains(it.key()))
        expect_same_integer(*it, b[i][it.key()], where + "." + it.key(), round);
    if (a[i].contains("openings") && b[i].contains("openings"))
      expect_records_kept(a[i]["openings"], b[i]["openings"], where + ".openings", round);
  }
}

void expect_integers_kept(const Value& source, const Value& saved, int round) {
  expect_same_integer(source["seq"], saved["seq"], "seq", round);
  for (size_t f = 0; f < source["floors"].size() && f < saved["floors"].size(); ++f)
    for (const char* list : {"walls", "furnitures", "free_parts", "texts", "dims"})
      expect_records_kept(source["floors"][f][list], saved["floors"][f][list], list, round);
}

}  // namespace

// Files with numbers changed at random (in three rounds of four, within the
// plan's bound): whole numbers in record fields keep
// their digits, and from the second save on saving again gives the same
// bytes. (The first save may still normalise: a -0.0 opening bottom reads
// as 0.0 as every false value does, and rooms that the changed walls
// reshape get their per-room entries in detection order.)
TEST(ProjectFile, MutatedDemoFilesKeepIntegersAndResaveStably) {
  QTemporaryDir dir;
  const Value demo = orvu::json::parse(golden("demo_project.json").toStdString());
  const QString path = dir.filePath("m.json"), again = dir.filePath("again.json");
  std::mt19937_64 gen(20240611);
  int opened = 0;
  for (int round = 0; round < 80; ++round) {
    Value doc = demo;
    mutate_numbers(doc, gen, round % 4 != 0);
    put(path, QByteArray::fromStdString(io::document_text(doc)));
    std::optional<M::Project> p;
    try {
      p = io::load_project(path);
    } catch (const orvu::ValueError&) {
      continue;  // refused values (beyond the plan's bound, a hinge of 0.5, ...)
    }
    ++opened;
    io::save_project(path, *p);
    expect_integers_kept(doc, orvu::json::parse(slurp(path).toStdString()), round);
    M::Project q = io::load_project(path);
    io::save_project(path, q);
    const QByteArray second = slurp(path);
    M::Project r = io::load_project(path);
    io::save_project(again, r);
    EXPECT_EQ(slurp(again), second) << "round " << round;
  }
  EXPECT_GT(opened, 30);
}
