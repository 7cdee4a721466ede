/*
 * Turns a catalogue key into a shared, read-only description of an item and answers the plan and
 * height tests that use it. A request goes through info(), which looks in one process-wide map and
 * on a miss runs the Info constructor: sizes and mounting height first, then the role, then the
 * flags that depend on both. The rectangle and role tests at the end keep no state. The map has no
 * lock, so info() and forget() must not run on two threads at once.
 */
#include "place_reason/place_reason.h"

#include "autogen/limits.h"
#include "base/num.h"
#include "data/categories.h"
#include "data/furniture.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

namespace orvu::place_reason {

namespace D = orvu::data;

namespace {

// A catalogue size: 600 when missing, zero or empty; a numeric text counts.
double size_of(const Value& v) {
  if (v.is_null()) return 600.0;
  if (v.is_number()) {
    const double x = v.get<double>();
    if (!std::isfinite(x)) throw std::invalid_argument("size is not finite");
    return x == 0.0 ? 600.0 : x;
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.empty()) return 600.0;
    char* end = nullptr;
    const double x = std::strtod(s.c_str(), &end);
    // The number must reach the end of the text: "600" passes, "600mm" throws.
    if (!end || *end != '\0' || !std::isfinite(x)) throw std::invalid_argument("size is no number: " + s);
    return x == 0.0 ? 600.0 : x;
  }
  // false counts as a missing size; true, arrays and objects fall through to the throw.
  if (v.is_boolean() && !v.get<bool>()) return 600.0;
  throw std::invalid_argument("size is no number");
}

std::unordered_map<std::string, InfoP>& cache() {
  static std::unordered_map<std::string, InfoP> m;
  return m;
}

}  // namespace

// Row order decides the role, because the first row with a word found anywhere in the name wins.
// Specific words therefore stand above the short ones they contain: "床头柜" must meet nightstand
// before bed's "床" and storage's "柜", and "沙发床" ends as sofa, not bed.
const std::vector<RoleWords>& _ROLE_WORDS() {
  static const std::vector<RoleWords> rows = {
      {"nightstand", {"床头柜", "床边柜"}},
      {"bed_bench", {"床尾凳"}},
      {"sofa", {"沙发", "躺床", "贵妃"}},
      {"bed", {"床"}},
      {"wardrobe", {"衣柜", "衣橱"}},
      {"tv_console", {"电视柜", "媒体柜"}},
      {"tv", {"电视机", "平板电视", "电视"}},
      {"armchair", {"休闲椅", "扶手椅", "单椅", "摇椅", "躺椅"}},
      {"coffee_table", {"茶几", "咖啡桌", "圆几"}},
      {"side_table", {"边几", "角几"}},
      {"vanity", {"梳妆台", "化妆台", "妆台"}},
      {"dining_table", {"餐桌", "茶桌", "圆桌", "方桌", "条桌", "吧台", "岛台"}},
      {"desk", {"书桌", "办公桌", "学习桌", "写字台", "工作台", "升降桌"}},
      {"chair", {"餐椅", "座椅", "椅", "凳"}},
      {"bookshelf", {"书架", "书柜", "置物架", "陈列架", "展示架"}},
      {"wine", {"酒柜", "酒架"}},
      {"shoe", {"鞋柜"}},
      {"bath", {"马桶", "坐便", "台盆", "浴缸", "淋浴", "花洒", "毛巾架", "镜柜", "浴室"}},
      {"sink", {"水槽", "洗菜"}},
      {"cooktop", {"灶", "燃气", "电磁炉"}},
      {"hood", {"油烟机", "抽油烟", "集烟"}},
      {"fridge", {"冰箱", "冷柜"}},
      {"washer", {"洗衣机", "烘干机"}},
      {"appliance", {"微波炉", "洗碗机", "电水壶", "烤箱"}},
      {"ac", {"空调", "风管机", "出风口", "柜机"}},
      {"fan", {"风扇", "壁扇", "台扇", "塔扇"}},
      {"wall_cab", {"吊柜"}},
      {"storage", {"储物柜", "斗柜", "抽屉柜", "地柜", "书柜", "柜", "橱"}},
      {"art", {"装饰画", "挂画", "壁画", "装饰镜", "镜子", "画", "镜"}},
      {"plant", {"盆栽", "绿植", "花瓶", "陶罐", "插花"}},
      {"deco", {"抱枕", "收纳篮", "装饰板", "装饰", "摆件"}},
      {"misc", {}},
  };
  return rows;
}

