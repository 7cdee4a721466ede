/*
 * Lets the user pick a roof style, adjust its parameters and build the roof, with the computed
 * plan and rule check shown alongside. A control's signal runs inside _slot, its handler sends the
 * changed key to the window through _store, and _refresh then recomputes the plan and check and
 * rewrites the texts. In the other direction _show copies the project's parameters into the
 * controls while _loading is set, which makes the handlers ignore the signals this causes. The
 * constructor therefore builds all controls first, then shows the values, and refreshes last.
 */
#include "mainwin/roof_dialog.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "mainwin/emphasis.h"
#include "mainwin/main_window.h"
#include "roof/roof_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace D = orvu::data;
namespace RFF = orvu::roof;

namespace orvu::mainwin {

namespace {

// The integer boxes commit a typed value on Return; the dialog's default
// button must not take that same Return and build the roof with it.
class _Spin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    QSpinBox::keyPressEvent(e);
    // The base class marks Return as ignored after committing the value, which would pass it on to
    // the dialog. Accepting must therefore come after the base call.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) e->accept();
  }
};

// The same Return handling for the decimal boxes.
class _DblSpin : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    QDoubleSpinBox::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) e->accept();
  }
};

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(const char* s) { return QString::fromUtf8(s); }

// A whole number cut toward zero from a double, held inside int; NaN gives 0.
int cut(double x) {
  // NaN has to be caught before the cast, since converting it to int is undefined behaviour and
  // clamping does not remove it.
  if (std::isnan(x)) return 0;
  // Just inside the int limit of 2147483647, so the cast cannot overflow: 1e12 becomes 2000000000,
  // while -3.7 simply becomes -3.
  constexpr double lim = 2.0e9;
  return static_cast<int>(std::clamp(x, -lim, lim));
}

// A number shown in a box: its value, or `dflt` when it has none (missing,
// zero, empty) or is no number.
double num_or(const Value& v, double dflt) {
  // Zero counts as no value here, so use this only where zero and missing mean the same or the
  // default is itself zero.
  if (!truthy(v)) return dflt;
  return num::to_float(v).value_or(dflt);
}

// A switch: the value's truth, or `dflt` only when the key is missing.
bool flag_of(const Value& p, const char* key, bool dflt) {
  // A key that is present but null or zero reads as off, even when dflt is true.
  return p.is_object() && p.contains(key) ? truthy(p[key]) : dflt;
}

// The text of a value that counts as none when missing, empty or false.
std::string text_or(const Value& v, const std::string& dflt) { return truthy(v) ? text_form(v) : dflt; }

// The fallback is a row index, not item data; it applies when no item carries the wanted data.
void pick_data(QComboBox* cb, const QVariant& data, int fallback) {
  const int i = cb->findData(data);
  cb->setCurrentIndex(i >= 0 ? i : fallback);
}

// "%d" of a possibly fractional number: its integer part.
QString whole(const Value& v) { return QString::number(cut(num::float_or(v, 0.0))); }
QString one(const Value& v) { return q(num::fixed(num::float_or(v, 0.0), 1)); }
QString none_dec(const Value& v) { return q(num::fixed(num::float_or(v, 0.0), 0)); }
QString txt(const Value& v) { return q(text_form(v)); }

// Clears `flag` when the scope ends, however it ends.
struct Loading {
  // The destructor sets the flag to false rather than to its former value. Guards must not be
  // nested: the inner one would let handlers act again while the outer scope is still filling
  // controls.
  explicit Loading(bool& f) : flag(f) { flag = true; }
  ~Loading() { flag = false; }
  bool& flag;
};

// Parameter key and displayed name of each member kind. The constructor makes the rows from this
// table and _show looks them up by the same keys, so an entry added here appears in both.
const char* const MEMBERS[][2] = {{"purlin", "檩条"}, {"rafter", "椽条"}, {"batten", "挂瓦条"}, {"truss", "屋架"}};

struct MemField {
  const char* key;
  const char* name;
  int lo, hi, step;
};
// The position in this table is also the index into MemRow::fields, in the constructor and in
// _show alike. Limits and steps are in millimetres, the suffix _int puts on its boxes.
const MemField MEM_FIELDS[] = {{"b", "截面宽", 20, 300, 5}, {"h", "截面高", 20, 400, 10}, {"pitch", "中距", 200, 6000, 50}};

}  // namespace

// Sizes the dialog from the main window, capped by the screen when one is known. A 1920 by 1080
// window on a screen with 1366 by 768 available first gives 1728 by 993, then 1284 by 721 after
// the cap. A zero width or height is replaced by 1280 or 800.
_RoofDialog::Geometry _RoofDialog::_geometry(QSize window, std::optional<QSize> available) {
  const int sw = window.width() ? window.width() : 1280;
  const int sh = window.height() ? window.height() : 800;
  int dw = static_cast<int>(sw * 0.9);
  int dh = static_cast<int>(sh * 0.92);
  if (available) {
    dw = std::min(dw, static_cast<int>(available->width() * 0.94));
    dh = std::min(dh, static_cast<int>(available->height() * 0.94));
  }
  Geometry g;
  // The minimum is applied after the screen cap and wins over it, so the result is never below
  // 1060 by 700, even on a smaller screen.
  g.size = QSize(std::max(1060, dw), std::max(700, dh));
  // The divisor is the fixed width _style_btn gives a button. The quotient is cut to whole columns
  // and then held between 2 and 4; a width of 1284 leaves 764 pixels to divide.
  const double cols = std::max(300, g.size.width() - 520) / double(THUMB_W + 24);
  g.ncol = std::max(2, std::min(4, static_cast<int>(cols)));
  return g;
}

