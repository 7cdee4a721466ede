// Preparing walls for room finding: arcs become chords, junctions become
// shared end points, all on copies.
//
// The repair runs on every rebuild of the rooms, so its searches use a grid
// of wall boxes instead of trying every pair. Each search still visits the
// candidates in list order and applies the exact tests to them, so it makes
// the same moves and cuts in the same order as a search over all pairs: the
// grid only leaves out pairs whose boxes are apart, which every test rejects.

#include "rooms/rooms.h"

#include "conn/slice.h"
#include "geom/intersect.h"
#include "geom/wall_corner.h"
#include "geom/wall_faces.h"
#include "models/records.h"
#include "rooms/prep_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace orvu::rooms {

namespace G = orvu::geom;
namespace M = orvu::models;
using G::Point;

std::pair<Point, Point> _midline(const M::Wall& w) {
  const auto m = orvu::conn::_midline(w);
  return {m[0], m[1]};
}

namespace {

// ---- wall-network primitives

std::optional<double> proj_mm(const M::Wall& w, const Point& pt) {
  if (w.is_arc()) return std::nullopt;
  const auto [a, b] = _midline(w);
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  if (l2 < 1e-9) return std::nullopt;
  return ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / l2 * std::sqrt(l2);
}

bool band_hit(const M::Wall& w, const Point& pt, double len) {
  if (w.is_arc()) return false;
  const Point n = G::wall_out_normal(w.p1(), w.p2());
  const double off = (pt.x - w.x1.value()) * n.x + (pt.y - w.y1.value()) * n.y;
  const double t = w.thick.value();
  if (off < -G::FACE_GAP || off > t + G::FACE_GAP) return false;
  const auto s = proj_mm(w, pt);
  if (!s) return false;
  return -t * 0.5 - G::FACE_GAP <= *s && *s <= len + t * 0.5 + G::FACE_GAP;
}

double sin_between(const M::Wall& b, const M::Wall& a) {
  const double ux = b.x2.value() - b.x1.value(), uy = b.y2.value() - b.y1.value();
  const double vx = a.x2.value() - a.x1.value(), vy = a.y2.value() - a.y1.value();
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (lu < 1e-9 || lv < 1e-9) return 0.0;
  return std::fabs(ux * vy - uy * vx) / (lu * lv);
}

void add_cut(std::vector<double>& cuts, double mm) {
  for (double c : cuts)
    if (std::fabs(c - mm) <= 1.5) return;
  cuts.push_back(mm);
}

// ---- a grid of boxes

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box box_of(std::initializer_list<Point> pts, double grow) {
  Box b{pts.begin()->x, pts.begin()->y, pts.begin()->x, pts.begin()->y};
  for (const Point& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  b.x0 -= grow;
  b.y0 -= grow;
  b.x1 += grow;
  b.y1 += grow;
  return b;
}

// Items by the cells their boxes cover. An item whose box is not finite, or
// covers too many cells, is a candidate of every query.
class BoxGrid {
 public:
  BoxGrid(double cell, std::size_t n) : cell_(cell), cells_of_(n), everywhere_(n, false) {}

  void put(int id, const Box& b) {
    remove(id);
    std::int64_t cx0, cy0, cx1, cy1;
    if (!span(b, cx0, cy0, cx1, cy1) || (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 4096) {
      everywhere_[static_cast<std::size_t>(id)] = true;
      wide_.push_back(id);
      return;
    }
    auto& mine = cells_of_[static_cast<std::size_t>(id)];
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
        const std::uint64_t k = key(cx, cy);
        grid_[k].push_back(id);
        mine.push_back(k);
      }
  }

  void remove(int id) {
    auto& mine = cells_of_[static_cast<std::size_t>(id)];
    for (std::uint64_t k : mine) {
      auto& v = grid_[k];
      v.erase(std::find(v.begin(), v.end(), id));
    }
    mine.clear();
    if (everywhere_[static_cast<std::size_t>(id)]) {
      everywhere_[static_cast<std::size_t>(id)] = false;
      wide_.erase(std::find(wide_.begin(), wide_.end(), id));
    }
  }

  // Adds the ids whose cells meet `b` to `out` (unsorted, possibly repeated).
  void query(const Box& b, std::vector<int>& out) const {
    out.insert(out.end(), wide_.begin(), wide_.end());
    std::int64_t cx0, cy0, cx1, cy1;
    if (!span(b, cx0, cy0, cx1, cy1) || (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 4096) {
      for (std::size_t i = 0; i < cells_of_.size(); ++i) out.push_back(static_cast<int>(i));
      return;
    }
    for (std::int64_t cx = cx0; cx <= cx1; ++cx)
      for (std::int64_t cy = cy0; cy <= cy1; ++cy)
        if (auto it = grid_.find(key(cx, cy)); it != grid_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  }

 private:
  bool span(const Box& b, std::int64_t& cx0, std::int64_t& cy0, std::int64_t& cx1, std::int64_t& cy1) const {
    if (!(std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))) return false;
    if (std::fabs(b.x0) > 1e15 || std::fabs(b.y0) > 1e15 || std::fabs(b.x1) > 1e15 || std::fabs(b.y1) > 1e15)
      return false;
    cx0 = static_cast<std::int64_t>(std::floor(b.x0 / cell_));
    cy0 = static_cast<std::int64_t>(std::floor(b.y0 / cell_));
    cx1 = static_cast<std::int64_t>(std::floor(b.x1 / cell_));
    cy1 = static_cast<std::int64_t>(std::floor(b.y1 / cell_));
    return true;
  }
  static std::uint64_t key(std::int64_t cx, std::int64_t cy) {
    return static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(cy);
  }
  double cell_;
  std::unordered_map<std::uint64_t, std::vector<int>> grid_;
  std::vector<std::vector<std::uint64_t>> cells_of_;
  std::vector<bool> everywhere_;
  std::vector<int> wide_;
};

// Sorted, without repeats.
void tidy(std::vector<int>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// A cell size near the typical wall length, so a wall covers few cells.
double cell_size(const PrepList& arr) {
  double total = 0.0;
  std::size_t n = 0;
  for (const auto& pw : arr) {
    const double l = pw.w->length();
    if (std::isfinite(l)) {
      total += l;
      ++n;
    }
  }
  const double mean = n ? total / static_cast<double>(n) : 1000.0;
  return std::clamp(mean, 200.0, 20000.0);
}

// ---- the repair steps on the working list

// Every wall end takes the first registered point within `touch` on both axes.
void snap_endpoints(PrepList& arr, double touch) {
  std::vector<Point> canon;
  std::unordered_map<std::uint64_t, std::vector<int>> grid;
  const double cell = std::max(touch, 1.0);
  auto cell_of = [&](double v) { return static_cast<std::int64_t>(std::floor(v / cell)); };
  auto key = [](std::int64_t cx, std::int64_t cy) {
    return static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(cy);
  };
  auto usable = [](const Point& p) { return std::fabs(p.x) < 1e15 && std::fabs(p.y) < 1e15; };
  auto canon_of = [&](const Point& pt) -> Point {
    int found = -1;
    if (usable(pt)) {
      for (std::int64_t cx = cell_of(pt.x - touch); cx <= cell_of(pt.x + touch); ++cx)
        for (std::int64_t cy = cell_of(pt.y - touch); cy <= cell_of(pt.y + touch); ++cy) {
          auto it = grid.find(key(cx, cy));
          if (it == grid.end()) continue;
          for (int i : it->second) {
            if (found >= 0 && i >= found) break;
            const Point& c = canon[static_cast<std::size_t>(i)];
            if (std::fabs(pt.x - c.x) <= touch && std::fabs(pt.y - c.y) <= touch) found = i;
          }
        }
    }
    if (found >= 0) return canon[static_cast<std::size_t>(found)];
    canon.push_back(pt);
    if (usable(pt)) grid[key(cell_of(pt.x), cell_of(pt.y))].push_back(static_cast<int>(canon.size() - 1));
    return pt;
  };
  for (auto& pw : arr) {
    const Point c1 = canon_of(pw.w->p1());
    const Point c2 = canon_of(pw.w->p2());
    pw.w->x1 = c1.x;
    pw.w->y1 = c1.y;
    pw.w->x2 = c2.x;
    pw.w->y2 = c2.y;
  }
}

// The box that holds a straight wall's face band.
Box band_box(const M::Wall& w) {
  const Point n = G::wall_out_normal(w.p1(), w.p2());
  const double t = w.thick.value();
  return box_of({w.p1(), w.p2(), w.p1() + n * t, w.p2() + n * t}, G::FACE_GAP + t * 0.5 + 1.0);
}

// Wall ends brought onto the crossing of their centre line with the centre
// line of the wall they stop against (or poke into).
void end_to_face(PrepList& arr, double touch) {
  const std::size_t n = arr.size();
  auto can_take_part = [&](std::size_t i) {
    const M::Wall& w = *arr[i].w;
    return !w.is_arc() && w.length() >= 1.0 && !arr[i].sub_arc;
  };
  BoxGrid grid(cell_size(arr), n);
  for (std::size_t i = 0; i < n; ++i)
    if (can_take_part(i)) grid.put(static_cast<int>(i), band_box(*arr[i].w));

  for (int round = 0; round < 8; ++round) {
    bool moved = false;
    for (std::size_t bi = 0; bi < n; ++bi) {
      if (!can_take_part(bi)) continue;
      M::Wall& b = *arr[bi].w;
      const Point nb = G::wall_out_normal(b.p1(), b.p2());
      const double hb = b.thick.value() * 0.5;
      const Point mb1 = _midline(b).first;

      // Walls whose bands may hold an end of b (or its opposite-face point).
      std::vector<int> cands;
      auto gather = [&]() {
        cands.clear();
        for (const Point& p : {b.p1(), b.p2()}) {
          const Point q = p + nb * b.thick.value();
          grid.query(box_of({p, q}, 0.0), cands);
        }
        tidy(cands);
      };
      gather();
      bool b_moved = false;
      for (std::size_t ci = 0; ci < cands.size(); ++ci) {
        const auto ai = static_cast<std::size_t>(cands[ci]);
        if (ai == bi || !can_take_part(ai)) continue;
        const M::Wall& a = *arr[ai].w;
        const double sin_ab = sin_between(b, a);
        if (sin_ab < 0.05) continue;
        const Point ma1 = _midline(a).first;
        const double la = a.length();
        bool moved_here = false;
        for (int end = 0; end < 2; ++end) {
          const Point p = end == 0 ? b.p1() : b.p2();
          const Point q = p + nb * b.thick.value();
          if (!band_hit(a, p, la) && !band_hit(a, q, la)) continue;
          const Point pm = p + nb * hb;
          const auto x = G::line_isect(mb1, b.dir(), ma1, a.dir());
          if (!x) continue;
          const auto t = proj_mm(a, *x);
          const double ha = a.thick.value() * 0.5;
          if (!t || *t < -ha - touch || *t > la + ha + touch) continue;
          const double d = G::dist(pm, *x);
          if (d <= touch) continue;
          if (d > a.thick.value() / std::max(sin_ab, 0.05) + G::FACE_GAP) continue;
          const Point np = *x - nb * hb;
          const auto s = proj_mm(b, *x);
          if (!s) continue;
          const double blen = b.length();
          const double ext = end == 1 ? *s - blen : -*s;
          if (ext < -0.5 * blen) continue;
          if (blen + ext < 60.0) continue;
          if (end == 0) {
            b.x1 = np.x;
            b.y1 = np.y;
          } else {
            b.x2 = np.x;
            b.y2 = np.y;
          }
          moved = b_moved = moved_here = true;
        }
        if (moved_here) {
          // The ends moved: look again for walls later in the list.
          const int done = cands[ci];
          gather();
          cands.erase(cands.begin(), std::upper_bound(cands.begin(), cands.end(), done));
          ci = static_cast<std::size_t>(-1);
        }
      }
      if (b_moved) grid.put(static_cast<int>(bi), band_box(b));
    }
    if (!moved) break;
  }
}

}  // namespace

PrepList _expand_arcs(const PrepList& walls, int segs) {
  PrepList out;
  out.reserve(walls.size());
  for (const auto& pw : walls) {
    if (!pw.w->is_arc()) {
      out.push_back(pw);
      continue;
    }
    const auto pts = pw.w->sample(segs);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      auto c = std::make_shared<M::Wall>();
      c->x1 = pts[i].x;
      c->y1 = pts[i].y;
      c->x2 = pts[i + 1].x;
      c->y2 = pts[i + 1].y;
      c->uid = pw.w->uid;
      c->thick = 0.0;
      c->height = pw.w->height;
      c->mat = pw.w->mat;
      out.push_back({std::move(c), pw.ring, true});
    }
  }
  return out;
}

PrepList _with_t_nodes(const PrepList& walls, double touch) {
  if (walls.size() < 2) return walls;
  PrepList arr, aside;
  for (const auto& pw : walls) {
    auto c = std::make_shared<M::Wall>(*pw.w);
    for (auto& o : c->openings) o = std::make_shared<M::Opening>(*o);
    PrepWall copy{std::move(c), pw.ring, pw.sub_arc};
    (!copy.w->is_arc() && copy.w->length() >= 1.0 ? arr : aside).push_back(std::move(copy));
  }
  if (arr.size() < 2) {
    // Every copy, in input order.
    PrepList all;
    std::size_t ia = 0, is = 0;
    for (const auto& pw : walls) {
      const bool straight = !pw.w->is_arc() && pw.w->length() >= 1.0;
      all.push_back(straight ? arr[ia++] : aside[is++]);
    }
    return all;
  }
  const std::size_t budget = 8 * arr.size() + 200;

  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::array<double, 4>> before;
    before.reserve(arr.size());
    for (const auto& pw : arr) before.push_back({pw.w->x1.value(), pw.w->y1.value(), pw.w->x2.value(), pw.w->y2.value()});

    snap_endpoints(arr, touch);
    end_to_face(arr, touch);

    const std::size_t n = arr.size();
    std::vector<std::pair<Point, Point>> mids(n);
    std::vector<Box> boxes(n);
    BoxGrid grid(cell_size(arr), n);
    for (std::size_t i = 0; i < n; ++i) {
      mids[i] = _midline(*arr[i].w);
      boxes[i] = box_of({mids[i].first, mids[i].second}, touch);
      grid.put(static_cast<int>(i), boxes[i]);
    }
    auto apart = [](const std::pair<Point, Point>& m, const Box& bx) {
      return std::max(m.first.x, m.second.x) < bx.x0 || std::min(m.first.x, m.second.x) > bx.x1 ||
             std::max(m.first.y, m.second.y) < bx.y0 || std::min(m.first.y, m.second.y) > bx.y1;
    };

    // Contacts: an end of one wall on another wall.
    std::vector<std::vector<double>> cuts(n);
    bool any_cut = false;
    std::vector<int> cands;
    for (std::size_t i = 0; i < n; ++i) {
      cands.clear();
      grid.query(boxes[i], cands);
      tidy(cands);
      for (int jj : cands) {
        const auto j = static_cast<std::size_t>(jj);
        if (j == i || apart(mids[j], boxes[i])) continue;
        for (const Point& p : {mids[j].first, mids[j].second})
          if (auto t = orvu::conn::_point_param(*arr[i].w, p, touch)) {
            add_cut(cuts[i], *t);
            any_cut = true;
          }
      }
    }
    // Crossings away from the ends of both walls.
    auto crossable = [&](std::size_t i) { return !arr[i].w->is_arc() && arr[i].w->length() >= 1.0; };
    for (std::size_t i = 0; i < n; ++i) {
      if (!crossable(i)) continue;
      const auto& [a1, a2] = mids[i];
      const Box abox = box_of({a1, a2}, 0.0);
      cands.clear();
      grid.query(abox, cands);
      tidy(cands);
      const double la = arr[i].w->length();
      for (int jj : cands) {
        const auto j = static_cast<std::size_t>(jj);
        if (j <= i || !crossable(j) || apart(mids[j], abox)) continue;
        const auto& [b1, b2] = mids[j];
        const auto x = G::segs_intersect(a1, a2, b1, b2);
        if (!x) continue;
        const auto ta = proj_mm(*arr[i].w, *x);
        const auto tb = proj_mm(*arr[j].w, *x);
        if (!ta || !tb) continue;
        const double lb = arr[j].w->length();
        if (!(0.02 * la < *ta && *ta < 0.98 * la && 0.02 * lb < *tb && *tb < 0.98 * lb)) continue;
        add_cut(cuts[i], *ta);
        add_cut(cuts[j], *tb);
        any_cut = true;
      }
    }

    if (any_cut) {
      PrepList next;
      next.reserve(arr.size() * 2);
      for (std::size_t i = 0; i < n; ++i) {
        if (cuts[i].empty()) {
          next.push_back(arr[i]);
          continue;
        }
        // Pieces keep the uid and the marks of the wall they are cut from.
        const std::string uid = arr[i].w->uid;
        auto pieces = orvu::conn::_slice(arr[i].w, cuts[i], [&uid](const std::string&) { return uid; });
        for (auto& pc : pieces) next.push_back({std::move(pc), arr[i].ring, arr[i].sub_arc});
      }
      arr = std::move(next);
    }
    snap_endpoints(arr, touch);
    if (arr.size() > budget) break;
    if (!any_cut && arr.size() == before.size()) {
      bool same = true;
      for (std::size_t i = 0; i < arr.size() && same; ++i) {
        const auto& w = *arr[i].w;
        same = before[i] == std::array<double, 4>{w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value()};
      }
      if (same) break;
    }
  }
  arr.insert(arr.end(), aside.begin(), aside.end());
  return arr;
}

std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings) {
  PrepList all;
  all.reserve(walls.size() + rings.size());
  for (const auto& w : walls) all.push_back({w, false, false});
  for (const auto& w : rings) all.push_back({w, true, false});
  return _faces_of(_with_t_nodes(_expand_arcs(all)));
}

}  // namespace orvu::rooms
