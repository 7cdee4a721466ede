#include "conn/merge.h"

#include "base/num.h"
#include "base/parallel.h"
#include "conn/grid.h"
#include "conn/slice.h"
#include "models/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace orvu::conn {

namespace G = orvu::geom;
namespace M = orvu::models;

bool _same_line(const M::Wall& a, const M::Wall& b) {
  if (a.is_arc() || b.is_arc()) return false;
  if (!(std::fabs(a.thick.value() - b.thick.value()) <= 1e-06)) return false;
  const double ax = a.x2.value() - a.x1.value(), ay = a.y2.value() - a.y1.value();
  const double bx = b.x2.value() - b.x1.value(), by = b.y2.value() - b.y1.value();
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (!(la >= 1e-09) || !(lb >= 1e-09)) return false;
  const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
  return std::fabs(ux * vy - uy * vx) < SAME_LINE_TOL;
}

namespace {

// A centre-line end rounded to 0.01 mm, as whole hundredths.
struct NodeKey {
  std::int64_t x, y;
  friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

struct NodeHash {
  std::size_t operator()(const NodeKey& k) const {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL ^
                                      static_cast<std::uint64_t>(k.y));
  }
};

// Hundredths of `v` rounded half to even from its exact value; none for a
// value that is not finite or too large for them.
std::optional<std::int64_t> hundredths(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e13) return std::nullopt;
  const double r = v * 100.0;
  const double f = r - std::floor(r);
  // Far from a tie the product's rounding cannot change the nearest integer.
  if (std::fabs(r) < 1e9 && std::fabs(f - 0.5) > 1e-6) return static_cast<std::int64_t>(std::floor(r + 0.5));
  return static_cast<std::int64_t>(std::llround(num::round_to(v, 2) * 100.0));
}

struct Entry {
  int slot;
  int end;
};

struct Slot {
  std::shared_ptr<M::Wall> w;
  bool alive = true;
  NodeKey key[2];
};

std::vector<std::string> joined_absorbed(const M::Wall& w, const M::Wall& p) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& u) {
    if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
  };
  for (const auto& u : w.absorbed) add(u);
  add(p.uid);
  for (const auto& u : p.absorbed) add(u);
  return out;
}

// Largest step (mm) in a top that still counts as running on: a joined wall
// is flat when its ends differ by no more than this.
constexpr double TOP_TOL = 1.0;

// Whether the single wall that would replace `first` and `last` (in that order
// along the line) has the top both had: one straight slope from the start of
// `first` to the end of `last` that passes through their common joint.
bool tops_agree(const M::Wall& first, const M::Wall& last) {
  const double l1 = first.length(), l2 = last.length();
  const double hs = first.top_h(0.0), hj1 = first.top_h(l1), hj2 = last.top_h(0.0), he = last.top_h(l2);
  if (!(std::fabs(hj1 - hj2) <= TOP_TOL)) return false;
  const double t = l1 + l2 > 0.0 ? l1 / (l1 + l2) : 0.5;
  return std::fabs(hs + (he - hs) * t - hj1) <= TOP_TOL;
}

// Two walls are joined only when the joined wall keeps what the user set on
// each: its top, finish, trims and fence (kind and bays). Openings and the
// repair's own records (uid, absorbed, split_from) do not count.
bool settings_agree(const M::Wall& first, const M::Wall& last) {
  return first.mat == last.mat && M::value_eq(first.decor, last.decor) && first.fence == last.fence &&
         first.fence_seg.value() == last.fence_seg.value() && tops_agree(first, last);
}

// The wall that replaces W and its partner P; `w_first` when W ends where P starts.
std::shared_ptr<M::Wall> joined(const M::Wall& w, const M::Wall& p, bool w_first) {
  const M::Wall& first = w_first ? w : p;
  const M::Wall& last = w_first ? p : w;
  auto m = std::make_shared<M::Wall>();
  m->x1 = first.x1;
  m->y1 = first.y1;
  m->x2 = last.x2;
  m->y2 = last.y2;
  m->uid = w.uid;
  m->thick = w.thick;
  const double h_start = first.top_h(0.0);
  const double h_end = last.top_h(last.length());
  m->height = h_start == first.height.value() ? first.height : M::Num(h_start);
  m->h2 = std::fabs(h_end - h_start) > 1.0 ? M::Num(h_end) : M::Num(0.0);
  // The partner's settings are the same (settings_agree).
  m->mat = w.mat;
  m->decor = w.decor;
  m->absorbed = joined_absorbed(w, p);
  m->fence = w.fence;
  m->fence_seg = w.fence_seg;
  m->split_from = w.split_from.empty() ? p.split_from : w.split_from;
  if (w_first) {
    m->openings = w.openings;
  } else {
    // Copies, so that the given wall keeps its own measures.
    const double shift = p.length();
    for (const auto& o : w.openings) {
      auto c = std::make_shared<M::Opening>(*o);
      c->s = o->s.value() + shift;
      m->openings.push_back(std::move(c));
    }
  }
  for (const auto& o : p.openings) _rebase_opening(*m, *o, _opening_center(p, *o));
  return m;
}

