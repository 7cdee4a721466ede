// The catalogue rows of the fittings, doors, windows, openings and
// balustrades; wall plates, switches, sockets, fans, air conditioners,
// cameras and the slim shoe cabinet.

#include "fittings_checks.h"
#include "data/tables_parts.h"
#include "furgen/catalogue.h"
#include "furgen/fittings.h"
#include "furgen/openings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::faces_of;
using test::same_groups;

// Each row is checked twice: its stored fields against the literals here, then its geometry. The
// model is built once through the catalogue key and once by calling the expected generator
// directly, so a key wired to the wrong generator fails even when its sizes are right.
TEST(FurgenFittingsRows, EveryRowBuildsItsModelInItsBox) {
  // The rows below fill this struct by position, so a field added, removed or moved here has to be
  // matched in each row.
  struct Want {
    int no;
    const char *key, *name, *cat;
    int w;
    // Depth is a double while width and height are ints, because the openings take theirs from
    // OPEN_FD and the test requires that depth to be stored as a real number.
    double d;
    int h;
    // True expects the fit field to hold "stretch"; false expects it to be absent, not merely
    // different.
    bool stretch;
    // A null pointer means that the row must have no plan symbol, as with the balustrades.
    const char* plan;
    Generator gen;  // called directly with the row's sizes
    std::size_t groups;
    // Lower corner first, then upper corner, each as x, y, z. The model need not match its nominal
    // size: the standing fan is listed as 360 by 340 by 1250, but its box is 344 wide, 363.04 deep
    // and 1252 high.
    Box3 box;  // the whole model at the row's size
  };
  // The opening category does double duty: the loop below compares it by content to decide which
  // rows must store a real-valued depth.
  const char *elec = "开关插座", *appl = "电器", *cam = "安防", *door = "门", *win = "窗", *hole = "门洞",
             *rail = "栏杆";
  const Want rows[] = {
      // Plates: the key marks reach 13.75, every socket stays within 14.
      {109,
       "gen_switch_1",
       "单联开关",
       elec,
       86,
       14,
       86,
       false,
       "switch_1",
       switch_1,
       3,
       {-43, 0, 0, 43, 13.75, 86}},
      {110,
       "gen_switch_2",
       "双联开关",
       elec,
       86,
       14,
       86,
       false,
       "switch_2",
       switch_2,
       3,
       {-43, 0, 0, 43, 13.75, 86}},
      {111,
       "gen_switch_3",
       "三联开关",
       elec,
       86,
       14,
       86,
       false,
       "switch_3",
       switch_3,
       3,
       {-43, 0, 0, 43, 13.75, 86}},
      {112,
       "gen_socket_5",
       "五孔插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_5",
       socket_5,
       2,
       {-43, 0, 0, 43, 10.15, 86}},
      {113,
       "gen_socket_16a",
       "16A三孔插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_16a",
       socket_16a,
       2,
       {-43, 0, 0, 43, 10.15, 86}},
      {114,
       "gen_socket_usb",
       "五孔USB插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_usb",
       socket_usb,
       2,
       {-43, 0, 0, 43, 10.2, 86}},
      {115,
       "gen_socket_net",
       "网络插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_net",
       socket_net,
       3,
       {-43, 0, 0, 43, 10.9, 86}},
      {116,
       "gen_socket_tv",
       "电视插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_tv",
       socket_tv,
       4,
       {-43, 0, 0, 43, 13.2, 86}},
      {117,
       "gen_socket_phone",
       "电话插座",
       elec,
       86,
       14,
       86,
       false,
       "socket_phone",
       socket_phone,
       3,
       {-43, 0, 0, 43, 10.5, 86}},
      // Fixed appliances come close to their catalogue sizes.
      {118,
       "gen_fan_stand",
       "落地风扇",
       appl,
       360,
       340,
       1250,
       false,
       "fan_stand",
       fan_stand,
       3,
       {-172, -155, 0, 172, 208.04, 1252}},
      {119,
       "gen_fan_tower",
       "塔扇",
       appl,
       280,
       280,
       1050,
       false,
       "fan_tower",
       fan_tower,
       3,
       {-120, -120, 0, 120, 122, 1046}},
      {120,
       "gen_fan_desk",
       "台扇",
       appl,
       280,
       260,
       480,
       false,
       "fan_desk",
       fan_desk,
       3,
       {-108, -91.0636, 0, 108, 133.56, 468}},
      {121,
       "gen_fan_wall",
       "壁扇",
       appl,
       420,
       270,
       420,
       false,
       "fan_wall",
       fan_wall,
       3,
       {-198, 0, 16, 198, 339.86, 412}},
      {122,
       "gen_ac_floor",
       "立式圆柱柜机",
       appl,
       420,
       420,
       1790,
       false,
       "ac_floor",
       ac_floor,
       2,
       {-206, -206, 0, 206, 216, 1790}},
      {123,
       "gen_ac_mobile",
       "移动空调",
       appl,
       460,
       400,
       840,
       false,
       "ac_mobile",
       ac_mobile,
       2,
       {-210, -180, 0, 210, 200, 836}},
      {124,
       "gen_ac_window",
       "窗式空调",
       appl,
       660,
       470,
       410,
       false,
       "ac_window",
       ac_window,
       2,
       {-330, -230, 20, 330, 244, 410}},
      {125,
       "gen_ac_cassette",
       "吸顶四面出风空调",
       appl,
       830,
       830,
       250,
       false,
       "ac_cassette",
       ac_cassette,
       2,
       {-415, -415, 0, 415, 415, 250}},
      {126,
       "gen_ac_duct",
       "风管机出风口",
       appl,
       900,
       110,
       104,
       false,
       "ac_duct",
       ac_duct,
       2,
       {-450, -55, 0, 450, 55, 104}},
      // The valves stand 30 out of the +x side, the grille bars 13 proud of the front.
      {127,
       "gen_ac_outdoor",
       "空调室外机",
       appl,
       800,
       320,
       580,
       false,
       "ac_outdoor",
       [](double w, double l, double h) { return ac_outdoor(w, l, h); },
       4,
       {-400, -160, 0, 430, 173, 564}},
      // Cameras: the studs 3 behind the wall plane y = -l / 2.
      {128,
       "gen_cam_bullet_barrel",
       "室外枪机 · 经典筒型",
       cam,
       150,
       320,
       250,
       false,
       "cam_bullet_barrel",
       [](double w, double l, double h) { return cam_bullet_barrel(w, l, h); },
       3,
       {-75, -163, 0, 75, 144, 230}},
      {129,
       "gen_cam_bullet_panel",
       "室外枪机 · 平板型",
       cam,
       140,
       190,
       180,
       false,
       "cam_bullet_panel",
       [](double w, double l, double h) { return cam_bullet_panel(w, l, h); },
       3,
       {-60, -98, 0, 60, 97, 170}},
      {130,
       "gen_cam_bullet_twin",
       "室外枪机 · 双目型",
       cam,
       200,
       280,
       220,
       false,
       "cam_bullet_twin",
       [](double w, double l, double h) { return cam_bullet_twin(w, l, h); },
       2,
       {-68, -143, 0, 68, 128, 200}},
      {131,
       "gen_cam_dome_turret",
       "室外球机 · 半球型",
       cam,
       120,
       140,
       230,
       false,
       "cam_dome_turret",
       [](double w, double l, double h) { return cam_dome_turret(w, l, h); },
       2,
       {-46, -73, 0, 46, 72, 215}},
      {132,
       "gen_cam_dome_fisheye",
       "室外球机 · 鱼眼全景",
       cam,
       140,
       160,
       190,
       false,
       "cam_dome_fisheye",
       [](double w, double l, double h) { return cam_dome_fisheye(w, l, h); },
       2,
       {-41, -83, 0, 41, 77, 182}},
      {133,
       "gen_cam_dome_ptz",
       "室外球机 · 云台型",
       cam,
       180,
       260,
       240,
       false,
       "cam_dome_ptz",
       [](double w, double l, double h) { return cam_dome_ptz(w, l, h); },
       2,
       {-58, -133, 0, 58, 118, 225}},
      {134,
       "gen_shoe_slim",
       "超薄翻斗鞋柜",
       "柜类",
       700,
       250,
       950,
       false,
       "shoe_slim",
       shoe_slim,
       3,
       {-355, -128, 0, 355, 146, 946}},
      // Hinged doors: the frame around the clear opening, the lever 82 in front.
      {135,
       "gen_door_single",
       "单开门",
       door,
       880,
       120,
       2000,
       false,
       "door_single",
       door_single,
       4,
       {-495, -28, 0, 495, 82, 2110}},
      {136,
       "gen_door_double",
       "双开门",
       door,
       1500,
       120,
       2000,
       false,
       "door_double",
       door_double,
       4,
       {-805, -28, 0, 805, 82, 2110}},
      {137,
       "gen_door_parent_child",
       "子母门",
       door,
       1200,
       120,
       2000,
       false,
       "door_parent_child",
       door_parent_child,
       4,
       {-655, -28, 0, 655, 82, 2110}},
      {138,
       "gen_door_slide",
       "推拉门",
       door,
       1400,
       100,
       2000,
       false,
       "door_slide",
       door_slide,
       3,
       {-730, -20, 0, 730, 64, 2018}},
      {139,
       "gen_door_glass",
       "玻璃门",
       door,
       900,
       100,
       2000,
       false,
       "door_glass",
       door_glass,
       4,
       {-450, -18, 0, 450, 36, 2002}},
      // Windows fill w by h; only the handles stand out of the frame depth.
      {140,
       "gen_window_open",
       "平开窗",
       win,
       1200,
       80,
       1500,
       false,
       "window_open",
       window_open,
       3,
       {-600, -35, 0, 600, 45, 1500}},
      {141,
       "gen_window_slide",
       "推拉窗",
       win,
       1800,
       70,
       1500,
       false,
       "window_slide",
       window_slide,
       3,
       {-900, -35, 0, 900, 35, 1500}},
      {142,
       "gen_window_louver",
       "百叶窗",
       win,
       900,
       70,
       1500,
       false,
       "window_louver",
       window_louver,
       3,
       {-450, -35, 0, 450, 35, 1500}},
      {143,
       "gen_window_fix",
       "固定窗",
       win,
       1500,
       60,
       1800,
       false,
       "window_fix",
       window_fix,
       2,
       {-750, -30, 0, 750, 30, 1800}},
      {144,
       "gen_window_floor",
       "落地窗",
       win,
       2400,
       100,
       2400,
       false,
       "window_floor",
       window_floor,
       2,
       {-1200, -50, 0, 1200, 50, 2400}},
      {145,
       "gen_window_tilt",
       "上悬窗",
       win,
       600,
       80,
       600,
       false,
       "window_tilt",
       window_tilt,
       3,
       {-300, -35, 0, 300, 45, 600}},
      {146,
       "gen_window_lattice",
       "花格窗",
       win,
       1200,
       80,
       1500,
       false,
       "window_lattice",
       window_lattice,
       2,
       {-600, -40, 0, 600, 40, 1500}},
      // Openings: the casing lies outside the opening (inside the round one).
      {147,
       "gen_opening_rect",
       "方形门洞",
       hole,
       900,
       OPEN_FD,
       2200,
       true,
       "opening",
       opening_square,
       1,
       {-570, -90, 0, 570, 90, 2320}},
      {148,
       "gen_opening_arch",
       "拱形门洞",
       hole,
       1200,
       OPEN_FD,
       2400,
       true,
       "opening_arch",
       opening_arch,
       1,
       {-720, -90, 0, 720, 90, 2516.7131}},
      {149,
       "gen_opening_round",
       "圆形门洞",
       hole,
       1400,
       OPEN_FD,
       1400,
       true,
       "opening_arch",
       opening_round,
       1,
       {-700, -90, 0, 700, 90, 1400}},
      {150,
       "gen_opening_point",
       "尖拱门洞",
       hole,
       1200,
       OPEN_FD,
       2400,
       true,
       "opening_arch",
       opening_point,
       2,
       {-720, -98, 0, 720, 98, 2659.7771}},
      {151,
       "gen_opening_garden",
       "花园门洞",
       hole,
       1400,
       OPEN_FD,
       2400,
       true,
       "opening_arch",
       opening_garden,
       2,
       {-820, -100, 0, 820, 100, 2516.1653}},
      // Balustrades fill their box exactly.
      {152,
       "gen_rail_glass",
       "玻璃栏杆",
       rail,
       1500,
       90,
       1100,
       true,
       nullptr,
       rail_glass,
       3,
       {-750, -45, 0, 750, 45, 1100}},
      {153,
       "gen_rail_vert",
       "竖杆护栏",
       rail,
       1500,
       80,
       1100,
       true,
       nullptr,
       rail_vert,
       2,
       {-750, -40, 0, 750, 40, 1100}},
      {154,
       "gen_rail_iron",
       "铁艺栏杆",
       rail,
       1500,
       70,
       1100,
       true,
       nullptr,
       rail_iron,
       2,
       {-750, -35, 0, 750, 35, 1100}},
      {155,
       "gen_rail_wood",
       "木质扶手栏杆",
       rail,
       1500,
       110,
       1050,
       true,
       nullptr,
       rail_wood,
       1,
       {-750, -55, 0, 750, 55, 1050}},
  };
  // Collects display names as the loop runs, so two of these rows sharing a name are caught even
  // if their keys differ.
  std::set<std::string> names;
  for (const Want& x : rows) {
    // Adds the key to any failure message; without it a mismatch in the shared loop body would not
    // say which row caused it.
    SCOPED_TRACE(x.key);
    const GenModelSpec& row = FURNITURE().at(x.key);
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    // The stored number type is tested apart from the value, since a JSON 900.0 compares equal to
    // 900 and would pass the equality checks that follow.
    EXPECT_TRUE(row.w.is_number_integer() && row.h.is_number_integer());
    // The openings' depth is the real-valued casing depth; every other depth is whole.
    EXPECT_EQ(row.d.is_number_float(), x.cat == std::string(hole));
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.d.get<double>(), x.d);
    EXPECT_EQ(row.h, x.h);
    // Comparing whole optionals covers presence and content together: a row not marked stretch
    // fails if it carries any fit value at all.
    EXPECT_EQ(row.fit, x.stretch ? std::optional<std::string>("stretch") : std::nullopt);
    EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
    // insert reports false in its second member when the name is already in the set, which makes a
    // duplicate fail at its second appearance.
    EXPECT_TRUE(names.insert(x.name).second);
    const BuildResult built = build(x.key);
    EXPECT_TRUE(test::meets_contract(built.groups));
    EXPECT_EQ(built.groups.size(), x.groups);
    // The direct call gets the sizes written in this table, not those read from the row, so the
    // catalogue build has to agree with an independent set of inputs.
    EXPECT_TRUE(same_groups(built.groups, x.gen(x.w, x.d, x.h)));
    // The looser tolerance allows for expected boxes written to at most four decimals, such as the
    // arch top at 2516.7131.
    expect_box(bbox(built.groups), x.box, 1e-3);
  }
  // The numbers 109 to 155 make 47 rows. The count stops a row from being dropped from the table
  // unnoticed, and must be raised when one is added.
  EXPECT_EQ(std::size(rows), 47u);
}

