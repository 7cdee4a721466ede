// The repair steps on seeded random plans full of awkward cases, against
// digests recorded in repair_digests.txt from the repair as it stood before its
// speed work: every field of every wall to the bit, the list order, which
// records are shared, the changes to the given walls, the cut positions, the
// uids asked for, the joins heard and the records each wall took in.
//
// After a deliberate change of results, rewrite the file with
//   test_core --gtest_also_run_disabled_tests --gtest_filter='ConnRepairDiff.DISABLED_WriteDigests'

#include "base/files.h"
#include "base/parallel.h"
#include "conn/grid.h"
#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/merge.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "conn/tnodes.h"
#include "conn_fixtures.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

using namespace conn_test;
namespace C = orvu::conn;

namespace {

// ---- plans --------------------------------------------------------------

class Plan {
 public:
  // `huge`: also finite numbers so large that the arithmetic on them overflows.
  Plan(unsigned seed, bool huge) : rng_(seed), huge_(huge) {}

  M::WallList make(int count) {
    M::WallList ws;
    for (int k = 0; k < count; ++k) add_some(ws, k);
    // A few walls listed twice, as the very same record.
    if (!ws.empty() && one_in(3)) ws.push_back(ws[pick(ws.size())]);
    if (ws.size() > 2 && one_in(4)) std::swap(ws[pick(ws.size())], ws[pick(ws.size())]);
    return ws;
  }

 private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  bool one_in(int n) { return pick(std::size_t(n)) == 0; }
  double of(std::initializer_list<double> xs) { return *(xs.begin() + pick(xs.size())); }

  // Lattice points nudged by amounts around the 1 mm touch and the face band.
  double coord() {
    return double(pick(16)) * 1000.0 + of({0, 0, 0, 0, 0.4, -0.9, 1.0, -1.0, 1.6, 100, -100, 120, 1e-7});
  }

  // A number stored as a whole number or as a float.
  static M::Num num(double v, bool whole) {
    if (whole && std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return M::Num(std::int64_t(v));
    return M::Num(v);
  }

  std::shared_ptr<M::Wall> rec(double x1, double y1, double x2, double y2, double t, int k, const char* tag) {
    const bool whole = one_in(2);
    auto w = std::make_shared<M::Wall>();
    w->x1 = num(x1, whole);
    w->y1 = num(y1, whole);
    w->x2 = num(x2, whole);
    w->y2 = num(y2, whole);
    w->thick = num(t, whole);
    w->uid = std::string(tag) + std::to_string(k) + "_" + std::to_string(seq_++);
    if (one_in(5)) w->height = of({2800, 3000.5});
    if (one_in(8)) w->h2 = of({3200, 2800.4});
    if (one_in(10)) w->mat = "brick";
    if (one_in(12)) w->decor = orvu::Value::object({{"skirting", true}});
    if (one_in(14)) w->fence = "rail";
    if (one_in(6)) w->absorbed = {"gone" + std::to_string(k), w->uid};
    if (one_in(9)) w->split_from = "root" + std::to_string(k % 3);
    for (int n = int(pick(3)); n > 0 && one_in(2); --n) {
      const double s = of({-300, 0, 150, 1000, 2400});
      // Some openings share uids, as copies handed on by earlier cuts do.
      w->openings.push_back(opening(s, of({700, 900, 1500}), one_in(3) ? "o" : "o" + std::to_string(seq_++)));
    }
    return w;
  }

  void add_some(M::WallList& ws, int k) {
    const double x1 = coord(), y1 = coord();
    const double t = of({200, 200, 120, 240, 0, 100.5});
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:  // along x, reaching the lattice or stopping short
        ws.push_back(rec(x1, y1, coord(), y1 + of({0, 0, 0, 0.3, -20}), t, k, "h"));
        break;
      case 3:
      case 4:
      case 5:
        ws.push_back(rec(x1, y1, x1 + of({0, 0, 0, -0.3, 20}), coord(), t, k, "v"));
        break;
      case 6:  // slanted: crossings off the lattice
        ws.push_back(rec(x1, y1, coord(), coord(), t, k, "s"));
        break;
      case 7: {  // a chain of ends each within 1 mm of the next
        double x = x1;
        for (int c = 0; c < 4; ++c, x += of({0.6, 0.9, 1.0})) ws.push_back(rec(x, y1 + 0.5 * c, x, y1 + 3000.0, t, k, "n"));
        break;
      }
      case 8: {  // a run and pieces of it: joins, overlaps and copies
        const double x2 = x1 + 3000.0;
        auto w = rec(x1, y1, x2, y1, t, k, "r");
        ws.push_back(w);
        ws.push_back(rec(x2, y1, x2 + 2000.0, y1, t, k, "c"));
        if (one_in(2)) ws.push_back(rec(x1 + 1000.0, y1, x1 + 2000.0, y1, t, k, "o"));
        if (one_in(2)) ws.push_back(rec(x2, y1, x1, y1, t, k, "d"));
        if (one_in(2)) ws.push_back(std::make_shared<M::Wall>(*w));
        break;
      }
      case 9: {  // arcs
        auto w = rec(x1, y1, coord(), coord(), t, k, "a");
        w->arc = of({-400, 300, 0.4});
        ws.push_back(w);
        break;
      }
      case 10:  // zero-length and shorter than 1 mm
        ws.push_back(rec(x1, y1, x1 + of({0, 0.5, 0.99}), y1, t, k, "z"));
        break;
      default: {  // numbers that are not finite
        const double bad = of({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               huge_ ? 1e300 : -std::numeric_limits<double>::infinity()});
        auto w = rec(x1, y1, coord(), y1, t, k, "x");
        switch (pick(3)) {
          case 0: w->x2 = bad; break;
          case 1: w->thick = bad; break;
          default: w->arc = bad;
        }
        ws.push_back(w);
      }
    }
  }

