/*
 * Drives the start-up steps one after another: the guarded online boot, the application font, the
 * style sheet, Qt's translations, the name and icon, and finally the two windows that come up
 * together. Looks are checked on rendered images and resolved palettes, so an expected colour has
 * to match both the style sheet and the spot where it is sampled. The tests share one
 * QApplication, one environment and one set of program paths. Those that replace the sheet, the
 * font, the icon or LOCALAPPDATA save the old value first and put it back as their last step.
 */
#include "splash/startup.h"

#include "build_config.h"

#include "appinfo/appinfo.h"
#include "cloud/cloud.h"
#include "heartbeat/heartbeat.h"
#include "mainwin/main_window.h"
#include "splash/splash.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTranslator>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

// The style sheet's pictures, as the start-up registers them.
static void init_look() { Q_INIT_RESOURCE(look); }

using namespace orvu::splash;

// Covers the three ways a boot hook can end: it returns, it throws a std::exception, or it throws
// something else. In each case _boot_cloud itself returns normally, so a failing hook cannot stop
// the start-up; the only trace is the line on stdout.
TEST(Startup, BootFailureIsOnePrintedLine) {
  QWidget win;
  QWidget* seen = nullptr;
  testing::internal::CaptureStdout();
  _boot_cloud(&win, [&](QWidget* w) { seen = w; });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(seen, &win);

  testing::internal::CaptureStdout();
  _boot_cloud(&win, [](QWidget*) { throw std::runtime_error("网络不可用"); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[cloud] 启动引导失败：网络不可用\n");

  testing::internal::CaptureStdout();
  // An int has no what() text, so only the start of the line is fixed: rfind with position 0 gives
  // 0 exactly when the output begins with the prefix.
  _boot_cloud(&win, [](QWidget*) { throw 42; });
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("[cloud] 启动引导失败：", 0), 0u);

  // The real hook starts the heartbeat and schedules the silent check, and
  // reports nothing; its requests meet a closed loopback port, its settings a
  // folder of the test's own.
  QTemporaryDir config;
  // The folder and the address are in place before the hook-less _boot_cloud calls below, because
  // those run the real hook, which would otherwise work with the user's settings and the real
  // service.
  qunsetenv("APPDATA");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  orvu::cloud::_forget_store();
  orvu::cloud::_set_api_base("https://127.0.0.1:9/api");
  testing::internal::CaptureStdout();
  _boot_cloud(&win);
  // A null window is accepted as well and prints nothing.
  _boot_cloud(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(orvu::heartbeat::HeartbeatService::instance().install_id().size(), 32u);
  // The service is one instance for the whole process, so it is stopped here and does not go on
  // beating during later tests.
  orvu::heartbeat::HeartbeatService::instance().stop();
}

// QFont only repeats the family that was asked for, while QFontInfo names the font Qt really
// found. Both are checked: the request stays YaHei, and the substitution list has to lead to a
// font with Chinese glyphs. The test therefore needs one of the families named at its end on the
// machine.
TEST(Startup, FontIsYaHeiNinePointRenderedWithAnInstalledCjkFont) {
  QFont f = app_font();
  EXPECT_EQ(f.family(), QStringLiteral("Microsoft YaHei UI"));
  EXPECT_EQ(f.pointSize(), 9);
  EXPECT_EQ(f.weight(), QFont::Normal);
  EXPECT_FALSE(f.italic());
  EXPECT_TRUE(QFont::substitutes("Microsoft YaHei UI").contains("noto sans cjk sc", Qt::CaseInsensitive));
  QString real = QFontInfo(f).family();
  EXPECT_TRUE(real.contains("CJK") || real.contains("WenQuanYi") || real.contains("Han Sans")) << real.toStdString();
}

namespace {

// Fails the test when Qt cannot parse a style sheet.
struct ParseWarnings {
  // Static because a Qt message handler is a plain function pointer and can carry no object; a
  // test has to reset it before use.
  static inline int count = 0;
  // Nothing is passed on to the previous handler, so other Qt messages are swallowed while this
  // one is installed.
  static void handler(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (msg.contains("Could not parse")) ++count;
  }
};

// A style sheet reaches a widget's palette when the widget is polished, which normally happens on
// first show. These widgets are not shown, so without ensurePolished the palette could still hold
// the default colours.
QColor text_colour(QWidget* w) {
  w->ensurePolished();
  return w->palette().color(w->foregroundRole());
}

}  // namespace

TEST(Startup, StyleSheetParsesAndStatusBarLabelsTakeTheirOwnColour) {
  // Counts opening braces as a measure of the number of rules; adding or removing a rule in the
  // sheet means changing this number too.
  EXPECT_EQ(QString::fromUtf8(APP_QSS).count('{'), 31);
  ParseWarnings::count = 0;
  // Installed before the sheet is set, so that a warning from any moment of parsing or polishing
  // is counted.
  QtMessageHandler old = qInstallMessageHandler(&ParseWarnings::handler);

  QMainWindow mw;
  mw.setStyleSheet(QString::fromUtf8(APP_QSS));
  auto* status_label = new QLabel("第 1 层");
  mw.statusBar()->addWidget(status_label);
  auto* plain = new QLabel("标签");
  mw.setCentralWidget(plain);
  mw.resize(400, 300);
  mw.ensurePolished();
  // Both widgets are plain QLabels. Their colours differ only because one sits inside the status
  // bar, so this pair checks that the sheet's rule for labels in the bar wins there and does not
  // leak to other labels.
  EXPECT_EQ(text_colour(status_label), QColor("#6a6a64"));
  EXPECT_EQ(text_colour(plain), QColor("#2a2a28"));
  EXPECT_EQ(text_colour(mw.statusBar()), QColor("#4b4b46"));

  QImage img(mw.size(), QImage::Format_ARGB32);
  mw.render(&img);
  EXPECT_EQ(img.pixelColor(200, 100), QColor("#f2f1ee"));  // window background behind the label
  qInstallMessageHandler(old);
  EXPECT_EQ(ParseWarnings::count, 0);
}

TEST(Startup, CheckedButtonKeepsSelectionFillAndAccentBorder) {
  QWidget host;
  host.setStyleSheet(QString::fromUtf8(APP_QSS));
  auto* b = new QPushButton("墙", &host);
  // Has to come before setChecked, which a button that is not checkable ignores.
  b->setCheckable(true);
  b->setChecked(true);
  b->resize(80, 30);
  host.resize(100, 50);
  QImage img(b->size(), QImage::Format_ARGB32);
  // A new QImage has undefined contents; clearing it keeps a pixel the button did not paint from
  // matching by chance.
  img.fill(Qt::transparent);
  b->render(&img);
  // The button is 80 x 30 px: (8, 15) is fill at half height, left of the centred text, while (40,
  // 0) and (40, 29) lie in the middle of the top and bottom border rows.
  EXPECT_EQ(img.pixelColor(8, 15), QColor("#fbe3d7"));
  EXPECT_EQ(img.pixelColor(40, 0), QColor("#e8612f"));
  EXPECT_EQ(img.pixelColor(40, 29), QColor("#e8612f"));

  b->setChecked(false);
  img.fill(Qt::transparent);
  b->render(&img);
  EXPECT_EQ(img.pixelColor(8, 15), QColor("#ffffff"));
  EXPECT_EQ(img.pixelColor(40, 0), QColor("#c9c5bc"));
}

namespace {

// Weighted brightness from 0 to 255; the weights add up to 1000. The text grey #2a2a28 gives
// (42*299 + 42*587 + 40*114) / 1000 = 41 and a fill of #fbe3d7 gives 232, a difference of 191, far
// above the limit of 60 used below.
int luma(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Pixels of `r` in `img` whose brightness differs from `bg` by more than 60.
int contrasting(const QImage& img, const QRect& r, QRgb bg) {
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
  // both loops.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (std::abs(luma(img.pixel(x, y)) - luma(bg)) > 60) ++n;
  return n;
}

}  // namespace

// An open drop-down list shows the text of its highlighted row on a
// selection fill, not as an empty white box.
TEST(Startup, ComboPopupShowsTheHighlightedRowsText) {
  const QString old_sheet = qApp->styleSheet();
  // Set on the application, not on the host, so that the popup, a window of its own, is styled the
  // way the running program styles it. The inner block destroys the widgets before the old sheet
  // returns.
  qApp->setStyleSheet(QString::fromUtf8(APP_QSS));
  {
    QWidget host;
    auto* combo = new QComboBox(&host);
    combo->addItems({QStringLiteral("客厅"), QStringLiteral("主卧"), QStringLiteral("厨房"), QStringLiteral("卫生间")});
    combo->setCurrentIndex(1);
    combo->setGeometry(10, 10, 200, 28);
    host.resize(240, 60);
    host.show();
    QApplication::processEvents();
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->currentIndex().row(), 1);

    QWidget* popup = view->window();
    const QImage img = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // visualRect answers in the viewport's coordinates, but the picture is of the whole popup, so
    // the corner is mapped over first. The intersection keeps pixel reads inside the image. Widget
    // coordinates are used directly as image pixels, which holds at a device pixel ratio of 1.
    auto row_rect = [&](int row) {
      const QRect r = view->visualRect(view->model()->index(row, 0));
      return QRect(view->viewport()->mapTo(popup, r.topLeft()), r.size()) & img.rect();
    };
    const QRect hi = row_rect(1);
    ASSERT_FALSE(hi.isEmpty());
    // The background is sampled 3 px from the row's right edge, where these short names do not
    // reach. Sampling it from the row itself keeps the text check independent of the exact fill
    // colour.
    const QRgb hi_bg = img.pixel(hi.right() - 3, hi.center().y());
    EXPECT_NE(QColor(hi_bg), QColor(Qt::white)) << "the highlighted row has a selection fill";
    EXPECT_GT(contrasting(img, hi, hi_bg), 20) << "the highlighted row's text shows";
    // An unselected row serves as the control: its text has to stand out from its own background
    // too.
    const QRect plain = row_rect(2);
    EXPECT_GT(contrasting(img, plain, img.pixel(plain.right() - 3, plain.center().y())), 20);
    combo->hidePopup();
  }
  qApp->setStyleSheet(old_sheet);
}

// Spin boxes of the style sheet show their step arrows, in the sheet's grey.
TEST(Startup, SpinBoxesShowTheirStepArrows) {
  // Registers the arrow pictures before the sheet that refers to them is applied. The macro sits
  // in a function at file scope because Q_INIT_RESOURCE cannot be used inside a namespace.
  init_look();
  const QString old_sheet = qApp->styleSheet();
  qApp->setStyleSheet(QString::fromUtf8(APP_QSS));
  {
    QSpinBox spin;
    spin.setRange(0, 10000);
    // Well inside the range, so both steps are possible; at either end of the range one arrow
    // would be disabled and could be painted differently.
    spin.setValue(3000);
    spin.resize(120, 28);
    spin.show();
    QApplication::processEvents();
    const QImage img = spin.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The arrows stand in the right-hand 18 px, the upper one over the lower one.
    auto grey = [&](int y0, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = img.width() - 18; x < img.width(); ++x) {
          const QColor c(img.pixel(x, y));
          // Adds 1 for each pixel within 24 of #6a6a64 in all three channels, so the softened
          // edges of an arrow count in part while white and the dark text colour do not.
          n += std::abs(c.red() - 0x6a) < 24 && std::abs(c.green() - 0x6a) < 24 && std::abs(c.blue() - 0x64) < 24;
        }
      return n;
    };
    // Splitting the strip at half height tells the arrows apart: one that is missing cannot be
    // made up for by the other.
    EXPECT_GT(grey(0, img.height() / 2), 8) << "up arrow";
    EXPECT_GT(grey(img.height() / 2, img.height()), 8) << "down arrow";
  }
  qApp->setStyleSheet(old_sheet);
}

// Qt's own dialogs and buttons speak the application's language.
TEST(Startup, QtDialogButtonsAreChinese) {
  QTranslator* tr = install_qt_translations(*qApp);
  ASSERT_NE(tr, nullptr) << "qtbase_zh_CN.qm missing: scripts/install-deps.sh installs it";
  {
    QMessageBox box(QMessageBox::Question, QStringLiteral("删除"), QStringLiteral("删除这面墙？"),
                    QMessageBox::Yes | QMessageBox::No);
    // Searched for, not compared whole, since the translated text may carry a mnemonic as the
    // English "&Yes" does.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是"))) << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")));
    QDialogButtonBox bb(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(bb.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(bb.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(bb.button(QDialogButtonBox::Close)->text(), QStringLiteral("关闭"));
  }
  // The returned translator is the caller's to remove and delete. It has to be gone before the
  // English check below, which would otherwise still find Chinese texts.
  QCoreApplication::removeTranslator(tr);
  delete tr;

  // Without the file nothing is installed and Qt's own texts stay.
  QTemporaryDir empty;
  EXPECT_EQ(install_qt_translations(*qApp, empty.path()), nullptr);
  QMessageBox box(QMessageBox::Question, QStringLiteral("删除"), QStringLiteral("删除这面墙？"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

TEST(Startup, IdentityAndIconOnlyWhenTheLogoLoads) {
  QTemporaryDir tmp;
  const char* old_local = std::getenv("LOCALAPPDATA");
  // Copied into a string because the setenv below may invalidate the pointer from getenv. Later
  // old_local only tells whether the variable was set at all, so that an unset variable is unset
  // again and not left empty.
  std::string saved = old_local ? old_local : "";
  ::setenv("LOCALAPPDATA", tmp.path().toUtf8().constData(), 1);
  auto* app = qApp;
  const QFont old_font = app->font();
  const QString old_sheet = app->styleSheet();

  orvu::appinfo::Environment env;
  env.cwd = tmp.path().toStdString();
  env.program_root = tmp.path().toStdString();  // no assets here
  orvu::appinfo::init_paths(env);
  // A recognisable icon is put in place first. Its cache key shows whether apply_identity_and_look
  // left the icon alone, which a comparison with an empty icon could not.
  QPixmap marker(4, 4);
  marker.fill(Qt::blue);
  app->setWindowIcon(QIcon(marker));
  const qint64 marker_key = app->windowIcon().cacheKey();
  apply_identity_and_look(*app);
  EXPECT_EQ(app->applicationName(), QStringLiteral("Orvu - 户型方案展示"));
  EXPECT_EQ(app->applicationVersion(), QStringLiteral("1.2.1"));
  EXPECT_EQ(app->organizationName(), QStringLiteral("Brellin"));
  EXPECT_EQ(app->organizationDomain(), QString::fromUtf8(orvu::appinfo::APP_SITE));
  EXPECT_EQ(app->font().family(), QStringLiteral("Microsoft YaHei UI"));
  EXPECT_EQ(app->styleSheet(), QString::fromUtf8(APP_QSS));
  EXPECT_EQ(app->windowIcon().cacheKey(), marker_key);  // a missing logo sets no icon

  // Second round with the source tree as the program root, where the logo exists: init_paths
  // replaces the earlier paths, and the same call now does change the icon.
  env.program_root = ORVU_SOURCE_ROOT;
  orvu::appinfo::init_paths(env);
  apply_identity_and_look(*app);
  EXPECT_NE(app->windowIcon().cacheKey(), marker_key);
  EXPECT_EQ(app->windowIcon().availableSizes().value(0), QSize(256, 256));

  app->setStyleSheet(old_sheet);
  app->setFont(old_font);
  app->setWindowIcon(QIcon());
  if (old_local) ::setenv("LOCALAPPDATA", saved.c_str(), 1);
  else ::unsetenv("LOCALAPPDATA");
  orvu::appinfo::_forget_paths();
}

TEST(Startup, FailingOnlineBootStillShowsTheWindowAndFadesTheCard) {
  // Folder values from a temporary user-data folder and the source tree's assets.
  QTemporaryDir tmp;
  const char* old_local = std::getenv("LOCALAPPDATA");
  std::string saved = old_local ? old_local : "";
  ::setenv("LOCALAPPDATA", tmp.path().toUtf8().constData(), 1);
  orvu::appinfo::Environment env;
  env.cwd = tmp.path().toStdString();
  env.program_root = ORVU_SOURCE_ROOT;
  orvu::appinfo::init_paths(env);

  QWidget* booted = nullptr;
  testing::internal::CaptureStdout();
  // The hook notes the window it was given and then fails. start_windows has to report the failure
  // in one line and still hand back both windows.
  StartedWindows w = start_windows([&](QWidget* win) {
    booted = win;
    throw std::runtime_error("无法连接");
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[cloud] 启动引导失败：无法连接\n");
  ASSERT_TRUE(w.win && w.splash);
  EXPECT_EQ(booted, w.win.get());
  EXPECT_TRUE(w.win->isVisible());
  EXPECT_EQ(w.splash->status(), QStringLiteral("组装界面…"));
  EXPECT_TRUE(w.splash->isVisible());
  // No events are processed after start_windows returns, so the fade is caught at its beginning:
  // its timer runs, the card is still visible, and the card's animation timer has already stopped.
  ASSERT_TRUE(w.splash->fade_timer());
  EXPECT_TRUE(w.splash->fade_timer()->isActive());
  EXPECT_FALSE(w.splash->anim_timer()->isActive());
  EXPECT_TRUE(w.splash->has_logo());

  if (old_local) ::setenv("LOCALAPPDATA", saved.c_str(), 1);
  else ::unsetenv("LOCALAPPDATA");
  orvu::appinfo::_forget_paths();
}
