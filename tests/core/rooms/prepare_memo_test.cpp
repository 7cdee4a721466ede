// The junction repair with a memo kept between calls against the full repair,
// on seeded random plans through long random edit sequences: every record of
// the answer, bit for bit, in the same order, at every step.

#include "rooms/prepare_run.h"
#include "rooms/rooms.h"

#include "conn/tnodes.h"
#include "models/records.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

namespace M = orvu::models;
namespace Rm = orvu::rooms;

namespace {

// Every bit of a number field: its value, its kind and its whole number.
void put(std::ostringstream& os, M::Num n) {
  os << std::hex << std::bit_cast<std::uint64_t>(n.value()) << (n.is_int() ? 'i' : 'f') << std::dec << n.int_value()
     << ';';
}

// A record as a string in which every field shows, numbers bit for bit.
std::string fingerprint(const Rm::PrepWall& pw) {
  const M::Wall& w = *pw.w;
  std::ostringstream os;
  os << pw.ring << pw.sub_arc << '|' << w.uid << '|' << w.mat << '|' << w.fence << '|' << w.split_from << '|'
     << w.decor.dump() << '|';
  for (M::Num n : {w.x1, w.y1, w.x2, w.y2, w.thick, w.arc, w.height, w.h2, w.fence_seg}) put(os, n);
  for (const auto& a : w.absorbed) os << a << ',';
  for (const auto& o : w.openings) {
    os << '[' << o->kind << o->uid << o->hinge << o->variant << o->part << o->outswing << o->decor.dump();
    for (M::Num n : {o->s, o->width, o->height, o->bottom, o->swing_deg}) put(os, n);
    os << ']';
  }
  return os.str();
}

// A first difference of two answers, or "" when they agree.
std::string difference(const Rm::PrepList& got, const Rm::PrepList& want) {
  if (got.size() != want.size())
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    const std::string a = fingerprint(got[k]), b = fingerprint(want[k]);
    if (a != b) return "entry " + std::to_string(k) + ":\n  " + a + "\n  " + b;
  }
  return "";
}

// The records the network repair takes (walls) apart from ring segments and chords.
void split_marked(const Rm::PrepList& ws, M::WallList& plain, Rm::PrepList& marked) {
  for (const auto& pw : ws) {
    if (pw.ring || pw.sub_arc) {
      marked.push_back(pw);
    } else {
      plain.push_back(pw.w);
    }
  }
}

struct Gen {
  explicit Gen(std::uint64_t seed) : rng(seed) {}
  std::mt19937_64 rng;
  int seq = 0;

  double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool coin(double p) { return uni(0.0, 1.0) < p; }
  std::string uid() { return "w" + std::to_string(seq++); }

