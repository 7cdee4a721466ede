/*
 * Drives a checkable link switch and a chip button through clicks, setters, layouts and rendered
 * pixels. The switch wraps an inner button, `btn`, so the tests compare state on both sides: a
 * click on the button must show in `isChecked()`, and a tooltip or icon set on the switch must
 * arrive at the button. Painting is checked by sampling single pixels, which ties the tests to
 * fixed geometry such as the 30 pixel height.
 */
#include "mainwin/link_switch.h"

#include "widgets_test_util.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPixmap>
#include <QTest>

#include <stdexcept>

using orvu::mainwin::ChipButton;
using orvu::mainwin::HeightLinkSwitch;

TEST(HeightLinkSwitch, Defaults) {
  HeightLinkSwitch sw;
  EXPECT_FALSE(sw.isChecked());
  EXPECT_TRUE(sw.btn->icon().isNull());
  EXPECT_TRUE(sw.toolTip().isEmpty());
  EXPECT_TRUE(sw.btn->toolTip().isEmpty());
  EXPECT_EQ(sw.minimumHeight(), 30);
  EXPECT_EQ(sw.maximumHeight(), 30);
  EXPECT_EQ(sw.minimumWidth(), 35);
  EXPECT_EQ(sw.btn->geometry(), QRect(0, 5, 20, 20));
  EXPECT_EQ(sw.btn->objectName(), QStringLiteral("linkToggle"));
  EXPECT_EQ(sw.btn->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(sw.btn->iconSize(), QSize(18, 18));
  EXPECT_TRUE(sw.btn->isCheckable());
}

TEST(HeightLinkSwitch, CallbackHearsEveryChangeButNotTheInitialState) {
  QList<bool> calls;
  HeightLinkSwitch sw(true, [&](bool on) { calls << on; });
  sw.resize(60, 30);
  sw.show();
  widgets_test::settle();
  EXPECT_TRUE(sw.isChecked());
  EXPECT_TRUE(calls.isEmpty());

  // The switch starts checked, so the click turns it off and the first value heard is false.
  QTest::mouseClick(sw.btn, Qt::LeftButton);
  EXPECT_EQ(calls, QList<bool>{false});
  EXPECT_FALSE(sw.isChecked());

  sw.setChecked(false);  // repeats the state
  EXPECT_EQ(calls.size(), 1);
  sw.setChecked(true);
  EXPECT_EQ(calls, (QList<bool>{false, true}));
}

TEST(HeightLinkSwitch, AFailingCallbackDoesNotEscape) {
  // The callback throws from inside `setChecked`; the new state must stand even though its
  // listener failed.
  HeightLinkSwitch sw(false, [](bool) { throw std::runtime_error("form gone"); });
  EXPECT_NO_THROW(sw.setChecked(true));
  EXPECT_TRUE(sw.isChecked());
}

TEST(HeightLinkSwitch, TooltipAndIconGoToTheButton) {
  HeightLinkSwitch sw;
  sw.setToolTip(QStringLiteral("两端同高"));
  EXPECT_EQ(sw.toolTip(), QStringLiteral("两端同高"));
  EXPECT_EQ(sw.btn->toolTip(), QStringLiteral("两端同高"));
  QPixmap pm(18, 18);
  pm.fill(Qt::red);
  sw.setIcon(QIcon(pm));
  EXPECT_FALSE(sw.btn->icon().isNull());
}

TEST(HeightLinkSwitch, HooksEndAtTwentyWhateverTheWidth) {
  const QColor soft(QStringLiteral("#96A0AC"));
  // 35 is the minimum width and 90 is well above it, so equal results show that the arms do not
  // stretch.
  for (int width : {35, 90}) {
    HeightLinkSwitch sw;
    sw.resize(width, 30);
    // On a transparent ground, alpha 0 means that nothing was painted there.
    const QImage img = widgets_test::render(sw, Qt::transparent, false);
    // Top arm on row 0, bottom arm on row 29, from x 5 to x 20.
    for (int y : {0, 29}) {
      EXPECT_EQ(img.pixelColor(12, y), soft) << width << " row " << y;
      EXPECT_EQ(img.pixelColor(19, y), soft);
      EXPECT_EQ(img.pixelColor(21, y).alpha(), 0);
      EXPECT_EQ(img.pixelColor(width - 1, y).alpha(), 0);
    }
    // The upright strokes at x 5 between the arms and the button.
    for (int y : {2, 27}) EXPECT_GT(img.pixelColor(5, y).alpha(), 60) << y;
    // Row 2 lies below the top arm and above the button, which starts at y 5, so it must be empty
    // here.
    EXPECT_EQ(img.pixelColor(12, 2).alpha(), 0);
  }
}

TEST(HeightLinkSwitch, CheckedButtonShowsTheAccentWash) {
  HeightLinkSwitch sw;
  sw.resize(40, 30);
  sw.show();
  widgets_test::settle();
  auto centre = [&] {
    const QImage img = widgets_test::render(*sw.btn, Qt::white);
    // (10, 10) is the middle of the 20 x 20 button; no icon is set, so the wash itself is sampled.
    return img.pixelColor(10, 10);
  };
  const QColor off = centre();
  sw.setChecked(true);
  const QColor on = centre();
  EXPECT_LT(std::abs(off.red() - off.blue()), 8);  // a grey wash of the ink
  EXPECT_LT(off.red(), 255);
  EXPECT_GT(on.red() - on.blue(), 25);  // orange accent
}

TEST(ChipButton, LeavesItsWidthToTheLayout) {
  ChipButton chip;
  EXPECT_EQ(chip.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  EXPECT_EQ(chip.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  // Empty, short and 14-character texts must all give the same minimum, or long labels would force
  // the row wider.
  for (const QString& t : {QString(), QStringLiteral("新中式"), QStringLiteral("现代简约北欧风格轻奢极简工业")}) {
    chip.setText(t);
    EXPECT_EQ(chip.minimumSizeHint().width(), 56);
  }

  QWidget row;
  auto* lay = new QHBoxLayout(&row);
  auto* narrow = new ChipButton;
  narrow->setText(QStringLiteral("现代简约北欧风格轻奢极简工业"));
  lay->addWidget(narrow);
  row.resize(120, 40);
  row.show();
  widgets_test::settle();
  // The 120 pixel row squeezes the button below the width its text asks for.
  EXPECT_LT(narrow->width(), narrow->sizeHint().width());
}