  std::mt19937 rng_;
  bool huge_;
  int seq_ = 0;
};

// ---- digests -------------------------------------------------------------

// FNV-1a over the exact bytes, numbers written little end first.
class Digest {
 public:
  void bytes(const void* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) h_ = (h_ ^ static_cast<const unsigned char*>(p)[k]) * 0x100000001b3ull;
  }
  void u64(std::uint64_t v) {
    unsigned char b[8];
    for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>(v >> (8 * k));
    bytes(b, 8);
  }
  // Every NaN counts as one: which sign and payload an operation on NaN
  // hands on depends on the order the compiler gives its operands.
  void real(double v) { u64(std::isnan(v) ? 0x7ff8000000000000ull : std::bit_cast<std::uint64_t>(v)); }
  void num(const M::Num& n) {
    real(n.value());
    u64(n.is_int());
    u64(std::uint64_t(n.int_value()));
  }
  void text(const std::string& s) {
    u64(s.size());
    bytes(s.data(), s.size());
  }
  void value(const orvu::Value& v) { text(v.dump()); }
  template <class T>
  void list(const std::vector<T>& xs) {
    u64(xs.size());
    for (const T& x : xs) item(x);
  }
  std::uint64_t get() const { return h_; }

 private:
  void item(const std::string& s) { text(s); }
  void item(long v) { u64(std::uint64_t(v)); }
  void item(std::size_t v) { u64(v); }
  template <class T>
  void item(const std::vector<T>& xs) { list(xs); }

  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void add_wall(Digest& d, const M::Wall& w) {
  for (const M::Num* n : {&w.x1, &w.y1, &w.x2, &w.y2, &w.thick, &w.arc, &w.height, &w.h2, &w.fence_seg}) d.num(*n);
  for (const std::string* s : {&w.uid, &w.mat, &w.fence, &w.split_from}) d.text(*s);
  d.value(w.decor);
  d.list(w.absorbed);
  d.u64(w.openings.size());
  for (const auto& o : w.openings) {
    for (const std::string* s : {&o->kind, &o->uid, &o->variant, &o->part}) d.text(*s);
    d.u64(std::uint64_t(o->hinge));
    d.u64(o->outswing);
    for (const M::Num* n : {&o->s, &o->width, &o->height, &o->bottom, &o->swing_deg}) d.num(*n);
    d.value(o->decor);
  }
}

// Which records of a list are shared: by place in `given` when one of them,
// else by first place in the list itself.
std::vector<long> sharing(const M::WallList& ws, const M::WallList& given) {
  std::map<const M::Wall*, long> id;
  for (std::size_t i = 0; i < given.size(); ++i) id.try_emplace(given[i].get(), long(i));
  std::vector<long> out;
  for (std::size_t i = 0; i < ws.size(); ++i) {
    auto [it, fresh] = id.try_emplace(ws[i].get(), -1 - long(i));
    out.push_back(it->second);
  }
  return out;
}

// A step's walls in order, their sharing, and the given walls as the step left them.
void add_walls(Digest& d, const M::WallList& got, const M::WallList& given) {
  d.u64(got.size());
  for (const auto& w : got) add_wall(d, *w);
  d.list(sharing(got, given));
  d.u64(given.size());
  for (const auto& w : given) add_wall(d, *w);
}

void add_cuts(Digest& d, const C::CutMap& cuts) {
  d.u64(cuts.size());
  for (const auto& [i, mm] : cuts) {
    d.u64(i);
    d.u64(mm.size());
    for (double x : mm) d.real(x);
  }
}

// A uid maker that records what it was asked.
struct Log {
  std::vector<std::string> tags;
  M::UidFn fn() {
    return [this](const std::string& tag) {
      tags.push_back(tag);
      return tag + "#" + std::to_string(tags.size());
    };
  }
};

struct Case {
  unsigned seed;
  M::WallList plan;
};

std::vector<Case> cases(unsigned n, unsigned salt, bool huge = true) {
  std::vector<Case> out;
  for (unsigned s = 1; s <= n; ++s) {
    Plan p(s * 2654435761u + salt, huge);
    out.push_back({s, p.make(6 + int(s % 40))});
  }
  return out;
}

// Only finite walls reach the steps from the repair and from room finding.
M::WallList finite_only(const M::WallList& ws) {
  M::WallList out;
  for (const auto& w : ws)
    if (C::wall_is_finite(*w)) out.push_back(w);
  return out;
}

// ---- the digests of each group of cases ------------------------------------

// (group, seed, step) -> digest
using Key = std::tuple<std::string, unsigned, std::string>;
using Digests = std::map<Key, std::uint64_t>;

// Each step alone, over the touches 1, 2 and 0.5 and over the plan with and
// without its non-finite walls.
Digests step_digests() {
  Digests out;
  for (const Case& c : cases(300, 11)) {
    std::map<std::string, Digest> d;
    for (double touch : {1.0, 2.0, 0.5}) {
      for (const M::WallList& plan : {c.plan, finite_only(c.plan)}) {
        {
          auto a = deep_copy(plan);
          add_walls(d["snap"], C::_snap_endpoints(a, touch), a);
        }
        {
          auto a = deep_copy(plan);
          add_walls(d["faces"], C::_end_to_face(a, touch), a);
          // Room finding keeps its arc chords out of the end moves.
          auto chord = [](const M::Wall& w) { return !w.uid.empty() && w.uid[0] == 's'; };
          auto a2 = deep_copy(plan);
          add_walls(d["faces_with_chords"], C::_end_to_face(a2, touch, chord), a2);
        }
        {
          auto a = deep_copy(plan);
          add_cuts(d["cuts"], C::_find_cuts(a, touch));
          C::CutMap contacts, crossings;
          C::_contact_cuts(a, contacts, touch);
          C::_cross_cuts(a, crossings);
          add_cuts(d["contacts"], contacts);
          add_cuts(d["crossings"], crossings);
          Log log;
          const auto k = C::_cut_contacts(a, log.fn(), touch);
          Digest& s = d["slices"];
          s.u64(k.changed);
          s.list(k.from);
          s.list(log.tags);
          add_walls(s, k.walls, a);
        }
      }
    }
    {
      auto a = deep_copy(c.plan);
      std::vector<std::vector<long>> joins;
      auto hear = [&joins, given = a](const auto& m, const auto& w, const auto& p) {
        joins.push_back(sharing({m, w, p}, given));
      };
      add_walls(d["merge"], C::_merge_collinear_degree2(a, hear), a);
      d["merge"].list(joins);
    }
    {
      auto a = deep_copy(c.plan);
      add_walls(d["dedupe"], C::_dedupe_zero(a), a);
      auto a2 = deep_copy(c.plan);
      add_walls(d["copies"], C::_drop_copies(a2), a2);
      auto a3 = deep_copy(c.plan);
      add_walls(d["absorbed"], C::_prune_absorbed(a3), a3);
    }
    for (const auto& [step, dg] : d) out[{"steps", c.seed, step}] = dg.get();
  }
  return out;
}

// Room finding's own repair loop: snap, end moves, cuts sliced, snap again.
Digests room_loop_digests() {
  Digests out;
  for (const Case& c : cases(150, 23)) {
    Digest d;
    auto a = deep_copy(finite_only(c.plan));
    for (int pass = 0; pass < 4; ++pass) {
      C::_snap_endpoints(a, 1.0);
      a = C::_end_to_face(a, 1.0);
      const auto cuts = C::_find_cuts(a, 1.0);
      add_cuts(d, cuts);
      M::WallList next;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string uid = a[i]->uid;
        auto keep = [&uid](const std::string&) { return uid; };
        const auto it = cuts.find(i);
        for (auto& p : it == cuts.end() ? M::WallList{a[i]} : C::_slice(a[i], it->second, keep)) next.push_back(p);
      }
      a = std::move(next);
      add_walls(d, a, a);
    }
    out[{"room_loop", c.seed, "passes"}] = d.get();
  }
  return out;
}

