// No two texts of a painted plan lie over each other, whatever the zoom.

#include "render/plan.h"

#include "canvas/bench_plans.h"
#include "roof/houses.h"
#include "data/model_library.h"
#include "models/project.h"
#include "sample/demo.h"
#include "support/label_boxes.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <string>

namespace M = orvu::models;
namespace R = orvu::render;
namespace T = orvu::test;

namespace {

struct LabelCase {
  std::string name;
  std::function<M::Project()> make;
  double k;        // px per mm
  double x0, y0;   // plan point at the top left of the 1366 x 768 page
};

M::Project grid_plan() {
  M::Project p;
  T::wall_grid(p, 1000);
  return p;
}

// An L house under a roof of a main block and a wing: their labels meet at small zooms.
M::Project roofed_l() {
  M::Project p;
  orvu::testing::roof_l_house(p);
  p.roof = orvu::Value{{"style", "roof_cn_xieshan"}};
  return p;
}

// A house whose top edge steps back 300 mm part way: the two parts' outside
// rows lie a few pixels apart at small zooms, their texts end to end.
M::Project stepped() {
  M::Project p;
  orvu::testing::roof_ring_house(p, {{0, 0}, {2970, 0}, {2970, 300}, {5540, 300}, {5540, 6000}, {0, 6000}});
  return p;
}

// Free-standing walls, each with its own length row: two parallel
// walls 100 mm apart put their rows a few pixels apart.
M::Project loose_walls() {
  M::Project p;
  p.walls() = {T::make_wall(0, 600, 2570, 600, "c", 120), T::make_wall(0, 700, 2970, 700, "d", 120),
               T::make_wall(3100, 700, 5670, 700, "e", 120)};
  return p;
}

std::string describe(const T::TextBox& b) {
  return "「" + b.text.toStdString() + "」 at (" + std::to_string(int(b.q[0].x())) + ", " +
         std::to_string(int(b.q[0].y())) + ")";
}

class PlanLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PlanLabels, NoTwoTextsLieOverEachOther) {
  orvu::data::reset_model_registry();
  const LabelCase& c = GetParam();
  M::Project p = c.make();
  const auto boxes = T::printed_texts(1366, 768, [&](QPainter& pr) {
    pr.scale(c.k, c.k);
    pr.translate(-c.x0, -c.y0);
    R::paint_plan(pr, p, c.k);
  });
  ASSERT_GE(boxes.size(), 2u) << "the plan prints its labels";
  const auto hits = T::overlapping_texts(boxes);
  for (std::size_t i = 0; i < hits.size() && i < 8; ++i)
    ADD_FAILURE() << describe(hits[i].first) << " lies over " << describe(hits[i].second);
  EXPECT_TRUE(hits.empty()) << hits.size() << " overlapping pairs of " << boxes.size() << " texts";
}

INSTANTIATE_TEST_SUITE_P(
    DemoAndGrid, PlanLabels,
    ::testing::Values(LabelCase{"demo_far", [] { return orvu::sample::make_demo(); }, 0.035, -3000, -3000},
                      LabelCase{"demo_fit", [] { return orvu::sample::make_demo(); }, 0.07, -2000, -1500},
                      LabelCase{"demo_near", [] { return orvu::sample::make_demo(); }, 0.2, 3000, 2000},
                      LabelCase{"grid_far", grid_plan, 0.012, -4000, -4000},
                      LabelCase{"grid_fit", grid_plan, 0.04, -2000, -2000},
                      LabelCase{"grid_near", grid_plan, 0.15, 20000, 20000},
                      LabelCase{"roof_far", roofed_l, 0.02, -4000, -4000},
                      LabelCase{"roof_fit", roofed_l, 0.05, -2000, -2000},
                      LabelCase{"step_far", stepped, 0.02, -4000, -4000},
                      LabelCase{"step_mid", stepped, 0.04, -2000, -2000},
                      LabelCase{"step_fit", stepped, 0.08, -1000, -1000},
                      LabelCase{"loose_mid", loose_walls, 0.06, -1000, -1000},
                      LabelCase{"loose_fit", loose_walls, 0.1, -1000, -1000}),
    [](const auto& info) { return info.param.name; });

}  // namespace
