// The automatic repairs of the structure check: straightening a kinked joint,
// one thickness at a straight joint, dropping a duplicate wall and re-running
// the wall repair for a room whose outline could not be inset.

#include "diag/checks.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "base/num.h"
#include "conn/slice.h"
#include "geom/wall_faces.h"
#include "models/wall_list.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvu::diag {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace C = orvu::conn;

namespace {

std::optional<std::string> text_in(const Value& d, const char* key) {
  const Value& v = get(d, key);
  if (v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

M::Wall* first_wall(M::Project& pr, const std::optional<std::string>& uid) {
  if (!uid) return nullptr;
  for (const auto& w : pr.walls())
    if (w && w->uid == *uid) return w.get();
  return nullptr;
}

// One end of a wall, written through its fields.
struct End {
  M::Wall* w;
  bool first;
  G::Point get() const { return first ? w->p1() : w->p2(); }
  void set(const G::Point& p) const {
    if (first) {
      w->x1 = p.x;
      w->y1 = p.y;
    } else {
      w->x2 = p.x;
      w->y2 = p.y;
    }
  }
};

// The ends of the storey's other walls that meet `p` (within 1 mm): they
// follow when the end at `p` moves, so that no joint comes loose.
std::vector<End> ends_at(M::Project& pr, const G::Point& p, const M::Wall* a, const M::Wall* b) {
  std::vector<End> out;
  for (const auto& w : pr.walls()) {
    if (!w || w.get() == a || w.get() == b) continue;
    if (G::dist(w->p1(), p) <= 1.0) out.push_back({w.get(), true});
    if (G::dist(w->p2(), p) <= 1.0) out.push_back({w.get(), false});
  }
  return out;
}

void move_end(const End& e, const std::vector<End>& followers, const G::Point& to) {
  e.set(to);
  for (const End& f : followers) f.set(to);
}

double norm_of(const G::Point& v) { return std::hypot(v.x, v.y); }

}  // namespace

FixResult _straighten_joint(M::Project& pr, const std::optional<std::string>& uid1,
                            const std::optional<std::string>& uid2, const G::Point& joint) {
  M::Wall* w1 = first_wall(pr, uid1);
  M::Wall* w2 = first_wall(pr, uid2);
  if (!w1 || !w2) return {0, "找不到这两面墙"};
  if (w1->is_arc() || w2->is_arc()) return {0, "弧墙不能这样对齐，请手工处理"};
  const double bend = _joint_deg(*w1, *w2, joint);
  if (!(bend < KINK_DEG || bend > 180.0 - KINK_DEG))
    return {0, "这两面墙是 " + num::fixed(bend, 1) + "° 的折角（看着就是有意的设计），不能自动拉直；若确实想要一条直线，请手工调墙。"};

  const End ends1[2] = {{w1, true}, {w1, false}};
  const End ends2[2] = {{w2, true}, {w2, false}};
  int ia = 0, ib = 0;
  double gap = 0.0;
  bool any = false;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double d = G::dist(ends1[i].get(), ends2[j].get());
      if (!any || d < gap) {
        any = true;
        gap = d;
        ia = i;
        ib = j;
      }
    }
  const End near_a = ends1[ia], near_b = ends2[ib];
  const End far_a = ends1[1 - ia], far_b = ends2[1 - ib];
  const G::Point a = near_a.get(), b = near_b.get();
  const G::Point fa = far_a.get(), fb = far_b.get();
  const auto fol_a = ends_at(pr, a, w1, w2), fol_b = ends_at(pr, b, w1, w2);
  const auto fol_fa = ends_at(pr, fa, w1, w2), fol_fb = ends_at(pr, fb, w1, w2);

  const G::Point m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  move_end(near_a, fol_a, m);
  move_end(near_b, fol_b, m);

  const G::Point u = fa - m, v = fb - m;
  const double la = norm_of(u), lb = norm_of(v);
  if (la < 1.0 || lb < 1.0) {
    pr.invalidate_rooms();
    return {1, "已把墙 " + *uid1 + " 与 " + *uid2 + " 的接点并到一起（墙太短，方向没动）"};
  }
  const G::Point ua = u * (1.0 / la), ub = v * (1.0 / lb);
  const G::Point s = ua + ub;
  G::Point e;
  if (norm_of(s) < 0.1) {
    const double t0 = G::dot(fb - m, ua);
    const double cand0 = norm_of(fb - (m + ua * t0));
    const double t1 = G::dot(fa - m, ub);
    const double cand1 = norm_of(fa - (m + ub * t1));
    e = cand0 <= cand1 ? ua : ub;
  } else {
    e = s * (1.0 / norm_of(s));
  }
  double moved = gap / 2.0;
  for (const auto& [end, p, fol] : {std::tuple{far_a, fa, &fol_fa}, std::tuple{far_b, fb, &fol_fb}}) {
    const double t = G::dot(p - m, e);
    const G::Point q = m + e * t;
    moved += norm_of(p - q);
    move_end(end, *fol, q);
  }
  pr.invalidate_rooms();
  return {1, "已把墙 " + *uid1 + " 与 " + *uid2 + " 拉成一条直线（接点差 " + num::fixed(gap, 3) + "mm、折角 " +
                 num::fixed(num::py_min(bend, 180.0 - bend), 3) + "°，端点共移动 " + num::fixed(moved, 3) + "mm）"};
}

FixResult _fix_joint_kink(M::Project& pr, const Finding& f, const Topology&) {
  G::Point joint{0.0, 0.0};
  const Value& j = get(f.data, "joint");
  if (truthy(j) && j.is_array() && j.size() == 2) {
    const auto x = num::to_float(j[0]), y = num::to_float(j[1]);
    if (!x || !y) throw ValueError("接点不是一对数");
    joint = {*x, *y};
  } else if (f.point) {
    joint = *f.point;
  }
  return _straighten_joint(pr, text_in(f.data, "uid1"), text_in(f.data, "uid2"), joint);
}

namespace {

// Takes the stretch of `drop` that `keep` covers off `drop`, when `drop`
// reaches past `keep` at one end only: the openings on the stretch go onto
// `keep` at their plan positions, the rest stay where they are on the plan.
// Nothing (and no change) when `drop` lies within `keep` or covers it whole.
std::optional<FixResult> _trim_overlap(M::Wall& drop, M::Wall& keep) {
  const auto [ka, kb] = _midline(keep);
  const auto [da, db] = _midline(drop);
  const G::Point d = kb - ka;
  const double kl = norm_of(d);
  const double dl = drop.length();
  if (kl < 1e-9 || dl < 1e-9) return std::nullopt;
  const G::Point u = d * (1.0 / kl);
  const double ta = G::dot(da - ka, u), tb = G::dot(db - ka, u);
  const bool a_in = ta >= -DUP_TOL && ta <= kl + DUP_TOL, b_in = tb >= -DUP_TOL && tb <= kl + DUP_TOL;
  if (a_in == b_in) return std::nullopt;
  // The end inside moves to the end of `keep` on the outside end's side.
  const double t_out = a_in ? tb : ta, t_in = a_in ? ta : tb;
  const double edge = t_out > t_in ? kl : 0.0;
  const double cut = std::fabs(edge - t_in);  // length taken off, along the drop wall
  if (cut >= dl - 1.0) return std::nullopt;
  const double from = a_in ? cut : 0.0, to = a_in ? dl : dl - cut;  // the part kept, along `drop`
  const G::Point p1 = drop.point(from), p2 = drop.point(to);
  std::vector<std::shared_ptr<M::Opening>> stay;
  for (const auto& o : drop.openings) {
    if (!o) continue;
    const double mid = o->s.value() + o->width.value() / 2.0;
    if (mid >= from && mid <= to) {
      o->s = o->s.value() - from;
      stay.push_back(o);
    } else if (std::none_of(keep.openings.begin(), keep.openings.end(),
                            [&](const auto& k) { return k && !o->uid.empty() && k->uid == o->uid; })) {
      C::_rebase_opening(keep, *o, C::_opening_center(drop, *o));
    }
  }
  drop.openings = std::move(stay);
  drop.x1 = p1.x;
  drop.y1 = p1.y;
  drop.x2 = p2.x;
  drop.y2 = p2.y;
  return FixResult{1, "已把墙 " + drop.uid + " 截去与墙 " + keep.uid + " 重合的 " + num::fixed(cut, 0) + "mm"};
}

}  // namespace

FixResult _fix_wall_dup(M::Project& pr, const Finding& f, const Topology&) {
  const std::optional<std::string> drop = text_in(f.data, "drop"), keep = text_in(f.data, "keep");
  if (!drop || drop->empty() || drop == keep) return {0, "保留与删除是同一面墙"};
  auto& walls = pr.walls();
  auto it = std::find_if(walls.begin(), walls.end(), [&](const auto& w) { return w && w->uid == *drop; });
  if (it == walls.end()) return {0, "找不到要删的墙 " + *drop};
  const std::shared_ptr<M::Wall> gone = *it;
  M::Wall* kept_wall = first_wall(pr, keep);
  if (truthy(get(f.data, "overlap")) && kept_wall && kept_wall != gone.get())
    if (auto trimmed = _trim_overlap(*gone, *kept_wall)) {
      pr.invalidate_rooms();
      return *trimmed;
    }
  // The doors and windows of the dropped copy stay, on the kept wall at their
  // plan positions (one already there by uid is the same opening).
  if (M::Wall* kept = kept_wall; kept && kept != gone.get())
    for (const auto& o : gone->openings) {
      if (!o) continue;
      const bool there = std::any_of(kept->openings.begin(), kept->openings.end(),
                                     [&](const auto& k) { return k && !o->uid.empty() && k->uid == o->uid; });
      if (!there) C::_rebase_opening(*kept, *o, C::_opening_center(*gone, *o));
    }
  walls.erase(it);
  pr.invalidate_rooms();
  return {1, "已删掉重复墙 " + *drop + "（保留 " + keep.value_or(std::string()) + "）"};
}

FixResult _fix_joint_thick(M::Project& pr, const Finding& f, const Topology&) {
  const std::optional<std::string> u1 = text_in(f.data, "uid1"), u2 = text_in(f.data, "uid2");
  std::vector<M::Wall*> ws;
  for (const auto& w : pr.walls())
    if (w && ((u1 && w->uid == *u1) || (u2 && w->uid == *u2))) ws.push_back(w.get());
  if (ws.size() < 2) return {0, "找不到这两面墙"};
  double t = ws[0]->thick.value();
  for (const M::Wall* w : ws) t = num::py_max(t, w->thick.value());
  std::string olds;
  for (std::size_t i = 0; i < ws.size(); ++i)
    olds += (i ? " / " : "") + num::fixed(num::round_to(ws[i]->thick.value(), 1), 0);
  if (std::all_of(ws.begin(), ws.end(), [&](const M::Wall* w) { return std::fabs(w->thick.value() - t) < 0.01; }))
    return {0, "两墙墙厚本来就一致"};
  // The stored line is a face: each wall keeps its centre line, on which the
  // joint lies, and grows or shrinks on both sides (its face moves by half the difference).
  for (M::Wall* w : ws) {
    const G::Point n = G::wall_out_normal(w->p1(), w->p2());
    const double shift = (w->thick.value() - t) / 2.0;
    w->x1 = w->x1.value() + n.x * shift;
    w->y1 = w->y1.value() + n.y * shift;
    w->x2 = w->x2.value() + n.x * shift;
    w->y2 = w->y2.value() + n.y * shift;
    w->thick = t;
  }
  pr.invalidate_rooms();
  return {1, "已把墙 " + u1.value_or(std::string()) + " / " + u2.value_or(std::string()) + " 的墙厚统一成 " +
                 num::fixed(t, 0) + "mm（原 " + olds + "）"};
}

FixResult _fix_no_inset(M::Project& pr, const Finding& f, const Topology& topology) {
  if (!topology)
    return {0, "这条要重跑一次墙的端点吸附（会把墙的接点重新对齐）；请在弹窗里点「修复」，好让房间属性一起跟着迁移"};
  const Value& poly = get(f.data, "poly");
  if (!poly.is_array() || poly.size() < 3) return {0, "拿不到这间房的中线环，请手工检查围合墙"};
  int n = 0;
  try {
    n = topology();
  } catch (const std::exception& e) {
    return {0, std::string("重跑墙端点吸附失败：") + e.what()};
  }
  if (n <= 0)
    return {0, "墙的端点本来就是对齐的 ⇒ 这间房的内轮廓算不出来是「相接两墙墙厚不同」或「墙位错开」造成的，请按提示手工改"};
  bool fails = false;
  try {
    for (const auto& r : pr.rooms())
      if (r && _same_ring(r->polygon, r->interior)) {
        fails = true;
        break;
      }
  } catch (const std::exception&) {
    fails = true;
  }
  const std::string ns = std::to_string(n);
  if (fails)
    return {n, "已重跑墙端点吸附（" + ns + " 处改动），但仍有房间的内轮廓算不出来 ⇒ 请按提示手工改：把相接两面墙的墙厚改成一致，或把它们拉成一条直线"};
  return {n, "已重跑墙端点吸附（" + ns + " 处改动），房间轮廓已能正常内缩"};
}

const std::array<Fixer, 4>& _FIXERS() {
  static const std::array<Fixer, 4> table{{{"joint_kink", _fix_joint_kink},
                                           {"joint_thick", _fix_joint_thick},
                                           {"wall_dup", _fix_wall_dup},
                                           {"room_no_inset", _fix_no_inset}}};
  return table;
}

namespace {

// What a user set for a room: its entry without what room finding writes itself.
std::string user_settings(const Value& entry) {
  if (!entry.is_object()) return {};
  Value kept = Value::object();
  const bool mat_auto = truthy(get(entry, "mat_auto"));
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& k = it.key();
    if (k == "fp" || k == "mat_auto" || (k == "mat" && mat_auto)) continue;
    kept[k] = *it;
  }
  return kept.empty() ? std::string() : json::dump(kept);
}

// The storey's rooms as far as a repair must keep them: how many, and the
// settings (name, use, finishes...) of each room that has any.
struct RoomsKept {
  std::size_t count = 0;
  std::vector<std::pair<std::string, std::string>> named;  // (name shown, settings)