// Walls waiting to be looked at: a bit per slot, taken lowest first.
class Dirty {
 public:
  void mark(int s) {
    const std::size_t w = std::size_t(s) >> 6;
    if (w >= bits_.size()) bits_.resize(w + 1, 0);
    bits_[w] |= std::uint64_t(1) << (s & 63);
    if (w < from_) from_ = w;
  }
  // The lowest waiting slot, taken off; -1 when none waits.
  int take() {
    for (; from_ < bits_.size(); ++from_) {
      std::uint64_t& b = bits_[from_];
      if (!b) continue;
      const int bit = __builtin_ctzll(b);
      b &= b - 1;
      return int(from_ * 64) + bit;
    }
    return -1;
  }

 private:
  std::vector<std::uint64_t> bits_;
  std::size_t from_ = 0;  // no word below holds a bit
};

// Ends at each node: an open-addressed table (never more than half full) from
// node key to a list of entries linked through a pool.
class Nodes {
 public:
  explicit Nodes(std::size_t max_keys) {
    const std::size_t cap = detail::half_full_cap(max_keys);
    keys_.resize(cap);
    heads_.assign(cap, -1);
    used_.assign(cap, 0);
    pool_.reserve(max_keys);
  }
  void add(const NodeKey& k, Entry e) {
    if ((count_ + 1) * 2 > keys_.size()) grow();
    const std::size_t i = claim(k);
    pool_.push_back({e, heads_[i]});
    heads_[i] = int(pool_.size()) - 1;
  }
  // Calls f(entry) for each end at `k` until it returns false.
  template <class F>
  void each(const NodeKey& k, F&& f) const {
    const std::size_t i = slot(k);
    if (i == NONE) return;
    for (int p = heads_[i]; p >= 0; p = pool_[p].next)
      if (!f(pool_[p].e)) return;
  }
  void drop_slot(const NodeKey& k, int s) {
    const std::size_t i = slot(k);
    if (i == NONE) return;
    for (int* link = &heads_[i]; *link >= 0;) {
      if (pool_[*link].e.slot == s)
        *link = pool_[*link].next;
      else
        link = &pool_[*link].next;
    }
  }

 private:
  static constexpr std::size_t NONE = ~std::size_t(0);
  struct Link {
    Entry e;
    int next;
  };
  static std::size_t hash(const NodeKey& k, std::size_t cap) { return NodeHash()(k) * 0x9E3779B97F4A7C15ULL >> 7 & (cap - 1); }
  // The slot of `k`, claimed when new.
  std::size_t claim(const NodeKey& k) {
    const std::size_t cap = keys_.size();
    for (std::size_t i = hash(k, cap);; i = (i + 1) & (cap - 1)) {
      if (!used_[i]) {
        used_[i] = 1;
        keys_[i] = k;
        ++count_;
        return i;
      }
      if (keys_[i] == k) return i;
    }
  }
  std::size_t slot(const NodeKey& k) const {
    const std::size_t cap = keys_.size();
    for (std::size_t i = hash(k, cap);; i = (i + 1) & (cap - 1)) {
      if (!used_[i]) return NONE;
      if (keys_[i] == k) return i;
    }
  }
  void grow() {
    std::vector<NodeKey> keys = std::move(keys_);
    std::vector<int> heads = std::move(heads_);
    std::vector<char> used = std::move(used_);
    const std::size_t cap = keys.size() * 2;
    keys_.assign(cap, {});
    heads_.assign(cap, -1);
    used_.assign(cap, 0);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      if (!used[j]) continue;
      std::size_t i = hash(keys[j], cap);
      while (used_[i]) i = (i + 1) & (cap - 1);
      used_[i] = 1;
      keys_[i] = keys[j];
      heads_[i] = heads[j];
    }
  }

  std::vector<NodeKey> keys_;
  std::vector<int> heads_;
  std::vector<char> used_;
  std::size_t count_ = 0;
  std::vector<Link> pool_;
};

constexpr int MAX_JOINS = 80;

// The hundredths of a wall's centre-line ends: first x, y, then second.
using EndKeys = std::array<std::optional<std::int64_t>, 4>;

EndKeys end_keys(const M::Wall& w) {
  const auto mid = _midline(w);
  return {hundredths(mid[0].x), hundredths(mid[0].y), hundredths(mid[1].x), hundredths(mid[1].y)};
}

