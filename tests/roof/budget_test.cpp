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

// Both project tests take their roof from here. The truss framing is switched on and shown, so the
// framing goes through the builders along with the covering, and just the style and the tile grade
// vary between cases.
Value roof_of(const char* style, int grade) {
  return Value{{"style", style},
               {"tile_grade", grade},
               {"show_mem", true},
               {"mem", {{"truss", {{"on", true}}}}}};
}

// Face count and a position-weighted sum of every point: any moved, added,
// dropped or reordered point shows.
struct Sum {
  // Both counts are compared exactly, so a face that is split or merged shows even where the
  // weighted sum would barely move.
  std::size_t faces = 0, pts = 0;
  double check = 0.0;
};

// Reduces a roof to three numbers, so the expected result for thousands of faces fits in one table
// row. The result depends on the order of the list, because a face's index sets its weight.
Sum sum_of(const std::vector<RF::Face>& fs) {
  Sum s{fs.size(), 0, 0.0};
  for (std::size_t i = 0; i < fs.size(); ++i)
    for (const auto& q : fs[i].pts) {
      ++s.pts;
      // The weights 1, 2 and 3 tell the axes apart, and the factor runs from 1 to 7 with the face
      // index, so two neighbouring faces that differ and swap places change the sum. Point (1, 2,
      // 3) on face 8 adds (1 + 4 + 9) * (1 + 1) = 28.
      s.check += (q[0] + 2.0 * q[1] + 3.0 * q[2]) * (1.0 + static_cast<double>(i % 7));
    }
  return s;
}

// Stops at the first NaN or infinite coordinate. An empty list passes, so a caller has to check
// separately that faces exist.
bool all_finite(const std::vector<RF::Face>& fs) {
  for (const auto& f : fs)
    for (const auto& q : f.pts)
      if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) return false;
  return true;
}

// The order matters: this is the outer loop of the recorded comparison, and the rows of KNOWN
// follow it. The U house also depends on the position of its outline in generated_outlines(), so
// reordering that list changes what is compared.
const std::pair<const char*, std::function<void(M::Project&)>> HOUSES[] = {
    {"box", [](M::Project& p) { orvu::testing::roof_box(p); }},
    {"L", [](M::Project& p) { orvu::testing::roof_l_house(p); }},
    {"U", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::generated_outlines()[2]); }},
    {"comb", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::comb_ring(3)); }},
    {"comb20", [](M::Project& p) { orvu::testing::roof_ring_house(p, orvu::test::comb_ring(20)); }},
    {"hall", [](M::Project& p) { orvu::testing::roof_box(p, 60000, 30000); }},
};

// The middle loop of the recorded comparison, so a new style needs three rows (grades 0, 1 and 2)
// inserted under each house in KNOWN, at the same position as here. The huge house test walks the
// same list.
const char* const STYLES[] = {"roof_gable", "roof_hip", "roof_cn_xieshan", "roof_cn_glazed_hip", "roof_eu_mansard",
                              "roof_shed"};

// One expected result. The first three fields say which roof the row belongs to and are checked
// against the loops; the last three are compared with the Sum of the roof built.
struct Known {
  const char* house;
  const char* style;
  int grade;
  std::size_t faces, pts;
  double check;
};