// The doors, windows and openings that the building parts name must exist.
TEST(FurgenFittingsRows, EveryBuildingPartModelHasARow) {
  // Counts references, not distinct models: a part whose key and model both carry the prefix adds
  // two.
  int named = 0;
  for (const auto& [key, part] : data::BUILDPARTS().items()) {
    // A part can name a library model by its own key or through its model field, so both are
    // tried. A part without the field yields an empty string, which fails the prefix test and is
    // skipped.
    for (const std::string& lib :
         {key, part.contains("model") ? part["model"].get<std::string>() : std::string()}) {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test.
      if (lib.rfind("lib_gen_", 0) != 0) continue;
      ++named;
      // Dropping four characters removes "lib_" and leaves the catalogue key, which starts with
      // "gen_".
      EXPECT_TRUE(FURNITURE().contains(lib.substr(4))) << lib;
    }
  }
  // Without a fixed total the loop would pass even if no part matched the prefix. The number has
  // to change whenever a building part gains or loses such a reference.
  EXPECT_EQ(named, 17);
  // The fit-out forms the switch keys from the number of gangs.
  for (int gangs = 1; gangs <= 3; ++gangs)
    EXPECT_TRUE(FURNITURE().contains("gen_switch_" + std::to_string(gangs)));
}

// ---- Wall plates, switches and sockets -------------------------------------------------

