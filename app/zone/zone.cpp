// The analysis entry, applying a result, the summary notes and the report.

#include "zone/zone.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/record.h"
#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "models/model_base.h"
#include "models/project.h"
#include "models/room.h"
#include "zone/analysis.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace orvu::zone {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

// Built once, on the first call, and handed out by reference; the static keeps it alive, so
// callers may hold on to that reference.
const std::vector<std::string>& ZONE_TYPES() {
  static const std::vector<std::string> t = {"客餐厅", "客厅", "餐厅", "主卧", "次卧", "儿童房", "书房", "厨房",
                                             "卫生间", "阳台", "玄关", "衣帽间", "储物间", "过道", "其他"};
  return t;
}

namespace {

Value pt_value(const G::Point& p) { return Value::array({p.x, p.y}); }

Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& s : v) a.push_back(s);
  return a;
}

// The keys ext, free and dir are written only when they carry something, so a reader has to take a
// missing key as unset.
Value entry_value(const OpEntry& e) {
  Value d = Value::object();
  d["wall"] = e.wall;
  d["uid"] = e.uid;
  d["kind"] = e.kind;
  d["width"] = e.width;
  d["bottom"] = e.bottom;
  d["part"] = e.part;
  d["pt"] = pt_value(e.pt);
  d["slide"] = e.slide;
  if (e.ext) d["ext"] = *e.ext;
  if (e.free) d["free"] = true;
  if (!e.dir.empty()) d["dir"] = e.dir;
  return d;
}

Value entries(const std::vector<OpEntry>& v) {
  Value a = Value::array();
  for (const auto& e : v) a.push_back(entry_value(e));
  return a;
}

// Not every field goes out: fixture and outline stay internal, so a change in either shows only
// through the assignment or the notes.
Value feat_value(const RoomFeatures& f) {
  Value d = Value::object();
  d["key"] = f.key;
  d["uid"] = f.uid;
  d["name"] = f.name;
  d["area"] = f.area;
  Value poly = Value::array();
  for (const auto& p : f.poly) poly.push_back(pt_value(p));
  d["poly"] = std::move(poly);
  d["center"] = pt_value(f.center);
  d["bbox"] = Value::array({f.bbox.min_x, f.bbox.min_y, f.bbox.max_x, f.bbox.max_y});
  d["w"] = f.w;
  d["h"] = f.h;
  d["short"] = f.short_side;
  d["aspect"] = f.aspect;
  d["walls"] = texts(f.walls);
  d["n_ext_walls"] = f.n_ext_walls;
  d["windows"] = entries(f.windows);
  d["doors"] = entries(f.doors);
  d["ext_doors"] = entries(f.ext_doors);
  d["adj"] = texts(f.adj.keys);
  d["links"] = texts(f.links.keys);
  d["ext_win"] = f.ext_win;
  d["win_max"] = f.win_max;
  d["south_win"] = f.south_win;
  d["north_win"] = f.north_win;
  d["win_dirs"] = texts(f.win_dirs);
  d["door_max"] = f.door_max;
  d["wide_open"] = f.wide_open;
  // The key is present even without a distance: null means no walk from the entrance reached the
  // room, while 0 is the entrance room itself.
  d["dist_entry"] = f.dist_entry ? Value(*f.dist_entry) : Value(nullptr);
  d["facts"] = texts(f.facts);
  d["deg"] = f.deg;
  d["door_deg"] = f.door_deg;
  return d;
}

// The overload for lists that are no longer needed: each string is moved into the array, so the
// caller's list must not be read afterwards.
Value texts(std::vector<std::string>&& v) {
  Value a = Value::array();
  auto& arr = a.get_ref<Value::array_t&>();
  arr.reserve(v.size());
  for (auto& s : v) arr.emplace_back(std::move(s));
  return a;
}