  static RoomsKept of(M::Project& pr) {
    RoomsKept k;
    const auto rooms = pr.rooms();
    k.count = rooms.size();
    for (const auto& r : rooms) {
      if (!r) continue;
      const std::string set = user_settings(get(pr.room_data(), r->key));
      if (!set.empty()) k.named.emplace_back(r->name, set);
    }
    std::sort(k.named.begin(), k.named.end());
    return k;
  }
  // The first room of `before` that this one lost, or null when none is.
  const std::pair<std::string, std::string>* lost_of(const RoomsKept& before) const {
    std::vector<std::pair<std::string, std::string>> left = named;
    for (const auto& n : before.named) {
      auto it = std::find_if(left.begin(), left.end(), [&](const auto& m) { return m.second == n.second; });
      if (it == left.end()) return &n;
      left.erase(it);
    }
    return nullptr;
  }
};

// The storey's walls (the records themselves and their values) and room
// data, to put back after a repair that would lose a room.
struct StoreyCopy {
  M::WallList list;
  std::vector<M::Wall> values;
  Value room_data;

  explicit StoreyCopy(M::Project& pr) : list(pr.walls()), room_data(pr.room_data()) {
    values.reserve(list.size());
    for (const auto& w : list) values.push_back(w ? M::detached(*w) : M::Wall{});
  }
  void put_back(M::Project& pr) const {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]) *list[i] = values[i];
    pr.walls() = list;
    pr.room_data() = room_data;
    pr.invalidate_rooms();
  }
};

}  // namespace

