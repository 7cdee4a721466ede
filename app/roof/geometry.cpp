/*
 * Gathers the covered rooms of one storey, unites their outlines, splits the result into volumes,
 * builds a part for each volume and merges the parts into a fresh record. Parts and courtyards are
 * cached under a text key that is computed before the union, so a hit skips union, split and
 * building alike. The merge runs on a hit too, because the room lists and the design notes belong
 * to the current call. One mutex guards the map and its age queue; it is free while parts are
 * built, so two threads may build the same key at once.
 */
#include "roof/geometry.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/rooms_kinds.h"
#include "data/roofs.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "roof/build_part.h"
#include "roof/consts.h"
#include "roof/design.h"
#include "roof/params.h"
#include "roof/part_params.h"
#include "roof/volumes.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::roof {

namespace {

constexpr char NO_STYLE[] = "还没选屋顶款式（右栏「方案」→ 屋顶）";
constexpr char NO_ROOMS[] =
    "这一层没有要盖顶的房间（露台/阳台/天井/院子按用途不盖顶；想全盖可在屋顶面板里勾回）。**亭子/敞廊**这类没有墙的：先用"
    "「结构 → ④ 层间圈梁」沿柱围一圈（圈梁围起来的区域也算房间，屋面就盖在圈梁顶上）";
constexpr char NO_PARTS[] = "屋面算不出来（试试减小出挑，或看看墙有没有围合）";

// What the covered outlines gave: the built parts and the courtyards.
struct Built {
  // Shared by pointer with each merged record made from this entry, so a part must not change once
  // it is stored.
  std::vector<RoofRecordPtr> parts;
  std::vector<Ring> holes;
};

// Built roofs by signature (_C) and the signatures oldest first (_CQ).
std::mutex cache_mutex;
std::map<std::string, Built> _C;
std::deque<std::string> _CQ;

// One field of the key: a rounded number (a value that is no number fails).
std::string rounded(const Value& v, int n) {
  const std::optional<double> x = num::to_float(v);
  if (!x) throw ValueError("屋顶参数不是数字");
  // Adding 0.0 turns a negative zero into plain zero: -0.04 at one decimal rounds to -0.0 and must
  // give the same text as 0.
  return num::repr(num::round_to(*x, n) + 0.0);
}

std::string flag(const Value& p, const char* key, bool absent) {
  const Value& v = get(p, key);
  // Only a key missing from the map takes `absent`; a key stored as null goes through truthy like
  // other values.
  return (v.is_null() && !(p.is_object() && p.contains(key)) ? absent : truthy(v)) ? "1" : "0";
}

std::string whole(const Value& v, std::int64_t absent) {
  if (v.is_null()) return std::to_string(absent);
  // Falsy values end here as "0", so they never reach the conversion that may throw.
  if (!truthy(v)) return "0";
  const std::optional<std::int64_t> i = num::to_int(v);
  if (!i) throw ValueError("屋顶参数不是整数");
  return std::to_string(*i);
}

// A map's pairs sorted by key, in one text.
std::string sorted_pairs(const Value& m) {
  if (!m.is_object()) return "{}";
  std::vector<std::pair<std::string, std::string>> kv;
  for (const auto& [k, v] : m.items()) kv.emplace_back(k, v.dump());
  // Sorted, so that two maps with the same entries in a different order give the same text.
  std::sort(kv.begin(), kv.end());
  Value out = Value::array();
  for (auto& [k, v] : kv) out.push_back(Value{k, v});
  return out.dump();
}

}  // namespace

