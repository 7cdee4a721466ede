// The colour-pick wall tool: one click on a wall colour of the underlay turns
// every wall band of that colour into walls, in one undo step, and the
// canvas remembers which walls each pick made so they can go together.

#include "canvas/canvas.h"

#include "base/num.h"
#include "base/retire.h"
#include "conn/tnodes.h"
#include "geom/wall_faces.h"
#include "models/project.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace orvu::canvas {

namespace G = orvu::geom;
namespace M = orvu::models;

namespace {

// The detector's colour as three whole channel values; none when it gave
// no colour or one that does not read as three finite numbers.
std::optional<std::array<std::int64_t, 3>> pick_color(const Value& info) {
  const Value& col = get(info, "color");
  if (!col.is_array() || col.size() < 3) return std::nullopt;
  std::array<std::int64_t, 3> out{};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto v = num::to_int(col[k]);
    if (!v) return std::nullopt;
    out[k] = *v;
  }
  return out;
}

bool same_color(const std::array<std::int64_t, 3>& a, const std::array<std::int64_t, 3>& b, double tol) {
  for (std::size_t k = 0; k < 3; ++k)
    if (!(std::fabs(double(a[k]) - double(b[k])) <= tol)) return false;
  return true;
}

}  // namespace

void Canvas::set_pick(const std::string& kind) {
  pick_tool = kind;
  set_mode(PICK);
  selection.reset();
  setFocus();
  _tool_status();
  update();
}

void Canvas::_press_pick(const G::Point& p) {
  _pick_wall(p);
  update();
}

std::pair<std::vector<DetectedWall>, Value> Canvas::_detect_walls_by_color(const Value& bg, const QImage& img,
                                                                           const G::Point& p, double tol) {
  if (!wall_detector) wall_detector = std::make_shared<NoWallDetector>();
  // A failing detector is a pick that found nothing: the click handler must not throw.
  try {
    const auto [ok, why] = wall_detector->available();
    if (!ok) return {{}, Value{{"error", why.toStdString()}}};
    return wall_detector->detect_walls_by_color(bg, img, p, tol, pick_min_len);
  } catch (const std::exception& e) {
    return {{}, Value{{"error", e.what()}}};
  }
}

namespace {

// The texts as a set, made in one sweep from texts put in order by their first
// eight bytes (as unsigned bytes, so the order a full comparison gives), which
// most pairs of uids differ in.
std::set<std::string> text_set(const std::vector<const std::string*>& texts) {
  struct Keyed {
    std::uint64_t head;
    const std::string* s;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(texts.size());
  for (const std::string* t : texts) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
      head = head << 8 | (i < t->size() ? std::uint64_t(static_cast<unsigned char>((*t)[i])) : 0u);
    keyed.push_back({head, t});
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.head != b.head ? a.head < b.head : *a.s < *b.s; });
  std::set<std::string> out;
  for (const Keyed& k : keyed) out.emplace_hint(out.end(), *k.s);
  return out;
}

}  // namespace

