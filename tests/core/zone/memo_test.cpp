// The analysis with the records of an earlier one kept must answer exactly
// what a fresh analysis answers: every record member, bit for bit, in order.

#include "zone/zone.h"

#include "base/parallel.h"
#include "conn/tnodes.h"
#include "data/rooms_kinds.h"
#include "models/project.h"
#include "models/room.h"
#include "zone/analysis.h"

#include "../rooms/room_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace Z = orvu::zone;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// Compares the stored bytes, which is stricter than == in one way and looser in another: 0.0 and
// -0.0 differ here, while two NaNs with the same bits count as equal. Both matter, since the tests
// below feed in a NaN area and a negative zero.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expect_same_point(const G::Point& a, const G::Point& b, const std::string& at) {
  EXPECT_TRUE(same_bits(a.x, b.x) && same_bits(a.y, b.y)) << at << ": " << a.x << "," << a.y << " vs " << b.x << "," << b.y;
}

void expect_same_entries(const std::vector<Z::OpEntry>& a, const std::vector<Z::OpEntry>& b, const std::string& at) {
  // ASSERT in a void helper leaves this helper alone. It keeps the indexing below within both
  // lists, but the caller carries on and compares whatever comes next.
  ASSERT_EQ(a.size(), b.size()) << at;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string here = at + "[" + std::to_string(i) + "]";
    EXPECT_EQ(a[i].wall, b[i].wall) << here;
    EXPECT_EQ(a[i].uid, b[i].uid) << here;
    EXPECT_EQ(a[i].kind, b[i].kind) << here;
    EXPECT_TRUE(same_bits(a[i].width, b[i].width)) << here;
    EXPECT_TRUE(same_bits(a[i].bottom, b[i].bottom)) << here;
    EXPECT_EQ(a[i].part, b[i].part) << here;
    expect_same_point(a[i].pt, b[i].pt, here);
    EXPECT_EQ(a[i].slide, b[i].slide) << here;
    EXPECT_EQ(a[i].ext, b[i].ext) << here;
    EXPECT_EQ(a[i].free, b[i].free) << here;
    EXPECT_EQ(a[i].dir, b[i].dir) << here;
  }
}

// Doubles go through same_bits and everything else through ==, so a last-digit difference in a
// computed size fails just as a wrong name does. A member added to the record needs a line here,
// or a stale value of it would pass unseen.
void expect_same_features(const Z::RoomFeatures& a, const Z::RoomFeatures& b, const std::string& at) {
  EXPECT_EQ(a.key, b.key) << at;
  EXPECT_EQ(a.uid, b.uid) << at;
  EXPECT_EQ(a.name, b.name) << at;
  EXPECT_TRUE(same_bits(a.area, b.area)) << at;
  ASSERT_EQ(a.poly.size(), b.poly.size()) << at;
  for (std::size_t i = 0; i < a.poly.size(); ++i) expect_same_point(a.poly[i], b.poly[i], at + " poly");
  expect_same_point(a.center, b.center, at + " center");
  // Pairs the plain double members so that one loop can check them by bits; the message prints
  // both values, though two that differ only in their last bits may print alike.
  for (auto [x, y] : {std::pair{a.bbox.min_x, b.bbox.min_x}, std::pair{a.bbox.min_y, b.bbox.min_y},
                      std::pair{a.bbox.max_x, b.bbox.max_x}, std::pair{a.bbox.max_y, b.bbox.max_y},
                      std::pair{a.w, b.w}, std::pair{a.h, b.h}, std::pair{a.short_side, b.short_side},
                      std::pair{a.aspect, b.aspect}, std::pair{a.win_max, b.win_max}, std::pair{a.door_max, b.door_max}})
    EXPECT_TRUE(same_bits(x, y)) << at << ": " << x << " vs " << y;
  EXPECT_EQ(a.walls, b.walls) << at;
  EXPECT_EQ(a.n_ext_walls, b.n_ext_walls) << at;
  expect_same_entries(a.windows, b.windows, at + " windows");
  expect_same_entries(a.doors, b.doors, at + " doors");
  expect_same_entries(a.ext_doors, b.ext_doors, at + " ext_doors");
  EXPECT_EQ(a.adj.keys, b.adj.keys) << at;
  EXPECT_EQ(a.links.keys, b.links.keys) << at;
  EXPECT_EQ(a.ext_win, b.ext_win) << at;
  EXPECT_EQ(a.south_win, b.south_win) << at;
  EXPECT_EQ(a.north_win, b.north_win) << at;
  EXPECT_EQ(a.win_dirs, b.win_dirs) << at;
  EXPECT_EQ(a.wide_open, b.wide_open) << at;
  EXPECT_EQ(a.dist_entry, b.dist_entry) << at;
  EXPECT_EQ(a.facts, b.facts) << at;
  EXPECT_EQ(a.deg, b.deg) << at;
  EXPECT_EQ(a.door_deg, b.door_deg) << at;
}