Digests repair_digests() {
  Digests out;
  // Without overflowing numbers: pieces of such a wall multiply pass after pass.
  for (const Case& c : cases(300, 37, false)) {
    Digest with, without;
    for (double touch : {1.0, 2.0, 0.5}) {
      auto a = deep_copy(c.plan);
      Log log;
      C::TakenIn taken;
      add_walls(with, C::ensure_t_nodes(a, log.fn(), taken, touch), a);
      with.list(taken);
      with.list(log.tags);

      auto a2 = deep_copy(c.plan);
      Log log2;
      add_walls(without, C::ensure_t_nodes(a2, log2.fn(), touch), a2);
      without.list(log2.tags);
    }
    out[{"repair", c.seed, "taken_in"}] = with.get();
    out[{"repair", c.seed, "plain"}] = without.get();
  }
  return out;
}

// ---- the recorded file ---------------------------------------------------------

const QString kFile = QStringLiteral(ORVU_CONN_DIGESTS);

std::string hex(std::uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

Digests recorded(const std::string& group) {
  Digests out;
  std::istringstream in(orvu::files::read_file(kFile));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string g, step, h;
    unsigned seed = 0;
    f >> g >> seed >> step >> h;
    if (g == group) out[{g, seed, step}] = std::stoull(h, nullptr, 16);
  }
  return out;
}

