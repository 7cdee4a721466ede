/*
 * Finds which wall ends meet at each end of the straight walls and records the extension each end
 * needs. corner_solve tries the memo first; on a miss _corner_solve builds a CornerRun, whose
 * constructor prepares keys, axes, bands and the spatial index before run() fills res. An end with
 * exactly one partner goes to _place, with fixed extensions for what it declines; other counts go
 * through _joint_near. The two lookup helpers share one hit buffer, so a result must be used up
 * before the next lookup.
 */
#include "geom/wall_corner.h"

#include "base/num.h"
#include "geom/wall_faces.h"
#include "geom/wall_joint.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace orvu::geom {

namespace {

// The latest solve: its key and its entries in the order of its wall list. Only the GUI
// thread solves, but the lock is cheap and keeps a stray worker call safe.
struct Memo {
  // Tells a memo never filled from one holding an empty wall list, whose key is empty as well.
  bool set = false;
  std::vector<double> key;
  std::vector<CornerEntry> entries;
};

std::mutex g_memo_mutex;
Memo g_memo;

// Six numbers per wall, so equal keys also mean equal wall counts and the stored entries can be
// read by position. A NaN never compares equal, so such a list is solved afresh each time.
std::vector<double> memo_key(const std::vector<WallGeom>& walls) {
  std::vector<double> key;
  key.reserve(walls.size() * 6);
  for (const WallGeom& w : walls) {
    for (double v : {w.p1.x, w.p1.y, w.p2.x, w.p2.y, w.thick, w.arc}) key.push_back(num::round_to(v, 1));
  }
  return key;
}

}  // namespace

