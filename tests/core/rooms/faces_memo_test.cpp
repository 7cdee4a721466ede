// Room finding with the memo a storey keeps between calls against room
// finding from scratch, on seeded random storeys and long edit sequences: the
// faces must agree in every field, number for number, and in order.

#include "rooms/rooms.h"

#include "base/parallel.h"
#include "random_plans.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace Rm = orvu::rooms;
using orvu::testing::RandomPlan;
using orvu::testing::TiledPlan;

namespace {

bool same_ring(const orvu::geom::Ring& a, const orvu::geom::Ring& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

::testing::AssertionResult same_faces(const std::vector<Rm::RoomFace>& got, const std::vector<Rm::RoomFace>& want) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " faces instead of " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i) {
    const auto& g = got[i];
    const auto& w = want[i];
    const char* field = !same_ring(g.poly, w.poly)           ? "poly"
                        : !same_ring(g.interior, w.interior) ? "interior"
                        : !same_ring(g.outer, w.outer)       ? "outer"
                        : g.edge_walls != w.edge_walls       ? "edge_walls"
                        : g.edge_rings != w.edge_rings       ? "edge_rings"
                        : g.islands.size() != w.islands.size() ? "islands"
                                                               : nullptr;
    for (std::size_t k = 0; !field && k < g.islands.size(); ++k)
      if (!same_ring(g.islands[k], w.islands[k])) field = "an island";
    if (field) return ::testing::AssertionFailure() << "face " << i << ": " << field << " differs";
  }
  return ::testing::AssertionSuccess();
}

Rm::PrepList prepared(const RandomPlan& plan) {
  Rm::PrepList all;
  for (const auto& w : plan.walls) all.push_back({w, false, false});
  for (const auto& w : plan.rings) all.push_back({w, true, false});
  return Rm::_with_t_nodes(Rm::_expand_arcs(all));
}

}  // namespace

// Each step runs the storey's memo (whole finding, and the face walk on its
// own input) and a fresh finding side by side.
TEST(RoomFacesMemo, EditSequencesFindWhatAFreshFindingFinds) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    RandomPlan plan(seed);
    Rm::FindMemo memo;
    std::shared_ptr<Rm::FaceMemo> walk_memo;
    std::string what = "drawn";
    for (int step = 0; step < 50; ++step) {
      const auto ctx = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + what + ")";
      const auto arr = prepared(plan);
      const auto fresh = Rm::_faces_of(arr);  // what find_room_polygons finds without a memo
      ASSERT_TRUE(same_faces(Rm::find_room_polygons(plan.walls, plan.rings, memo), fresh)) << ctx;
      ASSERT_TRUE(same_faces(Rm::_faces_of(arr, walk_memo), fresh)) << ctx;
      what = plan.edit();
    }
  }
}

// A memo left by another storey, or by the storey before an undo, only saves
// work: copies of it stay valid for whoever holds them.
TEST(RoomFacesMemo, MemosOfOtherPlansAndOlderStatesChangeNothing) {
  for (unsigned seed = 100; seed < 120; ++seed) {
    RandomPlan a(seed), b(seed + 1000);
    Rm::FindMemo ma, mb;
    std::vector<Rm::FindMemo> kept;
    for (int step = 0; step < 30; ++step) {
      const auto ctx = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
      // Storey switches: each storey with its own memo, now and then the other's.
      Rm::FindMemo& for_a = step % 7 == 3 ? mb : ma;
      ASSERT_TRUE(same_faces(Rm::find_room_polygons(a.walls, a.rings, for_a), Rm::find_room_polygons(a.walls, a.rings)))
          << ctx;
      ASSERT_TRUE(same_faces(Rm::find_room_polygons(b.walls, b.rings, mb), Rm::find_room_polygons(b.walls, b.rings)))
          << ctx;
      // A snapshot's copy of an older memo, used again after more edits.
      if (step % 5 == 0) kept.push_back(ma);
      Rm::FindMemo old = kept[static_cast<std::size_t>(step) % kept.size()];
      ASSERT_TRUE(same_faces(Rm::find_room_polygons(a.walls, a.rings, old), Rm::find_room_polygons(a.walls, a.rings)))
          << ctx << ", older memo";
      a.edit();
      b.edit();
    }
  }
}

// The faces worked out side by side against one thread, with and without the
// memo, on storeys of many tiles through edits.
TEST(RoomFacesParallel, SideBySideFindsWhatOneThreadFinds) {
  struct Serial {
    ~Serial() { orvu::parallel::set_serial(false); }
  } restore;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    TiledPlan plan(seed, 10);
    Rm::FindMemo memo[2];
    std::string what = "drawn";
    for (int step = 0; step < 12; ++step) {
      const auto ctx = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + what + ")";
      const auto walls = plan.walls(), rings = plan.rings();
      std::vector<Rm::RoomFace> got[2][2];
      for (int serial = 0; serial < 2; ++serial) {
        orvu::parallel::set_serial(serial == 1);
        got[serial][0] = Rm::find_room_polygons(walls, rings);
        got[serial][1] = Rm::find_room_polygons(walls, rings, memo[serial]);
      }
      ASSERT_GT(got[1][0].size(), 16u) << ctx << ": too few faces to be shared out";
      ASSERT_TRUE(same_faces(got[0][0], got[1][0])) << ctx;
      ASSERT_TRUE(same_faces(got[0][1], got[1][0])) << ctx << ", with the memo";
      ASSERT_TRUE(same_faces(got[1][1], got[1][0])) << ctx << ", with the memo on one thread";
      what = plan.edit();
    }
  }
}
