#include "base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace P = orvu::parallel;

// Every index once, whatever the chunk size against the count.
TEST(Parallel, EveryIndexOnce) {
  for (const auto& [n, grain] : std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {1, 4}, {7, 0}, {1000, 3}, {4096, 64}}) {
    std::vector<std::atomic<int>> hit(n);
    P::for_each_index(n, grain, [&](std::size_t i) { hit[i].fetch_add(1); });
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(hit[i].load(), 1) << n << " " << grain << " " << i;
  }
}

// A call inside a step runs on that thread and still covers its range.
TEST(Parallel, NestedCallsRunInline) {
  std::vector<long> sums(64);
  P::for_each_index(sums.size(), 1, [&](std::size_t i) {
    std::vector<long> part(100);
    P::for_each_index(part.size(), 8, [&](std::size_t k) { part[k] = long(i * k); });
    sums[i] = std::accumulate(part.begin(), part.end(), 0L);
  });
  for (std::size_t i = 0; i < sums.size(); ++i) EXPECT_EQ(sums[i], long(i) * 4950);
}

// A failing chunk reaches the caller once the others are done; the pool serves the next call.
TEST(Parallel, ExceptionReachesTheCaller) {
  std::atomic<int> ran{0};
  EXPECT_THROW(P::for_each_index(1000, 10,
                                 [&](std::size_t i) {
                                   ran.fetch_add(1);
                                   if (i == 517) throw std::runtime_error("boom");
                                 }),
               std::runtime_error);
  EXPECT_GE(ran.load(), 1);
  std::atomic<int> again{0};
  P::for_each_index(100, 1, [&](std::size_t) { again.fetch_add(1); });
  EXPECT_EQ(again.load(), 100);
}

TEST(Parallel, SerialSwitch) {
  P::set_serial(true);
  EXPECT_EQ(P::threads(), 1);
  std::vector<std::size_t> order;
  P::for_each_index(50, 7, [&](std::size_t i) { order.push_back(i); });
  P::set_serial(false);
  std::vector<std::size_t> want(50);
  std::iota(want.begin(), want.end(), 0);
  EXPECT_EQ(order, want);
}

// A call of few chunks runs on its caller alone; one of many may use the pool.
TEST(Parallel, FewChunksStayOnTheCaller) {
  const std::size_t before = P::pool_calls();
  std::vector<int> hit(7 * 16);
  P::for_each_index(hit.size(), 16, [&](std::size_t i) { hit[i] = 1; });
  EXPECT_EQ(P::pool_calls(), before);
  EXPECT_EQ(std::accumulate(hit.begin(), hit.end(), 0), int(hit.size()));
  if (P::threads() > 1) {
    P::for_each_index(64 * 16, 16, [&](std::size_t) {});
    EXPECT_GT(P::pool_calls(), before);
  }
}