// Consumes the map: names, reasons and keys are moved out, so a caller that still needs its
// assignment has to pass a copy, as analyze does.
Value assign_value(AssignMap&& m) {
  // The keys are unique: appended straight, without the ordered map's scan per key.
  Value out = Value::object();
  auto& vec = members(out);
  vec.reserve(m.items.size());
  for (auto& [k, a] : m.items) {
    Value d = Value::object();
    auto& rec = members(d);
    rec.reserve(4);
    rec.emplace_back("type", std::move(a.type));
    rec.emplace_back("name", std::move(a.name));
    rec.emplace_back("why", texts(std::move(a.why)));
    rec.emplace_back("facts", texts(std::move(a.facts)));
    vec.emplace_back(std::move(k), std::move(d));
  }
  return out;
}

// Anything but a string reads as empty text, so callers need only the one test for empty.
std::string text_at(const Value& rec, const char* key) {
  const Value& v = get(rec, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// Number of characters (code points) of a UTF-8 text.
std::size_t chars(const std::string& s) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so only the first byte of each
  // character counts: 客厅 is six bytes and gives 2.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

namespace {

// A bath fixture outweighs a bed, a bed a kitchen run, in a room holding several.
int fixture_rank(const std::string& use) { return use == "卫生间" ? 3 : use == "卧室" ? 2 : use == "厨房" ? 1 : 0; }

// Per record: its walk from the entrance room through door links (else shared
// walls), as _bfs counts it; none when unreached or without an entrance.
std::vector<std::optional<int>> entry_steps(const FeatMap& fb, const Feats& feats,
                                            const std::optional<EntranceRecord>& entry) {
  std::vector<std::optional<int>> out(feats.size());
  // Every slot is still empty here, which callers read as "not reached".
  if (!entry || entry->key.empty()) return out;
  if (fb.size() != feats.size()) {
    // A key shared by two rooms: by key, as the walk answers.
    const std::map<std::string, int> dist = _bfs(fb, entry->key);
    for (std::size_t i = 0; i < feats.size(); ++i)
      if (auto it = dist.find(feats[i]->key); it != dist.end()) out[i] = it->second;
    return out;
  }
  // Every key once: the same breadth-first walk by record.
  std::unordered_map<const RoomFeatures*, int> steps;
  steps.reserve(feats.size());
  const RoomFeatures* src = fb.find(entry->key);
  if (!src) return out;
  // The queue is a vector walked by index because push_back may move its storage in mid-loop; an
  // iterator would not survive that.
  std::vector<const RoomFeatures*> queue{src};
  steps.emplace(src, 0);
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const RoomFeatures* f = queue[q];
    const int d = steps.at(f) + 1;
    // The choice is made per room: one with any door link is left through its links only, and
    // shared walls serve just the rooms that have no link at all.
    const KeySet& nb = !f->links.empty() ? f->links : f->adj;
    // emplace succeeds only on the first visit, so a room is queued once and keeps its shortest
    // count. With links A-B, A-C and B-C, C gets 1 from A and the later 2 through B is dropped.
    // Keys without a record are passed over.
    for (const std::string& v : nb.keys)
      if (const RoomFeatures* g = fb.find(v); g && steps.emplace(g, d).second) queue.push_back(g);
  }
  // The lookup goes by record address, so it answers only while the map and the list hold the same
  // objects. That is why _analyze puts every copy it makes into both.
  for (std::size_t i = 0; i < feats.size(); ++i)
    if (auto it = steps.find(feats[i].get()); it != steps.end()) out[i] = it->second;
  return out;
}

}  // namespace

// Reads what earlier steps left behind: the names come from the finished assignment and the
// walking line needs dist_entry already set on the records.
std::vector<std::string> _notes(const Feats& feats, const std::optional<EntranceRecord>& entry,
                                const AssignMap& assign, bool has_open) {
  if (feats.empty()) return {"没有识别到闭合的房间：先把墙画/识别出来（墙要围成闭合环）。"};
  // A room without an assigned name is shown by its key, so no list in the notes has a blank item.
  auto label = [&](const RoomFeatures& f) {
    const ZoneAssignment* a = assign.find(f.key);
    return a && !a->name.empty() ? a->name : f.key;
  };
  std::vector<std::string> out;
  double total = 0.0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < feats.size(); ++i) {
    const RoomFeatures& f = *feats[i];
    total += f.area;
    // The outline on the walls' centre lines, as a plan is measured (not the clear insides).
    const G::Bbox& b = f.outline ? *f.outline : f.bbox;
    // The first room seeds the box. Starting from the zeros would stretch it to the origin: a plan
    // lying between x = 5000 and x = 9000 would measure 9 m wide and not 4 m.
    if (i == 0) {
      x0 = b.min_x, y0 = b.min_y, x1 = b.max_x, y1 = b.max_y;
    } else {
      x0 = num::py_min(x0, b.min_x), y0 = num::py_min(y0, b.min_y);
      x1 = num::py_max(x1, b.max_x), y1 = num::py_max(y1, b.max_y);
    }
  }
  // Coordinates are millimetres, hence the division: a span of 9600 becomes 9.6 m.
  out.push_back("套内：" + std::to_string(feats.size()) + " 个房间，合计 " + f1(total) + "㎡；外轮廓约 " +
                f1((x1 - x0) / 1000.0) + " × " + f1((y1 - y0) / 1000.0) + " m");
  // An entrance whose room has no assigned name is still reported, with ？ in its place. An empty
  // wall marks a door that stands free of any wall.
  if (entry) {
    const ZoneAssignment* a = assign.find(entry->key);
    const std::string nm = a && !a->name.empty() ? a->name : "？";
    out.push_back("入户：位于「" + nm + "」" + entry->dir + "侧（门宽 " + trunc_text(entry->width) + "mm）" +
                  (entry->wall.empty() ? "（自由门标记）" : ""));
  } else {
    out.push_back("入户：没在外墙上找到入户门（到「建筑模型」页在墙上放一扇门后再分析更准）");
  }
  std::vector<std::string> south, dark;
  for (const Feat& f : feats)
    if (f->south_win) south.push_back(label(*f));
  for (const Feat& f : feats)
    if (f->ext_win == 0) dark.push_back(label(*f));
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "、" : "") + v[i];
    return s;
  };
  if (!south.empty()) out.push_back("采光：南向 " + std::to_string(south.size()) + " 间（" + join(south) + "）");
  if (!dark.empty()) out.push_back("无外窗：" + join(dark) + "（采光/通风要靠内窗与机械）");
  if (entry) {
    // Rooms without a distance are left out, and 0 is the entrance room. Distances 0, 1, 2, 2 and
    // none give far = 2, and both rooms at 2 are named. When nothing lies beyond the entrance
    // room, far stays 0 and the line is dropped.
    int far = 0;
    for (const Feat& f : feats)
      if (f->dist_entry && *f->dist_entry != 0) far = std::max(far, *f->dist_entry);
    if (far > 0) {
      std::vector<std::string> at;
      for (const Feat& f : feats)
        if (f->dist_entry && *f->dist_entry == far) at.push_back(label(*f));
      out.push_back("动线：从入户走门最远 " + std::to_string(far) + " 步到 " + join(at));
    }
  }
  out.push_back("朝向按「图纸上方为北」判断（画布 y 向下 = 南）。");
  if (!has_open)
    out.push_back("提示：图上还没有门/窗，功能区按面积与相邻关系推断 —— 在墙上放上入户门与门窗后重新分析会更准。");
  return out;
}

