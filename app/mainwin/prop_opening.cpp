// The door and window form: style, swing, sizes, the host wall's figures,
// then the decor section (casing, sill board, curtain, valance, pattern) and
// the closing buttons. Callbacks hold the selection, never the opening.

#include "data/openings.h"
#include "data/tables_parts.h"
#include "data/wall_decor.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

namespace {

// text is the button's caption and key is what gets compared with the current style and handed to
// the setter. An empty key is a real choice here: it stands for the plain casement window, so it
// must not be treated as missing.
struct StyleEntry {
  QString text;
  std::string key;
};

// A grid of two columns on a plain widget.
QWidget* grid_box(QGridLayout*& g) {
  // The box has no parent yet; the form takes it when the caller adds it as a row. The grid handed
  // back through g belongs to the box, so callers fill it but must not delete it. Equal stretch on
  // both columns keeps them the same width whatever the captions are.
  auto* box = new QWidget;
  g = new QGridLayout(box);
  g->setSpacing(4);
  g->setContentsMargins(0, 0, 0, 0);
  g->setColumnStretch(0, 1);
  g->setColumnStretch(1, 1);
  return box;
}

// The checked state is set here, before a caller can connect anything, so building the button does
// not fire a handler.
QPushButton* checkable(const QString& text, bool on, int h) {
  auto* b = new QPushButton(text);
  b->setCheckable(true);
  b->setChecked(on);
  b->setMinimumWidth(52);
  b->setFixedHeight(h);
  return b;
}

}  // namespace

// Everything the door and window form shows, as read from the model.
struct _PropertyPanel::OpeningView {
  std::string kind;   // "door", "window" or "opening"
  std::string style;  // the style key marked
  bool outswing = false, sliding = false;
  // These hold figures after clamping, as the boxes will show them. Two model values that clamp to
  // the same figure therefore compare equal.
  int swing = 0, width = 0, h_max = 0, height = 0, bottom = 0;
  bool walled = false;
  QString thick, top;  // the host wall's figures
  Value dec;           // the decor the trims show, compared strictly
  // Filled for windows and left empty for the other kinds. It takes part in the comparison, so a
  // new stamp for the curtain picture makes the view differ even when the decor itself is
  // unchanged.
  QString curtain_image;

  // The defaulted comparison covers each member, so a field added to this struct joins the keep
  // test in _form_opening without further work. A field that must not count there does not belong
  // in this struct.
  friend bool operator==(const OpeningView&, const OpeningView&) = default;
};

