// Door and window zones of a room, the far room's kind on door zones and the
// room layout summary, on two rooms side by side: A 0..4000 and B 4000..7000
// along x, both 0..3000 along y (wall centre lines, 200 thick).

#include "autogen/kinds.h"
#include "autogen/lamps_elec.h"
#include "autogen/placement_services.h"
#include "autogen/room_info.h"
#include "fitout_fixture.h"
#include "two_rooms_fixture.h"
#include "models/project.h"
#include "models/room.h"
#include "support/generated_house.h"


#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace G = orvu::geom;
namespace M = orvu::models;
using orvu::Value;

namespace {

using orvu::test::opening;

class FitZones : public orvu::test::TwoRoomsTest {};

}  // namespace

TEST_F(FitZones, DoorZonesCarryTheFarRoomsKind) {
  wall("mid").openings.push_back(opening("door", 1000, 900));
  wall("aT").openings.push_back(opening("opening_arch", 3500, 900));
  project.room_data()[room_at(5500, 1500)->key]["name"] = "卫生间";
  project.invalidate_rooms();
  const auto a = room_at(2000, 1500), b = room_at(5500, 1500);
  ASSERT_TRUE(a && b);
  const auto zones = A::door_zones(project, *a);
  ASSERT_EQ(zones.size(), 2u);
  // The door on the middle wall: 900 deep into A, widened 250 at each end along the wall.
  const A::Rect* door = zones[0].tag.empty() ? &zones[1] : &zones[0];
  EXPECT_EQ(door->tag, "卫生间");
  EXPECT_DOUBLE_EQ(door->hx, 450.0);
  EXPECT_DOUBLE_EQ(door->hy, 700.0);
  ASSERT_TRUE(door->core);
  EXPECT_DOUBLE_EQ(door->core->hy, 450.0);
  EXPECT_LT(door->cx, 4000.0);  // on A's side
  // The arch near the end of the top wall is clipped to it but keeps its depth and widening.
  const A::Rect* arch = door == &zones[0] ? &zones[1] : &zones[0];
  EXPECT_EQ(arch->tag, "");  // outside
  EXPECT_DOUBLE_EQ(arch->hy, 450.0);
  EXPECT_GT(arch->hx, arch->core->hx + 249.0);
  EXPECT_GT(arch->cy, 0.0);
  // From B the same door leads into A, whose shape makes it a living room or bedroom.
  const auto bz = A::door_zones(project, *b);
  ASSERT_EQ(bz.size(), 1u);
  EXPECT_FALSE(bz[0].tag.empty());
  EXPECT_GT(bz[0].cx, 4000.0);
}

TEST_F(FitZones, WindowZonesBandsAndTheLayoutSummary) {
  wall("aT").openings.push_back(opening("window", 2500, 1200, 900, 1500));
  wall("aT").openings.push_back(opening("window_louver", 500, 600, 0, 50));
  wall("aT").openings.push_back(opening("door", 3950, 900));  // 50 mm of span: no zone
  wall("aL").openings.push_back(opening("door", 1000, 800));
  const auto a = room_at(2000, 1500);
  ASSERT_TRUE(a);
  const auto wz = A::win_zones(project, *a);
  ASSERT_EQ(wz.size(), 2u);
  EXPECT_DOUBLE_EQ(wz[0].hy, 150.0);
  EXPECT_DOUBLE_EQ(wz[0].hx, 600.0);
  const auto bands = A::win_bands(project, *a);
  ASSERT_EQ(bands.size(), 1u);  // the 50 mm window has none
  EXPECT_EQ(bands[0].bottom, 900.0);
  EXPECT_EQ(bands[0].top, 2400.0);

  const auto info = A::room_layout_info(project, *a);
  ASSERT_TRUE(info);
  ASSERT_EQ(info->size(), 4u);
  std::map<std::string, std::string> by_side;
  for (const Value& e : *info) by_side[e["side"].get<std::string>()] = e["open"].get<std::string>();
  EXPECT_EQ(by_side["上"], "窗");  // the top edge: inward normal +y
  EXPECT_EQ(by_side["左"], "门");
  EXPECT_EQ(by_side["右"], "");
  EXPECT_EQ((*info)[0]["len"], 3.8);
  wall("aT").openings.push_back(opening("door", 1000, 800));
  const auto both = A::room_layout_info(project, *a);
  ASSERT_TRUE(both);
  for (const Value& e : *both)
    if (e["side"] == "上") EXPECT_EQ(e["open"], "窗/门");
  M::Room flat;
  flat.interior = {{0, 0}, {1, 1}};
  EXPECT_FALSE(A::room_layout_info(project, flat));
}

