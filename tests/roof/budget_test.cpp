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

// Recorded on ordinary houses, which stay within every budget.
const std::vector<Known> KNOWN = {
    {"box", "roof_gable", 0, 4453, 17556, 1586539216.0996461},
    {"box", "roof_gable", 1, 4521, 17828, 1624733274.718529},
    {"box", "roof_gable", 2, 6361, 25188, 2310122288.3880582},
    {"box", "roof_hip", 0, 6050, 24174, 2273155825.0413222},
    {"box", "roof_hip", 1, 5614, 22382, 2135735623.3775229},
    {"box", "roof_hip", 2, 7318, 29766, 2790339161.3363872},
    {"box", "roof_cn_xieshan", 0, 7571, 30880, 2939567839.2852683},
    {"box", "roof_cn_xieshan", 1, 7145, 28554, 2800186748.2092824},
    {"box", "roof_cn_xieshan", 2, 8887, 35926, 3484432663.8624434},
    {"box", "roof_cn_glazed_hip", 0, 7887, 32796, 3069368466.3421946},
    {"box", "roof_cn_glazed_hip", 1, 6875, 27444, 2646017889.5132947},
    {"box", "roof_cn_glazed_hip", 2, 8557, 34624, 3287371918.2049494},
    {"box", "roof_eu_mansard", 0, 5733, 22702, 2602988346.8872066},
    {"box", "roof_eu_mansard", 1, 5573, 22102, 2545987515.6236777},
    {"box", "roof_eu_mansard", 2, 5993, 23922, 2779889309.8546629},
    {"box", "roof_shed", 0, 2831, 11064, 1205859693.9847002},
    {"box", "roof_shed", 1, 3606, 14164, 1522156715.1814179},
    {"box", "roof_shed", 2, 3606, 14164, 1522156715.1814179},
    {"L", "roof_gable", 0, 8251, 32618, 2953731479.3364816},
    {"L", "roof_gable", 1, 7943, 31358, 2844511678.8836131},
    {"L", "roof_gable", 2, 10715, 42946, 3934521238.2860179},
    {"L", "roof_hip", 0, 9702, 38618, 3363701856.8656492},
    {"L", "roof_hip", 1, 8918, 35362, 3099072100.7715111},
    {"L", "roof_hip", 2, 11714, 47478, 4246221930.5705242},
    {"L", "roof_cn_xieshan", 0, 11986, 49110, 4198405920.6070328},
    {"L", "roof_cn_xieshan", 1, 10914, 43432, 3720824321.0997071},
    {"L", "roof_cn_xieshan", 2, 14490, 58600, 5121769763.3968668},
    {"L", "roof_cn_glazed_hip", 0, 12347, 51248, 4353487824.8830814},
    {"L", "roof_cn_glazed_hip", 1, 10867, 43280, 3693578891.2452211},
    {"L", "roof_cn_glazed_hip", 2, 14489, 58634, 5097185584.0755157},
    {"L", "roof_eu_mansard", 0, 9322, 36930, 3658047247.0633473},
    {"L", "roof_eu_mansard", 1, 8824, 34906, 3473122083.1437821},
    {"L", "roof_eu_mansard", 2, 10540, 42342, 4272289275.3102336},
    {"L", "roof_shed", 0, 6173, 24302, 2405851993.9817357},
    {"L", "roof_shed", 1, 6413, 25202, 2491190112.1515932},
    {"L", "roof_shed", 2, 7637, 30506, 3041365233.3977304},
    {"U", "roof_gable", 0, 11687, 46106, 4579360144.3540373},
    {"U", "roof_gable", 1, 12347, 48718, 4758433246.6957769},
    {"U", "roof_gable", 2, 15119, 60306, 6072345158.8645067},
    {"U", "roof_hip", 0, 13528, 53666, 5389056429.8987284},
    {"U", "roof_hip", 1, 12728, 50346, 5043883106.6289272},
    {"U", "roof_hip", 2, 16652, 66974, 6715748833.5274982},
    {"U", "roof_cn_xieshan", 0, 16393, 67030, 6945983252.4467974},
    {"U", "roof_cn_xieshan", 1, 15765, 62878, 6433124130.5552397},
    {"U", "roof_cn_xieshan", 2, 21875, 88696, 9002178309.507185},
    {"U", "roof_cn_glazed_hip", 0, 16766, 69216, 7224775269.3664637},
    {"U", "roof_cn_glazed_hip", 1, 15684, 62588, 6455124357.3617983},
    {"U", "roof_cn_glazed_hip", 2, 21665, 87859, 8979207937.7821007},
    {"U", "roof_eu_mansard", 0, 13221, 52454, 5661418736.8873577},
    {"U", "roof_eu_mansard", 1, 12403, 49102, 5396317346.3248177},
    {"U", "roof_eu_mansard", 2, 16555, 67094, 7029789851.7178822},
    {"U", "roof_shed", 0, 9154, 35970, 3668184363.0585175},
    {"U", "roof_shed", 1, 10067, 39562, 4041464773.745923},
    {"U", "roof_shed", 2, 11291, 44866, 4591639894.9919243},
    {"comb", "roof_gable", 0, 2803, 10752, 785864236.07152987},
    {"comb", "roof_gable", 1, 2745, 10520, 774385279.64730155},
    {"comb", "roof_gable", 2, 3641, 14104, 1051238409.4297147},
    {"comb", "roof_hip", 0, 5014, 19656, 1427205485.2833016},
    {"comb", "roof_hip", 1, 4737, 18528, 1352573855.8373244},
    {"comb", "roof_hip", 2, 5049, 19880, 1470347933.2262318},
    {"comb", "roof_cn_xieshan", 0, 6382, 25800, 1895477493.1543844},
    {"comb", "roof_cn_xieshan", 1, 5737, 22549, 1657213735.7170327},
    {"comb", "roof_cn_xieshan", 2, 7309, 29268, 2173325625.8120079},
    {"comb", "roof_cn_glazed_hip", 0, 6747, 27982, 2014850864.3650148},
    {"comb", "roof_cn_glazed_hip", 1, 5553, 21734, 1581606428.2250473},
    {"comb", "roof_cn_glazed_hip", 2, 7071, 28149, 2062147148.211117},
    {"comb", "roof_eu_mansard", 0, 4647, 18066, 1590576097.774859},
    {"comb", "roof_eu_mansard", 1, 4474, 17382, 1532229678.2809613},
    {"comb", "roof_eu_mansard", 2, 4660, 18188, 1622739802.5515568},
    {"comb", "roof_shed", 0, 2227, 8512, 673269836.85174978},
    {"comb", "roof_shed", 1, 2637, 10152, 806310506.81241465},
    {"comb", "roof_shed", 2, 2637, 10152, 806310506.81241465},
    {"comb20", "roof_gable", 0, 17876, 69580, 9753278945.5736389},
    {"comb20", "roof_gable", 1, 17870, 69556, 9786324988.2311726},
    {"comb20", "roof_gable", 2, 23802, 93284, 13186666395.166571},
    {"comb20", "roof_hip", 0, 20131, 78686, 11422615720.315111},
    {"comb20", "roof_hip", 1, 19870, 77588, 11194698036.840296},
    {"comb20", "roof_hip", 2, 25366, 99792, 14160659848.947834},
    {"comb20", "roof_cn_xieshan", 0, 14721, 59778, 9699267294.5974579},
    {"comb20", "roof_cn_xieshan", 1, 15735, 62721, 9803675621.6535549},
    {"comb20", "roof_cn_xieshan", 2, 20506, 83289, 12751026567.622839},
    {"comb20", "roof_cn_glazed_hip", 0, 14910, 61292, 9994973954.3378067},
    {"comb20", "roof_cn_glazed_hip", 1, 15329, 61091, 9505920648.2914448},
    {"comb20", "roof_cn_glazed_hip", 2, 20328, 82513, 12598274894.603092},
    {"comb20", "roof_eu_mansard", 0, 20125, 78882, 12053536410.943098},
    {"comb20", "roof_eu_mansard", 1, 19412, 76088, 11629568303.554554},
    {"comb20", "roof_eu_mansard", 2, 20582, 81158, 12437952109.541256},
    {"comb20", "roof_shed", 0, 15125, 58630, 8030459479.0586786},
    {"comb20", "roof_shed", 1, 15638, 60682, 8588902582.2395725},
    {"comb20", "roof_shed", 2, 19250, 75130, 10351862165.646717},
    {"hall", "roof_gable", 0, 37702, 150552, 48780277227.698212},
    {"hall", "roof_gable", 1, 37978, 151656, 49255190319.470673},
    {"hall", "roof_gable", 2, 39874, 159240, 51754525064.326241},
    {"hall", "roof_hip", 0, 50148, 200846, 63261306685.500923},
    {"hall", "roof_hip", 1, 48916, 195894, 61850092211.577774},
    {"hall", "roof_hip", 2, 50740, 203798, 64348391829.549744},
    {"hall", "roof_cn_xieshan", 0, 77382, 310096, 99836934379.350555},
    {"hall", "roof_cn_xieshan", 1, 76492, 306252, 98721861287.906036},
    {"hall", "roof_cn_xieshan", 2, 78492, 314712, 101507025783.48839},
    {"hall", "roof_cn_glazed_hip", 0, 71233, 286458, 90162513770.324936},
    {"hall", "roof_cn_glazed_hip", 1, 69521, 278316, 87876505341.458557},
    {"hall", "roof_cn_glazed_hip", 2, 71555, 286922, 90606360616.14563},
    {"hall", "roof_eu_mansard", 0, 57719, 230918, 83044387304.790665},
    {"hall", "roof_eu_mansard", 1, 57031, 228318, 82153530312.205948},
    {"hall", "roof_eu_mansard", 2, 59047, 237054, 85457469024.711914},
    {"hall", "roof_shed", 0, 5321, 21024, 7752534766.2733345},
    {"hall", "roof_shed", 1, 4449, 17536, 6368752287.587656},
    {"hall", "roof_shed", 2, 6034, 23876, 8878913062.0696392},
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