// Both the building of the form and the later keep test read through this method, so the same
// fallbacks and clamping apply to both sides of the comparison. It returns nullopt when the wall
// and opening ids no longer find an opening.
std::optional<_PropertyPanel::OpeningView> _PropertyPanel::_read_opening(const Sel& sel) const {
  const auto op = win.canvas()._find_op(sel.wall_uid, sel.op_uid);
  if (!op) return std::nullopt;
  OpeningView v;
  v.kind = op->kind;
  if (v.kind == "window") {
    // A window's style is its variant as stored. An empty variant matches the first entry of the
    // window styles in _form_opening.
    v.style = op->variant;
  } else if (v.kind == "door") {
    // An explicit part wins, and the variant is consulted just when the part is empty. With no
    // part and variant "door_slide" the sliding part is marked; an unknown variant falls through
    // to the single door.
    if (!op->part.empty()) v.style = op->part;
    else if (op->variant == "door_dbl") v.style = D::DOOR_PART_DOUBLE;
    else if (op->variant == "door_slide") v.style = D::DOOR_PART_SLIDE;
    else v.style = D::DOOR_PART_SINGLE;
  } else {
    // Unlike the door branch, a part counts here when the table knows it. A part outside
    // OPENING_PARTS falls back to the arch or the rectangle, chosen by the variant.
    if (D::has(D::OPENING_PARTS(), op->part)) v.style = op->part;
    else if (op->variant == "opening_arch") v.style = D::OPENING_PART_ARCH;
    else v.style = D::OPENING_PART_RECT;
  }
  v.outswing = op->outswing;
  // This follows the variant, not the part marked above. It decides whether the form shows the
  // angle rows.
  v.sliding = op->variant == "door_slide";
  v.swing = prop::spin_int(op->swing_deg, 0, 180, 90);
  v.width = prop::spin_int(op->width, 120, 4000, 900, true);

  const auto wall = win.canvas()._find_wall(sel.wall_uid);
  // 3000 stands in when the opening has no host wall or the wall gives no finite height, so the
  // limit below can be worked out in either case.
  double top = 3000.0;
  if (wall) {
    // The wall is measured at s plus half the width, because a sloping wall has a different top at
    // each point. With s = 1000 and a width of 900, the height is taken at 1450.
    const double t = wall->top_h(op->s + op->width / 2.0);
    if (std::isfinite(t)) top = t;
  }
  // The inner minimum keeps the cast to int in range, and the outer maximum keeps the limit above
  // the height box's lower bound of 200. A top of 2750.8 gives 2750, while a top of 150 gives 300.
  v.h_max = int(num::py_max(300.0, std::trunc(num::py_min(top, 1e9))));
  // A height above the limit is shown cut down to it: 2800 under a 2600 wall reads 2600. The model
  // itself is not changed by this read.
  v.height = prop::spin_int(num::py_min(double(op->height), double(v.h_max)), 200, v.h_max, 2100, true);
  v.bottom = prop::spin_int(op->bottom, 0, 3000, 0, true);
  if (wall) {
    // The figure is truncated, not rounded, and a thickness that is not finite shows as "-".
    const auto whole = [](double x) { return std::isfinite(x) ? qs(num::fixed(std::trunc(x), 0)) : QStringLiteral("-"); };
    v.walled = true;
    v.thick = whole(wall->thick) + QStringLiteral(" mm");
    v.top = whole(top) + QStringLiteral(" mm") + (wall->is_ramp() ? QStringLiteral("（坡墙）") : QString());
  }
  // The wall goes along even when the lookup found none, so the decor is read for an opening
  // without a host as well.
  v.dec = D::decor_for(win.project, wall, op.get());
  if (v.kind == "window") v.curtain_image = prop::image_stamp(get(v.dec, "curtain_tex"));
  return v;
}

