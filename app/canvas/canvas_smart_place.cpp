// Smart placement of a catalogue item: the dispatcher that asks the
// category snappers in a fixed order, arming a placement with its pending
// size, items onto table tops, pendant lamps over tables and TVs into the
// niche of a TV wall.

#include "canvas/canvas.h"
#include "canvas/canvas_place_util.h"

#include "autogen/feature_walls.h"
#include "autogen/placement_services.h"
#include "autogen/tv_tables.h"
#include "base/num.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/lamps.h"
#include "data/plants.h"
#include "data/slab_boards.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace A = orvu::autogen;

namespace {

using place::cat_of;
using place::mm0;
using place::whole;

// Whole millimetres of a size for display (fraction dropped).
QString trunc_mm(double v) {
  // 899.9 shows as 899. The bound is tested before the cast because converting a value outside the
  // integer's range is undefined; such values and non-finite ones show as 0.
  return std::isfinite(v) && std::fabs(v) < 1e15 ? QString::number(static_cast<long long>(std::trunc(v)))
                                                 : QStringLiteral("0");
}

}  // namespace

// ---- dispatch

Value Canvas::_furn_snap(const std::string& key, const G::Point& pt, double rot) {
  (void)rot;  // no snapper depends on the current placement rotation
  using Snapper = Value (Canvas::*)(const std::string&, const G::Point&);
  // The first snapper with a result wins, so the order matters. The lamp-over-table snap must
  // precede the ceiling snap, which accepts every ceiling lamp inside a room and would otherwise
  // hide it.
  static constexpr Snapper CHAIN[] = {
      &Canvas::_snap_furn_tvwall_tv, &Canvas::_snap_furn_hob,       &Canvas::_snap_furn_shower_head,
      &Canvas::_snap_furn_table,     &Canvas::_snap_furn_lamp_top,  &Canvas::_snap_furn_wall_lamp,
      &Canvas::_snap_furn_ceil_lamp, &Canvas::_snap_furn_rug,       &Canvas::_snap_furn_mirror,
      &Canvas::_snap_furn_corner};
  for (const Snapper s : CHAIN)
    if (Value r = (this->*s)(key, pt); truthy(r)) return r;

  const std::string cat = cat_of(key);
  // For these categories the wall snap is final: if it finds no wall, the later snappers are not
  // asked.
  if (std::find(_WALL_SNAP_CATS.begin(), _WALL_SNAP_CATS.end(), cat) != _WALL_SNAP_CATS.end()) {
    const auto r = _snap_furn_wall(key, pt);
    if (!r) return Value();
    Value out = Value::object();
    out["cx"] = r->x;
    out["cy"] = r->y;
    out["rot"] = r->rot;
    // A width goes out only when the wall snap set one; otherwise the item keeps its own.
    if (r->w != 0.0) out["w"] = r->w;
    // A catalogue feature wall rises to the ceiling; an imported model keeps its own measured height.
    if (!truthy(get(*D::furniture(key), "user"))) {
      const auto room = _room_at(pt);
      out["h"] = num::round_to(_ceil_h(room.get()), 1);
    }
    return out;
  }
  if (Value r = _snap_furn_bath(key, pt); truthy(r)) return r;
  if (Value r = _snap_furn_hang(key, pt); truthy(r)) return r;
  return Value();
}

// Gives an empty object for an unknown key or a failed lookup, so callers can read fields without
// a check and get their defaults.
Value Canvas::_lamp_spec(const std::string& key) {
  try {
    const D::RecordPtr r = D::lamp(key);
    if (r && r->is_object() && !r->empty()) return *r;
  } catch (const std::exception&) {
  }
  return Value::object();
}

// The height an item gets without a snap. For a wall lamp or ordinary item 0 means no height, but
// for a ceiling lamp 0 is a real value, a drop of nothing, and is returned as such.
std::optional<double> Canvas::_place_z_default(const std::string& key) {
  if (D::is_lamp(key)) {
    const Value sp = _lamp_spec(key);
    const std::string mount = text_of(get(sp, "mount"));
    if (mount == "wall") {
      const double z = num::float_or(get(sp, "z"), 0.0);
      return z == 0.0 ? std::nullopt : std::optional<double>(z);
    }
    if (mount == "ceil") return num::float_or(get(sp, "hang"), 0.0);
    return std::nullopt;
  }
  const double z = D::default_z(key);
  return z == 0.0 ? std::nullopt : std::optional<double>(z);
}

