#include "io/project_file.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "models/project.h"
#include "models/records.h"

#include <gtest/gtest.h>

#include "support/file_size_limit.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <cmath>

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

TEST(ProjectFile, NonFiniteCoordinatesRoundTrip) {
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
  M::Project q = io::load_project(path);
  const M::Wall& r = *q.walls()[0];
  EXPECT_TRUE(std::isnan(r.x1.value()));
  EXPECT_EQ(r.y1.value(), INFINITY);
  EXPECT_EQ(r.x2.value(), -INFINITY);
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
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath("bad.json");
    put(path, c.bytes);
    try {
      io::open_project(path, live);
      ADD_FAILURE() << c.name << ": opened";
    } catch (const orvu::ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("无法打开方案文件"), std::string::npos)
          << c.name << ": " << e.what();
    }
    EXPECT_EQ(form(live), before) << c.name;
  }
  EXPECT_THROW(io::open_project(dir.filePath("absent.json"), live), orvu::ValueError);
  EXPECT_EQ(form(live), before);
  EXPECT_EQ(&live.floor_at(0), storey);  // not even replaced by an equal storey
}

TEST(ProjectFile, OpenReplacesContentsInPlace) {
  QTemporaryDir dir;
  M::Project other = sample();
  const QString path = dir.filePath("o.json");
  io::save_project(path, other);
  M::Project live;
  M::Project* addr = &live;
  io::open_project(path, live);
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