// Checks both forms of an analysis's records: the list in room order and the map in its own order.
void expect_same_feats(const Z::Feats& a, const Z::FeatMap& fa, const Z::Feats& b, const Z::FeatMap& fb,
                       const std::string& at) {
  ASSERT_EQ(a.size(), b.size()) << at;
  for (std::size_t i = 0; i < a.size(); ++i) expect_same_features(*a[i], *b[i], at + " room " + std::to_string(i));
  ASSERT_EQ(fa.size(), fb.size()) << at;
  for (std::size_t i = 0; i < fa.size(); ++i) {
    // The keys must agree before the records are compared, otherwise one shifted entry would
    // report every member of two unrelated rooms.
    ASSERT_EQ(fa.recs[i]->key, fb.recs[i]->key) << at;
    expect_same_features(*fa.recs[i], *fb.recs[i], at + " by key " + fa.recs[i]->key);
    // Looking a key up must lead to the very record object held under it, not merely to an equal
    // one, so the pointers are compared.
    EXPECT_EQ(fa.find(fa.recs[i]->key), fa.recs[i].get()) << at;
  }
}

void expect_same_analysis(const Z::Analysis& a, const Z::Analysis& b, const std::string& at) {
  expect_same_feats(a.feats, a.fb, b.feats, b.fb, at);
  // With both sides known to agree on having an entry, testing a.entry alone is enough to
  // dereference b.entry below.
  ASSERT_EQ(a.entry.has_value(), b.entry.has_value()) << at;
  if (a.entry) {
    EXPECT_EQ(a.entry->key, b.entry->key) << at;
    EXPECT_EQ(a.entry->name, b.entry->name) << at;
    EXPECT_EQ(a.entry->wall, b.entry->wall) << at;
    EXPECT_EQ(a.entry->uid, b.entry->uid) << at;
    EXPECT_TRUE(same_bits(a.entry->width, b.entry->width)) << at;
    expect_same_point(a.entry->pt, b.entry->pt, at + " entry");
    EXPECT_EQ(a.entry->dir, b.entry->dir) << at;
    EXPECT_TRUE(same_bits(a.entry->score, b.entry->score)) << at;
  }
  ASSERT_EQ(a.assign.items.size(), b.assign.items.size()) << at;
  for (std::size_t i = 0; i < a.assign.items.size(); ++i) {
    // Items are compared by position, so the same assignments in another order fail at the keys.
    const auto& [ka, x] = a.assign.items[i];
    const auto& [kb, y] = b.assign.items[i];
    EXPECT_EQ(ka, kb) << at;
    EXPECT_EQ(x.type, y.type) << at << " " << ka;
    EXPECT_EQ(x.name, y.name) << at << " " << ka;
    EXPECT_EQ(x.why, y.why) << at << " " << ka;
    EXPECT_EQ(x.facts, y.facts) << at << " " << ka;
  }
  EXPECT_EQ(a.has_open, b.has_open) << at;
  EXPECT_EQ(a.notes, b.notes) << at;
}

