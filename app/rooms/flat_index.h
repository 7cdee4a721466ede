#pragma once
// Open addressing from 64-bit hashes to small numbers, for tables filled once
// per call (room finding, room rebuilds): no allocation per entry, one probe
// sequence per lookup. The caller keeps the keys and tells equal ones apart.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace orvu::rooms::detail {

// A 64-bit mix (splitmix64's finaliser): spreads keys over a table's slots.
inline std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The table; `find` walks every slot of one hash in turn.
class FlatIndex {
 public:
  explicit FlatIndex(std::size_t n) {
    std::size_t cap = 16;
    while (cap < 2 * n) cap *= 2;
    mask_ = cap - 1;
    slots_.assign(cap, Slot{});
  }
  // Calls `f(value)` for each value stored under `h` until it returns true;
  // the value it accepted, or -1.
  template <class F>
  int find(std::uint64_t h, F&& f) const {
    for (std::size_t i = mix(h) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.value < 0) return -1;
      if (s.hash == h && f(s.value)) return s.value;
    }
  }
  void insert(std::uint64_t h, int value) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    put(h, value);
    ++count_;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    int value = -1;
  };
  void put(std::uint64_t h, int value) {
    std::size_t i = mix(h) & mask_;
    while (slots_[i].value >= 0) i = (i + 1) & mask_;
    slots_[i] = {h, value};
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& s : old)
      if (s.value >= 0) put(s.hash, s.value);
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

// The hash of a text, for the tables above: eight bytes a step.
inline std::uint64_t text_hash(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ s.size();
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ w) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if (i < s.size()) std::memcpy(&tail, s.data() + i, s.size() - i);
  return mix(h ^ tail);
}

}  // namespace orvu::rooms::detail
