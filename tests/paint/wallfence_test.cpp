#include "wallfence/wallfence.h"

#include "data/fences.h"
#include "data/tables_structure.h"
#include "models/project.h"
#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace WF = orvu::wallfence;
namespace D = orvu::data;
using namespace paint_test;

namespace {

std::vector<double> joints(const std::vector<WF::Bay>& bays) {
  std::vector<double> out;
  for (const auto& [a, b] : bays) out.push_back(b);
  return out;
}

}  // namespace

TEST(FenceBays, SplitWorkedExamples) {
  struct Case {
    double L;
    std::optional<double> m;
    std::vector<double> ends;  // end of every bay, in order
  };
  const Case cases[] = {
      {10000, 3000, {3000, 6000, 9000, 10000}},
      {9500, 3000, {3166.6667, 6333.3333, 9500}},
      {9000, 3000, {3000, 6000, 9000}},
      {9000.002, 3000, {3000, 6000, 9000.002}},
      {3900, 3000, {3000, 3900}},
      {3800, 3000, {3800}},
      {6800, 3000, {3400, 6800}},
      {2000, 3000, {2000}},
      {5000, 0, {3000, 5000}},
      {5000, std::nullopt, {3000, 5000}},
      {1000, 100, {333.3333, 666.6667, 1000}},
      {30000, 20000, {20000, 30000}},
      {24000, 20000, {24000}},
      {11400, 5000, {5700, 11400}},
      {1.5, 3000, {1.5}},
      {1.0, 3000, {}},
      {2100, -50, {350, 700, 1050, 1400, 1750, 2100}},  // 300: only 0 or none fall back to 3000
  };
  for (const auto& c : cases) {
    const auto bays = WF::split_bays(c.L, c.m);
    const auto ends = joints(bays);
    ASSERT_EQ(ends.size(), c.ends.size()) << c.L;
    for (std::size_t i = 0; i < ends.size(); ++i)
      EXPECT_NEAR(ends[i], c.ends[i], 1e-3) << c.L << " bay " << i;
    // Contiguous from 0 to exactly L.
    for (std::size_t i = 0; i < bays.size(); ++i)
      EXPECT_EQ(bays[i].first, i == 0 ? 0.0 : bays[i - 1].second) << c.L;
    if (!bays.empty()) {
      EXPECT_EQ(bays.back().second, c.L);
    }
  }
  // Lengths from a file that cannot be split into a sane number of bays get none.
  EXPECT_TRUE(WF::split_bays(std::nan(""), 3000).empty());
  EXPECT_TRUE(WF::split_bays(std::numeric_limits<double>::infinity(), 3000).empty());
  EXPECT_TRUE(WF::split_bays(1e300, 3000).empty());
  EXPECT_TRUE(WF::split_bays(5000, std::nan("")).empty());
  EXPECT_TRUE(WF::split_bays(5000, -std::numeric_limits<double>::infinity()).empty());
  EXPECT_EQ(WF::split_bays(3e7, 300).size(), 99999u);  // a rest of 300 is shared out
  EXPECT_TRUE(WF::split_bays(3.1e7, 300).empty());
}

TEST(FenceBays, BayLengthOfAWall) {
  auto w = wall(0, 0, 6000, 0, "f");
  w->fence = "fence_brick";
  EXPECT_EQ(WF::seg_len_for(*w), D::fence_seg_len("fence_brick"));
  const std::pair<double, double> own[] = {
      {2500, 2500},
      {100, 300},
      {25000, 20000},
      {-5, 3000},
      {0, 3000},
      {std::nan(""), 3000},
      {std::numeric_limits<double>::infinity(), 3000},  // no length: the style's own
  };
  for (const auto& [seg, want] : own) {
    w->fence_seg = seg;
    EXPECT_EQ(WF::seg_len_for(*w), want) << seg;
  }
  w->fence_seg = 0.0;
  w->fence = "fence_wood";
  EXPECT_EQ(WF::seg_len_for(*w), 3000.0);
  w->fence = "";
  EXPECT_EQ(WF::seg_len_for(*w), 3000.0);
  EXPECT_EQ(WF::seg_len_for(*w, "fence_iron"), 3000.0);
  EXPECT_EQ(WF::seg_len_for(*w, ""), 3000.0);
  // The wall's own bay length wins over a passed style.
  w->fence_seg = 2000.0;
  EXPECT_EQ(WF::seg_len_for(*w, "fence_iron"), 2000.0);

  // Wall bays run along its length at its bay length.
  auto v = wall(0, 0, 3800, 0, "v");
  v->fence = "fence_brick";
  EXPECT_EQ(WF::wall_bays(*v).size(), 1u);
  v->x2 = 3900.0;
  EXPECT_EQ(WF::wall_bays(*v), (std::vector<WF::Bay>{{0.0, 3000.0}, {3000.0, 3900.0}}));
}

