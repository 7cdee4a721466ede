/*
 * Imports model files through the main window and checks what becomes of each: a library record, a
 * thumbnail job, and a model armed for placing on the canvas. Scripted prompts supply the file
 * pick and then the answer about sizes, in that order. Measuring is replaced by a hook with fixed
 * results, so no test depends on real mesh parsing for its sizes. Library keys and thumbnail paths
 * are derived from the full file path, which the tests use to find records again.
 */
#include "mainwin/main_window.h"

#include "data/furniture.h"
#include "data/lamps.h"
#include "data/mesh_hooks.h"
#include "data/model_library.h"
#include "data/user_index.h"
#include "data/tables_structure.h"
#include "gpu3d/thumb_renderer.h"
#include "mainwin/asset_pages.h"
#include "mainwin/side_tabs.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include <stdexcept>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
namespace D = orvu::data;

class MwModelsTest : public MwTest {
 protected:
  void SetUp() override {
    MwTest::SetUp();
    D::set_measure_hook([](const std::string& path) -> std::optional<D::MeshSize> {
      // Judged by the file name alone, so the folder it lies in cannot make a file fail.
      if (QFileInfo(QString::fromStdString(path)).fileName().startsWith("bad")) throw std::runtime_error("没有三角面");
      return D::MeshSize{200.0, 300.7, 10.2};
    });
  }
  void TearDown() override {
    // The hook is global; an empty function removes it before the next test.
    D::set_measure_hook({});
    MwTest::TearDown();
  }
  // Writes a small mesh and returns its path. Calling it again with the same name rewrites the
  // same content at the same path, so later calls can be used to rebuild a key.
  QString model(const QString& name) const {
    const QString p = QDir(tmp_.path()).filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");  // a footprint, so the plan has an outline
    return p;
  }
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

TEST_F(MwModelsTest, CancelledDialogChangesNothing) {
  MW::MainWindow win;
  const int before = win.panel_user->refreshes;
  // An empty list is how a cancelled file dialog answers.
  sp.answer(QStringList{});
  win._import_model();
  EXPECT_EQ(win.panel_user->refreshes, before);
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(sp.asked().size(), 1u);
}

TEST_F(MwModelsTest, ImportsArmsTheFirstReadableModelAndListsTheOthers) {
  MW::MainWindow win;
  const int before = win.panel_arch->refreshes;
  // The unreadable file comes first, so arming must skip it and take the second.
  sp.answer(QStringList{model("bad.obj"), model("sofa.obj")});
  sp.answer(true);  // the sizes as measured
  win._import_model();
  // The readable model's thumbnail is on its way.
  ASSERT_TRUE(win._thumb_renderer);
  EXPECT_TRUE(win._thumb_renderer->_running);
  // One refresh covers the whole pick, not one for each file.
  EXPECT_EQ(win.panel_arch->refreshes, before + 1);
  EXPECT_EQ(win.left->currentWidget(), win.panel_user);
  const std::string key = D::model_key(model("sofa.obj").toStdString());
  EXPECT_EQ(win.canvas().pending_furn, key);
  EXPECT_EQ(win.canvas().pending_model, model("sofa.obj").toStdString());
  // The measured 300.7 and 10.2 are shown rounded as 301 and 10. The count of 2 includes the file
  // that failed.
  EXPECT_EQ(win.statusBar()->currentMessage().toStdString(),
            "已导入「sofa」(200×301×10mm)到「家居模型」（本次共 2 个文件），在房间内单击放置（R 旋转，Esc 退出）");
  EXPECT_EQ(sp.asked().back().title, "导入提示");
  EXPECT_EQ(sp.asked().back().text, "以下文件无法解析：\n· bad.obj：没有三角面");
  // Importing fills the library and arms the canvas, but the plan itself has not changed yet.
  EXPECT_FALSE(win.dirty);
}

TEST_F(MwModelsTest, EveryFileFailingArmsNothing) {
  MW::MainWindow win;
  // No answer about sizes is scripted, since neither file yields any.
  sp.answer(QStringList{model("bad1.obj"), model("bad2.obj")});
  const int before = win.panel_user->refreshes;
  win._import_model();
  EXPECT_EQ(win.panel_user->refreshes, before + 1);
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(sp.asked().back().text, "以下文件无法解析：\n· bad1.obj：没有三角面\n· bad2.obj：没有三角面");
}

TEST_F(MwModelsTest, TargetAndHintFollowTheCategory) {
  const struct {
    std::optional<QString> lamp_sub, cat;
    const char* file;
    QString tail;
  } cases[] = {
      {QString("吊灯"), std::nullopt, "lamp.obj", "到「灯具·吊灯」，在房间内单击放置（R 旋转，Esc 退出）"},
      {std::nullopt, QString(D::GATE_CAT), "gate.obj", "到「大门」，点围墙/院墙的墙线放下（R 旋转，Esc 退出）"},
      {std::nullopt, QString(D::PLANT_CAT), "tree.obj", "到「庭院绿植」，点地孔栽种（R 旋转，Esc 退出）"},
  };
  for (const auto& c : cases) {
    MW::MainWindow win;
    sp.answer(QStringList{model(c.file)});
    sp.answer(true);  // the sizes as measured
    win._import_model(c.lamp_sub, c.cat);
    // Only the ending is compared, because the start of the message carries the model's name and
    // sizes.
    EXPECT_TRUE(win.statusBar()->currentMessage().endsWith(c.tail)) << win.statusBar()->currentMessage().toStdString();
  }
  EXPECT_TRUE(D::is_lamp(D::model_key(model("lamp.obj").toStdString())));
}

TEST_F(MwModelsTest, AnExistingThumbnailIsKept) {
  MW::MainWindow win;
  const QString file = model("chair.obj");
  QDir().mkpath(QString::fromStdString(D::USER_THUMB_DIR()));
  // An empty file is enough: its presence counts, not its content.
  QFile thumb(QString::fromStdString(D::user_thumb_path(file.toStdString())));
  ASSERT_TRUE(thumb.open(QIODevice::WriteOnly));
  thumb.close();
  testing::internal::CaptureStderr();
  win._make_model_thumb(orvu::Value{{"path", file.toStdString()}});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // With a thumbnail in place, not even the renderer is created.
  EXPECT_EQ(win._thumb_renderer, nullptr);
}

// Two chair.obj from different folders in one pick: each gets its own
// picture, and one left by an older version under the bare name does not
// stand in for either.
TEST_F(MwModelsTest, TwoFilesOfOneNameGetTwoThumbnails) {
  MW::MainWindow win;
  QDir().mkpath(tmp_.filePath("a"));
  QDir().mkpath(tmp_.filePath("b"));
  QDir().mkpath(QString::fromStdString(D::USER_THUMB_DIR()));
  // A picture named after the bare file name, which both chairs would share if the folder were
  // ignored.
  QFile old(QDir(QString::fromStdString(D::USER_THUMB_DIR())).filePath("chair.png"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  const QString a = model("a/chair.obj"), b = model("b/chair.obj");
  sp.answer(QStringList{a, b});
  sp.answer(true);  // the sizes as measured
  win._import_model();
  ASSERT_TRUE(win._thumb_renderer);
  // Must stop the test here, as `front()` on an empty queue is undefined.
  ASSERT_FALSE(win._thumb_renderer->_jobs.empty());
  EXPECT_EQ(win._thumb_renderer->_jobs.front(),
            (orvu::gpu3d::ThumbRenderer::Job{a, QString::fromStdString(D::user_thumb_path(a.toStdString()))}));
  EXPECT_NE(D::user_thumb_path(a.toStdString()), D::user_thumb_path(b.toStdString()));
  // Once made, the library page shows each record its own picture.
  for (const QString& f : {a, b}) {
    // Empty files take the place of the rendered pictures, so the lookup below finds something at
    // both paths.
    QFile png(QString::fromStdString(D::user_thumb_path(f.toStdString())));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  }
  const D::RecordPtr ra = D::furniture(D::model_key(a.toStdString())), rb = D::furniture(D::model_key(b.toStdString()));
  // Both records are dereferenced next, so a missing one has to end the test.
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(D::record_thumb_path(*ra), D::user_thumb_path(a.toStdString()));
  EXPECT_EQ(D::record_thumb_path(*rb), D::user_thumb_path(b.toStdString()));
}

TEST(ImportCategory, StartsOnAKindThatStandsFreelyInTheRoom) {
  // The expected value is the index of the first suitable kind: "电视墙" is passed over for index 1,
  // and "造型" with "电视墙" for index 2. If nothing suits, the result is 0.
  const struct {
    QStringList cats;
    int want;
  } cases[] = {
      {{"电视墙", "柜类", "沙发"}, 1},
      {{"造型", "电视墙", "床"}, 2},
      {{"家居模型", "电视墙"}, 0},
      {{"电视墙"}, 0},  // nothing else to offer
      {{}, 0},
  };
  // An empty list gives 0 as well, so the result alone does not prove that an entry exists at that
  // index.
  for (const auto& c : cases) EXPECT_EQ(MW::_UserPanel::_neutral_cat(c.cats), c.want) << c.cats.join(',').toStdString();
}