TEST(FurgenPlates, OutlinesAndPlate) {
  // A quarter turn maps (x, y) to (-y, x), so the 2 by 4 rectangle's first corner (-1, -2) lands
  // on (2, -1) and the corner order is kept.
  const Outline turned = _elec_poly(0, 0, 2, 4, 90);
  const Outline want_turned{{2, -1}, {2, 1}, {-2, 1}, {-2, -1}};
  // The turned corners pass through sine and cosine, which are not exact at 90 degrees, hence a
  // small tolerance in place of equality.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(turned[i][0], want_turned[i][0], 1e-12);
    EXPECT_NEAR(turned[i][1], want_turned[i][1], 1e-12);
  }
  // With no angle given the corners must match exactly. The expected values are written as centre
  // plus or minus half size, so that they round the same way as the plain sums.
  EXPECT_EQ(_elec_poly(3.3, 7.1, 1.7, 2.9), (Outline{{3.3 - 0.85, 7.1 - 1.45},
                                                     {3.3 + 0.85, 7.1 - 1.45},
                                                     {3.3 + 0.85, 7.1 + 1.45},
                                                     {3.3 - 0.85, 7.1 + 1.45}}));
  // The default is 20 points starting on +x. Point 5 is then a quarter turn on, at height 43 + 5.8
  // = 48.8.
  const Outline circle = _elec_circle(0, 43, 5.8);
  ASSERT_EQ(circle.size(), 20u);
  EXPECT_EQ(circle[0], (Pt2{5.8, 43}));
  EXPECT_NEAR(circle[5][0], 0, 1e-12);
  EXPECT_NEAR(circle[5][1], 48.8, 1e-12);
  // Zero segments must give an empty outline rather than a division by zero or a stray point.
  EXPECT_TRUE(_elec_circle(0, 43, 5.8, 0).empty());

  const Faces plate = _elec_plate();
  // Each slab has 16 side faces and two caps, 18 in all, which is why the second slab is read from
  // face 18.
  ASSERT_EQ(plate.size(), 36u);  // two rounded slabs of 16 corner points
  expect_box(bbox(plate, 0, 18), {-43, 0, 0, 43, 4.5, 86});
  // The front slab starts at y 4.5, where the back one ends, and is inset 3.2 on all four sides.
  // Its front at y 10 is the plate face that the sockets and keys are measured from.
  expect_box(bbox(plate, 18, 18), {-39.8, 4.5, 3.2, 39.8, 10, 82.8});

  // Without explicit depths an insert runs from y 6, inside the plate, to 10.15, which is 0.15
  // proud of the face. The second call overrides both ends.
  expect_box(bbox(_elec_hole(0, 43, 4, 6)), {-2, 6, 40, 2, 10.15, 46});
  expect_box(bbox(_elec_hole(0, 43, 4, 6, 0, 2, 11)), {-2, 2, 40, 2, 11, 46});
}