// A random storey: full-length grid lines of random spacing (a few ends
// nudged by under 1 mm, an arc, a crossing diagonal, a wall lying on another,
// a zero-length one), openings of every kind and part, free markers.
struct RandomPlan {
  // Everything random is drawn from this one generator, so a seed replays the same storey and
  // edits. Adding, dropping or reordering a draw changes all that follows it for that seed.
  std::mt19937 rng;
  M::Project pr{"memo"};
  // Never reset, so the walls drawn for a second storey do not repeat the names of the first.
  int seq = 0;

  explicit RandomPlan(unsigned seed) : rng(seed) {}

  double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  // Gives 0 to n - 1, so n must be at least 1. Callers that pick from a list have to rule out an
  // empty one first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // Replaces the walls of the current storey but appends its markers to those already there. With
  // 2 to 5 columns and 2 to 4 rows, xs and ys hold at least three entries each, which is why index
  // 1 below is always an inner line.
  void storey() {
    const int nx = 2 + pick(4), ny = 2 + pick(3);
    std::vector<double> xs{0}, ys{0};
    // Rounded steps added up from 0 stay whole numbers, which doubles hold exactly, so lines meet
    // at exactly equal coordinates and the sub-millimetre offsets come only from the deliberate
    // cases below.
    for (int i = 0; i < nx; ++i) xs.push_back(xs.back() + std::round(uni(1200, 5000)));
    for (int j = 0; j < ny; ++j) ys.push_back(ys.back() + std::round(uni(1200, 5000)));
    M::WallList ws;
    const auto add = [&](double x1, double y1, double x2, double y2) {
      ws.push_back(cwall(x1, y1, x2, y2, "w" + std::to_string(++seq), pick(4) == 0 ? 120.0 : 200.0));
    };
    for (double x : xs) add(x, 0, x, ys.back());
    for (double y : ys) add(0, y, xs.back(), y);
    if (pick(2)) add(xs[0], ys[0], xs[1], ys[1]);                         // crossing diagonal
    if (pick(2)) add(xs[1], ys[0] + 0.4, xs[1] + 0.3, ys.back() - 0.6);  // on another, ends off by < 1 mm
    if (pick(3) == 0) add(xs[1], ys[1], xs[1], ys[1]);                   // zero length
    // Comes before the arc and the openings, so that those are put on the walls this returns and
    // not on the lines as drawn.
    pr.walls() = orvu::conn::ensure_t_nodes(ws, [this](const std::string& t) { return pr.new_uid(t); });
    if (pick(2)) pr.walls()[std::size_t(pick(int(pr.walls().size())))]->arc = uni(-600, 600);
    for (const auto& w : pr.walls())
      if (pick(3) == 0) add_opening(*w);
    for (int k = pick(4); k > 0; --k) add_free(xs.back(), ys.back());
    // The walls and markers were changed directly through references, so the rooms have to be
    // marked stale by hand before they are next read.
    pr.invalidate_rooms();
  }

  void add_opening(M::Wall& w) {
    // "door" stands twice, so half the openings are doors and a quarter each are windows and plain
    // openings.
    static const char* kinds[] = {"door", "window", "opening", "door"};
    static const char* parts[] = {"", "lib_gen_door_slide", "window_open", "no_such_part"};
    auto o = std::make_shared<M::Opening>();
    o->kind = kinds[pick(4)];
    o->part = parts[pick(4)];
    o->width = std::round(uni(500, 2000));
    o->bottom = pick(3) == 0 ? 900.0 : 0.0;
    // The max keeps the range valid on a wall shorter than its opening. A wall of 1200 with a
    // width of 2000 gives -800, so s is drawn from 0 to 1 and the opening runs past the wall's
    // end. The width must be set before this line.
    o->s = uni(0, std::max(1.0, w.length() - o->width.value()));
    o->uid = pr.new_uid("op");
    w.openings.push_back(o);
  }

  void add_free(double w, double h) {
    static const char* parts[] = {"window_open", "lib_gen_door_single", "no_such_part"};
    auto fp = std::make_shared<M::FreePart>();
    fp->part = parts[pick(3)];
    // The centre may fall up to 300 outside the given extent on each side, so some markers lie in
    // no room.
    fp->cx = uni(-300, w + 300);
    fp->cy = uni(-300, h + 300);
    // Half the markers keep their width unset, so the analysis also meets markers without one.
    if (pick(2)) fp->w = std::round(uni(600, 1800));
    fp->uid = pr.new_uid("fp");
    pr.free_parts().push_back(fp);
  }

