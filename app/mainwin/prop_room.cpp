// The room form: indoor rooms, yards and foundation pads, and the timber-floor
// section of an indoor room. Rows get their values before any signal is
// connected; every handler holds the room record the form was built for.

#include "data/ceilings.h"
#include "data/depth_rules.h"
#include "data/rooms_kinds.h"
#include "data/tables_floor.h"
#include "data/tables_structure.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/prop_room.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/woodfloor_edit.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "woodfloor/woodfloor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
namespace WLF = orvu::woodfloor;
using prop::qs;

namespace prop {

namespace {

// The whole part of a number ("%d"), 0 for what is no finite number.
QString whole(const Value& v) {
  // Truncates towards zero, so -3.7 gives -3. The clamp comes before the cast because converting a
  // double outside the range of long long is undefined.
  const double d = num_or(v, 0.0);
  return QString::number(static_cast<long long>(std::clamp(std::trunc(d), -1e15, 1e15)));
}

// "%.0f".
QString round0(double d) { return qs(num::fixed(std::isfinite(d) ? d : 0.0, 0)); }

}  // namespace

// Groups the joists by rounded length. One common length gives a text with the clear span and the
// bearing at each end; otherwise each length is listed with its count. The map sorts by length, so
// eight joists of 3680 and two of 1200 read "2×1200 + 8×3680".
QString wf_joist_text(const Value& plan) {
  std::map<long long, int> by_len;
  const Value joists = get(plan, "joists");
  if (joists.is_array())
    for (const auto& j : joists) {
      // A joist without a usable length becomes NAN and is left out of the count. The upper bound
      // keeps the cast to long long in range.
      const double w = num_or(get(j, "w"), NAN);
      if (std::isfinite(w) && std::fabs(w) < 1e15) ++by_len[static_cast<long long>(num::round_int(w))];
    }
  if (by_len.size() == 1)
    return QStringLiteral("%1 mm（净跨 %2 + 两端各 %3 搁置）")
        .arg(by_len.begin()->first)
        .arg(round0(num_or(get(plan, "span"), 0.0)))
        .arg(static_cast<int>(D::JOIST_BEARING));
  QStringList parts;
  for (const auto& [len, n] : by_len) parts << QStringLiteral("%1×%2").arg(n).arg(len);
  return parts.join(QStringLiteral(" + ")) + QStringLiteral(" mm（缺口处断开）");
}

// The total comes from counts and the number of cut boards from the plan's own list; full boards
// are the difference. With deck_n = 20 and six boards marked cut, the text gives 14 full and 6
// cut. Both arguments must therefore describe the same plan.
QString wf_deck_text(const Value& plan, const Value& counts) {
  long long cut = 0;
  const Value decks = get(plan, "decks");
  if (decks.is_array())
    for (const auto& d : decks)
      if (truthy(get(d, "cut"))) ++cut;
  // Going through whole and back to a number reuses its handling of missing and oversized values.
  const long long n = whole(get(counts, "deck_n")).toLongLong();
  return QStringLiteral("%1 块 = 整张 %2 + 现场切短 %3（%4×%5）")
      .arg(n)
      .arg(n - cut)
      .arg(cut)
      .arg(whole(get(plan, "deck_w")), whole(get(plan, "deck_l")));
}

QString wf_summary_text(const Value& plan, const Value& counts) {
  // A log is described by jw alone, as a diameter, while a squared joist shows jw×jh.
  const QString sect = get(plan, "kind") == "log"
                           ? QString(QStringLiteral("φ") + whole(get(plan, "jw")))
                           : QString(whole(get(plan, "jw")) + QStringLiteral("×") + whole(get(plan, "jh")));
  // Total depth is joist height plus board thickness: 200 and 18 give 218. A missing value adds 0.
  const double depth = num_or(get(plan, "jh"), 0.0) + num_or(get(plan, "deck_t"), 0.0);
  // The seven strings go into one arg call, which fills the places in a single pass, so text
  // already inserted is not searched for markers again.
  return QStringLiteral(
             "自动计算：搁栅 **%1 根**（%2，中距 %3）+ 木板 **%4 块**（%5 厚，≈%6 张）；楼盖总厚 %7。")
      .arg(whole(get(counts, "joist_n")), sect, round0(num_or(get(plan, "pitch"), 0.0)),
           whole(get(counts, "deck_n")), whole(get(plan, "deck_t")), whole(get(counts, "deck_sheets")),
           round0(depth));
}

}  // namespace prop

