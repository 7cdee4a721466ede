// Work budgets of the roof builders: a house kilometres long from a file
// builds a capped roof, while ordinary houses keep every face they had.
#include "roof/assembly.h"
#include "roof/faces.h"
#include "roof/field.h"
#include "roof/geometry.h"
#include "roof/members.h"

#include "data/roofs.h"
#include "houses.h"
#include "models/project.h"
#include "support/roof_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace RF = orvu::roof;
namespace M = orvu::models;
using orvu::Value;

namespace {

Value roof_of(const char* style, int grade) {
  return Value{{"style", style},
               {"tile_grade", grade},
               {"show_mem", true},
               {"mem", {{"truss", {{"on", true}}}}}};
}

// Face count and a position-weighted sum of every point: any moved, added,
// dropped or reordered point shows.
struct Sum {
  std::size_t faces = 0, pts = 0;
  double check = 0.0;
};

Sum sum_of(const std::vector<RF::Face>& fs) {
  Sum s{fs.size(), 0, 0.0};
  for (std::size_t i = 0; i < fs.size(); ++i)
    for (const auto& q : fs[i].pts) {
      ++s.pts;
      s.check += (q[0] + 2.0 * q[1] + 3.0 * q[2]) * (1.0 + static_cast<double>(i % 7));
    }
  return s;
}

bool all_finite(const std::vector<RF::Face>& fs) {
  for (const auto& f : fs)
    for (const auto& q : f.pts)
      if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) return false;
  return true;
}

const std::pair<const char*, std::function<void(M::Project&)>> HOUSES[] = {
    {"box", [](M::Project& p) { orvu::testing::roof_box(p); }},
    {"L", [](M::Project& p) { orvu::testing::roof_l_house(p); }},
    {"U", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::generated_outlines()[2]); }},
    {"comb", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::comb_ring(3)); }},
    {"comb20", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::comb_ring(20)); }},
    {"hall", [](M::Project& p) { orvu::testing::roof_box(p, 60000, 30000); }},
};

const char* const STYLES[] = {"roof_gable", "roof_hip", "roof_cn_xieshan", "roof_cn_glazed_hip", "roof_eu_mansard",
                              "roof_shed"};

struct Known {
  const char* house;
  const char* style;
  int grade;
  std::size_t faces, pts;
  double check;
};

