#include "menu_legend/legend.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

namespace lg = orvu::menu_legend;

namespace {

QColor col(const char* hex) { return QColor(QLatin1String(hex)); }

// Wraps an entry as the sections store it: a filled optional is an icon with its label, and an
// empty one is a separator.
std::optional<lg::LegendEntry> entry(const char* kind, const char* label) {
  return lg::LegendEntry{QString::fromUtf8(kind), QString::fromUtf8(label)};
}

// Tells whether any pixel in the rectangle differs from the white page. QRect's right and bottom
// are the last pixels inside it, hence the inclusive loops.
bool has_ink(const QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}

}  // namespace

TEST(Legend, StackedLabels) {
  const std::pair<const char*, QStringList> cases[] = {
      {"导出 3D 效果图", {"导", "出", "3D", "效", "果", "图"}},
      {"多边形/圆", {"多", "边", "形", "/", "圆"}},
      {"3D 效果预览", {"3D", "效", "果", "预", "览"}},
      {"ab c", {"abc"}},
      {"   ", {}},
      {"", {}},
      {"（共", {"（", "共"}},
  };
  for (const auto& [label, lines] : cases) {
    // Each Chinese character or sign takes a line of its own, while a run of Latin letters and
    // digits stays together. Spaces are dropped without ending a run, so "ab c" becomes one unit.
    EXPECT_EQ(lg::_units(QString::fromUtf8(label)), lines) << label;
    EXPECT_EQ(lg::_label_h(QString::fromUtf8(label)), lines.size() * lg::LINE_H) << label;
  }
  EXPECT_EQ(lg::_label_h(QString::fromUtf8("楼层"), 15), 30);
}

TEST(Legend, LayoutOfTheFourStrips) {
  const int lh = 17;
  const lg::LegendLayout lay = lg::_legend_layout(lg::SECTIONS, lh);
  EXPECT_EQ(lay.cols, 15);
  EXPECT_EQ(lay.width, 716);
  // A bar is 16 wide plus 44 for each icon, and separators add nothing: 8, 15, 2 and 4 icons give
  // 368, 676, 104 and 192.
  EXPECT_EQ(lay.bar_widths, (std::vector<int>{368, 676, 104, 192}));
  EXPECT_EQ(lay.label_heights, (std::vector<int>{7 * lh, 6 * lh, 2 * lh, 5 * lh}));
  EXPECT_EQ(lay.height, 412 + 20 * lh);
  // The widest bar ends exactly at the right margin.
  EXPECT_EQ(lg::M + lay.bar_widths[1], lay.width - lg::M);
  EXPECT_EQ(lg::HELP_SUB, QString::fromUtf8("帮助下拉：操作说明 / 检查更新 / 用户许可协议 / 关于"));
}

TEST(Legend, LayoutOfEmptyAndBlankSections) {
  const std::vector<lg::LegendSection> sections = {
      {"empty", {}}, {"separators", {std::nullopt, std::nullopt}}, {"blank", {entry("wall", "  ")}}};
  const lg::LegendLayout lay = lg::_legend_layout(sections, 10);
  EXPECT_EQ(lay.cols, 1);
  EXPECT_EQ(lay.bar_widths, (std::vector<int>{16, 16, 60}));
  // A section without icons still reserves one label line, whereas an icon with a blank label
  // reserves none.
  EXPECT_EQ(lay.label_heights, (std::vector<int>{10, 10, 0}));
  EXPECT_EQ(lay.height, 2 * lg::M + lg::SUB_H + 3 * (lg::TITLE_H + lg::BAR_H + lg::LEAD) + 20 + 2 * lg::GAP);
}