namespace {

constexpr char TIP_YARD_USE[] =
    "这块区域的**围合墙全是围墙** ⇒ "
    "自动判定为「院内」，用途锁定。\n想让它变成室内房间：把至少一面围合墙的围墙款式取消即可。";
constexpr char TIP_PAD[] = "这整块实心水泥的厚度：顶面与室内地面齐平，往下浇筑这么厚。";
constexpr char TIP_BASE[] =
    "房基＝基础抬高：室内地面从墙底往上抬这么高，地板、家具、门洞\n窗台都跟着抬。房间净高 ＝ 层高 － 房基高\n"
    "（例：房基 500 + 层高 3000 ⇒ 净高 2500）。0 = 不抬高。";
constexpr char TIP_SLAB[] =
    "本房间的**现浇楼板厚**（多层里本层楼面下面那块板）：\n板顶压在本层楼面上、与梁顶齐平（梁板整浇）⇒ "
    "改厚度动的是**板底**\n"
    "（下一层的顶棚标高），本层净高不变。\n现浇板常用 h ≈ 板跨/40（单向板），如 3.6m 跨 ⇒ 90~100mm。";
constexpr char NOTE_YARD[] =
    "这块区域被**围墙**圈住 ⇒ 按「院内」处理：面积单独统计为「院内面积」，不计入套内面积，也不做吊顶；"
    "地面按上面的「院内地面」铺（草坪 / 铺装 / 木平台…），家具与庭院绿植照常摆。";

// A spin box of the room form: " mm", typed values applied on confirmation.
QSpinBox* mm_spin(int lo, int hi, int step, int value, const char* tip = nullptr) {
  // The value is expected to be clamped by the caller, usually through prop::spin_int with the
  // same limits. Without a tip the box simply has no tooltip.
  auto* sb = prop::spin(lo, hi, step, QStringLiteral(" mm"), value);
  if (tip) sb->setToolTip(QString::fromUtf8(tip));
  return sb;
}

// A finite millimetre value held well inside int range (project files may hold anything).
double mm(double v, double def) { return std::isfinite(v) ? std::clamp(v, -1e8, 1e8) : def; }

}  // namespace

