// Value setters of the project, wall and opening forms. Each looks its object
// up again (a form's callback may fire after the object is gone) and runs the
// panel's edit cycle.

#include "data/fences.h"
#include "data/openings.h"
#include "data/tables_structure.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "prompts/prompts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

// ---- project settings: each an undo step of its own; the form stays. A
// field left without a change (focus moving on) records nothing.

void _PropertyPanel::_set_name() {
  if (!name_edit) return;
  QString n = name_edit->text().trimmed();
  // A cleared or blank box falls back to the placeholder title. The comparison below runs on this
  // final text, so leaving the box blank on a project that already carries the placeholder records
  // nothing.
  if (n.isEmpty()) n = QStringLiteral("未命名方案");
  const std::string name = n.toStdString();
  if (name == project().name) return;
  _edit([&] { project().name = name; }, Reach::settings);
}

// Works on a copy of the title block, or on a fresh object when the project holds something else,
// and swaps the whole copy in within the edit. The "enabled" key is stored as a bool, every other
// key as text.
void _PropertyPanel::_set_tb(const std::string& key, const QVariant& v) {
  Value tb = project().title_block.is_object() ? project().title_block : Value::object();
  const Value val = key == "enabled" ? Value(v.toBool()) : Value(v.toString().toStdString());
  // A missing key counts as a change, so the first write of a field is recorded whatever its
  // value.
  if (tb.contains(key) && tb[key] == val) return;
  tb[key] = val;
  _edit([&] { project().title_block = std::move(tb); }, Reach::settings);
}

void _PropertyPanel::_set_def_wall_h(double v) {
  if (project().def_wall_h == v) return;
  _edit([&] { project().def_wall_h = v; }, Reach::settings);
}

void _PropertyPanel::_set_def_wall_thick(double v) {
  if (project().def_wall_thick == v) return;
  _edit([&] { project().def_wall_thick = v; }, Reach::settings);
}

// Takes the whole-house path, so unlike the two defaults above it has no check for an unchanged
// value and does not limit the edit to Reach::settings.
void _PropertyPanel::_set_def_base_h(double v) { _set_base_h_all(v); }

void _PropertyPanel::_set_base_h_all(double v) {
  _edit([&] { project().set_base_h_all(Value(v)); });
  // The message floors the number at 0, while the project receives v as given: -50 would be
  // reported as 0 mm.
  _status(QStringLiteral("全屋房基已设为：") + qs(num::fixed(num::py_max(0.0, v), 0)) +
          QStringLiteral(" mm"));
}

// ---- walls

void _PropertyPanel::_wall_edit(const std::string& uid, const std::function<void(M::Wall&)>& change) {
  // The lookup comes before the edit, so a wall that is gone leaves no undo step behind. Nothing
  // is compared here; a setter that must ignore an unchanged value has to test for it itself.
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  _edit([&] { change(*w); });
}

// A ramp is never linked, whatever the map says. For other walls the remembered choice counts, and
// a wall without an entry is linked, so `false` has to be stored explicitly to unlink one.
bool _PropertyPanel::_wall_h_linked(const M::Wall& w) const {
  if (w.is_ramp()) return false;
  const auto it = _wall_h_link.find(w.uid);
  return it == _wall_h_link.end() || it->second;
}

// The choice is panel state and is remembered even if the wall is gone. The project changes only
// when linking is switched on for a ramp: h2 = 0 is the reserved value for "both ends equal", so
// the far end drops or rises to the start height. Unlinking alone makes no edit.
void _PropertyPanel::_set_wall_h_link(const std::string& uid, bool on) {
  _wall_h_link[uid] = on;
  const auto w = cv()._find_wall(uid);
  if (!on || !w || !w->is_ramp()) return;
  _edit([&] { w->h2 = 0.0; });
  _status(QStringLiteral("两端墙高已关联：终点墙高按起点墙高 %1 mm 拉平").arg(qs(num::fixed(w->height, 0))),
          4000);
}

void _PropertyPanel::_arc_to_straight(const std::string& uid) {
  // An arc already within 0.5 of 0 makes this call return without an edit; the refresh runs either
  // way.
  _set_wall_arc(uid, 0.0);
  refresh(cv().selection);
}

void _PropertyPanel::_set_wall_length(const std::string& uid, double v) {
  // The canvas does the whole job here, so the panel's own edit cycle is not started.
  cv().set_wall_length(uid, Value(v));
}

