// The wall form. Callbacks hold the selection and read the uid when they
// fire; the setters look the wall up again.

#include "data/fences.h"
#include "data/structure.h"
#include "data/tables_structure.h"
#include "data/wall_decor.h"
#include "data/wall_finishes.h"
#include "mainwin/icon_factories.h"
#include "mainwin/link_switch.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "wallfence/wallfence.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <array>
#include <cmath>
#include <optional>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
namespace WF = orvu::wallfence;
using prop::qs;

namespace {

// One height row of the decor section. lo and hi serve twice: _read_wall holds the stored value to
// them, and _form_wall gives them to the box.
struct DecorRow {
  const char* key;
  const char* label;
  int lo, hi, step;
  const char* tip;
};
// The position in this table is also the index into WallView::decor, so reader and form have to
// walk it in the same order.
constexpr DecorRow DECOR_ROWS[] = {
    {"skirt_h", "踢脚线", 0, 300, 10, "踢脚线高度(mm)：0 = 不做。沿墙自动生成，遇门洞断开、窗下照铺"},
    {"wainscot_h", "墙裙", 0, 2400, 50, "墙裙(护墙板)高度(mm)：0 = 不做。窗台高度不足的墙段自动不做"},
    {"cornice_h", "顶角线", 0, 400, 10, "顶角线(石膏线)高度(mm)：0 = 不做。沿墙顶一圈，洞口上方连通"},
};

}  // namespace

// Everything the wall form shows, as read from the model.
struct _PropertyPanel::WallView {
  std::string uid;  // of the selection the form is made for
  bool arc = false;
  int len = 0;
  // Filled for arc walls only, as is the radius; a straight wall leaves both empty.
  QString chord;
  // Empty when arc_geom() yields no geometry, and the form then leaves the row out.
  std::optional<QString> radius;
  int thick = 0, h1 = 0, h2 = 0;
  bool linked = false, ramp = false, fenced = false;
  // Stays 0, with an empty tip, for a wall without a fence style.
  int seg = 0;
  QString seg_tip;
  // Equality compares this pointer, not the list behind it. That works because _read_wall points
  // it at one static list.
  const ComboItems* mat_items = nullptr;
  QString mat;
  // The limit belongs to the comparison too: a changed chord can alter the range of the box while
  // the bulge stays the same.
  int bulge_lim = 0, bulge = 0;
  std::array<int, std::size(DECOR_ROWS)> decor{};
  QString skirt_style;
  // One entry for each row of DECOR_COLOURS, which is declared further down, so the size is
  // written out here. A colour added there needs this raised, or the loop in _read_wall runs past
  // the end.
  std::array<QString, 3> colours;

  // Being defaulted, it covers each member, so a new field takes part in the check at the end of
  // _form_wall by itself. A value shown in the form but not kept here would go unnoticed when it
  // changes.
  friend bool operator==(const WallView&, const WallView&) = default;
};

namespace {

constexpr std::pair<const char*, const char*> DECOR_COLOURS[] = {
    {"skirt_c", "踢脚线色"}, {"wainscot_c", "墙裙色"}, {"cornice_c", "顶角线色"}};

}  // namespace

