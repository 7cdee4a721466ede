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

QPoint expected_pos(const StatusBar& bar) {
  return {std::max(0, (bar.width() - bar.copyright->width()) / 2),
          std::max(0, (bar.height() - bar.copyright->height()) / 2)};
}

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

TEST(StatusBar, FooterShowsTheCopyrightOutsideTheLayout) {
  StatusBar bar;
  ASSERT_NE(bar.copyright, nullptr);
  EXPECT_EQ(bar.copyright->parent(), &bar);
  EXPECT_EQ(bar.copyright->text(), QString::fromUtf8(orvu::appinfo::APP_COPYRIGHT));
  EXPECT_TRUE(bar.copyright->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(bar.copyright->objectName().isEmpty());
  EXPECT_TRUE(bar.copyright->styleSheet().isEmpty());
  EXPECT_EQ(bar.layout()->indexOf(bar.copyright), -1);
}

TEST(StatusBar, CentresTheFooterInWholePixelsNeverNegative) {
  struct Case {
    QSize bar, label;
    QPoint at;
  };
  const Case cases[] = {
      {{800, 22}, {301, 16}, {249, 3}},
      {{101, 22}, {50, 16}, {25, 3}},
      {{200, 22}, {301, 16}, {0, 3}},  // narrower than the footer
      {{800, 10}, {301, 16}, {249, 0}},  // lower than the footer
  };
  for (const Case& c : cases) {
    QWidget host;
    auto* bar = new StatusBar(&host);
    bar->copyright->setFixedSize(c.label);
    bar->setGeometry(QRect(QPoint(0, 0), c.bar));
    bar->_center();
    EXPECT_EQ(bar->copyright->pos(), c.at) << c.bar.width() << "x" << c.bar.height();
    EXPECT_EQ(bar->copyright->size(), c.label);
  }
}

TEST(StatusBar, RecentresOnResizeAndShowAndStaysOnTop) {
  QMainWindow win;
  auto* bar = new StatusBar(&win);
  win.setStatusBar(bar);
  win.resize(900, 600);
  win.show();
  widgets_test::settle();
  EXPECT_TRUE(bar->copyright->isVisible());
  EXPECT_GT(bar->copyright->x(), 0);
  EXPECT_EQ(bar->copyright->pos(), expected_pos(*bar));

  // A permanent widget added later is covered by the footer after the next resize.
  auto* badge = new LinkLabel(QStringLiteral("结构体检"));
  bar->addPermanentWidget(badge);
  win.resize(500, 600);
  widgets_test::settle();
  EXPECT_EQ(bar->width(), 500);
  EXPECT_EQ(bar->copyright->pos(), expected_pos(*bar));
  QList<QWidget*> kids = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_EQ(kids.indexOf(bar->copyright), kids.size() - 1);

  bar->copyright->move(0, 0);
  bar->hide();
  bar->show();
  widgets_test::settle();
  EXPECT_EQ(bar->copyright->pos(), expected_pos(*bar));

  // A temporary message does not hide the footer.
  bar->showMessage(QStringLiteral("已保存"));
  widgets_test::settle();
  EXPECT_TRUE(bar->copyright->isVisible());
  EXPECT_EQ(bar->currentMessage(), QStringLiteral("已保存"));
}

TEST(StatusBar, ClicksOverTheFooterReachTheWidgetBeneath) {
  QMainWindow win;
  auto* bar = new StatusBar(&win);
  win.setStatusBar(bar);
  auto* under = new LinkLabel(QStringLiteral("底下"));
  bar->addWidget(under, 1);  // spans the message area, beneath the centred footer
  bar->addPermanentWidget(new LinkLabel(QStringLiteral("结构体检")));
  win.resize(900, 600);
  win.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));

  MouseCounter footer_events;
  bar->copyright->installEventFilter(&footer_events);
  QSignalSpy spy(under, &LinkLabel::clicked);

  const QPoint centre = bar->copyright->geometry().center();
  ASSERT_TRUE(under->geometry().contains(centre));
  EXPECT_EQ(bar->childAt(centre), under);
  QTest::mouseClick(win.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&win, centre));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(footer_events.n, 0);
}