// Builds the whole form from one snapshot and falls back to the project form when the selection no
// longer finds its opening. Handlers copy sel and look the opening up again through their setters,
// so they do not depend on a record that may have gone by then.
void _PropertyPanel::_form_opening(const Sel& sel) {
  auto read = _read_opening(sel);
  if (!read) {
    _form_none(project());
    return;
  }
  // The snapshot is shared because the keep test at the end outlives this call. kind and cur are
  // references into it that serve while building; handlers take copies of what they need, such as
  // the window flag.
  const auto v = std::make_shared<const OpeningView>(std::move(*read));
  const std::string& kind = v->kind;
  _title((kind == "window" ? QStringLiteral("窗") : QStringLiteral("门")) + QStringLiteral("洞"));

  std::vector<StyleEntry> styles;
  if (kind == "window") {
    styles = {{QStringLiteral("平开窗"), ""},
              {QStringLiteral("推拉窗"), "window_slide"},
              {QStringLiteral("百叶窗"), "window_louver"}};
  } else {
    // Doors and plain openings take their styles from the parts tables, with the caption read from
    // each part's record, so a part added to the table appears here without a change.
    for (const auto& k : kind == "door" ? D::DOOR_PARTS() : D::OPENING_PARTS())
      styles.push_back({qs(prop::text_of(get(D::buildpart(k), "name"))), k});
  }
  const std::string& cur = v->style;
  QGridLayout* g = nullptr;
  QWidget* style_box = grid_box(g);
  // The group is a child of the box and goes away with it. Being exclusive, it keeps one button
  // pressed at a time; if no key equals the current style, no button starts pressed.
  auto* group = new QButtonGroup(style_box);
  group->setExclusive(true);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    auto* b = checkable(styles[i].text, styles[i].key == cur, 28);
    b->setToolTip(styles[i].text);
    const std::string key = styles[i].key;
    // clicked is used rather than toggled, because the exclusive group also toggles the button it
    // releases, and that one would write its style too. The button is the context object, so the
    // connection ends with it. Windows store the choice as a variant, the others as a part.
    QObject::connect(b, &QPushButton::clicked, b, _safe([this, sel, key, window = kind == "window"] {
                       if (window) _set_op_variant(sel, key);
                       else _set_op_part(sel, key);
                     }));
    group->addButton(b);
    // Entries fill the grid row by row: index 2 lands in row 1, column 0.
    g->addWidget(b, int(i / 2), int(i % 2));
  }
  form->addRow(new QLabel(kind == "window" ? QStringLiteral("类型") : QStringLiteral("款式")), style_box);

  // Every box here rebuilds the panel through its setter: no keyboard tracking.
  if (kind == "door") {
    auto* side = new QWidget;
    auto* hl = new QHBoxLayout(side);
    hl->setSpacing(4);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* sg = new QButtonGroup(side);
    sg->setExclusive(true);
    for (const auto& [text, out] : {std::pair{QStringLiteral("朝内"), false}, {QStringLiteral("朝外"), true}}) {
      auto* b = checkable(text, v->outswing == out, 28);
      QObject::connect(b, &QPushButton::clicked, b, _safe([this, sel, out] { _set_op_outswing(sel, out); }));
      sg->addButton(b);
      hl->addWidget(b);
    }
    form->addRow(new QLabel(QStringLiteral("开向")), side);
    // A sliding door keeps the inward and outward choice above but gets no angle box and no
    // presets.
    if (!v->sliding) {
      auto* swing = prop::spin(0, 180, 5, QStringLiteral("°"), v->swing);
      swing->setToolTip(QStringLiteral("门扇开启角度：0°=贴着墙闭合，45°=半开，90°=垂直墙面全开"));
      // The handler's int v hides the snapshot v of the enclosing method; it is the new angle.
      QObject::connect(swing, &QSpinBox::valueChanged, swing,
                       _safe1<int>([this, sel](int v) { _set_op_swing(sel, v); }));
      _row(QStringLiteral("开合度数"), swing);
      QGridLayout* pg = nullptr;
      QWidget* presets = grid_box(pg);
      const std::pair<QString, int> P[] = {
          {QStringLiteral("闭合 0°"), 0}, {QStringLiteral("半开 45°"), 45}, {QStringLiteral("全开 90°"), 90}};
      for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(P[i].first);
        b->setMinimumWidth(52);
        b->setFixedHeight(26);
        const int a = P[i].second;
        // A preset calls the same setter as the angle box instead of moving the box, so there is
        // one write for a click and not a second one through valueChanged.
        QObject::connect(b, &QPushButton::clicked, b, _safe([this, sel, a] { _set_op_swing(sel, a); }));
        pg->addWidget(b, i / 2, i % 2);
      }
      form->addRow(new QLabel(QStringLiteral("常用")), presets);
    }
  }

  // These bounds repeat the ones _read_opening clamps with, and the same goes for the angle,
  // height and bottom boxes. Change both places together: a narrower box would show a value other
  // than the one in the snapshot.
  auto* width = prop::spin(120, 4000, 50, QStringLiteral(" mm"), v->width);
  QObject::connect(width, &QSpinBox::valueChanged, width, _safe1<int>([this, sel](int v) { _set_op_width(sel, v); }));
  _row(QStringLiteral("宽度"), width);

  // The upper bound depends on the host wall. When the wall's top changes enough to move h_max,
  // the snapshot differs too and the keep test fails, so the old limit does not pass as current.
  auto* height = prop::spin(200, v->h_max, 50, QStringLiteral(" mm"), v->height);
  QObject::connect(height, &QSpinBox::valueChanged, height,
                   _safe1<int>([this, sel](int v) { _set_op_height(sel, v); }));
  _row(QStringLiteral("高度"), height);

  auto* bottom = prop::spin(0, 3000, 10, QStringLiteral(" mm"), v->bottom);
  bottom->setToolTip(QStringLiteral("洞口下沿离地高度（以所在房间的地面/房基顶为准）\n0 = 直接落地（落地窗就是 0，3D 里也从地面起画）\n"
                                    "门 >0 = 抬高门槛，门槛以下的墙照画"));
  QObject::connect(bottom, &QSpinBox::valueChanged, bottom,
                   _safe1<int>([this, sel](int v) { _set_op_bottom(sel, v); }));
  _row(QStringLiteral("离地"), bottom);

  // An opening without a host wall gets neither row, since the snapshot's texts are then empty.
  if (v->walled) {
    _row(QStringLiteral("墙厚"), new QLabel(v->thick));
    _row(QStringLiteral("墙高"), new QLabel(v->top));
  }
  _opening_trims(sel, *v);
  // The test reads the opening afresh and holds while each figure equals the snapshot. It fails as
  // well when the opening is gone, because the read then returns nothing. Capturing v keeps the
  // snapshot alive for as long as the test is held.
  _keep_while(sel, [this, sel, v] {
    const auto now = _read_opening(sel);
    return now && *now == *v;
  });
}