// Builds one of three forms on a shared head of title, area, name, use and surface. Pads and yards
// return early with their own ending, and the rows after that belong to indoor rooms. An index
// outside the current room list leads to the project form.
void _PropertyPanel::_form_room(const Sel& sel) {
  auto& p = project();
  const auto rooms = p.rooms();
  if (sel.index < 0 || static_cast<std::size_t>(sel.index) >= rooms.size()) {
    _form_none(p);
    return;
  }
  // Handlers keep this pointer and not the index, so a later change in the order of the list does
  // not turn an edit towards another room.
  const RoomPtr room = rooms[static_cast<std::size_t>(sel.index)];
  // The pad test comes first and excludes the yard test, so exactly one of pad, yard and indoor
  // applies even to a pad that would also pass as a yard.
  const bool pad = D::is_solid_room(*room);
  const bool yard = !pad && D::is_yard_room(*room);

  const QString word = pad ? QStringLiteral("地基") : yard ? QStringLiteral("院内") : QStringLiteral("房间");
  // The name is free text, so it is escaped: "A<B" becomes "A&lt;B" and cannot act as markup in
  // the title.
  _title(word + QStringLiteral(" · ") + qs(room->name).toHtmlEscaped());

  // mm serves here as a guard against values that are not finite, though the figure is an area;
  // NaN shows as 0.0.
  QString area = qs(num::fixed(mm(room->area, 0.0), 1)) + QStringLiteral(" ㎡");
  if (yard) area += QStringLiteral("（不计入套内面积）");
  _row(pad || yard ? QStringLiteral("占地面积") : QStringLiteral("面积"), new QLabel(area));

  // The room key is a list of ids separated by commas. If none of them belongs to a wall of the
  // project, the room is enclosed by ring beams alone and the note gives their number. A single
  // matching wall id is enough to suppress the note.
  if (!room->rings.empty()) {
    std::set<std::string> uids;
    for (const auto& w : p.walls())
      if (w) uids.insert(w->uid);
    bool walled = false;
    for (const QString& part : qs(room->key).split(u',', Qt::SkipEmptyParts))
      if (uids.contains(part.toStdString())) walled = true;
    if (!walled)
      _note(
          QStringLiteral(
              "围合：**圈梁 %1 根**（这间没有墙）—— 圈梁围起来的区域也算房间，面积/地板/吊顶/一键装修照常。")
              .arg(room->rings.size()));
  }

  auto* name = new QLineEdit(qs(room->name));
  _row(QStringLiteral("名称"), name);
  QObject::connect(name, &QLineEdit::editingFinished, name,
                   _safe([this, room, name] { _set_room_text(room, name->text()); }));

  auto* use = new QComboBox;
  for (const char* t : ROOM_TYPES) use->addItem(QString::fromUtf8(t));
  // A type missing from ROOM_TYPES leaves the first item showing. Since the signal is connected
  // further down, the stored type is not overwritten by merely opening the form.
  if (const int i = use->findText(qs(room->room_type)); i >= 0) use->setCurrentIndex(i);
  // The use is still shown for a yard but cannot be changed by the user.
  if (yard) {
    use->setEnabled(false);
    use->setToolTip(QString::fromUtf8(TIP_YARD_USE));
  }
  _row(QStringLiteral("用途"), use);
  QObject::connect(use, &QComboBox::currentTextChanged, use,
                   _safe1<const QString&>([this, room](const QString& t) { _set_room_type(room, t); }));

  auto* mat = new QComboBox;
  // Empty data means following the current style. A stored material that is no longer listed also
  // shows this item, and the record keeps its value until the user picks something.
  mat->addItem(QStringLiteral("跟随当前风格"), QString());
  for (const auto& [key, label] : D::MATERIAL_LIST()) mat->addItem(qs(label), qs(key));
  if (!room->mat.empty())
    if (const int i = mat->findData(qs(room->mat)); i >= 0) mat->setCurrentIndex(i);
  _row(pad    ? QStringLiteral("水泥面层")
       : yard ? QStringLiteral("院内地面")
              : QStringLiteral("地板材质"),
       mat);
  // The handler ignores the index and reads the item's data, so the stored key does not depend on
  // the order of the list.
  QObject::connect(mat, &QComboBox::currentIndexChanged, mat, _safe1<int>([this, room, mat](int) {
                     _set_room_mat(room, mat->currentData().toString().toStdString());
                   }));

  if (pad) {
    // Zero or a value that is not finite counts as unset and takes the default. Without this test
    // a stored 0 would be clamped to the minimum thickness.
    const double sh = mm(room->solid_h, 0.0) != 0.0 ? mm(room->solid_h, 0.0) : D::SOLID_H_DEFAULT;
    auto* thick = mm_spin(
        int(D::SOLID_H_MIN), int(D::SOLID_H_MAX), 10,
        prop::spin_int(sh, int(D::SOLID_H_MIN), int(D::SOLID_H_MAX), int(D::SOLID_H_DEFAULT), true), TIP_PAD);
    _row(QStringLiteral("地基厚度"), thick);
    QObject::connect(thick, &QSpinBox::valueChanged, thick,
                     _safe1<int>([this, room](int v) { _set_room_solid_h(room, v); }));
    // A pad ends with the fence rows; base, slab, timber floor and ceiling do not apply to it.
    _form_pad_fence(room);
    return;
  }
  if (yard) {
    _note(QString::fromUtf8(NOTE_YARD));
    return;
  }

  // Indoor room.
  auto* base =
      mm_spin(int(D::BASE_H_MIN), int(D::BASE_H_MAX), 50,
              prop::spin_int(mm(room->base_h, 0.0), int(D::BASE_H_MIN), int(D::BASE_H_MAX), 0), TIP_BASE);
  _row(QStringLiteral("房基高度"), base);
  // Starts from the box's value, not from room->base_h, so the label agrees with what the box
  // shows after clamping.
  auto* net = new QLabel(_net_h_text(*room, base->value()));
  // Reads the box at the click, so the button applies the height shown then and not the one the
  // form opened with.
  auto* base_all = _btn(QStringLiteral("此房基应用到全屋"), [this, base] { _set_base_h_all(base->value()); });
  base_all->setToolTip(QStringLiteral("全部房间都改用这个房基高，并清除各房间的单独设置"));
  // The setter runs first and the label second, because _net_h_text also takes the room record.
  // Swapping them could show a height worked out from the record before the edit.
  QObject::connect(base, &QSpinBox::valueChanged, base, _safe1<int>([this, room, net](int v) {
                     _set_room_base_h(room, v);
                     net->setText(_net_h_text(*room, v));
                   }));
  _row(QStringLiteral("房间净高"), net);

  // The room's own thickness counts when it is above zero; otherwise the project's is shown, and
  // the default when that is not finite. With 0 on the room and 120 on the project, 120 goes to
  // the clamp.
  const double own_slab = mm(room->slab_h, 0.0);
  const double slab_v = own_slab > 0 ? own_slab : mm(p.slab_h, D::SLAB_H_DEFAULT);
  auto* slab = mm_spin(int(D::SLAB_H_MIN), int(D::SLAB_H_MAX), 10,
                       prop::spin_int(slab_v, int(D::SLAB_H_MIN), int(D::SLAB_H_MAX), int(D::SLAB_H_DEFAULT)),
                       TIP_SLAB);
  _row(QStringLiteral("楼板厚"), slab);
  QObject::connect(slab, &QSpinBox::valueChanged, slab,
                   _safe1<int>([this, room](int v) { _set_room_slab_h(room, v); }));

  // The timber rows go in before the button made earlier, so the button that applies the base to
  // the whole house sits below them.
  _room_wf_rows(room);
  _full(base_all);

  // The room's own choice decides the current item; none shows "跟随全屋".
  QString own_ceil;
  if (const Value& e = get(p.room_data(), room->key); e.is_object())
    own_ceil = qs(prop::text_of(get(e, "ceil")));
  // The first item carries empty data, which is what _set_room_ceil receives when the user returns
  // to following the house. Its caption names the style the house uses now.
  ComboItems ceil_items{{QStringLiteral("跟随全屋 · ") + qs(D::ceil_name(p.ceil)), QString()}};
  // Items are grouped by category in the order of the table. A key without a record still gets an
  // item, with an empty caption, instead of a null record being read.
  for (const auto& cat : D::CEIL_CATS())
    for (const auto& [key, rec] : D::ceilings_by_cat(cat))
      ceil_items.emplace_back(qs(prop::text_of(rec ? get(*rec, "name") : Value())), qs(key));
  _combo_row(QStringLiteral("吊顶款式"), ceil_items, own_ceil,
             [this, room](const QVariant& k) { _set_room_ceil(room, k.toString().toStdString()); });

  // Takes the room's ceiling top, then the default wall height, then 3000, whichever is finite
  // first, and drops the fraction.
  const int top = static_cast<int>(std::trunc(mm(room->ceil_top, mm(p.def_wall_h, 3000.0))));
  // The range hangs from the top: 2500 below it at most and 30 below it at least, with a floor of
  // 100 and a width of at least 100. A top of 2700 gives 200 to 2670; a top of 150 gives 100 to
  // 200, so the limits cannot cross.
  const int lo = std::max(100, top - 2500);
  const int hi = std::max(top - 30, lo + 100);
  auto* ceil_h = mm_spin(lo, hi, 10, prop::spin_int(room->ceil_h, lo, hi, lo, true));
  _row(QStringLiteral("吊顶高度"), ceil_h);
  QObject::connect(ceil_h, &QSpinBox::valueChanged, ceil_h,
                   _safe1<int>([this, room](int v) { _set_room_ceil_h(room, v); }));

  // room->ceil is read at the click, so the button spreads the style the record holds at that
  // time.
  auto* ceil_all = _btn(QStringLiteral("此款式应用到全屋"), [this, room] { _set_ceiling_all(room->ceil); });
  ceil_all->setToolTip(QStringLiteral("全部房间都改用当前房间的吊顶款式，并清除各房间单独设置"));
  _full(ceil_all);
}

