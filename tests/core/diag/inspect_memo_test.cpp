// The inspection's memo against inspections from scratch, through random
// storeys and random edits of everything the checks look at (and of things
// they do not, which must leave the findings as they were).

#include "diag/checks.h"

#include "base/num.h"

#include "models/project.h"
#include "models/room.h"

#include "../rooms/random_plans.h"
#include "diag_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <functional>
#include <random>

namespace M = orvu::models;
namespace Dg = orvu::diag;
using orvu::Value;
using orvu::testing::RandomPlan;

namespace {

// Every field of a finding, numbers to the bit.
std::string whole(const Dg::Finding& f) {
  std::string s = f.to_dict().dump() + " " + f.data.dump();
  if (f.point) {
    char b[40];
    std::uint64_t x, y;
    // The bits of the coordinates go in besides the dumped text, because -0.0 equals 0.0 and would
    // pass a comparison by value, while the sign bit sets the two apart.
    std::memcpy(&x, &f.point->x, 8);
    std::memcpy(&y, &f.point->y, 8);
    std::snprintf(b, sizeof b, " %016llx %016llx", (unsigned long long)x, (unsigned long long)y);
    s += b;
  }
  return s;
}

::testing::AssertionResult agrees(M::Project& p) {
  for (const bool keep : {false, true}) {
    const auto fresh = Dg::_inspect_uncached(p, keep);
    const auto got = Dg::inspect(p, keep);
    if (got.size() != fresh.size())
      return ::testing::AssertionFailure() << got.size() << " findings instead of " << fresh.size() << " (keep " << keep << ")";
    for (std::size_t i = 0; i < got.size(); ++i)
      if (whole(got[i]) != whole(fresh[i]))
        return ::testing::AssertionFailure() << "finding " << i << ": " << whole(got[i]) << "\n  instead of " << whole(fresh[i]);
    // Errors go first and warnings second, as count() returns them; a finding of another level
    // enters neither number.
    std::pair<int, int> n{0, 0};
    for (const auto& f : fresh) {
      if (f.level == "error") ++n.first;
      else if (f.level == "warn") ++n.second;
    }
    if (Dg::count(p, keep) != n) return ::testing::AssertionFailure() << "the counts differ (keep " << keep << ")";
  }
  return ::testing::AssertionSuccess();
}

// An edit of what the checks read besides the wall lines, on the walls of
// `plan`: openings, fences, copies lying on a wall, room names and kinds, the
// ignore list, signed zeros.
std::string diag_edit(M::Project& p, orvu::testing::WallVec& walls, std::mt19937& rng) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  if (walls.empty()) return "nothing to edit";
  M::Wall& w = *walls[static_cast<std::size_t>(pick(int(walls.size())))];
  // Openings are edited where there are some.
  M::Wall* holed = nullptr;
  // The first wall with openings is taken and a later one replaces it with even odds, so of three
  // such walls the chances are 1/4, 1/4 and 1/2.
  for (const auto& x : walls)
    if (!x->openings.empty() && (!holed || pick(2))) holed = x.get();
  switch (pick(10)) {
    case 0:
      w.openings.push_back(orvu::test::opening("o" + std::to_string(pick(1000)), 200.0, 900.0, pick(2) ? "door" : "window"));
      return "opening on " + w.uid;
    case 1:  // in the wall or past its end
      if (!holed) return "no opening to move";
      holed->openings[static_cast<std::size_t>(pick(int(holed->openings.size())))]->s =
          pick(2) ? 100.0 : holed->length() + 50.0;
      return "opening moved on " + holed->uid;
    case 2:
      if (!holed) return "no opening to widen";
      holed->openings.back()->width = pick(2) ? 0.0 : 800.0;
      holed->openings.back()->kind = pick(2) ? "door" : "window";
      return "opening widened on " + holed->uid;
    case 3:
      w.fence = w.fence.empty() ? "fence_wood" : "";
      return "fence of " + w.uid;
    case 4: {  // a copy lying on it: which one a fix would keep follows the fences
      auto c = std::make_shared<M::Wall>(w);
      c->openings.clear();
      c->uid = w.uid + "c";
      c->fence = pick(2) ? "fence_wood" : "";
      // w refers to the wall itself and not to its slot in the vector, so it can still be read
      // after this push moves the slots.
      walls.push_back(c);
      return "copy of " + w.uid;
    }
    case 5: {
      // Room records and the ignore list belong to p and change at once, while wall edits go to
      // the plan's walls and reach p only with the next draw().
      const auto rooms = p.rooms();
      if (rooms.empty()) return "no room to name";
      const auto& r = *rooms[static_cast<std::size_t>(pick(int(rooms.size())))];
      static const char* names[] = {"主卧", "", "书房"};
      static const char* types[] = {"", "卫生间"};
      Value& e = p.room_data()[r.key];
      if (!e.is_object()) e = Value::object();
      e[pick(2) ? "name" : "type"] = pick(2) ? names[pick(3)] : types[pick(2)];
      // The record was changed through a reference, so the project is told separately that its
      // rooms are out of date.
      p.invalidate_rooms();
      return "room " + r.key + " named";
    }
    case 6: {  // keep a finding, or let them go
      const auto fs = Dg::_inspect_uncached(p, true);
      // Two draws in three keep a finding; the third, or a project without findings, empties the
      // ignore list instead.
      if (!fs.empty() && pick(3)) {
        p.diag_ignore(fs[static_cast<std::size_t>(pick(int(fs.size())))].uid(), "kept");
        return "finding kept";
      }
      p.diag_ignored = Value::object();
      return "keeps cleared";
    }
    case 7:  // the same number with the other sign of zero, or of another kind
      // -0.0 == 0.0 holds, so signbit decides which zero is there before it is flipped. Otherwise
      // thick becomes an integer Num: 200.0 turns into 200 with the same value, while a fractional
      // thickness would be rounded.
      if (w.x1.value() == 0.0) w.x1 = std::signbit(w.x1.value()) ? 0.0 : -0.0;
      else w.thick = M::Num(static_cast<long long>(std::llround(w.thick.value())));
      return "zero or kind of " + w.uid;
    case 8:  // nothing the checks read
      w.height = 2000.0 + pick(10) * 100.0;
      w.decor = Value{{"skirt_h", pick(3) * 50}};
      return "height of " + w.uid;
    // No edit at all: the following draw still puts new wall objects with equal content into the
    // project.
    default:
      return "nothing";
  }
}

}  // namespace

