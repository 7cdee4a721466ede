#include "mainwin/status_bar.h"

#include "appinfo/appinfo.h"
#include "widgets_test_util.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using orvu::mainwin::LinkLabel;
using orvu::mainwin::StatusBar;

namespace {

// Counts the mouse events that reach a widget.
struct MouseCounter : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        ++n;
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

TEST(LinkLabel, DefaultsAndPointingHand) {
  LinkLabel plain;
  EXPECT_TRUE(plain.text().isEmpty());
  EXPECT_EQ(plain.parent(), nullptr);
  EXPECT_EQ(plain.cursor().shape(), Qt::PointingHandCursor);

  QWidget host;
  LinkLabel badge(QStringLiteral("结构体检"), &host);
  EXPECT_EQ(badge.text(), QStringLiteral("结构体检"));
  EXPECT_EQ(badge.parent(), &host);
}

TEST(LinkLabel, OnlyALeftReleaseEmitsClicked) {
  LinkLabel label(QStringLiteral("结构体检"));
  label.resize(80, 20);
  QSignalSpy spy(&label, &LinkLabel::clicked);

  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) QTest::mouseClick(&label, b);
  EXPECT_EQ(spy.count(), 0);

  QTest::mousePress(&label, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 0);  // not on the press
  QTest::mouseRelease(&label, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 1);

  // The release position is not tested: Qt hands the release to the widget
  // that took the press, wherever the pointer is by then.
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-40, 90));
  EXPECT_EQ(spy.count(), 2);
}

TEST(StatusBar, FooterIsTheFirstPermanentWidget) {
  StatusBar bar;
  ASSERT_NE(bar.copyright, nullptr);
  EXPECT_EQ(bar.copyright->parent(), &bar);
  EXPECT_EQ(bar.copyright->text(), QString::fromUtf8(orvu::appinfo::APP_COPYRIGHT));
  EXPECT_TRUE(bar.copyright->testAttribute(Qt::WA_TransparentForMouseEvents));

  // Widgets the window adds later stand to its right; a message does not hide it.
  QMainWindow win;
  auto* sb = new StatusBar(&win);
  win.setStatusBar(sb);
  auto* badge = new LinkLabel(QStringLiteral("结构体检"));
  sb->addPermanentWidget(badge);
  win.resize(900, 600);
  win.show();
  widgets_test::settle();
  sb->showMessage(QStringLiteral("已保存"));
  widgets_test::settle();
  EXPECT_TRUE(sb->copyright->isVisible());
  EXPECT_GT(sb->copyright->x(), 0);
  EXPECT_LE(sb->copyright->geometry().right(), badge->x());
  EXPECT_EQ(sb->currentMessage(), QStringLiteral("已保存"));
}

// A long message, as the drawing tools show, ends where the footer begins:
// what it paints never reaches the footer, at a laptop's width and a narrow one.
TEST(StatusBar, MessagesRunBesideTheFooterNeverUnderIt) {
  const QString long_msg = QStringLiteral(
      "多边形/圆墙工具 · 点空白 = 定圆心(再点一下定外接圆半径：正 3/4/5/6/8/12 边形或整圆) · "
      "点已有墙 = 靠边(那面墙当多边形的一条边——再点一下沿墙定边长、鼠标在哪一侧就往哪一侧长) · Esc 退出");
  for (int width : {1366, 800}) {
    QMainWindow win;
    auto* bar = new StatusBar(&win);
    win.setStatusBar(bar);
    bar->addPermanentWidget(new LinkLabel(QStringLiteral("结构体检")));
    bar->addPermanentWidget(new QLabel(QStringLiteral("一层  ±0.000")));
    win.resize(width, 600);
    win.show();
    widgets_test::settle();
    const QImage quiet = bar->grab().toImage();
    bar->showMessage(long_msg);
    widgets_test::settle();
    const QImage busy = bar->grab().toImage();
    ASSERT_EQ(quiet.size(), busy.size());

    // The message's ink: every pixel the message changed.
    QRect ink;
    for (int y = 0; y < busy.height(); ++y)
      for (int x = 0; x < busy.width(); ++x)
        if (busy.pixel(x, y) != quiet.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_TRUE(ink.isValid()) << width;
    const QRect footer = bar->copyright->geometry();
    EXPECT_TRUE(bar->copyright->isVisible());
    EXPECT_FALSE(ink.intersects(footer)) << width << ": message ink up to x " << ink.right()
                                         << ", footer from x " << footer.left();
    EXPECT_LT(ink.right(), footer.left()) << width;
  }
}

// What does not fit ends in an ellipsis, and the bar's tooltip holds it whole;
// a message that fits has no tooltip.
TEST(StatusBar, ACutMessageIsElidedAndWholeInTheTooltip) {
  QMainWindow win;
  auto* bar = new StatusBar(&win);
  win.setStatusBar(bar);
  win.resize(700, 400);
  win.show();
  widgets_test::settle();
  const QString long_msg = QStringLiteral("画墙：左键点起点，再点下一点连续画墙；") + QString(60, QChar(u'墙'));
  bar->showMessage(long_msg);
  widgets_test::settle();
  EXPECT_EQ(bar->toolTip(), long_msg);
  EXPECT_EQ(bar->currentMessage(), long_msg);  // the message itself stays whole
  bar->showMessage(QStringLiteral("已保存"));
  EXPECT_TRUE(bar->toolTip().isEmpty());
  bar->showMessage(long_msg);
  win.resize(4000, 400);  // wide enough again
  widgets_test::settle();
  EXPECT_TRUE(bar->toolTip().isEmpty());
}

TEST(StatusBar, ClicksOverTheFooterReachTheBar) {
  QMainWindow win;
  auto* bar = new StatusBar(&win);
  win.setStatusBar(bar);
  win.resize(900, 600);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));

  MouseCounter footer_events;
  bar->copyright->installEventFilter(&footer_events);
  MouseCounter bar_events;
  bar->installEventFilter(&bar_events);
  const QPoint centre = bar->copyright->geometry().center();
  QTest::mouseClick(win.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&win, centre));
  EXPECT_EQ(footer_events.n, 0);
  EXPECT_GT(bar_events.n, 0);
}
