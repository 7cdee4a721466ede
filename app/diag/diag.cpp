#include "diag/diag.h"

#include "diag/checks.h"

#include "base/errors.h"
#include "base/num.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace orvu::diag {

namespace M = orvu::models;
namespace G = orvu::geom;

namespace {

// A coordinate rounded to a multiple of 10 mm, halves to even, never -0.
double round10(double c) { return num::round_to(c / 10.0, 0) * 10.0 + 0.0; }

Value point_value(const std::optional<G::Point>& p) {
  if (!p) return nullptr;
  return Value::array({p->x, p->y});
}

const std::string* text_of(const Value& rec, std::string_view key) {
  const Value& v = get(rec, key);
  return v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
}

// A point given as a pair of numbers; ValueError for anything else.
G::Point pair_of(const Value& v) {
  if (!v.is_array() || v.size() != 2) throw ValueError("诊断标记的点不是一对数");
  auto x = num::to_float(v[0]);
  auto y = num::to_float(v[1]);
  if (!x || !y || v[0].is_string() || v[1].is_string()) throw ValueError("诊断标记的点不是一对数");
  return {*x, *y};
}

double mark_thick(const M::Wall& w) { return num::py_max(60.0, w.thick.value()); }

// The point of the centre line across from `s` on the reference line (the body lies against `normal`).
G::Point body_point(const M::Wall& w, double s) { return w.point(s) - w.normal(s) * (w.thick.value() * 0.5); }

}  // namespace

std::string Finding::uid() const {
  const G::Point p = point.value_or(G::Point{0.0, 0.0});
  return code + "@" + std::to_string(floor) + ":" + num::fixed(round10(p.x), 0) + "," + num::fixed(round10(p.y), 0);
}

bool Finding::fixable() const {
  const auto& table = _FIXERS();
  return std::any_of(table.begin(), table.end(), [&](const Fixer& x) { return code == x.code; });
}

Value Finding::to_dict() const {
  Value d = Value::object();
  d["code"] = code;
  d["level"] = level;
  d["cat"] = cat;
  d["where"] = where;
  d["what"] = what;
  d["why"] = why;
  d["how"] = how;
  d["fixable"] = fixable();
  d["point"] = point_value(point);
  d["sel"] = sel ? *sel : Value(nullptr);
  d["floor"] = floor;
  d["uid"] = uid();
  return d;
}

namespace {

int level_rank(const std::string& level) {
  if (level == "error") return 0;
  if (level == "warn") return 1;
  if (level == "info") return 2;
  return 9;
}

std::string level_name(const std::string& level) {
  if (level == "error") return "错误";
  if (level == "warn") return "可疑";
  if (level == "info") return "提示";
  return level;
}

}  // namespace

std::string Finding::text() const { return "<Finding " + level + " " + cat + " " + where + " " + code + ">"; }

namespace {

// The checks in their order, sorted, the storey's findings before the ignore
// list is applied: filtering a stably sorted list keeps the order filtering
// first and sorting then gives.
std::vector<Finding> run_checks(M::Project& project) {
  std::vector<Finding> out;
  try {
    _check_rooms(project, out);
  } catch (const std::exception& e) {
    out.push_back(Finding{.code = "check_fail",
                          .level = "warn",
                          .cat = "房间轮廓",
                          .where = "整张户型",
                          .what = std::string("房间轮廓检查异常：") + e.what(),
                          .how = "请把这份方案发给开发者；其余检查继续"});
  }
  try {
    _check_walls(project, out);
    _check_openings(project, out);
  } catch (const std::exception& e) {
    out.push_back(Finding{.code = "check_fail",
                          .level = "warn",
                          .cat = "墙体拓扑",
                          .where = "整张户型",
                          .what = std::string("墙体检查异常：") + e.what()});
  }
  // Findings belong to the storey checked, so that keeping one on a storey
  // keeps it there only, and locating and fixing work above the ground floor.
  project.floor();
  for (Finding& f : out) f.floor = project.cur;
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
    const int ra = level_rank(a.level), rb = level_rank(b.level);
    if (ra != rb) return ra < rb;
    // UTF-8 bytes compare in code point order.
    if (a.cat != b.cat) return a.cat < b.cat;
    return a.where < b.where;
  });
  return out;
}