// Gang counts below one fall back to a single key and counts above three to three keys, so -3 and
// 7 still give a usable switch.
TEST(FurgenPlates, SwitchKeysByGangs) {
  // (gangs, key spans)
  const std::vector<std::pair<int, std::vector<Pt2>>> cases = {
      {0, {{-29, 29}}},
      {-3, {{-29, 29}}},
      {1, {{-29, 29}}},
      {2, {{-29, -2.2}, {2.2, 29}}},
      {3, {{-29, -11.8}, {-8.6, 8.6}, {11.8, 29}}},
      {4, {{-29, -11.8}, {-8.6, 8.6}, {11.8, 29}}},
      {7, {{-29, -11.8}, {-8.6, 8.6}, {11.8, 29}}},
  };
  for (const auto& [gangs, spans] : cases) {
    SCOPED_TRACE(gangs);
    const Groups g = _elec_sw_panel(gangs);
    // The face counts fix the slices used below: 14 faces for each key and 6 for each mark, so two
    // gangs give 28 and 12.
    test::expect_groups(g, {{C_ELEC_BODY, "plastic", 36},
                            {C_ELEC_KEY, "plastic", 14 * spans.size()},
                            {C_ELEC_MARK, "plastic", 6 * spans.size()}});
    for (std::size_t k = 0; k < spans.size(); ++k) {
      // The Pt2 holds the left and right x of one key here, not a point.
      const auto [x0, x1] = spans[k];
      // The key starts at y 8.5, which is 1.5 behind the plate face at 10, so no gap can show
      // between key and plate.
      expect_box(bbox(faces_of(g, 1), 14 * k, 14), {x0, 8.5, 14, x1, 13.6, 72});
      // The mark is centred on its own key, not on the plate. For the span -29 to -2.2 the centre
      // is -15.6 and the mark runs from -20.6 to -10.6.
      const double cx = (x0 + x1) / 2.0;
      const Box3 mark = bbox(faces_of(g, 2), 6 * k, 6);
      expect_box(mark, {cx - 5, 13.6, 22, cx + 5, 13.75, 26});
      // The mark lies on the flat front, clear of the rounded edges (radius 2.55).
      EXPECT_GE(mark.x0, x0 + 2.55);
      // The three-gang keys are the tightest case: each is 17.2 wide, so the 10 wide mark leaves
      // 3.6 on either side, still more than the 2.55 radius.
      EXPECT_LE(mark.x1, x1 - 2.55);
    }
  }
  // Compares the model at its nominal size with one at absurd sizes; equality shows that the
  // switches ignore their arguments.
  const auto same = [](auto gen) { return same_groups(gen(86, 14, 86), gen(1000, 1, 5)); };
  EXPECT_TRUE(same(switch_1));
  EXPECT_TRUE(same(switch_2));
  EXPECT_TRUE(same(switch_3));
  // Ties the public generator to the panel builder with two gangs, even when all sizes are zero.
  EXPECT_TRUE(same_groups(switch_2(0, 0, 0), _elec_sw_panel(2)));
}

