/*
 * Exercises SideTabs, a tab widget with a column of stacked-character buttons, and the slash drawn
 * between them. The tests add pages through addTab, then compare what the public getters report
 * with what the bar really holds, found by walking its child widgets and layout. Index, current
 * page and checked button must agree after each kind of switch: by index, by widget or by mouse.
 * The last two tests render to an image and sample pixels, so they depend on exact colours and
 * positions.
 */
#include "mainwin/side_tabs.h"

#include "widgets_test_util.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QTest>

using orvu::mainwin::SideTabButton;
using orvu::mainwin::SideTabs;
using orvu::mainwin::SlashDivider;

namespace {

// Finds the bar by its object name, so renaming it in the widget makes this return null and breaks
// the helpers built on it.
QWidget* bar_of(SideTabs& t) { return t.findChild<QWidget*>(QStringLiteral("sideBar")); }

// Callers index this list by tab number, which holds only while the bar's child order matches the
// order in which tabs were added.
QList<SideTabButton*> buttons(SideTabs& t) { return bar_of(t)->findChildren<SideTabButton*>(); }

// What the bar's layout holds from the top: 'B' button, '/' divider, '~' stretch.
QString bar_items(SideTabs& t) {
  QString s;
  QLayout* col = bar_of(t)->layout();
  for (int i = 0; i < col->count(); ++i) {
    QWidget* w = col->itemAt(i)->widget();
    // A stretch item has no widget, and qobject_cast passes null through, so it falls past both
    // casts to '~'. Any other widget yields '?', which no expected string contains.
    s += qobject_cast<SideTabButton*>(w) ? QLatin1Char('B') : qobject_cast<SlashDivider*>(w) ? QLatin1Char('/')
         : w == nullptr                  ? QLatin1Char('~')
                                         : QLatin1Char('?');
  }
  return s;
}

}  // namespace

TEST(SideTabs, EmptyWidget) {
  SideTabs tabs;
  EXPECT_EQ(tabs.count(), 0);
  EXPECT_EQ(tabs.currentIndex(), -1);
  EXPECT_EQ(tabs.currentWidget(), nullptr);
  EXPECT_EQ(tabs.widget(0), nullptr);
  EXPECT_EQ(tabs.tabText(0), QString());
  ASSERT_NE(bar_of(tabs), nullptr);
  // Equal minimum and maximum pin the width, so an empty bar can neither shrink nor stretch.
  EXPECT_EQ(bar_of(tabs)->minimumWidth(), SideTabs::BAR_MIN);
  EXPECT_EQ(bar_of(tabs)->maximumWidth(), SideTabs::BAR_MIN);
  EXPECT_EQ(bar_items(tabs), QStringLiteral("~"));
}

TEST(SideTabs, AddingTabsPutsOneDividerBetweenNeighbours) {
  SideTabs tabs;
  auto* a = new QLabel(QStringLiteral("a"));
  auto* b = new QLabel(QStringLiteral("b"));
  auto* c = new QLabel(QStringLiteral("c"));

  // The first tab becomes current without a call to setCurrentIndex; its button must be checked to
  // match.
  EXPECT_EQ(tabs.addTab(a, QStringLiteral("素材")), 0);
  EXPECT_EQ(bar_items(tabs), QStringLiteral("B~"));
  EXPECT_EQ(tabs.currentIndex(), 0);
  EXPECT_EQ(tabs.currentWidget(), a);
  EXPECT_TRUE(buttons(tabs)[0]->isChecked());

  EXPECT_EQ(tabs.addTab(b, QStringLiteral("家具")), 1);
  EXPECT_EQ(tabs.addTab(c, QStringLiteral("门窗")), 2);
  // Three tabs give two dividers, and the stretch stays last, which keeps the buttons packed at
  // the top as tabs are added.
  EXPECT_EQ(bar_items(tabs), QStringLiteral("B/B/B~"));
  EXPECT_EQ(tabs.count(), 3);
  EXPECT_EQ(tabs.currentIndex(), 0);  // later tabs leave the current one alone
  QList<SideTabButton*> btns = buttons(tabs);
  EXPECT_FALSE(btns[1]->isChecked());
  EXPECT_FALSE(btns[2]->isChecked());
  EXPECT_EQ(tabs.widget(2), c);
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("家具"));
  // Only the button's text carries the line break that stacks the characters; tabText still
  // returns the label as it was passed in.
  EXPECT_EQ(btns[1]->text(), QStringLiteral("家\n具"));
  EXPECT_EQ(btns[1]->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_EQ(btns[1]->cursor().shape(), Qt::PointingHandCursor);
}