// The tests run from bath to bed to kitchen and the first hit decides, so a piece matching two
// groups gets the earlier one. Empty means the piece says nothing about its room.
std::string _fixture_use(const std::string& key) {
  D::RecordPtr rec;
  // A lookup that throws is treated like one that finds no record: one unknown piece of furniture
  // must not stop the whole analysis.
  try {
    rec = D::furniture(key);
  } catch (const std::exception&) {
    return {};
  }
  if (!rec) return {};
  const Value& cat = get(*rec, "cat");
  const Value& plan = get(*rec, "plan");
  const std::string sym = plan.is_string() ? plan.get<std::string>() : std::string();
  // Matches the word anywhere in the key or the plan symbol, so a piece can be recognised even
  // when its category does not settle it.
  auto has = [&](std::string_view w) { return key.find(w) != std::string::npos || sym.find(w) != std::string::npos; };
  if (D::text_is(cat, "卫浴") || has("toilet") || has("shower") || has("bathtub")) return "卫生间";
  // rfind with position 0 tests the start only: a symbol bed_double counts as a bed,
  // sofa_bed_double does not.
  if (D::text_is(cat, "床") || sym.rfind("bed_", 0) == 0) return "卧室";
  if (D::text_is(cat, "厨房") || has("hob") || has("cooktop") || has("stove")) return "厨房";
  return {};
}