void expect_recorded(const Digests& got) {
  ASSERT_FALSE(got.empty());
  const Digests want = recorded(std::get<0>(got.begin()->first));
  EXPECT_EQ(got.size(), want.size()) << "cases recorded";
  for (const auto& [key, h] : got) {
    const auto& [group, seed, step] = key;
    const auto it = want.find(key);
    if (it == want.end())
      ADD_FAILURE() << group << ": seed " << seed << " step " << step << " not recorded";
    else
      EXPECT_EQ(hex(h), hex(it->second)) << group << ": seed " << seed << " step " << step << " differs";
  }
}

}  // namespace

TEST(ConnRepairDiff, StepsMatchRecorded) { expect_recorded(step_digests()); }

TEST(ConnRepairDiff, RoomFindingLoopMatchesRecorded) { expect_recorded(room_loop_digests()); }

TEST(ConnRepairDiff, WholeRepairMatchesRecorded) { expect_recorded(repair_digests()); }

TEST(ConnRepairDiff, DISABLED_WriteDigests) {
  std::string text =
      "# Digests of the wall network repair on the seeded plans of repair_diff_test.cpp:\n"
      "# group seed step FNV-1a-64. Written by ConnRepairDiff.DISABLED_WriteDigests.\n";
  for (const Digests& ds : {step_digests(), room_loop_digests(), repair_digests()})
    for (const auto& [key, h] : ds)
      text += std::get<0>(key) + " " + std::to_string(std::get<1>(key)) + " " + std::get<2>(key) + " " + hex(h) + "\n";
  orvu::files::write_file(kFile, text);
}

// ---- a repaired list given again ------------------------------------------------

