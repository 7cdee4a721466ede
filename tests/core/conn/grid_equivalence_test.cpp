// The repair steps look for partners through a uniform grid; these tests run
// them beside plain all-pairs versions of the same steps on random plans and
// require identical results, order and coordinates included.

#include "base/num.h"
#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/grid.h"
#include "conn/merge.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "conn/tnodes.h"
#include "conn_fixtures.h"
#include "geom/intersect.h"
#include "geom/wall_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

using namespace conn_test;
namespace C = orvu::conn;
namespace G = orvu::geom;
using orvu::geom::Point;

namespace {

// ---- all-pairs versions -------------------------------------------------

void ref_snap(const M::WallList& walls, double touch) {
  // One joined position and the body side of the wall whose end created it. The position stays as
  // first stored, so later ends are measured against that first end and not against a running
  // mean.
  struct Pt {
    M::Num x, y;
    Point body;
  };
  std::vector<Pt> pts;
  // Ends of parallel walls with their bodies on opposite sides never join.
  auto face_to_face = [](const Point& a, const Point& b) { return a.x * b.x + a.y * b.y <= -std::sqrt(1.0 - 0.0025); };
  // Returns the first stored point, in order of creation, that lies within touch on x and on y
  // separately, or stores a new one. With touch 1 and ends at x 0, 0.8 and 1.6, the second end
  // takes 0, while the third is 1.6 away from 0 and starts its own point. The result is a copy, so
  // c1 below survives the growth of pts during the call for c2.
  auto canon = [&](M::Num x, M::Num y, const Point& body) {
    for (const auto& c : pts)
      if (std::fabs(x.value() - c.x.value()) <= touch && std::fabs(y.value() - c.y.value()) <= touch &&
          !face_to_face(body, c.body))
        return c;
    pts.push_back({x, y, body});
    return pts.back();
  };
  for (const auto& w : walls) {
    // An arc gets a zero vector, so its dot product with any other body is 0 and the
    // opposite-sides rule cannot keep its ends apart.
    const Point body = w->is_arc() ? Point{0, 0} : G::wall_out_normal(w->p1(), w->p2());
    // Starts are looked up before ends, wall by wall, and this order decides which coordinates the
    // others take. The new values are written through the shared pointers, so the caller's walls
    // change although the list is const.
    auto c1 = canon(w->x1, w->y1, body);
    auto c2 = canon(w->x2, w->y2, body);
    w->x1 = c1.x;
    w->y1 = c1.y;
    w->x2 = c2.x;
    w->y2 = c2.y;
  }
}

// One place where an end of b could meet another wall. A false move means the end already sits
// there; otherwise `to` is the new end point on the drawn face line and ext is the signed change
// of length, negative when b gets shorter. The body flag says that the meeting point lies on a's
// inner span and not near one of its ends.
struct RefReach {
  bool move = false;
  Point to;
  double ext = 0.0;
  bool body = false;
};

// Copies the list but not the walls, so ends are moved in place and a wall treated later in a
// round already sees the earlier moves. Rounds repeat until one moves nothing, eight at most.
// Visiting walls in another order could give other coordinates.
M::WallList ref_end_to_face(const M::WallList& walls, double touch) {
  M::WallList list = walls;
  for (int round = 0; round < 8; ++round) {
    bool moved = false;
    for (const auto& bp : list) {
      M::Wall& b = *bp;
      if (b.is_arc() || b.length() < 1.0) continue;
      const Point nb = G::wall_out_normal(b.p1(), b.p2());
      const double hb = b.thick.value() * 0.5;
      // This point and the normal are taken before either end moves. A move slides an end along
      // this same centre line, so they still describe b when its second end is treated.
      const Point mb1 = C::_midline(b)[0];
      // Whether another wall carries b's line on past each end, as b's turn starts.
      bool goes_on[2] = {false, false};
      // A nearly parallel wall counts when one of its centre-line ends lies within touch of this
      // end and its other end is more than touch further out. For b from 0 to 2000, a wall from
      // 2000 to 5000 reaches 3000 beyond the end and counts, while a copy of b reaches back by
      // 2000 and does not.
      for (int k = 0; k < 2; ++k) {
        const Point pm = (k == 0 ? b.p1() : b.p2()) + nb * hb;
        const Point out = k == 1 ? b.dir() : b.dir() * -1.0;
        for (const auto& ap : list) {
          const M::Wall& a = *ap;
          if (&a == &b || a.is_arc() || a.length() < 1.0 || C::_sin_between(b, a) >= 0.05) continue;
          const auto m = C::_midline(a);
          for (int e = 0; e < 2; ++e)
            if (std::fabs(m[e].x - pm.x) <= touch && std::fabs(m[e].y - pm.y) <= touch &&
                (m[1 - e] - pm).x * out.x + (m[1 - e] - pm).y * out.y > touch)
              goes_on[k] = true;
        }
      }
      for (int k = 0; k < 2; ++k) {
        const Point p = k == 0 ? b.p1() : b.p2();
        const Point q = p + nb * b.thick.value();
        const Point pm = p + nb * hb;
        // Read from the values gathered before end 0 could move, so a move of the start does not
        // alter the answer for the other end.
        const bool continues = goes_on[k];
        std::vector<RefReach> rs;
        for (const auto& ap : list) {
          const M::Wall& a = *ap;
          if (&a == &b || a.is_arc() || a.length() < 1.0) continue;
          const double sin_ba = C::_sin_between(b, a);
          // Lines within about 2.9 degrees of parallel (sine below 0.05) are left out, because
          // their crossing shifts far along the line for a tiny change of angle.
          if (sin_ba < 0.05) continue;
          const Point ma1 = C::_midline(a)[0];
          const double la = a.length();
          // p is the corner on the drawn face and q the one across the thickness. Either of them
          // hitting a's band is enough, so a wall that arrives at a slant with one corner is still
          // considered.
          if (!C::_band_hit(a, p, la) && !C::_band_hit(a, q, la)) continue;
          const auto x = G::line_isect(mb1, b.dir(), ma1, a.dir());
          if (!x) continue;
          const auto t = C::_proj_mm(a, *x);
          const double ha = a.thick.value() * 0.5;
          // The crossing may lie past a's ends by half its thickness plus touch, which lets
          // corners take part. For a wall 3000 long and 200 thick with touch 1, the accepted range
          // is -101 to 3101.
          if (!t || *t < -ha - touch || *t > la + ha + touch) continue;
          // The end zone is 2 percent of the length with a fixed upper limit, so on a 1000 mm wall
          // it is at most 20 mm. A crossing exactly on the zone's edge does not count as body.
          const double zone = std::min(0.02 * la, C::END_ZONE_MAX);
          const bool body = zone < *t && *t < la - zone;
          const double d = G::dist(pm, *x);
          // An end already in place is still recorded, because its presence changes the choice
          // made below for all the other reaches.
          if (d <= touch) {
            rs.push_back({false, pm, 0.0, body});
            continue;
          }
          // A slanting line needs a longer way through the wall: 200 of thickness met at 30
          // degrees gives 200 / 0.5 = 400, to which the gap is added.
          if (d > a.thick.value() / orvu::num::py_max(sin_ba, 0.05) + C::FACE_GAP) continue;
          const auto s = C::_proj_mm(b, *x);
          if (!s) continue;
          const double len = b.length();
          // Positive means longer at either end. For b of length 2000, a crossing at 2100 gives
          // the end +100, one at -100 gives the start +100, and one at 1900 gives the end -100.
          const double ext = k == 1 ? *s - len : -*s;
          // A move may take away at most half of the wall and may not leave it shorter than 60 mm.
          // The exception is a short piece whose line carries on past its other end: it may still
          // grow, even if it stays below 60.
          if (ext < -0.5 * len || (len + ext < 60.0 && !(goes_on[1 - k] && ext > 0))) continue;
          // The crossing lies on the centre line, while walls store their drawn face line, so half
          // the thickness is taken off again.
          rs.push_back({true, *x - nb * hb, ext, body});
        }
        // In place on a body: stay. In place at a corner: stay where the line carries on, else out to the
        // farthest reach ahead up to the first body. Not in place: the nearest body; else the largest reach.
        const bool on_body = std::any_of(rs.begin(), rs.end(), [](const RefReach& r) { return !r.move && r.body; });
        const bool in_place = std::any_of(rs.begin(), rs.end(), [](const RefReach& r) { return !r.move; });
        const bool bodies = std::any_of(rs.begin(), rs.end(), [](const RefReach& r) { return r.body; });
        if (on_body || (in_place && continues)) continue;
        // With no body ahead the limit stays infinite and the farthest reach wins. With a corner
        // at 100, a body at 250 and a corner at 400, the limit is 250 and the end stops at that
        // body.
        double limit = INFINITY;
        for (const auto& r : rs)
          if (r.body && r.ext > 0) limit = std::min(limit, r.ext);
        const RefReach* best = nullptr;
        // Strict comparisons keep the earlier wall on a tie, so list order is part of the result.
        // Between bodies equally near, the one that lengthens b wins: +80 is taken over -80.
        for (const auto& r : rs) {
          bool better = false;
          if (in_place)
            better = r.ext > 0 && r.ext <= limit && (!best || r.ext > best->ext);
          else if (bodies)
            better = r.body && (!best || std::fabs(r.ext) < std::fabs(best->ext) ||
                                (std::fabs(r.ext) == std::fabs(best->ext) && r.ext > best->ext));
          else
            better = !best || r.ext > best->ext;
          if (better) best = &r;
        }
        if (!best || !best->move) continue;
        if (k == 0) {
          b.x1 = best->to.x;
          b.y1 = best->to.y;
        } else {
          b.x2 = best->to.x;
          b.y2 = best->to.y;
        }
        moved = true;
      }
    }
    if (!moved) break;
  }
  return list;
}

// Written as a negated comparison, so a NaN length takes part, just as it passes the `length() <
// 1.0` checks in the face step. The arc loops below use `>= 1.0`, which turns NaN away.
bool takes_part(const M::Wall& w) { return !w.is_arc() && !(w.length() < 1.0); }

// Takes each pair once, with i below j, and records a cut on both walls where their centre lines
// cross.
void ref_cross_cuts(const M::WallList& arr, C::CutMap& cuts) {
  for (size_t i = 0; i < arr.size(); ++i) {
    if (!takes_part(*arr[i])) continue;
    const auto [a1, a2] = C::_midline(*arr[i]);
    const double ax0 = std::min(a1.x, a2.x), ax1 = std::max(a1.x, a2.x);
    const double ay0 = std::min(a1.y, a2.y), ay1 = std::max(a1.y, a2.y);
    for (size_t j = i + 1; j < arr.size(); ++j) {
      if (!takes_part(*arr[j])) continue;
      const auto [b1, b2] = C::_midline(*arr[j]);
      // Strict comparisons let boxes that just touch go on to the exact test. This matters for
      // horizontal and vertical walls, whose boxes have no height or no width.
      if (std::max(b1.x, b2.x) < ax0 || std::min(b1.x, b2.x) > ax1 || std::max(b1.y, b2.y) < ay0 ||
          std::min(b1.y, b2.y) > ay1)
        continue;
      const auto x = G::segs_intersect(a1, a2, b1, b2);
      if (!x) continue;
      const auto pa = C::_proj_mm(*arr[i], *x), pb = C::_proj_mm(*arr[j], *x);
      if (!pa || !pb) continue;
      const double la = arr[i]->length(), lb = arr[j]->length();
      const double za = std::min(0.02 * la, C::END_ZONE_MAX), zb = std::min(0.02 * lb, C::END_ZONE_MAX);
      // Both walls must be met away from their end zones. A crossing near an end is left to the
      // contact test on centre-line ends. The negated form also drops a NaN position.
      if (!(za < *pa && *pa < la - za) || !(zb < *pb && *pb < lb - zb)) continue;
      C::_add_cut(cuts, i, *pa);
      C::_add_cut(cuts, j, *pb);
    }
  }
}

// Collects cuts in a fixed sequence: end contacts between straight walls, then crossings, then
// arcs. Slicing follows in wall order, so uid_fn is asked for names in an order the test can
// compare.
C::CutResult ref_cut_contacts(const M::WallList& arr, const M::UidFn& uid_fn, double touch) {
  C::CutMap cuts;
  for (size_t i = 0; i < arr.size(); ++i) {
    if (!takes_part(*arr[i])) continue;
    for (size_t j = 0; j < arr.size(); ++j) {
      if (j == i || !takes_part(*arr[j])) continue;
      for (const Point& p : C::_midline(*arr[j]))
        if (auto s = C::_point_param(*arr[i], p, touch)) C::_add_cut(cuts, i, *s);
    }
  }
  ref_cross_cuts(arr, cuts);
  // Junctions with arcs, arc by arc: its ends on straight walls, the ends of
  // the others on it, straight centre lines crossing it.
  for (size_t a = 0; a < arr.size(); ++a) {
    const M::Wall& aw = *arr[a];
    if (!aw.is_arc() || !(aw.length() >= 1.0) || !aw.arc_geom()) continue;
    // Arcs offer their stored end points here, whereas straight walls offer the ends of their
    // centre lines.
    for (const Point& e : {aw.p1(), aw.p2()})
      for (size_t j = 0; j < arr.size(); ++j)
        if (takes_part(*arr[j]))
          if (auto s = C::_point_param(*arr[j], e, touch)) C::_add_cut(cuts, j, *s);
    for (size_t j = 0; j < arr.size(); ++j)
      if (takes_part(*arr[j]))
        for (const Point& e : C::_midline(*arr[j]))
          if (auto s = C::_point_param(aw, e, touch)) C::_add_cut(cuts, a, *s);
    for (size_t b = 0; b < arr.size(); ++b)
      if (b != a && arr[b]->is_arc() && arr[b]->length() >= 1.0 && arr[b]->arc_geom())
        for (const Point& e : {arr[b]->p1(), arr[b]->p2()})
          if (auto s = C::_point_param(aw, e, touch)) C::_add_cut(cuts, a, *s);
    for (size_t j = 0; j < arr.size(); ++j)
      if (takes_part(*arr[j]))
        for (const auto& [on_j, on_a] : C::_arc_crossings(*arr[j], aw)) {
          C::_add_cut(cuts, j, on_j);
          C::_add_cut(cuts, a, on_a);
        }
  }
  if (cuts.empty()) return {arr, false};
  M::WallList out;
  // Pieces take the place of their wall in the list, and an uncut wall is passed on as the same
  // object, which ref_ensure relies on when it compares lists.
  for (size_t i = 0; i < arr.size(); ++i) {
    if (!cuts.count(i)) {
      out.push_back(arr[i]);
      continue;
    }
    for (auto& p : C::_slice(arr[i], cuts[i], uid_fn)) out.push_back(p);
  }
  return {out, true};
}

// The joined wall as the merge builds it (W examined, P its partner).
std::shared_ptr<M::Wall> ref_join(const M::Wall& w, const M::Wall& p, bool w_first) {
  // The geometry follows the direction of the line, so it comes from first and last, while uid,
  // thickness and the leading records come from the examined wall w.
  const M::Wall& first = w_first ? w : p;
  const M::Wall& last = w_first ? p : w;
  auto m = std::make_shared<M::Wall>();
  m->x1 = first.x1;
  m->y1 = first.y1;
  m->x2 = last.x2;
  m->y2 = last.y2;
  m->uid = w.uid;
  m->thick = w.thick;
  // The joined top runs from the first wall's start to the last wall's end, and a difference of up
  // to 1 mm is stored as flat with h2 at 0. Tops of 3000 and 3000.8 give a flat 3000; 3000 and
  // 2500 give h2 = 2500.
  m->height = first.top_h(0.0);
  const double h2 = last.top_h(last.length());
  m->h2 = std::fabs(h2 - m->height.value()) > 1.0 ? h2 : 0.0;
  m->absorbed = w.absorbed;
  // The partner's uid goes in before the partner's own records, and names already present are
  // skipped: {x} joined with b holding {x, y} becomes {x, b, y}.
  for (const auto& u : std::vector<std::string>{p.uid})
    if (std::find(m->absorbed.begin(), m->absorbed.end(), u) == m->absorbed.end()) m->absorbed.push_back(u);
  for (const auto& u : p.absorbed)
    if (std::find(m->absorbed.begin(), m->absorbed.end(), u) == m->absorbed.end()) m->absorbed.push_back(u);
  for (const auto& o : w.openings) {
    // Openings are copied before they are shifted, so the walls handed in keep their measures.
    // When the partner comes first, w's openings move on by its length: 500 behind a 2000 mm
    // partner becomes 2500.
    auto c = std::make_shared<M::Opening>(*o);
    if (!w_first) c->s = o->s.value() + p.length();
    m->openings.push_back(c);
  }
  for (const auto& o : p.openings) C::_rebase_opening(*m, *o, C::_opening_center(p, *o));
  return m;
}

// Rebuilds the node map and joins the first joinable pair, scan after scan.
M::WallList ref_merge(const M::WallList& walls) {
  M::WallList list = walls;
  using Key = std::pair<double, double>;
  // Nodes are centre-line ends rounded to two decimals, so walls of different thickness or drawn
  // from different faces can still share a node.
  auto key = [](const Point& p) { return Key{orvu::num::round_to(p.x, 2), orvu::num::round_to(p.y, 2)}; };
  // Each pass makes one join at most and then starts over with a new node map, which bounds the
  // whole run at 80 joins.
  for (int pass = 0; pass < 80; ++pass) {
    std::map<Key, std::vector<std::pair<size_t, int>>> nodes;
    for (size_t i = 0; i < list.size(); ++i) {
      const auto m = C::_midline(*list[i]);
      nodes[key(m[0])].push_back({i, 0});
      nodes[key(m[1])].push_back({i, 1});
    }
    bool changed = false;
    for (size_t i = 0; i < list.size() && !changed; ++i) {
      const auto m = C::_midline(*list[i]);
      for (int e = 0; e < 2 && !changed; ++e) {
        std::vector<std::pair<size_t, int>> others;
        for (auto en : nodes[key(m[e])])
          if (list[en.first] != list[i]) others.push_back(en);
        // The node must hold exactly one end of another wall; a third end blocks the join. Apart
        // from _same_line no settings are compared, and random_plan varies only arcs and openings
        // once a wall is made.
        if (others.size() != 1 || !C::_same_line(*list[i], *list[others[0].first])) continue;
        const int f = others[0].second;
        // Two starts or two ends meeting would need one wall turned round, so such pairs are left
        // alone.
        if (e == f) continue;
        // Copies of the pointers keep both walls alive and recognisable while remove_if shifts the
        // list elements.
        const auto pw = list[i], pp = list[others[0].first];
        auto joined = ref_join(*pw, *pp, e == 1);
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& w) { return w == pw || w == pp; }),
                   list.end());
        // The joined wall goes to the back, which decides when the next pass examines it and so
        // which uid survives a chain.
        list.push_back(joined);
        changed = true;
      }
    }
    if (!changed) break;
  }
  return list;
}