TEST(FenceRing, MakeCheckAndClear) {
  EXPECT_EQ(WF::default_fence_key(), "fence_brick");
  M::Project p;
  auto a = wall(0, 0, 4000, 0, "w1"), b = wall(4000, 0, 4000, 3000, "w2"),
       c = wall(4000, 3000, 0, 3000, "w3"), d = wall(0, 3000, 0, 0, "w4"),
       other = wall(9000, 0, 9000, 3000, "w9");
  p.walls() = {other, d, a, b, c};
  auto room = paint_test::room(rect_ring(0, 0, 4000, 3000), "w1,w2,w3,w4,gone,,w2");

  // Storey order, each once; a deleted wall's uid is skipped.
  EXPECT_EQ(WF::ring_walls(p, *room), (std::vector<std::shared_ptr<M::Wall>>{d, a, b, c}));
  EXPECT_EQ(WF::has_fence_ring(p, *room), std::make_pair(0, 4));

  b->fence = "fence_wood";  // one set by hand counts too
  EXPECT_EQ(WF::has_fence_ring(p, *room), std::make_pair(1, 4));
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "pillar"), 0);  // not a fence part
  EXPECT_EQ(WF::has_fence_ring(p, *room), std::make_pair(1, 4));

  EXPECT_EQ(WF::apply_fence_ring(p, *room), 4);
  for (const auto& w : {a, b, c, d}) {
    EXPECT_EQ(w->fence, "fence_brick");
    EXPECT_EQ(w->height.value(), WF::DEFAULT_FENCE_RING_H);
    EXPECT_EQ(w->fence_seg.value(), 0.0);
  }
  EXPECT_EQ(other->fence, "");
  EXPECT_EQ(WF::apply_fence_ring(p, *room), 0);  // the same ring twice
  // Within half a millimetre a wall is left alone.
  a->height = 2500.4;
  b->height = 2500.5;
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "fence_brick", 2500.0), 1);
  EXPECT_EQ(a->height.value(), 2500.4);
  EXPECT_EQ(b->height.value(), 2500.0);

  // Bad heights take the default, bay lengths are held to their limits.
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "fence_iron", 0, 100), 4);
  EXPECT_EQ(c->height.value(), 2500.0);
  EXPECT_EQ(c->fence_seg.value(), 300.0);
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "fence_iron", std::nan(""), 25000), 4);
  EXPECT_EQ(c->height.value(), 2500.0);
  EXPECT_EQ(c->fence_seg.value(), 20000.0);
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "", 1800, std::nan("")), 4);
  EXPECT_EQ(d->fence, "fence_brick");
  EXPECT_EQ(d->fence_seg.value(), 0.0);
  // Whole numbers from the spin boxes stay whole in the file.
  EXPECT_EQ(WF::apply_fence_ring(p, *room, "fence_stone", 2000, 1500), 4);
  EXPECT_TRUE(d->height.is_int());
  EXPECT_TRUE(d->fence_seg.is_int());

  // Clearing keeps the ring's height and bay length.
  EXPECT_EQ(WF::clear_fence_ring(p, *room), 4);
  EXPECT_EQ(WF::has_fence_ring(p, *room), std::make_pair(0, 4));
  EXPECT_EQ(a->height.value(), 2000.0);
  EXPECT_EQ(a->fence_seg.value(), 1500.0);
  EXPECT_EQ(WF::clear_fence_ring(p, *room), 0);

  // A room without a key has no ring.
  auto bare = paint_test::room(rect_ring(0, 0, 1, 1), "");
  EXPECT_EQ(WF::has_fence_ring(p, *bare), std::make_pair(0, 0));
  EXPECT_EQ(WF::apply_fence_ring(p, *bare), 0);
  EXPECT_EQ(WF::clear_fence_ring(p, *bare), 0);
}
