// The repair steps against the reference copy in ref/ (the repair as it stood
// before its speed work) on seeded random plans full of awkward cases: every
// field of every wall, the list order, which records are shared, the uids
// asked for and the records each wall took in must come out the same.

#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/merge.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "conn/tnodes.h"
#include "conn_fixtures.h"
#include "ref/cuts.h"
#include "ref/ends_onto_faces.h"
#include "ref/merge.h"
#include "ref/slice.h"
#include "ref/snap.h"
#include "ref/tnodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>

using namespace conn_test;
namespace C = orvu::conn;
namespace R = orvu::conn_ref;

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

// Independent copies, records listed twice staying one record.
M::WallList deep_copy(const M::WallList& ws) {
  std::map<const M::Wall*, std::shared_ptr<M::Wall>> made;
  M::WallList out;
  for (const auto& w : ws) {
    auto& c = made[w.get()];
    if (!c) c = std::make_shared<M::Wall>(*w);
    out.push_back(c);
  }
  return out;
}

// ---- comparing ----------------------------------------------------------

bool same_num(const M::Num& a, const M::Num& b) {
  const double x = a.value(), y = b.value();
  return std::memcmp(&x, &y, sizeof x) == 0 && a.is_int() == b.is_int() && a.int_value() == b.int_value();
}