// Recorded on ordinary houses, which stay within every budget.
const std::vector<Known> KNOWN = {
    {"box", "roof_gable", 0, 4561, 17988, 1615336086.3105166},
    {"box", "roof_gable", 1, 4629, 18260, 1655591783.1774652},
    {"box", "roof_gable", 2, 6469, 25620, 2340649741.4500952},
    {"box", "roof_hip", 0, 6090, 24334, 2130513188.7599525},
    {"box", "roof_hip", 1, 5654, 22542, 1992276940.4935408},
    {"box", "roof_hip", 2, 7358, 29926, 2647080443.147367},
    {"box", "roof_cn_xieshan", 0, 8791, 35760, 3201352397.40273},
    {"box", "roof_cn_xieshan", 1, 8365, 33434, 3046106912.5787592},
    {"box", "roof_cn_xieshan", 2, 10107, 40806, 3731483867.696394},
    {"box", "roof_cn_glazed_hip", 0, 12818, 52520, 4565109884.2934341},
    {"box", "roof_cn_glazed_hip", 1, 11806, 47168, 4139932423.8012538},
    {"box", "roof_cn_glazed_hip", 2, 13488, 54348, 4782755498.3758879},
    {"box", "roof_eu_mansard", 0, 6623, 26262, 2808612822.8815475},
    {"box", "roof_eu_mansard", 1, 6463, 25662, 2752632847.3722534},
    {"box", "roof_eu_mansard", 2, 6883, 27482, 2986518664.6591582},
    {"box", "roof_shed", 0, 2111, 8184, 829729647.40308356},
    {"box", "roof_shed", 1, 2886, 11284, 1146205730.4510691},
    {"box", "roof_shed", 2, 2886, 11284, 1146205730.4510691},
    {"L", "roof_gable", 0, 6854, 27030, 2427082462.8401971},
    {"L", "roof_gable", 1, 6546, 25770, 2318586703.0370994},
    {"L", "roof_gable", 2, 9318, 37358, 3409795668.3476472},
    {"L", "roof_hip", 0, 8322, 33098, 2915534291.0523667},
    {"L", "roof_hip", 1, 7538, 29842, 2650926009.4361062},
    {"L", "roof_hip", 2, 10334, 41958, 3798045464.0508909},
    {"L", "roof_cn_xieshan", 0, 12156, 49790, 4443925575.7619095},
    {"L", "roof_cn_xieshan", 1, 11084, 44112, 3978838110.8160634},
    {"L", "roof_cn_xieshan", 2, 14660, 59280, 5377807724.8981628},
    {"L", "roof_cn_glazed_hip", 0, 15957, 65688, 5642151076.1913967},
    {"L", "roof_cn_glazed_hip", 1, 14477, 57720, 5029246313.4699554},
    {"L", "roof_cn_glazed_hip", 2, 18099, 73074, 6432047480.4086475},
    {"L", "roof_eu_mansard", 0, 8862, 35090, 3477215073.4819255},
    {"L", "roof_eu_mansard", 1, 8364, 33066, 3290295030.0850215},
    {"L", "roof_eu_mansard", 2, 10080, 40502, 4089771903.0249653},
    {"L", "roof_shed", 0, 4328, 16922, 1673666791.1923749},
    {"L", "roof_shed", 1, 4568, 17822, 1759577864.5105801},
    {"L", "roof_shed", 2, 5792, 23126, 2310079004.6804433},
    {"U", "roof_gable", 0, 9983, 39290, 3942721820.197998},
    {"U", "roof_gable", 1, 10643, 41902, 4123012510.7570853},
    {"U", "roof_gable", 2, 13415, 53490, 5437798801.9605141},
    {"U", "roof_hip", 0, 11891, 47118, 4765678031.2283106},
    {"U", "roof_hip", 1, 11091, 43798, 4420563878.9473705},
    {"U", "roof_hip", 2, 15015, 60426, 6093233157.6678791},
    {"U", "roof_cn_xieshan", 0, 16556, 67682, 6934040423.9927444},
    {"U", "roof_cn_xieshan", 1, 15928, 63530, 6567837142.8654919},
    {"U", "roof_cn_xieshan", 2, 22038, 89348, 9142170849.9032154},
    {"U", "roof_cn_glazed_hip", 0, 20854, 85568, 9077812383.5855904},
    {"U", "roof_cn_glazed_hip", 1, 19772, 78940, 8306849864.4196806},
    {"U", "roof_cn_glazed_hip", 2, 25753, 104211, 10832243287.901365},
    {"U", "roof_eu_mansard", 0, 12719, 50446, 5550671515.2880449},
    {"U", "roof_eu_mansard", 1, 11901, 47094, 5288643017.3740225},
    {"U", "roof_eu_mansard", 2, 16053, 65086, 6919246074.7927179},
    {"U", "roof_shed", 0, 6992, 27322, 2706725127.5897889},
    {"U", "roof_shed", 1, 7905, 30914, 3080799599.3942752},
    {"U", "roof_shed", 2, 9129, 36218, 3631518413.8874192},
    {"comb", "roof_gable", 0, 2865, 11004, 826146717.92155266},
    {"comb", "roof_gable", 1, 2807, 10772, 814198686.92978549},
    {"comb", "roof_gable", 2, 3703, 14356, 1091666151.4248819},
    {"comb", "roof_hip", 0, 4095, 15970, 1148828367.8278482},
    {"comb", "roof_hip", 1, 3818, 14842, 1073208087.613879},
    {"comb", "roof_hip", 2, 4130, 16194, 1192215493.9546299},
    {"comb", "roof_cn_xieshan", 0, 6211, 25106, 1880849669.4475932},
    {"comb", "roof_cn_xieshan", 1, 5566, 21855, 1643796802.6537943},
    {"comb", "roof_cn_xieshan", 2, 7138, 28574, 2158110222.9462352},
    {"comb", "roof_cn_glazed_hip", 0, 8859, 36420, 2621147455.6062708},
    {"comb", "roof_cn_glazed_hip", 1, 7665, 30172, 2189660188.7221966},
    {"comb", "roof_cn_glazed_hip", 2, 9183, 36587, 2668662409.7030816},
    {"comb", "roof_eu_mansard", 0, 4258, 16496, 1445018535.2433639},
    {"comb", "roof_eu_mansard", 1, 4085, 15812, 1383649449.773222},
    {"comb", "roof_eu_mansard", 2, 4271, 16618, 1475968162.3191473},
    {"comb", "roof_shed", 0, 1402, 5212, 417609657.65029579},
    {"comb", "roof_shed", 1, 1812, 6852, 551077236.4137764},
    {"comb", "roof_shed", 2, 1812, 6852, 551077236.4137764},
    {"comb20", "roof_gable", 0, 16575, 64376, 9068777697.7698078},
    {"comb20", "roof_gable", 1, 16569, 64352, 9105360873.3545551},
    {"comb20", "roof_gable", 2, 22501, 88080, 12502246540.683172},
    {"comb20", "roof_hip", 0, 19498, 76144, 10920912754.249901},
    {"comb20", "roof_hip", 1, 19237, 75046, 10688000053.947136},
    {"comb20", "roof_hip", 2, 24733, 97250, 13662340019.299555},
    {"comb20", "roof_cn_xieshan", 0, 13460, 54724, 9189145220.7032433},
    {"comb20", "roof_cn_xieshan", 1, 14474, 57667, 9382060160.0718727},
    {"comb20", "roof_cn_xieshan", 2, 19245, 78235, 12322249705.602448},
    {"comb20", "roof_cn_glazed_hip", 0, 17073, 69934, 12135122638.854744},
    {"comb20", "roof_cn_glazed_hip", 1, 17492, 69733, 11664693653.828789},
    {"comb20", "roof_cn_glazed_hip", 2, 22491, 91155, 14758768109.916111},
    {"comb20", "roof_eu_mansard", 0, 21220, 83248, 12702983430.070744},
    {"comb20", "roof_eu_mansard", 1, 20507, 80454, 12281522629.669363},
    {"comb20", "roof_eu_mansard", 2, 21677, 85524, 13095708371.01511},
    {"comb20", "roof_shed", 0, 12503, 48142, 6499300022.6212578},
    {"comb20", "roof_shed", 1, 13016, 50194, 7057430426.5992908},
    {"comb20", "roof_shed", 2, 16628, 64642, 8820390010.0069847},
    {"hall", "roof_gable", 0, 81265, 324804, 104203023302.97333},
    {"hall", "roof_gable", 1, 81541, 325908, 104685808134.81662},
    {"hall", "roof_gable", 2, 83437, 333492, 107183743733.45982},
    {"hall", "roof_hip", 0, 89443, 358026, 112570607442.77426},
    {"hall", "roof_hip", 1, 88211, 353074, 111158896872.46118},
    {"hall", "roof_hip", 2, 90035, 360978, 113639884096.79668},
    {"hall", "roof_cn_xieshan", 0, 142147, 569156, 183819231120.89719},
    {"hall", "roof_cn_xieshan", 1, 141257, 565312, 182552336922.89987},
    {"hall", "roof_cn_xieshan", 2, 143257, 573772, 185266841392.60623},
    {"hall", "roof_cn_glazed_hip", 0, 95798, 384718, 129096223948.41125},
    {"hall", "roof_cn_glazed_hip", 1, 94086, 376576, 126802398974.43739},
    {"hall", "roof_cn_glazed_hip", 2, 96120, 385182, 129523492767.75145},
    {"hall", "roof_eu_mansard", 0, 108080, 432362, 155360046732.3645},
    {"hall", "roof_eu_mansard", 1, 107392, 429762, 154460518771.82062},
    {"hall", "roof_eu_mansard", 2, 109408, 438498, 157764457484.32556},
    {"hall", "roof_shed", 0, 31256, 124764, 49251083047.964157},
    {"hall", "roof_shed", 1, 30384, 121276, 47867949953.995995},
    {"hall", "roof_shed", 2, 31969, 127616, 50376523936.282082},
};

}  // namespace