// Every repair is checked after the fact: one that loses a room, or a room's
// name or settings, is taken back and refused with the reason.
std::pair<int, std::string> fix(M::Project& project, const Finding& f, const Topology& topology) {
  const auto& table = _FIXERS();
  auto it = std::find_if(table.begin(), table.end(), [&](const Fixer& x) { return f.code == x.code; });
  if (it == table.end()) return {0, "这条问题不能自动修复，请按「处理」里的步骤手工改"};
  std::optional<StoreyCopy> copy;
  try {
    // Rooms that cannot be found now leave nothing for a repair to lose.
    std::optional<RoomsKept> before;
    try {
      before = RoomsKept::of(project);
    } catch (const std::exception&) {
    }
    copy.emplace(project);
    auto res = it->fn(project, f, topology);
    if (res.first <= 0 || !before) return res;
    std::optional<RoomsKept> after;
    try {
      after = RoomsKept::of(project);
    } catch (const std::exception&) {
      after = RoomsKept{};
    }
    std::string why;
    if (const auto* lost = after->lost_of(*before))
      why = "房间「" + lost->first + "」的名称或设置会丢失";
    else if (after->count < before->count)
      why = "房间会从 " + std::to_string(before->count) + " 间变成 " + std::to_string(after->count) + " 间";
    if (why.empty()) return res;
    copy->put_back(project);
    return {0, "没有修复：修复后" + why + "，方案保持原样；请手工处理这一处"};
  } catch (const std::exception& e) {
    if (copy) copy->put_back(project);
    return {0, std::string("修复失败：") + e.what()};
  }
}

}  // namespace orvu::diag