class Merger {
 public:
  Merger(M::WallList&& walls, const JoinFn& on_join)
      : nodes_(2 * (walls.size() + MAX_JOINS)), on_join_(on_join) {
    slots_.reserve(walls.size() + 8);
    // The walls' centre-line ends as hundredths, side by side; then the walls
    // join the nodes in list order.
    std::vector<EndKeys> ends(walls.size());
    parallel::for_chunks(walls.size(), 512, [&](std::size_t b, std::size_t e) {
      for (std::size_t i = b; i < e; ++i) ends[i] = end_keys(*walls[i]);
    });
    for (std::size_t i = 0; i < walls.size(); ++i) add(std::move(walls[i]), ends[i]);
    for (int i = 0; i < int(slots_.size()); ++i) dirty_.mark(i);
  }

  // `settled`: every wall left was last looked at after its nodes last changed.
  M::WallList run(bool& settled) {
    // Only walls whose nodes changed since they were last found unjoinable are looked at
    // again, in list order, so the joins come out as repeated scans from the front would make them.
    int joins = 0;
    settled = false;
    while (joins < MAX_JOINS) {
      const int s = dirty_.take();
      if (s < 0) {
        settled = true;
        break;
      }
      if (!slots_[s].alive) continue;
      if (try_join(s)) ++joins;
    }
    M::WallList out;
    out.reserve(slots_.size());
    for (Slot& sl : slots_)
      if (sl.alive) out.push_back(std::move(sl.w));
    return out;
  }

 private:
  void add(std::shared_ptr<M::Wall> w) {
    const EndKeys ends = end_keys(*w);
    add(std::move(w), ends);
  }

  void add(std::shared_ptr<M::Wall> w, const EndKeys& ends) {
    Slot sl;
    // Ends that are not finite get keys of their own, numbered as they come, so they never meet.
    const auto key = [&](int c) { return ends[std::size_t(c)] ? *ends[std::size_t(c)] : INT64_MIN + (odd_++); };
    for (int k = 0; k < 2; ++k) {
      const std::int64_t x = key(2 * k);
      sl.key[k] = {x, key(2 * k + 1)};
    }
    sl.w = std::move(w);
    const int s = int(slots_.size());
    slots_.push_back(std::move(sl));
    for (int k = 0; k < 2; ++k) nodes_.add(slots_[s].key[k], {s, k});
  }

  void touch_node(const NodeKey& key) {
    nodes_.each(key, [this](const Entry& e) {
      dirty_.mark(e.slot);
      return true;
    });
  }

  void remove(int s) {
    slots_[s].alive = false;
    for (int k = 0; k < 2; ++k) nodes_.drop_slot(slots_[s].key[k], s);
  }

  bool try_join(int s) {
    const M::Wall& w = *slots_[s].w;
    for (int e = 0; e < 2; ++e) {
      // The node must hold exactly one end of another wall, on w's line.
      Entry other{};
      int others = 0;
      nodes_.each(slots_[s].key[e], [&](const Entry& en) {
        if (slots_[en.slot].w.get() == &w) return true;
        other = en;
        return ++others < 2;
      });
      if (others != 1 || !_same_line(w, *slots_[other.slot].w)) continue;
      const int ps = other.slot, f = other.end;
      // Both starting or both ending here: left as two walls.
      if (e == f) continue;
      const M::Wall& p = *slots_[ps].w;
      if (!(e == 1 ? settings_agree(w, p) : settings_agree(p, w))) continue;
      auto m = joined(w, p, e == 1);
      const Slot old_w = slots_[s], old_p = slots_[ps];
      if (on_join_) on_join_(m, old_w.w, old_p.w);
      for (const Slot* sl : {&old_w, &old_p})
        for (int k = 0; k < 2; ++k) touch_node(sl->key[k]);
      remove(s);
      remove(ps);
      add(std::move(m));
      const int ms = int(slots_.size()) - 1;
      for (int k = 0; k < 2; ++k) touch_node(slots_[ms].key[k]);
      dirty_.mark(ms);
      return true;
    }
    return false;
  }

  std::vector<Slot> slots_;
  Nodes nodes_;
  Dirty dirty_;
  std::int64_t odd_ = 0;
  const JoinFn& on_join_;
};

}  // namespace

M::WallList _merge_collinear_degree2(M::WallList walls, const JoinFn& on_join) {
  bool settled = false;
  return Merger(std::move(walls), on_join).run(settled);
}

M::WallList _merge_collinear_degree2(M::WallList walls, const JoinFn& on_join, bool& settled) {
  return Merger(std::move(walls), on_join).run(settled);
}

}  // namespace orvu::conn