namespace {

Bbox around(const Point& p, double r) { return {p.x - r, p.y - r, p.x + r, p.y + r}; }

void sort_unique(std::vector<int>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

const std::vector<int>& CornerRun::_near_ends(const Point& axis_pt, const Point& raw_pt, double r) const {
  _hits.clear();
  _axis_ends.query(around(axis_pt, r), _hits);
  _arc_ends.query(around(raw_pt, r), _hits);
  // Sorting restores list order, as in the full scan, and removing repeats matters because a wall
  // found by both its ends would otherwise be visited twice and counted as extra partners.
  sort_unique(_hits);
  return _hits;
}

const std::vector<int>& CornerRun::_near_bands(const Bbox& b) const {
  _hits.clear();
  _band_boxes.query(b, _hits);
  sort_unique(_hits);
  return _hits;
}

CornerRun::CornerRun(const std::vector<WallGeom>& walls, bool index) : walls(walls), _indexed(index) {
  _keys.reserve(walls.size());
  _arcs.reserve(walls.size());
  _axes.reserve(walls.size());
  for (const WallGeom& w : walls) {
    _keys.push_back(wall_key(w));
    _arcs.push_back(w.is_arc());
    _axes.push_back(wall_axis(w.p1, w.p2, w.thick));
    // Arc walls get an entry too, although run() skips them; corner_solve reads one for each wall
    // with at().
    res.try_emplace(wall_key(w));
  }
  bands.resize(walls.size());
  for (size_t i = 0; i < walls.size(); ++i) {
    if (_arcs[i]) continue;
    const WallGeom& w = walls[i];
    bands[i].poly = wall_strip(w.p1, w.p2, w.thick);
    bands[i].box = poly_bbox(bands[i].poly);
  }
  // One non-finite value in any wall turns the index off for the whole run, and run() then scans
  // all walls instead.
  for (size_t i = 0; i < walls.size() && _indexed; ++i) {
    const WallGeom& w = walls[i];
    for (double v : {w.p1.x, w.p1.y, w.p2.x, w.p2.y, w.thick, w.arc})
      if (!std::isfinite(v)) _indexed = false;
    if (!_arcs[i]) _tol_max = std::max(_tol_max, JOIN_TOL * w.thick);
  }
  if (!_indexed) return;
  for (size_t i = 0; i < walls.size(); ++i) {
    const int k = int(i);
    if (_arcs[i]) {
      _arc_ends.add_point(k, walls[i].p1);
      _arc_ends.add_point(k, walls[i].p2);
    } else {
      _axis_ends.add_point(k, _axes[i][0]);
      _axis_ends.add_point(k, _axes[i][1]);
      _band_boxes.add_box(k, bands[i].box);
    }
  }
}

void CornerRun::run() {
  std::vector<std::pair<const WallGeom*, int>> nb;
  const size_t count = walls.size();
  for (size_t wi = 0; wi < count; ++wi) {
    if (_arcs[wi]) continue;
    const WallGeom& w = walls[wi];
    const void* wk = _keys[wi];
    for (int tag = 0; tag < 2; ++tag) {
      const Point pt = _axes[wi][tag];
      const Point sk = tag == 0 ? w.p1 : w.p2;
      nb.clear();
      const auto visit = [&](size_t oi) {
        if (_keys[oi] == wk) return;
        const WallGeom& o = walls[oi];
        if (_arcs[oi]) {
          // Arc walls meet by their raw ends, at most once each.
          if (same(o.p1, sk)) nb.emplace_back(&o, 0);
          else if (same(o.p2, sk)) nb.emplace_back(&o, 1);
        } else {
          for (int otag = 0; otag < 2; ++otag) {
            if (same(_axes[oi][otag], pt)) nb.emplace_back(&o, otag);
          }
        }
      };
      if (_indexed) {
        // The radius equals the tolerance of same(), so the lookup cannot miss a match; visit
        // still makes the exact test.
        for (int oi : _near_ends(pt, sk, 1.0)) visit(size_t(oi));
      } else {
        for (size_t oi = 0; oi < count; ++oi) visit(oi);
      }
      if (nb.size() != 1) {
        if (const auto jn = _joint_near(w, tag, pt, sk, walls)) {
          // The end is stretched to the joint point only once _place has accepted the joint.
          if (_place(w, tag, *jn->o, jn->otag, jn->P)) _stretch(w, tag, jn->P);
        }
        continue;
      }
      const WallGeom& o = *nb[0].first;
      const int otag = nb[0].second;
      CornerEntry& entry = res[wk];
      if (o.is_arc()) {
        entry.ext[tag] = w.thick * 0.5;
        continue;
      }
      if (_place(w, tag, o, otag, pt)) continue;
      // Parallel walls meeting at their axis ends.
      if (tag == 1 && otag == 0) {
        // Only the wall arriving with its end is lengthened, by the partner's full thickness, say
        // 200; the one starting there matches neither branch. Walls meeting start to start or end
        // to end each take half the other's thickness.
        entry.ext[1] = o.thick;
      } else if (tag == otag) {
        entry.ext[tag] = o.thick * 0.5;
      }
    }
  }
}

bool CornerRun::same(const Point& a, const Point& b) {
  // Compared per coordinate: points 0.9 apart in both x and y match, though they lie about 1.27
  // apart.
  return std::abs(a.x - b.x) < 1.0 && std::abs(a.y - b.y) < 1.0;
}

Ring CornerRun::_end_strip(const WallGeom& w, int tag, const Point& P) {
  const Point u = w.dir();
  const Point a = wall_axis(w.p1, w.p2, w.thick)[tag];
  const double d = dot(P - a, u);
  Point s = w.p1, e = w.p2;
  if (tag == 0) s = w.p1 + u * d;
  else e = w.p2 + u * d;
  return wall_strip(s, e, w.thick);
}

bool CornerRun::_covered(const Point& pt, const std::vector<Cover>& covers) {
  for (const Cover& c : covers) {
    const Bbox& b = c.box;
    if (b.min_x <= pt.x && pt.x <= b.max_x && b.min_y <= pt.y && pt.y <= b.max_y &&
        pt_in_convex(c.poly, pt)) {
      return true;
    }
  }
  return false;
}

void CornerRun::_stretch(const WallGeom& w, int tag, const Point& P) {
  const Point a = wall_axis(w.p1, w.p2, w.thick)[tag];
  const double d = dot(P - a, w.dir());
  // The projection d runs along dir(), so a joint 50 mm before the start gives d = -50 and is
  // stored as +50, a lengthening.
  res[wall_key(w)].ext[tag] = tag == 0 ? -d : d;
}

bool CornerRun::_band_hit(const Point& pk, const WallGeom& ow) {
  const Point n = wall_out_normal(ow.p1, ow.p2);
  const Point u = ow.dir();
  const double across = dot(pk - ow.p1, n);
  // For a wall 200 thick the band reaches from -60 to 260 across, and from -160 to 160 past its
  // length along.
  if (!(-FACE_GAP <= across && across <= ow.thick + FACE_GAP)) return false;
  const double along = dot(pk - ow.p1, u);
  const double h = ow.thick * 0.5;
  const double L = ow.length();
  return -h - FACE_GAP <= along && along <= L + h + FACE_GAP;
}

CornerSolution _corner_solve(const std::vector<WallGeom>& walls) {
  CornerRun run(walls);
  run.run();
  return std::move(run.res);
}

CornerSolution corner_solve(const std::vector<WallGeom>& walls) {
  std::vector<double> key = memo_key(walls);
  std::vector<CornerEntry> entries;
  bool hit = false;
  {
    std::lock_guard lock(g_memo_mutex);
    if (g_memo.set && g_memo.key == key) {
      entries = g_memo.entries;
      hit = true;
    }
  }
  // The solve runs outside the lock, so two threads may both work on the same list; the later
  // store simply replaces the earlier one.
  if (!hit) {
    CornerSolution res = _corner_solve(walls);
    entries.reserve(walls.size());
    for (const WallGeom& w : walls) entries.push_back(res.at(wall_key(w)));
    std::lock_guard lock(g_memo_mutex);
    g_memo = Memo{true, std::move(key), entries};
  }
  CornerSolution out;
  out.reserve(walls.size());
  // Keys are rebuilt from the walls of this call, since a hit may come from a list held at other
  // addresses.
  for (size_t i = 0; i < walls.size(); ++i) out.insert_or_assign(wall_key(walls[i]), entries[i]);
  return out;
}

}  // namespace orvu::geom
