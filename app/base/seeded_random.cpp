/*
 * Produces the MT19937 stream and derives doubles, bit groups and ranged integers from it. Both
 * constructors and seed end in seed_by_array, which fills the state and marks it used up, so the
 * first draw rebuilds it. The draws share one position in that state, so adding, dropping or
 * reordering a call changes the results after it.
 */
#include "base/seeded_random.h"

#include <bit>

namespace orvu {

namespace {
constexpr int N = 624;
constexpr int M = 397;
constexpr std::uint32_t MATRIX_A = 0x9908b0dfU;
constexpr std::uint32_t UPPER_MASK = 0x80000000U;
constexpr std::uint32_t LOWER_MASK = 0x7fffffffU;

std::vector<std::uint32_t> words_of(std::uint64_t seed) {
  std::vector<std::uint32_t> key;
  do {
    key.push_back(static_cast<std::uint32_t>(seed & 0xffffffffU));
    seed >>= 32;
  } while (seed != 0);
  return key;
}
}  // namespace

SeededRandom::SeededRandom(std::uint64_t s) { seed(s); }

SeededRandom::SeededRandom(const std::vector<std::uint32_t>& key) { seed_by_array(key); }

void SeededRandom::seed(std::uint64_t s) { seed_by_array(words_of(s)); }

void SeededRandom::init_genrand(std::uint32_t s) {
  mt_[0] = s;
  for (int i = 1; i < N; ++i) mt_[i] = 1812433253U * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + std::uint32_t(i);
  mti_ = N;
}

void SeededRandom::seed_by_array(const std::vector<std::uint32_t>& key_in) {
  // An empty key seeds like {0}.
  const std::vector<std::uint32_t> key = key_in.empty() ? std::vector<std::uint32_t>{0} : key_in;
  const int len = static_cast<int>(key.size());
  init_genrand(19650218U);
  int i = 1, j = 0;
  // Runs for the longer of state and key, so a key of more than 624 words is still mixed in whole.
  for (int k = (N > len ? N : len); k; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + key[j] + std::uint32_t(j);
    ++i;
    ++j;
    if (i >= N) {
      mt_[0] = mt_[N - 1];
      i = 1;
    }
    if (j >= len) j = 0;
  }
  for (int k = N - 1; k; --k) {
    mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) - std::uint32_t(i);
    ++i;
    if (i >= N) {
      mt_[0] = mt_[N - 1];
      i = 1;
    }
  }
  mt_[0] = 0x80000000U;  // non-zero initial state
  mti_ = N;
}

std::uint32_t SeededRandom::next_u32() {
  static constexpr std::uint32_t mag01[2] = {0x0U, MATRIX_A};
  if (mti_ >= N) {
    if (mti_ == N + 1) init_genrand(5489U);
    int kk = 0;
    // Rebuilds in place, so the direction matters: the first 227 words read ones 397 ahead that
    // are still old, the later ones read words 227 back that are already new.
    for (; kk < N - M; ++kk) {
      const std::uint32_t y = (mt_[kk] & UPPER_MASK) | (mt_[kk + 1] & LOWER_MASK);
      mt_[kk] = mt_[kk + M] ^ (y >> 1) ^ mag01[y & 0x1U];
    }
    for (; kk < N - 1; ++kk) {
      const std::uint32_t y = (mt_[kk] & UPPER_MASK) | (mt_[kk + 1] & LOWER_MASK);
      mt_[kk] = mt_[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 0x1U];
    }
    const std::uint32_t y = (mt_[N - 1] & UPPER_MASK) | (mt_[0] & LOWER_MASK);
    mt_[N - 1] = mt_[M - 1] ^ (y >> 1) ^ mag01[y & 0x1U];
    mti_ = 0;
  }
  std::uint32_t y = mt_[mti_++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680U;
  y ^= (y << 15) & 0xefc60000U;
  y ^= (y >> 18);
  return y;
}

double SeededRandom::random() {
  // Keeps the high 27 and 26 bits. The two draws stay separate declarations because a must come
  // from the earlier one.
  const std::uint32_t a = next_u32() >> 5, b = next_u32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

double SeededRandom::uniform(double a, double b) { return a + (b - a) * random(); }

std::uint64_t SeededRandom::getrandbits(int k) {
  if (k <= 0) return 0;
  if (k > 64) k = 64;
  std::uint64_t out = 0;
  int shift = 0;
  while (k > 0) {
    std::uint64_t r = next_u32();
    // A partial word gives its high bits: for k = 40 the first word fills bits 0 to 31 and the top
    // 8 bits of the second fill bits 32 to 39.
    if (k < 32) r >>= (32 - k);
    out |= r << shift;
    shift += 32;
    k -= 32;
  }
  return out;
}

std::uint64_t SeededRandom::randbelow(std::uint64_t n) {
  if (n == 0) return 0;
  // For n = 5 this draws 3 bits and redraws 5, 6 and 7. A modulo would favour small results and
  // change the sequence.
  const int k = std::bit_width(n);
  std::uint64_t r = getrandbits(k);
  while (r >= n) r = getrandbits(k);
  return r;
}

std::int64_t SeededRandom::randrange(std::int64_t start, std::int64_t stop) {
  if (stop <= start) return start;
  // Unsigned subtraction keeps the width right where a signed one would overflow, as from the
  // lowest to the highest int64.
  const std::uint64_t width = std::uint64_t(stop) - std::uint64_t(start);
  return std::int64_t(std::uint64_t(start) + randbelow(width));
}

std::int64_t SeededRandom::randint(std::int64_t a, std::int64_t b) {
  if (b < a) return a;
  const std::uint64_t width = std::uint64_t(b) - std::uint64_t(a) + 1;  // 0 means the full range
  if (width == 0) return std::int64_t(getrandbits(64));
  return std::int64_t(std::uint64_t(a) + randbelow(width));
}

}  // namespace orvu