Analysis _analyze(M::Project& project, const Rooms& rooms, bool respect_known, bool with_notes) {
  return _analyze(project, rooms, respect_known, with_notes, nullptr, nullptr);
}

// The order matters: features first, then the entrance found among them, the distances from it,
// the memo, the fixtures, and only then the classification that reads all of these. prev and next
// may both be null; the analysis then reuses nothing and leaves nothing behind.
Analysis _analyze(M::Project& project, const Rooms& rooms, bool respect_known, bool with_notes,
                  const FeatureMemo* prev, std::shared_ptr<const FeatureMemo>* next, bool reasons) {
  Rooms kept;
  kept.reserve(rooms.size());
  // The category goes by the type word alone.
  struct TypeOnly {
    // Only a reference, so an object of this type must not outlive the string it was made from;
    // here it lasts for a single call.
    const std::string& room_type;
  };
  TextAnswers indoor{[](const std::string& type) { return D::is_indoor_room(TypeOnly{type}); }};
  const auto is_indoor = [&](const M::Room& r) { return indoor(r.room_type); };
  // Null entries, rooms under the minimum area and rooms that are not indoor drop out here, so
  // everything below can use the pointers unchecked.
  for (const auto& r : rooms)
    if (r && r->area >= MIN_ROOM_AREA && is_indoor(*r)) kept.push_back(r);

  Analysis out;
  std::vector<bool> reused;
  std::shared_ptr<const WallIndex> walls;
  Neighbours neighbours;
  // reused runs parallel to feats: reused[i] tells whether record i came from the earlier memo and
  // so may be shared with other analyses.
  std::tie(out.feats, out.fb) = _features(project, kept, prev, &reused, &walls, &neighbours);
  Feats& feats = out.feats;
  out.entry = _find_entry(feats);
  const auto& entry = out.entry;
  for (const Feat& f : feats)
    if (!f->doors.empty() || !f->windows.empty()) {
      out.has_open = true;
      break;
    }
  const std::vector<std::optional<int>> dist = entry_steps(out.fb, feats, entry);
  for (std::size_t i = 0; i < feats.size(); ++i) {
    const std::optional<int>& d = dist[i];
    // An unchanged distance needs no write, so a reused record stays shared and uncopied.
    if (feats[i]->dist_entry == d) continue;
    if (reused[i]) {
      // A kept record is shared: this analysis takes a copy with its own distance.
      auto copy = std::make_shared<RoomFeatures>(*feats[i]);
      // The map finds its entry by the old pointer, so this has to come before feats[i] is
      // overwritten.
      out.fb.replace(feats[i], copy);
      feats[i] = std::move(copy);
    }
    feats[i]->dist_entry = d;
  }
  // Saved after the distances and before the fixtures, since furniture can move while the room's
  // own inputs stay the same. When two rooms share a key the counts differ and an empty list is
  // stored, so no record is carried over. walls is moved from and must not be used below.
  if (next)
    *next = std::make_shared<const FeatureMemo>(out.fb.size() == feats.size() ? feats : Feats{},
                                                std::move(walls), prev);
  // The fixtures standing in each room: what a room holds says what it is
  // for before its size and windows do. Records are shared: a copy takes it.
  {
    std::vector<std::string> use(feats.size());
    // Holds one answer per furniture key, empty ones included, so ten equal chairs cost one
    // lookup.
    std::unordered_map<std::string, std::string> by_key;
    for (const auto& it : project.furnitures()) {
      if (!it) continue;
      auto [at, fresh] = by_key.try_emplace(it->key);
      if (fresh) at->second = _fixture_use(it->key);
      if (at->second.empty()) continue;
      // Only the centre point decides where a piece stands; its footprint may reach into the next
      // room without counting there.
      const G::Point pt{it->cx.value(), it->cy.value()};
      for (std::size_t i = 0; i < feats.size(); ++i) {
        if (!G::point_in_poly(pt, feats[i]->poly)) continue;
        // Strictly greater, so the order of the furniture does not matter: a bed (2) gives way to
        // a toilet (3), and a later hob (1) changes nothing. The break below lets a piece count
        // for the first room that contains it and no other.
        if (fixture_rank(at->second) > fixture_rank(use[i])) use[i] = at->second;
        break;
      }
    }
    for (std::size_t i = 0; i < feats.size(); ++i) {
      if (feats[i]->fixture == use[i]) continue;
      // The memo holds the records as found: the fixture goes on a copy.
      auto copy = std::make_shared<RoomFeatures>(*feats[i]);
      copy->fixture = use[i];
      out.fb.replace(feats[i], copy);
      feats[i] = std::move(copy);
    }
  }
  Known known;
  if (respect_known) {
    // The views point into the keys of the rooms in kept, which holds those rooms for the whole
    // call.
    std::unordered_map<std::string_view, std::size_t> at;
    for (const auto& r : kept) {
      const std::string t = M::strip_text(r->room_type);
      // A room counts as known by its type alone: a name without a type does not fix anything.
      if (t.empty()) continue;
      std::pair<std::string, std::string> tn{t, M::strip_text(r->name)};
      // For a repeated key the last room's type and name win, but the entry keeps its first place:
      // A, B, A gives A, B with the values of the second A.
      if (auto it = at.find(r->key); it != at.end()) {
        known[it->second].second = std::move(tn);
      } else {
        at.emplace(r->key, known.size());
        known.emplace_back(r->key, std::move(tn));
      }
    }
  }
  out.assign = _classify(feats, out.fb, entry, out.has_open, known, &neighbours, reasons);
  if (with_notes) out.notes = _notes(feats, entry, out.assign, out.has_open);
  return out;
}

