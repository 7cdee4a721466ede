// The main window as a user meets it on a laptop: it fits a 1366 × 768 screen
// with every side tab in view, tool hints are plain text, the polygon tool's
// drop-down arrow is drawn like the other menu buttons', and library tiles
// keep long names apart.

#include "canvas/canvas.h"
#include "canvas/canvas_consts.h"
#include "data/model_library.h"
#include "mainwin/asset_pages.h"
#include "mainwin/main_window.h"
#include "mainwin/side_tabs.h"
#include "mw_test_util.h"
#include "splash/startup.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace MW = orvu::mainwin;
namespace C = orvu::canvas;
namespace D = orvu::data;

namespace {

// The application's look, as start-up sets it, for one test.
struct AppLook {
  QString old = qApp->styleSheet();
  AppLook() { qApp->setStyleSheet(QString::fromUtf8(orvu::splash::APP_QSS)); }
  ~AppLook() { qApp->setStyleSheet(old); }
};

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QToolButton* strip_button(QWidget* strip, const QString& text) {
  for (QToolButton* b : strip->findChildren<QToolButton*>()) {
    if (b->defaultAction() && b->defaultAction()->text() == text) return b;
    if (b->menu() && b->menu()->title() == text) return b;
  }
  return nullptr;
}

// Pixels of `img` in `r` that are near black (darker than any icon ink).
int near_black(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() > 128 && c.red() < 30 && c.green() < 30 && c.blue() < 30) ++n;
    }
  return n;
}

// Pixels of `img` in `r` that carry ink (neither the strip's background nor transparent).
int inked(const QImage& img, const QRect& r, const QColor& bg) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 90) ++n;
    }
  return n;
}

}  // namespace

class MwScreen : public MwTest {};

TEST_F(MwScreen, FitsALaptopScreenWithEveryTabInView) {
  AppLook look;
  MW::MainWindow win;
  win.show();
  settle();
  const int min_h = std::max(win.minimumSizeHint().height(), win.minimumSize().height());
  EXPECT_LE(min_h, 700);


  win.resize(1366, 768);
  settle();
  ASSERT_EQ(win.size(), QSize(1366, 768));
  const int status_top = win.statusBar()->mapTo(&win, QPoint()).y();
  const QList<MW::SideTabButton*> btns = win.left->findChildren<MW::SideTabButton*>();
  ASSERT_EQ(btns.size(), 7);
  for (MW::SideTabButton* b : btns) {
    const QString name = b->text();
    EXPECT_TRUE(b->isVisible()) << name.toStdString();
    // Nothing clips or covers the button, and it lies above the status bar.
    EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << name.toStdString();
    const QRect at(b->mapTo(&win, QPoint()), b->size());
    EXPECT_TRUE(win.rect().contains(at)) << name.toStdString();
    EXPECT_LE(at.bottom(), status_top) << name.toStdString();
  }
  // The labels' glyphs fit their pitch, so no label is cut by its button.
  for (MW::SideTabButton* b : btns) {
    QFont bold = b->font();
    bold.setWeight(QFont::DemiBold);
    EXPECT_LE(QFontMetrics(bold).tightBoundingRect(QStringLiteral("模")).height(), MW::SideTabs::CHAR_H - 2);
    EXPECT_LE(b->text().split('\n').size() * MW::SideTabs::CHAR_H, b->height()) << b->text().toStdString();
  }
}

TEST_F(MwScreen, ToolHintsArePlainText) {
  MW::MainWindow win;
  win.project.walls().push_back(orvu::test::make_wall(0, 0, 6000, 0, win.project.new_uid("w"), 200.0));
  const QRegularExpression markup(QStringLiteral(R"(\*\*|__|`|</?[A-Za-z][A-Za-z0-9]*[^>]*>)"));
  auto check = [&](const std::string& where) {
    const QString t = win.statusBar()->currentMessage();
    EXPECT_FALSE(t.isEmpty()) << where;
    EXPECT_FALSE(markup.match(t).hasMatch()) << where << ": " << t.toStdString();
  };
  for (std::string_view m : {C::SELECT, C::WALL, C::RECT, C::ARC, C::POLY, C::MEASURE, C::DIM, C::BG, C::TEXT}) {
    win._set_tool(m);
    check(std::string(m));
  }
  for (int n : {3, 4, 5, 6, 8, 12, 0}) {
    win._set_poly_shape(n);
    check("shape " + std::to_string(n));
  }
  // The polygon tool's hints while drawing: a centre on open ground, an edge on a wall.
  for (int n : {6, 0}) {
    win._set_poly_shape(n);
    win.canvas()._poly_press({3000, 5000});
    check("centre " + std::to_string(n));
    win._set_poly_shape(n);
    win.canvas()._poly_press({3000, 0});
    check("edge " + std::to_string(n));
  }
}