TEST(DiagInspectMemo, AgreesWithFreshInspectionsThroughRandomEdits) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    M::Project p;
    p.add_floor();
    // One plan for each storey, looked up by p.cur, which the switch below flips between 0 and 1;
    // add_floor() above supplies the second storey.
    std::vector<RandomPlan> plans{RandomPlan(seed), RandomPlan(seed + 700)};
    // The plans hold the master walls. Deep copies keep later edits of a plan away from the
    // project until the next draw, and only the current storey is redrawn.
    const auto draw = [&] { p.walls() = orvu::testing::deep_copies(plans[static_cast<std::size_t>(p.cur)].walls); };
    draw();
    std::string what = "drawn";
    for (int step = 0; step < 40; ++step) {
      // Checked before the step's edit, so `what` names the edit that led to the state being
      // compared.
      ASSERT_TRUE(agrees(p)) << "seed " << seed << ", step " << step << " (" << what << ")";
      auto& walls = plans[static_cast<std::size_t>(p.cur)].walls;
      switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
          // Now and then onto a storey with the same walls: only the storey differs.
          if (std::uniform_int_distribution<int>(0, 1)(rng))
            plans[static_cast<std::size_t>(1 - p.cur)].walls = orvu::testing::deep_copies(walls);
          p.cur = 1 - p.cur;
          what = "storey switched";
          break;
        case 1:
        case 2:
        case 3:
          what = diag_edit(p, walls, rng);
          break;
        default:
          what = plans[static_cast<std::size_t>(p.cur)].edit();
          break;
      }
      draw();
    }
  }
}