// Adds the decor rows for any kind, then the window rows, then the buttons. view is borrowed for
// this call, so flag and text, which refer to its decor, may be used while building but must not
// be captured by a handler.
void _PropertyPanel::_opening_trims(const Sel& sel, const OpeningView& view) {
  const Value& dec = view.dec;
  // A stored key wins even when it holds false; the fallback applies to a missing key. This lets
  // an option such as the curtain model be on by default and still be switched off.
  const auto flag = [&dec](const char* k, bool fb) { return dec.contains(k) ? truthy(dec[k]) : fb; };
  // Here an empty or otherwise falsy stored value takes the fallback too, unlike flag.
  const auto text = [&dec](const char* k, const char* fb) {
    const Value& v = get(dec, k);
    return truthy(v) ? qs(prop::text_of(v)) : QString::fromUtf8(fb);
  };
  // Each change is sent as an object with one key, for example {"sill": true}, so an edit names
  // just the field it touches. The lambda holds copies of this and sel, which lets handlers copy
  // it in turn. The keys are string literals, so keeping the bare pointer is fine.
  const auto decor = [this, sel](const char* k, Value v) { _set_op_decor(sel, Value{{k, std::move(v)}}); };

  auto* casing = new WrapCheck(view.kind == "door" ? QStringLiteral("门套（贴脸 + 筒子板）")
                                                 : QStringLiteral("窗套（贴脸 + 筒子板）"));
  // The stored state is set before the connection, as for the other boxes below, so filling the
  // form writes nothing back.
  casing->setChecked(flag("casing", false));
  casing->setToolTip(QStringLiteral("洞口四周自动加套线；筒子板同时把墙洞断面封住（3D 效果图）"));
  QObject::connect(casing, &QCheckBox::toggled, casing, _safe1<bool>([decor](bool on) { decor("casing", on); }));
  _full(casing);
  _color_row(QStringLiteral("套线色"), qs(prop::text_of(get(dec, "casing_c"))),
             [decor](const QString& c) { decor("casing_c", c.toStdString()); });

  if (view.kind == "window") {
    auto* sill = new QCheckBox(QStringLiteral("窗台板"));
    sill->setChecked(flag("sill", false));
    sill->setToolTip(QStringLiteral("窗下出挑窗台板（室内出挑 + 两侧出头）"));
    QObject::connect(sill, &QCheckBox::toggled, sill, _safe1<bool>([decor](bool on) { decor("sill", on); }));
    _full(sill);
    _color_row(QStringLiteral("窗台板色"), qs(prop::text_of(get(dec, "sill_c"))),
               [decor](const QString& c) { decor("sill_c", c.toStdString()); });

    auto* curtain = new QCheckBox(QStringLiteral("窗帘"));
    curtain->setChecked(flag("curtain", false));
    curtain->setToolTip(QStringLiteral("布帘(帘盒或罗马杆 + 双层帘) / 百叶帘"));
    QObject::connect(curtain, &QCheckBox::toggled, curtain, _safe1<bool>([decor](bool on) { decor("curtain", on); }));
    _full(curtain);
    auto* model = new QCheckBox(QStringLiteral("帘身精模"));
    model->setChecked(flag("curtain_model", true));
    model->setToolTip(QStringLiteral("布帘帘身/纱帘用 furgen 烘焙的真实褶皱模型（随窗户尺寸非等比\n缩放）；取消 = 旧参数化锯齿折片。百叶帘始终参数化自绘。"));
    QObject::connect(model, &QCheckBox::toggled, model, _safe1<bool>([decor](bool on) { decor("curtain_model", on); }));
    _full(model);

    const QString type = text("curtain_type", "cloth");
    const bool blind = type == QStringLiteral("blind");
    // Makes a handler that stores the chosen item's data, not its caption, under the given key.
    // The inner lambda copies k because str itself ends with this method.
    const auto str = [decor](const char* k) {
      return [decor, k](const QVariant& d) { decor(k, d.toString().toStdString()); };
    };
    auto* c_type = _combo_row(QStringLiteral("帘型"),
                              {{QStringLiteral("布帘"), QStringLiteral("cloth")}, {QStringLiteral("百叶帘"), QStringLiteral("blind")}},
                              type, str("curtain_type"));
    auto* c_hang = _combo_row(QStringLiteral("挂法"),
                              {{QStringLiteral("窗帘盒"), QStringLiteral("box")}, {QStringLiteral("罗马杆"), QStringLiteral("rod")}},
                              text("curtain_hang", "box"), str("curtain_hang"));
    auto* c_len = _combo_row(QStringLiteral("帘长"),
                             {{QStringLiteral("落地帘"), QStringLiteral("floor")}, {QStringLiteral("半帘"), QStringLiteral("sill")}},
                             text("curtain_len", "floor"), str("curtain_len"));
    // Captures by reference, as it is called within this scope, while the inner handler copies
    // decor and key because it outlives it. A missing or non-numeric value shows 0, and the box's
    // integer goes back into the decor as a double.
    const auto pct = [&](const char* key, const QString& tip) {
      auto* sb = prop::spin(0, 100, 10, QStringLiteral(" %"), prop::spin_int(prop::num_or(get(dec, key), 0.0), 0, 100, 0));
      sb->setToolTip(tip);
      QObject::connect(sb, &QSpinBox::valueChanged, sb, _safe1<int>([decor, key](int v) { decor(key, double(v)); }));
      return sb;
    };
    auto* open = pct("curtain_open", QStringLiteral("布帘：0% 全闭、100% 收到两侧全开；百叶帘：叶片翻转(0% 水平闭合 → 100% 透光)"));
    auto* raise = pct("curtain_raise", QStringLiteral("百叶帘收起比例：0% 全放下，100% 收到顶部"));
    _row(QStringLiteral("开合度"), open);
    _row(QStringLiteral("收起"), raise);
    _color_row(QStringLiteral("窗帘色"), qs(prop::text_of(get(dec, "curtain_c"))),
               [decor](const QString& c) { decor("curtain_c", c.toStdString()); });

    auto* valance = new QCheckBox(QStringLiteral("帘眉（幔头）"));
    valance->setChecked(flag("curtain_valance", false));
    valance->setToolTip(QStringLiteral("在窗帘盒/罗马杆下沿加一条横向装饰布幔，罩在帘身外侧"));
    QObject::connect(valance, &QCheckBox::toggled, valance,
                     _safe1<bool>([decor](bool on) { decor("curtain_valance", on); }));
    _full(valance);
    auto* v_style = _combo_row(QStringLiteral("帘眉样式"),
                               {{QStringLiteral("平幔"), QStringLiteral("flat")}, {QStringLiteral("水波幔"), QStringLiteral("wave")}},
                               text("curtain_valance_style", "flat"), str("curtain_valance_style"));
    // Missing and zero both mean unset and show 180. Without the truthy test a stored 0 would be
    // clamped to 60 instead; a stored 40 does show 60.
    auto* v_h = prop::spin(60, 600, 20, QStringLiteral(" mm"),
                           prop::spin_int(truthy(get(dec, "curtain_valance_h"))
                                              ? prop::num_or(get(dec, "curtain_valance_h"), 180.0)
                                              : 180.0,
                                          60, 600, 180));
    v_h->setToolTip(QStringLiteral("帘眉高度：从帘盒/杆下沿往下垂的深度"));
    QObject::connect(v_h, &QSpinBox::valueChanged, v_h,
                     _safe1<int>([decor](int v) { decor("curtain_valance_h", double(v)); }));
    _row(QStringLiteral("帘眉高"), v_h);
    // With no colour of its own the valance shows the curtain's. This affects the display alone:
    // picking a colour writes curtain_valance_c and leaves the curtain's colour as it is.
    const QString vc = qs(prop::text_of(get(dec, "curtain_valance_c")));
    auto* v_c = _color_row(QStringLiteral("帘眉色"), vc.isEmpty() ? qs(prop::text_of(get(dec, "curtain_c"))) : vc,
                           [decor](const QString& c) { decor("curtain_valance_c", c.toStdString()); });
    const std::vector<QWidget*> tx = _curtain_tex_rows(sel, dec);
    const std::vector<QWidget*> vl{v_style, v_h, v_c};

    // Enabling rules; only field widgets change, never the labels.
    const auto vl_sync = [valance, vl] {
      // The enabled state counts as well as the tick. A ticked valance that tx_sync has disabled,
      // for instance under a blind, keeps its style, height and colour disabled.
      const bool on = valance->isChecked() && valance->isEnabled();
      for (QWidget* w : vl) w->setEnabled(on);
    };
    const auto tx_sync = [curtain, c_type, valance, tx, vl_sync] {
      // Picture rows and valance need a curtain that is on and is not a blind. The valance must be
      // switched before vl_sync runs, since vl_sync reads its enabled state. With the curtain
      // ticked and the type "blind", on is false, the valance goes grey and its three fields
      // follow.
      const bool on = curtain->isChecked() && c_type->currentData().toString() != QStringLiteral("blind");
      for (QWidget* w : tx) w->setEnabled(on);
      valance->setEnabled(on);
      vl_sync();
    };
    const auto cloth_rule = [c_hang, c_len](bool is_blind) {
      // Hanging and length depend on the type alone, so they stay open for a cloth curtain even
      // while the curtain is unticked.
      c_hang->setEnabled(!is_blind);
      c_len->setEnabled(!is_blind);
    };
    const auto curtain_rule = [c_type, open, model, raise](bool on, bool is_blind) {
      // The casts give the list one common element type. The raise box needs both conditions, as
      // it applies to blinds.
      for (QWidget* w : {static_cast<QWidget*>(c_type), static_cast<QWidget*>(open), static_cast<QWidget*>(model)})
        w->setEnabled(on);
      raise->setEnabled(on && is_blind);
    };
    // The rules run once by hand, because no signal has fired yet for the stored values.
    cloth_rule(blind);
    curtain_rule(flag("curtain", false), blind);
    tx_sync();
    // This is a second slot on the same signal. Qt calls slots in the order of connection, so the
    // decor is written first and the widgets are adjusted after. Capturing by value copies the
    // widget pointers and the rule lambdas, which are locals of this method.
    QObject::connect(curtain, &QCheckBox::toggled, curtain, [=](bool on) {
      curtain_rule(on, c_type->currentData().toString() == QStringLiteral("blind"));
      tx_sync();
    });
    QObject::connect(c_type, &QComboBox::currentIndexChanged, c_type, [=](int) {
      const bool b = c_type->currentData().toString() == QStringLiteral("blind");
      cloth_rule(b);
      // A change of type does not affect the type, opening and model widgets, so just the raise
      // box is updated here and not the whole curtain rule.
      raise->setEnabled(curtain->isChecked() && b);
      tx_sync();
    });
    // Covers the tick itself. Enabling or disabling a check box does not emit toggled, which is
    // why tx_sync has to call vl_sync directly.
    QObject::connect(valance, &QCheckBox::toggled, valance, [=](bool) { vl_sync(); });
  }

  auto* closing = new QWidget;
  auto* vl = new QVBoxLayout(closing);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->setSpacing(4);
  vl->addWidget(_btn(QStringLiteral("恢复默认"), [this, sel] { _restore_op_default(sel); }));
  // Restoring acts on the opening this form was built for, while deletion acts on whatever the
  // canvas has selected at the time of the click.
  vl->addWidget(_btn(QStringLiteral("删除 (Delete)"), [this] { cv().delete_selected(); }));
  _full(closing);
  _note(QStringLiteral("提示：选中后画布上也可滚轮调宽度。"));
}

}  // namespace orvu::mainwin
