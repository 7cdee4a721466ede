// The placement click of a waiting catalogue item: one pose function runs
// the grid, the category's rules and the walls (the ghost preview asks it
// too); the click turns an accepted pose into one new item and one undo step.

#include "canvas/canvas.h"

#include "base/num.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/lamps.h"
#include "data/plants.h"
#include "data/slab_boards.h"
#include "data/timber.h"
#include "models/project.h"
#include "models/room.h"
#include "slab/snap_board.h"

#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;

namespace {

// A null member counts as not given, so each field of a rule's result is tested on its own and a
// rule may fill in just some of them.
bool present(const Value& snap, const char* key) { return snap.is_object() && !get(snap, key).is_null(); }

// A whole number of degrees in 0..359 from a rule's value (truncated toward
// zero first); none when it is no finite number.
std::optional<double> whole_deg(const Value& v) {
  // The remainder is taken on the integer and keeps the sign of the value, so fmod_floor has to
  // lift negatives: -90 stays -90 and becomes 270, while 450 becomes 90.
  const auto i = num::to_int(v);
  if (!i) return std::nullopt;
  return num::fmod_floor(double(*i % 360), 360.0);
}

}  // namespace

// The stages run in a fixed order, each starting from the point the one before it left: grid,
// category rule, then hole, wall or room board, then the wall stop. A refusal returns early with
// its text in `refused` and the last point in `at`; a caller must test `refused` before using the
// rest.
PlacePose Canvas::_place_pose(const std::string& key, const G::Point& p) {
  PlacePose pose;
  pose.rot = furn_rot;
  const QString name = _furn_name(key);
  G::Point sp = _snap(p, false);

  // These three kinds get their place from a hole, a wall or a room further down, so the general
  // rule in _furn_snap is not asked for them.
  const bool plant = D::is_plant(key), gate = D::is_gate(key), board = D::is_slab_board(key);
  if (!plant && !gate && !board) {
    Value snap = _furn_snap(key, sp, pose.rot);
    if (snap.is_object() && !snap.empty()) {
      // The two coordinates fall back separately: one that is missing or does not read as a number
      // keeps its grid value.
      sp = {present(snap, "cx") ? num::float_or(snap["cx"], sp.x) : sp.x,
            present(snap, "cy") ? num::float_or(snap["cy"], sp.y) : sp.y};
      if (present(snap, "rot"))
        if (const auto r = whole_deg(snap["rot"])) pose.rot = *r;
      if (present(snap, "w")) pose.snap_w = num::to_float(snap["w"]);
      // Moved last, once the fields above have been read. The click later takes height, z, fit,
      // group and hint from it.
      pose.snap = std::move(snap);
      pose.snapped = true;
    }
  }

  if (plant) {
    const PlantSpot spot = _plant_spot(key, sp.x, sp.y);
    if (!spot.hole || !spot.x || !spot.y) {
      pose.refused = QStringLiteral("「%1」只能栽种在地孔里 —— 请先摆好「地孔」，再点地孔栽种").arg(name);
      pose.at = sp;
      return pose;
    }
    sp = {*spot.x, *spot.y};
    pose.hole = spot.hole;
    pose.snapped = true;
  }

  if (gate) {
    // Beyond GATE_SNAP_BAND there is no wall to hold the gate, and the pose is refused.
    const auto w = _nearest_wall(sp, GATE_SNAP_BAND);
    if (!w) {
      pose.refused = QStringLiteral("「%1」要放在墙上 —— 请点在围墙/院墙的墙线上").arg(name);
      pose.at = sp;
      return pose;
    }
    // gate_s is a position along the wall; the point, and later the gate's angle, are both derived
    // from it, so they agree on a curved wall too.
    pose.gate_s = _gate_snap_s(*w, sp);
    pose.gate_span = _gate_span_now();
    pose.gate_w = D::gate_width_for_span(key, pose.gate_span);
    pose.gate_wall = w;
    sp = w->point(pose.gate_s);
    pose.snapped = true;
  }

  if (board) {
    const QString outside =
        QStringLiteral("「%1」要铺在房间里 —— 楼板按房间排板，请点在房间内（先画墙圈出房间）").arg(name);
    const auto room = _slab_room_at(sp.x, sp.y);
    if (!room) {
      pose.refused = outside;
      pose.at = sp;
      return pose;
    }
    // The items already standing are passed in, and three outcomes follow: no spot when the room
    // is full, a refused spot with its own text, or a board with centre, turn and size.
    const auto spot = slab::snap_board(*room, key, sp.x, sp.y, project.furnitures());
    if (!spot) {
      pose.refused =
          QStringLiteral("「%1」这个房间的规范板位已经铺满 —— Esc / 右键 退出，或换个规格 / 房间").arg(name);
      pose.at = sp;
      return pose;
    }
    if (spot->refused()) {
      // No board place (a room too narrow for the board): nothing is laid, the ghost stays at the pointer.
      pose.refused = spot->text.empty() ? outside : QString::fromStdString(spot->text);
      pose.at = sp;
      return pose;
    }
    sp = {spot->cx, spot->cy};
    pose.rot = spot->rot;
    pose.board = spot->text;
    pose.board_wd = std::pair{spot->w, spot->d};
    pose.snapped = true;
  }

  // Roads, gates, boards and wood floors skip the wall stop. Plants do not: a point taken from a
  // hole is still tested and may be pushed.
  if (!D::is_road(key) && !gate && !board && !D::is_woodfloor(key)) {
    // The stop tests the footprint the item will get: a rule's width unless the user set one.
    auto dims = _pending_dims(key);
    // With a default width of 1800 and a rule width of 2400, the test uses 2400; if the user set
    // 2000, it stays 2000. _press_place picks the item's width by the same order.
    if (!(pending_furn_w && *pending_furn_w != 0.0) && pose.snap_w && *pose.snap_w != 0.0) dims.first = *pose.snap_w;
    const auto r = _furn_stop_at_wall(key, sp.x, sp.y, pose.rot, nullptr, dims);
    if (!r) {
      pose.refused = QStringLiteral("「%1」不能摆进墙体，请挪到房间里再放").arg(name);
      pose.at = sp;
      return pose;
    }
    sp = *r;
  }
  pose.at = sp;
  return pose;
}