// One change of each thing the checks read, each one changing the findings.
TEST(DiagInspectMemo, EachInputTheChecksReadIsHeard) {
  M::Project p;
  p.add_floor();
  p.cur = 0;
  for (const auto& w : orvu::testing::rect_walls(0, 0, 4000, 3000, "A", 200.0)) p.walls().push_back(w);
  auto micro = orvu::test::wall(0, 9000, 0.5, 9000, "m");
  auto door = orvu::test::opening("d", 200.0, 900.0);
  p.walls()[0]->openings.push_back(door);
  p.walls().push_back(micro);
  // x and y lie on the same line. After the four walls of the rectangle and micro they stand at
  // places 5 and 6, which the "wall order" edit swaps, so adding a wall before them would break
  // that edit.
  p.walls().push_back(orvu::test::wall(6000, 0, 9000, 0, "x"));
  auto copy = orvu::test::wall(6000, 0, 9000, 0, "y");
  p.walls().push_back(copy);
  // Two walls meeting almost in line.
  auto kinked = orvu::test::wall(12000, 0, 14000, 5, "k2");
  p.walls().push_back(orvu::test::wall(10000, 0, 12000, 0, "k1"));
  p.walls().push_back(kinked);
  // Both storeys list the same walls, so an edit through door, micro, kinked or copy shows on
  // either one, and the "storey" edit itself only changes p.cur.
  p.floors()[1]->walls = p.walls();
  ASSERT_TRUE(agrees(p));
  const auto rooms = p.rooms();
  ASSERT_EQ(rooms.size(), 1u);
  M::Room& room = *rooms[0];
  // The edits add up: each starts from the state the one before left. "name gone" needs "name",
  // and "door back" undoes "door past the end", so moving or dropping an entry can leave a later
  // one without effect.
  const std::vector<std::pair<const char*, std::function<void()>>> edits{
      // The room record changed where it lies: an outline that did not shrink, then its names.
      {"interior", [&] { room.interior = room.polygon; }},
      {"name", [&] { room.name = "书房"; }},
      {"name gone", [&] { room.name.clear(); }},
      {"type", [&] { room.room_type = "卫生间"; }},
      {"type gone", [&] { room.room_type.clear(); }},
      {"uid", [&] { room.uid = "r9"; }},
      {"polygon", [&] { room.polygon[0].x += 0.01; }},
      {"door past the end", [&] { door->s = 3500.0; }},
      {"door back", [&] { door->s = 200.0; }},
      {"door too wide", [&] { door->width = 4000.0; }},
      {"a window", [&] { door->kind = "window"; }},
      {"door uid", [&] { door->uid = "d2"; }},
      {"micro wall longer", [&] { micro->x2 = 0.75; }},
      {"micro wall uid", [&] { micro->uid = "n"; }},
      {"thickness", [&] { kinked->thick = 240.0; }},
      {"arc", [&] { micro->arc = 1.0; }},
      {"fence on the copy", [&] { copy->fence = "fence_wood"; }},
      {"fence off", [&] { copy->fence.clear(); }},
      {"wall order", [&] { std::swap(p.walls()[5], p.walls()[6]); }},
      {"storey", [&] { p.cur = 1; }},
      {"kept", [&] { p.diag_ignore(Dg::_inspect_uncached(p)[0].uid(), "x"); }},
  };
  for (const auto& [what, edit] : edits) {
    const auto before = Dg::_inspect_uncached(p, true);
    edit();
    const auto after = Dg::_inspect_uncached(p, true);
    bool differs = before.size() != after.size();
    for (std::size_t i = 0; !differs && i < before.size(); ++i) differs = whole(before[i]) != whole(after[i]);
    // Uncached runs decide whether the edit matters, so an edit without effect cannot pass
    // unnoticed. "kept" is let off, as it only adds to the ignore list.
    EXPECT_TRUE(differs || std::string(what) == "kept") << what << ": the edit should change the findings";
    EXPECT_TRUE(agrees(p)) << what;
  }
}

