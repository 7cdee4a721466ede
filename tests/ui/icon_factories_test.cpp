/*
 * Checks the icon factories through the QIcons they return, by asking for pixmaps and reading
 * pixels. The helper pixels brings each image to a given size and one format so that whole images
 * can be compared, and painted reduces an image to a count where a test asks whether anything was
 * drawn. The tests cover sizes, palettes, unknown kinds, the menu badge, opacity and the looks
 * that Qt derives. Each test makes its own icons, so they can run in any order.
 */
#include "mainwin/icon_canvas.h"
#include "mainwin/icon_factories.h"

#include <gtest/gtest.h>

#include <QImage>

namespace mw = orvu::mainwin;

namespace {

// Every kind the window asks the factories for.
const char* const ALL_KINDS[] = {
    "wall",      "roof",        "pick_wall", "rect",   "arc",     "poly",   "polyc",  "poly3",   "poly4",
    "poly5",     "poly6",       "poly8",     "poly12", "measure", "dim",    "undo",   "redo",    "fit",
    "bg",        "3d",          "reset",     "spin",   "walk",    "ceil",   "light",  "curtain", "door",
    "furniture", "export",      "maximize",  "auto",   "diag",    "help",   "update", "license", "about",
    "exit",      "labels",      "grid",      "floor",  "text",    "struct", "new",    "open",    "save",
    "save_as",   "export_plan", "export_3d", "link",   "unlink",  "print"};

// The icon's pixmap of exactly s x s pixels.
QImage pixels(const QIcon& icon, int s) {
  return icon.pixmap(QSize(s, s)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels by alpha alone, so a faint antialiased edge pixel weighs as much as a solid one
// and colour plays no part.
int painted(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) != 0;
  return n;
}

}  // namespace

TEST(IconFactories, EveryKindPaintsBothSizesInBothPalettes) {
  for (const char* kind : ALL_KINDS) {
    SCOPED_TRACE(kind);
    const QIcon light = mw::_tool_icon(QString::fromUtf8(kind));
    const QIcon dark = mw::_tool_icon(QString::fromUtf8(kind), 28, true);
    for (const QIcon& icon : {light, dark})
      EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{28, 28}, {56, 56}}));
    for (const int s : {28, 56}) {
      const QImage l = pixels(light, s);
      EXPECT_EQ(l.size(), QSize(s, s));
      // The bar is deliberately low: at 28 px more than 28 of the 784 pixels must carry paint,
      // which a thin line drawing still meets.
      EXPECT_GT(painted(l), s) << s;
      // Fails for a kind painted wholly in colours that both palettes share, such as the accent.
      EXPECT_NE(l, pixels(dark, s)) << s;
    }
    const QIcon small = mw::_tool_icon(QString::fromUtf8(kind), 16);
    EXPECT_EQ(small.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_GT(painted(pixels(small, 16)), 0);
  }
}

TEST(IconFactories, UnknownKindGivesTransparentIconsAndTheBadgeAlone) {
  const QIcon tool = mw::_tool_icon("nothing");
  const QIcon fade = mw::_fade_icon("nothing");
  // Counts cannot be negative, so a sum of zero means that both sizes are empty.
  EXPECT_EQ(painted(pixels(tool, 28)) + painted(pixels(tool, 56)), 0);
  EXPECT_EQ(painted(pixels(fade, 30)) + painted(pixels(fade, 60)), 0);

  const QIcon menu = mw::_menu_icon("nothing");
  EXPECT_EQ(menu.availableSizes(), (QList<QSize>{{20, 20}, {40, 40}}));
  // Badge: the triangle (19.5, 15.33), (19.5, 19.5), (15.33, 19.5) on 20 px, twice that on 40 px.
  for (const int s : {20, 40}) {
    const QImage img = pixels(menu, s);
    const double k = s / 20.0;
    // On the 20 px icon this reads pixel (18, 18). The badge's long side is the line x + y =
    // 34.83, and 18 + 18 = 36 lies beyond it, so the whole pixel is covered and shows pure ink.
    // Pixel (16, 16) ends at 17 + 17 = 34 and stays clear.
    EXPECT_EQ(img.pixelColor(int(18.5 * k), int(18.5 * k)), QColor(QLatin1String(mw::ICON_INK))) << s;
    EXPECT_EQ(qAlpha(img.pixel(int(16 * k), int(16 * k))), 0) << s;  // the long side faces the centre
    EXPECT_EQ(qAlpha(img.pixel(int(14 * k), int(19 * k))), 0) << s;
    EXPECT_EQ(qAlpha(img.pixel(s / 2, s / 2)), 0) << s;
  }
}

TEST(IconFactories, MenuIconIsTheLightIconWithTheBadgeOnTop) {
  const QImage plain = pixels(mw::_tool_icon("open", 20), 20);
  const QImage menu = pixels(mw::_menu_icon("open"), 20);
  // The copied square covers pixels 0 to 13, and the badge starts at 15.33, so the icon beneath
  // must match exactly here.
  EXPECT_EQ(menu.copy(0, 0, 14, 14), plain.copy(0, 0, 14, 14));
  EXPECT_NE(menu, plain);
}

TEST(IconFactories, FadeIconScalesOpacity) {
  const QIcon full = mw::_fade_icon("furniture", 20, 1.0);
  const QIcon none = mw::_fade_icon("furniture", 20, 0.0);
  const QIcon dim = mw::_fade_icon("furniture", 20, 0.45);
  EXPECT_EQ(mw::_fade_icon("furniture").availableSizes(), (QList<QSize>{{30, 30}, {60, 60}}));
  for (const int s : {20, 40}) {
    const QImage tool = pixels(mw::_tool_icon("furniture", 20), s);
    EXPECT_EQ(pixels(full, s), tool) << s;
    EXPECT_EQ(painted(pixels(none, s)), 0) << s;
    // Where the plain icon is opaque the dimmed one keeps 45 % of the alpha.
    const QImage faded = pixels(dim, s);
    const int x = 9 * s / 24, y = 14 * s / 24;  // inside the filled furniture box
    // The 45 % check below only works from full alpha: 0.45 * 255 is 114.75, and the tolerance of
    // 2 admits 113 to 116.
    ASSERT_EQ(qAlpha(tool.pixel(x, y)), 255) << s;
    EXPECT_NEAR(qAlpha(faded.pixel(x, y)), 0.45 * 255, 2) << s;
  }
}

TEST(IconFactories, EveryCallMakesANewIcon) {
  const QIcon a = mw::_tool_icon("wall");
  const QIcon b = mw::_tool_icon("wall");
  // Different keys with equal pixels show that the factory hands out separate icons and not one
  // shared copy.
  EXPECT_NE(a.cacheKey(), b.cacheKey());
  EXPECT_EQ(pixels(a, 28), pixels(b, 28));
}

TEST(IconFactories, OnlyTheNormalLookIsPaintedTheDisabledOneIsDerived) {
  const QIcon icon = mw::_tool_icon("save");
  const QImage normal = pixels(icon, 28);
  const QImage on =
      icon.pixmap(QSize(28, 28), QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage disabled =
      icon.pixmap(QSize(28, 28), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(on, normal);  // no checked look of its own
  EXPECT_NE(disabled, normal);
  // Deriving the disabled look may change colours but must keep the same set of visible pixels.
  EXPECT_EQ(painted(disabled), painted(normal));
}