TEST(Legend, ImageHasTheComputedSizeAndItsRows) {
  // Measured from the font that the legend itself picks, so the expected height holds whichever
  // family is installed.
  const int lh = QFontMetrics(lg::_mk_font(lg::_cjk_family(), lg::FS_LABEL)).lineSpacing();
  const QImage img = lg::render_legend().toImage();
  ASSERT_EQ(img.size(), QSize(716 * 2, (412 + 20 * lh) * 2));
  // Takes layout units; the image has two pixels for each.
  const auto px = [&](double x, double y) { return img.pixelColor(int(x * 2), int(y * 2)); };

  const lg::LegendLayout lay = lg::_legend_layout(lg::SECTIONS, lh);
  int y = lg::M;
  for (std::size_t si = 0; si < lg::SECTIONS.size(); ++si) {
    SCOPED_TRACE(si);
    const int bar_y = y + lg::TITLE_H;
    EXPECT_TRUE(has_ink(img, QRect(lg::M * 2, y * 2, 200, lg::TITLE_H * 2)));  // title
    EXPECT_EQ(px(lg::M + 4, bar_y + 20), col(lg::BAR_BG));
    EXPECT_EQ(px(lg::M + lay.bar_widths[si] + 4, bar_y + 20), QColor(Qt::white));  // past the bar's end
    int slot = 0;
    for (const auto& e : lg::SECTIONS[si].entries) {
      // Separators are skipped before slot is raised, so the icons after one stay on the regular
      // 44-unit spacing.
      if (!e) continue;
      const int cx = lg::M + lg::PAD + slot * lg::STEP + lg::STEP / 2;
      // The icon in its square, the leader line, and the stacked label under it.
      EXPECT_TRUE(has_ink(img, QRect((cx - 12) * 2, (bar_y + 8) * 2, 48, 48))) << e->kind.toStdString();
      EXPECT_NE(px(cx, bar_y + lg::BAR_H + 6), QColor(Qt::white));
      EXPECT_TRUE(has_ink(img, QRect((cx - 10) * 2, (bar_y + lg::BAR_H + lg::LEAD + 1) * 2, 40, lh * 2)));
      ++slot;
    }
    // Must advance just as the layout does, because the next section and the sub-title check below
    // both start from y.
    y = bar_y + lg::BAR_H + lg::LEAD + lay.label_heights[si] + lg::GAP;
  }
  // The separator of the middle strip stands at x = 204, between its fourth and fifth icon.
  const int bar2_y =
      lg::M + lg::TITLE_H + lg::BAR_H + lg::LEAD + lay.label_heights[0] + lg::GAP + lg::TITLE_H;
  // Four icons precede the line: 20 + 8 + 4 * 44 = 204, which is pixel 408.
  EXPECT_EQ(img.pixelColor(408, (bar2_y + 20) * 2), col(lg::BAR_BD));
  EXPECT_EQ(px(200, bar2_y + 20), col(lg::BAR_BG));
  // The sub-title row starts GAP above where the next section would have begun.
  EXPECT_EQ(lay.height - lg::M - lg::SUB_H, y - lg::GAP);
  EXPECT_TRUE(has_ink(img, QRect(lg::M * 2, (y - lg::GAP) * 2, 300, lg::SUB_H * 2)));
  EXPECT_FALSE(has_ink(img, QRect(0, (lay.height - lg::M + 2) * 2, img.width(), (lg::M - 2) * 2)));
}

TEST(Legend, FontFamilyLookup) {
  // A preferred family that is installed wins, in the fixed order of preference.
  EXPECT_EQ(lg::_cjk_family_among({"Arial", "SimSun", "DengXian"}, {}, {}), QString("DengXian"));
  EXPECT_EQ(lg::_cjk_family_among({QString::fromUtf8("黑体")}, {}, {}), QString::fromUtf8("黑体"));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bad = dir.filePath("bad.ttf"), good = dir.filePath("good.ttc"),
                missing = dir.filePath("none.ttf");
  for (const QString& path : {bad, good}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is no real font; the files need only exist, since the registrar below decides by
    // path.
    f.write("font");
  }
  QStringList asked;
  const lg::FontFileRegistrar add = [&](const QString& path) {
    asked << path;
    return path == good ? QStringList{"Uming CN", "Other"} : QStringList{};
  };
  // Missing files are passed over; a file that names no family too; a file is registered once.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lg::_cjk_family_among({"Arial"}, {missing, dir.path(), bad, good}, add), QString("Uming CN"));
  // Three lookups led to one request per file, so results are remembered between calls, including
  // that bad.ttf gave no family.
  EXPECT_EQ(asked, (QStringList{bad, good}));
  // The failed file is not tried again, and with nothing else to use the lookup returns an empty
  // name.
  EXPECT_EQ(lg::_cjk_family_among({"Arial"}, {missing, bad}, add), QString());
  EXPECT_EQ(asked.size(), 2);

  // Without a family the fonts keep the default family and get their sizes.
  for (const int pt : {lg::FS_TITLE, lg::FS_LABEL, lg::FS_LABEL - 1}) {
    const QFont f = lg::_mk_font(QString(), pt);
    EXPECT_EQ(f.family(), QFont().family());
    EXPECT_EQ(f.pointSize(), pt);
  }
  EXPECT_EQ(lg::_mk_font("DengXian", 10).family(), QString("DengXian"));
}