  // One edit of the kinds a user makes between two rebuilds.
  void edit() {
    auto& ws = pr.walls();
    const auto any_wall = [&]() -> M::Wall& { return *ws[std::size_t(pick(int(ws.size())))]; };
    switch (pick(9)) {
      case 0:
      case 1: {  // a wall dragged, its ends alone
        // Mixes shifts under a millimetre with large ones. Both ends get the same shift, so the
        // wall keeps its length and direction while the walls that met it stay where they were.
        static const double by[] = {0.4, 5.0, 150.0, -150.0, -0.7};
        M::Wall& w = any_wall();
        const double d = by[pick(5)];
        if (pick(2)) w.x1 = w.x1.value() + d, w.x2 = w.x2.value() + d;
        else w.y1 = w.y1.value() + d, w.y2 = w.y2.value() + d;
        break;
      }
      case 2: add_opening(any_wall()); break;
      case 3: {  // an opening moved or widened
        M::Wall& w = any_wall();
        // A wall without openings makes this step change nothing, so some steps analyse the same
        // plan twice in a row.
        if (w.openings.empty()) break;
        auto& o = *w.openings[std::size_t(pick(int(w.openings.size())))];
        // The position is not clamped: an opening at 100 moved by -400 ends up at -300, before the
        // start of its wall.
        if (pick(2)) o.s = o.s.value() + uni(-400, 400);
        else o.width = o.width.value() + 100.0;
        break;
      }
      case 4: {  // a room named or typed
        const auto rooms = pr.rooms();
        // Also keeps pick from being called with 0 below.
        if (rooms.empty()) break;
        static const char* names[] = {"", "主卧", "厨房", "书房", "小房间"};
        M::RoomProps p;
        if (pick(2)) p.name = Value(names[pick(5)]);
        else p.type = Value(pick(4) == 0 ? std::string("院内") : Z::ZONE_TYPES()[std::size_t(pick(15))]);
        // Goes into the project's stored room data, which as_handed reads back, so the name or
        // type reaches the analysis at the next step.
        pr.set_room_prop(*rooms[std::size_t(pick(int(rooms.size())))], p);
        break;
      }
      case 5: {  // a marker added or moved
        // With no marker there is nothing to move, so one is added and the second draw is skipped.
        // The extent is a fixed 8000 by 8000 whatever the storey measures.
        if (pr.free_parts().empty() || pick(2)) add_free(8000, 8000);
        else pr.free_parts()[0]->cx = pr.free_parts()[0]->cx.value() + uni(-1000, 1000);
        break;
      }
      case 6: {  // a wall removed, or the list reordered
        // At four walls or fewer the list is reversed instead of shortened, so it cannot run empty
        // and any_wall has something to pick from.
        if (pick(2) && ws.size() > 4) ws.erase(ws.begin() + pick(int(ws.size())));
        else std::reverse(ws.begin(), ws.end());
        break;
      }
      case 7: any_wall().thick = pick(2) ? 120.0 : 240.0; break;
      // Needs a second storey, which both tests add before their first edit. ws still refers to
      // the list taken before the switch, so nothing may use it after this.
      case 8: pr.set_cur(pr.cur == 0 ? 1 : 0); break;  // the other storey
    }
    pr.invalidate_rooms();
  }
};

// The rooms the analysis takes part.
Z::Rooms kept(const Z::Rooms& rooms) {
  // Lets the tests call _features directly with a room list chosen like the analysis's own. A NaN
  // area fails the >= and drops the room.
  Z::Rooms out;
  for (const auto& r : rooms)
    if (orvu::data::is_indoor_room(*r) && r->area >= Z::MIN_ROOM_AREA) out.push_back(r);
  return out;
}