TEST(FurgenPlates, SocketInserts) {
  for (auto gen : {socket_5, socket_16a, socket_usb, socket_net, socket_tv, socket_phone})
    EXPECT_TRUE(same_groups(gen(86, 14, 86), gen(300, 2, 40)));
  // The slanted pairs open downward: the first face of each insert is its front outline.
  const auto corners = [](const Groups& g, std::size_t insert) { return faces_of(g, 1).at(6 * insert); };
  // Only x and z are compared, because the outline lies in a plane of constant y. The tolerance
  // matches expected values rounded to three decimals.
  const auto expect_corners = [](const Face& f, const std::vector<Pt2>& want) {
    // A failed assertion leaves only this lambda, which prevents reading past a short face but
    // lets the rest of the test go on.
    ASSERT_EQ(f.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(f[i][0], want[i][0], 5e-4);
      EXPECT_NEAR(f[i][2], want[i][1], 5e-4);
    }
  };
  const Groups s5 = socket_5(0, 0, 0);
  // Five inserts of six faces each, so insert number 4 starts at face 24.
  ASSERT_EQ(faces_of(s5, 1).size(), 30u);
  // This is a 3.4 by 9 slot centred on (8.4, 23.5) and turned 20 degrees. Its lower end is centred
  // near x 9.94 and its upper end near 6.86; the next check is its mirror image.
  expect_corners(corners(s5, 4), {{8.342, 18.690}, {11.537, 19.853}, {8.458, 28.310}, {5.263, 27.147}});
  expect_corners(corners(s5, 3), {{-11.537, 19.853}, {-8.342, 18.690}, {-5.263, 27.147}, {-8.458, 28.310}});
  const Groups s16 = socket_16a(0, 0, 0);
  ASSERT_EQ(faces_of(s16, 1).size(), 18u);
  // The same construction with other numbers: a 4.8 by 11 slot centred on (11, 32) and turned 18
  // degrees.
  expect_corners(corners(s16, 2), {{10.417, 26.028}, {14.982, 27.511}, {11.583, 37.972}, {7.018, 36.489}});
  // The USB ports stand 0.2 proud, the slots 0.15.
  const Groups usb = socket_usb(0, 0, 0);
  // Seven inserts of six faces. The five slots fill faces 0 to 29, so the first USB port starts at
  // face 30.
  ASSERT_EQ(faces_of(usb, 1).size(), 42u);
  expect_box(bbox(faces_of(usb, 1), 30, 6), {-14.5, 6, 13, -3.5, 10.2, 19});
  EXPECT_DOUBLE_EQ(bbox(faces_of(usb, 1), 0, 30).y1, 10.15);

  // The network bar touches the port's front; the label strip floats 0.15 in front of the face.
  const Groups net = socket_net(0, 0, 0);
  expect_box(bbox(faces_of(net, 1), 0, 6), {-8.5, 6, 33, 8.5, 10.6, 53});
  // The bar starts at y 10.6, exactly where the port ends, and its front at 10.9 is the depth
  // given for this socket in the catalogue table.
  expect_box(bbox(faces_of(net, 1), 6, 6), {-6, 10.6, 50, 6, 10.9, 52.6});
  expect_box(bbox(faces_of(net, 2)), {-11, 10.15, 67, 11, 10.3, 72});
  // The TV pin begins where the disc ends; both 20-sided, first vertex on +x.
  const Groups tv = socket_tv(0, 0, 0);
  // A 20-sided disc has 20 side faces and two caps, hence 22 for both the disc and the pin.
  test::expect_groups(tv, {{C_ELEC_BODY, "plastic", 36},
                           {C_ELEC_HOLE, "plastic", 22},
                           {C_CHROME, "chrome", 22},
                           {C_ELEC_MARK, "plastic", 6}});
  // Twenty sides put vertices on all four axis directions, so the box reaches the full radius; the
  // tolerance only absorbs rounding in the sine and cosine.
  expect_box(bbox(faces_of(tv, 1)), {-5.8, 6, 43 - 5.8, 5.8, 10.5, 43 + 5.8}, 1e-9);
  expect_box(bbox(faces_of(tv, 2)), {-1.8, 10.5, 43 - 1.8, 1.8, 13.2, 43 + 1.8}, 1e-9);
  // The first face is the front cap, and its first corner lies on +x at the full radius.
  EXPECT_EQ(faces_of(tv, 2)[0][0], (Pt3{1.8, 13.2, 43}));
  expect_box(bbox(faces_of(socket_phone(0, 0, 0), 1)), {-5.5, 6, 38, 5.5, 10.5, 50});
}

// ---- Fans --------------------------------------------------------------------------------

TEST(FurgenFans, SizesAreNotRead) {
  // Zero, negative and huge sizes must all give the same model as 1, 2, 3. The fans have fixed
  // dimensions, and a generator that began to use an argument would fail here.
  for (auto gen : {fan_stand, fan_desk, fan_tower, fan_wall})
    for (const auto& [w, l, h] : {std::array<double, 3>{0, 0, 0}, {-5, 1e6, 3}, {360, 340, 1250}})
      EXPECT_TRUE(same_groups(gen(w, l, h), gen(1, 2, 3)));
}