void Canvas::_press_place(const G::Point& p) {
  if (_place_suppressed()) return;
  // pending_furn must be set by the time control gets here, since it is dereferenced without a
  // test.
  const std::string key = *pending_furn;
  const QString name = _furn_name(key);
  const PlacePose pose = _place_pose(key, p);
  // Taken over before the refusal test, so a turn given by a rule stays for the next click even
  // when this one places nothing.
  furn_rot = pose.rot;
  if (!pose.refused.isEmpty()) {
    _status(pose.refused);
    return;
  }

  _last_place_ts = _now();
  // The undo step comes before the first change to the project. The new uid, a neighbour's group
  // and the added chairs follow it and so belong to the same step.
  _push();
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = pose.at.x;
  f->cy = pose.at.y;
  f->rot = furn_rot;
  f->uid = project.new_uid("f");
  f->model = pending_model;
  f->mount = D::is_lamp(key) ? D::default_mount(key) : std::string();
  if (const auto z = _place_z_default(key)) f->z = *z;

  if (pending_furn_w && *pending_furn_w != 0.0) {
    const auto [w, d] = _pending_dims(key);
    f->w = w;
    f->d = d;
  } else if (pose.snap_w && *pose.snap_w != 0.0) {
    // A rule's width sets the width alone; the depth is left unset.
    f->w = *pose.snap_w;
  }

  const Value& snap = pose.snap;
  QString hint;
  if (snap.is_object() && !snap.empty()) {
    // A height of zero counts as none, whereas a z of zero below is a real value and replaces the
    // default z.
    if (const auto h = num::to_float(get(snap, "h")); h && *h != 0.0) f->h = num::round_to(*h, 1);
    if (present(snap, "z"))
      if (const auto z = num::to_float(snap["z"])) f->z = num::round_to(*z, 1);
    if (const Value& fit = get(snap, "fit"); fit.is_string() && !fit.get<std::string>().empty())
      f->fit = fit.get<std::string>();
    if (const Value& g = get(snap, "group"); truthy(g)) {
      std::string gid = g.is_string() ? g.get<std::string>() : g.dump();
      // The rule may name an item or a group. If it gives "f12" and that item has no group, both
      // items get group "f12"; if f12 is already in "f3", the new item joins "f3". With no match
      // the given text is used as it is.
      for (const auto& host : project.furnitures()) {
        if (!host || (host->uid != gid && host->group != gid)) continue;
        gid = !host->group.empty() ? host->group : host->uid;
        host->group = gid;
        break;
      }
      f->group = gid;
    }
    if (const Value& h = get(snap, "hint"); truthy(h))
      hint = QString::fromStdString(h.is_string() ? h.get<std::string>() : h.dump());
  }

  if (pose.board) {
    f->w = pose.board_wd->first;
    f->d = pose.board_wd->second;
    Value at = f->attrs.is_object() ? f->attrs : Value::object();
    const auto spec = D::slab_board_spec(key);
    at["spec"] = spec ? D::slab_spec_label(spec->kind, spec->length, spec->width, spec->thick) : std::string();
    f->attrs = std::move(at);
  }
  // The link is by the hole's uid and replaces the whole attribute record.
  if (pose.hole) f->attrs = Value{{"hole", pose.hole->uid}};
  if (pose.gate_wall) {
    Value at = f->attrs.is_object() ? f->attrs : Value::object();
    at["gate_wall"] = pose.gate_wall->uid;
    at["gate_s"] = num::round_to(pose.gate_s, 1);
    at["gate_span"] = num::round_to(pose.gate_span, 1);
    f->attrs = std::move(at);
    const G::Point d = pose.gate_wall->dir(pose.gate_s);
    const double deg = std::atan2(d.y, d.x) * 180.0 / M_PI;
    // atan2 gives -180 to 180, so a wall running along (0, -1) yields -90 and is stored as 270. A
    // direction that is not finite gives 0.
    f->rot = std::isfinite(deg) ? num::fmod_floor(double(num::round_int(deg)), 360.0) : 0.0;
    f->w = num::round_to(pose.gate_w, 1);
  }

  // The item joins the list, with its group already settled, before chairs are added: they take
  // its group, or its uid when it has none. Regenerating waits until the chairs and the link are
  // done.
  project.furnitures().push_back(f);
  const int chairs = _auto_chairs(f);
  const QString ac = _ac_link_on_place(f);
  _regenerate();
  Q_EMIT changed();

  const QString C = chairs ? QStringLiteral("（自动配了 %1 把餐椅）").arg(chairs) : QString();
  if (pose.board) {
    _status(QStringLiteral("已铺「%1」1 块 —— %2；仍处于铺设状态（再点继续铺下一块；Esc / 右键 退出）")
                .arg(name, QString::fromStdString(*pose.board)));
  } else if (pose.hole) {
    _status(QStringLiteral("已把「%1」栽种进「%2」%3，仍处于放置状态（R 旋转，可继续点其它地孔栽种；Esc / 右键 退回选择）")
                .arg(name, QString::fromStdString(D::hole_label(*pose.hole)), C));
  } else {
    _status(QStringLiteral("已放置「%1」%2%3，仍处于放置状态（R 旋转，可继续放置；Esc / 右键 退回选择）%4")
                .arg(name, C, hint.isEmpty() ? QString() : QStringLiteral("；") + hint,
                     ac.isEmpty() ? QString() : QStringLiteral("；") + ac));
  }
  update();
}

}  // namespace orvu::canvas