// Six houses, six styles and three grades make 108 roofs, paired with the rows of KNOWN purely by
// position.
TEST(RoofBudget, OrdinaryHousesKeepEveryFace) {
  std::size_t k = 0;
  for (const auto& [house, make] : HOUSES)
    for (const char* style : STYLES)
      for (int grade : {0, 1, 2}) {
        // A new project for each combination keeps anything set by an earlier house or roof out of
        // the next result.
        M::Project p("x");
        make(p);
        // Assigned after the house is made, so this roof replaces whatever the house builder may
        // have put there.
        p.roof = roof_of(style, grade);
        const Sum s = sum_of(RF::faces(p));
        // Guards the index below: a combination past the last recorded row is built but has
        // nothing to be compared with.
        if (k >= KNOWN.size()) continue;
        const Known& w = KNOWN[k++];
        SCOPED_TRACE(std::string(house) + " " + style + " " + std::to_string(grade));
        // The labels are compared before the numbers, so a row out of place shows as a wrong name
        // and is not mistaken for changed geometry. The string form compares the text, since equal
        // literals need not share an address.
        EXPECT_STREQ(w.house, house);
        EXPECT_STREQ(w.style, style);
        EXPECT_EQ(w.grade, grade);
        EXPECT_EQ(s.faces, w.faces);
        EXPECT_EQ(s.pts, w.pts);
        // The tolerance is relative because the sums range from about 4e8 to 1.9e11. For the first
        // row, 1615336086.3 allows a difference of about 1.6, which leaves room for floating-point
        // rounding.
        EXPECT_NEAR(s.check, w.check, 1e-9 * std::abs(w.check));
      }
  // Rows left over at the end, for instance after a house or style is removed from the loops,
  // leave k short and fail here.
  EXPECT_EQ(k, KNOWN.size());
}

