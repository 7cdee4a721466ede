/*
 * Checks how a fence is cut where gates stand on it. The fixture keeps one gate model in the
 * registry and one straight fence, "f1", 6000 mm long. Tests place furniture on a fence with
 * `gate` and hold the pieces from the split functions against the spans that gate_span_at gives
 * for the same gates. Expected edges come from those spans, so the width of a gap is never written
 * out.
 */
#include "render/fences.h"

#include "data/gates.h"
#include "data/model_library.h"
#include "paint_helpers.h"

#include <gtest/gtest.h>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;
using orvu::Value;

namespace {

class FenceGates : public ::testing::Test {
 protected:
  // The registry outlives a single test, so it is reset here and again in TearDown; a model left
  // behind by another test would otherwise be visible in this one.
  void SetUp() override {
    D::reset_model_registry();
    D::_store_model("lib_gate_3000",
                    Value{{"name", "大门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}});
    fence = wall(0, 0, 6000, 0, "f1", 240);
    fence->fence = "fence_brick";
    fence->height = 1800.0;
    fence->mat = "paint_white";
    fence->fence_seg = 2500;
    p.walls().push_back(fence);
  }
  void TearDown() override { D::reset_model_registry(); }

  // Puts a gate on the wall whose uid is `on`, at distance `s` along it. Without `s` the attribute
  // is left unset. The uid comes from the furniture count, so it starts again at g0 after
  // furnitures().clear().
  std::shared_ptr<M::FurnitureItem> gate(const std::string& on, std::optional<double> s) {
    auto g = std::make_shared<M::FurnitureItem>();
    g->key = "lib_gate_3000";
    g->uid = "g" + std::to_string(p.furnitures().size());
    g->attrs["gate_wall"] = on;
    if (s) g->attrs["gate_s"] = *s;
    p.furnitures().push_back(g);
    return g;
  }

  // (start, end) distances of the pieces along the fence.
  std::vector<std::pair<double, double>> cuts() {
    std::vector<std::pair<double, double>> out;
    // x1 and x2 equal distances along the fence only because "f1" starts at x = 0 and runs
    // straight along the x axis; the arc test reads the pieces itself.
    for (const auto& w : R::gate_split_wall(fence, p)) out.push_back({w->x1.value(), w->x2.value()});
    return out;
  }

  M::Project p;
  std::shared_ptr<M::Wall> fence;
};

}  // namespace

TEST_F(FenceGates, NoGateGivesTheWallsThemselves) {
  auto other = wall(0, 1000, 3000, 1000, "f2");
  other->fence = "fence_wood";
  const R::WallPtrs walls{fence, other};
  EXPECT_EQ(R::gate_split_walls(walls, p), walls);
  gate("f2", 1500.0);
  const R::WallPtrs split = R::gate_split_walls(walls, p);
  ASSERT_FALSE(split.empty());
  EXPECT_EQ(split.front(), fence);  // the same record, not a copy
}

TEST_F(FenceGates, OneGateCutsTwoPieces) {
  auto g = gate("f1", 2500.0);
  const auto [a, b] = D::gate_span_at(*fence, g);
  const auto pieces = R::gate_split_wall(fence, p);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(cuts(), (std::vector<std::pair<double, double>>{{0.0, a}, {b, 6000.0}}));
  for (const auto& w : pieces) {
    EXPECT_EQ(w->uid, "f1");
    EXPECT_EQ(w->fence, "fence_brick");
    EXPECT_TRUE(w->openings.empty());
    EXPECT_EQ(w->thick.value(), 240.0);
    EXPECT_EQ(w->mat, "paint_white");
    EXPECT_EQ(w->fence_seg.value(), 2500.0);
    // The fixture sets fence_seg from the integer 2500; a piece carries the same number as a
    // floating-point value.
    EXPECT_FALSE(w->fence_seg.is_int());
    EXPECT_EQ(w->h2.value(), 0.0);
  }
  EXPECT_EQ(fence->x2.value(), 6000.0);  // the wall itself is unchanged
}

TEST_F(FenceGates, OverlappingGatesMergeAndShortRemainsDrop) {
  auto g = gate("f1", 2500.0);
  const auto [a, b] = D::gate_span_at(*fence, g);
  const double span = b - a;
  // A second gate overlapping the first: one gap from the first's start to the second's end.
  auto g2 = gate("f1", 2500.0 + span / 2);
  const auto [a2, b2] = D::gate_span_at(*fence, g2);
  // The second gate stands half a span further on, so the gaps a..b and a + span/2..b + span/2
  // overlap and leave no piece between them.
  EXPECT_EQ(cuts(), (std::vector<std::pair<double, double>>{{0.0, a}, {b2, 6000.0}}));

  // A remain of exactly 120 mm at the wall's start is not drawn; 120.5 mm is.
  p.furnitures().clear();
  // A gap is centred on its gate: a centre at 120 + span/2 starts the gap at 120, so only the
  // piece behind it, from 120 + span, is left.
  gate("f1", 120.0 + span / 2);
  ASSERT_EQ(cuts().size(), 1u);
  EXPECT_DOUBLE_EQ(cuts()[0].first, 120.0 + span);
  p.furnitures().clear();
  gate("f1", 120.5 + span / 2);
  ASSERT_EQ(cuts().size(), 2u);
  EXPECT_DOUBLE_EQ(cuts()[0].second, 120.5);
}

TEST_F(FenceGates, ShortWallsArcsAndRamps) {
  gate("f1", std::nullopt);  // no position: the middle of the wall
  EXPECT_EQ(cuts().size(), 2u);

  // A wall of half a millimetre is not cut even though a gate names it: the same record comes
  // back.
  auto tiny = wall(0, 0, 0.5, 0, "t");
  tiny->fence = "fence_brick";
  p.furnitures().clear();
  gate("t", 0.25);
  const auto whole = R::gate_split_wall(tiny, p);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0], tiny);

  // An arc fence: straight pieces whose ends lie on the arc.
  fence->arc = 800.0;
  fence->height = 1800.0;
  fence->h2 = 2400.0;  // a ramp keeps its heights
  p.furnitures().clear();
  gate("f1", fence->length() / 2);
  const auto pieces = R::gate_split_wall(fence, p);
  ASSERT_EQ(pieces.size(), 2u);
  for (const auto& w : pieces) {
    EXPECT_EQ(w->arc.value(), 0.0);
    EXPECT_EQ(w->h2.value(), 2400.0);
    EXPECT_EQ(w->height.value(), 1800.0);
  }
  const auto end_pt = fence->point(fence->length());
  EXPECT_NEAR(pieces[1]->x2.value(), end_pt.x, 1e-9);
  EXPECT_NEAR(pieces[1]->y2.value(), end_pt.y, 1e-9);
  // Distances run along the arc, so the first piece has to end at the arc's point for the gap's
  // start, not at that distance on the chord.
  const auto a = D::gate_span_at(*fence, p.furnitures()[0]).first;
  EXPECT_NEAR(pieces[0]->x2.value(), fence->point(a).x, 1e-9);
  EXPECT_NEAR(pieces[0]->y2.value(), fence->point(a).y, 1e-9);
}