TEST(SideTabs, IndicesOutsideTheTabsChangeNothing) {
  SideTabs tabs;
  auto* a = new QLabel;
  auto* b = new QLabel;
  tabs.addTab(a, QStringLiteral("素材"));
  tabs.addTab(b, QStringLiteral("家具"));
  // Starting on 1 instead of the default 0 makes an unwanted reset to the first tab visible.
  tabs.setCurrentIndex(1);

  for (int i : {-1, 2, 99}) {
    tabs.setCurrentIndex(i);
    EXPECT_EQ(tabs.currentIndex(), 1) << i;
  }
  EXPECT_EQ(tabs.widget(-1), nullptr);  // never counted from the end
  EXPECT_EQ(tabs.tabText(-1), QString());

  // Neither a widget that was never added nor null may move the selection.
  QLabel stranger;
  tabs.setCurrentWidget(&stranger);
  tabs.setCurrentWidget(nullptr);
  EXPECT_EQ(tabs.currentIndex(), 1);
  tabs.setCurrentWidget(a);
  EXPECT_EQ(tabs.currentIndex(), 0);
  EXPECT_TRUE(buttons(tabs)[0]->isChecked());
  EXPECT_FALSE(buttons(tabs)[1]->isChecked());
}

// A tall page scrolls: it never holds the window taller than a laptop screen.
TEST(SideTabs, TallPagesScroll) {
  SideTabs tabs;
  auto* page = new QLabel;
  page->setMinimumHeight(2000);
  tabs.addTab(page, QStringLiteral("风格方案"));
  EXPECT_LT(tabs.minimumSizeHint().height(), 300);
  // Whatever does the scrolling stays hidden from callers: both getters return the page that was
  // handed to addTab.
  EXPECT_EQ(tabs.widget(0), page);
  EXPECT_EQ(tabs.currentWidget(), page);
}

TEST(SideTabs, ButtonsAreAsTallAsTheLongestLabelNeeds) {
  struct Case {
    QStringList labels;
    int height;
  };
  // The height is the longest label's character count times CHAR_H, plus PAD_V. With labels of two
  // and four characters, both buttons get 4 * H + V; with only empty labels, just V remains. The
  // last label takes four UTF-16 units but counts as two characters, so it expects 2 * H + V.
  constexpr int H = SideTabs::CHAR_H, V = SideTabs::PAD_V;
  const Case cases[] = {
      {{QStringLiteral("素材"), QStringLiteral("家具模型")}, 4 * H + V},
      {{QStringLiteral("素材"), QStringLiteral("家具")}, 2 * H + V},
      {{QString(), QString()}, V},
      {{QStringLiteral("𠀀𠀁")}, 2 * H + V},  // characters are code points, not UTF-16 units
  };
  for (const Case& c : cases) {
    SideTabs tabs;
    for (const QString& l : c.labels) tabs.addTab(new QLabel, l);
    int widest = 0;
    for (SideTabButton* b : buttons(tabs)) {
      // Each button is checked, not just the longest one, because a short label must be given the
      // common height too. The joined labels name the failing case.
      EXPECT_EQ(b->minimumHeight(), c.height) << c.labels.join(',').toStdString();
      EXPECT_EQ(b->maximumHeight(), c.height);
      widest = std::max(widest, b->sizeHint().width());
    }
    // The widest button plus PAD_H sets the bar's width, with BAR_MIN as the floor for narrow
    // labels.
    EXPECT_EQ(bar_of(tabs)->maximumWidth(), std::max(SideTabs::BAR_MIN, widest + SideTabs::PAD_H));
  }
}