bool is_ignored(const M::Project& project, const Finding& f) {
  return project.diag_ignored.is_object() && !project.diag_ignored.empty() && project.diag_ignored.contains(f.uid());
}

void drop_ignored(const M::Project& project, std::vector<Finding>& out) {
  std::erase_if(out, [&](const Finding& f) { return is_ignored(project, f); });
}

// Everything the checks read, word by word, numbers to the bit: equal
// readings give equal findings.
class Reading {
 public:
  void clear() { w_.clear(); }
  void word(std::uint64_t v) { w_.push_back(v); }
  void f64(double v) { word(std::bit_cast<std::uint64_t>(v)); }
  void text(std::string_view s) {
    word(s.size());
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      word(w);
    }
  }
  void ring(const G::Ring& r) {
    word(r.size());
    for (const G::Point& p : r) {
      f64(p.x);
      f64(p.y);
    }
  }
  friend bool operator==(const Reading&, const Reading&) = default;

 private:
  std::vector<std::uint64_t> w_;
};

// The walls with their openings.
void read_walls(const std::vector<std::shared_ptr<M::Wall>>& walls, Reading& r) {
  r.word(walls.size());
  for (const auto& w : walls) {
    r.word(w ? 1 : 0);
    if (!w) continue;
    for (const M::Num* v : {&w->x1, &w->y1, &w->x2, &w->y2, &w->thick, &w->arc}) r.f64(v->value());
    r.text(w->uid);
    r.word(w->fence.empty() ? 0 : 1);
    r.word(w->openings.size());
    for (const auto& op : w->openings) {
      r.word(op ? 1 : 0);
      if (!op) continue;
      r.text(op->kind);
      r.text(op->uid);
      r.f64(op->s.value());
      r.f64(op->width.value());
    }
  }
}

// The room list (a failing detection leaves the reading unusable: false),
// the walls and the storey.
bool read_inputs(M::Project& project, Reading& r) {
  r.clear();
  M::RoomList rooms;
  try {
    rooms = project.rooms();
  } catch (const std::exception&) {
    return false;
  }
  r.word(rooms.size());
  for (const auto& room : rooms) {
    r.word(room ? 1 : 0);
    if (!room) continue;
    r.ring(room->polygon);
    r.ring(room->interior);
    r.text(room->name);
    r.text(room->room_type);
    r.text(room->uid);
  }
  read_walls(project.walls(), r);
  project.floor();
  r.word(std::uint64_t(std::int64_t(project.cur)));
  return true;
}

// The last storey checked: its reading and its findings, replaced whole.
struct Memo {
  Reading reading;
  std::shared_ptr<const std::vector<Finding>> findings;
};

std::mutex memo_mutex;
Memo memo;

// The findings of the checks, sorted and with the ignored ones still in.
std::shared_ptr<const std::vector<Finding>> all_findings(M::Project& project) {
  thread_local Reading now;
  if (!read_inputs(project, now)) return std::make_shared<const std::vector<Finding>>(run_checks(project));
  {
    const std::lock_guard lock(memo_mutex);
    if (memo.findings && memo.reading == now) return memo.findings;
  }
  auto found = std::make_shared<const std::vector<Finding>>(run_checks(project));
  const std::lock_guard lock(memo_mutex);
  memo.reading = now;
  memo.findings = found;
  return found;
}

}  // namespace

std::vector<Finding> inspect(M::Project& project, bool keep_ignored) {
  std::vector<Finding> out = *all_findings(project);
  if (!keep_ignored) drop_ignored(project, out);
  return out;
}

std::vector<Finding> _inspect_uncached(M::Project& project, bool keep_ignored) {
  std::vector<Finding> out = run_checks(project);
  if (!keep_ignored) drop_ignored(project, out);
  return out;
}

