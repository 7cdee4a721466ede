/*
 * Checks the printing of plan sheets and 3D pictures, from pixel conversion and page fitting up to
 * the preview dialogs. The early tests call free functions on small images whose result can be
 * worked out by hand. The later ones drive real dialogs through their combo boxes, printer and
 * wheel events, then read back their fields and the preview's zoom. The zoom tests show the dialog
 * and process events first, because the viewport, scroll bars and fitted factor they measure
 * depend on a finished layout.
 */
#include "mainwin/mw_consts.h"
#include "mainwin/print_preview.h"
#include "prompts/prompts.h"
#include "render/openings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

namespace {

// A new QImage holds undefined pixels, so the fill gives the tests a known start.
QImage filled(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// A wheel turn of `dx`, `dy` eighths of a degree at `pos`, sent to `target`.
void wheel(QWidget* target, QPoint pos, int dx, int dy) {
  // The pixel delta stays empty, which leaves the receiver only the angle: 120 eighths are 15
  // degrees, one notch of a common wheel.
  QWheelEvent ev(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(dx, dy), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &ev);
}

// Sends the double click alone, without a press or release before it, 10 px in from the widget's
// corner.
void dbl_click(QWidget* target, Qt::MouseButton b) {
  QMouseEvent ev(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), b, b,
                 Qt::NoModifier);
  QApplication::sendEvent(target, &ev);
}

}  // namespace

TEST(DlgPrint, GreyAndBlackAndWhiteImages) {
  QImage img(2, 1, QImage::Format_ARGB32);
  img.setPixelColor(0, 0, QColor(128, 128, 128));
  img.setPixelColor(1, 0, QColor(200, 200, 200));
  // The two greys bracket the cut: 128 must fall on the black side and 200 on the white side.
  const QImage mono = MW::_image_gray(img, true);
  EXPECT_EQ(mono.format(), QImage::Format_Mono);
  EXPECT_EQ(qGray(mono.pixel(0, 0)), 0);    // mid-grey prints black
  EXPECT_EQ(qGray(mono.pixel(1, 0)), 255);  // light grey prints white
  const QImage grey = MW::_image_gray(img, false);
  EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(img.pixelColor(0, 0), QColor(128, 128, 128));  // the source is untouched
  EXPECT_TRUE(MW::_image_gray(QImage(), true).isNull());
}

TEST(DlgPrint, BlackAndWhiteKeepsEveryDrawnLineBlackAndOnlyFillsTurnWhite) {
  // A 900 mm door as a 2400 px sheet of a 1:100 plan paints it (hinge at (30, 30)
  // px), beside a light 40 x 40 px fill.
  const double k = 2400 / 420.0 / 100.0, r = 900 * k;
  // k is about 0.057 px per mm, so the 900 mm radius becomes r = 51.4 px. The arc ends near 30 +
  // 51.4 = 81, clear of the fill that begins at 90.
  QImage img = filled(140, 140, Qt::white);
  {
    QPainter p(&img);
    // Antialiasing turns the edges of thin strokes grey, and those pixels are the ones a
    // conversion to two colours could drop.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(90, 90, 40, 40), QColor(200, 200, 200));
    p.translate(30, 30);
    p.scale(k, k);
    orvu::render::_draw_door_leaf(p, {0.0, 0.0}, 0.0, 1.0, 900.0, 90.0);
  }
  const QImage mono = MW::_image_gray(img, true);
  // The bounds test comes first, so neighbours outside the image count as not black and never
  // reach pixel() or an index into `seen`.
  auto black = [&](int x, int y) { return mono.rect().contains(x, y) && qGray(mono.pixel(x, y)) == 0; };
  EXPECT_FALSE(black(110, 110));  // the light fill prints white
  // Every point of the swing arc lies on black, and the arc, the leaf and
  // the hinge are one black line: a walk over black pixels from the arc's
  // start reaches every one of them.
  std::vector<QPoint> arc;
  // One degree on this radius is about 0.9 px, so neighbouring samples leave no whole pixel
  // unchecked between them.
  for (int deg = 0; deg <= 90; ++deg) {
    const double a = deg * std::numbers::pi / 180.0;
    arc.emplace_back(int(std::lround(30 + r * std::cos(a))), int(std::lround(30 + r * std::sin(a))));
  }
  // Looks one pixel around the point to absorb rounding. (-1, -1) can mean "none" because black()
  // is false outside the image.
  auto black_near = [&](QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (black(p.x() + dx, p.y() + dy)) return QPoint(p.x() + dx, p.y() + dy);
    return QPoint(-1, -1);
  };
  for (const QPoint& p : arc) EXPECT_NE(black_near(p), QPoint(-1, -1)) << p.x() << "," << p.y();
  std::vector<char> seen(size_t(mono.width() * mono.height()), 0);
  std::vector<QPoint> todo{black_near(arc.front())};
  // Must stop here on failure: the next line would turn (-1, -1) into an index far outside `seen`.
  ASSERT_NE(todo.back(), QPoint(-1, -1));
  seen[size_t(todo.back().y() * mono.width() + todo.back().x())] = 1;
  // Flood fill over all eight neighbours. A pixel is marked when it is pushed, not when popped, so
  // it enters the list once and the loop ends.
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (black(p.x() + dx, p.y() + dy) && !seen[size_t((p.y() + dy) * mono.width() + p.x() + dx)]) {
          seen[size_t((p.y() + dy) * mono.width() + p.x() + dx)] = 1;
          todo.emplace_back(p.x() + dx, p.y() + dy);
        }
  }
  auto reached = [&](QPoint p) {
    const QPoint b = black_near(p);
    return b != QPoint(-1, -1) && seen[size_t(b.y() * mono.width() + b.x())];
  };
  for (const QPoint& p : arc) EXPECT_TRUE(reached(p)) << p.x() << "," << p.y();
  EXPECT_TRUE(reached(QPoint(30, 30)));                        // the hinge
  // The open leaf runs straight down from the hinge, so its middle is at y = 30 + 25.7, rounded to
  // 56.
  EXPECT_TRUE(reached(QPoint(30, int(std::lround(30 + r / 2)))));  // half way along the leaf
}

