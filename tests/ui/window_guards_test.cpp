// The window's manners on a small screen: a wheel turn over a value the user
// is not working in scrolls the page and leaves the value; top-level windows
// keep their frame on the screen; a closed box hands the keyboard back.

#include "mainwin/main_window.h"
#include "mainwin/window_guards.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace MW = orvu::mainwin;

namespace {

void wheel_down(QWidget* w) {
  const QPointF at = QRectF(w->rect()).center();
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}

// The frame as the user sees it: the window plus what the window manager adds.
QRect frame_of(const QWidget& w) { return QRect(w.geometry()).marginsAdded(MW::frame_reserve(w)); }

}  // namespace

class WindowGuards : public MwTest {};

TEST_F(WindowGuards, WheelOverAnUnfocusedValueScrollsThePage) {
  MW::install_window_guards();
  QScrollArea area;
  auto* page = new QWidget;
  auto* lay = new QVBoxLayout(page);
  // The user is typing elsewhere on the page.
  auto* elsewhere = new QLineEdit;
  lay->addWidget(elsewhere);
  auto* spin = new QSpinBox;
  spin->setRange(0, 10000);
  spin->setValue(3000);
  auto* dspin = new QDoubleSpinBox;
  dspin->setValue(5.0);
  auto* combo = new QComboBox;
  combo->addItems({"一", "二", "三"});
  combo->setCurrentIndex(1);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(50);
  for (QWidget* w : std::initializer_list<QWidget*>{spin, dspin, combo, slider}) lay->addWidget(w);
  lay->addSpacing(4000);
  area.setWidget(page);
  area.resize(320, 240);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  QApplication::setActiveWindow(&area);
  elsewhere->setFocus();

  struct Case {
    QWidget* w;
    std::function<double()> value;
  };
  const Case cases[] = {{spin, [&] { return double(spin->value()); }},
                        {dspin, [&] { return dspin->value(); }},
                        {combo, [&] { return double(combo->currentIndex()); }},
                        {slider, [&] { return double(slider->value()); }}};
  for (const Case& c : cases) {
    const char* name = c.w->metaObject()->className();
    EXPECT_EQ(c.w->focusPolicy(), Qt::StrongFocus) << name;
    const double before = c.value();
    const int scrolled = area.verticalScrollBar()->value();
    wheel_down(c.w);
    EXPECT_EQ(c.value(), before) << name;
    EXPECT_GT(area.verticalScrollBar()->value(), scrolled) << name;
    EXPECT_FALSE(c.w->hasFocus()) << name;
    area.verticalScrollBar()->setValue(0);
  }

  // Working in the box, the wheel is the user's way to step it.
  spin->setFocus();
  ASSERT_TRUE(spin->hasFocus());
  wheel_down(spin);
  EXPECT_EQ(spin->value(), 2999);
}

TEST_F(WindowGuards, TopLevelWindowsKeepTheirFrameOnTheScreen) {
  MW::install_window_guards();
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();

  // A dialog asking for more than the screen, and a minimum in the way.
  QDialog big;
  big.setMinimumSize(avail.width() + 50, avail.height() - 10);
  big.resize(avail.width() + 200, avail.height() + 100);
  big.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&big));
  QApplication::processEvents();
  EXPECT_TRUE(avail.contains(frame_of(big))) << frame_of(big).x() << "," << frame_of(big).y() << " " << frame_of(big).width() << "x" << frame_of(big).height() << " in " << avail.width() << "x" << avail.height();

  // One the user had moved half off the screen comes back in whole.
  QDialog moved;
  moved.resize(400, 300);
  moved.move(avail.right() - 100, avail.bottom() - 50);
  moved.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&moved));
  QApplication::processEvents();
  EXPECT_TRUE(avail.contains(frame_of(moved)));

  // The main window's own size, the one it is restored to from maximised.
  MW::MainWindow win;
  EXPECT_TRUE(avail.contains(QRect(avail.topLeft(), frame_of(win).size())));
}

// Under a display without a window manager: after a box closes, the window it
// was asked from has the keyboard again, so its shortcuts work at once.
TEST_F(WindowGuards, ATipsEmphasisShowsBoldWithoutAsterisks) {
  MW::install_window_guards();
  QWidget w;
  w.resize(200, 100);
  w.setToolTip(QStringLiteral("再导一次 = 用新图**覆盖**旧图\n可撤销 <不丢>"));
  w.show();
  QHelpEvent e(QEvent::ToolTip, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(&w, &e);
  const QString shown = QToolTip::text();
  EXPECT_TRUE(shown.contains(QStringLiteral("<b>覆盖</b>"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("**"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("&lt;不丢&gt;"))) << shown.toStdString();
  // The widget keeps its own text.
  EXPECT_TRUE(w.toolTip().contains(QStringLiteral("**")));
  QToolTip::hideText();
}

TEST(WindowFocus, TheWindowTakesTheKeyboardBackWhenABoxCloses) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a display";
  QWidget main;
  main.resize(400, 300);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  QTimer::singleShot(300, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  orvu::prompts::Prompts qt;
  qt.inform(&main, QStringLiteral("提示"), QStringLiteral("已保存"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(&main, 2000));
}
