// The help window (icon-bar legend above the operating instructions) and the
// about window (identity, the standards the drawings follow, agreement line).

#include "appinfo/appinfo.h"
#include "legal/legal.h"
#include "mainwin/main_window.h"
#include "menu_legend/legend.h"
#include "prompts/prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace orvu::mainwin {

namespace LEGAL = orvu::legal;

// Builds two dialogs on the stack, the operating instructions and the about box, and hands each to
// prompts::run_dialog once its widgets are laid out. The help window puts a picture from
// menu_legend above HELP_BODY inside one scroll area, with the picture's size worked out by
// _legend_size before the window's own size is derived from it. The about window fills its labels
// from the appinfo constants and lists the standards in a scroll area of limited height. Neither
// window changes the project or keeps state between calls.
const QString MainWindow::HELP_BODY = QString::fromUtf8(
    "■ 画户型\n"
    "  点菜单栏（顶部图标条，「全屏显示」右边那道分隔线之后）的[直墙]，在画布依次\n"
    "  点击两点成墙；端点自动吸附，再次画墙会自动连接。[矩形] 点两个对角点即生成\n"
    "  四面闭合的矩形房间。该组依次为：直墙 / 矩形 / 弧墙 / 测量 / 尺寸标注\n"
    "  + 撤销 / 重做，再往右是 [显示家具] 与 [文字]。\n"
    "■ 摆门/窗/模型\n"
    "  左栏分类页点选款式（门/窗/大门/围墙/地孔在「建筑模型」，家具家电在「家居模型」，\n"
    "  灯具在「灯具模型」，花草树木在「庭院绿植」），回画布：门/窗点目标墙放入，\n"
    "  大门点围墙/院墙的墙线、绿植点地孔，其余点房间内任意位置放置；R 旋转、Delete 删除。\n"
    "  选中洞口后滚轮可调宽度；右侧“属性”页还能改宽/高与「离地」——\n"
    "  离地 0 = 直接落地（落地窗就是 0，3D 里也从地面起画）。\n"
    "  摆进房间的模型会实时显示到左/右/上/下\n"
    "  四面内墙皮的净距(mm，选中或拖动时跟着走)，方便对齐与留过道。\n"
    "■ 加文字标注\n"
    "  菜单栏点[文字]（在[显示家具]右边），回画布单击要放字的位置、在弹出的输入框里\n"
    "  输入内容；选中文字后右侧“属性”页可改字体/颜色/字号/加粗斜体下划线/横排竖排，\n"
    "  滚轮调字号、R 旋转、Delete 删除，按 Esc 退出文字工具。\n"
    "■ 调方案\n"
    "  选中墙/家具/房间后，右侧“属性”页调整长度/厚度/名称/地板等；\n"
    "  移动家具/家电：**单击选中 → 再按住拖动 → 松手落位**（右键 / Esc 取消选中，\n"
    "  Ctrl+Z 退回拖动前；同一点再点一下可改选它底下那层，如压在家具下的房间）。\n"
    "  **按住 Ctrl 拖动 = 复制一件**（原件留在原处、拖的是副本，松手落位，\n"
    "  Ctrl+Z 一次退回；餐桌椅整组一起复制；大门/楼板/木楼构件不支持）。\n"
    "  **异形房间（五/六边形、圆形）**：户型工具组点[多边形/圆]（快捷键 P），\n"
    "  图标下拉直接选形状（三/四/五/六/八/十二边形、圆）；**点空白 = 定圆心再定半径**，\n"
    "  **点已有墙 = 靠边**（那道墙当多边形的一条边：再点一下沿墙定边长，鼠标在哪一侧\n"
    "  就往哪一侧长；形状选「圆」时以它为直径出半圆）。生成后就是普通墙。\n"
    "  墙长：拖墙端点抓手，或直接点标注/右侧“长度”输入数值均可改。\n"
    "  “风格方案”页一键切换全屋风格；选中房间可在属性里单独改地板。\n"
    "■ 建主体（结构）\n"
    "  编辑区右上角的[结构]下拉（「楼层」图标下面）按施工顺序来：\n"
    "  ① 地圈梁 → ② 立柱 → ③ 柱间填墙 → ④ 层间圈梁；\n"
    "  另有楼板做法（现浇 / 预制）切换、楼板排板与用料统计、清除本层圈梁。\n"
    "■ 给客户看\n"
    "  编辑区右上角依次是 [一键装修] [3D 效果预览] [楼层] [结构]；\n"
    "  点[3D 效果预览] 立体漫游(拖动旋转)；菜单栏的[导出平面效果图] 一键高清出图。\n"
    "  3D 预览里点「人眼漫游 (1.7m)」可切到 1.70m 站姿第一人称视角：\n"
    "  W/A/S/D 或方向键行走、Shift 加速、左键拖动环视、滚轮前后、Esc 退出；\n"
    "  行走有墙体碰撞，可穿过门洞但不会穿墙。\n"
    "\n"
    "通用：默认即「选择」状态，退出任何工具按 Esc / 右键（再点一次已选中的工具\n"
    "  也回到选择）；模型放置后可连续放置，按 Esc / 右键结束放置。\n"
    "  选中后：再按住 = 拖动，松手 = 落位（Ctrl+Z 撤销）；**按住 Ctrl 拖动 = 复制一件**；\n"
    "  右键单击 / Esc = 取消选中。\n"
    "  **滚轮**：选中了东西 = 调它的大小（家具等比缩放 / 墙＝墙高 / 文字＝字号，\n"
    "  Ctrl 大步长）；**什么都没选才是缩放视图**。Shift+滚轮 = 旋转视图。\n"
    "  右键/中键平移 · 右键单击取消选中 · Ctrl+Z 撤销 · F 适应视图");