// Recorded before the budgets were added.
const std::vector<Known> KNOWN = {
    {"box", "roof_gable", 0, 4453, 17556, 1586419271.3428714},
    {"box", "roof_gable", 1, 4521, 17828, 1624613329.9617546},
    {"box", "roof_gable", 2, 6361, 25188, 2310002339.411736},
    {"box", "roof_hip", 0, 5896, 23704, 2229881053.7580085},
    {"box", "roof_hip", 1, 5460, 21912, 2092460852.0942042},
    {"box", "roof_hip", 2, 7164, 29296, 2747064390.0530605},
    {"box", "roof_cn_xieshan", 0, 7441, 30490, 2956085484.2529583},
    {"box", "roof_cn_xieshan", 1, 7015, 28164, 2768624777.2039962},
    {"box", "roof_cn_xieshan", 2, 8757, 35536, 3446862019.0072379},
    {"box", "roof_cn_glazed_hip", 0, 8405, 35058, 3274616257.8818517},
    {"box", "roof_cn_glazed_hip", 1, 7371, 29614, 2841030171.4550781},
    {"box", "roof_cn_glazed_hip", 2, 9019, 36650, 3466051897.4709806},
    {"box", "roof_eu_mansard", 0, 5609, 22362, 2573528969.5813141},
    {"box", "roof_eu_mansard", 1, 5449, 21762, 2515940420.4988689},
    {"box", "roof_eu_mansard", 2, 5869, 23582, 2749732267.9647741},
    {"box", "roof_shed", 0, 2831, 11064, 1205854007.8900163},
    {"box", "roof_shed", 1, 3606, 14164, 1522151029.0867341},
    {"box", "roof_shed", 2, 3606, 14164, 1522151029.0867341},
    {"L", "roof_gable", 0, 8115, 32210, 2910425181.5554042},
    {"L", "roof_gable", 1, 7807, 30950, 2801435341.4189892},
    {"L", "roof_gable", 2, 10579, 42538, 3892693377.0336041},
    {"L", "roof_hip", 0, 9336, 37414, 3251982632.1666188},
    {"L", "roof_hip", 1, 8552, 34158, 2987493992.0715542},
    {"L", "roof_hip", 2, 11348, 46274, 4134827756.3649678},
    {"L", "roof_cn_xieshan", 0, 11656, 48064, 4130675489.4755788},
    {"L", "roof_cn_xieshan", 1, 10584, 42386, 3620966448.5617509},
    {"L", "roof_cn_xieshan", 2, 14160, 57554, 5023159380.6157732},
    {"L", "roof_cn_glazed_hip", 0, 13086, 54566, 4621492350.2490683},
    {"L", "roof_cn_glazed_hip", 1, 11574, 46466, 3995468329.5544996},
    {"L", "roof_cn_glazed_hip", 2, 15174, 61728, 5385944701.4690228},
    {"L", "roof_eu_mansard", 0, 9110, 36374, 3609840902.1509423},
    {"L", "roof_eu_mansard", 1, 8612, 34350, 3424005006.3173709},
    {"L", "roof_eu_mansard", 2, 10328, 41786, 4223770823.2892604},
    {"L", "roof_shed", 0, 6037, 23894, 2362813556.3676271},
    {"L", "roof_shed", 1, 6277, 24794, 2447626065.1444526},
    {"L", "roof_shed", 2, 7501, 30098, 2997985646.6992044},
    {"U", "roof_gable", 0, 11551, 45698, 4536178433.4062891},
    {"U", "roof_gable", 1, 12211, 48310, 4715024267.5980406},
    {"U", "roof_gable", 2, 14983, 59898, 6030328470.095747},
    {"U", "roof_hip", 0, 13106, 52236, 5226671323.3890533},
    {"U", "roof_hip", 1, 12306, 48916, 4881480236.5776358},
    {"U", "roof_hip", 2, 16230, 65544, 6552678684.0383921},
    {"U", "roof_cn_xieshan", 0, 16042, 65898, 6679529025.5486879},
    {"U", "roof_cn_xieshan", 1, 15414, 61746, 6303487519.0524702},
    {"U", "roof_cn_xieshan", 2, 21524, 87564, 8882224826.1171055},
    {"U", "roof_cn_glazed_hip", 0, 17484, 72448, 7538397605.6275024},
    {"U", "roof_cn_glazed_hip", 1, 16376, 65714, 6817810487.5600443},
    {"U", "roof_cn_glazed_hip", 2, 22329, 90867, 9324462254.0686016},
    {"U", "roof_eu_mansard", 0, 13009, 51898, 5588688455.0623875},
    {"U", "roof_eu_mansard", 1, 12191, 48546, 5327009294.4749994},
    {"U", "roof_eu_mansard", 2, 16331, 66486, 6956015844.6276426},
    {"U", "roof_shed", 0, 9018, 35562, 3625870413.4901037},
    {"U", "roof_shed", 1, 9931, 39154, 3997934341.5495205},
    {"U", "roof_shed", 2, 11155, 44458, 4548293923.1041136},
    {"comb", "roof_gable", 0, 2729, 10524, 766975792.73436189},
    {"comb", "roof_gable", 1, 2671, 10292, 756086959.69572723},
    {"comb", "roof_gable", 2, 3563, 13860, 1031756922.2187744},
    {"comb", "roof_hip", 0, 4770, 18984, 1377750177.1945503},
    {"comb", "roof_hip", 1, 4505, 17910, 1307452903.4678364},
    {"comb", "roof_hip", 2, 4805, 19210, 1420736871.378078},
    {"comb", "roof_cn_xieshan", 0, 5981, 24475, 1756115148.1099908},
    {"comb", "roof_cn_xieshan", 1, 5353, 21320, 1562759369.8221974},
    {"comb", "roof_cn_xieshan", 2, 6924, 28027, 2081414535.7250345},
    {"comb", "roof_cn_glazed_hip", 0, 6852, 28744, 2071388009.7674582},
    {"comb", "roof_cn_glazed_hip", 1, 5639, 22420, 1630999925.51267},
    {"comb", "roof_cn_glazed_hip", 2, 7265, 29283, 2147725752.0357118},
    {"comb", "roof_eu_mansard", 0, 4369, 17232, 1530667877.0310705},
    {"comb", "roof_eu_mansard", 1, 4193, 16536, 1468960239.9424989},
    {"comb", "roof_eu_mansard", 2, 4379, 17342, 1559206061.1256025},
    {"comb", "roof_shed", 0, 2267, 8672, 685962864.32860219},
    {"comb", "roof_shed", 1, 2677, 10312, 818099141.48927569},
    {"comb", "roof_shed", 2, 2677, 10312, 818099141.48927569},
    {"comb20", "roof_gable", 0, 17635, 68852, 9637181578.9054489},
    {"comb20", "roof_gable", 1, 17629, 68828, 9674486889.7153187},
    {"comb20", "roof_gable", 2, 23545, 92492, 13062533231.120968},
    {"comb20", "roof_hip", 0, 19665, 77332, 11168394700.638025},
    {"comb20", "roof_hip", 1, 19406, 76244, 10940040419.9704},
    {"comb20", "roof_hip", 2, 24890, 98400, 13902327729.260435},
    {"comb20", "roof_cn_xieshan", 0, 14131, 57757, 9278010308.571455},
    {"comb20", "roof_cn_xieshan", 1, 15140, 60694, 9414923485.3323917},
    {"comb20", "roof_cn_xieshan", 2, 19898, 81201, 12338379160.615444},
    {"comb20", "roof_cn_glazed_hip", 0, 15768, 65154, 10558095440.617815},
    {"comb20", "roof_cn_glazed_hip", 1, 16131, 64708, 9971049762.8395023},
    {"comb20", "roof_cn_glazed_hip", 2, 21239, 86597, 13176912177.305607},
    {"comb20", "roof_eu_mansard", 0, 19582, 77216, 11728845852.354908},
    {"comb20", "roof_eu_mansard", 1, 18867, 74414, 11305309271.246668},
    {"comb20", "roof_eu_mansard", 2, 20037, 79484, 12113492313.011478},
    {"comb20", "roof_shed", 0, 14885, 57848, 7920234227.1519461},
    {"comb20", "roof_shed", 1, 15398, 59900, 8476554988.3321705},
    {"comb20", "roof_shed", 2, 18998, 74300, 10235360062.839426},
    {"hall", "roof_gable", 0, 37354, 149160, 48279298836.77916},
    {"hall", "roof_gable", 1, 37630, 150264, 48736669640.620583},
    {"hall", "roof_gable", 2, 39526, 157848, 51236646372.926826},
    {"hall", "roof_hip", 0, 49972, 200358, 62796243867.409897},
    {"hall", "roof_hip", 1, 48740, 195406, 61382178919.292145},
    {"hall", "roof_hip", 2, 50564, 203310, 63884283360.40213},
    {"hall", "roof_cn_xieshan", 0, 76719, 307462, 98655177937.235626},
    {"hall", "roof_cn_xieshan", 1, 75829, 303618, 97590865134.178375},
    {"hall", "roof_cn_xieshan", 2, 77887, 312326, 100422173735.14697},
    {"hall", "roof_cn_glazed_hip", 0, 71178, 286406, 89620877635.385468},
    {"hall", "roof_cn_glazed_hip", 1, 69390, 277948, 87201649480.536133},
    {"hall", "roof_cn_glazed_hip", 2, 71376, 286346, 89852565680.301193},
    {"hall", "roof_eu_mansard", 0, 57417, 229866, 82467278501.538467},
    {"hall", "roof_eu_mansard", 1, 56729, 227266, 81591997285.321503},
    {"hall", "roof_eu_mansard", 2, 58745, 236002, 84895955882.887146},
    {"hall", "roof_shed", 0, 5321, 21024, 7752500588.7827873},
    {"hall", "roof_shed", 1, 4449, 17536, 6368718110.0971088},
    {"hall", "roof_shed", 2, 6099, 24136, 8981193731.3360634},
};

}  // namespace