// 10 km x 6 km, and the largest size a project file may hold: every roof kind
// with real tiles and all framing shown stays within the part's budgets.
TEST(RoofBudget, HugeHouseBuildsACappedRoof) {
  // Sizes are in millimetres, so 1e7 by 6e6 is the 10 km by 6 km house and 1e8 by 1e8 is 100 km
  // square.
  for (const auto& [w, d] : {std::pair{1e7, 6e6}, std::pair{1e8, 1e8}})
    for (const char* style : STYLES) {
      SCOPED_TRACE(std::string(style) + " " + std::to_string(w));
      M::Project p("x");
      orvu::testing::roof_box(p, w, d);
      // Grade 2 is the highest grade used in these tests.
      p.roof = roof_of(style, 2);
      const RF::RoofRecordPtr g = RF::geometry(p);
      // A fatal check, since the members read below mean nothing without a built roof. It leaves
      // the whole test, so the remaining styles and sizes are not tried after a failure.
      ASSERT_TRUE(g->ok) << g->why;
      // The cap holds for each kind of member separately, so the total over all kinds may be
      // larger.
      for (const auto& [kind, list] : g->members) EXPECT_LE(list.size(), std::size_t(orvu::data::ROOF_MEM_MAX_N)) << kind;
      // The total is needed for the face limit below, where each member may add one piece beyond
      // the shared budget.
      std::size_t members = 0;
      for (const auto& [kind, list] : g->members) members += list.size();
      const auto fs = RF::faces(p);
      std::size_t mem = 0;
      // The comparison adds 1 for a framing face and 0 for any other, which splits the list into
      // framing and the rest.
      for (const auto& f : fs) mem += f.kind == "mem";
      // Without this lower bound a roof that dropped all its framing would pass the upper limits.
      EXPECT_GT(mem, 0u);
      // Five faces a piece; every member keeps at least one piece.
      EXPECT_LE(mem, 5 * (static_cast<std::size_t>(RF::MEM_PIECES_MAX) + members));
      // Covers everything that is not framing. The subtraction cannot wrap below zero, because mem
      // was counted from this same list.
      EXPECT_LE(fs.size() - mem, 50000u);
      EXPECT_TRUE(all_finite(fs));
    }
}

// A rib line and an outline row stop where their sample budget runs out.
TEST(RoofBudget, WalksStopWhenTheirSamplesRunOut) {
  // A plain 10 m by 6 m rectangle, so the sample counts below can be worked out by hand.
  const RF::Ring r{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
  const RF::Field fld(r, Value{{"kind", "hip"}, {"pitch", 30.0}}, 3000.0);
  // With no budget passed, this gives the full line to compare against. The check that it has more
  // than ten points proves that the six points below come from the budget and not from a short
  // line.
  const auto full = RF::_rib_pts(fld, r, 0, 5000.0, {0, 1, 2, 3}, 0.0, 100.0);
  ASSERT_GT(full.size(), 10u);
  long long left = 5;
  // Five samples give six points: the walk returns the part it has reached, one point more than
  // the budget. The call also lowers left through the pointer, so the next check reads what
  // remains.
  EXPECT_EQ(RF::_rib_pts(fld, r, 0, 5000.0, {0, 1, 2, 3}, 0.0, 100.0, &left).size(), 6u);
  EXPECT_LE(left, 0);
  // The budget has to be refilled, because the call above used it up. 1000 is more than this row
  // needs, so the number of runs must match the call without a budget.
  left = 1000;
  EXPECT_EQ(RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0, 120.0, &left).size(),
            RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0).size());
  // The row spends 85 samples, which agrees with 10000 / 120 = 83.3 rounded up to 84 steps with
  // both ends sampled.
  EXPECT_EQ(left, 1000 - 85);
  left = 10;
  // Ten samples cannot cover the 85 of this row, and the result is then empty, unlike the rib
  // line, which keeps its first points. The budget ends at exactly zero.
  EXPECT_TRUE(RF::_runs_on_line(r, fld, {0, 500}, {1, 0}, 10000.0, 120.0, &left).empty());
  EXPECT_EQ(left, 0);
}