TEST(SideTabs, ClickingAButtonSwitchesThePage) {
  SideTabs tabs;
  auto* a = new QLabel(QStringLiteral("a"));
  auto* b = new QLabel(QStringLiteral("b"));
  tabs.addTab(a, QStringLiteral("素材"));
  tabs.addTab(b, QStringLiteral("家具"));
  // Without a position, mouseClick aims at the button's centre, so the window is sized and shown
  // first to let the layout place the buttons.
  tabs.resize(300, 400);
  tabs.show();
  widgets_test::settle();
  QList<SideTabButton*> btns = buttons(tabs);

  QTest::mouseClick(btns[1], Qt::LeftButton);
  EXPECT_EQ(tabs.currentIndex(), 1);
  EXPECT_EQ(tabs.currentWidget(), b);
  EXPECT_TRUE(btns[1]->isChecked());
  EXPECT_FALSE(btns[0]->isChecked());

  // The current tab's button stays checked when clicked again.
  QTest::mouseClick(btns[1], Qt::LeftButton);
  EXPECT_EQ(tabs.currentIndex(), 1);
  EXPECT_TRUE(btns[1]->isChecked());
}

TEST(SideTabs, PaintsStackedLabelsAndTheCheckedLook) {
  SideTabs tabs;
  tabs.addTab(new QLabel, QStringLiteral("家具模型"));
  tabs.addTab(new QLabel, QStringLiteral("素材"));
  tabs.resize(300, 400);
  tabs.show();
  widgets_test::settle();
  QWidget* bar = bar_of(tabs);
  QList<SideTabButton*> btns = buttons(tabs);
  const QImage img = widgets_test::render(tabs);
  const QColor bg(QStringLiteral("#F7F5F1"));

  // The bar's own background and right border.
  const QPoint below = bar->mapTo(&tabs, QPoint(bar->width() / 2, bar->height() - 5));
  // Five pixels above the bar's lower end lies the stretch, clear of both buttons, so only the
  // background shows.
  EXPECT_EQ(img.pixelColor(below), bg);
  EXPECT_EQ(img.pixelColor(bar->mapTo(&tabs, QPoint(bar->width() - 1, bar->height() - 5))), QColor("#EDE9E1"));

  // Four characters run top to bottom: the ink is much taller than wide.
  const QRect b0 = QRect(btns[0]->mapTo(&tabs, QPoint()), btns[0]->size());
  // The image covers the whole widget, which is why button rectangles are mapped to its
  // coordinates first.
  const QRect ink = widgets_test::ink_bounds(img, b0, bg);
  ASSERT_TRUE(ink.isValid());
  EXPECT_GT(ink.height(), 3 * ink.width());

  // The current tab is near black, the other one a warm grey.
  const QRect b1 = QRect(btns[1]->mapTo(&tabs, QPoint()), btns[1]->size());
  EXPECT_GT(widgets_test::count_near(img, b0, QColor("#1F1E1C"), 24), 10);
  // Zero matches here prove that the checked colour does not reach the unchecked button.
  EXPECT_EQ(widgets_test::count_near(img, b1, QColor("#1F1E1C"), 24), 0);
  EXPECT_GT(widgets_test::count_near(img, b1, QColor("#8C877E"), 12), 5);
}

TEST(SlashDivider, PaintsARisingSlashInItsMiddle) {
  SlashDivider d;
  EXPECT_EQ(d.minimumHeight(), SlashDivider::H);
  EXPECT_EQ(d.maximumHeight(), SlashDivider::H);
  d.resize(36, SlashDivider::H);
  const QImage img = widgets_test::render(d, Qt::transparent, false);
  // The divider is rendered on transparency, so alpha alone tells ink from background; the
  // threshold drops faint anti-aliased fringes.
  auto ink = [&](int x, int y) { return img.pixelColor(x, y).alpha() > 60; };
  // Centre (18, 7): the slash runs from (14.5, 12.5) up to (21.5, 1.5).
  EXPECT_TRUE(ink(18, 7));
  EXPECT_TRUE(ink(15, 11));
  EXPECT_TRUE(ink(21, 2));
  EXPECT_FALSE(ink(15, 2));  // the other diagonal stays empty
  EXPECT_FALSE(ink(21, 11));
  EXPECT_FALSE(ink(2, 7));
  EXPECT_TRUE(widgets_test::near(img.pixelColor(18, 7), QColor("#CFC9BE"), 8));
  const QRect bounds = widgets_test::ink_bounds(img, img.rect(), Qt::transparent, 10);
  // The line spans 7 by 11 pixels, so limits of 10 and 14 leave three pixels each way for pen
  // width and smoothing.
  EXPECT_LE(bounds.width(), 10);
  EXPECT_LE(bounds.height(), 14);
}