// The rooms as the rebuild hands them to the analysis: named and typed from
// their stored entries only.
Z::Rooms as_handed(M::Project& p) {
  Z::Rooms out;
  const auto text = [](const Value& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
  for (const auto& r : p.rooms()) {
    // Copies each room, because clearing the names in place would change the rooms the project
    // itself holds.
    auto c = std::make_shared<M::Room>(*r);
    const Value& d = orvu::get(p.room_data(), r->key);
    // A missing or non-string entry gives an empty text, which also wipes a name that an earlier
    // analysis put on the room.
    c->name = text(orvu::get(d, "name"));
    c->room_type = text(orvu::get(d, "type"));
    out.push_back(std::move(c));
  }
  return out;
}

TEST(ZoneMemo, KeptRecordsAnswerAsAFreshAnalysis) {
  int reused = 0, made = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    RandomPlan plan(seed);
    plan.storey();
    plan.pr.add_floor(true);
    plan.storey();  // the upper storey gets its own walls on top of the copy's
    // One chain of memos per way of analysing, kept across the edits and storeys.
    std::shared_ptr<const Z::FeatureMemo> memo[2];
    // Step 0 runs before any edit and without a memo, since memo[k] is still null. Each later step
    // gets the memo made just before the last edit.
    for (int step = 0; step < 30; ++step) {
      const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      const Z::Rooms rooms = as_handed(plan.pr);
      for (int k = 0; k < 2; ++k) {
        const bool respect = k == 0;
        std::shared_ptr<const Z::FeatureMemo> next;
        // Both calls get the same project and room list, so any difference between got and want
        // comes from the memo.
        const Z::Analysis got = Z::_analyze(plan.pr, rooms, respect, true, memo[k].get(), &next);
        const Z::Analysis want = Z::_analyze(plan.pr, rooms, respect, true);
        expect_same_analysis(got, want, at + (respect ? " respecting" : " fresh"));
        std::vector<bool> took;
        // Run again only for the flags in took, which tell the records taken from the memo from
        // those made anew; its result is dropped. It has to come before memo[k] moves on to next,
        // or it would measure the new memo against its own rooms.
        Z::_features(plan.pr, kept(rooms), memo[k].get(), &took);
        for (bool t : took) (t ? reused : made) += 1;
        // The memo's key order, made from the one before, is the sorted order of its keys.
        std::vector<std::string> keys, in_order;
        for (const auto& f : next->feats) keys.push_back(f->key);
        // sorted holds indices into feats, so they are turned back into keys before the two orders
        // are compared.
        for (int i : next->sorted) in_order.push_back(next->feats[std::size_t(i)]->key);
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(in_order, keys) << at;
        memo[k] = next;
      }
      // What the rebuild reads, through the memo it keeps.
      EXPECT_EQ(Z::analyze_assign(plan.pr, rooms).dump(), Z::_analyze_assign(plan.pr, rooms, true, nullptr, nullptr).dump())
          << at;
      // The uses without the reasons: the same keys, functions and names, in order.
      const Value full = Z::_analyze_assign(plan.pr, rooms, true, nullptr, nullptr);
      const std::vector<Z::RoomUse> uses = Z::analyze_uses(plan.pr, rooms);
      // The loop below walks full and indexes uses alongside it, so equal sizes must be certain
      // first.
      ASSERT_EQ(uses.size(), full.size()) << at;
      std::size_t k = 0;
      for (auto it = full.begin(); it != full.end(); ++it, ++k) {
        EXPECT_EQ(uses[k].key, it.key()) << at;
        EXPECT_EQ(uses[k].type, (*it)["type"].get<std::string>()) << at << " " << it.key();
        EXPECT_EQ(uses[k].name, (*it)["name"].get<std::string>()) << at << " " << it.key();
      }
      // The helpers' ASSERTs leave only the helpers, so this is what stops the run at the first
      // bad step and keeps later ones from burying its message.
      if (::testing::Test::HasFailure()) return;
      plan.edit();
    }
  }
  // The memo must do its work: most records serve again (a storey switched to,
  // a wall removed or the wall list reordered renumbers or changes them all),
  // edited rooms are made anew.
  EXPECT_GT(reused, made);
  EXPECT_GT(made, 500);
}