void _PropertyPanel::_set_wall_thick(const std::string& uid, double v) {
  _wall_edit(uid, [v](M::Wall& w) { w.thick = v; });
}

void _PropertyPanel::_uniform_wall_thick(const std::string& uid) {
  const auto src = cv()._find_wall(uid);
  if (!src) return;
  // Copied before the edit, because the loop below writes to the source wall as well.
  const double t = src->thick;
  const auto& walls = project().walls();
  _edit([&] {
    for (const auto& w : walls) w->thick = t;
    // The default thickness moves within the same edit, so one undo takes back walls and default
    // together. The height counterpart below deliberately differs: it leaves the default storey
    // height alone and says so.
    project().def_wall_thick = t;
  });
  _status(QStringLiteral("全部 ") + QString::number(walls.size()) + QStringLiteral(" 面墙厚已设为 ") +
          qs(num::fixed(t, 0)) + QStringLiteral(" mm"));
}

double _PropertyPanel::_wall_end_h(const M::Wall& w) { return w.top_h(w.length()); }

void _PropertyPanel::_set_wall_height(const std::string& uid, double v) {
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  // The far end's height is read before the start height changes, because a level wall stores no
  // height of its own for that end. Example, unlinked: a level 2800 wall set to 2000 has end0 =
  // 2800, so h2 becomes 2800 and the wall turns into a ramp. Linked, or with the new start less
  // than 1 mm from end0, h2 goes to 0 and the wall is level.
  const double end0 = _wall_end_h(*w);
  _edit([&] {
    w->height = v;
    w->h2 = (_wall_h_linked(*w) || std::fabs(v - end0) < 1.0) ? 0.0 : end0;
  });
}

void _PropertyPanel::_set_wall_h2(const std::string& uid, double v) {
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  // Taken once ahead of the edit, so the branch cannot depend on values the edit itself is
  // writing.
  const bool linked = _wall_h_linked(*w);
  _edit([&] {
    if (linked) {
      // With linked ends the far-end box sets the height of the whole wall.
      w->height = v;
      w->h2 = 0.0;
    } else if (std::fabs(v - w->height) < 1.0) {
      // Less than 1 mm from the start height counts as level and is stored as the reserved 0.
      w->h2 = 0.0;
    } else {
      // A real 0 cannot be stored, since it would read as "level" and lift the far end to the
      // start height. The lowest far end is therefore 1 mm.
      w->h2 = num::py_max(v, 1.0);
    }
  });
  // Tells the user when the 1 mm floor visibly replaced the entry: 0 was asked, 1 is stored, and 1
  // > 0.5. An entry of 0.8 is also stored as 1 but passes silently, as 1 is not above 1.3.
  if (w->h2 > v + 0.5)
    _status(QStringLiteral(
                "终点端墙高按 1mm 存：`0` 是「两端等高」的保留值，坡墙最低端最小 1mm（顶边已斜到地面）"),
            5000);
}

void _PropertyPanel::_uniform_wall_height(const std::string& uid) {
  const auto src = cv()._find_wall(uid);
  if (!src) return;
  const double h = src->height;
  const auto& walls = project().walls();
  _edit([&] {
    for (const auto& w : walls) {
      w->height = h;
      // Clearing h2 levels the ramps too; otherwise they would keep their old far end against the
      // new start height.
      w->h2 = 0.0;
    }
  });
  // The first arg fills %1 and the three-string call fills %2 to %4 in one go. A height of 0 or
  // less adds the remark that these walls are not built.
  _status(QStringLiteral("已把全屋 %1 面墙的高度设成 %2mm%3；「方案默认层高」保持 %4mm "
                         "不变（层高在「方案」页或「楼层设置」里改）"
                         "—— 立柱按层高走，不受墙高影响")
              .arg(walls.size())
              .arg(qs(num::fixed(h, 0)), h <= 0 ? QStringLiteral("（这些墙不出墙）") : QString(),
                   qs(num::fixed(project().def_wall_h, 0))),
          7000);
}

void _PropertyPanel::_set_wall_fence_seg(const std::string& uid, double v) {
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  v = num::py_max(0.0, v);
  // Zero is kept as a value of its own and skips the range; a positive length is pulled into
  // FENCE_SEG_MIN to FENCE_SEG_MAX. The comparison follows the clamp, so an out-of-range entry
  // that ends on the stored length records nothing.
  if (v > 0) v = std::clamp(v, D::FENCE_SEG_MIN, D::FENCE_SEG_MAX);
  if (std::fabs(v - w->fence_seg) < 0.5) return;
  _edit([&] { w->fence_seg = v; });
}