TEST(DlgPrint, ImageFillsThePrintableAreaOnOneAxisCentred) {
  // The width limits: 3000 / 2400 = 1.25, the height becomes 1200 x 1.25 = 1500, and (3000 - 1500)
  // / 2 = 750 is left above.
  EXPECT_EQ(MW::_fit_rect(QRectF(0, 0, 3000, 3000), 2400, 1200), QRectF(0, 750, 3000, 1500));
  // Here the height limits: the square is 50 wide, and x = 10 + (100 - 50) / 2 = 35.
  EXPECT_EQ(MW::_fit_rect(QRectF(10, 0, 100, 50), 0, 0), QRectF(35, 0, 50, 50));  // empty counts as 1 x 1

  QImage page(300, 300, QImage::Format_ARGB32);
  page.fill(Qt::white);
  ASSERT_TRUE(MW::_paint_image_fit(page, filled(240, 120, Qt::red)));
  // The scale is 300 / 240 = 1.25, so the red band is 150 px high and covers y from 75 to 225. The
  // samples at y = 70 and y = 76 sit on either side of its upper edge.
  EXPECT_EQ(page.pixelColor(150, 150), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(150, 70), QColor(Qt::white));  // above the centred band
  EXPECT_EQ(page.pixelColor(2, 76), QColor(Qt::red));      // full width
}

TEST(DlgPrint, PrintsToAPdfFileAndReportsAPrinterThatWillNotStart) {
  QTemporaryDir tmp;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(tmp.filePath("a.pdf"));
  EXPECT_TRUE(MW::_paint_image_fit(pdf, filled(40, 30, Qt::blue), 5.0));
  EXPECT_GT(QFileInfo(tmp.filePath("a.pdf")).size(), 0);

  // While `scope` lives, the dialog's prompts are recorded in `sp`, so a warning can be checked
  // without a window waiting for a click.
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope(sp);
  MW::_ViewPrintPreview dlg(nullptr, filled(40, 30, Qt::blue));
  dlg.printer->setOutputFormat(QPrinter::PdfFormat);
  dlg.printer->setOutputFileName(tmp.filePath("b.pdf"));
  dlg._do_print();
  EXPECT_GT(QFileInfo(tmp.filePath("b.pdf")).size(), 0);
  EXPECT_TRUE(sp.asked().empty());

  // The folder does not exist, so printing cannot begin. The dialog has to turn that into one
  // warning.
  dlg.printer->setOutputFileName(tmp.filePath("no/such/dir/c.pdf"));
  dlg._do_print();
  ASSERT_EQ(sp.asked().size(), 1u);
  EXPECT_EQ(sp.asked()[0].what, "warn");
  EXPECT_EQ(sp.asked()[0].title, "打印失败");
}