// The rounding here decides which inputs share a cached part: pitches 30.0001 and 30.0004 both
// become 30 and hit one entry. A parameter that starts to influence the parts must be added here,
// or a stale entry is returned after it changes.
std::string _sig_of(int idx, const Value& p, const Value& raw, const std::vector<Ring>& outlines, double z_wall) {
  std::vector<std::string> f;
  f.push_back(std::to_string(idx));
  f.push_back(get(p, "style").dump());
  f.push_back(rounded(get(p, "pitch"), 3));
  f.push_back(rounded(get(p, "eave"), 1));
  const Value& ee = get(p, "eave_end");
  f.push_back(ee.is_null() ? "none" : rounded(ee, 6));
  f.push_back(rounded(get(p, "t"), 1));
  f.push_back(get(p, "mat_key").dump());
  f.push_back(rounded(get(p, "profile"), 3));
  f.push_back(rounded(get(p, "flare"), 1));
  f.push_back(rounded(get(p, "flare_len"), 1));
  f.push_back(rounded(get(p, "s_len"), 2));
  // The "t" prefix keeps a stored text "none" apart from a null, as "tnone" against "none".
  f.push_back(get(p, "ridge_dir").is_null() ? "none" : "t" + text_form(get(p, "ridge_dir")));
  f.push_back(get(p, "mansard").is_null() ? "none" : "t" + text_form(get(p, "mansard")));
  f.push_back(whole(get(p, "dormer"), 0));
  f.push_back(rounded(get(p, "parapet"), 1));
  for (const char* k : {"line", "show_mem", "structure", "gable", "wall_gable"}) f.push_back(flag(p, k, false));
  f.push_back(flag(p, "tile", true));
  f.push_back(whole(get(p, "tile_grade"), 1));
  f.push_back(flag(p, "auto", true));
  f.push_back(flag(p, "avoid", true));
  std::string parts = "[";
  const Value& ps = get(p, "parts");
  if (ps.is_array())
    for (const Value& e : ps) parts += sorted_pairs(e) + ",";
  f.push_back(parts + "]");
  std::string mem;
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) mem += sorted_pairs(get(p, k)) + ",";
  f.push_back(mem);
  // The covered outlines exactly as the union and the split read them: their
  // bits, each outline closed by its point count.
  std::string pts;
  for (const Ring& r : outlines) {
    for (const Point& q : r) {
      // Equal coordinates must give equal bytes, so negative zero is normalised here as well. A
      // rectangle adds 64 bytes and then ";4;".
      const double xy[2] = {q.x + 0.0, q.y + 0.0};
      pts.append(reinterpret_cast<const char*>(xy), sizeof xy);
    }
    pts += ";" + std::to_string(r.size()) + ";";
  }
  f.push_back(pts);
  f.push_back(num::repr(num::round_to(z_wall, 1) + 0.0));
  // Which catalogue keys the user stored: they hold every wing to the stored value.
  std::vector<std::string> stored;
  if (raw.is_object())
    for (const auto& [k, v] : raw.items())
      if (D::ROOF_DEF().contains(k)) stored.push_back(k);
  // The order in which the user stored the keys must not change the signature.
  std::sort(stored.begin(), stored.end());
  std::string sk;
  for (const std::string& k : stored) sk += k + ",";
  f.push_back(sk);
  std::string key;
  for (const std::string& s : f) key += s + '\x1f';
  return key;
}

RoofRecordPtr _merge_parts(int i, const Value& p, const std::vector<RoofRecordPtr>& parts,
                           std::vector<RoomPtr> covers, std::vector<RoomPtr> skipped, std::vector<Ring> holes) {
  // Starts as a copy of the first part, so a field not assigned below keeps that part's value.
  auto r = std::make_shared<RoofRecord>(*parts.front());
  r->idx = i;
  r->p = p;
  r->parts = parts;
  // Must come before the moves below, which empty `covers` and `skipped`.
  r->design = _design(parts, covers.size(), skipped);
  r->covers = std::move(covers);
  r->skipped = std::move(skipped);
  r->holes = std::move(holes);
  r->z_wall = parts.front()->z_wall;
  r->ridge_z = parts.front()->ridge_z;
  for (const RoofRecordPtr& part : parts) {
    r->z_wall = num::py_min(r->z_wall, part->z_wall);
    r->ridge_z = num::py_max(r->ridge_z, part->ridge_z);
  }
  // The copy already holds the first part's valleys and members; without clearing, the loop below
  // would add them twice.
  r->valleys.clear();
  r->members.clear();
  // Creates the four lists even when empty. The loop below appends to these alone and passes over
  // other kinds.
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) r->members[k];
  for (const RoofRecordPtr& part : parts) {
    r->valleys.insert(r->valleys.end(), part->valleys.begin(), part->valleys.end());
    for (const auto& [k, list] : part->members) {
      auto at = r->members.find(k);
      if (at != r->members.end()) at->second.insert(at->second.end(), list.begin(), list.end());
    }
  }
  return r;
}

