#pragma once
// A seeded Mersenne Twister (MT19937) whose seeding and draws follow the
// reference generator exactly, so that generated content (floor patterns) is
// the same on every run and every machine. std::mt19937 seeds differently
// (no init_by_array) and std::uniform_real_distribution is not portable.

#include <array>
#include <cstdint>
#include <vector>

namespace orvu {

class SeededRandom {
 public:
  // Seeds with init_by_array over the 32-bit words of |seed|, least significant
  // first (0 gives the one-word key {0}).
  explicit SeededRandom(std::uint64_t seed = 0);
  explicit SeededRandom(const std::vector<std::uint32_t>& key);

  void seed(std::uint64_t seed);
  void seed_by_array(const std::vector<std::uint32_t>& key);

  // Next raw 32-bit output.
  std::uint32_t next_u32();
  // 53-bit double in [0, 1): (a >> 5, b >> 6) -> (a * 67108864 + b) / 2^53.
  double random();
  // a + (b - a) * random().
  double uniform(double a, double b);
  // k random bits (0 <= k <= 64): whole 32-bit words from low to high, the
  // last one cut to what is left.
  std::uint64_t getrandbits(int k);
  // Uniform integer in [0, n) by rejection of getrandbits(bit length of n); 0 for n == 0.
  std::uint64_t randbelow(std::uint64_t n);
  // Uniform integer in [start, stop); start when the range is empty.
  std::int64_t randrange(std::int64_t start, std::int64_t stop);
  // Uniform integer in [a, b].
  std::int64_t randint(std::int64_t a, std::int64_t b);
  // One element of a non-empty sequence, chosen by randbelow of its size.
  template <class Seq>
  const auto& choice(const Seq& seq) {
    return seq[static_cast<std::size_t>(randbelow(static_cast<std::uint64_t>(std::size(seq))))];
  }

 private:
  void init_genrand(std::uint32_t s);
  std::array<std::uint32_t, 624> mt_{};
  int mti_ = 625;
};

}  // namespace orvu