// Checks the shared head builder by itself first, then finds the same head inside each fan that
// uses it, at that fan's own radius, height and depth.
TEST(FurgenFans, HeadPartsAndPlaces) {
  // Two very different radii show that the face counts stay put while the blade disc scales with
  // the radius.
  for (const double r : {50.0, 300.0}) {
    const auto [light, dark, glass] = _fan_head(500, r, 10);
    EXPECT_EQ(light.size(), 12u);               // housing, rear cap
    // The order matters to the slices: the blade disc starts at 0, the hub at 22, the spindle at
    // 44 and the bars at 50, for 68 faces in all.
    EXPECT_EQ(dark.size(), 22u + 22 + 6 + 18);  // blade disc, hub, spindle, three bars
    EXPECT_EQ(glass.size(), 22u);
    expect_box(bbox(dark, 0, 22),
               {-0.9 * r, 10 + 0.42 * r, 500 - 0.9 * r, 0.9 * r, 10 + 0.62 * r, 500 + 0.9 * r});
    // The spindle block starts inside the rear cap.
    EXPECT_DOUBLE_EQ(bbox(dark, 44, 6).y0, 6);
  }
  struct Head {
    Groups (*gen)(double, double, double);
    // Any dark parts that a fan adds before its head shift the head's slices by this much; the
    // wall fan has two six-face blocks there, giving 12.
    std::size_t dark_first;  // the head's first dark face
    double r, cz, blade0, blade1, guard0, guard1, bars1;
  };
  // The depths follow from the head's origin and radius. For the standing fan the origin is y 24
  // and the radius 172: the blades start at 24 + 0.42 * 172 = 96.24, the guard at 24 + 0.92 * 172
  // = 182.24, and the bars end at 24 + 1.07 * 172 = 208.04, which is also the front of its
  // catalogue box.
  const Head heads[] = {{fan_stand, 0, 172, 1080, 96.24, 130.64, 182.24, 199.44, 208.04},
                        {fan_desk, 0, 108, 360, 63.36, 84.96, 117.36, 128.16, 133.56},
                        {fan_wall, 12, 198, 214, 211.16, 250.76, 310.16, 329.96, 339.86}};
  for (const Head& hd : heads) {
    const Groups g = hd.gen(0, 0, 0);
    test::expect_groups(g, {{C_FAN_BODY, "plastic", test::ANY},
                            {C_FAN_DARK, "plastic", hd.dark_first + 68},
                            {C_GLASS, "glass", 22}});
    expect_box(bbox(faces_of(g, 2)), {-hd.r, hd.guard0, hd.cz - hd.r, hd.r, hd.guard1, hd.cz + hd.r});
    const Box3 blade = bbox(faces_of(g, 1), hd.dark_first, 22);
    EXPECT_NEAR(blade.y0, hd.blade0, 1e-9);
    EXPECT_NEAR(blade.y1, hd.blade1, 1e-9);
    // The bars are the last 18 of the head's 68 dark faces, so they start 50 after its first one.
    EXPECT_NEAR(bbox(faces_of(g, 1), hd.dark_first + 50, 18).y1, hd.bars1, 1e-9);
  }
  // The wall fan's plate and arm come first in its dark group.
  const Groups wall = fan_wall(0, 0, 0);
  expect_box(bbox(faces_of(wall, 1), 0, 6), {-46, 0, 150, 46, 46, 280});
  // The arm starts where the plate ends, at y 46, and runs to 130. The head's origin is at 128, so
  // the two overlap by 2 and stay joined.
  expect_box(bbox(faces_of(wall, 1), 6, 6), {-14, 46, 190, 14, 130, 236});

  const Groups tower = fan_tower(0, 0, 0);
  test::expect_groups(tower,
                      {{C_FAN_BODY, "plastic", 6 + 18}, {C_FAN_DARK, "plastic", 6 * 10}, {C_LED, "led", 6}});
  expect_box(bbox(faces_of(tower, 1), 6, 6), {-52, 112, 180, 52, 122, 206});
  // This block sits 665 above the one checked before it, seven blocks later, which is seven steps
  // of 95. Only these two are pinned by position; those between are covered by the face count
  // alone.
  expect_box(bbox(faces_of(tower, 1), 48, 6), {-52, 112, 845, 52, 122, 871});
}

// ---- Air conditioners ----------------------------------------------------------------------

TEST(FurgenAirConditioners, IndoorUnits) {
  // Includes a zero, a negative and a very large size, since these five units have fixed
  // dimensions too.
  for (auto gen : {ac_floor, ac_mobile, ac_window, ac_cassette, ac_duct})
    EXPECT_TRUE(same_groups(gen(0, -1, 5e5), gen(420, 420, 1790)));
  const Groups cassette = ac_cassette(0, 0, 0);
  test::expect_groups(cassette, {{C_AC, "plastic", 18}, {C_AC_DARK, "plastic", 24}});
  // The third of four six-face outlets. It reaches the unit's left edge at -415, and its 85 width
  // is the border outside the central panel.
  expect_box(bbox(faces_of(cassette, 1), 12, 6), {-415, -330, 0, -330, 330, 16});
  expect_box(bbox(faces_of(cassette, 0), 12, 6), {-80, -80, 0, 80, 80, 20});

  const Groups window = ac_window(0, 0, 0);
  ASSERT_EQ(faces_of(window, 1).size(), 6u * 7 + 14);  // grille, 5 louvres, panel, rod
  // Faces 0 to 5 are the grille and the louvres follow, so face 30 starts the fifth and last
  // louvre. Its front at 244 sets the front of the whole model.
  expect_box(bbox(faces_of(window, 1), 30, 6), {-300, 224, 306, -40, 244, 328});

  const Groups mobile = ac_mobile(0, 0, 0);
  ASSERT_EQ(faces_of(mobile, 1).size(), 18u + 20 + 4 * 18);
  // Listed in the order in which the casters are built, with y changing fastest; the loop pairs
  // them with the face slices by index.
  const Pt2 casters[] = {{-150, -120}, {-150, 120}, {150, -120}, {150, 120}};
  for (int k = 0; k < 4; ++k) {
    // The casters come after 18 + 20 = 38 other dark faces and take 18 faces each.
    const Box3 c = bbox(faces_of(mobile, 1), 38 + 18 * std::size_t(k), 18);
    EXPECT_NEAR((c.x0 + c.x1) / 2, casters[k][0], 1e-9);
    EXPECT_NEAR((c.y0 + c.y1) / 2, casters[k][1], 1e-9);
    EXPECT_EQ(c.z1, 52);
  }
}