void _PropertyPanel::_set_wall_mat(const std::string& uid, const std::string& key) {
  _wall_edit(uid, [&key](M::Wall& w) { w.mat = key; });
}

void _PropertyPanel::_uniform_wall_mat(const std::string& uid) {
  const auto src = cv()._find_wall(uid);
  if (!src) return;
  const std::string mat = src->mat;
  _edit([&] {
    for (const auto& w : project().walls()) w->mat = mat;
  });
}

void _PropertyPanel::_set_wall_arc(const std::string& uid, double v) {
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  const double chord = std::hypot(w->x2 - w->x1, w->y2 - w->y1);
  // The arc is limited to half the chord either way: on a 4000 mm chord, 2500 is stored as 2000.
  // With a chord of 1 mm or less there is no useful limit, so the value passes as given.
  if (chord > 1.0) v = std::clamp(v, -chord / 2, chord / 2);
  if (std::fabs(v - w->arc) < 0.5) return;
  _edit([&] { w->arc = v; });
}

namespace {

// The record's own decor map (empty when it has none).
Value own_decor(const Value& decor) { return decor.is_object() ? decor : Value::object(); }

// True when every key of `kw` already holds an equal value in `own`.
bool holds_all(const Value& own, const Value& kw) {
  // An empty `kw` gives true, so the callers then skip the edit. A key that is absent from `own`
  // counts as a difference.
  for (const auto& [k, v] : kw.items())
    if (!own.contains(k) || !M::value_eq(own[k], v)) return false;
  return true;
}

}  // namespace

void _PropertyPanel::_set_wall_decor(const std::string& uid, const Value& kw) {
  const auto w = cv()._find_wall(uid);
  if (!w) return;
  Value own = own_decor(w->decor);
  if (holds_all(own, kw)) return;
  // Merges into a copy: keys that `kw` does not name keep their values, and no key is ever
  // removed. The record itself changes only inside the edit.
  for (const auto& [k, v] : kw.items()) own[k] = v;
  _edit([&] { w->decor = own; });
}

void _PropertyPanel::_uniform_wall_decor(const std::string& uid) {
  const auto src = cv()._find_wall(uid);
  if (!src) return;
  // Here the map is replaced, not merged. Keys that only the other walls had are lost, and a
  // source without decor empties all of them.
  const Value own = own_decor(src->decor);
  _edit([&] {
    for (const auto& w : project().walls()) w->decor = own;
  });
  _status(QStringLiteral("装饰构件设置已应用到全部墙"));
}

// ---- openings

void _PropertyPanel::_op_edit(const Sel& sel, const std::function<void(M::Opening&)>& change) {
  // Needs both the wall and the opening to be found; otherwise nothing is edited and no undo step
  // appears.
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op) return;
  _edit([&] { change(*op); });
}

namespace {

// Keeps an opening on its wall: the width at most the wall's length, and the
// near edge moved back (never before the start) so that the far edge ends on
// the wall. True when it changed anything.
bool keep_on_wall(M::Opening& op, double L) {
  // With a non-finite length, width or position no sensible place can be worked out, so the
  // opening stays as it is and counts as unchanged.
  if (!std::isfinite(L) || !std::isfinite(op.width) || !std::isfinite(op.s)) return false;
  bool changed = false;
  if (op.width > L) {
    op.width = L;
    changed = true;
  }
  // The width has to be cut first, as it decides how far the near edge may go. On a 3000 wall, a
  // 900 opening at 2500 moves to 2100; one of 3500 is cut to 3000 and starts at 0.
  const double s = num::py_max(0.0, num::py_min(static_cast<double>(op.s), L - op.width));
  if (s != op.s) {
    op.s = s;
    changed = true;
  }
  return changed;
}

}  // namespace

// Changes the opening directly, with no edit cycle of its own: the caller runs it inside an edit
// or redraws and reports the change afterwards.
bool _PropertyPanel::_op_fit_width(const Sel& sel) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  const auto w = cv()._find_wall(sel.wall_uid);
  if (!op || !w) return false;
  const double L = w->length();
  bool changed = false;
  if (op->s + op->width > L) {
    // Shrinks the width before moving anything, leaving 30 mm to the wall's end but keeping at
    // least 120. On a 3000 wall, 900 at 2500 becomes 470. At 2900 only 70 would remain, so the
    // width is 120 and keep_on_wall moves the near edge back to 2880.
    op->width = num::py_max(120.0, L - op->s - 30.0);
    changed = true;
  }
  return keep_on_wall(*op, L) || changed;
}