_RoofDialog::_RoofDialog(MainWindow& w) : QDialog(&w), win(w) {
  // Handlers wired below check this flag when they run, so a signal fired during construction
  // stores nothing.
  _loading = true;
  setWindowTitle(QStringLiteral("屋顶（选样式 · 自动计算 · 建造）"));
  std::optional<QSize> avail;
  if (QScreen* s = win.screen()) avail = s->availableGeometry().size();
  const Geometry geo = _geometry(win.size(), avail);
  resize(geo.size);
  setMinimumSize(900, 620);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 10, 12, 10);
  outer->setSpacing(8);
  lb_head = new QLabel(this);
  lb_head->setWordWrap(true);
  // The name lets the style sheet select this one label by its id.
  lb_head->setObjectName("roofHead");
  lb_head->setStyleSheet(
      "#roofHead{background:#F6F3ED;border:1px solid #E2DCD1;border-radius:8px;padding:8px 11px;color:#3A352C;}");
  outer->addWidget(lb_head);

  auto* mid = new QHBoxLayout();
  mid->setSpacing(10);
  outer->addLayout(mid, 1);
  auto* left = new QVBoxLayout();
  left->setSpacing(6);
  mid->addLayout(left, 1);
  auto* intro =
      new QLabel(QStringLiteral("<b>屋顶款式</b>（点图即换；每款都已带好**规范默认**，下面改的数字只覆盖本方案）"), this);
  intro->setWordWrap(true);
  left->addWidget(intro);

  auto* right_scroll = new QScrollArea(this);
  right_scroll->setWidgetResizable(true);
  right_scroll->setFrameShape(QFrame::NoFrame);
  right_scroll->setMinimumWidth(392);
  right_scroll->setMaximumWidth(470);
  auto* right_w = new QWidget();
  auto* right = new QVBoxLayout(right_w);
  right->setContentsMargins(0, 0, 8, 0);
  right->setSpacing(9);
  // The layout is set on the widget before the scroll area takes it, which Qt needs in order to
  // size the content.
  right_scroll->setWidget(right_w);
  mid->addWidget(right_scroll, 0);

  auto* gb_basic = new QGroupBox(QStringLiteral("基本（做在哪层 · 坡度 · 出挑 · 材料）"), right_w);
  auto* f_basic = new QFormLayout(gb_basic);

  // Read once, before any control can change it; the same values mark the style button and fill
  // the controls at the end.
  const Value p = RFF::params(win.project);

  // ---- style gallery
  auto* gallery = new QScrollArea(this);
  gallery->setWidgetResizable(true);
  gallery->setFrameShape(QFrame::NoFrame);
  gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gallery->setMinimumHeight(430);
  style_box = new QWidget();
  auto* col = new QVBoxLayout(style_box);
  col->setContentsMargins(0, 0, 8, 0);
  col->setSpacing(6);
  gallery->setWidget(style_box);
  left->addWidget(gallery, 1);
  col->addWidget(_style_btn("", QStringLiteral("未指定")));
  for (const std::string& cat : D::ROOF_CATS()) {
    const D::Listing styles = D::roofs_by_cat(cat);
    // A category without styles gets neither heading nor grid.
    if (styles.empty()) continue;
    auto* lab = new QLabel(QStringLiteral("<b>%1</b>").arg(q(cat)), style_box);
    lab->setWordWrap(true);
    col->addWidget(lab);
    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    // Fills row by row: with three columns, index 4 lands in row 1, column 1.
    for (std::size_t i = 0; i < styles.size(); ++i)
      grid->addWidget(_style_btn(styles[i].first, txt(get(*styles[i].second, "name"))), int(i) / geo.ncol,
                      int(i) % geo.ncol);
    col->addLayout(grid);
  }
  col->addStretch(1);

  // Thumbnails are left to the event loop, so the constructor does not wait for them and the
  // buttons start with text only.
  _warm_q.assign(D::ROOF_ORDER().begin(), D::ROOF_ORDER().end());
  QTimer::singleShot(0, this, [this] { _warm(); });
  _mark_style(text_or(get(p, "style"), ""));

  // ---- basic group
  cb_floor = new QComboBox(gb_basic);
  // The item data, not the row, is what gets stored: -1 means the top floor, and floor 0 sits in
  // row 1.
  cb_floor->addItem(QStringLiteral("顶层（默认）"), -1);
  const auto names = win.project.floor_names();
  for (std::size_t i = 0; i < names.size(); ++i) cb_floor->addItem(q(names[i]), int(i));
  f_basic->addRow(QStringLiteral("做在哪一层"), cb_floor);
  // Connected after the items are in, because adding the first item already moves the current
  // index from -1 to 0.
  connect(cb_floor, &QComboBox::currentIndexChanged, this, [this](int i) { _slot("floor", [&] { _on_floor(i); }); });

  // The handler from _num is bound to its key once, at wiring time. It takes a double, so values
  // from the integer boxes are stored as doubles too.
  auto wire = [this](QSpinBox* sb, const std::string& key) {
    connect(sb, &QSpinBox::valueChanged, this, [this, f = _num(key)](int v) { _slot("num", [&] { f(v); }); });
  };
  auto wire_d = [this](QDoubleSpinBox* sb, const std::string& key) {
    connect(sb, &QDoubleSpinBox::valueChanged, this, [this, f = _num(key)](double v) { _slot("num", [&] { f(v); }); });
  };

  // The initial 0 lies below the range and is raised to 1.0; the project's own value arrives with
  // _show.
  sp_pitch = _dbl(1.0, 75.0, 0.5, 0.0, QStringLiteral("屋面坡度（度）。规范下限见下方提示，随屋面材料变。"));
  f_basic->addRow(QStringLiteral("屋面坡度"), sp_pitch);
  wire_d(sp_pitch, "pitch");
  sp_eave = _int(0, 2000, 50, 0,
                 QStringLiteral("檐口**出挑**（挑檐）：从外墙外边线往外挑出多少。\n自建房常规 500~800；>800 "
                                "需核对风荷载与挑板配筋。"));
  f_basic->addRow(QStringLiteral("檐口出挑"), sp_eave);
  wire(sp_eave, "eave");
  sp_eave_e = _int(0, 2000, 50, 0,
                   QStringLiteral("**端部（山墙那两头）**的出挑：填 0 = **硬山**（山墙不出挑）；\n填成与「檐口出挑」相同 = "
                                  "**悬山**（两端也挑出来）。"));
  f_basic->addRow(QStringLiteral("端部出挑"), sp_eave_e);
  wire(sp_eave_e, "eave_end");
  sp_t = _int(D::ROOF_T_MIN, D::ROOF_T_MAX, 10, 0,
              QStringLiteral("屋面板厚(mm)。现浇屋面板常用 h ≈ 板跨/35（GB 50010 口径）。"));
  f_basic->addRow(QStringLiteral("屋面板厚"), sp_t);
  wire(sp_t, "t");
  cb_mat = new QComboBox(gb_basic);
  // Each item carries the material key as data, so _on_mat and _show work with keys and do not
  // depend on the order of the list.
  for (const auto& [k, m] : D::ROOF_MATS().items()) cb_mat->addItem(txt(get(m, "name")), q(k));
  cb_mat->setToolTip(QStringLiteral("屋面材料决定**规范最小坡度**与瓦自重（真源 `data.ROOF_MATS`）"));
  f_basic->addRow(QStringLiteral("屋面材料"), cb_mat);
  connect(cb_mat, &QComboBox::currentIndexChanged, this, [this](int i) { _slot("mat", [&] { _on_mat(i); }); });

  // ---- shape group
  auto* gb_shape = new QGroupBox(QStringLiteral("造型（举折 · 翘角 · 山花 · 女儿墙 · 老虎窗）"), right_w);
  auto* f_shape = new QFormLayout(gb_shape);
  // The starting values 1.0 here, 1200 for the flare length and 5.0 for the gable steepness repeat
  // the fallbacks in _show; keep the two places in step.
  sp_prof = _dbl(0.6, 2.5, 0.05, 1.0,
                 QStringLiteral("**举折**（坡型）：1.0 = 直坡；>1 = 屋面**凹曲**（中式举折），\n屋面靠细分三角形出曲面。"));
  f_shape->addRow(QStringLiteral("举折（坡型）"), sp_prof);
  wire_d(sp_prof, "profile");
  sp_flare = _int(0, D::ROOF_FLARE_MAX, 20, 0, QStringLiteral("**飞檐翘角**：转角附近把檐口线抬起多少（0 = 不翘）。"));
  f_shape->addRow(QStringLiteral("飞檐翘角"), sp_flare);
  wire(sp_flare, "flare");
  sp_flare_l = _int(300, 4000, 100, 1200, QStringLiteral("翘角的**影响长度**：离转角多远之内抬起来。"));
  f_shape->addRow(QStringLiteral("翘角影响长度"), sp_flare_l);
  wire(sp_flare_l, "flare_len");
  sp_s = _dbl(1.0, 20.0, 0.5, 5.0,
              QStringLiteral("**歇山（九脊顶）山花陡度**：越大 ⇒ 端部坡越陡、山花越陡、\n正脊越长（1 = 端部与主坡同陡 ≈ "
                             "四坡庑殿；默认 5 ≈ 43°；\n≥11 已达上限 56°，山花接近竖直）。"));
  f_shape->addRow(QStringLiteral("山花陡度"), sp_s);
  wire_d(sp_s, "s_len");
  cb_ridge = new QComboBox(gb_shape);
  cb_ridge->addItem(QStringLiteral("自动（沿户型长向）"), QStringLiteral("auto"));
  cb_ridge->addItem(QStringLiteral("转 90°（沿短向）"), QStringLiteral("90"));
  f_shape->addRow(QStringLiteral("屋脊方向"), cb_ridge);
  connect(cb_ridge, &QComboBox::currentIndexChanged, this, [this](int i) { _slot("ridge", [&] { _on_ridge(i); }); });
  sp_para = _int(0, 1500, 50, 0,
                 QStringLiteral("**女儿墙**高（平屋顶才有）：上人屋面另需临空防护栏杆\n（GB 50352-2019：临空 <24m "
                                "≥1.05m、≥24m ≥1.10m）。"));
  f_shape->addRow(QStringLiteral("女儿墙高"), sp_para);
  wire(sp_para, "parapet");
  sp_dormer = _int(0, 6, 1, 0, QStringLiteral("**老虎窗**数量（阁楼采光）：落在正面坡上，洞口周边需防水附加层。"));
  sp_dormer->setSuffix(QStringLiteral(" 个"));  // a count, not a length
  f_shape->addRow(QStringLiteral("老虎窗"), sp_dormer);
  wire(sp_dormer, "dormer");

  // toggled also fires when _show calls setChecked; _flag discards that while _loading is set. The
  // key is copied into the connection, so it outlives this call.
  auto check = [this](QWidget* parent, const QString& text, const std::string& key, const QString& tip) {
    auto* ck = new QCheckBox(text, parent);
    if (!tip.isEmpty()) ck->setToolTip(tip);
    connect(ck, &QCheckBox::toggled, this, [this, key](bool v) { _slot("flag", [&] { _flag(key, v); }); });
    return ck;
  };
  ck_line = check(gb_shape, QStringLiteral("檐口线脚（欧式）"), "line", {});
  f_shape->addRow(QStringLiteral("檐口"), ck_line);
  ck_tile = check(gb_shape, QStringLiteral("3D 里出瓦垄（看得出是瓦）"), "tile",
                  QStringLiteral("沿檐口按**瓦垄间距**（材料定：青瓦 190 / 陶瓦 300 / 树脂瓦 660 / 金属板 400）\n逐道出垄，"
                                 "垄止于正脊与戗脊 —— 3D 里一眼能看出是瓦面。\n关掉 ⇒ 只出平整瓦面（更快）。"));
  f_shape->addRow(QStringLiteral("瓦面"), ck_tile);
  cb_grade = new QComboBox(gb_shape);
  // The item data is the stored grade. Grade 0 is a real choice, which is why _show must tell it
  // apart from a missing one.
  cb_grade->addItem(QStringLiteral("简（只出瓦垄，最省）"), 0);
  cb_grade->addItem(QStringLiteral("常规（檐口真瓦 + 中部瓦块）"), 1);
  cb_grade->addItem(QStringLiteral("精（真瓦满铺 + 错缝，像照片）"), 2);
  cb_grade->setToolTip(QStringLiteral(
      "**简**：只出瓦垄（最省，面最少）\n**常规**（默认）：檐口铺一排真瓦（筒瓦带瓦当）+ 中部瓦块\n**精**：**全屋面按真实瓦"
      "尺寸铺真瓦 + 错缝** —— 一块块压叠、像照片里的瓦顶；\n\u3000\u3000\u3000面数约是常规的 2~3 倍（12×9m 四坡顶约 "
      "3000~4000 面），软件渲染会变慢，\n\u3000\u3000\u3000适合看效果 / 出图 / 局部放大。"));
  f_shape->addRow(QStringLiteral("瓦面精度"), cb_grade);
  connect(cb_grade, &QComboBox::currentIndexChanged, this, [this](int i) { _slot("grade", [&] { _on_grade(i); }); });
  ck_struc = check(gb_shape, QStringLiteral("构造模式（隐藏屋面板，只看檩椽屋架）"), "structure",
                   QStringLiteral("**看构造用**：隐藏屋面板与瓦，只出檩条 / 椽条 / 挂瓦条 / 屋架，\n外加脊瓦、封檐板与山墙 "
                                  "—— 从外面一眼看清屋面骨架。\n⚠ 只关「瓦面」不够：屋面板还盖着，骨架在板底下看不见；\n"
                                  "\u3000 勾这个会连板一起藏，并且**自动显示构件**（不用再勾「显示构件」）。\n\u3000 "
                                  "檩椽的截面与中距在下面「构件」框里改。"));
  f_shape->addRow(QStringLiteral("构造"), ck_struc);

  // ---- automatic design group
  auto* gb_auto = new QGroupBox(QStringLiteral("按户型自动设计（改户型自动跟着变）"), right_w);
  auto* v_auto = new QVBoxLayout(gb_auto);
  ck_auto = check(gb_auto, QStringLiteral("按户型自动设计：拆体量 + 逐体量选型"), "auto",
                  QStringLiteral("户型轮廓有凹角（L 形 / U 形 / 带厢房）⇒ 自动拆成**主屋 + 厢房**分别做顶：\n各自沿自身长向"
                                 "起脊、厢房檐口比主屋低 %1（主次分明、排水不打架），\n两体量相交处按「主屋山墙 + 厢房披屋」"
                                 "处理。厢房款式在**同一类别**里\n按开间进深比自动挑（长条→双坡 / 方正→四坡 / "
                                 "又小又方正→攒尖）。")
                      .arg(q(num::fixed(D::ROOF_VOL_DROP, 0))));
  v_auto->addWidget(ck_auto);
  ck_avoid = check(gb_auto, QStringLiteral("露台 / 阳台 / 天井 / 院子 不盖顶（按房间用途）"), "avoid",
                   QStringLiteral("屋顶只铺在**室内轮廓**上：露台、阳台、天井、院子、室外平台**自动开顶**\n（这些本来就该"
                                  "露天）。不勾 ⇒ 一律按外墙轮廓盖满。"));
  v_auto->addWidget(ck_avoid);
  part_box = new QVBoxLayout();
  part_box->setContentsMargins(0, 2, 0, 0);
  v_auto->addLayout(part_box);
  // No signature at all, as opposed to an empty one: a plan without parts yields an empty
  // signature, which must still count as new so that the first fill writes the note.
  _parts_sig.reset();

  // ---- members group
  auto* gb = new QGroupBox(QStringLiteral("构件（檩条 / 椽条 / 挂瓦条 / 屋架）"), right_w);
  auto* f_mem = new QFormLayout(gb);
  f_mem->setLabelAlignment(Qt::AlignRight);
  for (const auto& [key, name] : MEMBERS) {
    MemRow row;
    row.on = new QCheckBox(QStringLiteral("%1（算进用料统计）").arg(q(name)), gb);
    // The key is copied into the lambda as a string, and _mem receives it together with the field
    // name to find the record to change.
    connect(row.on, &QCheckBox::toggled, this,
            [this, k = std::string(key)](bool v) { _slot("mem", [&] { _mem(k, "on", v); }); });
    f_mem->addRow(q(name), row.on);
    for (std::size_t i = 0; i < std::size(MEM_FIELDS); ++i) {
      const MemField& fd = MEM_FIELDS[i];
      // Starts at 0, which the box raises to the field's lower limit until _show supplies the
      // stored size.
      auto* sb = _int(fd.lo, fd.hi, fd.step, 0, QStringLiteral("%1的%2").arg(q(name), q(fd.name)));
      connect(sb, &QSpinBox::valueChanged, this, [this, k = std::string(key), f = std::string(fd.key)](int v) {
        _slot("mem", [&] { _mem(k, f, double(v)); });
      });
      f_mem->addRow(QStringLiteral("\u3000%1·%2").arg(q(name), q(fd.name)), sb);
      row.fields[i] = sb;
    }
    // The row holds only pointers; the widgets belong to their Qt parents, so copying it into the
    // map is cheap and transfers nothing.
    w_mem[key] = row;
  }
  ck_mem3d = check(gb, QStringLiteral("在 3D 里也显示构件（核对构造用）"), "show_mem",
                   QStringLiteral("默认**不勾**：构件不画进 3D（屋顶看起来就是干净的瓦面），\n但照样算进「屋顶用料统计」。"
                                  "要做构造核对/交底时勾上，\n檩条、椽条、屋架就会画出来。"));
  f_mem->addRow(QStringLiteral("3D"), ck_mem3d);
  ck_gable = check(right_w, QStringLiteral("顺带把端墙改成随屋面的坡墙（只有单坡/平顶做得到）"), "wall_gable", {});

  lb_plan = new QLabel(right_w);
  lb_plan->setWordWrap(true);
  lb_plan->setStyleSheet("color:#4A4A46;");
  right->addWidget(gb_basic);
  right->addWidget(gb_shape);
  right->addWidget(gb_auto);
  right->addWidget(gb);
  right->addWidget(ck_gable);
  right->addWidget(lb_plan);
  right->addStretch(1);

  auto* chk_area = new QScrollArea(this);
  chk_area->setWidgetResizable(true);
  chk_area->setFrameShape(QFrame::NoFrame);
  chk_area->setMaximumHeight(112);
  lb_chk = new QLabel();
  lb_chk->setWordWrap(true);
  chk_area->setWidget(lb_chk);
  outer->addWidget(chk_area);

  auto* row = new QHBoxLayout();
  btn_build = new QPushButton(QStringLiteral("建造屋顶（自动计算 + 建造）"), this);
  btn_reset = new QPushButton(QStringLiteral("恢复款式的规范默认"), this);
  btn_close = new QPushButton(QStringLiteral("关闭"), this);
  for (QPushButton* b : {btn_build, btn_reset, btn_close}) b->setMinimumHeight(36);
  // Return pressed in the dialog triggers the build, which is why the number boxes keep that key
  // to themselves.
  btn_build->setDefault(true);
  connect(btn_build, &QPushButton::clicked, this, [this] { _slot("build", [&] { _build(); }); });
  connect(btn_reset, &QPushButton::clicked, this, [this] { _slot("reset", [&] { _reset(); }); });
  // Closing has nothing to commit, since each change was stored when it was made.
  connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(btn_build);
  row->addWidget(btn_reset);
  row->addStretch(1);
  row->addWidget(btn_close);
  outer->addLayout(row);

  // The guard inside _show already leaves _loading false when it returns. The refresh has to
  // follow, as it writes to the labels and part rows created above and reads the project afresh.
  _show(p);
  _loading = false;
  _refresh();
}