// Runs the whole repair from the reference steps: merge and snap once, then up to eight passes of
// moving ends, snapping, cutting, merging and snapping, and a last clean-up. Cleaning, merging and
// snapping come before the pruning of the absorbed records, which therefore sees the final walls.
M::WallList ref_ensure(const M::WallList& walls, const M::UidFn& uid_fn, double touch) {
  M::WallList cur = ref_merge(walls);
  ref_snap(cur, touch);
  for (int pass = 0; pass < 8; ++pass) {
    cur = ref_end_to_face(cur, touch);
    ref_snap(cur, touch);
    auto cut = ref_cut_contacts(cur, uid_fn, touch);
    auto cand = ref_merge(cut.walls);
    ref_snap(cand, touch);
    if (cut.changed) cand = C::_drop_copies(cand);
    // Lists compare by pointer, so this holds when nothing was cut and the merge returned the very
    // same walls. Ends that were merely moved do not call for another pass.
    const bool quiet = !cut.changed && cand == cut.walls;
    cur = cand;
    if (quiet) break;
  }
  cur = C::_dedupe_zero(cur);
  cur = ref_merge(cur);
  ref_snap(cur, touch);
  C::_prune_absorbed(cur);
  return cur;
}

// ---- random plans -------------------------------------------------------

M::WallList random_plan(unsigned seed, int count) {
  // The seed fixes the plan for a given standard library; the distributions may draw other numbers
  // with another one, so a failing seed need not fail elsewhere.
  std::mt19937 rng(seed);
  // Every listed value is equally likely, so repeats act as weights: {0, 0, 0, 1, 1, 1, 2} gives
  // the slanting kind one time in seven.
  auto pick = [&](std::initializer_list<double> xs) {
    std::uniform_int_distribution<size_t> d(0, xs.size() - 1);
    return *(xs.begin() + d(rng));
  };
  std::uniform_int_distribution<int> cell(0, 30);
  // Points fall on a 500 mm lattice so that walls often meet. Offsets such as 0.3 and -0.8 stay
  // within a touch of 1, 1.0 lies right at that limit, and the larger ones test near misses: cell
  // 4 with -0.8 gives 1999.2.
  auto coord = [&] { return cell(rng) * 500.0 + pick({0, 0, 0, 0.3, -0.8, 1.0, 20, -45, 60, 100, -100}); };
  M::WallList ws;
  for (int k = 0; k < count; ++k) {
    double x1 = coord(), y1 = coord(), x2, y2;
    const double kind = pick({0, 0, 0, 1, 1, 1, 2});
    if (kind == 0) {  // horizontal
      x2 = coord();
      y2 = y1 + pick({0, 0, 0.5, -30});
    } else if (kind == 1) {  // vertical
      x2 = x1 + pick({0, 0, 0.5, 30});
      y2 = coord();
    } else {
      x2 = coord();
      y2 = coord();
    }
    auto w = wall(x1, y1, x2, y2, pick({0, 100, 120, 200, 200, 240}), "r" + std::to_string(k));
    if (pick({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) == 1) w->arc = pick({-400, 300});
    // An offset of -200 starts the opening before the wall does, and 800 can run past the end of a
    // short one.
    if (pick({0, 0, 1}) == 1) w->openings.push_back(opening(pick({-200, 100, 800}), 900, "o" + std::to_string(k)));
    ws.push_back(w);
    // Collinear continuations and copies give the joins and duplicates work.
    if (pick({0, 0, 0, 1}) == 1) ws.push_back(wall(x2, y2, 2 * x2 - x1, 2 * y2 - y1, w->thick.value(), "c" + std::to_string(k)));
    // The copy runs from the end back to the start, so it shares the line but not the direction.
    if (pick({0, 0, 0, 0, 0, 1}) == 1) ws.push_back(wall(x2, y2, x1, y1, w->thick.value(), "d" + std::to_string(k)));
  }
  return ws;
}

// Same walls in the same order: uids, exact coordinates, openings and merge records.
void expect_same(const M::WallList& got, const M::WallList& want, const std::string& what) {
  // A failed assertion leaves just this helper, and the calling test goes on. The size check comes
  // first because the loop indexes both lists.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    const M::Wall& a = *got[i];
    const M::Wall& b = *want[i];
    ASSERT_EQ(a.uid, b.uid) << what << " #" << i;
    ASSERT_EQ(a.p1(), b.p1()) << what << " " << a.uid;
    ASSERT_EQ(a.p2(), b.p2()) << what << " " << a.uid;
    ASSERT_EQ(a.absorbed, b.absorbed) << what << " " << a.uid;
    ASSERT_EQ(a.openings.size(), b.openings.size()) << what << " " << a.uid;
    // Openings are compared by value, since the two sides hold separate objects.
    for (size_t k = 0; k < a.openings.size(); ++k) ASSERT_EQ(*a.openings[k], *b.openings[k]) << what;
  }
}