  std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, double thick) {
    return orvu::test::make_wall(x1, y1, x2, y2, uid(), thick);
  }

  // A grid of rooms, its walls drawn per cell edge, sometimes repaired by the
  // network repair first (as edits leave a storey), sometimes with whole
  // numbers as the file keeps them.
  void grid(Rm::PrepList& out, double x0, double y0) {
    const int side = 3 + pick(3);
    const double cell = coin(0.5) ? 3000.0 : uni(800.0, 4000.0);
    const double thick = std::vector<double>{240.0, 180.0, 120.0, 0.0}[pick(4)];
    M::WallList ws;
    for (int r = 0; r <= side; ++r)
      for (int i = 0; i < side; ++i) {
        ws.push_back(wall(x0 + i * cell, y0 + r * cell, x0 + (i + 1) * cell, y0 + r * cell, thick));
        ws.push_back(wall(x0 + r * cell, y0 + i * cell, x0 + r * cell, y0 + (i + 1) * cell, thick));
      }
    if (cell == 3000.0 && coin(0.5))
      for (auto& w : ws) {
        w->x1 = std::int64_t(w->x1.value());
        w->y2 = std::int64_t(w->y2.value());
      }
    if (coin(0.7)) ws = orvu::conn::ensure_t_nodes(ws, [this](const std::string&) { return uid(); });
    for (auto& w : ws) out.push_back({w, false, false});
  }

  // Awkward walls round (x, y).
  void awkward(Rm::PrepList& out, double x, double y) {
    switch (pick(10)) {
      case 0:  // ends within 1 mm of each other
        out.push_back({wall(x, y, x + 2000, y, 200), false, false});
        out.push_back({wall(x + uni(-1, 1), y + uni(-1, 1), x + uni(-1, 1), y + 2000, 200), false, false});
        break;
      case 1: {  // a chain of near ends
        double px = x, py = y;
        for (int k = 0; k < 6; ++k) {
          const double nx = px + uni(0.4, 0.95), ny = py + uni(-0.9, 0.9);
          const double a = uni(0, 6.283);
          out.push_back({wall(nx, ny, nx + 1500 * std::cos(a), ny + 1500 * std::sin(a), 150), false, false});
          px = nx;
          py = ny;
        }
        break;
      }
      case 2:  // a long wall crossing others far from its ends
        out.push_back({wall(x - 8000, y + uni(-50, 50), x + 8000, y + uni(-50, 50), 200), false, false});
        out.push_back({wall(x + 1000, y - 2000, x + 1000, y + 2000, 200), false, false});
        break;
      case 3:  // a T: an end on a body, or just short of it
        out.push_back({wall(x, y, x + 4000, y, 240), false, false});
        out.push_back({wall(x + 2000, y + uni(0, 250), x + 2000, y + 3000, 240), false, false});
        break;
      case 4:  // walls lying on each other
        out.push_back({wall(x, y, x + 3000, y, 200), false, false});
        out.push_back({wall(x + 1000, y, x + 5000, y, 200), false, false});
        out.push_back({wall(x + 5000, y + 200, x + 1000, y + 200, 200), false, false});
        break;
      case 5: {  // an arc as chords, meeting a straight wall
        auto arc = wall(x, y, x + 4000, y, 200);
        arc->arc = uni(-2000, 2000);
        if (std::fabs(arc->arc.value()) < 1) arc->arc = 800.0;
        for (auto& c : Rm::_expand_arcs({{arc, false, false}}, 8 + pick(40))) out.push_back(c);
        out.push_back({wall(x, y, x + 4000, y, 200), false, false});
        break;
      }
      case 6:  // ring segments along walls and closing a gap
        out.push_back({wall(x, y, x + 3000, y, 240), false, false});
        out.push_back({wall(x, y, x + 3000, y, 240), true, false});
        out.push_back({wall(x + 3000, y, x + 3000, y + 3000, 0), true, false});
        break;
      case 7:  // zero-length and tiny walls
        out.push_back({wall(x, y, x, y, 200), false, false});
        out.push_back({wall(x, y, x + 0.5, y, 200), false, false});
        out.push_back({wall(x, y, x + 3000, y + 10, 200), false, false});
        break;
      case 8: {  // numbers that are not finite
        const double bad = coin(0.5) ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        out.push_back({wall(x, y, bad, y, 200), false, false});
        out.push_back({wall(x, y, x + 2000, y, 200), false, false});
        break;
      }
      default:  // near-parallel walls face to face
        out.push_back({wall(x, y, x + 3000, y, 200), false, false});
        out.push_back({wall(x + 3000, y - 200 + uni(-1, 1), x, y - 200, 200), false, false});
        break;
    }
  }

  Rm::PrepList plan() {
    Rm::PrepList out;
    const int grids = 1 + pick(2);
    for (int g = 0; g < grids; ++g) grid(out, g * 40000.0, uni(-5000, 5000));
    const int odd = pick(6);
    for (int k = 0; k < odd; ++k) awkward(out, uni(-3000, 60000), uni(-3000, 25000));
    return out;
  }

  // One edit of the kinds a user makes, sometimes several at once.
  void edit(Rm::PrepList& ws) {
    const int times = coin(0.85) ? 1 : 2 + pick(3);
    for (int t = 0; t < times && !ws.empty(); ++t) {
      const std::size_t i = std::size_t(pick(int(ws.size())));
      M::Wall& w = *ws[i].w;
      const double step = coin(0.5) ? uni(-2.0, 2.0) : coin(0.8) ? uni(-400.0, 400.0) : uni(-1500.0, 1500.0);
      const bool across = coin(0.5);
      switch (pick(14)) {
        case 0:
        case 1:
        case 2:  // move the wall, as a drag does: in place
          (across ? w.x1 : w.y1) = (across ? w.x1 : w.y1).value() + step;
          (across ? w.x2 : w.y2) = (across ? w.x2 : w.y2).value() + step;
          break;
        case 3:
        case 4:  // move one end
          if (coin(0.5)) {
            w.x1 = w.x1.value() + step;
          } else {
            w.y2 = w.y2.value() + step;
          }
          break;
        case 5:  // onto another wall's end, or within 1 mm of it
        {
          const M::Wall& o = *ws[std::size_t(pick(int(ws.size())))].w;
          if (!(std::hypot(o.x2.value() - w.x1.value(), o.y2.value() - w.y1.value()) < 3000.0)) break;
          w.x1 = o.x2.value() + (coin(0.5) ? 0.0 : uni(-1.0, 1.0));
          w.y1 = o.y2.value() + (coin(0.5) ? 0.0 : uni(-1.0, 1.0));
          break;
        }
        case 6:
          w.thick = std::vector<double>{0.0, 120.0, 240.0, 370.0}[pick(4)];
          break;
        case 7: {  // a new wall, somewhere in the list
          auto nw = wall(w.x1.value() + uni(-3000, 3000), w.y1.value() + uni(-3000, 3000), w.x2.value(),
                         w.y2.value() + uni(-5, 5), 200);
          ws.insert(ws.begin() + std::ptrdiff_t(pick(int(ws.size()) + 1)), Rm::PrepWall{nw, coin(0.1), false});
          break;
        }
        case 8:
          ws.erase(ws.begin() + std::ptrdiff_t(i));
          break;
        case 9:  // the order changed
          std::swap(ws[i], ws[std::size_t(pick(int(ws.size())))]);
          break;
        case 10: {  // a new record in the same place, a field or a mark changed
          const auto old = ws[i].w;  // `w` lives only as long as this holds it
          ws[i].w = std::make_shared<M::Wall>(*old);
          if (coin(0.3)) ws[i].w->mat = "brick";
          if (coin(0.3)) ws[i].ring = !ws[i].ring;
          if (coin(0.2)) ws[i].w->x2 = std::int64_t(std::llround(std::fmin(std::fmax(old->x2.value(), -1e9), 1e9)));
          break;
        }
        case 12:
        case 13: {  // the network repair, as every edit but a drag in progress runs it
          M::WallList plain;
          Rm::PrepList marked;
          split_marked(ws, plain, marked);
          ws.clear();
          for (auto& w : orvu::conn::ensure_t_nodes(plain, [this](const std::string&) { return uid(); }))
            ws.push_back({w, false, false});
          ws.insert(ws.end(), marked.begin(), marked.end());
          return;
        }
        default:  // not finite, or whole again
          if (coin(0.3)) {
            w.y1 = std::numeric_limits<double>::quiet_NaN();
          } else {
            w.x1 = std::int64_t(std::llround(std::fmin(std::fmax(w.x1.value(), -1e9), 1e9)));
          }
          break;
      }
    }
  }
};

}  // namespace