// ---- factories

QDoubleSpinBox* _RoofDialog::_dbl(double lo, double hi, double step, double val, const QString& tip) {
  auto* sb = new _DblSpin(this);
  // The range is set before the value, because setValue clamps to whatever range is in force.
  sb->setRange(lo, hi);
  sb->setSingleStep(step);
  sb->setDecimals(2);
  sb->setValue(val);
  sb->setToolTip(tip);
  sb->setMinimumWidth(132);
  return sb;
}

QSpinBox* _RoofDialog::_int(double lo, double hi, double step, double val, const QString& tip) {
  auto* sb = new _Spin(this);
  // Range first: a new spin box allows only 0 to 99, so setting 1200 before this would leave 99.
  sb->setRange(cut(lo), cut(hi));
  sb->setSingleStep(cut(step));
  sb->setSuffix(QStringLiteral(" mm"));
  // With tracking on, typing 1500 would report 1, 15, 150 and 1500, each one stored and followed
  // by a full recalculation. Now the value is reported on Return, on leaving the box or on a step.
  sb->setKeyboardTracking(false);
  sb->setValue(cut(val));
  sb->setToolTip(tip);
  sb->setMinimumWidth(132);
  return sb;
}

// Returns the handler for one numeric parameter. _loading is tested when the handler runs, not
// when it is made, which matters because all of them are made while the flag is set.
std::function<void(double)> _RoofDialog::_num(const std::string& key) {
  return [this, key](double v) {
    if (_loading) return;
    _store(key, v);
    _refresh();
  };
}