M::UidFn counter() {
  // The count lives inside the returned function, so each call of counter() starts again at 1.
  // Both sides get their own, and equal uids then show that names were asked for in the same
  // order.
  return [n = 0](const std::string& tag) mutable { return tag + std::to_string(++n); };
}

}  // namespace

TEST(ConnGrid, StepsMatchAllPairsScans) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const auto plan = random_plan(seed, 10 + int(seed % 30));
    const std::string tag = "seed " + std::to_string(seed);
    for (double touch : {1.0, 2.0}) {
      auto a = deep_copy(plan), b = deep_copy(plan);
      C::_snap_endpoints(a, touch);
      ref_snap(b, touch);
      expect_same(a, b, tag + " snap");

      // Fresh copies, so the face step starts from the raw plan and not from the snapped one. The
      // cuts below then go on with a and b as this step leaves them.
      a = deep_copy(plan);
      b = deep_copy(plan);
      expect_same(C::_end_to_face(a, touch), ref_end_to_face(b, touch), tag + " faces");

      auto ca = C::_cut_contacts(a, counter(), touch);
      auto cb = ref_cut_contacts(b, counter(), touch);
      EXPECT_EQ(ca.changed, cb.changed) << tag;
      expect_same(ca.walls, cb.walls, tag + " cuts");

      // Each merge continues from its own side's cuts, which were just found equal.
      expect_same(C::_merge_collinear_degree2(ca.walls), ref_merge(cb.walls), tag + " merge");
    }
  }
}