// The records made side by side against one thread, fresh and from a memo,
// through the same edits.
TEST(ZoneParallel, SideBySideAnswersAsOneThread) {
  // Turns the one-thread mode off on every way out, including the early return below, so that it
  // does not leak into tests run later in the same process.
  struct Serial {
    ~Serial() { orvu::parallel::set_serial(false); }
  } restore;
  int shared_out = 0;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    RandomPlan plan(seed);
    plan.storey();
    plan.pr.add_floor(true);
    plan.storey();
    // Each mode feeds on its own chain of memos, so a wrong record made side by side cannot reach
    // the one-thread results and hide itself.
    std::shared_ptr<const Z::FeatureMemo> memo[2];
    for (int step = 0; step < 20; ++step) {
      const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      const Z::Rooms rooms = as_handed(plan.pr);
      if (kept(rooms).size() > 8) ++shared_out;
      Z::Analysis fresh[2], kept_memo[2];
      for (int serial = 0; serial < 2; ++serial) {
        // Index 0 is the side-by-side run and index 1 the one-thread run. The one-thread mode
        // stays on after the loop until the next step's first pass turns it off.
        orvu::parallel::set_serial(serial == 1);
        fresh[serial] = Z::_analyze(plan.pr, rooms, true, true);
        std::shared_ptr<const Z::FeatureMemo> next;
        kept_memo[serial] = Z::_analyze(plan.pr, rooms, true, true, memo[serial].get(), &next);
        memo[serial] = next;
      }
      expect_same_analysis(fresh[0], fresh[1], at);
      expect_same_analysis(kept_memo[0], kept_memo[1], at + " with the memo");
      if (::testing::Test::HasFailure()) return;
      plan.edit();
    }
  }
  // Of the 200 steps, at least 51 must have had more than 8 rooms; otherwise the comparison could
  // pass without much work having been shared.
  EXPECT_GT(shared_out, 50);  // storeys with rooms enough to be shared out
}

