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
    {"box", "roof_gable", 0, 4558, 17976, 1615266970.2126524},
    {"box", "roof_gable", 1, 4626, 18248, 1653702278.4778664},
    {"box", "roof_gable", 2, 6466, 25608, 2338649009.7356501},
    {"box", "roof_hip", 0, 6075, 24274, 2124713672.9600904},
    {"box", "roof_hip", 1, 5639, 22482, 1986667198.811285},
    {"box", "roof_hip", 2, 7343, 29866, 2642051028.9007106},
    {"box", "roof_cn_xieshan", 0, 8776, 35700, 3177857858.8967376},
    {"box", "roof_cn_xieshan", 1, 8350, 33374, 3038934486.3068762},
    {"box", "roof_cn_xieshan", 2, 10092, 40746, 3722722683.4739003},
    {"box", "roof_cn_glazed_hip", 0, 12797, 52436, 4556958456.9572306},
    {"box", "roof_cn_glazed_hip", 1, 11785, 47084, 4131780996.4650474},
    {"box", "roof_cn_glazed_hip", 2, 13467, 54264, 4774604071.0396891},
    {"box", "roof_eu_mansard", 0, 6608, 26202, 2806289899.8943763},
    {"box", "roof_eu_mansard", 1, 6448, 25602, 2745772989.9870672},
    {"box", "roof_eu_mansard", 2, 6868, 27422, 2979674784.2180629},
    {"box", "roof_shed", 0, 2111, 8184, 829729647.40308356},
    {"box", "roof_shed", 1, 2886, 11284, 1146205730.4510691},
    {"box", "roof_shed", 2, 2886, 11284, 1146205730.4510691},
    {"L", "roof_gable", 0, 6836, 26958, 2420100968.0641403},
    {"L", "roof_gable", 1, 6528, 25698, 2311384483.6788015},
    {"L", "roof_gable", 2, 9300, 37286, 3401647828.8639479},
    {"L", "roof_hip", 0, 8292, 32978, 2905389198.4728432},
    {"L", "roof_hip", 1, 7508, 29722, 2640640698.4681945},
    {"L", "roof_hip", 2, 10304, 41838, 3788191678.8754735},
    {"L", "roof_cn_xieshan", 0, 12126, 49670, 4441910401.2323351},
    {"L", "roof_cn_xieshan", 1, 11054, 43992, 3964425762.5275378},
    {"L", "roof_cn_xieshan", 2, 14630, 59160, 5365088721.0300417},
    {"L", "roof_cn_glazed_hip", 0, 15927, 65568, 5632041231.5678625},
    {"L", "roof_cn_glazed_hip", 1, 14447, 57600, 5015981839.0576935},
    {"L", "roof_cn_glazed_hip", 2, 18069, 72954, 6420476515.4580679},
    {"L", "roof_eu_mansard", 0, 8832, 34970, 3464203317.128293},
    {"L", "roof_eu_mansard", 1, 8334, 32946, 3277211108.1364803},
    {"L", "roof_eu_mansard", 2, 10050, 40382, 4077133096.3039045},
    {"L", "roof_shed", 0, 4313, 16862, 1667919017.5777357},
    {"L", "roof_shed", 1, 4553, 17762, 1753113204.8516593},
    {"L", "roof_shed", 2, 5777, 23066, 2303326963.2601709},
    {"U", "roof_gable", 0, 9962, 39206, 3934597541.3110242},
    {"U", "roof_gable", 1, 10622, 41818, 4114115754.4086347},
    {"U", "roof_gable", 2, 13394, 53406, 5427261140.2623501},
    {"U", "roof_hip", 0, 11858, 46986, 4753789286.9841948},
    {"U", "roof_hip", 1, 11058, 43666, 4407136387.1597223},
    {"U", "roof_hip", 2, 14982, 60294, 6078540496.6596699},
    {"U", "roof_cn_xieshan", 0, 16523, 67550, 7018351864.646306},
    {"U", "roof_cn_xieshan", 1, 15895, 63398, 6550124809.0297003},
    {"U", "roof_cn_xieshan", 2, 22005, 89216, 9125278036.9104481},
    {"U", "roof_cn_glazed_hip", 0, 20821, 85436, 8993495602.7339954},
    {"U", "roof_cn_glazed_hip", 1, 19739, 78808, 8292849670.7331104},
    {"U", "roof_cn_glazed_hip", 2, 25720, 104079, 10820609543.642981},
    {"U", "roof_eu_mansard", 0, 12686, 50314, 5533768556.1391783},
    {"U", "roof_eu_mansard", 1, 11868, 46962, 5271592025.5803976},
    {"U", "roof_eu_mansard", 2, 16020, 64954, 6903678215.721468},
    {"U", "roof_shed", 0, 6974, 27250, 2699202870.513},
    {"U", "roof_shed", 1, 7887, 30842, 3072983400.8076773},
    {"U", "roof_shed", 2, 9111, 36146, 3623641781.8662925},
    {"comb", "roof_gable", 0, 2859, 10980, 823071619.03753853},
    {"comb", "roof_gable", 1, 2801, 10748, 812346491.21448112},
    {"comb", "roof_gable", 2, 3697, 14332, 1090141588.9052138},
    {"comb", "roof_hip", 0, 4074, 15886, 1142277422.1874988},
    {"comb", "roof_hip", 1, 3797, 14758, 1066657141.9735293},
    {"comb", "roof_hip", 2, 4109, 16110, 1185664548.3142772},
    {"comb", "roof_cn_xieshan", 0, 6187, 25010, 1828952903.8249421},
    {"comb", "roof_cn_xieshan", 1, 5542, 21759, 1635965951.5141819},
    {"comb", "roof_cn_xieshan", 2, 7114, 28478, 2151663239.6061616},
    {"comb", "roof_cn_glazed_hip", 0, 8832, 36312, 2612475693.450541},
    {"comb", "roof_cn_glazed_hip", 1, 7638, 30064, 2180146392.6825871},
    {"comb", "roof_cn_glazed_hip", 2, 9156, 36479, 2660603314.6408682},
    {"comb", "roof_eu_mansard", 0, 4240, 16424, 1437728888.8123689},
    {"comb", "roof_eu_mansard", 1, 4067, 15740, 1377478821.891871},
    {"comb", "roof_eu_mansard", 2, 4253, 16546, 1468530129.0520034},
    {"comb", "roof_shed", 0, 1402, 5212, 417609657.65029579},
    {"comb", "roof_shed", 1, 1812, 6852, 551077236.4137764},
    {"comb", "roof_shed", 2, 1812, 6852, 551077236.4137764},
    {"comb20", "roof_gable", 0, 16551, 64280, 9055142616.3412895},
    {"comb20", "roof_gable", 1, 16545, 64256, 9090942640.9120445},
    {"comb20", "roof_gable", 2, 22477, 87984, 12488122539.504055},
    {"comb20", "roof_hip", 0, 19456, 75976, 10888358709.731716},
    {"comb20", "roof_hip", 1, 19195, 74878, 10659307019.094984},
    {"comb20", "roof_hip", 2, 24691, 97082, 13629242635.910795},
    {"comb20", "roof_cn_xieshan", 0, 13421, 54568, 9287675759.5717812},
    {"comb20", "roof_cn_xieshan", 1, 14435, 57511, 9354410011.9400463},
    {"comb20", "roof_cn_xieshan", 2, 19206, 78079, 12286815181.343636},
    {"comb20", "roof_cn_glazed_hip", 0, 17040, 69802, 12118316465.324808},
    {"comb20", "roof_cn_glazed_hip", 1, 17459, 69601, 11631388109.029419},
    {"comb20", "roof_cn_glazed_hip", 2, 22458, 91023, 14730959475.499344},
    {"comb20", "roof_eu_mansard", 0, 21178, 83080, 12676083178.912777},
    {"comb20", "roof_eu_mansard", 1, 20465, 80286, 12249266123.736807},
    {"comb20", "roof_eu_mansard", 2, 21635, 85356, 13058813655.921427},
    {"comb20", "roof_shed", 0, 12485, 48070, 6490542074.4392862},
    {"comb20", "roof_shed", 1, 12998, 50122, 7049171804.8401833},
    {"comb20", "roof_shed", 2, 16610, 64570, 8810856652.274044},
    {"hall", "roof_gable", 0, 81262, 324792, 104204253335.23547},
    {"hall", "roof_gable", 1, 81538, 325896, 104677934797.87456},
    {"hall", "roof_gable", 2, 83434, 333480, 107172780157.19606},
    {"hall", "roof_hip", 0, 89428, 357966, 112561139481.39},
    {"hall", "roof_hip", 1, 88196, 353014, 111149925007.46759},
    {"hall", "roof_hip", 2, 90020, 360918, 113615172130.36703},
    {"hall", "roof_cn_xieshan", 0, 142132, 569096, 183648338570.88211},
    {"hall", "roof_cn_xieshan", 1, 141242, 565252, 182476767084.37015},
    {"hall", "roof_cn_xieshan", 2, 143242, 573712, 185306283908.03418},
    {"hall", "roof_cn_glazed_hip", 0, 95783, 384658, 129071247069.1702},
    {"hall", "roof_cn_glazed_hip", 1, 94071, 376516, 126789470882.61273},
    {"hall", "roof_cn_glazed_hip", 2, 96105, 385122, 129515093914.99062},
    {"hall", "roof_eu_mansard", 0, 108059, 432278, 155329367026.27179},
    {"hall", "roof_eu_mansard", 1, 107371, 429678, 154429839065.7283},
    {"hall", "roof_eu_mansard", 2, 109387, 438414, 157733777778.23264},
    {"hall", "roof_shed", 0, 31256, 124764, 49251083047.964157},
    {"hall", "roof_shed", 1, 30384, 121276, 47867949953.995995},
    {"hall", "roof_shed", 2, 31969, 127616, 50376523936.282082},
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