// Skips the notes, which the assignment does not need, and moves the map out of the temporary
// result.
Value _analyze_assign(M::Project& project, const Rooms& rooms, bool respect_known, const FeatureMemo* prev,
                      std::shared_ptr<const FeatureMemo>* next) {
  return assign_value(std::move(_analyze(project, rooms, respect_known, false, prev, next).assign));
}

namespace {

// Runs `analysis(prev, next)` with the records of the last analysis, of
// whatever storey or project (a record is only taken when made from the same
// inputs, so any earlier one serves), and keeps the records it made.
template <class Run>
auto with_last_records(Run&& analysis) {
  // These statics exist once per type of Run, so analyze_assign and analyze_uses, which pass
  // different lambdas, each keep a memo of their own.
  static std::mutex lock;
  static std::shared_ptr<const FeatureMemo> last;
  std::shared_ptr<const FeatureMemo> prev;
  {
    // The lock covers only the pointer copy, so analyses can run side by side. The copy in prev
    // keeps the old records alive even if another thread replaces last meanwhile; the one that
    // finishes last leaves its memo. If the analysis throws, last stays as it was.
    const std::lock_guard<std::mutex> hold(lock);
    prev = last;
  }
  std::shared_ptr<const FeatureMemo> next;
  auto out = analysis(prev.get(), &next);
  const std::lock_guard<std::mutex> hold(lock);
  last = std::move(next);
  return out;
}

}  // namespace

Value analyze_assign(M::Project& project, const std::vector<std::shared_ptr<M::Room>>& rooms,
                     bool respect_known) {
  return with_last_records([&](const FeatureMemo* prev, std::shared_ptr<const FeatureMemo>* next) {
    return _analyze_assign(project, rooms, respect_known, prev, next);
  });
}

std::vector<RoomUse> analyze_uses(M::Project& project, const std::vector<std::shared_ptr<M::Room>>& rooms,
                                  bool respect_known) {
  return with_last_records([&](const FeatureMemo* prev, std::shared_ptr<const FeatureMemo>* next) {
    // The final false asks for no reasons, as the result carries only key, type and name.
    AssignMap m = _analyze(project, rooms, respect_known, false, prev, next, false).assign;
    std::vector<RoomUse> out;
    out.reserve(m.items.size());
    for (auto& [k, a] : m.items) out.push_back({std::move(k), std::move(a.type), std::move(a.name)});
    return out;
  });
}