TEST(RoomPrepareMemo, AgreesWithTheFullRepairThroughEdits) {
  const Rm::detail::MemoCounts before = Rm::detail::memo_counts();
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    Gen g(seed);
    Rm::PrepList ws = g.plan(), before;
    std::shared_ptr<Rm::PrepMemo> memo;
    for (int step = 0; step < 100; ++step) {
      const Rm::PrepList want = Rm::_with_t_nodes(ws, 1.0);
      const Rm::PrepList got = Rm::_with_t_nodes(ws, 1.0, memo);
      const std::string diff = difference(got, want);
      ASSERT_EQ(diff, "") << "seed " << seed << ", step " << step << ", " << ws.size() << " walls";
      // An edit that shatters the plan into thousands of pieces is taken back: it only slows the test.
      if (want.size() > 3 * ws.size() + 60 && !before.empty()) {
        ws = before;
        continue;
      }
      before.clear();
      for (const auto& pw : ws) before.push_back({std::make_shared<M::Wall>(*pw.w), pw.ring, pw.sub_arc});
      g.edit(ws);
    }
  }
  // The partial runs were taken, not only the full one.
  const Rm::detail::MemoCounts after = Rm::detail::memo_counts();
  EXPECT_GT(after.partial - before.partial, 16u * 100u / 8);
}