// Fits the picture into a box at most 440 wide and 52% of the screen height, but at least 300
// high, and never enlarges it. An 880x600 picture on an 800 high screen gets the box 440x416, so
// the factors are 0.5 and 0.69; the smaller wins and the result is 440x300. A picture without area
// gives 0x0 before anything is divided by its size.
QSize MainWindow::_legend_size(QSize pix, QRect avail) {
  if (pix.width() <= 0 || pix.height() <= 0) return {0, 0};
  const double box_w = std::min(pix.width(), 440);
  const double box_h = std::max(300.0, 0.52 * avail.height());
  const double s = std::min({box_w / pix.width(), box_h / pix.height(), 1.0});
  return {static_cast<int>(pix.width() * s), static_cast<int>(pix.height() * s)};
}

void MainWindow::_show_help() {
  QDialog dlg(this);
  dlg.setWindowTitle(QStringLiteral("操作说明"));
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(16, 14, 16, 12);
  lay->setSpacing(10);

  // primaryScreen() is null when no screen is attached; a nominal 1280x800 area then keeps the
  // size arithmetic below meaningful.
  const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1280, 800);
  const QPixmap legend = menu_legend::render_legend();
  const QSize shown = _legend_size(legend.size(), avail);
  auto* img = new QLabel;
  img->setObjectName(QStringLiteral("legend"));
  // With an empty size nothing is scaled and the label stays blank at 0x0, so the window still
  // opens with its text.
  if (!shown.isEmpty()) img->setPixmap(legend.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  img->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  img->setFixedSize(shown);

  auto* text = new QLabel(HELP_BODY);
  // Plain text keeps the line breaks and indents of HELP_BODY and shows its asterisks as written;
  // automatic detection could pick another format.
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setWordWrap(true);

  auto* sep = new QFrame;
  sep->setFrameShape(QFrame::HLine);
  sep->setStyleSheet(QStringLiteral("color:#E3E6EA;"));

  auto* content = new QWidget;
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(12);
  cl->addWidget(img, 0, Qt::AlignHCenter);
  cl->addWidget(sep);
  cl->addWidget(text);
  cl->addStretch(1);

  auto* scroll = new QScrollArea(&dlg);
  // The content follows the width of the viewport, which lets the text label wrap when the window
  // is made narrower.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The content widget was created without a parent; the scroll area takes ownership of it here.
  scroll->setWidget(content);
  lay->addWidget(scroll, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close has the reject role in a button box, so its click arrives as rejected and not as
  // accepted.
  connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  lay->addWidget(buttons);

  // Wide enough for the longest line of the text, so that it reads as
  // written rather than wrapped line by line.
  int line_w = 0;
  for (const QString& line : text->text().split(u'\n'))
    line_w = std::max(line_w, text->fontMetrics().horizontalAdvance(line));
  // Width and height are each capped by a share of the screen. On a 1280x800 area with a 440x300
  // legend and a longest line of 600, the width is min(1024, 600 + 70) = 670 and the height
  // min(720, 300 + 330) = 630. Text that does not fit is reached by scrolling.
  dlg.resize(std::min(static_cast<int>(0.8 * avail.width()), std::max(shown.width(), line_w) + 70),
             std::min(static_cast<int>(0.9 * avail.height()), shown.height() + 330));
  prompts::prompts().run_dialog(dlg);
}

void MainWindow::_show_about() {
  // Each call makes a new line without a parent; adding it to the dialog's layout gives it one.
  auto hr = [] {
    auto* f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setStyleSheet(QStringLiteral("color:#DCD8D0"));
    return f;
  };
  QDialog dlg(this);
  dlg.setWindowTitle(QStringLiteral("关于"));
  dlg.setMinimumWidth(500);
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(20, 16, 20, 14);
  lay->setSpacing(9);

  auto* head = new QHBoxLayout;
  head->setSpacing(14);
  auto* logo = new QLabel;
  const QPixmap icon(QString::fromStdString(appinfo::APP_ICON()));
  // A missing or unreadable icon file gives a null pixmap; the label then stays empty and the text
  // beside it is still shown.
  if (!icon.isNull()) logo->setPixmap(icon.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  head->addWidget(logo, 0, Qt::AlignTop);
  auto* col = new QVBoxLayout;
  col->setSpacing(2);
  col->addWidget(new QLabel(QStringLiteral("<span style='font-size:16px; font-weight:600'>%1</span>")
                                .arg(QString::fromUtf8(appinfo::APP_NAME))));
  // Both values go into one arg call, so a percent sign inside the version text cannot be taken
  // for the second place marker.
  col->addWidget(new QLabel(QStringLiteral("<span style='color:#8A857D'>版本 %1\u3000·\u3000%2</span>")
                                .arg(QString::fromUtf8(appinfo::APP_VERSION), QString::fromUtf8(appinfo::APP_VENDOR))));
  head->addLayout(col, 1);
  lay->addLayout(head);
  lay->addWidget(hr());
  lay->addWidget(new QLabel(QStringLiteral("<b>参考的规范与标准</b>")));

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The cap stops a long list of standards from stretching the window; the rest is scrolled.
  scroll->setMaximumHeight(260);
  auto* list = new QWidget;
  auto* ll = new QVBoxLayout(list);
  ll->setContentsMargins(0, 0, 10, 0);
  ll->setSpacing(8);
  for (const std::string_view s : appinfo::APP_STANDARDS) {
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    auto* l = new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))));
    l->setWordWrap(true);
    ll->addWidget(l);
  }
  scroll->setWidget(list);
  lay->addWidget(scroll);
  lay->addWidget(hr());

  auto* foot = new QLabel(
      QStringLiteral("许可协议：《%1》（点菜单栏最右的「帮助」图标 →「用户许可协议…」）<br>"
                     "<span style='color:#8A857D'>%2<br>网址：%3</span>")
          .arg(QString::fromUtf8(LEGAL::TITLE), QString::fromUtf8(appinfo::APP_COPYRIGHT),
               QString::fromUtf8(appinfo::APP_SITE)));
  foot->setWordWrap(true);
  lay->addWidget(foot);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  lay->addWidget(buttons, 0, Qt::AlignRight);
  prompts::prompts().run_dialog(dlg);
}

}  // namespace orvu::mainwin