// Works without the shared memo, so each call computes its features afresh, and it is the variant
// that also builds the notes.
Value analyze(M::Project& project, const std::vector<std::shared_ptr<M::Room>>& rooms, bool respect_known) {
  const Analysis an = _analyze(project, rooms, respect_known, true);
  const Feats& feats = an.feats;
  const FeatMap& fb = an.fb;
  const auto& entry = an.entry;
  const AssignMap& assign = an.assign;
  const bool has_open = an.has_open;
  const std::vector<std::string>& notes = an.notes;

  Value res = Value::object();
  Value list = Value::array();
  for (const Feat& f : feats) list.push_back(feat_value(*f));
  Value by_key = Value::object();
  // One entry per record in the map, so rooms can be longer than by_key when two rooms share a
  // key.
  for (const Feat& f : fb.recs) by_key[f->key] = feat_value(*f);
  res["rooms"] = std::move(list);
  res["by_key"] = std::move(by_key);
  if (entry) {
    Value e = Value::object();
    e["key"] = entry->key;
    e["name"] = entry->name;
    e["wall"] = entry->wall;
    e["uid"] = entry->uid;
    e["width"] = entry->width;
    e["pt"] = pt_value(entry->pt);
    e["dir"] = entry->dir;
    e["score"] = entry->score;
    res["entry"] = std::move(e);
  } else {
    res["entry"] = nullptr;
  }
  // The analysis is const and assign_value consumes its argument, hence the explicit copy.
  res["assign"] = assign_value(AssignMap(assign));
  res["has_open"] = has_open;
  res["notes"] = texts(notes);
  return res;
}

Value analyze(M::Project& project, bool respect_known) {
  // Kept in a local so the list outlives the call that reads its vector.
  const M::RoomList rooms = project.rooms();
  return analyze(project, rooms.vec(), respect_known);
}

// The zone_auto mark outranks the texts: a marked room is not the user's, whatever its name.
// Without the mark, one non-blank name or type is enough, and blanks alone are not.
bool user_named(const Value& entry) {
  if (!entry.is_object() || truthy(get(entry, "zone_auto"))) return false;
  return !M::strip_text(text_at(entry, "name")).empty() || !M::strip_text(text_at(entry, "type")).empty();
}

// Returns copies, so clearing names here leaves the project's own rooms untouched.
std::vector<std::shared_ptr<M::Room>> user_rooms(M::Project& project) {
  std::vector<std::shared_ptr<M::Room>> out;
  const M::RoomList rooms = project.rooms();
  for (const auto& r : rooms) {
    if (!r) continue;
    auto copy = std::make_shared<M::Room>(*r);
    const Value& e = get(project.room_data(), r->key);
    // Yards and solid blocks keep the use room finding gives them: they are no indoor rooms to name.
    if (user_named(e)) {
      copy->name = M::strip_text(text_at(e, "name"));
      const std::string t = M::strip_text(text_at(e, "type"));
      // A user may have given a name only; the room then keeps the type it already had.
      if (!t.empty()) copy->room_type = t;
    } else if (D::is_indoor_room(*r)) {
      // Names set by an earlier run are wiped, otherwise the next analysis would take its own old
      // answer for a known type and never change it.
      copy->name.clear();
      copy->room_type.clear();
    }
    out.push_back(std::move(copy));
  }
  return out;
}