// ---- arming and pending size

void Canvas::place_furniture_mode(const std::string& key, const std::string& model) {
  // Arms the item and clears the other pending kinds, sizes and rotation together, so nothing set
  // for the item armed before carries over to this one.
  pending_furn = key;
  pending_model = model;
  pending_part.reset();
  pending_fence.reset();
  pending_furn_w.reset();
  pending_furn_d.reset();
  pending_gate_span.reset();
  furn_rot = 0;
  set_mode(SELECT, true);
  setFocus();
  const Value& fi = *D::furniture(key);
  const auto name = [&fi](const char* def) {
    // A missing or non-text name is replaced by the general word passed in.
    const Value& n = get(fi, "name");
    return n.is_string() ? QString::fromStdString(n.get<std::string>()) : QString::fromUtf8(def);
  };
  // These tests only choose the status text. Gates, plants and slab boards are asked before the
  // model, so such an item shows its own instructions even when it has a model.
  if (D::is_gate(key)) {
    _status(QStringLiteral("放置「%1」: 点墙线 = 以门宽在墙上切洞并骑上去；滚轮调门宽（当前净宽 %2mm）; Esc/右键 退出")
                .arg(name("大门"), trunc_mm(D::gate_span_of(key))));
  } else if (D::is_plant(key)) {
    _status(QStringLiteral("放置「%1」: 点地孔栽种（先在「建筑模型 → 地孔」挖好孔）；滚轮调大小, R 旋转, Esc/右键 退出")
                .arg(name("绿植")));
  } else if (D::is_slab_board(key)) {
    _status(QStringLiteral("铺设「%1」: 点房间里 = 吸附到规范板位（板长沿短跨、板缝、连点依次铺满；铺满一块换下一块，Esc/右键 退出）")
                .arg(name("楼板")));
  } else if (!model.empty()) {
    _status(QStringLiteral("放置「%1」: 单击房间内任意位置放置, R 旋转, Esc/右键 退出").arg(name("模型")));
  } else {
    _status(QStringLiteral("家具放置: 单击房间内任意位置放置, R 旋转, Esc/右键 退出"));
  }
  update();
}

// A pending depth counts only together with a pending width, and 0 means unset. With defaults of
// 800 by 600 and a pending width of 1000 the result is 1000 by 600, or 1000 by 1000 for a hole
// with one axis.
std::pair<double, double> Canvas::_pending_dims(const std::string& key) {
  const auto def = D::default_dims(key);
  double w = def[0], d = def[1];
  if (pending_furn_w && *pending_furn_w != 0.0) {
    w = *pending_furn_w;
    if (pending_furn_d && *pending_furn_d != 0.0)
      d = *pending_furn_d;
    else if (D::hole_one_axis(key))
      d = w;
  }
  return {w, d};
}

QString Canvas::_pending_size_text(const Value& fi) {
  const Value& n = get(fi, "name");
  const QString name = n.is_string() ? QString::fromStdString(n.get<std::string>()) : QStringLiteral("模型");
  const std::string key = pending_furn.value_or("");
  const auto [w, d] = _pending_dims(key);
  // Only a hole with two separate axes shows both sizes; everything else shows its width alone.
  if (D::is_hole(key) && !D::hole_one_axis(key))
    return QStringLiteral("%1 %2×%3mm（滚轮等比缩放，Ctrl 大步长）").arg(name, trunc_mm(w), trunc_mm(d));
  return QStringLiteral("%1宽度 %2mm（滚轮继续调节，Ctrl 大步长）").arg(name, trunc_mm(w));
}

// ---- table tops

