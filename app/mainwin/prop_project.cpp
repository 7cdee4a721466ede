// The project form: what the panel shows with nothing selected.

#include "data/roofs.h"
#include "data/rooms_kinds.h"
#include "data/tables_floor.h"
#include "mainwin/emphasis.h"
#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/room.h"
#include "render/sheet.h"
#include "roof/roof_service.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <optional>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace RFF = orvu::roof;
using prop::qs;

namespace {

// The roof summary and code hints the form shows: (figures, hints).
std::optional<std::pair<Value, Value>> roof_figures(models::Project& p) {
  // The result is filled whenever the call returns. A failure in either step leaves as an
  // exception, which _form_none catches.
  return std::pair<Value, Value>{RFF::plan(p), RFF::check(p)};
}

// Level 2 is red and level 1 amber. Any other number, or a value that gives no integer, comes out
// grey.
QString hint_colour(const Value& level) {
  const auto l = num::to_int(level);
  if (l && *l == 2) return QStringLiteral("#C0392B");
  if (l && *l == 1) return QStringLiteral("#C87F0A");
  return QStringLiteral("#888");
}

}  // namespace

// Besides the empty selection, this form is the fallback of the opening and room forms when their
// selection no longer resolves. Rows appear in the order they are added here.
void _PropertyPanel::_form_none(models::Project& p) {
  _title(QStringLiteral("方案"));

  // The edit is kept in a member because _set_name is called without the text, unlike the title
  // block handler further down, which passes its own. The write comes when editing finishes, not
  // at each keystroke.
  name_edit = new QLineEdit(qs(p.name));
  QObject::connect(name_edit, &QLineEdit::editingFinished, name_edit, _safe([this] { _set_name(); }));
  _row(QStringLiteral("方案名称"), name_edit);

  const auto rooms = p.rooms();
  // Indoor rooms and yards are summed apart, so yard area stays out of this total. The yard row
  // appears when there is at least one yard and also gives their number.
  double indoor = 0.0;
  for (const auto& r : D::indoor_rooms(rooms.vec())) indoor += r->area;
  _row(QStringLiteral("总套内面积"), new QLabel(qs(num::fixed(indoor, 1)) + QStringLiteral(" ㎡")));
  const auto yards = D::yard_rooms(rooms.vec());
  if (!yards.empty()) {
    double a = 0.0;
    for (const auto& r : yards) a += r->area;
    _row(QStringLiteral("院内面积"), new QLabel(qs(num::fixed(a, 1)) + QStringLiteral(" ㎡（") +
                                               QString::number(yards.size()) + QStringLiteral(" 处，不计入套内）")));
  }

  // The same two limits go to the clamp and to the box, so the box opens on the value the clamp
  // produced. The base height and wall thickness boxes follow the same pattern.
  auto* def_h = prop::spin(DEF_WALL_H_MIN, WALL_H_MAX, 50, QStringLiteral(" mm"),
                           prop::spin_int(p.def_wall_h, DEF_WALL_H_MIN, WALL_H_MAX, 2700, true));
  QObject::connect(def_h, &QSpinBox::valueChanged, def_h, _safe1<int>([this](int v) { _set_def_wall_h(v); }));
  def_h->setToolTip(QStringLiteral(
      "**层高**（本层楼面 → 上层楼面）：没有单独设层高的楼层都跟它。\n同时也是**新建墙的默认高度**。\n"
      "⚠ 它决定那些「跟随层高」的东西：**立柱**高度、层间圈梁（梁顶齐上层\n楼面）、屋面檐口标高。\n"
      "⚠ 反过来说：**改墙高不会改它**（墙高与层高分离，用户 09-25：\n"
      "\"设置墙高不应该影响立柱\"）—— 「全部墙设为同一高度」只动墙。"));
  _row(QStringLiteral("默认层高"), def_h);

  auto* base = prop::spin(int(D::BASE_H_MIN), int(D::BASE_H_MAX), 50, QStringLiteral(" mm"),
                          prop::spin_int(p.def_base_h, int(D::BASE_H_MIN), int(D::BASE_H_MAX), int(D::BASE_H_DEFAULT)));
  base->setToolTip(QStringLiteral(
      "全屋房基(基础抬高) mm：室内地面从墙底往上抬这么高，地板/家具/\n门窗洞口都跟着抬，而**层高不变** ⇒ 房间净高 = 层高 － 房基高\n"
      "（房基 500 + 层高 3000 ⇒ 净高 2500）。0 = 不抬高。\n各房间想不一样：在「房间」页单独设，设过的就不再跟这里。"));
  QObject::connect(base, &QSpinBox::valueChanged, base, _safe1<int>([this](int v) { _set_def_base_h(v); }));
  _row(QStringLiteral("全屋房基"), base);

  auto* thick = prop::spin(WALL_T_MIN, WALL_T_MAX, 10, QStringLiteral(" mm"),
                           prop::spin_int(p.def_wall_thick, WALL_T_MIN, WALL_T_MAX, 180));
  thick->setToolTip(QStringLiteral("新建墙的默认厚度(mm)，随方案保存，只影响以后新画的墙。\n"
                                   "想把已有墙也刷成同一厚度：选中任一面墙 →「全部墙设为同一厚度」。"));
  QObject::connect(thick, &QSpinBox::valueChanged, thick, _safe1<int>([this](int v) { _set_def_wall_thick(v); }));
  _row(QStringLiteral("默认墙厚"), thick);

  // ---- roof
  const int roof_row = form->rowCount();
  // The row count was taken just before this title, so the emphasis pass after the roof rows
  // starts here and leaves the rows above alone. That pass has to stay ahead of the title block,
  // or its rows would be included too.
  _title(QStringLiteral("屋顶（按户型自动生成）"));
  const Value rp = RFF::params(p);
  const std::string style = prop::text_of(get(rp, "style"));
  // A stored choice without its kind takes the style's own.
  const Value kind = rp.contains("kind") ? rp["kind"] : get(D::roof_style(style), "kind");
  auto* style_btn = new QToolButton;
  style_btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  style_btn->setFixedSize(174, 148);
  style_btn->setCursor(Qt::PointingHandCursor);
  style_btn->setText(qs(D::roof_name(style)));
  // Without a picture the button shows just the style's name. The icon size is set to the pixmap's
  // own, since Qt would otherwise scale it to its smaller default. A 148 by 104 picture leaves
  // room for the text inside the 174 by 148 button.
  if (const QPixmap pic = RFF::thumb(style, 148, 104); !pic.isNull()) {
    style_btn->setIcon(QIcon(pic));
    style_btn->setIconSize(pic.size());
  }
  style_btn->setToolTip(QStringLiteral("点一下打开「屋顶设置」：里面是全部款式的**效果图**，点图即可换"));
  QObject::connect(style_btn, &QToolButton::clicked, style_btn, _safe([this] { win._roof_settings(); }));
  _row(QStringLiteral("房顶样式"), style_btn);

  // A falsy kind ends the section at the style button: no pitch, eave, figures or build button.
  if (truthy(kind)) {
    auto* pitch = new QDoubleSpinBox;
    pitch->setRange(D::ROOF_PITCH_MIN, D::ROOF_PITCH_MAX);
    pitch->setSingleStep(0.5);
    pitch->setDecimals(2);
    pitch->setSuffix(QStringLiteral(" °"));
    // Its setter rebuilds the panel: a typed value applies when typing ends.
    pitch->setKeyboardTracking(false);
    // Set after the range and decimals, because Qt clamps and rounds at this moment, and before
    // the connection, so that opening the form does not write the roof.
    pitch->setValue(prop::num_or(get(rp, "pitch"), 0.0));
    pitch->setToolTip(QStringLiteral("屋面坡度（度）。规范下限随**屋面材料**变（见下面提示）"));
    // Pitch and eave each send an object holding just their own key, so changing one does not
    // resend the other.
    QObject::connect(pitch, &QDoubleSpinBox::valueChanged, pitch,
                     _safe1<double>([this](double v) { win._set_roof(Value{{"pitch", v}}); }));
    _row(QStringLiteral("屋面坡度"), pitch);

    auto* eave = prop::spin(int(D::ROOF_EAVE_MIN), int(D::ROOF_EAVE_MAX), 50, QStringLiteral(" mm"),
                            prop::spin_int(prop::num_or(get(rp, "eave"), 0.0), int(D::ROOF_EAVE_MIN),
                                           int(D::ROOF_EAVE_MAX), 0, true));
    eave->setToolTip(QStringLiteral("檐口出挑（挑檐）：自建房常规 500~800"));
    QObject::connect(eave, &QSpinBox::valueChanged, eave,
                     _safe1<int>([this](int v) { win._set_roof(Value{{"eave", double(v)}}); }));
    _row(QStringLiteral("檐口出挑"), eave);

    std::optional<std::pair<Value, Value>> fig;
    // A failed calculation drops the figures and hints alone. The build button and the title block
    // still get their rows.
    try {
      fig = roof_figures(p);
    } catch (const std::exception&) {
      fig.reset();
    }
    if (fig) {
      const Value& plan = fig->first;
      // A plan that is not ok carries its reason in "why", which takes the place of the area and
      // ridge rows.
      if (truthy(get(plan, "ok"))) {
        _row(QStringLiteral("屋面面积"),
             new QLabel(QStringLiteral("%1 ㎡（投影 %2 ㎡）")
                            .arg(qs(num::fixed(prop::num_or(get(plan, "slant"), 0.0), 1)),
                                 qs(num::fixed(prop::num_or(get(plan, "flat"), 0.0), 1)))));
        _row(QStringLiteral("屋脊标高"), new QLabel(QStringLiteral("%1（起拱 %2）")
                                                    .arg(qs(num::fixed(prop::num_or(get(plan, "ridge_z"), 0.0), 0)),
                                                         qs(num::fixed(prop::num_or(get(plan, "rise"), 0.0), 0)))));
        _note(qs(prop::text_of(get(plan, "pitch_text"))) + QChar(0x3000) + qs(prop::text_of(get(plan, "mat"))));
      } else {
        _note(qs(prop::text_of(get(plan, "why"))));
      }
      // Hints are shown whether or not the plan is ok. Each is a pair of level and text, and
      // shorter or differently shaped entries are skipped: [2, text] gives a red note.
      if (fig->second.is_array())
        for (const Value& h : fig->second) {
          if (!h.is_array() || h.size() < 2) continue;
          _note(qs(prop::text_of(h[1])), QStringLiteral("color:%1;").arg(hint_colour(h[0])));
        }
    }
    // Stands outside the figures block, so it is offered even when no figures could be worked out.
    _full(_btn(QStringLiteral("建造屋顶（自动计算 + 建造）"), [this] { win._build_roof(); }));
  }

  // The roof's notes and tips mark emphasis: drawn bold.
  for (int r = roof_row; r < form->rowCount(); ++r)
    for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
      if (QLayoutItem* it = form->itemAt(r, role); it && it->widget()) draw_marks(it->widget());

  // ---- title block
  _title(QStringLiteral("图签（出图标题栏）"));
  // Anything that is not a filled object is read as an empty one, so the lookups below can rely on
  // an object.
  const Value tb = (p.title_block.is_object() && !p.title_block.empty()) ? p.title_block : Value::object();
  auto* on = new QCheckBox(QStringLiteral("出图套图框（右下角标题栏）"));
  // A missing "enabled" counts as on: a project without title block data shows the box ticked, and
  // a stored false unticks it.
  on->setChecked(!tb.contains("enabled") || truthy(tb["enabled"]));
  QObject::connect(on, &QCheckBox::toggled, on, _safe1<bool>([this](bool v) { _set_tb("enabled", v); }));
  _full(on);
  // The rows come from the sheet renderer's own field table, so the form offers the fields that
  // table lists, in its order.
  for (const auto& fld : render::_TB_FIELDS) {
    auto* ed = new QLineEdit(qs(prop::text_of(get(tb, fld.key))));
    ed->setPlaceholderText(std::string_view(fld.key) == "date" ? QStringLiteral("留空 = 今天")
                                                               : QStringLiteral("留空则不显示"));
    // The key is copied so the handler does not refer to the loop variable. Capturing ed is sound
    // because ed is also the context object, and the connection ends with it.
    const std::string key = fld.key;
    QObject::connect(ed, &QLineEdit::editingFinished, ed, _safe([this, ed, key] { _set_tb(key, ed->text()); }));
    _row(QString::fromUtf8(fld.label), ed);
  }
  _note(QStringLiteral("—— 提示 ——\n• 左侧「家居模型」选模型，在中间编辑区单击放置\n"
                       "• 大门在「建筑模型」页（点围墙线），绿植在「庭院绿植」页（点地孔）\n"
                       "• 右侧「房间」页点选房间可改名/换地板"));
  // The style argument is passed as empty because the text brings its own colour in the span.
  _note(QStringLiteral("<span style='color:#888'>选中物体后此处显示可调属性。</span>"), QString());
}

}  // namespace orvu::mainwin