QToolButton* _RoofDialog::_style_btn(const std::string& key, const QString& name) {
  auto* b = new QToolButton(style_box);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setIconSize(QSize(THUMB_W, THUMB_H));
  b->setFixedSize(THUMB_W + 24, THUMB_H + 36);
  // A click toggles the button by itself, so clicking the chosen style again would clear it;
  // _pick_style sets the marks anew and restores it.
  b->setCheckable(true);
  b->setText(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setToolTip(key.empty() ? QStringLiteral("未指定（顶层敞开）")
                            : q(text_or(get(D::roof_style(key), "note"), "")));
  connect(b, &QToolButton::clicked, this, [this, key] { _slot("style", [&] { _pick_style(key); }); });
  // _mark_style and _warm find the button through this list, by its key.
  _style_btns.emplace_back(key, b);
  return b;
}

// ---- handlers

void _RoofDialog::_store(const std::string& key, Value v) {
  // Only the changed parameter is sent, as an object with one key.
  Value kw = Value::object();
  kw[key] = std::move(v);
  win._set_roof(kw);
}

// Keeps a standard exception from leaving a Qt slot and reports it on stderr under the given
// label. The handler stops where it threw, so a failed store also skips the refresh after it.
// Exceptions of other types are not caught.
void _RoofDialog::_slot(const char* what, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::cerr << "[roof] " << what << ": " << e.what() << '\n';
  }
}