std::optional<double> Canvas::_table_top_of(const M::FurnitureItem& f) {
  // Categories that never serve as a table top, whatever their height and size.
  static constexpr std::array<std::string_view, 8> NOT_TOPS = {"地毯", "窗帘", "门", "窗",
                                                               "电视墙", "造型", "开关插座", "庭院绿植"};
  if (D::is_lamp(f.key) || A::in_keys(NOT_TOPS, cat_of(f.key))) return std::nullopt;
  // An item without a height stands on the floor. One raised above 400 is refused even if its top
  // would fall within the range.
  const double z = f.z ? double(*f.z) : 0.0;
  if (!std::isfinite(z) || z > 400.0) return std::nullopt;
  double top = 0.0;
  try {
    // The top is the item's base plus the height of its own surface: a base of 100 and a surface
    // at 650 give 750.
    top = z + A::_anchor_top_z(f.key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Written as a negated range so that a top that is not a number fails as well.
  if (!(top >= _TABLE_TOP_MIN && top <= _TABLE_TOP_MAX)) return std::nullopt;
  try {
    const D::Dims dm = D::dims_of(f.to_dict());
    // The shorter side decides, so a long but narrow item does not count as a table.
    if (!(std::min(dm[0], dm[1]) >= _TABLE_TOP_MIN_SIDE)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return top;
}

namespace {

// A table's centre, its rotation in degrees, and half its width and depth.
struct TableFrame {
  double cx, cy, rho, hw, hd;
};

std::optional<TableFrame> table_frame(const M::FurnitureItem& f) {
  D::Dims dm;
  try {
    dm = D::dims_of(f.to_dict());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return TableFrame{f.cx, f.cy, double(whole(f.rot)), dm[0] / 2, dm[1] / 2};
}

// Turns a plan point into the table's own axes, measured from its centre. For a table rotated by
// 90, a point 100 along plan y from the centre becomes (100, 0).
std::pair<double, double> local_of(const TableFrame& t, const G::Point& pt) {
  const double a = G::radians(t.rho), dx = pt.x - t.cx, dy = pt.y - t.cy;
  return {dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}

}  // namespace

// Sets a small item on the table under or near the pointer, at the table's rotation and top
// height, and keeps it within the edges where it fits.
Value Canvas::_snap_furn_table(const std::string& key, const G::Point& pt) {
  if (!A::is_table_small(key)) return Value();
  const auto room = _room_at(pt);
  std::shared_ptr<M::FurnitureItem> best;
  std::optional<TableFrame> bf;
  double top = 0.0, bd = 0.0;
  for (const auto& f : project.furnitures()) {
    if (!f) continue;
    const auto tz = _table_top_of(*f);
    if (!tz) continue;
    // With the pointer in a room, only tables centred in that room qualify; outside any room all
    // tables do.
    if (room && !G::point_in_poly({f->cx, f->cy}, room->interior)) continue;
    const auto t = table_frame(*f);
    if (!t) continue;
    const auto [lx, ly] = local_of(*t, pt);
    // The test runs in the table's axes, so the band follows the edges of a rotated table. The
    // centre distance then decides between overlapping candidates.
    if (std::fabs(lx) > t->hw + _TABLE_SNAP_BAND || std::fabs(ly) > t->hd + _TABLE_SNAP_BAND) continue;
    const double dist = std::hypot(pt.x - t->cx, pt.y - t->cy);
    if (!best || dist < bd) {
      best = f;
      bf = t;
      top = *tz;
      bd = dist;
    }
  }
  if (!best) return Value();
  auto [w, d, h] = D::default_dims(key);
  if (pending_furn_w && *pending_furn_w != 0.0) w = *pending_furn_w;
  const auto [lx, ly] = local_of(*bf, pt);
  // The farthest the item's centre may move from the table's centre on each axis. For a top 1200
  // wide and an item 300 wide that is 450 less the edge margin.
  const double Lx = bf->hw - w / 2 - _TABLE_EDGE, Ly = bf->hd - d / 2 - _TABLE_EDGE;
  // An item wider (deeper) than the top less its edges is centred on that axis.
  const double lxc = Lx < 0.0 ? 0.0 : std::max(-Lx, std::min(Lx, lx));
  const double lyc = Ly < 0.0 ? 0.0 : std::max(-Ly, std::min(Ly, ly));
  const double a = G::radians(bf->rho);
  Value out = Value::object();
  // Turns the limited position back into plan coordinates, the reverse of local_of.
  out["cx"] = bf->cx + lxc * std::cos(a) - lyc * std::sin(a);
  out["cy"] = bf->cy + lxc * std::sin(a) + lyc * std::cos(a);
  out["rot"] = static_cast<long long>(bf->rho);
  out["z"] = num::round_to(top, 1);
  // Hands over the table's group, or the table's own uid when it has no group, so the item is tied
  // to its table.
  out["group"] = !best->group.empty() ? best->group : best->uid;
  return out;
}

// Centres a pendant lamp over the nearest table. Both the ceiling mount and the character in the
// name are required, so flush and recessed lamps without it go on to the ceiling snap.
Value Canvas::_snap_furn_lamp_top(const std::string& key, const G::Point& pt) {
  if (!D::is_lamp(key)) return Value();
  const Value sp = _lamp_spec(key);
  if (text_of(get(sp, "mount")) != "ceil" || text_of(get(sp, "name")).find("吊") == std::string::npos)
    return Value();
  const auto room = _room_at(pt);
  std::shared_ptr<M::FurnitureItem> best;
  double bd = 0.0;
  for (const auto& f : project.furnitures()) {
    if (!f || !_table_top_of(*f)) continue;
    if (room && !G::point_in_poly({f->cx, f->cy}, room->interior)) continue;
    const double dist = std::hypot(pt.x - f->cx, pt.y - f->cy);
    if (!best || dist < bd) {
      best = f;
      bd = dist;
    }
  }
  // The distance runs to the table's centre, so near a long table's end the pointer may be over
  // the top and still out of range.
  if (!best || bd > _LAMP_SNAP_BAND) return Value();
  const double hang = num::float_or(get(sp, "hang"), 0.0);
  // Outside any room there is no ceiling to ask for, and 0 is passed on.
  const double ceil_z = room ? _ceil_h(room.get()) : 0.0;
  Value out = Value::object();
  out["cx"] = double(best->cx);
  out["cy"] = double(best->cy);
  // As in the ceiling snap, z is the drop below the ceiling, not a height above the floor.
  out["z"] = hang;
  out["ceil_z"] = ceil_z;
  out["hint"] = QStringLiteral("已吸到桌子正上方、吊在吊顶完成面 %1mm 之下 %2mm").arg(mm0(ceil_z), mm0(hang)).toStdString();
  return out;
}

// ---- TV into a TV wall

Value Canvas::_snap_furn_tvwall_tv(const std::string& key, const G::Point& pt) {
  // Only the TVs that belong to the TV wall styles, or the default one, are fitted; other keys go
  // on to the next snapper.
  bool hung = key == A::_TVWALL_TV_DEFAULT;
  for (const auto& [style, k] : A::_TVWALL_TV) hung = hung || key == k;
  if (!hung) return Value();
  const auto room = _room_at(pt);
  if (!room) return Value();
  std::shared_ptr<M::FurnitureItem> panel;
  double bd = 0.0;
  for (const auto& f : _furn_items_of(std::nullopt, std::nullopt, room.get())) {
    if (!A::in_keys(A::_TVWALL_KEYS, f->key)) continue;
    const double dist = std::hypot(pt.x - f->cx, pt.y - f->cy);
    if (!panel || dist < bd) {
      panel = f;
      bd = dist;
    }
  }
  if (!panel || bd > _TVWALL_SNAP_BAND) return Value();
  // The wall is looked up from the panel's centre, so the pointer chooses the panel but does not
  // shift the TV within it.
  const auto face = _furn_face_near({panel->cx, panel->cy}, 1200.0);
  if (!face) return Value();
  A::Rect fr;
  fr.key = panel->key;
  fr.cx = double(panel->cx);
  fr.cy = double(panel->cy);
  fr.rot = double(panel->rot);
  // Treats a size of 0 like a missing one, so both reach the fitting as unset.
  const auto set = [](const auto& v) { return v && double(*v) != 0.0 ? std::optional<double>(double(*v)) : std::nullopt; };
  fr.w = set(panel->w);
  fr.h = set(panel->h);
  const auto tv = A::_tv_on_feature(&fr, A::InnerFace{face->a, face->n, face->u, 0.0}, {}, key, set(panel->d));
  if (!tv) return Value();
  Value out = Value::object();
  out["cx"] = tv->cx;
  out["cy"] = tv->cy;
  out["rot"] = whole(panel->rot);
  // Size and height come from the fitting to the panel, not from the catalogue, and replace the
  // item's own.
  out["w"] = num::round_to(*tv->w, 1);
  out["h"] = num::round_to(*tv->h, 1);
  out["z"] = num::round_to(*tv->z, 1);
  out["fit"] = "stretch";
  return out;
}

}  // namespace orvu::canvas
