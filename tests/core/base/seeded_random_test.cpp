/*
 * Pins the random generator to exact numbers for given seeds. Words, doubles and integers are
 * drawn from one running state, so a test's expected values hold only in the order written: a draw
 * added or moved shifts those after it. The last test checks bounds and empty ranges instead.
 */
#include "base/seeded_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvu::SeededRandom;

TEST(SeededRandom, ReferenceOutputsOfInitByArray) {
  // The reference first outputs of MT19937 seeded with init_by_array({0x123, 0x234, 0x345, 0x456}).
  SeededRandom r(std::vector<std::uint32_t>{0x123, 0x234, 0x345, 0x456});
  const std::uint32_t expect[] = {1067595299U, 955945823U, 477289528U, 4107218783U, 4228976476U};
  for (std::uint32_t e : expect) EXPECT_EQ(r.next_u32(), e);
}

TEST(SeededRandom, DoublesOfIntegerSeeds) {
  SeededRandom r(42);
  EXPECT_EQ(r.random(), 0.6394267984578837);
  EXPECT_EQ(r.random(), 0.025010755222666936);
  EXPECT_EQ(r.random(), 0.27502931836911926);

  SeededRandom m(7);
  EXPECT_EQ(m.random(), 0.32383276483316237);
  EXPECT_EQ(m.random(), 0.15084917392450192);
  // Equals 300 + 900 * u, where u, about 0.65093, is the third double of seed 7.
  EXPECT_EQ(m.uniform(300, 1200), 885.8410257358684);

  // A seed wider than 32 bits is split into words, low word first.
  SeededRandom wide(std::uint64_t(1) << 40 | 5);
  EXPECT_EQ(wide.random(), 0.5043802970418443);

  // Reseeding starts the same sequence again.
  r.seed(42);
  EXPECT_EQ(r.random(), 0.6394267984578837);
}

TEST(SeededRandom, IntegerDrawsFollowTheReferenceBitUse) {
  SeededRandom r(42);
  // Low word first: 28 * 2^32 + 2746317213, the 28 being the top 8 bits of the second word.
  EXPECT_EQ(r.getrandbits(40), 123005401501U);
  EXPECT_EQ(r.randint(1, 6), 1);
  EXPECT_EQ(r.randrange(10, 1000), 769);
  EXPECT_EQ(r.getrandbits(7), 35U);
  const std::vector<std::string> five{"a", "b", "c", "d", "e"};
  EXPECT_EQ(r.choice(five), "b");
}

TEST(SeededRandom, EmptyRangesAndZeroBits) {
  SeededRandom r(1);
  EXPECT_EQ(r.getrandbits(0), 0U);
  EXPECT_EQ(r.randbelow(0), 0U);
  // An empty range gives back its start.
  EXPECT_EQ(r.randrange(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    const double v = r.random();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    const auto n = r.randint(-3, 3);
    ASSERT_GE(n, -3);
    ASSERT_LE(n, 3);
  }
}
