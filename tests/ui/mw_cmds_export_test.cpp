/*
 * Exports storeys as PNG files into the test's temporary folder and opens the print preview, with
 * scripted prompts supplying paths and recording each message. A single storey is written to the
 * chosen path; with several, that path becomes a base to which each storey's name is added. The
 * tests therefore compare both the reported paths and the files on disk.
 */
#include "mainwin/main_window.h"

#include "mainwin/print_preview.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

class MwExportTest : public MwTest {
 protected:
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  // Lists the top level of the folder only, sorted by name, so that results can be compared as a
  // whole.
  QStringList pngs() const { return QDir(tmp_.path()).entryList({"*.png"}, QDir::Files, QDir::Name); }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwExportTest, SingleStoreyWritesTheChosenFileWithPngSuffix) {
  MW::MainWindow win;
  for (const char* chosen : {"plan", "Plan.PNG"}) {
    sp.answer(path(chosen));
    win._export_plan();
    // "plan" becomes "plan.png", while "Plan.PNG" already has the suffix in capitals and is kept
    // as typed.
    const QString written = QString(chosen).endsWith(".PNG") ? path(chosen) : path(chosen) + ".png";
    EXPECT_EQ(sp.asked().back().title, "导出成功");
    EXPECT_EQ(sp.asked().back().text, "已导出高清平面图：\n" + written);
    EXPECT_FALSE(QImage(written).isNull());
  }
  EXPECT_EQ(pngs().size(), 2);
  sp.answer(QString());  // cancelled: nothing more
  // The count is taken before the cancelled run, which may add just the file dialog itself.
  const auto before = sp.asked().size();
  win._export_plan();
  EXPECT_EQ(sp.asked().size(), before + 1);
}

TEST_F(MwExportTest, OneSheetPerStoreyNamedAfterTheStorey) {
  MW::MainWindow win;
  win.project.add_floor();
  sp.answer(path("house.png"));
  win._export_plan();
  EXPECT_EQ(sp.asked().front().title, "导出各层平面图（共 2 层，每层一张）");
  EXPECT_EQ(sp.asked().back().title, "导出成功");
  EXPECT_EQ(sp.asked().back().text,
            "已按层导出 2 张平面图：\n" + path("house-一层.png") + "\n" + path("house-二层.png"));
  EXPECT_EQ(pngs(), (QStringList{"house-一层.png", "house-二层.png"}));

  // A base without the suffix is used as it is; repeated names do not overwrite each other.
  win.project.set_floor_prop(0, "同名");
  win.project.set_floor_prop(1, "同名");
  sp.answer(path("b"));
  win._export_plan();
  EXPECT_EQ(sp.asked().back().text, "已按层导出 2 张平面图：\n" + path("b-同名.png") + "\n" + path("b-同名-2.png"));
  EXPECT_TRUE(QFile::exists(path("b-同名-2.png")));
}

TEST_F(MwExportTest, AStoreyNameThatCannotNameAFileFailsThatStoreyOnly) {
  for (const char* bad : {"../../escape", "a\\b", "x\ny"}) {
    // Each round starts from an emptied folder, so files left by the previous bad name cannot
    // affect the listings.
    QDir(tmp_.path()).removeRecursively();
    QDir().mkpath(tmp_.path() + "/out");
    MW::MainWindow win;
    win.project.add_floor();
    // Index 1 is the second storey; the first keeps its usable name and must still be written.
    win.project.set_floor_prop(1, bad);
    sp.answer(path("out/p.png"));
    win._export_plan();
    EXPECT_EQ(sp.asked().back().what, "warn") << bad;
    EXPECT_EQ(sp.asked().back().title, "导出失败");
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList{"p-一层.png"});
    // Looks one level above `out`, where a storey name containing path parts could otherwise have
    // put a file.
    EXPECT_TRUE(QDir(tmp_.path()).entryList({"*.png"}, QDir::Files).isEmpty());
  }
}

TEST_F(MwExportTest, PrintShowsTheCurrentStoreysSheetWithALazyMonoSource) {
  MW::MainWindow win;
  win.project.add_floor();
  bool mono_ok = false;
  QImage shown;
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    // A cast to a reference throws if another kind of dialog was opened, so the wrong type cannot
    // pass unnoticed.
    auto& pv = dynamic_cast<MW::_PlanPrintPreview&>(d);
    shown = pv._img;
    // The source is a function; it is tested for being set before it is called, as calling an
    // empty one would throw.
    mono_ok = pv._mono_src && !pv._mono_src().isNull();
    return int(QDialog::Rejected);
  }));
  win._print_plan();
  EXPECT_EQ(sp.asked().back().what, "dialog");
  EXPECT_EQ(shown.width(), 2400);
  EXPECT_TRUE(mono_ok);
  EXPECT_EQ(win.project.cur, 1);
}