// A repaired plan handed back to the repair, as the window does after edits
// that leave the walls be: the list the repair remembers as its last fixpoint
// must come back exactly as a repair that remembers nothing gives it, also
// after edits in place of what decides joins and of `absorbed`, and after
// moves and reorders that make it a list the repair has not seen.
TEST(ConnRepairDiff, RepairedListAgainAgreesWithFullRepair) {
  int remembered = 0, total = 0;
  for (const Case& c : cases(300, 71, false)) {
    for (double touch : {1.0, 2.0}) {
      auto first = deep_copy(c.plan);
      Log log0;
      // Twice: a list the first repair left with ends still moving settles in the second.
      M::WallList given = C::ensure_t_nodes(C::ensure_t_nodes(first, log0.fn(), touch), log0.fn(), touch);
      if (given.empty()) continue;
      std::mt19937 rng(c.seed * 7 + unsigned(touch));
      auto at = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
      M::Wall& w = *given[at(given.size())];
      switch (c.seed % 8) {
        case 1: w.mat = w.mat.empty() ? "brick" : ""; break;           // joins may open or close
        case 2: w.absorbed.push_back("stale" + std::to_string(c.seed)); break;
        case 3: w.height = w.height.value() + 500.0; break;            // a step in the top
        case 4: w.decor = orvu::Value::object({{"skirting", true}}); break;
        case 5:  // dragged: not the fixpoint any more
          w.x1 = w.x1.value() + 300.0;
          w.x2 = w.x2.value() + 300.0;
          break;
        case 6: std::swap(given.front(), given.back()); break;
        default: break;                                                // as it came
      }
      std::vector<const M::Wall*> finite;
      for (const auto& g : given)
        if (C::wall_is_finite(*g)) finite.push_back(g.get());
      remembered += C::_settled(finite, touch);
      ++total;

      auto twin = deep_copy(given);
      Digest got, want;
      Log log1, log2;
      if (c.seed % 2) {
        C::TakenIn t1, t2;
        add_walls(got, C::ensure_t_nodes(given, log1.fn(), t1, touch), given);
        got.list(t1);
        C::_forget_settled();
        add_walls(want, C::ensure_t_nodes(twin, log2.fn(), t2, touch), twin);
        want.list(t2);
      } else {
        add_walls(got, C::ensure_t_nodes(given, log1.fn(), touch), given);
        C::_forget_settled();
        add_walls(want, C::ensure_t_nodes(twin, log2.fn(), touch), twin);
      }
      got.list(log1.tags);
      want.list(log2.tags);
      EXPECT_EQ(hex(got.get()), hex(want.get())) << "seed " << c.seed << " touch " << touch;
    }
  }
  // A good share come back as the fixpoint the repair remembers.
  EXPECT_GT(remembered, total / 4);
}

// ---- overlapping pieces never multiply ------------------------------------------

// The walls left from the list and the cuts it took: what a repair of `given`
// may come to at most.
std::size_t bound_for(const M::WallList& given) { return 2 * given.size() + 16; }

// A fan of thick slanted pieces meeting at shallow angles: repairing the
// repaired list again, or nudging one end of it by 0.6 mm, sent ends along the
// neighbouring pieces, whose overlaps were cut and joined again pass after
// pass into hundreds of walls (thousands in the window). Such edits now come
// back within half as many again as the walls given (the short pieces of the
// fan's shallow crossings), every given wall still stood for.
TEST(ConnRepairDiff, NudgedOverlapsDoNotMultiply) {
  const Case c = cases(300, 53, false)[236];
  ASSERT_EQ(c.seed, 237u);
  Log log0;
  const M::WallList once = C::ensure_t_nodes(deep_copy(c.plan), log0.fn());
  const M::WallList twice = C::ensure_t_nodes(deep_copy(once), log0.fn());
  EXPECT_LE(twice.size(), once.size() + 8);
  auto check = [](const M::WallList& given, const std::string& what) {
    Log log;
    C::TakenIn taken;
    const M::WallList out = C::ensure_t_nodes(given, log.fn(), taken);
    ASSERT_EQ(taken.size(), out.size());
    EXPECT_LE(out.size(), given.size() * 3 / 2) << what << ": " << given.size() << " walls given";
    std::set<std::string> held;
    for (const auto& t : taken) held.insert(t.begin(), t.end());
    for (const auto& g : given) EXPECT_TRUE(held.count(g->uid)) << what << ": " << g->uid << " lost";
  };
  const M::WallList plan = finite_only(once);
  // Every wall's first end nudged each way, and each wall moved by 300 mm.
  for (std::size_t i = 0; i < plan.size(); ++i)
    for (int edit = 0; edit < 3; ++edit) {
      auto a = deep_copy(plan);
      M::Wall& w = *a[i];
      if (edit < 2) {
        w.x1 = w.x1.value() + (edit ? -0.6 : 0.6);
      } else {
        w.y1 = w.y1.value() + 300.0;
        w.y2 = w.y2.value() + 300.0;
      }
      check(a, "wall " + std::to_string(i) + " edit " + std::to_string(edit));
    }
  // The ends whose nudge multiplied the pieces most.
  for (const char* uid : {"w#2", "n30_52"}) {
    auto a = deep_copy(plan);
    for (const auto& w : a)
      if (w->uid == uid) w->x2 = w->x2.value() + 0.6;
    check(a, std::string("second end of ") + uid);
  }
}