TEST(RoofBudget, OrdinaryHousesKeepEveryFace) {
  std::size_t k = 0;
  for (const auto& [house, make] : HOUSES)
    for (const char* style : STYLES)
      for (int grade : {0, 1, 2}) {
        M::Project p("x");
        make(p);
        p.roof = roof_of(style, grade);
        const Sum s = sum_of(RF::faces(p));
        if (k >= KNOWN.size()) continue;
        const Known& w = KNOWN[k++];
        SCOPED_TRACE(std::string(house) + " " + style + " " + std::to_string(grade));
        EXPECT_STREQ(w.house, house);
        EXPECT_STREQ(w.style, style);
        EXPECT_EQ(w.grade, grade);
        EXPECT_EQ(s.faces, w.faces);
        EXPECT_EQ(s.pts, w.pts);
        EXPECT_NEAR(s.check, w.check, 1e-9 * std::abs(w.check));
      }
  EXPECT_EQ(k, KNOWN.size());
}

// 10 km x 6 km, and the largest size a project file may hold: every roof kind
// with real tiles and all framing shown stays within the part's budgets.
TEST(RoofBudget, HugeHouseBuildsACappedRoof) {
  for (const auto& [w, d] : {std::pair{1e7, 6e6}, std::pair{1e8, 1e8}})
    for (const char* style : STYLES) {
      SCOPED_TRACE(std::string(style) + " " + std::to_string(w));
      M::Project p("x");
      orvu::testing::roof_box(p, w, d);
      p.roof = roof_of(style, 2);
      const RF::RoofRecordPtr g = RF::geometry(p);
      ASSERT_TRUE(g->ok) << g->why;
      for (const auto& [kind, list] : g->members) EXPECT_LE(list.size(), std::size_t(orvu::data::ROOF_MEM_MAX_N)) << kind;
      std::size_t members = 0;
      for (const auto& [kind, list] : g->members) members += list.size();
      const auto fs = RF::faces(p);
      std::size_t mem = 0;
      for (const auto& f : fs) mem += f.kind == "mem";
      EXPECT_GT(mem, 0u);
      // Five faces a piece; every member keeps at least one piece.
      EXPECT_LE(mem, 5 * (static_cast<std::size_t>(RF::MEM_PIECES_MAX) + members));
      EXPECT_LE(fs.size() - mem, 50000u);
      EXPECT_TRUE(all_finite(fs));
    }
}

// A rib line and an outline row stop where their sample budget runs out.
TEST(RoofBudget, WalksStopWhenTheirSamplesRunOut) {
  const RF::Ring r{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
  const RF::Field fld(r, Value{{"kind", "hip"}, {"pitch", 30.0}}, 3000.0);
  const auto full = RF::_rib_pts(fld, r, 0, 5000.0, {0, 1, 2, 3}, 0.0, 100.0);
  ASSERT_GT(full.size(), 10u);
  long long left = 5;
  EXPECT_EQ(RF::_rib_pts(fld, r, 0, 5000.0, {0, 1, 2, 3}, 0.0, 100.0, &left).size(), 6u);
  EXPECT_LE(left, 0);
  left = 1000;
  EXPECT_EQ(RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0, 120.0, &left).size(),
            RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0).size());
  EXPECT_EQ(left, 1000 - 85);
  left = 10;
  EXPECT_TRUE(RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0, 120.0, &left).empty());
  EXPECT_EQ(left, 0);
}
