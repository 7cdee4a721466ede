/*
 * Checks the splash window's state, animation geometry, painting, status updates and fade. Most
 * tests stop the animation timer and then set the phase or invoke the private steps by name, so
 * results don't depend on real time. Geometry is tested first as pure functions of the phase, and
 * the painting tests then sample pixels at places derived from those same rectangles. The status
 * and fade tests need a shown window, because they watch its repaints or its closing.
 */
#include "splash/splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using orvu::splash::Splash;

namespace {

// The image starts out uninitialised, so it is cleared first; otherwise the checks for a
// transparent margin would read garbage. It matches the widget's size, so pixel coordinates equal
// widget coordinates.
QImage render(Splash& s) {
  QImage img(s.size(), QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  s.render(&img);
  return img;
}

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y); }
// The result carries full alpha, so comparing it with px() also demands an opaque pixel.
QRgb rgb(const char* hex) { return QColor(hex).rgba(); }

// Pixels inside `r` clearly darker than the card and disc fills (glyph ink).
int count_dark(const QImage& img, const QRect& r) {
  // Fully transparent pixels have a grey value of 0 and would pass as dark, hence the alpha test.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0 && qGray(img.pixel(x, y)) < 180) ++n;
  return n;
}

// Pixels inside `r` close to `colour` (anti-aliased text included).
int count_near(const QImage& img, const QRect& r, const QColor& colour, int tol = 40) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      // Distance is the sum of the three channel differences and must stay below tol. With 40, a
      // pixel off by 13 in each channel (39) counts, one off by 14 (42) does not.
      QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) < tol)
        ++n;
    }
  return n;
}

// One solid colour lets logo pixels be compared exactly. The file disappears with dir, so the
// caller has to keep dir alive until the logo has been loaded.
QString write_logo(const QTemporaryDir& dir, int w, int h) {
  QImage logo(w, h, QImage::Format_ARGB32);
  logo.fill(QColor("#FF0000"));
  QString path = dir.filePath("logo.png");
  EXPECT_TRUE(logo.save(path));
  return path;
}

const QRect kLogoArea(120, 60, 120, 120);

}  // namespace