// Turns the wall into values as the form displays them, already rounded and held to range. Two
// stored values that look the same in the form thus compare equal. It changes nothing in the
// model.
_PropertyPanel::WallView _PropertyPanel::_read_wall(const std::string& uid, const M::Wall& w) const {
  WallView v;
  v.uid = uid;
  v.arc = w.is_arc();
  const double chord = std::hypot(w.x2 - w.x1, w.y2 - w.y1);
  // Uses the dimension length the canvas gives, not the chord computed above, which is shown
  // separately for arcs.
  v.len = prop::spin_int(num::as_stored_mm(win.canvas()._dim_length(w)), 100, 200000, 100);
  if (v.arc) {
    // Millimetres become metres with two decimals: 3460 gives "3.46 m".
    v.chord = qs(num::fixed(chord / 1000.0, 2)) + QStringLiteral(" m");
    if (const auto g = w.arc_geom()) v.radius = qs(num::fixed(g->r / 1000.0, 2)) + QStringLiteral(" m");
  }
  // Thickness and start height are truncated, while the end height below is rounded: 2750.6 reads
  // as 2750 here and as 2751 there.
  v.thick = prop::spin_int(w.thick, WALL_T_MIN, WALL_T_MAX, 180, true);
  v.h1 = prop::spin_int(w.height, WALL_H_MIN, WALL_H_MAX, 3000, true);
  v.linked = _wall_h_linked(w);
  // Read through _wall_end_h, not from the wall directly, so the box shows the height that helper
  // works out for the end.
  v.h2 = prop::spin_int(_wall_end_h(w), WALL_H_MIN, WALL_H_MAX, 3000);
  v.ramp = w.is_ramp();
  v.fenced = !w.fence.empty();
  if (v.fenced) {
    v.seg = prop::spin_int(WF::seg_len_for(w), int(D::FENCE_SEG_MIN), int(D::FENCE_SEG_MAX), int(D::FENCE_SEG_DEFAULT));
    v.seg_tip = QStringLiteral("回到款式自带的段长（%1：%2 米）。")
                    .arg(qs(prop::text_of(get(D::structpart(w.fence), "name"))),
                         qs(num::fixed(D::fence_seg_len(w.fence) / 1000.0, 2)));
  }
  // The catalogue of wall finishes is fixed for the run: one list serves every form.
  static const ComboItems mat_items = [] {
    // The empty key stands for following the whole house, and it matches a wall whose `mat` is
    // empty.
    ComboItems items{{QStringLiteral("跟随全屋"), QString()}};
    for (const auto& [key, rec] : D::wallmat_list())
      items.emplace_back(qs(prop::text_of(get(*rec, "cat"))) + QStringLiteral(" · ") + qs(prop::text_of(get(*rec, "name"))),
                         qs(key));
    return items;
  }();
  v.mat_items = &mat_items;
  v.mat = qs(w.mat);
  if (v.arc) {
    // The largest of half the chord, the present bulge and 100. A chord of 3000 with a bulge of
    // 400 gives 1500; with a bulge of 1800 it gives 1800, so a stored bulge beyond half the chord
    // is not cut down by the box.
    const double lim = num::py_max(num::py_max(chord / 2, std::fabs(double(w.arc))), 100.0);
    // Converting a double outside the range of int is undefined, so the limit is capped at 1e9
    // first, and a non-finite one becomes 100.
    v.bulge_lim = std::isfinite(lim) ? static_cast<int>(std::min(lim, 1e9)) : 100;
    v.bulge = prop::spin_int(w.arc, -v.bulge_lim, v.bulge_lim, 0);
  }
  const Value dec = D::decor_for(win.project, w);
  for (std::size_t i = 0; i < std::size(DECOR_ROWS); ++i) {
    const DecorRow& r = DECOR_ROWS[i];
    // A missing or unusable height reads as 0, which the form shows as "不做"; a skirting of 350 is
    // held to 300.
    v.decor[i] = prop::spin_int(prop::num_or(get(dec, r.key), 0.0), r.lo, r.hi, 0);
  }
  const Value style = get(dec, "skirt_style");
  // Without a stored style the reading is "flat", so that the combo has an entry to select.
  v.skirt_style = style.is_null() ? QStringLiteral("flat") : qs(prop::text_of(style));
  for (std::size_t i = 0; i < std::size(DECOR_COLOURS); ++i) v.colours[i] = qs(prop::text_of(get(dec, DECOR_COLOURS[i].first)));
  return v;
}