TEST(DiagInspectMemo, FailingDetectionIsAFindingEachTime) {
  M::Project p;
  for (const auto& w : orvu::testing::rect_walls(0, 0, 4000, 3000, "A", 200.0)) p.walls().push_back(w);
  p.walls().push_back(orvu::test::wall(0, 9000, 0.5, 9000, "m"));
  ASSERT_TRUE(agrees(p));
  const auto rooms = p.rooms();
  ASSERT_EQ(rooms.size(), 1u);
  // Text in place of a number makes room detection fail, and the failure has to come back as a
  // finding, not as an exception.
  p.room_data()[rooms[0]->key] = Value{{"ceil_h", "abc"}};
  p.invalidate_rooms();
  EXPECT_TRUE(agrees(p));
  // agrees() has already asked inspect() twice in this state, so this third call shows that the
  // failure is reported again; it stands after the one other finding.
  const auto fs = Dg::inspect(p);
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_EQ(fs[1].code, "room_fail");
  p.room_data().erase(rooms[0]->key);
  p.invalidate_rooms();
  EXPECT_TRUE(agrees(p));
}

namespace {

// The stamp as its rule reads: each wall's entry with every number through
// num::fixed, the entries sorted and joined.
std::string stamp_by_rule(const M::Project& p) {
  std::vector<std::string> entries;
  for (const auto& w : p.floor().walls) {
    if (!w) continue;
    const auto n = [](const M::Num& v) { return orvu::num::fixed(v.value(), 1); };
    // A wall "w" from (0, 0) to (4000, 0), 200 thick, with a door at 200 of width 900, reads
    // "w:0.0,0.0,4000.0,0.0,200.0:door:200.0:900.0".
    std::string e = w->uid + ":" + n(w->x1) + "," + n(w->y1) + "," + n(w->x2) + "," + n(w->y2) + "," + n(w->thick) + ":";
    bool first = true;
    for (const auto& o : w->openings) {
      if (!o) continue;
      // A flag and not the index decides on the separator, since a skipped null opening must leave
      // no stray ";". Openings keep their order; only walls are sorted.
      e += (first ? "" : ";") + o->kind + ":" + n(o->s) + ":" + n(o->width);
      first = false;
    }
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "|" : "") + entries[i];
  return out;
}

}  // namespace

TEST(DiagStampMemo, FollowsTheRuleThroughRandomEditsAndAwkwardNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Numbers that are hard to print with one decimal: 0.25 is an exact tie, 0.05 and 0.95 are
  // stored slightly above and below theirs, and from 2^53 = 9007199254740992 on a double has no
  // fraction left.
  const double odd[] = {-0.0, 0.05, 0.25, -0.25, 0.95, -1234.45, 1e15 + 0.5, 9007199254740992.0, -9007199254740994.0,
                        1e300, 1e-300, nan, inf, -inf, 123456789.125, -7.0};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    RandomPlan plan(seed);
    M::Project p;
    for (int step = 0; step < 30; ++step) {
      p.walls() = orvu::testing::deep_copies(plan.walls);
      ASSERT_EQ(Dg::diag_stamp(p), stamp_by_rule(p)) << "seed " << seed << ", step " << step;
      // Asked again with nothing changed, so that a remembered stamp is held to the rule too.
      ASSERT_EQ(Dg::diag_stamp(p), stamp_by_rule(p)) << "seed " << seed << ", step " << step << " again";
      auto& w = *plan.walls[rng() % plan.walls.size()];
      switch (rng() % 4) {
        case 0:
          (rng() % 2 ? w.x1 : w.thick) = odd[rng() % std::size(odd)];
          break;
        case 1:
          w.openings.push_back(orvu::test::opening("o", odd[rng() % std::size(odd)], 900.0, rng() % 2 ? "door" : ""));
          break;
        default:
          plan.edit();
          break;
      }
    }
  }
}
