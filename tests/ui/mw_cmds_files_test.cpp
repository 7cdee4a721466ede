#include "mainwin/main_window.h"

#include "base/value.h"
#include "mainwin/property_panel.h"
#include "plan_bg/plan_bg.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStatusBar>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
using orvu::Value;

class MwFilesTest : public MwTest {
 protected:
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwFilesTest, SaveAsAppendsJsonUnlessThePathEndsWithIt) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"a", "a.json"}, {"b.JSON", "b.JSON"}, {"c.Json", "c.Json"}, {"d.json.bak", "d.json.bak.json"}};
  for (const auto& c : cases) {
    MW::MainWindow win;
    win._set_dirty(true);
    sp.answer(path(c.chosen));
    EXPECT_TRUE(win._save_project_as()) << c.chosen;
    EXPECT_TRUE(QFile::exists(path(c.written))) << c.chosen;
    EXPECT_EQ(win.file_path, path(c.written));
    EXPECT_FALSE(win.dirty);
    EXPECT_TRUE(win.windowTitle().endsWith(" - " + QString(c.written)));
  }
  ASSERT_FALSE(sp.asked().empty());
  EXPECT_EQ(sp.asked().front().what, "save");
  EXPECT_EQ(sp.asked().front().title, "另存方案");
}

TEST_F(MwFilesTest, FailedSaveAsKeepsThePreviousPathAndTheDirtyFlag) {
  MW::MainWindow win;
  sp.answer(path("first.json"));
  ASSERT_TRUE(win._save_project_as());
  win._set_dirty(true);
  sp.answer(path("missing/dir/second.json"));
  EXPECT_FALSE(win._save_project_as());
  EXPECT_EQ(sp.asked().back().what, "warn");
  EXPECT_EQ(sp.asked().back().title, "保存失败");
  EXPECT_EQ(win.file_path, path("first.json"));
  EXPECT_TRUE(win.dirty);
  // The next save goes to the file the title names, without a dialog.
  const auto before = sp.asked().size();
  EXPECT_TRUE(win._save_project());
  EXPECT_EQ(sp.asked().size(), before);
  EXPECT_FALSE(win.dirty);
}

TEST_F(MwFilesTest, UnsavedChangesQuestion) {
  {  // clean: no question at all
    MW::MainWindow win;
    EXPECT_TRUE(win._ask_save());
    EXPECT_TRUE(sp.asked().empty());
  }
  {  // "保存" on an unnamed project with the save-as dialog cancelled stops the new project
    MW::MainWindow win;
    win.project.name = "旧";
    win._set_dirty(true);
    sp.answer(QString("保存"));
    sp.answer(QString());
    win._new_project();
    EXPECT_EQ(win.project.name, "旧");
    EXPECT_TRUE(win.dirty);
    EXPECT_EQ(sp.asked().at(0).title, "未保存");
    EXPECT_EQ(sp.asked().at(1).what, "save");
  }
  {  // Escape (no button) keeps the window open; "不保存" lets it close
    MW::MainWindow win;
    win._set_dirty(true);
    sp.answer(std::monostate{});
    EXPECT_FALSE(win.close());
    sp.answer(QString("不保存"));
    EXPECT_TRUE(win.close());
  }
  {  // "保存" to a named project whose write fails: the open is cancelled
    MW::MainWindow win;
    win.file_path = path("nowhere/x.json");
    win._set_dirty(true);
    sp.answer(QString("保存"));
    const auto before = sp.asked().size();
    win._open_project();
    ASSERT_EQ(sp.asked().size(), before + 2);
    EXPECT_EQ(sp.asked().back().title, "保存失败");
  }
}