std::string report(const std::vector<Finding>& findings, const std::string& title, int n_kept) {
  if (findings.empty())
    return title + "：没有发现结构问题 ✓" +
           (n_kept ? "（另有 " + std::to_string(n_kept) + " 条已按你的选择保留）" : std::string()) +
           "\n\n（墙围合、房间轮廓、洞口位置都正常）";
  int n_err = 0, n_warn = 0;
  for (const Finding& f : findings) {
    if (f.level == "error") ++n_err;
    else if (f.level == "warn") ++n_warn;
  }
  std::string out = title + "：发现 " + std::to_string(findings.size()) + " 条问题（错误 " + std::to_string(n_err) +
                    " · 可疑 " + std::to_string(n_warn) + "）" +
                    (n_kept ? "；另有 " + std::to_string(n_kept) + " 条已保留" : std::string()) + "\n";
  int i = 0;
  for (const Finding& f : findings) {
    std::string no = std::to_string(++i);
    if (no.size() < 2) no.insert(0, 1, ' ');
    out += "\n" + no + ". [" + level_name(f.level) + "] " + f.where + " —— " + f.what;
    if (!f.why.empty()) out += "\n      原因：" + f.why;
    if (!f.how.empty()) out += "\n      处理：" + f.how + (f.fixable() ? "　【可自动修复】" : "");
  }
  out += "\n\n⚠ 结构体检只做诊断，不会自动改方案。选中某条可以："
         "\n   · 「定位」  —— 在图上标出问题位置并选中它；"
         "\n   · 「修复」  —— 按上面的处理办法自动改（进撤销栈，Ctrl+Z 可退回）；"
         "\n   · 「保留」  —— 我就要这样，此后不再提示（随方案保存）。";
  return out;
}

std::pair<int, int> count(M::Project& project, bool keep_ignored) {
  const auto all = all_findings(project);
  int errors = 0, warns = 0;
  for (const Finding& f : *all) {
    if (!keep_ignored && is_ignored(project, f)) continue;
    if (f.level == "error") ++errors;
    else if (f.level == "warn") ++warns;
  }
  return {errors, warns};
}

std::vector<DiagMark> marks_for(M::Project& project, const Finding& f) {
  std::vector<DiagMark> marks;
  const Value sel = f.sel && f.sel->is_object() ? *f.sel : Value::object();

  // Later walls of a shared uid win.
  std::unordered_map<std::string, const M::Wall*> by_uid;
  for (const auto& w : project.walls())
    if (w) by_uid[w->uid] = w.get();
  auto wall_of = [&](const std::string* uid) -> const M::Wall* {
    if (!uid) return nullptr;
    auto it = by_uid.find(*uid);
    return it == by_uid.end() ? nullptr : it->second;
  };
  auto add_wall = [&](const M::Wall* w) {
    if (!w) return;
    // The band is drawn about its line: the centre line puts it on the wall's body.
    const auto ax = w->axis();
    marks.push_back(DiagMark{.kind = "wall", .p1 = ax[0], .p2 = ax[1], .thick = mark_thick(*w)});
  };

  const std::string& code = f.code;
  if (code == "joint_kink" || code == "joint_thick") {
    add_wall(wall_of(text_of(f.data, "uid1")));
    add_wall(wall_of(text_of(f.data, "uid2")));
  } else if (code == "wall_dup") {
    add_wall(wall_of(text_of(f.data, "drop")));
    add_wall(wall_of(text_of(f.data, "keep")));
  } else if (code == "wall_micro" || code == "room_fail" || code == "check_fail") {
    add_wall(wall_of(text_of(sel, "uid")));
  } else if (code == "op_range") {
    if (const M::Wall* w = wall_of(text_of(sel, "wall_uid"))) {
      const std::string* op_uid = text_of(sel, "uid");
      const M::Opening* op = nullptr;
      for (const auto& o : w->openings)
        if (o && op_uid && o->uid == *op_uid) {
          op = o.get();
          break;
        }
      if (op) {
        const double L = w->length();
        const double s = op->s.value();
        const double e = s + op->width.value();
        const double a = num::py_max(0.0, num::py_min(L, s));
        const double b = num::py_max(0.0, num::py_min(L, e));
        marks.push_back(DiagMark{.kind = "span", .p1 = body_point(*w, a), .p2 = body_point(*w, b), .thick = mark_thick(*w)});
      } else {
        add_wall(w);
      }
    }
  } else if (code.rfind("room_", 0) == 0) {
    const Value& poly = get(f.data, "poly");
    if (poly.is_array() && poly.size() >= 3) {
      DiagMark m{.kind = "room"};
      for (const Value& pt : poly) m.poly.push_back(pair_of(pt));
      marks.push_back(std::move(m));
    } else {
      // The room may be gone since the finding was made: no mark then.
      try {
        const auto idx = num::to_int(get(sel, "index"));
        const auto rooms = project.rooms();
        if (idx && !get(sel, "index").is_string() && *idx >= 0 && *idx < std::int64_t(rooms.size()) && rooms[*idx])
          marks.push_back(DiagMark{.kind = "room", .poly = rooms[size_t(*idx)]->polygon});
      } catch (const std::exception&) {
      }
    }
  }

  if (marks.empty() && f.point) marks.push_back(DiagMark{.kind = "dot", .p = *f.point});
  return marks;
}

