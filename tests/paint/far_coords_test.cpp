// The painter's repeating marks at huge but finite coordinates (a project file
// can hold them): every stepping loop ends, and ordinary pictures keep their marks.

#include "data/model_library.h"
#include "io/plan_export.h"
#include "paint_helpers.h"
#include "render/grid.h"
#include "render/plan.h"
#include "render/steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace R = orvu::render;
namespace D = orvu::data;
namespace io = orvu::io;
using namespace paint_test;

TEST(BoundedSteps, SameValuesAsAPlainLoopAndAlwaysEnds) {
  // Ordinary ranges: exactly the values of "add the step while below the end".
  for (const auto& [first, last, step] : std::vector<std::tuple<double, double, double>>{
           {0.0, 1000.0, 16.7}, {-1234.5, 98765.4, 24.0}, {123.4, 123.4, 1.0}, {5.0, 1.0, 1.0}}) {
    std::vector<double> plain, stepped;
    for (double v = first; v < last; v += step) plain.push_back(v);
    EXPECT_EQ(R::step_along(first, last, step, [&](double v) { stepped.push_back(v); }),
              std::int64_t(plain.size()));
    EXPECT_EQ(stepped, plain);
  }
  std::vector<double> through;
  R::step_through(-2.0, 2.0, 1.0, [&](double v) { through.push_back(v); });
  EXPECT_EQ(through, (std::vector<double>{-2, -1, 0, 1, 2}));

  auto count = [](double first, double last, double step, std::int64_t cap = R::STEP_MARKS_MAX) {
    return R::step_marks(first, last, step, false, cap, [](double) {});
  };
  // A step lost in the rounding of the coordinates: no marks at all.
  EXPECT_EQ(count(5e17, 5e17 + 3000, 24.0), 0);
  EXPECT_EQ(count(1e19, 1e19 + 4000, 1000.0), 0);
  EXPECT_EQ(count(-1e19 - 4000, -1e19, 1000.0), 0);
  // Coarser than the rounding: the marks advance, however unevenly.
  EXPECT_GT(count(5e17, 5e17 + 3000, 1000.0), 0);
  // No step, or bounds that are not numbers: nothing.
  EXPECT_EQ(count(0, 10, 0.0), 0);
  EXPECT_EQ(count(0, 10, -1.0), 0);
  EXPECT_EQ(count(0, std::nan(""), 1.0), 0);
  EXPECT_EQ(count(0, 10, std::nan("")), 0);
  EXPECT_EQ(count(0, HUGE_VAL, 1.0), 0);
  // The count is capped, and a visitor may stop early.
  EXPECT_EQ(count(0, 1e12, 1.0), R::STEP_MARKS_MAX);
  EXPECT_EQ(count(0, 1e12, 1.0, 7), 7);
  EXPECT_EQ(R::step_along(0, 100, 1, [](double v) { return v < 3; }), 4);
}

namespace {

// A 4 x 3 m room with its walls, a fence and a precast slab at (at, at).
M::Project far_storey(double at, const std::string& mat) {
  M::Project p;
  p.style = "cream";
  const double x0 = at, y0 = at, x1 = at + 4000, y1 = at + 3000;
  p.walls() = {wall(x0, y0, x1, y0, "w1"), wall(x1, y0, x1, y1, "w2"), wall(x1, y1, x0, y1, "w3"),
               wall(x0, y1, x0, y0, "w4")};
  auto fence = wall(x0, y1 + 2000, x1, y1 + 2000, "f1", 240);
  fence->fence = "fence_brick";
  p.walls().push_back(fence);
  p.slab_kind = "precast";
  set_rooms(p, {room(rect_ring(x0, y0, x1, y1), "w1,w2,w3,w4", mat, "客厅")});
  return p;
}

}  // namespace

TEST(FarCoordinates, PaintPlanReturnsForEveryFloorPattern) {
  D::reset_model_registry();
  // One finish of each pattern kind (and of each rug kind).
  const char* finishes[] = {"wood_light",    "tile_white",  "carpet",      "carpet_loop",
                            "carpet_shag",   "carpet_tile", "marble",      "vinyl",
                            "tile_terrazzo", "yard_grass",  "yard_gravel", "road_asphalt"};
  for (double at : {5e17, 1e19, -1e19}) {
    for (const char* mat : finishes) {
      SCOPED_TRACE(std::string(mat) + " at " + std::to_string(at));
      M::Project p = far_storey(at, mat);
      // Through the floor pixmap cache (0.05 px/mm) and straight onto the plan (1 px/mm).
      for (double k : {0.05, 1.0}) {
        paint_plan_image(300, 200, k, at - 1000, at - 1000, [&](QPainter& pr) {
          R::paint_plan(pr, p, k);
          R::paint_grid(pr, at - 1000, at - 1000, at + 5000, at + 6000, k);
        });
      }
    }
    // The whole sheet export: grid, plan and extras.
    M::Project p = far_storey(at, "wood_light");
    EXPECT_GT(io::plan_qimage(p, 400).W, 0);
  }
  // At 5e17 the 4 x 3 m carpet room still shows its base colour.
  M::Project p = far_storey(5e17, "carpet");
  const QImage img = paint_plan_image(300, 200, 0.05, 5e17 - 1000, 5e17 - 1000,
                                      [&](QPainter& pr) { R::paint_plan(pr, p, 0.05); });
  EXPECT_TRUE(near(img.pixel(95, 90), QColor(185, 169, 154), 12));
  D::reset_model_registry();
}