TEST(FitoutLamps, RowsByKindLevelAndStyle) {
  EXPECT_EQ(A::lamp_rows("主卧", "luxury").size(), 5u);
  EXPECT_EQ(A::lamp_rows("主卧", "simple"), (std::vector<A::LampRow>{{"main", "lamp_ceil_round", 0}}));
  EXPECT_EQ(A::lamp_rows("客厅", "luxury", "song"),
            (std::vector<A::LampRow>{{"pend", "lib_gen_song_paper_lamp", 0}, {"down", "", 6},
                                     {"spot", "lamp_spot_track", 0}, {"floor", "lib_ai_floorlamp", 0}}));
  for (const char* level : {"simple", "standard", "luxury"})
    for (const auto& r : A::lamp_rows("玄关", level)) EXPECT_NE(r.role, "main");
  EXPECT_TRUE(A::lamp_rows("其他", "luxury").empty());
  EXPECT_EQ(A::lamp_rows("客厅", "deluxe"), A::lamp_rows("客厅", "standard"));
  EXPECT_EQ(A::switch_model(0), "lib_gen_switch_1");
  EXPECT_EQ(A::switch_model(2), "lib_gen_switch_2");
  EXPECT_EQ(A::switch_model(5), "lib_gen_switch_3");
  EXPECT_EQ(A::elec_rows("次卧").switches, 1);
  EXPECT_EQ(A::elec_rows("次卧").sockets.size(), 3u);
  EXPECT_EQ(A::elec_rows("过道").switches, 0);
  EXPECT_EQ(A::ceil_hung_z(2700, 300), 2400.0);
  EXPECT_EQ(A::lamp_tag_by_cat("灯带"), "down");
  EXPECT_TRUE(A::role_def_cat("down").empty());

  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_sofa_x", "沙发", 2000, 900, 800);
  orvu::test::register_model("lib_tvwall_x", "电视墙", 3000, 300, 2600);
  A::Rect sofa;
  sofa.key = "lib_sofa_x";
  sofa.cx = 0, sofa.cy = 0, sofa.hx = 1000, sofa.hy = 450, sofa.face = G::Point{0, 1};
  A::Rect tvwall = sofa;
  tvwall.key = "lib_tvwall_x";
  A::Rect tv = sofa;
  tv.key = "lib_television_02";
  EXPECT_EQ(A::elec_anchor({sofa, tvwall, tv}, "#电视")->key, "lib_television_02");
  EXPECT_EQ(A::elec_anchor({sofa, tvwall}, "#电视")->key, "lib_tvwall_x");
  EXPECT_FALSE(A::elec_anchor({sofa}, "#电视"));
  // Sofa sockets stand 160 mm beyond each end, behind the sofa; first the one
  // on the left of someone facing the sofa (it looks along +y: that is -x).
  const auto pts = A::socket_points(A::elec_rows("客厅").sockets[2], sofa);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0], (G::Point{-1160.0, -466.0}));
  EXPECT_EQ(pts[1], (G::Point{1160.0, -466.0}));
}

TEST(FitoutFlat, GeneratedFlatRoomsHaveKindsDoorsAndWindows) {
  orvu::test::empty_model_registry();
  M::Project p;
  orvu::test::make_flat(p, 10);
  const auto rooms = p.rooms();
  ASSERT_GE(rooms.size(), 10u);
  std::size_t doors = 0, windows = 0, j = 0;
  for (const auto& r : rooms) {
    EXPECT_EQ(A::kind_of(*r), orvu::test::HOUSE_KINDS[j++ % std::size(orvu::test::HOUSE_KINDS)]);
    doors += A::door_zones(p, *r).size();
    windows += A::win_zones(p, *r).size();
  }
  EXPECT_GT(doors, 0u);
  EXPECT_GT(windows, 0u);
}