RoofRecordPtr geometry(M::Project& project, const std::optional<Value>& idx) {
  const Value p = params(project);
  if (!truthy(get(p, "kind"))) return roof_failure(NO_STYLE);
  int i = 0;
  if (!idx || idx->is_null()) {
    i = roof_floor(project);
  } else {
    const std::optional<std::int64_t> n = num::to_int(*idx);
    if (!n) throw ValueError("楼层序号不是整数");
    // With three storeys 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
    // for a project without floors, since clamp needs ordered bounds.
    i = static_cast<int>(std::clamp<std::int64_t>(*n, 0, std::max(0, project.floor_count() - 1)));
  }
  std::vector<RoomPtr> rooms;
  try {
    rooms = project.rooms_for(Value(i));
  } catch (const std::exception&) {
    // A failed room lookup counts as a storey without rooms and ends in the NO_ROOMS record.
    rooms.clear();
  }
  const Value raw = project.roof.is_object() ? project.roof : Value::object();

  std::vector<RoomPtr> covers, skipped;
  std::vector<Ring> outlines;
  for (const RoomPtr& r : rooms) {
    if (!r) continue;
    if (is_cover_room(*r, p)) {
      covers.push_back(r);
      outlines.push_back(!r->outer.empty() ? r->outer : r->polygon);
    } else if (D::is_indoor_room(*r)) {
      skipped.push_back(r);
    }
  }
  if (std::none_of(outlines.begin(), outlines.end(), [](const Ring& r) { return r.size() >= 3; }))
    return roof_failure(NO_ROOMS);
  // Looked up before the union and the split, which cost the most after the
  // parts themselves: a repaint of an unchanged plan does neither again.
  const double z_wall = _wall_top(project, i);
  const std::string key = _sig_of(i, p, raw, outlines, z_wall);

  Built built;
  bool hit = false;
  {
    std::lock_guard lock(cache_mutex);
    auto at = _C.find(key);
    // Copied under the lock, so an eviction by another thread cannot pull the entry away.
    if (at != _C.end()) built = at->second, hit = true;
  }
  if (!hit) {
    const std::vector<Ring> uni = _union_polys(outlines);
    if (uni.empty()) return roof_failure(NO_ROOMS);
    std::vector<Ring> outer;
    for (std::size_t a = 0; a < uni.size(); ++a) {
      const double area = _area(uni[a]);
      bool hole = false;
      // A ring is a court when its first point lies in a strictly larger ring; of two equal rings
      // neither can be the other's court.
      for (std::size_t b = 0; b < uni.size() && !hole; ++b)
        hole = b != a && _area(uni[b]) > area && G::point_in_poly(uni[a].front(), uni[b]);
      (hole ? built.holes : outer).push_back(uni[a]);
    }
    const std::vector<RoofVolume> vols = _vol_bases(outer.empty() ? uni : outer, p);
    for (std::size_t k = 0; k < vols.size(); ++k) {
      const auto& [base, meta] = vols[k];
      const Value q = _part_params(p, raw, meta, static_cast<int>(k));
      const Value& dv = get(meta, "drop");
      // A lowered wing starts below the storey's wall top: 3000 with a drop of 300 builds at 2700.
      const double drop = truthy(dv) ? num::float_or(dv, 0.0) : 0.0;
      std::vector<Ring> courts;
      for (const Ring& h : built.holes)
        if (G::point_in_poly(h.front(), base)) courts.push_back(h);
      RoofRecordPtr part = _build(i, q, base, z_wall - drop, courts);
      if (!part->ok) continue;
      auto done = std::make_shared<RoofRecord>(*part);
      done->meta = meta;
      // The volume's index, not the part's position: if volume 1 of three fails, the parts carry 0
      // and 2.
      done->part_k = static_cast<int>(k);
      built.parts.push_back(std::move(done));
    }
    // Failures leave before the insertion, so the next call tries again.
    if (built.parts.empty()) return roof_failure(NO_PARTS);
    std::lock_guard lock(cache_mutex);
    // Queued only when the map took the key, so both hold the same keys even if another thread
    // stored it first. A hit does not move a key, so eviction goes by age of insertion.
    if (_C.emplace(key, built).second) _CQ.push_back(key);
    while (_CQ.size() > std::size_t(CACHE_MAX)) {
      _C.erase(_CQ.front());
      _CQ.pop_front();
    }
  }
  return _merge_parts(i, p, built.parts, std::move(covers), std::move(skipped), std::move(built.holes));
}

std::vector<std::string> _cache_keys() {
  std::lock_guard lock(cache_mutex);
  return {_CQ.begin(), _CQ.end()};
}

}  // namespace orvu::roof