bool same_double(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::string diff_opening(const M::Opening& a, const M::Opening& b) {
  if (a.kind != b.kind || a.uid != b.uid || a.hinge != b.hinge || a.variant != b.variant || a.part != b.part ||
      a.outswing != b.outswing || !orvu::models::value_eq(a.decor, b.decor))
    return "opening record";
  if (!same_num(a.s, b.s) || !same_num(a.width, b.width) || !same_num(a.height, b.height) ||
      !same_num(a.bottom, b.bottom) || !same_num(a.swing_deg, b.swing_deg))
    return "opening number";
  return {};
}

// Empty when every field agrees to the bit.
std::string diff_wall(const M::Wall& a, const M::Wall& b) {
  const std::pair<const char*, std::pair<const M::Num*, const M::Num*>> nums[] = {
      {"x1", {&a.x1, &b.x1}},         {"y1", {&a.y1, &b.y1}},       {"x2", {&a.x2, &b.x2}},
      {"y2", {&a.y2, &b.y2}},         {"thick", {&a.thick, &b.thick}}, {"arc", {&a.arc, &b.arc}},
      {"height", {&a.height, &b.height}}, {"h2", {&a.h2, &b.h2}},   {"fence_seg", {&a.fence_seg, &b.fence_seg}}};
  for (const auto& [name, p] : nums)
    if (!same_num(*p.first, *p.second)) return name;
  if (a.uid != b.uid) return "uid";
  if (a.mat != b.mat || a.fence != b.fence || a.split_from != b.split_from) return "settings";
  if (!orvu::models::value_eq(a.decor, b.decor)) return "decor";
  if (a.absorbed != b.absorbed) return "absorbed";
  if (a.openings.size() != b.openings.size()) return "opening count";
  for (std::size_t k = 0; k < a.openings.size(); ++k)
    if (auto d = diff_opening(*a.openings[k], *b.openings[k]); !d.empty()) return d;
  return {};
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

void expect_same(const M::WallList& got, const M::WallList& want, const M::WallList& got_in,
                 const M::WallList& want_in, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const std::string d = diff_wall(*got[i], *want[i]);
    ASSERT_TRUE(d.empty()) << what << ": wall #" << i << " (" << want[i]->uid << ") differs in " << d;
  }
  ASSERT_EQ(sharing(got, got_in), sharing(want, want_in)) << what << ": shared records";
  // The given walls, changed in place the same way.
  for (std::size_t i = 0; i < got_in.size(); ++i) {
    const std::string d = diff_wall(*got_in[i], *want_in[i]);
    ASSERT_TRUE(d.empty()) << what << ": given wall #" << i << " differs in " << d;
  }
}

void expect_same_cuts(const C::CutMap& got, const R::CutMap& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  auto g = got.begin();
  for (auto w = want.begin(); w != want.end(); ++w, ++g) {
    ASSERT_EQ(g->first, w->first) << what;
    ASSERT_EQ(g->second.size(), w->second.size()) << what << " wall " << w->first;
    for (std::size_t k = 0; k < w->second.size(); ++k)
      ASSERT_TRUE(same_double(g->second[k], w->second[k])) << what << " wall " << w->first << " cut " << k;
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
  std::string tag;
};

std::vector<Case> cases(unsigned n, unsigned salt, bool huge = true) {
  std::vector<Case> out;
  for (unsigned s = 1; s <= n; ++s) {
    Plan p(s * 2654435761u + salt, huge);
    out.push_back({s, p.make(6 + int(s % 40)), "seed " + std::to_string(s)});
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

}  // namespace

TEST(ConnRepairDiff, StepsMatchReference) {
  for (const Case& c : cases(300, 11)) {
    for (double touch : {1.0, 2.0, 0.5}) {
      const std::string tag = c.tag + " touch " + std::to_string(touch);
      for (const M::WallList& plan : {c.plan, finite_only(c.plan)}) {
        {
          auto a = deep_copy(plan), b = deep_copy(plan);
          expect_same(C::_snap_endpoints(a, touch), R::_snap_endpoints(b, touch), a, b, tag + " snap");
        }
        {
          auto a = deep_copy(plan), b = deep_copy(plan);
          expect_same(C::_end_to_face(a, touch), R::_end_to_face(b, touch), a, b, tag + " faces");
          // Room finding keeps its arc chords out of the end moves.
          auto chord = [](const M::Wall& w) { return !w.uid.empty() && w.uid[0] == 's'; };
          auto a2 = deep_copy(plan), b2 = deep_copy(plan);
          expect_same(C::_end_to_face(a2, touch, chord), R::_end_to_face(b2, touch, chord), a2, b2,
                      tag + " faces with chords");
        }
        {
          auto a = deep_copy(plan), b = deep_copy(plan);
          expect_same_cuts(C::_find_cuts(a, touch), R::_find_cuts(b, touch), tag + " cuts");
          C::CutMap ca, cx;
          R::CutMap ra, rx;
          C::_contact_cuts(a, ca, touch);
          R::_contact_cuts(b, ra, touch);
          expect_same_cuts(ca, ra, tag + " contacts");
          C::_cross_cuts(a, cx);
          R::_cross_cuts(b, rx);
          expect_same_cuts(cx, rx, tag + " crossings");
          Log la, lb;
          const auto ka = C::_cut_contacts(a, la.fn(), touch);
          const auto kb = R::_cut_contacts(b, lb.fn(), touch);
          EXPECT_EQ(ka.changed, kb.changed) << tag;
          EXPECT_EQ(ka.from, kb.from) << tag;
          EXPECT_EQ(la.tags, lb.tags) << tag;
          expect_same(ka.walls, kb.walls, a, b, tag + " slices");
        }
      }
    }
    {
      auto a = deep_copy(c.plan), b = deep_copy(c.plan);
      std::vector<std::vector<long>> ja, jb;
      auto hear = [](std::vector<std::vector<long>>& log, const M::WallList& given) {
        return [&log, given](const auto& m, const auto& w, const auto& p) {
          log.push_back(sharing({m, w, p}, given));
        };
      };
      expect_same(C::_merge_collinear_degree2(a, hear(ja, a)), R::_merge_collinear_degree2(b, hear(jb, b)), a, b,
                  c.tag + " merge");
      EXPECT_EQ(ja, jb) << c.tag << " joins heard";
    }
    {
      auto a = deep_copy(c.plan), b = deep_copy(c.plan);
      expect_same(C::_dedupe_zero(a), R::_dedupe_zero(b), a, b, c.tag + " dedupe");
      auto a2 = deep_copy(c.plan), b2 = deep_copy(c.plan);
      expect_same(C::_drop_copies(a2), R::_drop_copies(b2), a2, b2, c.tag + " copies");
      auto a3 = deep_copy(c.plan), b3 = deep_copy(c.plan);
      expect_same(C::_prune_absorbed(a3), R::_prune_absorbed(b3), a3, b3, c.tag + " absorbed");
    }
  }
}

// Room finding's own repair loop: snap, end moves, cuts sliced, snap again.
TEST(ConnRepairDiff, RoomFindingLoopMatchesReference) {
  for (const Case& c : cases(150, 23)) {
    auto a = deep_copy(finite_only(c.plan)), b = deep_copy(finite_only(c.plan));
    for (int pass = 0; pass < 4; ++pass) {
      const std::string tag = c.tag + " pass " + std::to_string(pass);
      C::_snap_endpoints(a, 1.0);
      R::_snap_endpoints(b, 1.0);
      a = C::_end_to_face(a, 1.0);
      b = R::_end_to_face(b, 1.0);
      const auto ca = C::_find_cuts(a, 1.0);
      const auto cb = R::_find_cuts(b, 1.0);
      expect_same_cuts(ca, cb, tag);
      M::WallList na, nb;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string uid = a[i]->uid;
        auto keep = [&uid](const std::string&) { return uid; };
        const auto ia = ca.find(i);
        const auto ib = cb.find(i);
        for (auto& p : ia == ca.end() ? M::WallList{a[i]} : C::_slice(a[i], ia->second, keep)) na.push_back(p);
        for (auto& p : ib == cb.end() ? M::WallList{b[i]} : R::_slice(b[i], ib->second, keep)) nb.push_back(p);
      }
      a = std::move(na);
      b = std::move(nb);
      ASSERT_NO_FATAL_FAILURE(expect_same(a, b, a, b, tag));
    }
  }
}

TEST(ConnRepairDiff, WholeRepairMatchesReference) {
  // Without overflowing numbers: pieces of such a wall multiply pass after pass.
  for (const Case& c : cases(300, 37, false)) {
    for (double touch : {1.0, 2.0}) {
      const std::string tag = c.tag + " touch " + std::to_string(touch);
      auto a = deep_copy(c.plan), b = deep_copy(c.plan);
      Log la, lb;
      C::TakenIn ta;
      R::TakenIn tb;
      const auto ra = C::ensure_t_nodes(a, la.fn(), ta, touch);
      const auto rb = R::ensure_t_nodes(b, lb.fn(), tb, touch);
      ASSERT_NO_FATAL_FAILURE(expect_same(ra, rb, a, b, tag));
      EXPECT_EQ(ta, tb) << tag << " taken in";
      EXPECT_EQ(la.tags, lb.tags) << tag << " uids asked";

      auto a2 = deep_copy(c.plan), b2 = deep_copy(c.plan);
      ASSERT_NO_FATAL_FAILURE(expect_same(C::ensure_t_nodes(a2, la.fn(), touch), R::ensure_t_nodes(b2, lb.fn(), touch),
                                          a2, b2, tag + " without taken_in"));
    }
  }
}