// Random plans full of near overlaps (chains of ends within 1 mm, runs with
// pieces and copies, shallow slants), repaired, then one end nudged by less
// than the touch: the repair stays within the walls given and their cuts.
TEST(ConnRepairDiff, NearOverlapsStayBounded) {
  for (const Case& c : cases(200, 97, false)) {
    Log log0;
    const M::WallList first = C::ensure_t_nodes(deep_copy(c.plan), log0.fn());
    EXPECT_LE(first.size(), bound_for(c.plan) * 2) << "seed " << c.seed;
    M::WallList plan = finite_only(first);
    if (plan.empty()) continue;
    std::mt19937 rng(c.seed);
    auto at = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int k = 0; k < 3; ++k) {
      auto a = deep_copy(plan);
      M::Wall& w = *a[at(a.size())];
      const double d = (at(2) ? 0.6 : -0.9);
      (at(2) ? w.x2 : w.y1) = (at(2) ? w.x2 : w.y1).value() + d;
      Log log;
      const M::WallList out = C::ensure_t_nodes(a, log.fn());
      EXPECT_LE(out.size(), bound_for(a)) << "seed " << c.seed << " edit " << k;
    }
  }
}


// ---- the steps spread over the cores ---------------------------------------------

namespace {

// Runs `digest` once with the steps on one core as written and once spread
// over the cores wherever they spread, from lists of one wall up.
template <class F>
std::pair<std::uint64_t, std::uint64_t> both_ways(F&& digest) {
  const std::size_t from = C::detail::_spread_from();
  orvu::parallel::set_serial(true);
  C::_forget_settled();
  const std::uint64_t plain = digest();
  orvu::parallel::set_serial(false);
  C::detail::_set_spread_from(1);
  C::_forget_settled();
  const std::uint64_t spread = digest();
  C::detail::_set_spread_from(from);
  return {plain, spread};
}

// The end moves (with and without walls kept out), the cuts found and
// sliced, and the whole repair with what each wall took in.
std::uint64_t spread_digest(const M::WallList& plan, double touch) {
  Digest d;
  {
    auto a = deep_copy(plan);
    bool wrote = false;
    add_walls(d, C::_end_to_face(a, touch, {}, &wrote), a);
    d.u64(wrote);
    auto chord = [](const M::Wall& w) { return !w.uid.empty() && w.uid[0] == 's'; };
    auto a2 = deep_copy(plan);
    add_walls(d, C::_end_to_face(a2, touch, chord), a2);
  }
  {
    auto a = deep_copy(plan);
    add_cuts(d, C::_find_cuts(a, touch));
    Log log;
    const auto k = C::_cut_contacts(a, log.fn(), touch);
    d.u64(k.changed);
    d.list(k.from);
    d.list(log.tags);
    add_walls(d, k.walls, a);
  }
  {
    auto a = deep_copy(plan);
    Log log;
    C::TakenAt taken;
    add_walls(d, C::ensure_t_nodes(a, log.fn(), taken, touch), a);
    d.list(taken);
    d.list(log.tags);
  }
  return d.get();
}

}  // namespace

// The recorded digests again with every step spread from the shortest list
// up: the random plans' moves, cuts, snaps, joins, walls listed twice and
// numbers that overflow, each checked against the one-core results.
TEST(ConnRepairSpread, RecordedDigestsHoldSpread) {
  const std::size_t from = C::detail::_spread_from();
  C::detail::_set_spread_from(1);
  expect_recorded(step_digests());
  expect_recorded(room_loop_digests());
  expect_recorded(repair_digests());
  C::detail::_set_spread_from(from);
}

// Plans big enough for the loops to run on several threads, where many walls
// move, are cut and are moved onto in the same round: a storey with a colour
// pick's walls across it, a grid as drawn (every end moves) and its long
// walls, and random plans dense with near misses.
TEST(ConnRepairSpread, BigPlansAgreeWithOneCore) {
  struct Big {
    const char* name;
    M::WallList plan;
  };
  std::vector<Big> bigs = {{"picked bands", picked_bands(1000)}, {"drawn grid", drawn_grid(12)}};
  for (unsigned seed : {3u, 17u, 40u}) {
    Plan p(seed * 2654435761u + 5, seed == 17u);
    bigs.push_back({"random", p.make(90)});
  }
  for (const Big& b : bigs)
    for (double touch : {1.0, 2.0}) {
      const auto [plain, spread] = both_ways([&] { return spread_digest(b.plan, touch); });
      EXPECT_EQ(hex(plain), hex(spread)) << b.name << ", touch " << touch;
    }
}
