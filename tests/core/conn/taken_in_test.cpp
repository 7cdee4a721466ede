#include "conn/tnodes.h"

#include "conn_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace conn_test;
namespace C = orvu::conn;

namespace {

using Taken = std::map<std::string, std::vector<std::string>>;

// The repair with its report, keyed by the output walls' uids.
Taken repaired(const M::WallList& in, M::WallList* out_walls = nullptr) {
  // The report as places in the list, on copies (the repair moves the ends it is given).
  const M::WallList copies = deep_copy(in);
  Uids uids_at;
  C::TakenAt at;
  const auto out_at = C::ensure_t_nodes(copies, uids_at.fn(), at);

  Uids uids;
  C::TakenIn taken;
  const auto out = C::ensure_t_nodes(in, uids.fn(), taken);
  EXPECT_EQ(taken.size(), out.size());
  EXPECT_EQ(at.size(), out_at.size());
  for (std::size_t i = 0; i < at.size() && i < taken.size(); ++i) {
    std::vector<std::string> named;
    for (std::size_t k : at[i]) named.push_back(copies.at(k)->uid);
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(named, taken[i]) << "wall " << i;
  }
  Taken res;
  for (std::size_t i = 0; i < out.size() && i < taken.size(); ++i) res[out[i]->uid] = taken[i];
  if (out_walls) *out_walls = out;
  return res;
}

using V = std::vector<std::string>;

}  // namespace

TEST(ConnTakenIn, UntouchedCutJoinedAndDroppedWalls) {
  // Untouched walls stand for themselves.
  EXPECT_EQ(repaired({wall(0, 0, 1000, 0, 200, "a"), wall(0, 3000, 1000, 3000, 200, "b")}),
            (Taken{{"a", V{"a"}}, {"b", V{"b"}}}));
  // A T contact cuts "a": both pieces hold "a" only; the fresh piece's uid is no input.
  EXPECT_EQ(repaired({wall(0, 0, 4000, 0, 0, "a"), wall(1500, 2000, 1500, 0, 0, "b")}),
            (Taken{{"a", V{"a"}}, {"w101", V{"a"}}, {"b", V{"b"}}}));
  // A join keeps one uid and holds both.
  EXPECT_EQ(repaired({wall(0, 0, 2000, 0, 200, "a"), wall(2000, 0, 5000, 0, 200, "b")}),
            (Taken{{"a", V{"a", "b"}}}));
  // A copy dropped in favour of the first.
  EXPECT_EQ(repaired({wall(0, 0, 2000, 0, 200, "a"), wall(0, 0, 2000, 0, 200, "b")}), (Taken{{"a", V{"a", "b"}}}));
  // A wall with a number that is not finite stays out of the repair and holds itself.
  EXPECT_EQ(repaired({wall(0, 0, std::nan(""), 0, 200, "n")}), (Taken{{"n", V{"n"}}}));
}

TEST(ConnTakenIn, WallsJoinedIntoOneThatKeepsAnotherUid) {
  // Two pieces h1, h2 between c1 and c2 on one line: the joins end in one
  // wall under c2's uid, and `absorbed`, pruned to live walls, no longer
  // tells that h1 and h2 are in it.
  M::WallList out;
  const auto taken = repaired({wall(2500, 0, 2000, 0, 200, "h1"), wall(3000, 0, 2500, 0, 200, "h2"),
                               wall(2000, 0, 0, 0, 200, "c1"), wall(5000, 0, 3000, 0, 200, "c2")},
                              &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->uid, "c2");
  EXPECT_TRUE(out[0]->absorbed.empty());
  EXPECT_EQ(taken.at("c2"), (V{"c1", "c2", "h1", "h2"}));
}

TEST(ConnTakenIn, TheReportDoesNotChangeTheRepair) {
  // A 3 x 3 grid drawn with walls crossing and overrunning each other.
  auto grid = [] {
    M::WallList ws;
    for (int i = 0; i < 4; ++i) {
      ws.push_back(wall(-100, i * 3000, 9100, i * 3000, 200, "h" + std::to_string(i)));
      ws.push_back(wall(i * 3000, -100, i * 3000, 9100, 200, "v" + std::to_string(i)));
    }
    return ws;
  };
  Uids u1, u2;
  C::TakenIn taken;
  const auto plain = C::ensure_t_nodes(grid(), u1.fn());
  const auto told = C::ensure_t_nodes(grid(), u2.fn(), taken);
  ASSERT_EQ(plain.size(), told.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(*plain[i], *told[i]);
    // Every piece holds exactly the one grid line it lies on.
    ASSERT_EQ(taken[i].size(), 1u);
    const bool horiz = told[i]->y1.value() == told[i]->y2.value();
    EXPECT_EQ(taken[i][0][0], horiz ? 'h' : 'v');
  }
}