TEST(ConnGrid, RepairMatchesAllPairsRepair) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    // The factor lifts all seeds above the 150 used in the test before, and the plans begin with 8
    // to 23 drawn walls.
    const auto plan = random_plan(seed * 7919u, 8 + int(seed % 16));
    auto a = deep_copy(plan), b = deep_copy(plan);
    expect_same(C::ensure_t_nodes(a, counter()), ref_ensure(b, counter(), 1.0), "seed " + std::to_string(seed));
  }
}

// Compares the raw query output without sorting, so a batch must match single inserts in the order
// of ids and in their repeats too.
TEST(ConnGrid, ABatchOfItemsGivesWhatInsertingThemOneByOneGives) {
  namespace CD = orvu::conn::detail;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(-5000.0, 5000.0), size(0.0, 900.0);
  std::vector<CD::Box> boxes;
  for (int i = 0; i < 700; ++i) {
    const double x = at(rng), y = at(rng);
    boxes.push_back({x, y, x + size(rng), y + size(rng)});
  }
  boxes[3] = {nan, 0.0, 10.0, 10.0};     // not finite: offered to every query
  boxes[5] = {-1e9, -1e9, 1e9, 1e9};     // too many cells: the same
  boxes[8] = {10.0, 10.0, 0.0, 0.0};     // empty: meets nothing
  boxes[13] = {250.0, 250.0, 250.0, 250.0};  // a point
  std::vector<int> ids;
  for (int i = 0; i < int(boxes.size()); ++i)
    if (i % 7 != 2) ids.push_back(i);  // some places left out
  // The four special boxes at 3, 5, 8 and 13 are all among these first 40 ids, so they are
  // inserted out of order as well.
  std::reverse(ids.begin(), ids.begin() + 40);  // not in rising order

  // The setting outlives the grids, so it is kept here and put back after the loop.
  const std::size_t from = CD::_spread_from();
  // One value lies below and one above the 600 ids that remain of the 700 boxes.
  for (const std::size_t spread_from : {std::size_t(1), std::size_t(100000)}) {
    CD::_set_spread_from(spread_from);
    CD::BoxGrid one(120.0, 4), batch(120.0, 4);  // small: the tables grow on the way
    for (int id : ids) one.insert(id, boxes[std::size_t(id)]);
    batch.insert_all(ids, boxes);
    std::vector<int> a, b;
    for (int q = 0; q < 300; ++q) {
      const double x = at(rng), y = at(rng);
      const CD::Box probe{x, y, x + size(rng), y + size(rng)};
      a.clear();
      b.clear();
      one.query(probe, a);
      batch.query(probe, b);
      ASSERT_EQ(a, b) << "query " << q << " spread from " << spread_from;
    }
  }
  CD::_set_spread_from(from);
}