void _PropertyPanel::_form_wall(const Sel& sel) {
  // The wall is looked up at this point for the reading only; the callbacks below carry the uid
  // and not this handle.
  const auto w = cv()._find_wall(sel.uid);
  if (!w) {
    _form_none(project());
    return;
  }
  const std::string uid = sel.uid;
  _title(QStringLiteral("墙体"));
  // A reading that fails (none of its readers refuses a stored value) leaves the title alone.
  auto v = std::make_shared<const WallView>(_read_wall(uid, *w));

  // Boxes whose setter rebuilds the panel apply a typed value when typing
  // ends: with keyboard tracking the first valid prefix would be stored and
  // the box replaced under the user's fingers.
  auto* len = prop::spin(100, 200000, 10, QStringLiteral(" mm"), v->len);
  len->setToolTip(
      QStringLiteral("输入墙的标注长度(mm，**墙中线长**)：直墙只动没接邻墙的那一端；弧墙改弧长(圆心/半径不变)"));
  // The connection follows the setting of the value, here and for the other boxes, so filling the
  // form calls no setter.
  QObject::connect(len, &QSpinBox::valueChanged, len, _safe1<int>([this, uid](int v) { _set_wall_length(uid, v); }));
  _row(v->arc ? QStringLiteral("弧长") : QStringLiteral("长度"), len);
  if (v->arc) {
    _row(QStringLiteral("弦长"), new QLabel(v->chord));
    if (v->radius) _row(QStringLiteral("半径"), new QLabel(*v->radius));
  }

  auto* thick = prop::spin(WALL_T_MIN, WALL_T_MAX, 10, QStringLiteral(" mm"), v->thick);
  thick->setToolTip(QStringLiteral("本墙厚度(mm)：逐面墙独立可调，个别墙加厚(承重/包管)直接改这里。"));
  QObject::connect(thick, &QSpinBox::valueChanged, thick, _safe1<int>([this, uid](int v) { _set_wall_thick(uid, v); }));
  _row(QStringLiteral("墙厚"), thick);
  auto* b_thick = _btn(QStringLiteral("全部墙设为同一厚度"), [this, uid] { _uniform_wall_thick(uid); });
  b_thick->setToolTip(QStringLiteral("把本墙的厚度刷到全屋所有墙，并作为新建墙的默认厚度；\n刷完仍是逐面墙独立，个别墙可以再单独改。"));
  _full(b_thick);

  auto* h1 = prop::spin(WALL_H_MIN, WALL_H_MAX, 50, QStringLiteral(" mm"), v->h1);
  h1->setToolTip(QStringLiteral(
      "墙的**起点端**高度(mm)：画墙时的第一点(标注长度从这里起算)。\n**0 = 这面墙不出墙**：立体图里这根墙整个不画（平面图上的墙线、\n"
      "标注照旧，随时可以改回来）。\n⚠ 挂了**围墙款式**的墙例外：那种墙 0 高也按款式自带高度渲染\n"
      "（2D 平面符号与 3D 同一口径）；想让围墙消失用「拆除这一圈围墙」。\n"
      "两端墙高**默认关联** ⇒ 改这里终点端跟着一起改，顶边保持水平；\n取消关联(下面的开关)后只动起点端 ⇒ 就成坡墙(顶边倾斜)。"));
  QObject::connect(h1, &QSpinBox::valueChanged, h1, _safe1<int>([this, uid](int v) { _set_wall_height(uid, v); }));
  _row(QStringLiteral("起点墙高"), h1);

  auto* sw = new HeightLinkSwitch(v->linked);
  // The same icon choice is repeated in the slot below; the two have to stay in step.
  sw->setIcon(_tool_icon(v->linked ? QStringLiteral("link") : QStringLiteral("unlink"), LINK_ICON_PX));
  sw->setToolTip(QStringLiteral(
      "**关联**起点墙高与终点墙高（开关，默认开）\n连着的链子 = 两端**始终等高**：改起点端终点端跟着改，改终点端起点端也跟着改，\n"
      "墙顶保持水平。\n点一下断开（链子变灰、中缝断开）= 两端各自独立：想把墙做成坡墙/高低墙\n"
      "（楼梯下的斜墙、坡屋顶山墙）就断开它，再分别填两端高度。\n开关本身不改墙高：从「断开」接回去时，按**起点端**把终点端拉平。"));
  // The switch is the context object of the connection, so the slot no longer runs once the switch
  // is deleted, and the captured pointer is not used after that.
  QObject::connect(sw->btn, &QToolButton::toggled, sw, _safe1<bool>([this, uid, sw](bool on) {
                     // The icon is changed before the setter is called, because a rebuild of the
                     // panel may replace the switch.
                     sw->setIcon(_tool_icon(on ? QStringLiteral("link") : QStringLiteral("unlink"), LINK_ICON_PX));
                     _set_wall_h_link(uid, on);
                   }));
  // The switch takes the label column, and an empty widget fills the field column, which puts it
  // between the two height rows.
  form->addRow(sw, new QWidget);

  auto* h2 = prop::spin(WALL_H_MIN, WALL_H_MAX, 50, QStringLiteral(" mm"), v->h2);
  h2->setToolTip(QStringLiteral(
      "墙的**终点端**高度(mm)：与起点墙高不同即为坡墙/高低墙\n（顶边由起点斜到终点，如楼梯下的斜墙、坡屋顶山墙）；\n"
      "改成与起点相同 = 恢复水平墙顶。\n两端**关联**时改这里起点端也跟着改 ⇒ 仍是水平墙顶。\n"
      "填 0 = 斜到地面（本程序用 `0` 表示「两端等高」，\n所以坡墙的最低端按 1mm 存，肉眼就是落到地面）。"));
  QObject::connect(h2, &QSpinBox::valueChanged, h2, _safe1<int>([this, uid](int v) { _set_wall_h2(uid, v); }));
  _row(QStringLiteral("终点墙高"), h2);
  if (v->ramp) _note(QStringLiteral("坡墙：顶边倾斜（平面图不变，3D 按斜顶建墙）"));
  auto* b_h = _btn(QStringLiteral("全部墙设为同一高度"), [this, uid] { _uniform_wall_height(uid); });
  b_h->setToolTip(QStringLiteral("把本墙的高度刷到**全屋所有墙**（连坡度一起拉平）。\n⚠ **不动「方案默认层高」**：墙高与层高是两件事（用户 09-25：\n"
                                 "\"设置墙高不应该影响立柱，墙和立柱是分离的\"）——\n"
                                 "立柱/层间圈梁/屋面檐口都按**层高**走，改墙高不该把它们带着动。\n"
                                 "要改层高：右栏「方案」页的「默认层高」或「楼层设置 → 层高」。"));
  _full(b_h);

  // The segment rows exist only for walls with a fence style; for others _read_wall has left these
  // values unset.
  if (v->fenced) {
    auto* seg = prop::spin(int(D::FENCE_SEG_MIN), int(D::FENCE_SEG_MAX), 100, QStringLiteral(" mm"), v->seg);
    seg->setToolTip(QStringLiteral("围墙**一段**的长度(mm)：默认 3 米（0 = 用款式自带值）。\n这面墙按它一段一段拼：满 3 米一段、余量留在末段；\n"
                                   "余量太短(不足 900mm)就不硬留，少分一段、柱距均分。\n独立摆放的围墙块改「宽」就是改它自己的长度。"));
    QObject::connect(seg, &QSpinBox::valueChanged, seg,
                     _safe1<int>([this, uid](int v) { _set_wall_fence_seg(uid, v); }));
    _row(QStringLiteral("围墙段长"), seg);
    // Sends 0, which by the tooltip of the box above stands for the length that comes with the
    // style.
    auto* b_seg = _btn(QStringLiteral("围墙段长恢复默认(3 米)"), [this, uid] { _set_wall_fence_seg(uid, 0.0); });
    b_seg->setToolTip(v->seg_tip);
    _full(b_seg);
  }

  _combo_row(QStringLiteral("墙面材质"), *v->mat_items, v->mat,
             [this, uid](const QVariant& d) { _set_wall_mat(uid, d.toString().toStdString()); });
  _full(_btn(QStringLiteral("同材质应用到全部墙"), [this, uid] { _uniform_wall_mat(uid); }));

  // A straight wall has a limit of 0 in the view, so a box for it would have no range.
  if (v->arc) {
    auto* bulge = prop::spin(-v->bulge_lim, v->bulge_lim, 50, QStringLiteral(" mm"), v->bulge);
    QObject::connect(bulge, &QSpinBox::valueChanged, bulge, _safe1<int>([this, uid](int v) { _set_wall_arc(uid, v); }));
    _row(QStringLiteral("拱高"), bulge);
    _full(_btn(QStringLiteral("转直墙"), [this, uid] { _arc_to_straight(uid); }));
  }

  _title(QStringLiteral("装饰构件"));
  for (std::size_t i = 0; i < std::size(DECOR_ROWS); ++i) {
    const DecorRow& r = DECOR_ROWS[i];
    auto* sb = prop::spin(r.lo, r.hi, r.step, QStringLiteral(" mm"), v->decor[i]);
    // Qt shows this text in place of the number when the box is at its minimum. It means "none"
    // because lo is 0 in each row; a row with another minimum would show it for a real height.
    sb->setSpecialValueText(QStringLiteral("不做"));
    sb->setToolTip(QString::fromUtf8(r.tip));
    // The slot needs its own key, since `r` refers to the loop's current row and is gone when the
    // slot runs.
    const std::string key = r.key;
    QObject::connect(sb, &QSpinBox::valueChanged, sb,
                     _safe1<int>([this, uid, key](int v) { _set_wall_decor(uid, Value{{key, double(v)}}); }));
    _row(QString::fromUtf8(r.label), sb);
  }
  // The second value of each pair is the text that gets stored, and "flat" has to remain among
  // them as the reader's fallback.
  _combo_row(QStringLiteral("踢脚线款式"),
             {{QStringLiteral("平板"), QStringLiteral("flat")},
              {QStringLiteral("台阶"), QStringLiteral("step")},
              {QStringLiteral("圆弧"), QStringLiteral("round")}},
             v->skirt_style,
             [this, uid](const QVariant& d) { _set_wall_decor(uid, Value{{"skirt_style", d.toString().toStdString()}}); });
  // Uses the same index as the loop that filled `colours`, so label, key and value belong
  // together.
  for (std::size_t i = 0; i < std::size(DECOR_COLOURS); ++i) {
    const std::string k = DECOR_COLOURS[i].first;
    _color_row(QString::fromUtf8(DECOR_COLOURS[i].second), v->colours[i],
               [this, uid, k](const QString& c) { _set_wall_decor(uid, Value{{k, c.toStdString()}}); });
  }
  _full(_btn(QStringLiteral("装饰构件应用到全部墙"), [this, uid] { _uniform_wall_decor(uid); }));
  // Acts on the canvas selection and not on the uid, unlike the other buttons here.
  _full(_btn(QStringLiteral("删除此墙 (Delete)"), [this] { cv().delete_selected(); }));
  // The view the form was built from is shared with this check, which reads the wall again and
  // compares. It answers false when the wall is gone or when a displayed value would come out
  // differently, such as a thickness going from 180 to 200. A change from 180.2 to 180.4 still
  // answers true, as both read as 180.
  _keep_while(sel, [this, uid, v] {
    const auto w = win.canvas()._find_wall(uid);
    return w && _read_wall(uid, *w) == *v;
  });
}

}  // namespace orvu::mainwin
