#include "sample/demo.h"

#include "build_config.h"

#include "base/json_text.h"
#include "io/project_file.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace M = orvu::models;
namespace S = orvu::sample;
using orvu::Value;

namespace {

std::string form(M::Project& p) { return orvu::json::dump(p.to_dict()); }

struct Region {
  const char* name;
  double x0, x1, y0, y1;
};
constexpr Region W{"客餐厅", 0, 7000, 0, 8000}, NE{"主卧", 7000, 12000, 0, 5200},
    SM{"厨房", 7000, 9800, 5200, 8000}, SE{"卫生间", 9800, 12000, 5200, 8000};

}  // namespace

const M::Wall* wall_by_uid(M::Project& p, const std::string& uid) {
  for (const auto& w : p.walls())
    if (w->uid == uid) return w.get();
  return nullptr;
}

TEST(Demo, NameSettingsAndCounts) {
  M::Project d = S::make_demo();
  EXPECT_EQ(d.name, "两室一厅示例");
  EXPECT_EQ(S::make_demo("我的样板间").name, "我的样板间");
  EXPECT_EQ(d.style, "modern");
  ASSERT_EQ(d.floor_count(), 1);
  // The repaired network: the partitions' T junctions cut the walls they end on.
  EXPECT_EQ(d.walls().size(), 13u);
  size_t openings = 0;
  for (const auto& w : d.walls()) openings += w->openings.size();
  EXPECT_EQ(openings, 8u);
  EXPECT_EQ(d.furnitures().size(), 20u);
  EXPECT_TRUE(d.free_parts().empty() && d.texts().empty() && d.dims().empty());

  // Every project setting but the name, the style and the uid counter stays at the constructor's value.
  M::Project fresh;
  Value a = d.to_dict(), b = fresh.to_dict();
  for (const char* k : {"name", "style", "seq", "floors"}) {
    a.erase(k);
    b.erase(k);
  }
  EXPECT_EQ(orvu::json::dump(a), orvu::json::dump(b));
}

TEST(Demo, UidsFollowTheTableOrder) {
  M::Project d = S::make_demo();
  // Walls, openings and items take the counter in table order; the repair's
  // pieces come after them and name the wall they were cut from.
  ASSERT_NE(wall_by_uid(d, "w1012"), nullptr);
  EXPECT_EQ(wall_by_uid(d, "w1012")->openings.at(0)->uid, "o1018");
  EXPECT_EQ(d.furnitures().front()->uid, "f1021");
  EXPECT_EQ(d.furnitures().back()->uid, "f1040");
  int pieces = 0;
  for (const auto& w : d.walls()) {
    if (w->split_from.empty()) continue;
    ++pieces;
    EXPECT_GT(w->uid, "w1040") << w->uid;
    EXPECT_NE(wall_by_uid(d, w->split_from), nullptr) << w->split_from;
  }
  EXPECT_GT(pieces, 0);
  EXPECT_GE(d._seq, 1040 + pieces);
}

TEST(Demo, BuildersKeepTheKindsOfStoredValues) {
  M::Project p;
  S::_w(p, 0, 0, 7000, 0);
  S::_op(p, *p.walls().at(0), "door", 6400, 900, -1);
  S::_f(p, "lib_wau50ygfvt", 11600, 7300, 180);
  const M::Wall& w = *p.walls()[0];
  EXPECT_TRUE(w.x1.is_int() && w.y2.is_int());
  EXPECT_FALSE(w.thick.is_int());
  EXPECT_EQ(w.thick.value(), S::T);
  const M::Opening& door = *w.openings.at(0);
  EXPECT_EQ(door.kind, "door");
  EXPECT_TRUE(door.s.is_int());
  EXPECT_EQ(door.s.value(), 6400);  // near edge along the wall, stored unchanged
  EXPECT_EQ(door.width.value(), 900);
  EXPECT_EQ(door.hinge, -1);
  const M::FurnitureItem& bath = *p.furnitures().at(0);
  EXPECT_EQ(bath.key, "lib_wau50ygfvt");
  EXPECT_TRUE(bath.rot.is_int());
  EXPECT_EQ(bath.rot.value(), 180);
  EXPECT_FALSE(bath.w.has_value());
}

TEST(Demo, TwoCallsGiveEqualIndependentProjects) {
  M::Project a = S::make_demo(), b = S::make_demo();
  EXPECT_EQ(form(a), form(b));
  const double x2 = a.walls()[0]->x2.value();
  b.walls()[0]->x2 = x2 + 500;
  EXPECT_EQ(a.walls()[0]->x2.value(), x2);
  EXPECT_NE(a.walls()[0].get(), b.walls()[0].get());
}

TEST(Demo, ItemsLieInTheirRegions) {
  M::Project d = S::make_demo();
  const Region* rows[20] = {&W,  &W,  &W,  &W,  &W,  &W,  &W,  &W,  &W,  &NE,
                            &NE, &NE, &NE, &NE, &SM, &SM, &SM, &SE, &SE, &SE};
  for (size_t i = 0; i < 20; ++i) {
    const M::FurnitureItem& f = *d.furnitures()[i];
    const Region& r = *rows[i];
    EXPECT_TRUE(f.cx > r.x0 && f.cx < r.x1 && f.cy > r.y0 && f.cy < r.y1) << f.key << " outside " << r.name;
  }
}

TEST(Demo, RoomsAreNamedByArea) {
  M::Project d = S::make_demo();
  auto& rooms = d.rooms();
  ASSERT_EQ(rooms.size(), 4u);
  for (const auto& room : rooms) {
    const orvu::geom::Point c = room->center();
    const Region* r = c.x < 7000 ? &W : c.y < 5200 ? &NE : c.x < 9800 ? &SM : &SE;
    EXPECT_EQ(room->name, r->name);
  }
}

// The demo's file changes on purpose when the wall network repair or room
// detection changes what the demo holds: review the difference, then rewrite
// the golden file by running this test with ORVU_UPDATE_GOLDEN=1.
TEST(Demo, SavedFileMatchesGolden) {
  QTemporaryDir dir;
  M::Project d = S::make_demo();
  const QString path = dir.filePath("demo.json");
  const QString golden_path = ORVU_SOURCE_ROOT "/tests/core/io/golden/demo_project.json";
  if (qEnvironmentVariableIsSet("ORVU_UPDATE_GOLDEN")) {
    ASSERT_TRUE(orvu::io::save_project(golden_path, d));
  }
  ASSERT_TRUE(orvu::io::save_project(path, d));
  QFile saved(path), golden(golden_path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), golden.readAll());
}
