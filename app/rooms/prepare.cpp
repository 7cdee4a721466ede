// Preparing walls for room finding: arcs become chords, junctions become
// shared end points, all on copies.

#include "rooms/rooms.h"

#include "conn/cuts.h"
#include "conn/ends_onto_faces.h"
#include "conn/slice.h"
#include "conn/snap.h"
#include "conn/tnodes.h"
#include "models/records.h"

#include <array>
#include <cmath>
#include <unordered_set>

namespace orvu::rooms {

namespace M = orvu::models;
namespace {

namespace C = orvu::conn;

// Straight walls of 1 mm or more whose numbers are finite take part in the
// repair, as in the wall network's own repair.
bool repairable(const M::Wall& w) { return C::wall_is_finite(w) && !w.is_arc() && w.length() >= 1.0; }

M::WallList records_of(const PrepList& arr) {
  M::WallList out;
  out.reserve(arr.size());
  for (const auto& pw : arr) out.push_back(pw.w);
  return out;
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

struct PrepMemo {};

PrepList _with_t_nodes(const PrepList& walls, double touch, std::shared_ptr<PrepMemo>& memo) {
  (void)memo;
  return _with_t_nodes(walls, touch);
}

PrepList _with_t_nodes(const PrepList& walls, double touch) {
  if (walls.size() < 2) return walls;
  PrepList arr, aside;
  for (const auto& pw : walls) {
    auto c = std::make_shared<M::Wall>(*pw.w);
    for (auto& o : c->openings) o = std::make_shared<M::Opening>(*o);
    PrepWall copy{std::move(c), pw.ring, pw.sub_arc};
    (repairable(*copy.w) ? arr : aside).push_back(std::move(copy));
  }
  if (arr.size() < 2) {
    // Every copy, in input order.
    PrepList all;
    std::size_t ia = 0, is = 0;
    for (const auto& pw : walls) {
      all.push_back(repairable(*pw.w) ? arr[ia++] : aside[is++]);
    }
    return all;
  }
  const std::size_t budget = 8 * arr.size() + 200;

  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::array<double, 4>> before;
    before.reserve(arr.size());
    for (const auto& pw : arr) before.push_back({pw.w->x1.value(), pw.w->y1.value(), pw.w->x2.value(), pw.w->y2.value()});

    // Both steps keep the records and their order, so the marks stay in line.
    std::unordered_set<const M::Wall*> chords;
    for (const auto& pw : arr)
      if (pw.sub_arc) chords.insert(pw.w.get());
    C::_snap_endpoints(records_of(arr), touch);
    C::_end_to_face(records_of(arr), touch, [&chords](const M::Wall& w) { return chords.count(&w) > 0; });

    // T and X junctions, found as the repair driver finds them.
    const C::CutMap cuts = C::_find_cuts(records_of(arr), touch);
    const bool any_cut = !cuts.empty();

    if (any_cut) {
      PrepList next;
      next.reserve(arr.size() * 2);
      for (std::size_t i = 0; i < arr.size(); ++i) {
        auto ci = cuts.find(i);
        if (ci == cuts.end() || ci->second.empty()) {
          next.push_back(arr[i]);
          continue;
        }
        // Pieces keep the uid and the marks of the wall they are cut from.
        const std::string uid = arr[i].w->uid;
        auto pieces = C::_slice(arr[i].w, ci->second, [&uid](const std::string&) { return uid; });
        for (auto& pc : pieces) next.push_back({std::move(pc), arr[i].ring, arr[i].sub_arc});
      }
      arr = std::move(next);
    }
    C::_snap_endpoints(records_of(arr), touch);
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

std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings, FindMemo& memo) {
  PrepList all;
  all.reserve(walls.size() + rings.size());
  for (const auto& w : walls) all.push_back({w, false, false});
  for (const auto& w : rings) all.push_back({w, true, false});
  return _faces_of(_with_t_nodes(_expand_arcs(all), 1.0, memo.prep), memo.faces);
}

}  // namespace orvu::rooms