TEST(Splash, StartsWithItsStateAndATickingTimer) {
  Splash s("/nonexistent/logo.png", "Orvu", "1.2.1");
  EXPECT_EQ(s.size(), QSize(360, 360));
  EXPECT_TRUE(s.windowFlags().testFlag(Qt::SplashScreen));
  EXPECT_TRUE(s.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(s.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(s.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(s.status(), QStringLiteral("正在启动…"));
  EXPECT_EQ(s.phase(), 0.0);
  EXPECT_FALSE(s.has_logo());
  EXPECT_FALSE(s.isVisible());
  ASSERT_TRUE(s.anim_timer());
  EXPECT_TRUE(s.anim_timer()->isActive());
  EXPECT_EQ(s.anim_timer()->interval(), 33);
  // No fade timer exists until fade_out() is called.
  EXPECT_EQ(s.fade_timer(), nullptr);
}

TEST(Splash, PhaseWrapsByFlooredModulo) {
  Splash s("", "Orvu", "1");
  // With the timer stopped, the phase moves only through the ticks invoked here.
  s.anim_timer()->stop();
  QMetaObject::invokeMethod(&s, "_tick");
  EXPECT_DOUBLE_EQ(s.phase(), 0.033);
  // 0.99 + 0.033 = 1.023, which wraps to 0.023 rather than restarting at 0, so the animation
  // doesn't jump.
  s._set_phase(0.99);
  QMetaObject::invokeMethod(&s, "_tick");
  EXPECT_NEAR(s.phase(), 0.023, 1e-12);
  EXPECT_GE(s.phase(), 0.0);
}

TEST(Splash, FrameGeometry) {
  struct Case { double phase, side; };
  // The sides fit 112 * (1 + 0.025 * sin(2 * pi * phase)): 2.8 more at a quarter of the cycle, 2.8
  // less at three quarters, and 112 at 0 and at half.
  for (Case c : {Case{0.0, 112.0}, Case{0.5, 112.0}, Case{0.25, 114.8}, Case{0.75, 109.2}}) {
    EXPECT_NEAR(Splash::logo_box(c.phase).width(), c.side, 1e-9) << c.phase;
    EXPECT_NEAR(Splash::logo_box(c.phase).height(), c.side, 1e-9) << c.phase;
  }
  // The logo keeps its aspect ratio inside the 112 box: the scale is 112 / 200 = 0.56, giving 112
  // x 56. Centred on (180, 118), its corner lands at 180 - 56 = 124 and 118 - 28 = 90.
  QRectF t = Splash::logo_target(QSizeF(200, 100), 0.0);
  EXPECT_NEAR(t.x(), 124, 1e-9);
  EXPECT_NEAR(t.y(), 90, 1e-9);
  EXPECT_NEAR(t.width(), 112, 1e-9);
  EXPECT_NEAR(t.height(), 56, 1e-9);

  // The fallback disc grows downward from a fixed top edge.
  QRectF d = Splash::disc_rect(0.25);
  EXPECT_NEAR(d.left(), 122.6, 1e-9);
  EXPECT_NEAR(d.right(), 237.4, 1e-9);
  EXPECT_NEAR(d.top(), 62.0, 1e-9);
  EXPECT_NEAR(d.bottom(), 176.8, 1e-9);
  EXPECT_NEAR(Splash::disc_rect(0.75).top(), 62.0, 1e-9);

  // The track runs from 90 to 270 and the segment is 68.4 wide. It starts just outside the left
  // end and its left edge moves 316.8 per cycle: 21.6 + 0.5 * 316.8 = 180.
  QRectF seg0 = Splash::segment_rect(0.0);
  EXPECT_NEAR(seg0.left(), 21.6, 1e-9);
  EXPECT_NEAR(seg0.right(), 90.0, 1e-9);
  QRectF seg5 = Splash::segment_rect(0.5);
  EXPECT_NEAR(seg5.left(), 180.0, 1e-9);
  EXPECT_NEAR(seg5.right(), 248.4, 1e-9);
  // Visible only while it starts left of the track's right end.
  EXPECT_LT(Splash::segment_rect(0.78).left(), 270.0);
  // The left edge passes 270 at a phase of about 0.784, so the bar stays empty from there until
  // the phase wraps.
  EXPECT_GT(Splash::segment_rect(0.79).left(), 270.0);
}

TEST(Splash, PaintsCardLogoAndBar) {
  QTemporaryDir dir;
  Splash s(write_logo(dir, 200, 100), "Orvu", "1.2.1");
  ASSERT_TRUE(s.has_logo());
  s.anim_timer()->stop();
  QImage img = render(s);

  EXPECT_EQ(qAlpha(px(img, 3, 3)), 0);          // margin stays transparent
  EXPECT_EQ(qAlpha(px(img, 356, 180)), 0);
  EXPECT_EQ(px(img, 40, 180), rgb("#FBFAF8"));  // card face
  // The card face has a red value of 0xFB, so anything below 0xF4 shows that the border darkened
  // this row.
  EXPECT_LT(qRed(px(img, 180, 8)), 0xF4);       // card border blended into the top edge
  EXPECT_EQ(qAlpha(px(img, 180, 6)), 0);

  // The 200 x 100 logo is drawn as 112 x 56 at (124, 90).
  EXPECT_EQ(px(img, 180, 118), rgb("#FF0000"));
  // This sample and the next lie just inside opposite corners of the logo; the three after them
  // lie just outside its top, left and bottom edges.
  EXPECT_EQ(px(img, 126, 92), rgb("#FF0000"));
  EXPECT_EQ(px(img, 233, 143), rgb("#FF0000"));
  EXPECT_EQ(px(img, 180, 86), rgb("#FBFAF8"));
  EXPECT_EQ(px(img, 121, 118), rgb("#FBFAF8"));
  EXPECT_EQ(px(img, 180, 149), rgb("#FBFAF8"));

  // Phase 0: the segment lies left of the track and is clipped away.
  EXPECT_EQ(px(img, 100, 209), rgb("#ECE8E0"));
  EXPECT_EQ(px(img, 60, 209), rgb("#FBFAF8"));
  // Phase 0.5: the segment covers 180 .. 248.4.
  s._set_phase(0.5);
  img = render(s);
  EXPECT_EQ(px(img, 200, 209), rgb("#E8612F"));
  EXPECT_EQ(px(img, 170, 209), rgb("#ECE8E0"));
  EXPECT_EQ(px(img, 260, 209), rgb("#ECE8E0"));
  // Phase 0.1: the part left of the track is clipped, the rest drawn.
  s._set_phase(0.1);
  // The segment now spans 53.28 to 121.68, so x = 80 is inside it but left of the track, while x =
  // 100 is inside both.
  img = render(s);
  EXPECT_EQ(px(img, 80, 209), rgb("#FBFAF8"));
  EXPECT_EQ(px(img, 100, 209), rgb("#E8612F"));

  // Title in ink, status and version in grey.
  EXPECT_GT(count_near(img, QRect(16, 236, 328, 34), QColor("#2F3540")), 20);
  // Glyph shapes vary with the installed font, so text is checked by a minimum pixel count in its
  // row instead of by exact positions.
  EXPECT_GT(count_near(img, QRect(16, 294, 328, 22), QColor("#9A968C")), 10);
  EXPECT_GT(count_near(img, QRect(16, 318, 328, 20), QColor("#9A968C")), 5);
}

TEST(Splash, FallbackDiscWithTheTitlesFirstLetter) {
  Splash s("/nonexistent/logo.png", "Demo", "");
  s.anim_timer()->stop();
  s._set_phase(0.25);
  QImage img = render(s);
  EXPECT_EQ(px(img, 126, 118), rgb("#F3F0EA"));  // inside near the left edge (122.6)
  EXPECT_EQ(px(img, 119, 118), rgb("#FBFAF8"));
  EXPECT_EQ(px(img, 180, 64), rgb("#F3F0EA"));   // just below the fixed top edge
  EXPECT_EQ(px(img, 180, 59), rgb("#FBFAF8"));
  // At phase 0 the disc would end at 62 + 112 = 174, so this row is filled only because the disc
  // has grown.
  EXPECT_EQ(px(img, 180, 174), rgb("#F3F0EA"));  // grown down to 176.8
  EXPECT_GT(count_dark(img, QRect(165, 100, 30, 36)), 10);  // the D

  // An empty version shows the letter v alone: little ink in the version row.
  int v_ink = count_near(img, QRect(16, 318, 328, 20), QColor("#9A968C"));
  EXPECT_GT(v_ink, 0);
  Splash longer("/nonexistent/logo.png", "Demo", "12.34.56");
  longer.anim_timer()->stop();
  // The lone v serves as the baseline, which keeps the comparison independent of the font.
  EXPECT_GT(count_near(render(longer), QRect(16, 318, 328, 20), QColor("#9A968C")), 2 * v_ink);

  Splash untitled("/nonexistent/logo.png", "", "1");
  untitled.anim_timer()->stop();
  untitled._set_phase(0.25);
  // The rectangle lies wholly inside the disc, whose fill is too light to count, so any dark pixel
  // would be a letter.
  EXPECT_EQ(count_dark(render(untitled), QRect(140, 90, 80, 60)), 0);
}

namespace {
// Counts repaint activity without consuming it: returning false lets the splash still handle each
// event. One repaint can count twice, as a request and as a paint, so the tests only compare with
// zero.
struct UpdateCounter : QObject {
  int requests = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint) ++requests;
    return false;
  }
};
}  // namespace

TEST(Splash, StatusRepaintsOnlyOnChangeAndProgressAlwaysProcessesEvents) {
  Splash s("", "Orvu", "1");
  s.anim_timer()->stop();
  s.show();
  // Events caused by showing the window are flushed before the counter is installed, or they would
  // be counted as status repaints.
  QApplication::processEvents();
  UpdateCounter counter;
  s.installEventFilter(&counter);

  s.set_status(QStringLiteral("正在启动…"));
  QApplication::processEvents();
  EXPECT_EQ(counter.requests, 0);

  bool ran = false;
  // A zero timer fires only when events are processed, so ran turns true only if progress() does
  // that itself, even for an unchanged text.
  QTimer::singleShot(0, [&] { ran = true; });
  s.progress(QStringLiteral("正在启动…"));
  EXPECT_TRUE(ran);
  EXPECT_EQ(counter.requests, 0);

  s.progress(QStringLiteral("组装界面…"));
  EXPECT_EQ(s.status(), QStringLiteral("组装界面…"));
  // No processEvents call comes in between, so the repaint must have happened inside progress().
  EXPECT_GT(counter.requests, 0);
  s.removeEventFilter(&counter);
}

TEST(Splash, CentresOnThePrimaryScreen) {
  Splash s("", "Orvu", "1");
  s.show();
  QRect g = QApplication::primaryScreen()->availableGeometry();
  // Half of the 360 pixel side is 180. QRect::center() rounds down: for a width of 800 starting at
  // 0 it gives 399, so x is 219.
  EXPECT_EQ(s.pos(), QPoint(g.center().x() - 180, g.center().y() - 180));
}

TEST(Splash, FadeClosesOnTheThirteenthStepAndIgnoresRepeats) {
  Splash s("", "Orvu", "1");
  s.show();
  s.fade_out();
  QTimer* fade = s.fade_timer();
  ASSERT_TRUE(fade);
  EXPECT_TRUE(fade->isActive());
  EXPECT_EQ(fade->interval(), 16);
  EXPECT_FALSE(s.anim_timer()->isActive());
  fade->stop();  // steps are driven by hand below

  s.fade_out();
  EXPECT_EQ(s.fade_timer(), fade);
  // One animation timer and one fade timer: the second fade_out() must not add another.
  EXPECT_EQ(s.findChildren<QTimer*>().size(), 2);
  EXPECT_FALSE(fade->isActive());  // not restarted

  double phase = s.phase();
  int steps = 0;
  // The limit of 50 ends the loop if the window never closes.
  while (s.isVisible() && steps < 50) {
    QMetaObject::invokeMethod(&s, "_fade_step");
    ++steps;
    // Opacity stays above zero even after the closing step, so the window ends by being closed,
    // not by fading to nothing. Thirteen steps at 16 ms take about 208 ms.
    EXPECT_GT(s.windowOpacity(), 0.0);
  }
  EXPECT_EQ(steps, 13);
  EXPECT_FALSE(s.isVisible());
  // The fade leaves the phase alone, so the picture stands still while it disappears.
  EXPECT_EQ(s.phase(), phase);
}
