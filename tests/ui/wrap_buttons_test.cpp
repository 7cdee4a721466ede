#include "mainwin/wrap_buttons.h"

#include "widgets_test_util.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QVBoxLayout>

using orvu::mainwin::_wrap_text;
using orvu::mainwin::WrapButton;
using orvu::mainwin::WrapCheck;

namespace {

const QString kLong = QStringLiteral("根据房间自动生成吊顶灯具与开关插座布置");

QFont mono() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(12);
  return f;
}

}  // namespace

TEST(WrapText, BreaksAtSpacesAndCutsTooWideWords) {
  // In a monospace font the advance of a text grows with its length alone, so
  // a width of "n characters" is the advance of any n of them.
  const QFontMetrics fm(mono());
  auto chars = [&](int n) { return n == 0 ? 0 : fm.horizontalAdvance(QString(n, QLatin1Char('a'))); };
  ASSERT_EQ(fm.horizontalAdvance(QStringLiteral("a b")), chars(3)) << "needs a monospace font";
  struct Case {
    const char* text;
    int chars;  // line width in characters
    const char* wrapped;
  };
  const Case cases[] = {
      {"alpha beta", 20, "alpha beta"},
      {"alpha beta gamma", 10, "alpha beta\ngamma"},
      {"ab verylongword", 6, "ab\nverylo\nngword"},
      {"aaaaaaa b", 5, "aaaaa\naa b"},  // the leftover of a cut word takes the next word
      {"aaaaaaa b", 4, "aaaa\naaa\nb"},
      {"a  b", 10, "a  b"},  // two spaces: an empty word between them
      {"one\n\ntwo", 10, "one\n\ntwo"},
      {"", 10, ""},
      {"xy", 0, "x\ny"},  // a character wider than the line stands alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(_wrap_text(fm, QString::fromUtf8(c.text), chars(c.chars)), QString::fromUtf8(c.wrapped))
        << c.text << " @" << c.chars;
}

TEST(WrapText, ChineseWithoutSpacesIsCutByCharacters) {
  const QFontMetrics fm(QFont(QStringLiteral("Noto Sans CJK SC"), 12));
  const int width = fm.horizontalAdvance(QStringLiteral("根据房")) + 2;
  const QStringList lines = _wrap_text(fm, kLong, width).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 3);
  EXPECT_EQ(lines.join(QString()), kLong);
  for (int i = 0; i < lines.size(); ++i) {
    EXPECT_LE(fm.horizontalAdvance(lines[i]), width);
    if (i + 1 < lines.size()) {
      EXPECT_GT(fm.horizontalAdvance(lines[i] + lines[i + 1][0]), width);  // took as many as fit
    }
  }
  EXPECT_EQ(lines.first(), QStringLiteral("根据房"));

  // A character outside the basic plane is never split into halves.
  EXPECT_EQ(_wrap_text(fm, QStringLiteral("𠀀𠀁"), 1), QStringLiteral("𠀀\n𠀁"));
}

template <class W>
class WrapWidget : public ::testing::Test {};
using WrapTypes = ::testing::Types<WrapButton, WrapCheck>;
TYPED_TEST_SUITE(WrapWidget, WrapTypes);

// Qt holds back resize events of hidden widgets, so the widgets are shown.
TYPED_TEST(WrapWidget, WrapsToItsWidthAndKeepsTheFullLabel) {
  TypeParam w(kLong);
  EXPECT_EQ(w.text(), kLong);  // nothing wraps before the first resize
  EXPECT_EQ(w.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
  EXPECT_EQ(w.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  const int one_line_h = w.sizeHint().height();
  const int one_line_min_h = w.minimumSizeHint().height();

  w.show();
  w.resize(90, 30);
  const QString shown = w.text();
  EXPECT_GT(shown.count(QLatin1Char('\n')), 2);
  EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')), kLong);
  EXPECT_EQ(w.fullText(), kLong);
  for (const QString& line : shown.split(QLatin1Char('\n')))
    EXPECT_LE(w.fontMetrics().horizontalAdvance(line), 90 - TypeParam::TAKE_OFF);
  EXPECT_GT(w.sizeHint().height(), 2 * one_line_h);
  EXPECT_GT(w.minimumSizeHint().height(), one_line_min_h);
  EXPECT_EQ(w.minimumSizeHint().width(), 56);

  // Wide again: back on one line.
  w.resize(2000, 30);
  EXPECT_EQ(w.text(), kLong);
  EXPECT_EQ(w.minimumSizeHint().width(), 56);
}

TYPED_TEST(WrapWidget, TooNarrowOrEmptyIsNeverRewrapped) {
  TypeParam w(kLong);
  const int last_narrow = TypeParam::TAKE_OFF + 8;  // 24 for a button, 32 for a check box
  w.resize(last_narrow, 30);
  w.show();
  EXPECT_EQ(w.text(), kLong);
  w.resize(last_narrow + 1, 30);
  EXPECT_EQ(w.text().count(QLatin1Char('\n')), kLong.size() - 1);  // one character per line
  w.resize(last_narrow, 30);
  EXPECT_EQ(w.text().count(QLatin1Char('\n')), kLong.size() - 1);  // the last shown text stays

  TypeParam empty;
  EXPECT_TRUE(empty.text().isEmpty());
  empty.show();
  empty.resize(60, 30);
  EXPECT_TRUE(empty.text().isEmpty());
  EXPECT_EQ(empty.parent(), nullptr);
}

TYPED_TEST(WrapWidget, SetTextWrapsAtOnceAndGrowsInItsLayout) {
  QWidget column;
  auto* lay = new QVBoxLayout(&column);
  auto* w = new TypeParam(QStringLiteral("确定"));
  lay->addWidget(w);
  lay->addStretch(1);
  column.resize(100, 400);
  column.show();
  widgets_test::settle();
  EXPECT_EQ(w->text(), QStringLiteral("确定"));
  const int one_line_h = w->height();

  w->setText(kLong);
  EXPECT_EQ(w->fullText(), kLong);
  EXPECT_TRUE(w->text().contains(QLatin1Char('\n')));
  lay->activate();
  widgets_test::settle();
  EXPECT_EQ(w->width(), 100 - lay->contentsMargins().left() - lay->contentsMargins().right());
  EXPECT_GT(w->height(), 2 * one_line_h);
  const QString wrapped = w->text();
  w->resize(w->size());  // same width: same text
  EXPECT_EQ(w->text(), wrapped);

  // Through the base class pointer the wrapping is bypassed (the setter is not virtual).
  static_cast<QAbstractButton*>(w)->setText(QStringLiteral("直接"));
  EXPECT_EQ(w->text(), QStringLiteral("直接"));
  EXPECT_EQ(w->fullText(), kLong);
}