std::optional<std::string_view> _cat_role(std::string_view cat) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> rows = {{
      {"床", "bed"},       {"沙发", "sofa"},    {"椅子", "chair"},     {"柜类", "storage"},
      {"厨房", "kitchen"}, {"卫浴", "bath"},    {"电器", "appliance"}, {"软装", "deco"},
      {"其他", "misc"},    {"地毯", "rug"},     {"窗帘", "curtain"},   {"灯具", "lamp"},
      {"开关插座", "elec"}, {"造型", "feature"}, {"电视墙", "feature"}, {"桌子", "table"},
  }};
  for (const auto& [c, r] : rows)
    if (c == cat) return r;
  return std::nullopt;
}

// Six categories outrank the name; otherwise the name's words decide and the category is the
// fallback. The dereference relies on each entry of _BY_CAT_FIRST also having a row in _cat_role,
// so extend both together.
std::string _role_of(std::string_view name, std::string_view cat, double h) {
  if (autogen::in_keys(_BY_CAT_FIRST, cat)) return std::string(*_cat_role(cat));
  for (const auto& row : _ROLE_WORDS())
    for (const auto w : row.words)
      if (name.find(w) != std::string_view::npos) return std::string(row.role);
  // A table whose name matched nothing is split by height: 750 gives dining_table, 450 gives
  // coffee_table.
  if (cat == "桌子") return h >= 620.0 ? "dining_table" : "coffee_table";
  return std::string(_cat_role(cat).value_or("misc"));
}

Info::Info(const std::string& k) : key(k) {
  const auto rec = D::furniture(k);
  const Value empty = Value::object();
  // e refers to one of the two locals above, so both must stay alive until the last field is read.
  const Value& e = rec && rec->is_object() ? *rec : empty;
  name = text_of(get(e, "name"));
  cat = text_of(get(e, "cat"));
  w = size_of(get(e, "w"));
  d = size_of(get(e, "d"));
  h = size_of(get(e, "h"));
  // A mounting height that throws or is not finite puts the item on the floor, whereas a bad size
  // above escapes the constructor.
  try {
    const double dz = D::default_z(k);
    z = std::isfinite(dz) ? dz : 0.0;
  } catch (const std::exception&) {
    z = 0.0;
  }
  role = _role_of(name, cat, h);
  band = {z, z + h};
  flat = role == "rug";
  hang = z > 1.0;
  tall = autogen::in_keys(_TALL_ROLES, role) && h >= 1000.0;
  // Shallow and clearly wider than deep: 1800 by 600 qualifies (1800 >= 660), 600 by 600 does not.
  wall_hug = d <= 750.0 && w >= 1.1 * d;
  tiny = std::max(w, d) <= 620.0;
  seat = autogen::in_keys(_SEAT_ROLES, role);
}

std::string Info::text() const {
  const auto whole = [](double x) { return std::to_string((long long)num::round_to(x, 0)); };
  return "<Info " + key + " " + role + " " + whole(w) + "x" + whole(d) + "x" + whole(h) + " z=" + whole(z) + ">";
}

InfoP info(const std::string& key) {
  auto& m = cache();
  if (auto it = m.find(key); it != m.end()) return it->second;
  auto rec = std::make_shared<const Info>(key);  // a failure caches nothing
  m.emplace(key, rec);
  return rec;
}

// Holders of an InfoP keep their old record alive; only the next info() call builds a new one.
void forget(const std::optional<std::string>& key) {
  if (!key)
    cache().clear();
  else
    cache().erase(*key);
}

double _dist(const autogen::Rect& a, const autogen::Rect& b) { return std::hypot(a.cx - b.cx, a.cy - b.cy); }

double _circ(const autogen::Rect& r) { return std::sqrt(r.hx * r.hx + r.hy * r.hy); }

// Treats both footprints as circles, so it ignores rotation: two 1000 mm squares 1200 apart give
// 1200 - 707 - 707, about -214, though their sides may not touch.
double _gap(const autogen::Rect& a, const autogen::Rect& b) { return _dist(a, b) - _circ(a) - _circ(b); }

// A rug goes with any role; other pairs are looked up in both orders because _PARTNER lists each
// one way round.
bool _intimate(std::string_view ra, std::string_view rb) {
  if (ra == "rug" || rb == "rug") return true;
  for (const auto& p : _PARTNER)
    if ((p.role == ra && p.partner == rb) || (p.role == rb && p.partner == ra)) return true;
  return false;
}

// The ranges must overlap by more than eps: with eps 1, an item from 0 to 900 misses a window
// starting at 900, but one reaching 902 hits it.
bool band_hits(const std::pair<double, double>& band, double z0, double z1, double eps) {
  return band.first < z1 - eps && band.second > z0 + eps;
}

bool window_conflict(const Info& inf, const autogen::Rect& rect, const std::vector<WinBand>& wbands) {
  for (const auto& b : wbands)
    if (band_hits(inf.band, b.bottom, b.top) && _overlap(rect, b.zone, 0.0)) return true;
  return false;
}

}  // namespace orvu::place_reason
