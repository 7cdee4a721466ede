// A saved project opens again to the same room data: the file holds lengths
// to 0.1 mm, and walls without uids, with a repeated uid or lying on one
// another must not make a reopened project find, key or order its rooms
// differently from what the save wrote.

#include "models/project.h"

#include "base/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace M = orvu::models;
using orvu::Value;

namespace {

Value wall(double x1, double y1, double x2, double y2, const char* uid, double thick = 180.0) {
  Value w = Value::object();
  w["x1"] = x1;
  w["y1"] = y1;
  w["x2"] = x2;
  w["y2"] = y2;
  if (uid) w["uid"] = uid;
  w["thick"] = thick;
  return w;
}

Value project_of(std::vector<Value> walls, const char* room_data) {
  Value fl = Value::object();
  fl["name"] = "一层";
  fl["room_data"] = orvu::json::parse(room_data);
  fl["walls"] = Value::array();
  for (auto& w : walls) fl["walls"].push_back(std::move(w));
  Value d = Value::object();
  d["floors"] = Value::array();
  d["floors"].push_back(std::move(fl));
  return d;
}

// A 6000 x 4000 room whose right wall leans 0.02 mm off the twin wall that
// stands on it: the two coincide once the lengths are rounded as the file
// holds them, and the rooms found change.
std::vector<Value> leaning_twin(const char* right, const char* twin) {
  return {wall(0, 0, 6000, 0, "wB"), wall(6000, 0, 6000.02, 4000, right), wall(6000, 4000, 0, 4000, "wT"),
          wall(0, 4000, 0, 0, "wL"), wall(6000, 4000, 6000, 0, twin)};
}

struct Case {
  const char* what;
  Value doc;
  std::string key;  // the room the user named
};

std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"a wall without uid",
                 project_of(leaning_twin(nullptr, "wR2"), R"({"wB,wL,wR2,wT": {"name": "卧室"}})"), "wB,wL,wR2,wT"});
  out.push_back({"a repeated uid", project_of(leaning_twin("wR", "wR"), R"({"wB,wL,wR,wT": {"name": "卧室"}})"),
                 "wB,wL,wR,wT"});
  out.push_back({"coinciding walls without uids", project_of(leaning_twin("", nullptr), R"({"wB,wL,wT": {"name": "卧室"}})"),
                 "wB,wL,wT"});
  // Two rooms on one thin left wall that a twin wall lies on: their order
  // rests on where that wall's face lies, which the file rounds.
  out.push_back({"rooms ordered on a rounded face",
                 project_of({wall(0, 0, 10000, 0, nullptr), wall(10000, 0, 10000, 4000, "a2"),
                             wall(10000, 4000, 4000, 4000, "a3"), wall(4000, 4000, 4000, 10000, "a4"),
                             wall(4000, 10000, 0, 10000, "a5"), wall(0, 10000, 0, 0, "a6", 1.008),
                             wall(4000, 4000, 4000, 10000, "c4"), wall(4000, 10000, 0, 10000, "c5"),
                             wall(0, 10000, 0, 0, "c6"), wall(0, 4000, 4000, 4000, "c3")},
                            "{}"),
                 ""});
  return out;
}

}  // namespace

TEST(ProjectReopen, SavesTheSameRoomDataAgain) {
  for (auto& c : cases()) {
    SCOPED_TRACE(c.what);
    M::Project p = M::Project::from_dict(c.doc);
    (void)p.rooms(true);
    const Value a = p.to_dict();
    M::Project again = M::Project::from_dict(orvu::json::parse(orvu::json::dump(a)));
    const Value b = again.to_dict();
    EXPECT_EQ(orvu::json::dump(a["floors"][0]["room_data"]), orvu::json::dump(b["floors"][0]["room_data"]));
    EXPECT_EQ(orvu::json::dump(a), orvu::json::dump(b));
    // What the user set on the room is kept, in both saves.
    if (!c.key.empty()) {
      EXPECT_EQ(a["floors"][0]["room_data"][c.key].value("name", std::string()), "卧室");
      EXPECT_EQ(b["floors"][0]["room_data"][c.key].value("name", std::string()), "卧室");
    }
  }
}

// A project whose lengths the file holds as they are saves as before: the
// second settling changes nothing there.
TEST(ProjectReopen, HeldLengthsSaveUnchanged) {
  M::Project p = M::Project::from_dict(
      project_of({wall(0, 0, 6000, 0, "wB"), wall(6000, 0, 6000, 4000, "wR"), wall(6000, 4000, 0, 4000, "wT"),
                  wall(0, 4000, 0, 0, "wL")},
                 R"({"gone": {"name": "x"}, "wB,wL,wR,wT": {"name": "卧室", "slab_h": 150}})"));
  const Value a = p.to_dict();
  const Value& rd = a["floors"][0]["room_data"];
  EXPECT_EQ(orvu::json::dump(rd), orvu::json::dump(p.floor().room_data));
  ASSERT_EQ(rd.size(), 1u);
  EXPECT_EQ(rd["wB,wL,wR,wT"]["name"], "卧室");
  EXPECT_EQ(rd["wB,wL,wR,wT"]["slab_h"], 150);
}
