#pragma once
// The stages of the room function analysis: room features, the entrance and
// the door graph, the classifier with its scores and the summary notes. Plain
// records made afresh by each analysis; zone.h turns them into the result map.

#include "base/value.h"
#include "geom/polygon.h"
#include "geom/vec.h"
#include "rooms/flat_index.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
struct Wall;
}  // namespace orvu::models

namespace orvu::zone {

inline constexpr double MIN_ROOM_AREA = 1.5;
inline constexpr double BED_MIN_AREA = 7.0;
inline constexpr double PROBE_PAD = 280.0;
inline constexpr double FREE_PART_NEAR = 600.0;
inline constexpr double BIG_WIN = 1200.0;
inline constexpr double WIDE_OPEN = 1400.0;
inline constexpr double DINING_IN_LIVING = 20.0;
inline constexpr double DINING_IN_LIVING_FAR = 24.0;

using RoomPtr = std::shared_ptr<models::Room>;
using Rooms = std::vector<RoomPtr>;

// A door, window or opening as one room sees it.
struct OpEntry {
  std::string wall;  // empty for a free marker
  std::string uid;
  std::string kind;
  double width = 0.0;
  double bottom = 0.0;
  std::string part;
  geom::Point pt;
  bool slide = false;
  std::optional<bool> ext;  // absent on the entries of ext_doors
  bool free = false;
  std::string dir;  // windows: compass word seen from the room centre
};

// Keys once each, in the order they were added.
struct KeySet {
  std::vector<std::string> keys;
  bool add(const std::string& k);
  bool has(const std::string& k) const;
  std::size_t size() const { return keys.size(); }
  bool empty() const { return keys.empty(); }
};

struct RoomFeatures {
  std::string key, uid, name;
  double area = 0.0;
  geom::Ring poly;
  geom::Point center;
  geom::Bbox bbox;
  // Box of the room's face of the wall network, on the walls' centre lines;
  // absent on a record made without one (the clear box serves then).
  std::optional<geom::Bbox> outline;
  double w = 1.0, h = 1.0, short_side = 1.0, aspect = 1.0;
  std::vector<std::string> walls;
  int n_ext_walls = 0;
  std::vector<OpEntry> windows, doors, ext_doors;
  KeySet adj, links;
  int ext_win = 0;
  double win_max = 0.0;
  bool south_win = false, north_win = false;
  std::vector<std::string> win_dirs;
  double door_max = 0.0;
  bool wide_open = false;
  std::optional<int> dist_entry;
  // What the furniture standing in the room says it is for: "卫生间" (a toilet,
  // shower or bath), "卧室" (a bed), "厨房" (a counter or hob); empty for none.
  std::string fixture;
  std::vector<std::string> facts;
  int deg = 0;
  int door_deg = 0;
};

using Feat = std::shared_ptr<RoomFeatures>;
using Feats = std::vector<Feat>;

// Room key to record (the later record of a repeated key), keys in order of first appearance.
struct FeatMap {
  std::vector<Feat> recs;  // by first appearance of their keys
  rooms::detail::FlatIndex index{0};
  void put(const Feat& f);
  RoomFeatures* find(std::string_view key) const;
  std::size_t size() const { return recs.size(); }
  // `to`, of the same key, in the place of `from` when `from` stands for its key.
  void replace(const Feat& from, const Feat& to);
};

struct EntranceRecord {
  std::string key, name, wall, uid;
  double width = 0.0;
  geom::Point pt;
  std::string dir;
  double score = 0.0;  // rounded to two decimals
};

struct ZoneAssignment {
  std::string type, name;
  std::vector<std::string> why;
  std::vector<std::string> facts;
};

// Assignments in the order they were made.
struct AssignMap {
  std::vector<std::pair<std::string, ZoneAssignment>> items;
  rooms::detail::FlatIndex index{0};  // places in items by key
  ZoneAssignment* find(std::string_view key);
  const ZoneAssignment* find(std::string_view key) const;
  void put(const std::string& key, ZoneAssignment a);
  // The keys whose type is `t`, in order.
  std::vector<std::string> typed(const std::string& t) const;
};

// Room key to (function, name); a blank function never appears.
using Known = std::vector<std::pair<std::string, std::pair<std::string, std::string>>>;

// ---- features
std::string _dir_name(double dx, double dy);
// The compass word of the side of `box` that `pt` lies nearest ("图纸上方为北").
std::string _side_of(const geom::Bbox& box, const geom::Point& pt);
geom::Ring _room_poly(const models::Room& room);
const geom::Ring& _room_poly_ref(const models::Room& room);
std::vector<std::string> _uids_of(const models::Room& room);
std::pair<geom::Point, geom::Point> _pt_normal(const models::Wall& w, double s);
const models::Room* _room_near(const Rooms& rooms, const geom::Point& pt);
std::vector<const models::Room*> _sides(const models::Wall& w, double s, const Rooms& rooms);
std::pair<Feats, FeatMap> _features(models::Project& project, const Rooms& rooms);

// The room records of one analysis, kept for the next: a record made from
// exactly the inputs a room has now (its outline, name and key, the walls its
// key names and which other rooms name them, every door, window and marker
// that falls to it, bit for bit) is taken as it is instead of made again; so
// is the index of the walls by uid while the wall list's uids read the same.
// Records are shared by the memos and analyses that hold them and never
// changed once stored.
// The records' neighbours by place in the record list, as the walk found
// them: record i's are at[start[i]] .. at[start[i + 1]], in the order of its
// adjacent keys.
struct Neighbours {
  std::vector<int> start{0}, at;
};
struct WallIndex;
struct FeatureMemo {
  Feats feats;              // no key repeated
  std::vector<int> sorted;  // places in feats by key
  std::shared_ptr<const WallIndex> walls;
  // `like`, when given, is the memo before: its key order serves when the keys read the same.
  FeatureMemo(Feats records, std::shared_ptr<const WallIndex> walls, const FeatureMemo* like = nullptr);
  // The record of `key`, looked for at `hint` first; null when there is none.
  const Feat* find(const std::string& key, std::size_t hint) const;
};
// _features with the records of `prev` taken where they were made from the same
// inputs; `reused`, when given, tells which were, `walls` receives the index of
// the walls by uid the walk used, `neighbours` the records' neighbours (left
// empty when a key is shared by two rooms).
std::pair<Feats, FeatMap> _features(models::Project& project, const Rooms& rooms, const FeatureMemo* prev,
                                    std::vector<bool>* reused = nullptr,
                                    std::shared_ptr<const WallIndex>* walls = nullptr, Neighbours* neighbours = nullptr);

// The use the furniture item `key` stands for ("卫生间", "卧室", "厨房"), or empty.
std::string _fixture_use(const std::string& key);

// ---- entrance and door graph
std::optional<EntranceRecord> _find_entry(const Feats& feats);
std::map<std::string, int> _bfs(const FeatMap& fb, const std::string& src);

// ---- classifier and notes
// Without `reasons` every assignment's why and facts stay empty; the rest is the same.
AssignMap _classify(const Feats& feats, const FeatMap& fb, const std::optional<EntranceRecord>& entry,
                    bool has_open, const Known& known = {}, const Neighbours* nb = nullptr,
                    bool reasons = true);
std::vector<std::string> _notes(const Feats& feats, const std::optional<EntranceRecord>& entry,
                                const AssignMap& assign, bool has_open);

// One whole analysis as records; analyze turns it into the result map.
struct Analysis {
  Feats feats;
  FeatMap fb;
  std::optional<EntranceRecord> entry;
  AssignMap assign;
  bool has_open = false;
  std::vector<std::string> notes;
};
Analysis _analyze(models::Project& project, const Rooms& rooms, bool respect_known, bool with_notes = true);
// The same taking the records of `prev` where they still serve; `next`, when
// given, receives the memo of this analysis's records.
Analysis _analyze(models::Project& project, const Rooms& rooms, bool respect_known, bool with_notes,
                  const FeatureMemo* prev, std::shared_ptr<const FeatureMemo>* next, bool reasons = true);
// Only the "assign" map of such an analysis, as analyze_assign answers it.
Value _analyze_assign(models::Project& project, const Rooms& rooms, bool respect_known, const FeatureMemo* prev,
                      std::shared_ptr<const FeatureMemo>* next);

// Scores of one classifier state, for tests of the score tables.
struct Places;  // the classifier's lookups by place (classify.cpp)
struct Scores {
  const FeatMap& fb;
  const AssignMap& used;
  const std::optional<EntranceRecord>& entry;
  const Places* places = nullptr;  // when given, answers the lookups by key
  double k_score(const RoomFeatures& f) const;
  double b_score(const RoomFeatures& f) const;
  std::vector<std::string> _why_bath(const RoomFeatures& f) const;
  double liv_score(const RoomFeatures& f) const;
  double bed_score(const RoomFeatures& f) const;
};

// Answers of a question about a text (a part key, a type word), asked once per
// text and run for the first few texts; the texts must outlive the helper.
template <class Ask>
struct TextAnswers {
  Ask ask;
  std::vector<std::pair<const std::string*, bool>> seen;
  bool operator()(const std::string& text) {
    for (const auto& [k, v] : seen)
      if (*k == text) return v;
    const bool v = ask(text);
    if (seen.size() < 16) seen.emplace_back(&text, v);
    return v;
  }
};
template <class Ask>
TextAnswers(Ask) -> TextAnswers<Ask>;

// ---- text helpers
// "%.1f"-style number text, half to even.
std::string f1(double x);
std::string f0(double x);
// The compass words joined by "／", or "?" when there are none.
std::string join_dirs(const std::vector<std::string>& dirs);
// A whole number of millimetres, the fraction cut toward zero ("%d" of int(x)).
std::string trunc_text(double x);

}  // namespace orvu::zone