// Writes the assignment into the project and returns the number of rooms changed. A null or empty
// result makes it run its own analysis first, with the user's named rooms held fixed.
int apply(M::Project& project, const Value& res_in) {
  const Value res = truthy(res_in) ? res_in : analyze(project, user_rooms(project), true);
  std::unordered_map<std::string, std::shared_ptr<M::Room>> by_key;
  const M::RoomList rooms = project.rooms();
  for (const auto& r : rooms)
    if (r) by_key[r->key] = r;
  const Value& assign = get(res, "assign");
  std::vector<std::pair<M::Room*, M::RoomProps>> batch;
  std::vector<std::string> keys;
  if (assign.is_object())
    for (auto it = assign.begin(); it != assign.end(); ++it) {
      auto r = by_key.find(it.key());
      // A result may be older than the plan: keys that no longer have a room are passed over.
      if (r == by_key.end()) continue;
      if (user_named(get(project.room_data(), it.key()))) continue;  // the user's own choice stands
      keys.push_back(it.key());
      const std::string nm = text_at(*it, "name"), tp = text_at(*it, "type");
      M::RoomProps p;
      // Without a name the type serves as one: an empty name with type 书房 stores 书房 twice.
      p.name = Value(!nm.empty() ? nm : tp);
      p.type = Value(tp);
      // The batch holds bare pointers; by_key owns the rooms until set_room_props has run.
      batch.emplace_back(r->second.get(), std::move(p));
      if (!nm.empty()) r->second->name = nm;
      else if (!tp.empty()) r->second->name = tp;
      if (!tp.empty()) r->second->room_type = tp;
    }
  project.set_room_props(batch);
  Value& data = project.room_data();
  // The mark makes user_named answer false for these rooms, so a later run may rename them.
  // Without it the names just written would pass for the user's own and be frozen.
  for (const std::string& k : keys)
    if (data.is_object() && data[k].is_object()) data[k]["zone_auto"] = true;
  return static_cast<int>(batch.size());
}

std::string report(const Value& res) {
  std::vector<std::string> lines{"户型功能区分析（按整张图纸）", "──────────────────────────────────"};
  const Value& notes = get(res, "notes");
  if (notes.is_array())
    for (const Value& n : notes) lines.push_back("· " + (n.is_string() ? n.get<std::string>() : std::string()));
  lines.push_back("");
  lines.push_back("房间划分");
  const Value& rooms = get(res, "rooms");
  const Value& assign = get(res, "assign");
  // Pointers into res are sorted in place of the records, which avoids copying the outlines.
  std::vector<const Value*> order;
  if (rooms.is_array())
    for (const Value& r : rooms) order.push_back(&r);
  auto area_of = [](const Value& r) { return num::float_or(get(r, "area"), 0.0); };
  // Largest first; the stable sort keeps rooms of equal area in their original order, so the
  // numbering does not jump between runs.
  std::stable_sort(order.begin(), order.end(), [&](const Value* a, const Value* b) { return area_of(*a) > area_of(*b); });
  int i = 0;
  for (const Value* r : order) {
    const Value& a = get(assign, text_at(*r, "key"));
    std::string t = text_at(a, "type");
    if (t.empty()) t = "—";
    std::string n = text_at(a, "name");
    if (n.empty()) n = t;
    // Type 次卧 with name 小明房 reads 次卧（小明房）; when both are equal the word appears once. The current
    // name follows only if it differs from both.
    std::string lab = n == t ? n : t + "（" + n + "）";
    const std::string c = M::strip_text(text_at(*r, "name"));
    if (!c.empty() && c != n && c != t) lab += "（现名 " + c + "）";
    // Padding counts characters, not bytes: 客厅 gets six spaces, where a byte count of 6 would give
    // two. Longer labels are left whole.
    const std::size_t w = chars(lab);
    if (w < 8) lab.append(8 - w, ' ');
    std::string area = f1(area_of(*r));
    // Pads on the left so the figures line up at the right: 12.5 gets two spaces.
    if (chars(area) < 6) area.insert(0, 6 - chars(area), ' ');
    lines.push_back(std::to_string(++i) + ". " + lab + " " + area + "㎡");
    const Value& why = get(a, "why");
    if (why.is_array())
      for (std::size_t k = 0; k < why.size() && k < 5; ++k)
        lines.push_back("     依据：" + (why[k].is_string() ? why[k].get<std::string>() : std::string()));
  }
  std::string out;
  // The break goes before every line but the first, so the text has no trailing newline.
  for (std::size_t k = 0; k < lines.size(); ++k) out += (k ? "\n" : "") + lines[k];
  return out;
}

}  // namespace orvu::zone