void Canvas::_pick_wall(const G::Point& p) {
  const Value bg = project.bg();
  const auto img = bg_image();
  if (!bg.is_object() || bg.empty() || !img) {
    _status(QStringLiteral("还没有导入户型图纸：文件 → 导入户型图纸…"));
    return;
  }
  if (bg.contains("on") && !truthy(bg["on"])) {
    _status(QStringLiteral("底图现在是隐藏的（右栏勾选「显示」了）：请先勾上再吸色"));
    return;
  }
  auto [found, info] = _detect_walls_by_color(bg, *img, p, pick_tol);
  if (found.empty()) {
    const Value& err = get(info, "error");
    const std::string why = err.is_string() ? err.get<std::string>() : std::string();
    _status(QStringLiteral("吸色没生成墙：") +
            (why.empty() ? QStringLiteral("未知原因") : QString::fromStdString(why)));
    return;
  }
  if (found.size() > WallDetector::MAX_WALLS) found.resize(WallDetector::MAX_WALLS);

  M::WallList arr;
  for (const auto& w : project.walls())
    if (w) arr.push_back(w);
  const auto col = pick_color(info);

  // Picking a colour again replaces that pick's walls.
  std::size_t replaced = 0;
  if (col) {
    const auto hit = std::find_if(_auto_colors.begin(), _auto_colors.end(),
                                  [&](const AutoColor& e) { return same_color(*col, e.color, pick_tol); });
    if (hit != _auto_colors.end()) {
      const auto gone = [&](const std::shared_ptr<M::Wall>& w) { return hit->uids.count(w->uid) > 0; };
      replaced = std::size_t(std::count_if(arr.begin(), arr.end(), gone));
      std::erase_if(arr, gone);
      for (const auto& u : hit->uids) _auto_uids.erase(u);
      _auto_colors.erase(hit);
    }
  }

  // A refused pick leaves the project as it was, its uid counter too.
  const auto seq0 = project._seq;
  std::unordered_set<std::string> accepted;
  accepted.reserve(found.size());
  int n_add = 0;
  DupIndex index;
  for (const auto& w : arr) index.add(w.get());
  for (const auto& d : found) {
    auto w = std::make_shared<M::Wall>();
    w->x1 = d.a.x;
    w->y1 = d.a.y;
    w->x2 = d.b.x;
    w->y2 = d.b.y;
    w->uid = project.new_uid("w");
    w->thick = std::isfinite(d.thick) ? num::round_to(d.thick, 1) : d.thick;
    w->height = project.def_wall_h;
    if (_wall_dup(*w, index.near(*w))) continue;
    accepted.insert(w->uid);
    index.add(w.get());
    arr.push_back(std::move(w));
    ++n_add;
  }
  if (n_add == 0 && replaced == 0) {
    project._seq = seq0;
    _status(QStringLiteral("这个颜色的墙已经生成过了（同色点一次就够；墙有别的颜色再点）"));
    return;
  }

  // A uid the counter hands out again (a file can store any counter) names a
  // wall that was there before: not the pick's.
  for (const auto& w : project.walls())
    if (w) accepted.erase(w->uid);

  _push();
  conn::TakenAt taken;
  project.walls() = conn::ensure_t_nodes(
      arr, [this](const std::string& tag) { return project.new_uid(tag); }, taken);
  const M::WallList& repaired = project.walls();

  // The pick claims only walls made of its own candidates: a join keeps one
  // of the uids it took in, so a wall holding a wall that was there before
  // is not the tool's, whatever uid it carries.
  std::vector<char> own(arr.size());
  for (std::size_t k = 0; k < arr.size(); ++k) own[k] = accepted.count(arr[k]->uid) > 0;
  std::vector<const std::string*> mine;
  for (std::size_t i = 0; i < repaired.size() && i < taken.size(); ++i) {
    const auto& in = taken[i];
    if (!in.empty() && std::all_of(in.begin(), in.end(), [&](std::size_t k) { return own[k]; }))
      mine.push_back(&repaired[i]->uid);
  }
  std::set<std::string> fresh = text_set(mine);
  // Absorbing markers adds openings to walls; it keeps the list and the uids.
  _absorb_free_parts();
  // The walls the repair replaced are thousands of small records: they go off the window's thread.
  orvu::parallel::retire(std::make_shared<const std::tuple<M::WallList, conn::TakenAt, DupIndex>>(
      std::move(arr), std::move(taken), std::move(index)));

  _auto_uids.insert(fresh.begin(), fresh.end());
  if (col) _auto_colors.push_back(AutoColor{*col, std::move(fresh)});

  selection.reset();
  _regenerate();
  Q_EMIT changed();
  update();
  _status(QStringLiteral("吸色墙：共 %1 面墙（%2 条墙带；"
                         "同一直线上的墙段自动合成一条，"
                         "与隔墙相接/十字相交处自动切成共享节点）"
                         "· 可继续点其它墙色追加 · Esc/右键 结束")
              .arg(qulonglong(project.walls().size()))
              .arg(n_add));
}

std::array<G::Point, 2> Canvas::_wall_axis(const M::Wall& w) {
  const G::Point n = G::wall_out_normal(w.p1(), w.p2());
  const double h = w.thick.value() * 0.5;
  return {w.p1() + n * h, w.p2() + n * h};
}

void Canvas::DupIndex::add(const M::Wall* w) {
  // Arc walls never match; a wall whose midpoint is no finite point is offered
  // to every query and never matches either.
  if (!w || w->is_arc()) return;
  const auto [b0, b1] = _wall_axis(*w);
  grid.add_point(int(all.size()), (b0 + b1) * 0.5);
  all.push_back({w, w->dir(), b0, b1, w->length()});
}

std::vector<const Canvas::DupIndex::Axis*> Canvas::DupIndex::near(const M::Wall& w) const {
  // A match has its axis midpoint within `tol` of w's axis segment.
  const auto [a0, a1] = _wall_axis(w);
  const double tol = w.thick.value() * 0.6 + 30.0;
  std::vector<int> ids;
  grid.query({std::min(a0.x, a1.x) - tol, std::min(a0.y, a1.y) - tol, std::max(a0.x, a1.x) + tol,
              std::max(a0.y, a1.y) + tol},
             ids);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<const Axis*> out;
  out.reserve(ids.size());
  for (int i : ids) out.push_back(&all[std::size_t(i)]);
  return out;
}

bool Canvas::_wall_dup(const M::Wall& w, const std::vector<const DupIndex::Axis*>& near) {
  const double L = w.length();
  // Degenerate: too short, or numbers that are not finite.
  if (!(L >= 1.0) || !conn::wall_is_finite(w)) return true;
  const G::Point d = w.dir();
  const auto [a0, a1] = _wall_axis(w);
  const double tol = w.thick.value() * 0.6 + 30.0;
  for (const DupIndex::Axis* o : near) {
    if (std::fabs(G::dot(d, o->dir)) < 0.99) continue;
    const G::Point m = (o->b0 + o->b1) * 0.5;
    if (G::dist_point_seg(m, a0, a1) > tol) continue;
    const double s0 = G::dot(o->b0 - a0, d), s1 = G::dot(o->b1 - a0, d);
    const double overlap = std::min(L, std::max(s0, s1)) - std::max(0.0, std::min(s0, s1));
    if (overlap >= 0.9 * std::min(L, o->len)) return true;
  }
  return false;
}

}  // namespace orvu::canvas