// Single changes a record must notice, each from the same two-room storey.
TEST(ZoneMemo, EveryInputOfARecordCounts) {
  const auto base_rooms = [] {
    M::Project pr("t");
    M::WallList ws;
    int i = 0;
    for (const auto& l : std::vector<std::array<double, 4>>{
             {0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}, {4000, 0, 4000, 4000}})
      ws.push_back(cwall(l[0], l[1], l[2], l[3], "w" + std::to_string(i++)));
    pr.walls() = orvu::conn::ensure_t_nodes(ws, [&pr](const std::string& t) { return pr.new_uid(t); });
    // Returned by value: the list is copied and its shared pointers keep the walls alive after
    // this local project is gone.
    return pr.walls();
  };
  const auto door = [](M::Wall& w, const std::string& kind, double s, double width) {
    auto o = std::make_shared<M::Opening>();
    o->kind = kind;
    o->s = s;
    o->width = width;
    // Built from the count before the push and the wall's uid, so the first opening on w0 is
    // "o0w0" and no two in a case clash.
    o->uid = "o" + std::to_string(w.openings.size()) + w.uid;
    w.openings.push_back(o);
    return o;
  };
  using Edit = std::function<void(M::Project&, Z::Rooms&)>;
  const auto room_copy = [](Z::Rooms& rs, std::size_t i) -> M::Room& {
    // Swaps in a copy before the edit, so the change stays in this list and the room shared with
    // the project keeps its values.
    rs[i] = std::make_shared<M::Room>(*rs[i]);
    return *rs[i];
  };
  const std::vector<std::pair<std::string, Edit>> cases = {
      {"name", [&](M::Project&, Z::Rooms& rs) { room_copy(rs, 0).name = "客厅"; }},
      {"uid", [&](M::Project&, Z::Rooms& rs) { room_copy(rs, 1).uid = "room9"; }},
      {"area by one ulp",
       [&](M::Project&, Z::Rooms& rs) {
         // The next double above the area is the smallest change there is; a comparison with any
         // tolerance would miss it.
         auto& r = room_copy(rs, 0);
         r.area = std::nextafter(r.area, 1e9);
       }},
      {"area nan", [&](M::Project&, Z::Rooms& rs) { room_copy(rs, 0).area = std::nan(""); }},
      {"outline point by 1e-9",
       [&](M::Project&, Z::Rooms& rs) {
         // At coordinates of a few thousand, neighbouring doubles lie about 1e-12 apart, so adding
         // 1e-9 does change the stored value.
         auto& r = room_copy(rs, 1);
         (r.interior.empty() ? r.polygon : r.interior)[0].x += 1e-9;
       }},
      {"opening part slides", [&](M::Project& p, Z::Rooms&) { p.walls()[0]->openings.at(0)->part = "lib_gen_door_slide"; }},
      {"opening bottom", [&](M::Project& p, Z::Rooms&) { p.walls()[0]->openings.at(0)->bottom = 1.0; }},
      {"opening uid", [&](M::Project& p, Z::Rooms&) { p.walls()[0]->openings.at(0)->uid = "renamed"; }},
      {"opening kind", [&](M::Project& p, Z::Rooms&) { p.walls()[0]->openings.at(0)->kind = "window"; }},
      {"wall thick", [&](M::Project& p, Z::Rooms&) { p.walls()[0]->thick = 2000.0; }},
      {"wall uid", [&](M::Project& p, Z::Rooms&) { p.walls()[1]->uid = "gone"; }},
      {"wall order", [&](M::Project& p, Z::Rooms&) { std::reverse(p.walls().begin(), p.walls().end()); }},
      {"room order", [&](M::Project&, Z::Rooms& rs) { std::reverse(rs.begin(), rs.end()); }},
      {"marker moves over",
       [&](M::Project& p, Z::Rooms&) { p.free_parts().at(0)->cx = 5000.0; }},
      {"marker width", [&](M::Project& p, Z::Rooms&) { p.free_parts().at(0)->w = 1500.0; }},
      {"key repeated", [&](M::Project&, Z::Rooms& rs) { room_copy(rs, 1).key = rs[0]->key; }},
      {"room gone", [&](M::Project&, Z::Rooms& rs) { rs.pop_back(); }},
  };
  for (const auto& [what, edit] : cases) {
    // Each case starts from a project of its own, so no edit carries over into the next.
    M::Project pr("t");
    pr.walls() = base_rooms();
    for (const auto& w : pr.walls()) door(*w, w->uid == pr.walls()[0]->uid ? "door" : "window", 300, 900);
    auto fp = std::make_shared<M::FreePart>();
    fp->part = "window_open";
    // Puts the marker in the left room, as the dividing wall stands at x = 4000. The "marker moves
    // over" case sets 5000, which lands it in the right one.
    fp->cx = 1000.0;
    fp->cy = 2000.0;
    fp->uid = "fp";
    pr.free_parts() = {fp};
    pr.invalidate_rooms();
    Z::Rooms rooms = pr.rooms().vec();
    // The cases index the second room directly, so the storey must really have split in two.
    ASSERT_EQ(rooms.size(), 2u);
    std::shared_ptr<const Z::FeatureMemo> memo;
    Z::_analyze(pr, rooms, false, true, nullptr, &memo);
    // The rooms are not invalidated after the edit: the same list is passed on, so a changed wall,
    // opening or marker has to be noticed by itself and not through rebuilt rooms.
    edit(pr, rooms);
    std::shared_ptr<const Z::FeatureMemo> next;
    const Z::Analysis got = Z::_analyze(pr, rooms, false, true, memo.get(), &next);
    expect_same_analysis(got, Z::_analyze(pr, rooms, false, true), what);
    // Unchanged, the next analysis takes every record again and answers the same.
    std::vector<bool> took;
    Z::_features(pr, kept(rooms), next.get(), &took);
    // With two rooms under one key no record is expected to be taken again, not even when nothing
    // has changed.
    const bool repeated = what == "key repeated";
    for (bool t : took) EXPECT_EQ(t, !repeated) << what;
    expect_same_analysis(Z::_analyze(pr, rooms, false, true, next.get(), nullptr), Z::_analyze(pr, rooms, false, true),
                         what + " again");
  }

  // The sign of a zero alone tells two outlines apart.
  M::Project none("t");
  auto r = std::make_shared<M::Room>();
  r->key = "A";
  // In square metres, matching the outline: 2000 x 1500 mm is 3.0.
  r->area = 3.0;
  r->polygon = {{0.0, 0.0}, {2000, 0}, {2000, 1500}, {0, 1500}};
  const Z::FeatureMemo memo(Z::_features(none, {r}).first, nullptr);
  auto flipped = std::make_shared<M::Room>(*r);
  // -0.0 == 0.0 holds, so a memo that compared coordinates with == would wrongly serve the old
  // record here.
  flipped->polygon[0].x = -0.0;
  std::vector<bool> took;
  const auto [feats, fb] = Z::_features(none, {flipped}, &memo, &took);
  EXPECT_EQ(took, std::vector<bool>{false});
  const auto [plain, pfb] = Z::_features(none, {flipped});
  expect_same_feats(feats, fb, plain, pfb, "zero sign");
}

}  // namespace