void _RoofDialog::_flag(const std::string& key, bool v) {
  if (_loading) return;
  _store(key, v);
  _refresh();
}

// The row number is ignored in favour of the item data, since the top-floor entry shifts the
// floors by one row.
void _RoofDialog::_on_floor(int) {
  if (_loading) return;
  _store("floor", cb_floor->currentData().toInt());
  _refresh();
}

void _RoofDialog::_on_mat(int) {
  if (_loading) return;
  _store("mat", cb_mat->currentData().toString().toStdString());
  _refresh();
}

void _RoofDialog::_on_ridge(int) {
  if (_loading) return;
  _store("ridge_dir", cb_ridge->currentData().toString().toStdString());
  _refresh();
}

void _RoofDialog::_on_grade(int) {
  if (_loading) return;
  _store("tile_grade", cb_grade->currentData().toInt());
  _refresh();
}

void _RoofDialog::_mem(const std::string& key, const std::string& field, const Value& v) {
  if (_loading) return;
  // Works on a copy of the whole record, so the other members and fields go along with the change.
  // With purlin b 80 stored, setting h to 120 sends purlin with both b 80 and h 120.
  const Value& stored = get(win.project.roof, "mem");
  Value mem = stored.is_object() ? stored : Value::object();
  // A missing or malformed member record is replaced by an empty object, so the field can be
  // assigned below.
  if (!mem[key].is_object()) mem[key] = Value::object();
  mem[key][field] = v;
  _store("mem", std::move(mem));
  _refresh();
}