TEST_F(MwFilesTest, OpenAndNewResetTheWindow) {
  MW::MainWindow win;
  win.project.name = "存档";
  win.project.show_labels = false;
  sp.answer(path("saved.json"));
  ASSERT_TRUE(win._save_project_as());

  {  // a file that does not load leaves everything as it was, unsaved changes included
    QFile bad(path("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[1, 2");
  }
  win.project.name = "改过";
  win._set_dirty(true);
  sp.answer(QString("不保存"));
  sp.answer(path("bad.json"));
  win._open_project();
  EXPECT_EQ(sp.asked().back().title, "打开失败");
  EXPECT_EQ(win.project.name, "改过");
  EXPECT_TRUE(win.dirty);
  EXPECT_EQ(win.file_path, path("saved.json"));

  win.project.show_labels = true;
  win.chk_labels->setChecked(true);
  win.canvas()._undo.push_back(Value::object());
  win.canvas()._redo.push_back(Value::object());
  win.canvas().bg_cal_on = true;
  win.canvas().plan_opacity = 0.4;
  win.statusBar()->showMessage(QStringLiteral("已删除 3 件家具"));
  sp.answer(QString("不保存"));
  sp.answer(path("saved.json"));
  win._open_project();
  EXPECT_EQ(win.project.name, "存档");
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());  // it spoke of the plan before
  EXPECT_EQ(win.file_path, path("saved.json"));
  EXPECT_FALSE(win.chk_labels->isChecked());
  EXPECT_FALSE(win.dirty);  // although the labels toggle changed state
  EXPECT_TRUE(win.canvas()._undo.empty());
  EXPECT_TRUE(win.canvas()._redo.empty());
  EXPECT_FALSE(win.canvas().selection);
  EXPECT_FALSE(win.canvas().bg_cal_on);
  EXPECT_EQ(win.canvas().plan_opacity, 1.0);
  EXPECT_FALSE(win.panel_prop->shown.has_value());
  EXPECT_EQ(win.view3d_dlg, nullptr);

  win.canvas()._undo.push_back(Value::object());
  win._new_project();  // clean: no question
  EXPECT_EQ(win.project.name, "新方案");
  EXPECT_EQ(win.project.floor_count(), 1);
  EXPECT_TRUE(win.file_path.isEmpty());
  EXPECT_TRUE(win.canvas()._undo.empty());
  EXPECT_FALSE(win.dirty);
}

// A removed underlay, or one that belonged to the project just replaced,
// holds no memory: the decoded image, its grey copy and the plan image drawn
// over it all go.
TEST_F(MwFilesTest, UnderlayImagesGoWithTheUnderlay) {
  namespace BG = orvu::plan_bg;
  BG::_clear_cache();
  QImage scan(1200, 900, QImage::Format_RGB32);
  scan.fill(Qt::white);
  for (int y = 0; y < scan.height(); ++y) scan.setPixel(12, y, qRgb(0, 0, 0));
  ASSERT_TRUE(scan.save(path("scan.png")));

  MW::MainWindow win;
  sp.answer(path("plain.json"));
  ASSERT_TRUE(win._save_project_as());  // a project without an underlay

  auto& cv = win.canvas();
  const auto import = [&] {
    ASSERT_TRUE(cv.bg_set_image(path("scan.png").toStdString()));
    (void)cv._bg_edge_snap({100, 100});  // the ink snap makes the grey copy
    cv.resize(400, 300);
    (void)cv.grab();
    ASSERT_EQ(BG::_cache_size(), 1u);
    ASSERT_EQ(BG::_lum_cache_size(), 1u);
  };
  const auto released = [&](const char* how) {
    EXPECT_EQ(BG::_cache_size(), 0u) << how;
    EXPECT_EQ(BG::_lum_cache_size(), 0u) << how;
    EXPECT_FALSE(orvu::canvas::Canvas::_PLAN_CACHE) << how;
    EXPECT_FALSE(cv.bg_image()) << how;
  };
  import();
  ASSERT_TRUE(cv.bg_remove());
  released("removed");

  import();
  win._set_dirty(true);
  sp.answer(QString("不保存"));
  sp.answer(path("plain.json"));
  win._open_project();
  ASSERT_EQ(win.file_path, path("plain.json"));
  released("another project opened");

  import();
  win._set_dirty(true);
  sp.answer(QString("不保存"));
  win._new_project();
  released("new project");
}