namespace {

// The room grid answers as walking every room, also where rooms lie
// kilometres apart (a grid too sparse to lay out) or have broken outlines.
TEST(ZoneMemo, NearRoomOverSpreadAndBrokenOutlines) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const auto square = [](double x, double y, double s) {
    // Four corners without repeating the first; the distance loop below closes the ring itself.
    return G::Ring{{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
  };
  const std::vector<std::pair<std::string, std::vector<G::Ring>>> plans = {
      {"close", {square(0, 0, 3000), square(3500, 0, 3000)}},
      {"kilometres apart", {square(0, 0, 3000), square(4e9, 4e9, 3000), square(-4e9, 2000, 3000)}},
      {"broken", {square(0, 0, 3000), {{nan, 0}, {1000, 0}, {1000, 1000}}, {{0, 0}, {inf, 0}, {0, 5000}},
                  square(1e7, 0, 9e6)}},
  };
  // In the "close" plan, (3200, 1500) lies 200 from the first square and 300 from the second,
  // while (3400, 2900) lies 400 and 100 away, so the two probes favour different rooms.
  const std::vector<G::Point> probes = {{10, 10}, {3200, 1500}, {3400, 2900}, {-500, -500}, {4e9 + 100, 4e9 + 100},
                                        {-4e9 + 2999, 2100}, {500, 2500}, {1.5e7, 100}, {nan, 0}};
  for (const auto& [what, outlines] : plans) {
    Z::Rooms rooms;
    for (const auto& o : outlines) {
      auto r = std::make_shared<M::Room>();
      r->key = "r" + std::to_string(rooms.size());
      r->polygon = o;
      rooms.push_back(r);
    }
    for (const G::Point& pt : probes) {
      // The expected answer by brute force: the first room in list order that contains the point,
      // and only when none does, the nearest one.
      const M::Room* want = nullptr;
      for (const auto& r : rooms)
        if (!want && G::point_in_poly(pt, r->polygon)) want = r.get();
      if (!want) {
        // Starting from the limit means a room at that distance or farther is not chosen, and want
        // stays null if none is closer.
        double best = Z::FREE_PART_NEAR;
        for (const auto& r : rooms)
          for (std::size_t k = 0; k < r->polygon.size() && r->polygon.size() >= 3; ++k) {
            // The modulo joins the last corner to the first: for a square, k = 3 pairs corner 3
            // with corner 0.
            const double d = G::dist_point_seg(pt, r->polygon[k], r->polygon[(k + 1) % r->polygon.size()]);
            // Strictly less, so of two rooms equally near the earlier one stays, and a NaN
            // distance from a broken outline is never taken.
            if (d < best) best = d, want = r.get();
          }
      }
      // Compares pointers, so the very same room is demanded, or null on both sides.
      EXPECT_EQ(Z::_room_near(rooms, pt), want) << what << " at " << pt.x << "," << pt.y;
    }
  }
}

}  // namespace