void _PropertyPanel::_set_op_part(const Sel& sel, const std::string& key) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op || op->part == key) return;
  _edit([&] {
    op->part = key;
    // The variant follows from the part and must be set first, since the default sizes below are
    // looked up with it.
    op->variant = D::part_variant(key);
    // Only plain openings take over the part's default size; other kinds keep theirs, subject to
    // the fit below.
    if (op->kind == "opening") {
      const Value d = D::opening_default(op->kind, op->variant, key);
      op->width = prop::num_or(get(d, "width"), 900.0);
      op->height = prop::num_or(get(d, "height"), 2100.0);
      op->bottom = prop::num_or(get(d, "bottom"), 0.0);
    }
    _op_fit_width(sel);
  });
  refresh(cv().selection);
  cv().setFocus();
  std::string name = prop::text_of(get(D::buildpart(key), "name"));
  if (name.empty()) name = key;
  _status((op->kind == "opening" ? QStringLiteral("门洞") : QStringLiteral("门")) + QStringLiteral("款式：") +
          qs(name));
}

void _PropertyPanel::_set_op_variant(const Sel& sel, const std::string& variant) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op || op->variant == variant) return;
  // The style and the width it may force are one undo step.
  _edit([&] { op->variant = variant; });
  // By now _edit has finished its cycle with the old width, so a width or position changed here
  // needs a second redraw and change notice.
  if (_op_fit_width(sel)) {
    cv()._regenerate();
    win._on_changed();
  }
  refresh(cv().selection);
  cv().setFocus();
}

void _PropertyPanel::_set_op_outswing(const Sel& sel, bool v) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op || op->outswing == v) return;
  _edit([&] { op->outswing = v; });
  _status(v ? QStringLiteral("门开向：朝外") : QStringLiteral("门开向：自动朝内"));
  cv().setFocus();
}

void _PropertyPanel::_set_op_swing(const Sel& sel, double deg) {
  // Clamped before comparing, so 200 on a leaf already at 180 is no change.
  const double a = std::clamp(deg, 0.0, 180.0);
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op || std::fabs(op->swing_deg - a) < 0.01) return;
  _edit([&] { op->swing_deg = a; });
  _status(QStringLiteral("门开合度数：") + qs(num::format(a, 6, true)) + QStringLiteral("°"));
}

void _PropertyPanel::_set_op_width(const Sel& sel, double v) {
  const auto w = cv()._find_wall(sel.wall_uid);
  _op_edit(sel, [&](M::Opening& o) {
    o.width = v;
    // The typed width wins over the position: on a 4000 wall, 1500 at 3000 slides back to 2500
    // instead of being cut. Without the wall the width is stored unfitted.
    if (w) keep_on_wall(o, w->length());
  });
}

void _PropertyPanel::_set_op_height(const Sel& sel, double v) {
  _op_edit(sel, [v](M::Opening& o) { o.height = v; });
}

void _PropertyPanel::_set_op_bottom(const Sel& sel, double v) {
  _op_edit(sel, [v](M::Opening& o) { o.bottom = v; });
}

void _PropertyPanel::_set_op_decor(const Sel& sel, const Value& kw) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op) return;
  Value own = own_decor(op->decor);
  if (holds_all(own, kw)) return;
  for (const auto& [k, v] : kw.items()) own[k] = v;
  _edit([&] { op->decor = own; });
}

void _PropertyPanel::_restore_op_default(const Sel& sel) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op) return;
  const Value d = D::opening_default(op->kind, op->variant, op->part);
  _edit([&] {
    op->width = prop::num_or(get(d, "width"), 900.0);
    op->height = prop::num_or(get(d, "height"), 2100.0);
    op->bottom = prop::num_or(get(d, "bottom"), 0.0);
    op->swing_deg = 90.0;
    // The default width may exceed this wall, so the opening is fitted within the same edit. Its
    // position changes only if it would overrun the end.
    if (const auto w = cv()._find_wall(sel.wall_uid)) keep_on_wall(*op, w->length());
  });
  refresh(cv().selection);
}

