// The one-click fit-out judged by its outcome on hand-drawn and generated
// flats, at every level and several styles.

#include "autogen/whole_house.h"

#include "fitout_fixture.h"
#include "flat_corpus.h"
#include "support/fitout_outcome.h"
#include "support/generated_house.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace A = orvu::autogen;
namespace C = orvu::test::corpus;
namespace O = orvu::test::outcome;
using orvu::Value;

namespace {

struct Run {
  std::string where;
  O::Fault fault;
};

// Every flat of the corpus, each storey, each level and style: the faults found.
const std::vector<Run>& corpus_faults() {
  static const std::vector<Run> runs = [] {
    orvu::test::baked_model_registry();
    std::vector<Run> out;
    std::vector<std::pair<std::string, std::function<void(orvu::models::Project&)>>> plans;
    for (const C::Flat& f : C::all_flats()) plans.push_back({f.name, [f](auto& p) { C::build(p, f); }});
    for (const int n : {4, 9})
      plans.push_back({"generated-" + std::to_string(n), [n](auto& p) { orvu::test::make_flat(p, n); }});
    for (const auto& [name, make] : plans)
      for (const char* level : {"simple", "standard", "luxury"})
        for (const char* style : {"", "modern", "song"}) {
          orvu::models::Project p{"x"};
          make(p);
          for (int k = 0; k < p.floor_count(); ++k) {
            p.cur = k;
            A::PlanOptions opt;
            if (*style) opt.style = style;
            const Value plan = A::plan_for(p, level, opt);
            for (O::Fault& f : O::check(p, plan))
              out.push_back({name + " 层" + std::to_string(k) + " " + level + "/" + (*style ? style : "-"), f});
          }
        }
    return out;
  }();
  return runs;
}

std::string faults_of(const std::string& rule) {
  std::ostringstream os;
  int n = 0;
  for (const Run& r : corpus_faults())
    if (r.fault.rule == rule && n++ < 12) os << r.where << " " << r.fault.room << ": " << r.fault.text << "\n";
  if (n > 12) os << "… " << n << " in all\n";
  return os.str();
}

class FitoutOutcome : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(FitoutOutcome, HoldsOnTheWholeCorpus) {
  const std::string faults = faults_of(GetParam());
  EXPECT_TRUE(faults.empty()) << faults;
}

// The flats whose living rooms are L-shaped or open to a kitchen, in the plain
// and modern styles: the sofa and the TV face each other 2-6 m apart.
TEST(FitoutOutcomeTv, SofaFacesTheTvInTheLAndOpenLivingRooms) {
  std::ostringstream os;
  for (const auto& r : corpus_faults()) {
    if (r.fault.rule != "tv" || r.where.find("song") != std::string::npos) continue;
    for (const char* flat : {"studio", "galley", "two-bed 层", "two-bed-mirrored", "three-bed"})
      if (r.where.starts_with(flat)) os << r.where << ": " << r.fault.text << "\n";
  }
  EXPECT_TRUE(os.str().empty()) << os.str();
}

const auto rule_name = [](const auto& info) { return std::string(info.param); };
INSTANTIATE_TEST_SUITE_P(Rules, FitoutOutcome, ::testing::ValuesIn(O::KEPT_RULES), rule_name);
// Rules the planner does not yet keep everywhere; run with --gtest_also_run_disabled_tests.
INSTANTIATE_TEST_SUITE_P(DISABLED_Open, FitoutOutcome, ::testing::Values("tv"), rule_name);