// The order matters: the style is stored first, so that _sync reads parameters that already
// reflect it and the boxes show the new figures before the texts are recomputed.
void _RoofDialog::_pick_style(const std::string& key) {
  if (_loading) return;
  _store("style", key);
  _mark_style(key);
  _sync();
  _refresh();
}

void _RoofDialog::_mark_style(const std::string& key) {
  // Checks the matching button and clears the others; a key without a button leaves them all
  // clear.
  for (const auto& [k, b] : _style_btns) b->setChecked(k == key);
}

// Draws one thumbnail per turn of the event loop and queues itself again until the list is empty,
// so input is handled between drawings. The timer is tied to the dialog and does not fire once
// that is destroyed.
void _RoofDialog::_warm() {
  if (_warm_q.empty()) return;
  const std::string key = _warm_q.front();
  // Removed before drawing, so a style whose thumbnail fails is not tried again and the queue
  // still moves on.
  _warm_q.pop_front();
  try {
    const QPixmap pix = RFF::thumb(key, THUMB_W, THUMB_H);
    for (const auto& [k, b] : _style_btns)
      if (k == key && !pix.isNull()) b->setIcon(QIcon(pix));
  } catch (...) {
    // That style keeps a text-only button.
  }
  if (!_warm_q.empty()) QTimer::singleShot(0, this, [this] { _warm(); });
}

// ---- per-volume rows

void _RoofDialog::_fill_parts(const Value& pl) {
  const Value& got = get(pl, "parts");
  // Anything but an array is treated as having no parts.
  const Value parts = got.is_array() ? got : Value::array();
  std::vector<std::pair<double, std::string>> sig;
  for (const Value& e : parts)
    sig.emplace_back(num::round_to(num::float_or(get(e, "area"), 0.0), 1), text_or(get(e, "name"), ""));
  // Unchanged areas and names keep the existing rows, so an ordinary refresh does not destroy a
  // style box the user is working with. Areas are compared at one decimal to ignore tiny numeric
  // differences.
  if (_parts_sig && *_parts_sig == sig) return;
  _parts_sig = sig;

  while (part_box->count() > 0) {
    QLayoutItem* it = part_box->takeAt(0);
    if (QWidget* w = it->widget()) {
      // Detaching removes the widget from view at once, while deletion waits for the event loop.
      // The layout item is separate from its widget and is deleted by hand, as takeAt gives up
      // ownership of it.
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete it;
  }

  // Covers both exits below, so filling the new boxes cannot be mistaken for a user's choice.
  Loading loading(_loading);
  // With one volume or none there is nothing to choose per part, and a note replaces the rows.
  if (parts.size() <= 1) {
    auto* note = new QLabel(QStringLiteral("\u3000单一体量（户型轮廓没有凹角）"));
    note->setStyleSheet("color:#6B7280;");
    part_box->addWidget(note);
    return;
  }
  std::string cat;
  // The wings are offered only styles of the main volume's category. If its style is unknown or
  // has no category, the first category serves instead.
  if (const Value* r = D::find_row(D::ROOFS(), text_or(get(parts[0], "style"), "")))
    cat = text_or(get(*r, "cat"), "");
  if (cat.empty() && !D::ROOF_CATS().empty()) cat = D::ROOF_CATS().front();
  const D::Listing choices = D::roofs_by_cat(cat);

  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Value& e = parts[i];
    auto* roww = new QWidget();
    auto* lay = new QHBoxLayout(roww);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    const QString head =
        truthy(get(e, "main")) ? QStringLiteral("**主屋**") : QStringLiteral("厢房 %1").arg(qulonglong(i));
    // A height reduction is mentioned only when it is above zero.
    const double drop = num_or(get(e, "drop"), 0.0);
    const QString drop_note = drop > 0 ? QStringLiteral("（降 %1）").arg(q(num::fixed(drop, 0))) : QString();
    auto* lab = new QLabel(QStringLiteral("%1\u3000%2×%3 m · %4 ㎡%5")
                               .arg(head, one(get(e, "w")), one(get(e, "l")), none_dec(get(e, "area")), drop_note));
    lay->addWidget(lab, 1);
    // The first volume follows the style chosen in the gallery, so it gets a label instead of a
    // box.
    if (i == 0) {
      lay->addWidget(new QLabel(q(text_or(get(e, "name"), "")) + QStringLiteral("（跟主款式）")));
    } else {
      // The stored entry of a volume is its own index: a volume whose part
      // failed to build is missing from the plan, so positions can differ.
      const std::optional<std::int64_t> pk = get(e, "part_k").is_number_integer()
                                                 ? std::optional(get(e, "part_k").get<std::int64_t>())
                                                 : std::nullopt;
      // If volume 1 failed to build, the plan lists volumes 0 and 2; the row at position 1 then
      // has part_k 2 and edits stored entry 2. An index that is absent, negative or not below
      // ROOF_VOL_MAX falls back to the position.
      const long long k = pk && *pk >= 0 && *pk < D::ROOF_VOL_MAX ? *pk : static_cast<long long>(i);
      auto* cb = new QComboBox();
      cb->addItem(QStringLiteral("自动选型"), QString());
      for (const auto& [key, rec] : choices) cb->addItem(txt(get(*rec, "name")), q(key));
      const int at = cb->findData(_cur_part_style(k));
      // A stored style outside the offered category is not found and shows as automatic. The
      // connection comes after this, so showing it stores nothing.
      cb->setCurrentIndex(at >= 0 ? at : 0);
      connect(cb, &QComboBox::currentIndexChanged, this, [this, k, cb](int) { _slot("part", [&] { _on_part(k, cb); }); });
      lay->addWidget(cb);
    }
    part_box->addWidget(roww);
  }
}