std::vector<QWidget*> _PropertyPanel::_curtain_tex_rows(const Sel& sel, const Value& dec) {
  const Value tex = get(dec, "curtain_tex");
  auto* box = prop::image_row(
      tex,
      QStringLiteral("导入一张图案图片（png/jpg/bmp/"
                     "webp）自动贴到帘身上：\n图案沿墙面铺开、随褶皱被压缩，不会因曲面扭转；\n"
                     "只记录图片路径，图片被移动或删除后需重新选择"),
      QStringLiteral("取消帘身图案，回到纯色窗帘"), _safe([this, sel, tex] {
        const QString path = prompts::prompts().open_file(this, QStringLiteral("选择窗帘图案"),
                                                          prop::start_dir(tex), pattern::DLG_FILTER());
        // An empty path means the dialog was cancelled, and the present pattern stays.
        if (!path.isEmpty()) _set_op_decor(sel, Value{{"curtain_tex", path.toStdString()}});
      }),
      _safe([this, sel] {
        _set_op_decor(sel, Value{{"curtain_tex", ""}});
      }));
  _row(QStringLiteral("帘身图案"), box);

  auto* tile = prop::spin(0, 4000, 50, QStringLiteral(" mm"),
                          prop::spin_int(prop::num_or(get(dec, "curtain_tex_tile"), 0.0), 0, 4000, 0));
  tile->setToolTip(QStringLiteral(
      "图案重复尺寸：0 = 整幅拉伸铺满帘身（一张图一片帘）；\n大于 0 = 按该尺寸平铺（印花布 / 壁纸感）"));
  // Connected after the box has its starting value, so building the form writes nothing.
  QObject::connect(tile, &QSpinBox::valueChanged, tile, _safe1<int>([this, sel](int v) {
                     _set_op_decor(sel, Value{{"curtain_tex_tile", static_cast<double>(v)}});
                   }));
  _row(QStringLiteral("图案平铺"), tile);

  auto* all = _btn(QStringLiteral("图案应用到全部窗"), [this, sel] { _uniform_curtain_tex(sel); });
  all->setMinimumHeight(26);
  all->setToolTip(QStringLiteral("把当前图案与平铺尺寸复制到全屋所有窗户（同「装饰应用到全部墙」）"));
  _full(all);
  return {box, tile, all};
}

void _PropertyPanel::_uniform_curtain_tex(const Sel& sel) {
  const auto op = cv()._find_op(sel.wall_uid, sel.op_uid);
  if (!op) return;
  // Read from the record at click time, not from the `dec` the form was built with, so changes
  // made since then are copied too.
  const Value own = own_decor(op->decor);
  const Value tex = get(own, "curtain_tex");
  const std::string pattern = tex.is_string() ? tex.get<std::string>() : std::string();
  const double tile = prop::num_or(get(own, "curtain_tex_tile"), 0.0);
  int n = 0;
  _edit([&] {
    for (const auto& w : project().walls())
      for (const auto& o : w->openings) {
        if (o->kind != "window") continue;
        // Starts from each window's own map, so only the two pattern keys are overwritten. The
        // count includes the source when it is a window.
        Value d = own_decor(o->decor);
        d["curtain_tex"] = pattern;
        d["curtain_tex_tile"] = tile;
        o->decor = d;
        ++n;
      }
  });
  _status(QStringLiteral("帘身图案已应用到全部窗户（") + QString::number(n) + QStringLiteral(" 处）"));
}

// ---- items

void _PropertyPanel::_rot_furn() {
  const auto& sel = cv().selection;
  if (!sel || sel->kind != "furniture") return;
  const auto f = cv()._find_furn(sel->uid);
  if (!f) return;
  const auto peers = cv()._group_peers(f);
  // A group turns as a whole through the canvas, which leaves only the change notice to do here.
  if (peers.size() > 1) {
    cv()._rotate_group(peers, 90);
    win._on_changed();
    return;
  }
  // The state is pushed before the angle changes, so undo returns to the old one. The turned
  // outline may reach into a wall, so the item is moved clear before the redraw. Angles wrap: 300
  // + 90 gives 30.
  cv()._push();
  f->rot = num::fmod_floor(f->rot + 90.0, 360.0);
  cv().fix_furn_out_of_walls(f);
  cv()._regenerate();
  win._on_changed();
}

}  // namespace orvu::mainwin