// Copies of a storey share its memo: an older memo stays valid after a newer
// one was made from it, and a memo survives the list it came from.
TEST(RoomPrepareMemo, SharedMemosStayValid) {
  Gen g(99);
  Rm::PrepList ws = g.plan();
  std::shared_ptr<Rm::PrepMemo> memo;
  Rm::_with_t_nodes(ws, 1.0, memo);
  const Rm::PrepList first_walls = [&] {
    Rm::PrepList c;
    for (const auto& pw : ws) c.push_back({std::make_shared<M::Wall>(*pw.w), pw.ring, pw.sub_arc});
    return c;
  }();
  std::shared_ptr<Rm::PrepMemo> kept = memo;
  for (int step = 0; step < 20; ++step) {
    g.edit(ws);
    Rm::_with_t_nodes(ws, 1.0, memo);
  }
  EXPECT_EQ(difference(Rm::_with_t_nodes(first_walls, 1.0, kept), Rm::_with_t_nodes(first_walls, 1.0)), "");
  // Another touch distance is another repair.
  std::shared_ptr<Rm::PrepMemo> other = memo;
  EXPECT_EQ(difference(Rm::_with_t_nodes(ws, 3.0, other), Rm::_with_t_nodes(ws, 3.0)), "");
}

// Through room finding: the same faces with the storey's memo as without.
TEST(RoomPrepareMemo, FacesAgreeThroughEdits) {
  for (std::uint64_t seed = 200; seed < 204; ++seed) {
    Gen g(seed);
    Rm::PrepList ws = g.plan();
    Rm::FindMemo memo;
    for (int step = 0; step < 30; ++step) {
      Rm::WallPtrs walls, rings;
      for (const auto& pw : ws)
        if (!pw.sub_arc) (pw.ring ? rings : walls).push_back(pw.w);
      const auto want = Rm::find_room_polygons(walls, rings);
      const auto got = Rm::find_room_polygons(walls, rings, memo);
      ASSERT_EQ(got.size(), want.size()) << "seed " << seed << ", step " << step;
      for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].poly, want[k].poly);
        EXPECT_EQ(got[k].edge_walls, want[k].edge_walls);
        EXPECT_EQ(got[k].edge_rings, want[k].edge_rings);
      }
      g.edit(ws);
    }
  }
}

// A drag on a repaired storey, the case the memo is for: each step is a
// partial run, and agrees with the full repair.
TEST(RoomPrepareMemo, DragOnARepairedStoreyIsPartial) {
  Gen g(7);
  M::WallList grid;
  for (int r = 0; r <= 8; ++r)
    for (int i = 0; i < 8; ++i) {
      grid.push_back(g.wall(i * 3000.0, r * 3000.0, (i + 1) * 3000.0, r * 3000.0, 240));
      grid.push_back(g.wall(r * 3000.0, i * 3000.0, r * 3000.0, (i + 1) * 3000.0, 240));
    }
  Rm::PrepList ws;
  for (auto& w : orvu::conn::ensure_t_nodes(grid, [&g](const std::string&) { return g.uid(); }))
    ws.push_back({w, false, false});
  std::shared_ptr<M::Wall> moved;
  for (const auto& pw : ws)
    if (std::fabs(pw.w->x1.value() - 12000.0) < 300.0 && pw.w->x1.value() == pw.w->x2.value() &&
        std::fabs(std::min(pw.w->y1.value(), pw.w->y2.value()) - 12000.0) < 300.0)
      moved = pw.w;
  ASSERT_TRUE(moved);
  std::shared_ptr<Rm::PrepMemo> memo;
  Rm::_with_t_nodes(ws, 1.0, memo);
  const std::size_t partial = Rm::detail::memo_counts().partial;
  for (int step = 0; step < 12; ++step) {
    const double dx = step % 2 ? -300.0 : 300.0;
    moved->x1 = moved->x1.value() + dx;
    moved->x2 = moved->x2.value() + dx;
    ASSERT_EQ(difference(Rm::_with_t_nodes(ws, 1.0, memo), Rm::_with_t_nodes(ws, 1.0)), "") << "step " << step;
  }
  EXPECT_EQ(Rm::detail::memo_counts().partial - partial, 12u);
}