namespace {

std::string make_stamp(const std::vector<std::shared_ptr<M::Wall>>& walls) {
  // The entries one after another in one buffer, sorted as views into it.
  std::string buf;
  // Sorted by the text, its first eight bytes compared as one number first:
  // most entries differ there (they start with the uid).
  struct Entry {
    std::uint64_t head;
    std::pair<std::size_t, std::size_t> span;  // (start, length)
  };
  std::vector<Entry> entries;
  entries.reserve(walls.size());
  auto num1 = [&](double v) {
    // num::fixed's rule without a string per number: this runs at every change.
    char digits[64];
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) {
      // A whole number: its digits and ".0", the sign of a negative zero kept.
      if (std::signbit(v) && v == 0.0) buf += '-';
      const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v));
      buf.append(digits, r.ptr);
      buf += ".0";
      return;
    }
    if (std::isfinite(v)) {
      auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 1);
      if (r.ec == std::errc()) {
        buf.append(digits, r.ptr);
        return;
      }
    }
    buf += num::fixed(v, 1);  // non-finite or huge values from a file
  };
  for (const auto& w : walls) {
    if (!w) continue;
    const std::size_t start = buf.size();
    buf += w->uid;
    buf += ':';
    num1(w->x1.value());
    buf += ',';
    num1(w->y1.value());
    buf += ',';
    num1(w->x2.value());
    buf += ',';
    num1(w->y2.value());
    buf += ',';
    num1(w->thick.value());
    buf += ':';
    bool first = true;
    for (const auto& op : w->openings) {
      if (!op) continue;
      if (!first) buf += ';';
      first = false;
      buf += op->kind;
      buf += ':';
      num1(op->s.value());
      buf += ':';
      num1(op->width.value());
    }
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
      head = (head << 8) | (start + i < buf.size() ? static_cast<unsigned char>(buf[start + i]) : 0u);
    entries.push_back({head, {start, buf.size() - start}});
  }
  const auto view = [&](const std::pair<std::size_t, std::size_t>& sp) {
    return std::string_view(buf).substr(sp.first, sp.second);
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.head != b.head) return a.head < b.head;
    return view(a.span) < view(b.span);
  });
  std::string out;
  out.reserve(buf.size() + entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += '|';
    out += view(entries[i].span);
  }
  return out;
}

// The walls of the last stamp made, and the stamp.
struct StampMemo {
  Reading reading;
  std::string stamp;
  bool set = false;
};

StampMemo stamp_memo;

}  // namespace

std::string diag_stamp(const M::Project& project) {
  const auto& walls = project.floor().walls;
  thread_local Reading now;
  now.clear();
  read_walls(walls, now);
  {
    const std::lock_guard lock(memo_mutex);
    if (stamp_memo.set && stamp_memo.reading == now) return stamp_memo.stamp;
  }
  std::string out = make_stamp(walls);
  const std::lock_guard lock(memo_mutex);
  stamp_memo.reading = now;
  stamp_memo.stamp = out;
  stamp_memo.set = true;
  return out;
}

}  // namespace orvu::diag