// Unlike the indoor units, this one is built from its arguments, so two sizes are tried to
// separate what scales from what stays fixed.
TEST(FurgenAirConditioners, OutdoorUnitFollowsItsSizes) {
  struct Case {
    double w, l, h;
    // In both cases the feet are 90 in from the sides, the fan radius is 0.4 of the casing height
    // and the fan centre 0.55 of it above the casing's base. At height 580 the casing spans 36 to
    // 560, or 524, giving 0.4 * 524 = 209.6 and 36 + 0.55 * 524 = 324.2.
    double fx, fr, fz;
    // The back edges of the five top slats, each 16 deep. They leave 34 free at both ends: at
    // depth 320 they start at -126, step by 59 and the last ends at 126.
    std::vector<double> slats;
  };
  const Case cases[] = {{800, 320, 580, 310, 209.6, 324.2, {-126, -67, -8, 51, 110}},
                        {1000, 400, 800, 410, 297.6, 445.2, {-166, -87, -8, 71, 150}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // The casing's top lies 20 below the nominal height. The slats rise 4 above it, so the 580
    // unit really ends at 564.
    const double hw = c.w / 2, hd = c.l / 2, z1 = c.h - 20;
    const Groups g = ac_outdoor(c.w, c.l, c.h);
    // The sums list the parts in build order, and the running totals give the offsets used below.
    // In the dark group the slats start at 12, the grille at 42, the bars at 72 and 82 and the
    // front panel at 92.
    test::expect_groups(g, {{C_AC, "plastic", 14 + 30},
                            {C_AC_DARK, "metal_dark", 12 + 30 + 30 + 10 + 10 + 6},
                            {C_CHROME, "chrome", 12 + 14 + 14 + 14},
                            {C_LED, "led", 6}});
    const Faces &body = faces_of(g, 0), &dark = faces_of(g, 1), &metal = faces_of(g, 2);
    expect_box(bbox(body, 0, 14), {-hw, -hd, 36, hw, hd, z1});
    expect_box(bbox(metal, 0, 6), {-c.fx - 40, -hd + 30, 0, -c.fx + 40, hd - 30, 10});
    // The block on top of the foot fills the space from z 10 to 36, so it touches both the foot
    // and the underside of the casing.
    expect_box(bbox(dark, 6, 6), {c.fx - 28, -hd + 40, 10, c.fx + 28, hd - 40, 36});
    for (std::size_t i = 0; i < 5; ++i)
      expect_box(bbox(dark, 12 + 6 * i, 6), {-hw + 46, c.slats[i], z1 - 2, hw - 46, c.slats[i] + 16, z1 + 4});
    const Box3 grille = bbox(dark, 42, 30);
    EXPECT_NEAR(grille.z0, c.fz - c.fr, 1e-9);
    EXPECT_NEAR(grille.z1, c.fz + c.fr, 1e-9);
    // The light ring ends 26 inside the grille's outer radius, and because it is centred on x 0
    // its right edge gives its radius directly.
    EXPECT_NEAR(bbox(body, 14, 30).x1, c.fr - 26, 1e-9);
    // Both crossing bars stop 30 short of the grille's radius. In the first case they reach x
    // 179.6 and come down to z 144.6.
    const Box3 hbar = bbox(dark, 72, 10), vbar = bbox(dark, 82, 10);
    EXPECT_NEAR(hbar.x1, c.fr - 30, 1e-9);
    EXPECT_NEAR(vbar.z0, c.fz - c.fr + 30, 1e-9);
    // The valves keep their heights whatever h is.
    expect_box(bbox(metal, 26, 14), {hw - 2, -hd + 84 - 20, 98, hw + 30, -hd + 84 + 20, 138});
    // Both valves start 2 inside the side wall and stick out 30, which is why the model's box is
    // wider on +x than on -x.
    expect_box(bbox(metal, 40, 14), {hw - 2, -hd + 84 - 14, 162, hw + 30, -hd + 84 + 14, 190});
    expect_box(bbox(dark, 92, 6), {-hw + 60, hd - 2, 62, -hw + 190, hd + 2, 108});
    // The light straddles the casing's front by 2 each way and is placed from the right edge,
    // whereas the panel above is placed from the left.
    expect_box(bbox(faces_of(g, 3)), {hw - 230, hd - 2, 66, hw - 130, hd + 2, 94});
  }
}

// ---- Security cameras ---------------------------------------------------------------------------

using Camera = Groups (*)(double, double, double);

// Covers the wall mount and the lens apart from any camera. The mount takes half the depth and the
// height of its arm.
TEST(FurgenCameras, MountAndLens) {
  const auto [white, dark] = _cam_mount(100, 150);
  // Plate, four studs of ten faces, then the arm. The 60 faces in front of the camera's own white
  // parts are relied on again by the sun shield check.
  ASSERT_EQ(white.size(), 6u + 4 * 10 + 14);
  expect_box(bbox(white, 0, 6), {-45, -100, 0, 45, -94, 200});
  const Pt3 studs[] = {{-32.4, -98, 32}, {-32.4, -98, 168}, {32.4, -98, 32}, {32.4, -98, 168}};
  for (std::size_t k = 0; k < 4; ++k) {
    const Box3 s = bbox(white, 6 + 10 * k, 10);
    EXPECT_NEAR((s.x0 + s.x1) / 2, studs[k][0], 1e-9);
    // The studs reach 3 behind the plate's back at -100, so they run into the wall; this is why
    // each camera's box starts 3 behind half its depth.
    EXPECT_NEAR(s.y0, -103, 1e-9);
    EXPECT_NEAR((s.z0 + s.z1) / 2, studs[k][2], 1e-9);
  }
  expect_box(bbox(white, 46, 14), {-13, -96, 137, 13, 56, 163});
  // The joint block starts at y 44 while the arm runs on to 56, so the arm's end is buried in it.
  expect_box(bbox(dark), {-20, 44, 130, 20, 74, 170});
  // A depth below 48 hands the arm's ends over reversed.
  const Box3 arm = bbox(_cam_mount(20, 100).first, 46, 14);
  // The arm runs from 4 - hd to hd - 44. With hd at 20 that is from -16 to -24, and the box sorts
  // the two ends, so it still has a positive length of 8.
  EXPECT_DOUBLE_EQ(arm.y0, -24);
  EXPECT_DOUBLE_EQ(arm.y1, -16);

  const auto [tube, glass] = _lens_y(0, 10, 0, 0, 10.0);
  EXPECT_EQ(tube.size(), 16u);
  EXPECT_EQ(glass.size(), 16u);
  const Box3 g = bbox(glass);
  EXPECT_DOUBLE_EQ(g.x1, 6.2);
  EXPECT_DOUBLE_EQ(g.y0, 9);
  EXPECT_DOUBLE_EQ(g.y1, 14);
}

// Pins which arguments each camera responds to: depth moves both ends, height has no effect, and
// width matters only where the case says so.
TEST(FurgenCameras, DepthsAndSizesRead) {
  struct Case {
    Camera gen;
    bool reads_w;
    // Added to half the depth it gives the front of the box. The barrel at depth 320 has 160 - 16
    // = 144, as in its catalogue row.
    double front;  // front-most y less hd
  };
  const Case cases[] = {{cam_bullet_barrel, true, -16}, {cam_bullet_panel, true, 2},
                        {cam_bullet_twin, false, -12},  {cam_dome_turret, false, 2},
                        {cam_dome_fisheye, false, -3},  {cam_dome_ptz, false, -12}};
  for (const Case& c : cases) {
    // Two depths are needed to show that both ends follow the argument; a fixed model could
    // satisfy one of them by chance.
    for (const double l : {320.0, 500.0}) {
      const Box3 b = bbox(c.gen(150, l, 200));
      EXPECT_NEAR(b.y0, -l / 2 - 3, 1e-9);
      EXPECT_NEAR(b.y1, l / 2 + c.front, 1e-9);
    }
    EXPECT_TRUE(same_groups(c.gen(150, 300, 1), c.gen(150, 300, 999)));
    // Works in both directions: a camera marked as reading the width must change with it, and one
    // not marked must stay identical.
    EXPECT_EQ(same_groups(c.gen(150, 300, 200), c.gen(999, 300, 200)), !c.reads_w);
  }
  // The barrel's sun shield spans the full width: 23 beyond the body at 150, flush at 104.
  for (const double w : {150.0, 104.0}) {
    // The shield comes after the mount's 60 faces and 22 more white ones, so adding a part before
    // it would shift this slice.
    const Box3 shield = bbox(faces_of(cam_bullet_barrel(w, 320, 250), 0), 60 + 22, 6);
    EXPECT_DOUBLE_EQ(shield.x0, -w / 2);
    EXPECT_DOUBLE_EQ(shield.x1, w / 2);
  }
  // The turret's lens shows in the housing's front at the drum's mid-height.
  const Groups turret = cam_dome_turret(120, 140, 230);
  const Faces& turret_dark = faces_of(turret, 1);
  // Asserted, not just expected, because the next check slices the lens from face 18 and needs all
  // 32 faces to be there.
  ASSERT_EQ(turret_dark.size(), 6u + 12 + 14);  // joint block, stem, lens
  // The lens front at 72 is 2 beyond half the depth of 140, so it is also the front of the whole
  // model.
  expect_box(bbox(turret_dark, 18, 14), {-15, 58, 106, 15, 72, 136});
}

// ---- Slim shoe cabinet ---------------------------------------------------------------------------

TEST(FurgenShoeSlim, FixedCabinetWithThreeFlaps) {
  // The nominal sizes are passed first and then compared with 1, 1, 1, which shows that the
  // cabinet is fixed and ignores them.
  const Groups g = shoe_slim(700, 250, 950);
  EXPECT_TRUE(same_groups(g, shoe_slim(1, 1, 1)));
  test::expect_groups(g, {{C_OAK, "wood_light", 30}, {C_DARK, "wood_dark", 6}, {C_CHROME, "chrome", 18}});
  for (std::size_t i = 0; i < 3; ++i) {
    // The flaps repeat every 256 and are 226 high, leaving gaps of 30: they span 100 to 326, 356
    // to 582 and 612 to 838.
    const double z = 100 + 256.0 * double(i);
    // The first 12 oak faces belong to other parts of the cabinet, so the flaps start there.
    expect_box(bbox(faces_of(g, 0), 12 + 6 * i, 6), {-338, 104, z, 338, 134, z + 226});
    // The handle starts on the flap's front at y 134 and is centred on its height: 96 to 130 has
    // its middle at 113, half of 226.
    expect_box(bbox(faces_of(g, 2), 6 * i, 6), {-58, 134, z + 96, 58, 146, z + 130});
  }
}

}  // namespace
}  // namespace orvu::furgen