// Right after the network repair the room finder skips its passes on a list
// the repair returned as a fixpoint. Against the passes themselves (the
// fixpoint forgotten), with and without a memo, through random plans and
// edits: repaired lists, lists edited after the repair, new records in the
// same places, ring segments and chords mixed in, a record listed twice.
TEST(RoomPrepareSettled, AgreesWithThePassesThroughEdits) {
  const std::size_t skipped = Rm::detail::settled_runs();
  std::size_t repaired = 0;
  for (std::uint64_t seed = 300; seed < 312; ++seed) {
    Gen g(seed);
    Rm::PrepList ws = g.plan();
    std::shared_ptr<Rm::PrepMemo> fast, slow;
    for (int step = 0; step < 40; ++step) {
      const std::string at = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
      const Rm::PrepList got = Rm::_with_t_nodes(ws, 1.0);
      const Rm::detail::MemoCounts c0 = Rm::detail::memo_counts();
      const Rm::PrepList got_memo = Rm::_with_t_nodes(ws, 1.0, fast);
      const Rm::detail::MemoCounts c1 = Rm::detail::memo_counts();
      orvu::conn::_forget_settled();
      const Rm::PrepList want = Rm::_with_t_nodes(ws, 1.0);
      const Rm::detail::MemoCounts c2 = Rm::detail::memo_counts();
      const Rm::PrepList want_memo = Rm::_with_t_nodes(ws, 1.0, slow);
      const Rm::detail::MemoCounts c3 = Rm::detail::memo_counts();
      ASSERT_EQ(difference(got, want), "") << at;
      ASSERT_EQ(difference(got_memo, want), "") << at;
      ASSERT_EQ(difference(want_memo, want), "") << at;
      // A memo made on the skip serves the next edits as one made by the passes.
      EXPECT_EQ(c1.same - c0.same, c3.same - c2.same) << at;
      EXPECT_EQ(c1.partial - c0.partial, c3.partial - c2.partial) << at;
      EXPECT_EQ(c1.full - c0.full, c3.full - c2.full) << at;
      if (want.size() > 3 * ws.size() + 60) ws = g.plan();

      // Mostly the network repair of the walls, as every finished edit runs it,
      // then now and then something the repair did not see.
      if (g.coin(0.6)) {
        M::WallList plain;
        Rm::PrepList marked;
        split_marked(ws, plain, marked);
        if (g.coin(0.1) && !plain.empty()) {
          // Far beyond the 64-bit range no key tells the copies apart: the record stays listed twice.
          auto far = g.wall(1e19, 1e19, 1e19 + 4096.0 * 1024, 1e19, 200);
          plain.push_back(far);
          plain.push_back(far);
        }
        ws.clear();
        for (auto& w : orvu::conn::ensure_t_nodes(plain, [&g](const std::string&) { return g.uid(); }))
          ws.push_back({w, false, false});
        ++repaired;
        if (g.coin(0.3)) ws.insert(ws.end(), marked.begin(), marked.end());
        if (g.coin(0.3) && !ws.empty()) {
          auto& pw = ws[std::size_t(g.pick(int(ws.size())))];
          switch (g.pick(4)) {
            case 0:  // the same numbers in a new record
              pw.w = std::make_shared<M::Wall>(*pw.w);
              break;
            case 1:  // an end a hair away
              pw.w->x1 = std::nextafter(pw.w->x1.value(), 1e300);
              break;
            case 2:  // the same value as a whole number
              pw.w->y1 = std::int64_t(std::llround(std::fmin(std::fmax(pw.w->y1.value(), -1e9), 1e9)));
              break;
            default:  // another thickness
              pw.w->thick = pw.w->thick.value() + 10.0;
              break;
          }
        }
      } else {
        g.edit(ws);
      }
    }
  }
  EXPECT_GT(repaired, 100u);
  // The skip was taken, by the plain run and the memo's full run.
  EXPECT_GT(Rm::detail::settled_runs() - skipped, 60u);
}
