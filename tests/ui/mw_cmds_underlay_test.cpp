/*
 * Checks bringing in a drawing as an underlay and setting its scale. The import asks for a file
 * and then offers calibration; a measured distance, delivered by the canvas signal or by a direct
 * call, leads to the question for the real length. Queued answers pick the branch, and a question
 * with no answer left counts as cancelled. Each calibration followed here ends with bg_cal_on
 * false, whether the scale changed or not.
 */
#include "mainwin/main_window.h"

#include "mainwin/bg_panel.h"
#include "mainwin/property_panel.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class MwUnderlayTest : public MwTest {
 protected:
  // Writes a real 200 by 100 PNG into the test's temporary directory, so the import has a file it
  // can decode.
  QString image() const {
    const QString p = QDir(tmp_.path()).filePath("plan.png");
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.save(p);
    return p;
  }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwUnderlayTest, CancelledOrUnreadableImageChangesNothing) {
  MW::MainWindow win;
  // An empty path is what a cancelled file dialog returns.
  sp.answer(QString());
  win._import_plan_bg();
  const QString bad = QDir(tmp_.path()).filePath("bad.png");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an image");
  f.close();
  sp.answer(bad);
  win._import_plan_bg();
  // Three questions in all: the cancelled file dialog, the one answered with the bad file, and the
  // failure notice at index 2.
  ASSERT_EQ(sp.asked().size(), 3u);
  EXPECT_EQ(sp.asked()[2].title, "导入失败");
  EXPECT_EQ(win.right->currentWidget(), win.panel_prop);
  EXPECT_FALSE(win.dirty);
}

TEST_F(MwUnderlayTest, ImportThenCalibrate) {
  MW::MainWindow win;
  sp.answer(image());
  sp.answer(true);
  win._import_plan_bg();
  EXPECT_EQ(sp.asked().back().title, "校正比例");
  EXPECT_EQ(win.right->currentWidget(), win.panel_bg);
  EXPECT_TRUE(win.dirty);
  ASSERT_TRUE(win.canvas().bg_cal_on);

  // The two points are set directly instead of being clicked on the canvas.
  win.canvas().bg_cal = {{0, 0}, {1000, 0}};
  const auto undo = win.canvas()._undo.size();
  sp.answer(2000.0);
  Q_EMIT win.canvas().bg_calibrated(1000.4);
  EXPECT_EQ(sp.asked().back().title, "标定比例");
  // The measured 1000.4 is shown as whole millimetres.
  EXPECT_EQ(sp.asked().back().text, "图纸上这两点量得 1000 mm。\n请填这段的实际长度(mm)：");
  EXPECT_EQ(win.canvas()._undo.size(), undo + 1);
  EXPECT_FALSE(win.canvas().bg_cal_on);
}

TEST_F(MwUnderlayTest, CalibrationEndsWithoutChangeOnNoDistanceOrCancel) {
  MW::MainWindow win;
  sp.answer(image());
  sp.answer(false);  // no calibration now
  win._import_plan_bg();
  EXPECT_FALSE(win.canvas().bg_cal_on);

  ASSERT_TRUE(win.canvas().bg_cal_begin());
  const auto asked = sp.asked().size();
  const int refreshes = win.panel_bg->refreshes;
  // No scale can be worked out from a zero distance, so the mode ends without a question or a
  // panel refresh.
  win._on_bg_calibrated(0.0);
  EXPECT_FALSE(win.canvas().bg_cal_on);
  EXPECT_EQ(sp.asked().size(), asked);
  EXPECT_EQ(win.panel_bg->refreshes, refreshes);

  ASSERT_TRUE(win.canvas().bg_cal_begin());
  const auto undo = win.canvas()._undo.size();
  // No answer is queued, so the length question is cancelled: the panel refreshes once, but no
  // undo step is added.
  win._on_bg_calibrated(500.0);  // the length dialog cancelled
  EXPECT_EQ(sp.asked().back().title, "标定比例");
  EXPECT_FALSE(win.canvas().bg_cal_on);
  EXPECT_EQ(win.canvas()._undo.size(), undo);
  EXPECT_EQ(win.panel_bg->refreshes, refreshes + 1);
}