TEST(DlgPrint, ConfigurationsOfThePlanAndThe3DDialogs) {
  const QImage sheet = filled(40, 30, Qt::red);
  MW::_PlanPrintPreview plan(nullptr, sheet);
  EXPECT_EQ(plan.windowTitle(), "打印平面图");
  EXPECT_EQ(plan.cb_paper->currentText(), "A3 横向");
  ASSERT_EQ(plan.cb_color->count(), 3);
  EXPECT_EQ(plan.cb_color->itemText(2), "黑白");
  EXPECT_EQ(plan._mode, "color");
  EXPECT_EQ(plan.printer->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(plan.printer->pageLayout().pageSize().id(), QPageSize::A3);

  MW::_ViewPrintPreview view(nullptr, sheet);
  EXPECT_EQ(view.windowTitle(), "打印 3D 效果图");
  EXPECT_EQ(view.cb_color->count(), 2);
  EXPECT_EQ(view.cb_paper->currentText(), "A4 横向");
  EXPECT_EQ(view.printer->docName(), "3D 效果图");
  view.cb_color->setCurrentIndex(1);
  EXPECT_EQ(view._mode, "gray");
  EXPECT_TRUE(view._image_for_mode("gray").isGrayscale());

  const std::vector<std::pair<QString, QString>> colors{{"彩色", "color"}};
  // Indexes -1 and 99 must still select a paper; 99 ends on the same entry as 7.
  for (const auto& [index, label] : std::vector<std::pair<int, QString>>{{-1, "A3 横向"}, {7, "Letter 横向"},
                                                                         {99, "Letter 横向"}, {2, "A4 横向"}}) {
    MW::_PrintPreviewDialog base(nullptr, "t", colors, index);
    EXPECT_EQ(base.cb_paper->currentText(), label) << index;
    EXPECT_TRUE(base._image_for_mode("color").isNull());  // the base has no image: a blank page
  }
}

TEST(DlgPrint, BlackAndWhiteSheetIsRenderedOnceAndOnlyWhenNeeded) {
  const QImage sheet = filled(40, 30, QColor(200, 40, 40));
  int calls = 0;
  // The callback supplies a separate black and white sheet, and the counter shows when the dialog
  // asks for it.
  MW::_PlanPrintPreview dlg(nullptr, sheet, [&] {
    ++calls;
    return filled(40, 30, Qt::white);
  });
  dlg.cb_color->setCurrentIndex(1);  // grey
  dlg.cb_color->setCurrentIndex(0);  // colour
  EXPECT_EQ(calls, 0);
  // Two visits to black and white and a change of paper share one call, so the sheet is kept after
  // the first.
  dlg.cb_color->setCurrentIndex(2);
  dlg.cb_color->setCurrentIndex(0);
  dlg.cb_color->setCurrentIndex(2);
  dlg.cb_paper->setCurrentIndex(3);
  EXPECT_EQ(calls, 1);
  // The colour sheet has a grey value of 95 and would print black, so 255 can only come from the
  // callback's white sheet.
  EXPECT_EQ(qGray(dlg._image_for_mode("mono").pixel(0, 0)), 255);  // the white sheet, not the red one

  // A callback that fails, or gives no picture, leaves the colour sheet to the conversion; not asked again.
  for (bool raise : {true, false}) {
    int tries = 0;
    // The return type is spelled out so that `return {}` can give a null image beside the throwing
    // branch.
    MW::_PlanPrintPreview bad(nullptr, sheet, [&]() -> QImage {
      ++tries;
      if (raise) throw std::runtime_error("画不出来");
      return {};
    });
    EXPECT_EQ(bad._mono_image(), sheet);
    EXPECT_EQ(qGray(bad._image_for_mode("mono").pixel(0, 0)), 0);  // red x 181/255 is dark
    // The sheet is wanted three times in this loop, yet `tries` stays 1: a failure is remembered
    // just like a success.
    EXPECT_EQ(bad._mono_image(), sheet);
    EXPECT_EQ(tries, 1);
  }
  MW::_PlanPrintPreview none(nullptr, sheet);
  EXPECT_EQ(none._mono_image(), sheet);
}

TEST(DlgPrint, SwitchingPrinterReappliesThePaper) {
  MW::_ViewPrintPreview dlg(nullptr, filled(40, 30, Qt::red));
  // Turned by hand behind the dialog's back, so landscape can return only if _on_printer() applies
  // the chosen paper again.
  dlg.printer->setPageOrientation(QPageLayout::Portrait);
  dlg._on_printer(QString());
  EXPECT_EQ(dlg.printer->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(dlg.printer->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST(DlgPrint, WheelZoomClampsSurvivesRegenerationAndDoubleClickFits) {
  MW::_ViewPrintPreview dlg(nullptr, filled(400, 300, Qt::red));
  dlg.show();
  QApplication::processEvents();
  ASSERT_TRUE(dlg._view);
  QWidget* vp = dlg._view->viewport();
  const QPoint mid = vp->rect().center();

  const double start = dlg.preview->zoomFactor();
  wheel(vp, mid, 0, 0);  // swallowed, nothing changes
  EXPECT_FALSE(dlg._zoom);
  EXPECT_DOUBLE_EQ(dlg.preview->zoomFactor(), start);
  wheel(vp, mid, 120, 0);  // a purely horizontal turn zooms too
  ASSERT_TRUE(dlg._zoom);
  EXPECT_NEAR(*dlg._zoom, start * 1.15, 1e-9);

  // Sets the factor past the dialog. One more notch would give 9.0 x 1.15 = 10.35, which must end
  // at _ZOOM_MAX.
  dlg.preview->setZoomFactor(9.0);
  wheel(vp, mid, 0, 120);
  EXPECT_DOUBLE_EQ(dlg.preview->zoomFactor(), MW::_ZOOM_MAX);
  const int h = dlg._view->horizontalScrollBar()->value(), v = dlg._view->verticalScrollBar()->value();
  wheel(vp, mid, 0, 120);  // at the clamp: nothing moves
  EXPECT_EQ(dlg._view->horizontalScrollBar()->value(), h);
  EXPECT_EQ(dlg._view->verticalScrollBar()->value(), v);

  // A new paper regenerates the preview, so the factor held in `_zoom` has to outlast that.
  dlg.cb_paper->setCurrentIndex(3);  // the custom factor survives a new page
  EXPECT_DOUBLE_EQ(dlg.preview->zoomFactor(), MW::_ZOOM_MAX);
  EXPECT_EQ(dlg.preview->zoomMode(), QPrintPreviewWidget::CustomZoom);

  dbl_click(vp, Qt::RightButton);  // not a reset
  EXPECT_TRUE(dlg._zoom);
  // Clearing `_zoom` belongs to the reset; a factor left there would count as a custom zoom at the
  // next regeneration.
  dbl_click(vp, Qt::LeftButton);
  EXPECT_FALSE(dlg._zoom);
  EXPECT_EQ(dlg.preview->zoomMode(), QPrintPreviewWidget::FitInView);

  dlg.preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
  dlg.preview->setZoomFactor(MW::_ZOOM_MIN);
  wheel(vp, mid, 0, -120);
  EXPECT_DOUBLE_EQ(dlg.preview->zoomFactor(), MW::_ZOOM_MIN);
}

TEST(DlgPrint, WheelZoomKeepsThePagePointUnderTheCursor) {
  MW::_PlanPrintPreview dlg(nullptr, filled(400, 300, Qt::red));
  dlg.resize(1000, 760);
  dlg.show();
  QApplication::processEvents();
  ASSERT_TRUE(dlg._view);
  // _zoom_at() takes a relative factor, so dividing by the current one lands on 3.0. Without
  // overflow the scroll bars would have no room to hold a point still.
  dlg._zoom_at(3.0 / dlg.preview->zoomFactor());  // the page now overflows the view both ways
  QApplication::processEvents();
  QWidget* vp = dlg._view->viewport();
  // Off centre on purpose: at the centre, a zoom that ignores the cursor would pass as well.
  const QPoint cursor(vp->width() / 3, vp->height() / 4);
  for (int dy : {120, 120, -120}) {
    const QPointF scene = dlg._view->mapToScene(cursor);
    wheel(vp, cursor, 0, dy);
    // The same scene point is mapped back after the turn. Scroll bars move in whole pixels, hence
    // the tolerance of 4.
    const QPoint back = dlg._view->mapFromScene(scene);
    EXPECT_LE((back - cursor).manhattanLength(), 4) << dy;
  }
}
