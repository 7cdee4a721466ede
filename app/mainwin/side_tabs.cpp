/*
 * A vertical tab bar beside a stack of pages, with labels written one character below another.
 * Adding a tab puts a button in the bar and the page, wrapped in a scroll area, in the stack, both
 * under the same index. Clicks and programmatic changes meet in one setter that checks the button
 * and switches the stack together. Every added tab also resizes the whole bar, as the longest
 * label sets the height of all buttons.
 */
#include "mainwin/side_tabs.h"

#include "mainwin/text_chars.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace orvu::mainwin {

namespace {

// The rules match by object name, so the bar must keep the name sideBar. Label colours are absent
// because the buttons paint their own text.
constexpr char SIDE_QSS[] =
    "#sideBar{background:#F7F5F1;border-right:1px solid #EDE9E1;}"
    "#sideBar QToolButton{border:0;background:transparent;text-align:center;padding:4px;font-size:12px;}";

// Label inks: resting, under the mouse, current tab (the latter also semi-bold).
constexpr char INK[] = "#8C877E";
constexpr char INK_HOVER[] = "#4A4640";
constexpr char INK_ON[] = "#1F1E1C";

}  // namespace

SideTabButton::SideTabButton(const QString& text, QWidget* parent) : QToolButton(parent) {
  // The line breaks are what painting later splits on, and they make the size hint that of a
  // narrow column: "房间" becomes two lines.
  setText(text_chars(text).join(QLatin1Char('\n')));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setCheckable(true);
  // With auto-raise on, QToolButton repaints as the mouse enters and leaves, which keeps the hover
  // ink current.
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Draws the label without calling the base class. The column of fixed-height cells is centred
// vertically, so a label shorter than the longest one gets equal space above and below.
void SideTabButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f = font();
  f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
  p.setFont(f);
  // The checked state is tested first, so the current tab keeps its ink under the mouse.
  p.setPen(QColor(QLatin1String(isChecked() ? INK_ON : underMouse() ? INK_HOVER : INK)));
  const QStringList chars = text().split(QLatin1Char('\n'));
  const double top = (height() - double(chars.size()) * SideTabs::CHAR_H) / 2.0;
  for (qsizetype k = 0; k < chars.size(); ++k)
    p.drawText(QRectF(0, top + double(k) * SideTabs::CHAR_H, width(), SideTabs::CHAR_H), Qt::AlignCenter,
               chars[k]);
}

SlashDivider::SlashDivider(QWidget* parent) : QWidget(parent) {
  setFixedHeight(H);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SlashDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(QStringLiteral("#CFC9BE")), 1.4);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const double cx = width() / 2.0;
  const double cy = height() / 2.0;
  // A slash rising to the right, 7 wide and 11 high, centred in the widget.
  p.drawLine(QPointF(cx - 3.5, cy + 5.5), QPointF(cx + 3.5, cy - 5.5));
}

SideTabs::SideTabs(QWidget* parent) : QWidget(parent) {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  _bar = new QWidget(this);
  _bar->setObjectName(QStringLiteral("sideBar"));
  auto* col = new QVBoxLayout(_bar);
  col->setContentsMargins(4, 10, 4, 10);
  col->setSpacing(0);  // the dividers keep the buttons apart
  // This stretch stays the last item and pushes the buttons to the top; tabs are inserted just
  // before it.
  col->addStretch(1);
  _bar->setFixedWidth(BAR_MIN);

  _stack = new QStackedWidget(this);
  _grp = new QButtonGroup(this);
  _grp->setExclusive(true);

  lay->addWidget(_bar);
  lay->addWidget(_stack, 1);
  setStyleSheet(QString::fromLatin1(SIDE_QSS));
}

int SideTabs::addTab(QWidget* page, const QString& label) {
  auto* col = static_cast<QBoxLayout*>(_bar->layout());
  // A divider goes before every button but the first, so three tabs give button, divider, button,
  // divider, button, stretch.
  if (!_btns.isEmpty()) col->insertWidget(col->count() - 1, new SlashDivider(_bar));
  auto* btn = new SideTabButton(label, _bar);
  // Taken before the lists grow, so it is the new tab's position in the buttons, names, pages and
  // stack alike. The click handler captures it, so these must keep the same order.
  const int i = int(_btns.size());
  connect(btn, &QToolButton::clicked, this, [this, i](bool) { _on_click(i); });
  col->insertWidget(col->count() - 1, btn);
  _grp->addButton(btn);
  _btns.append(btn);
  _names.append(label);
  _pages.append(page);
  // A page taller than the screen scrolls instead of holding the window taller.
  auto* scroll = new QScrollArea(_stack);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of the page. The stack therefore holds scroll areas, and the
  // page itself has to be looked up in the page list.
  scroll->setWidget(page);
  _stack->addWidget(scroll);
  // The stack makes its first widget current by itself, so only the button needs setting here.
  if (i == 0) btn->setChecked(true);
  _relayout_bar();
  return i;
}

int SideTabs::count() const { return int(_btns.size()); }

QWidget* SideTabs::widget(int i) const { return (i >= 0 && i < count()) ? _pages[i] : nullptr; }

QString SideTabs::tabText(int i) const { return (i >= 0 && i < count()) ? _names[i] : QString(); }

// With no tabs the stack gives -1, which the range check in the page lookup turns into a null
// page.
int SideTabs::currentIndex() const { return _stack->currentIndex(); }

void SideTabs::setCurrentIndex(int i) {
  if (i < 0 || i >= count()) return;
  // Checking a button in code does not emit clicked, so this cannot call itself again; the
  // exclusive group unchecks the previous button.
  _btns[i]->setChecked(true);
  _stack->setCurrentIndex(i);
}

QWidget* SideTabs::currentWidget() const { return widget(currentIndex()); }

void SideTabs::setCurrentWidget(QWidget* w) {
  const int i = int(_pages.indexOf(w));
  // A widget that is not one of the pages gives -1 and leaves the current tab as it is.
  if (i >= 0) setCurrentIndex(i);
}

void SideTabs::_on_click(int i) { setCurrentIndex(i); }

void SideTabs::_relayout_bar() {
  qsizetype n = 0;
  // Labels of two and four characters both get buttons four cells high plus the padding. The width
  // follows the widest size hint but never drops below the bar's minimum.
  for (const QString& name : _names) n = std::max(n, text_chars(name).size());
  if (_names.isEmpty()) n = 1;
  const int h = int(n) * CHAR_H + PAD_V;
  int widest = 0;
  for (SideTabButton* b : _btns) {
    b->setFixedHeight(h);
    widest = std::max(widest, b->sizeHint().width());
  }
  _bar->setFixedWidth(std::max(BAR_MIN, widest + PAD_H));
}

}  // namespace orvu::mainwin