// ---- timber-floor section

void _PropertyPanel::_room_wf_rows(const RoomPtr& room) {
  // Adds the section to the room form. With the floor off, the check box is the single row. With
  // it on, the current settings are planned at once, so the texts at the end show the result
  // before anything is built.
  auto* on = new QCheckBox(QStringLiteral("做木楼（搁栅 + 木板）"));
  on->setChecked(room->wf_on);
  on->setToolTip(QStringLiteral(
      "这间做**木搁栅楼盖**"
      "：条形方木（或圆木）做横向支撑、上面铺木板。\n勾选后选材料与参数，点下面的「建造」自动计算并摆放；\n"
      "取消勾选会**拆掉**这间已建的木楼构件（Ctrl+Z 可退回）。"));
  _row(QStringLiteral("木楼"), on);
  QObject::connect(on, &QCheckBox::toggled, on,
                   _safe1<bool>([this, room](bool v) { wf_edit::_set_room_wf_on(win, room, Value(v)); }));
  if (!room->wf_on) return;

  // Any kind other than "log" is handled as squared timber.
  const bool log = room->wf_kind == "log";
  auto* kinds = new QWidget;
  auto* kl = new QHBoxLayout(kinds);
  kl->setContentsMargins(0, 0, 0, 0);
  kl->setSpacing(16);
  // Both buttons need the same parent, since Qt makes radio buttons exclusive among siblings.
  auto* sq_btn = new QRadioButton(QStringLiteral("方木"), kinds);
  auto* log_btn = new QRadioButton(QStringLiteral("圆木"), kinds);
  (log ? log_btn : sq_btn)->setChecked(true);
  kl->addWidget(sq_btn);
  kl->addWidget(log_btn);
  kl->addStretch(1);
  _row(QStringLiteral("搁栅材料"), kinds);
  for (const auto& choice : {std::pair{sq_btn, "sq"}, std::pair{log_btn, "log"}}) {
    const char* kind = choice.second;
    // Switching toggles both buttons, one on and one off. The test on picked lets just the newly
    // chosen one write, so a switch makes one edit.
    QObject::connect(choice.first, &QRadioButton::toggled, choice.first,
                     _safe1<bool>([this, room, kind](bool picked) {
                       if (picked) wf_edit::_set_room_wf_kind(win, room, Value(kind));
                     }));
  }

  // _spin of the section: the value rounded (ties to even) into the range.
  const auto spin_row = [this](const QString& label, int lo, int hi, int step, double value,
                               const QString& tip, std::function<void(int)> set) {
    // The lower limit doubles as the fallback. The handler is connected after the value is set, so
    // creating the row changes nothing in the room.
    auto* sb = prop::spin(lo, hi, step, QStringLiteral(" mm"), prop::spin_int(value, lo, hi, lo));
    sb->setToolTip(tip);
    _row(label, sb);
    QObject::connect(sb, &QSpinBox::valueChanged, sb, _safe1<int>(std::move(set)));
  };
  const auto opt = [this, room](const char* key) {
    // Returns a handler for one option key. It holds this, the room and the key by value because
    // it outlives this method; the keys passed in are string literals, so the pointer stays valid.
    return [this, room, key](int v) {
      wf_edit::_set_room_wf_opt(win, room, key, Value(static_cast<double>(v)));
    };
  };

  // The height comes first in the pair. For a log it serves as the diameter and the width is
  // unused.
  const auto [sect_h, sect_b] = WLF::section_of(*room);
  if (log) {
    spin_row(QStringLiteral("圆木梢径"), 80, 400, 10, sect_h,
             QStringLiteral("圆木**梢径**（小头直径）。\n模型按等直圆杆画（12 "
                            "边棱柱近似圆）；搁栅长度由房间净跨自动反算（含两端 40 "
                            "搁置），不用填。"),
             opt("log_d"));
  } else {
    // The form lists width before height, the reverse of the pair's order, so take care to keep
    // sect_b with "sq_b" and sect_h with "sq_h".
    spin_row(QStringLiteral("方木截面宽"), 30, 300, 5, sect_b,
             QStringLiteral("方木**截面宽** b（GB 50005：规格材最小厚度 ≥40）。"), opt("sq_b"));
    spin_row(
        QStringLiteral("方木截面高"), 60, 400, 10, sect_h,
        QStringLiteral(
            "方木**截面高** h（决定楼盖总厚 = 截面高 + 板厚）。\n搁栅**长度**由房间净跨自动反算（含两端 40 "
            "搁置），不用填。"),
        opt("sq_h"));
  }
  spin_row(QStringLiteral("搁栅中距"), 50, static_cast<int>(D::JOIST_SPACING_MAX), 25, WLF::pitch_of(*room),
           QStringLiteral("搁栅**中距**（轴到轴）：方木常用 400、圆木常用 500，\n规范上限 600（GB "
                          "50005）。实际根数由房间尺寸自动反算。"),
           [this, room](int v) { wf_edit::_set_room_wf_pitch(win, room, Value(static_cast<double>(v))); });
  const auto [deck_t, deck_w, deck_l] = WLF::deck_of(*room);
  spin_row(QStringLiteral("木板厚"), 12, 40, 1, deck_t,
           QStringLiteral("木板**厚度**（木基结构板常用 15 / 18）。"), opt("deck_t"));
  spin_row(QStringLiteral("木板宽"), 600, 2440, 10, deck_w, QStringLiteral("木板**宽**（短边）。"),
           opt("deck_w"));
  spin_row(QStringLiteral("木板长"), 1200, 3600, 10, deck_l,
           QStringLiteral("木板**长**（长边，**长边垂直于搁栅** = "
                          "沿房间长向）。\n排板按这块规格自动分格、相邻排错缝 ≥ 半张板。"),
           opt("deck_l"));
  // Zero is a real setting here, joists laid straight on the floor, so a value that is not finite
  // also shows as 0.
  spin_row(
      QStringLiteral("楼高"), 0, 3000, 50, mm(room->wf_h, 0.0),
      QStringLiteral("木楼**楼高**（架空高度）：搁栅底面离本层地面的高度，\n默认 2600（阁楼层高感）。填 0 = "
                     "搁栅直接落地铺（面层高 = 搁栅高 + 板厚）。"),
      [this, room](int v) { wf_edit::_set_room_wf_h(win, room, Value(static_cast<double>(v))); });

  // The plan is worked out from the room as it is now. No plan means no usable outline, and the
  // note then replaces the three result texts.
  const std::optional<Value> plan = WLF::plan_room(*room);
  if (!plan) {
    _note(QStringLiteral("这个房间还没有围合出有效范围（先画墙）。"));
  } else {
    // The quantities are taken once and shared by the board text and the summary, so the two agree
    // on the number of boards.
    const Value counts = WLF::quantity(*plan);
    auto* joists = new QLabel(prop::wf_joist_text(*plan));
    // Wrapping matters here because a room with several joist lengths gives a long list.
    joists->setWordWrap(true);
    joists->setToolTip(
        QStringLiteral("**自动适应房间**：搁栅长度按本房间净跨反算（改墙位/参数即时更新），不用填。"));
    _row(QStringLiteral("搁栅长度"), joists);
    auto* decks = new QLabel(prop::wf_deck_text(*plan, counts));
    decks->setWordWrap(true);
    decks->setToolTip(QStringLiteral(
        "**自动适应房间**：按本房间净范围排版，靠墙/末排切短（改墙位/参数即时更新），不用填。"));
    _row(QStringLiteral("木板下料"), decks);
    _note(prop::wf_summary_text(*plan, counts));
  }
  // The handler passes the room and not the plan shown above, so the build does not rely on a plan
  // made when the form opened. The button is present even when no plan could be made.
  _full(_btn(QStringLiteral("建造木楼（自动计算搁栅 + 木板）"),
             [this, room] { wf_edit::_build_woodfloor(win, room); }));
}

}  // namespace orvu::mainwin