TEST_F(MwScreen, PolygonToolShowsItsArrowLikeTheMenuButtons) {
  AppLook look;
  MW::MainWindow win;
  win.resize(1366, 768);
  win.show();
  settle();
  QToolButton* poly = strip_button(win._menu_bar, QStringLiteral("多边形/圆"));
  QToolButton* help = strip_button(win._menu_bar_r, QStringLiteral("帮助"));
  ASSERT_TRUE(poly && help);
  // The shapes hang on the button's action (press and hold opens them).
  ASSERT_TRUE(poly->menu() || (poly->defaultAction() && poly->defaultAction()->menu()));

  for (int n : {6, 0}) {
    win._set_poly_shape(n);
    win._set_tool(C::SELECT);
    settle();
    const QImage img = poly->grab().toImage();
    const QImage ref = help->grab().toImage();
    const QColor bg = img.pixelColor(1, 1);
    EXPECT_LE(near_black(img, img.rect()), 4) << "shape " << n;
    EXPECT_LE(near_black(ref, ref.rect()), 4);
    // The arrow sits where the help menu's does: the icon's bottom-right corner.
    const QRect icon((poly->width() - 20) / 2, (poly->height() - 20) / 2, 20, 20);
    const QRect corner = QRect(icon.right() - 3, icon.bottom() - 3, 4, 4);
    EXPECT_GT(inked(img, corner, bg), 3) << "shape " << n;
    EXPECT_GT(inked(ref, corner, bg), 3);
    // Outside that corner the icon's ink is the shape's, no block beside it.
    const QRect right_band(icon.right() + 1, 0, poly->width() - icon.right() - 1, poly->height());
    EXPECT_EQ(inked(img, right_band, bg), inked(ref, right_band, bg)) << "shape " << n;
  }
}

TEST_F(MwScreen, LongLibraryNamesStayApartWithTheFullNameAsTooltip) {
  MW::MainWindow win;
  D::withdraw_builtin_models();
  const QStringList names = {QStringLiteral("L型转角沙发"), QStringLiteral("L型转角沙发·原木奶油"),
                             QStringLiteral("L型转角沙发·现代炭灰"), QStringLiteral("L型转角沙发·轻奢奶白")};
  for (int i = 0; i < names.size(); ++i) {
    orvu::Value m = orvu::Value::object();
    m["name"] = names[i].toStdString();
    m["cat"] = "家居模型";
    m["w"] = 2800.0;
    m["d"] = 1800.0;
    m["h"] = 800.0;
    m["kind"] = "model";
    m["path"] = "/lib/sofa" + std::to_string(i) + ".glb";
    m["builtin"] = true;
    D::_store_model("gen_sofa_corner_" + std::to_string(i), m);
  }
  win.panel_model->refresh();
  ASSERT_EQ(win.panel_model->_items.size(), 4u);
  QStringList shown;
  for (int i = 0; i < 4; ++i) {
    QToolButton* t = win.panel_model->_items[static_cast<std::size_t>(i)].btn;
    shown << t->text();
    EXPECT_EQ(t->toolTip().section('\n', 0, 0), names[i]);
    EXPECT_LE(t->fontMetrics().horizontalAdvance(t->text()), MW::_AssetPage::BTN_W - MW::_AssetPage::TILE_TEXT_PAD)
        << t->text().toStdString();
  }
  EXPECT_EQ(shown[0], names[0]);  // a name that fits is shown whole
  for (int i = 1; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(shown[i], shown[j]) << shown[i].toStdString();
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(shown[i].startsWith('L')) << shown[i].toStdString();
}