// Gives the user's stored choice for volume k, not the style the plan arrived at. A missing, short
// or malformed list counts as no choice.
QString _RoofDialog::_cur_part_style(long long k) const {
  const Value& parts = get(win.project.roof, "parts");
  if (!parts.is_array() || k < 0 || k >= static_cast<long long>(parts.size())) return {};
  const Value& e = parts[std::size_t(k)];
  return e.is_object() ? q(text_or(get(e, "style"), "")) : QString();
}

void _RoofDialog::_on_part(long long k, QComboBox* cb) {
  if (_loading || k < 0) return;
  const Value& stored = get(win.project.roof, "parts");
  Value parts = Value::array();
  if (stored.is_array())
    for (const Value& e : stored) {
      // Malformed data stops the edit before anything is stored; _slot reports the error.
      if (!e.is_object()) throw std::invalid_argument("parts entry is not a dictionary");
      parts.push_back(e);
    }
  while (static_cast<long long>(parts.size()) <= k) parts.push_back(Value::object());
  // The list has been padded up to k by now. With one entry stored and k equal to 2, empty entries
  // 1 and 2 are added and only entry 2 receives the style.
  parts[std::size_t(k)]["style"] = cb->currentData().toString().toStdString();
  _store("parts", std::move(parts));
  // _refresh may rebuild the part rows, including the box whose signal is being handled, so it
  // waits for the event loop. The timer callback runs outside the caller's _slot and needs its
  // own.
  QTimer::singleShot(0, this, [this] { _slot("refresh", [&] { _refresh(); }); });
}

// ---- synchronisation

void _RoofDialog::_show(const Value& p) {
  Loading loading(_loading);
  // float_or keeps floor 0, which num_or would take for missing and turn into the top floor.
  pick_data(cb_floor, cut(num::float_or(get(p, "floor", Value(-1)), -1.0)), 0);
  sp_pitch->setValue(num_or(get(p, "pitch"), 0.0));
  sp_eave->setValue(cut(num_or(get(p, "eave"), 0.0)));
  // No end overhang of its own: the ends overhang by the eave.
  const Value& ee = get(p, "eave_end");
  // Only a null counts as missing here; a stored 0 is a deliberate flush end. With an eave of 600,
  // null shows 600 and 0 shows 0.
  sp_eave_e->setValue(cut(ee.is_null() ? num_or(get(p, "eave"), 0.0) : num_or(ee, 0.0)));
  sp_t->setValue(cut(num_or(get(p, "t"), 0.0)));
  // The parameters report the material under mat_key, while _on_mat stores the choice under mat.
  pick_data(cb_mat, q(text_or(get(p, "mat_key"), "")), 0);
  // A stored 0 is shown as the default 1.0, as num_or does not tell zero from missing.
  sp_prof->setValue(num_or(get(p, "profile"), 1.0));
  sp_flare->setValue(cut(num_or(get(p, "flare"), 0.0)));
  sp_flare_l->setValue(cut(num_or(get(p, "flare_len"), 1200.0)));
  sp_s->setValue(num_or(get(p, "s_len"), 5.0));
  pick_data(cb_ridge, q(text_or(get(p, "ridge_dir"), "auto")), 0);
  sp_para->setValue(cut(num_or(get(p, "parapet"), 0.0)));
  sp_dormer->setValue(cut(num_or(get(p, "dormer"), 0.0)));
  ck_line->setChecked(flag_of(p, "line", false));
  ck_auto->setChecked(flag_of(p, "auto", true));
  ck_avoid->setChecked(flag_of(p, "avoid", true));
  ck_tile->setChecked(flag_of(p, "tile", true));
  ck_struc->setChecked(flag_of(p, "structure", false));
  // Tests for the key itself because 0 is a valid grade: a missing key gives grade 1, a stored 0
  // stays 0.
  const int grade = p.contains("tile_grade") ? cut(num_or(p["tile_grade"], 0.0)) : 1;
  pick_data(cb_grade, grade, 1);
  ck_mem3d->setChecked(flag_of(p, "show_mem", false));
  ck_gable->setChecked(flag_of(p, "wall_gable", false));
  for (const auto& [key, name] : MEMBERS) {
    // The parameters hold each member's record directly under its key, whereas _mem stores them
    // inside the mem object.
    const Value& rec = get(p, key);
    MemRow& row = w_mem.at(key);
    row.on->setChecked(truthy(get(rec, "on")));
    // A missing size becomes 0, which the box raises to its lower limit, so a spacing without a
    // value reads 200.
    for (std::size_t i = 0; i < std::size(MEM_FIELDS); ++i)
      row.fields[i]->setValue(cut(num_or(get(rec, MEM_FIELDS[i].key), 0.0)));
  }
}

// Reads the parameters again and updates only the controls; the summary texts need a separate
// _refresh.
void _RoofDialog::_sync() { _show(RFF::params(win.project)); }

// ---- summary, build and reset

void _RoofDialog::_refresh() {
  std::optional<Value> pl;
  try {
    // A plan that throws is handled below like one that reports it is not ok.
    pl = RFF::plan(win.project);
  } catch (const std::exception&) {
    pl.reset();
  }
  Value chk = Value::array();
  try {
    chk = RFF::check(win.project);
    if (!chk.is_array()) chk = Value::array();
  } catch (const std::exception&) {
    chk = Value::array();
  }
  // 2 must be changed, 1 needs attention, anything else is a note.
  auto level_of = [](const Value& f) -> int {
    // An entry is an array of level and text. The conditional yields a copy, which the reference
    // keeps alive until the return.
    const Value& lv = f.is_array() && !f.empty() ? f[0] : Value();
    return num::equal(lv, 2) ? 2 : num::equal(lv, 1) ? 1 : 0;
  };
  // Also used for the design reasons further down, which have the same shape.
  auto text_of = [](const Value& f) { return f.is_array() && f.size() > 1 ? txt(f[1]) : QString(); };
  int must = 0, warn = 0;
  for (const Value& f : chk) {
    must += level_of(f) == 2;
    warn += level_of(f) == 1;
  }

  // Without a usable plan both labels give its reason, or ask for walls on the top floor when it
  // has none. The check text is cleared, since there are no roof figures to go with it.
  if (!pl || !truthy(get(*pl, "ok"))) {
    const Value& why = pl ? get(*pl, "why") : Value();
    const QString reason = why.is_string() && !why.get<std::string>().empty() ? txt(why) : QStringLiteral("先在顶层画好墙");
    lb_head->setText(QStringLiteral("<b>屋顶</b>：还不能生成 —— %1").arg(reason));
    lb_plan->setText(QStringLiteral("<b>还不能生成屋顶</b>：%1").arg(reason));
    lb_chk->setText(QString());
    return;
  }
  const Value& P = *pl;
  // Only the gravest level is counted in the heading: with one item to change and three warnings
  // it mentions just the one.
  QString status;
  if (must > 0)
    status = QStringLiteral("<font color='#C0392B'>✖ %1 项须改</font>").arg(must);
  else if (warn > 0)
    status = QStringLiteral("<font color='#C87F0A'>⚠ %1 项注意</font>").arg(warn);
  else
    status = QStringLiteral("<font color='#2E7D32'>✓ 规范核对通过</font>");
  lb_head->setText(QStringLiteral("<b>当前屋顶：%1</b>\u3000（%2）\u3000%3（屋面 %4 ㎡ · 屋脊 %5 m）\u3000%6")
                       .arg(txt(get(P, "name")), txt(get(P, "mat")), txt(get(P, "pitch_text")), one(get(P, "slant")),
                            one(get(P, "ridge_len")), status));
  // A missing or zero count is shown as one volume.
  const int vol_n = truthy(get(P, "vol_n")) ? cut(num::float_or(get(P, "vol_n"), 1.0)) : 1;
  // The first arg call puts the volume count into %1; the call with several arguments then fills
  // the remaining markers %2 to %4 in order.
  QString plan_text =
      QStringLiteral("<b>自动计算结果</b>（%1 个体量）<br>坡度 %2\u3000出挑 %3\u3000板厚 %4<br>").arg(vol_n).arg(
          txt(get(P, "pitch_text")), whole(get(P, "eave")), whole(get(P, "t"))) +
      QStringLiteral("檐口标高 %1\u3000屋脊标高 %2（起拱 %3）<br>")
          .arg(none_dec(get(P, "z_wall")), none_dec(get(P, "ridge_z")), none_dec(get(P, "rise"))) +
      QStringLiteral("屋面 %1 ㎡（投影 %2 ㎡）\u3000屋脊 %3 m\u3000天沟 %4 m<br>")
          .arg(one(get(P, "slant")), one(get(P, "flat")), one(get(P, "ridge_len")), one(get(P, "valley_len"))) +
      QStringLiteral("檩条 %1 根 · 椽条 %2 段 · 屋架 %3 榀\u3000瓦 %4 ㎡")
          .arg(whole(get(P, "purlin_n")), whole(get(P, "rafter_n")), whole(get(P, "truss_n")), one(get(P, "tile")));
  lb_plan->setText(plan_text);
  _fill_parts(P);
  const Value& design = get(P, "design");
  if (design.is_array() && !design.empty()) {
    QStringList lines;
    for (const Value& d : design) lines << QStringLiteral("· ") + text_of(d);
    // Appended to the plan text already set above, so this block has to come after it.
    lb_plan->setText(lb_plan->text() + QStringLiteral("<br><br><b>按户型设计（理由）</b><br>") + lines.join("<br>"));
  }
  if (chk.empty()) {
    lb_chk->setText(QStringLiteral("<b>规范核对</b>：全部符合"));
  } else {
    QStringList lines;
    for (const Value& f : chk) {
      const int lv = level_of(f);
      const QString mark = lv == 2   ? QStringLiteral("<font color='#C0392B'>✖</font>")
                           : lv == 1 ? QStringLiteral("<font color='#C87F0A'>⚠</font>")
                                     : QStringLiteral("·");
      lines << mark + " " + text_of(f);
    }
    lb_chk->setText(QStringLiteral("<b>规范核对</b>（只提示，改不改由你定）<br>") + lines.join("<br>"));
  }
  // Placed after the texts and part rows are written, since each refresh replaces them.
  draw_marks(this);
}

// The window does the building; the texts are then computed again from the project as the build
// left it.
void _RoofDialog::_build() {
  win._build_roof();
  _refresh();
}

// Changes the project directly instead of going through _store, so the canvas repaint and the
// unsaved flag are requested here. _sync must follow the reset, or the boxes would keep the old
// overrides.
void _RoofDialog::_reset() {
  RFF::reset_params(win.project);
  win.canvas().update();
  win._set_dirty(true);
  _sync();
  _refresh();
}

}  // namespace orvu::mainwin
