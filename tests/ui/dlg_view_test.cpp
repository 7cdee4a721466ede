/*
 * Exercises the 3D preview dialog, its toolbar and its link to the main window, with either the
 * software view or a fake view behind it. The fixture installs the fake through the global view
 * factory; the dialog then builds and owns it, while a test keeps a pointer to set its state,
 * count its calls and fire its stored callbacks. Message boxes and file dialogs are answered by
 * scripted prompts. The tests follow reloads, pictures for export and print, the change to the
 * software view when the GPU view cannot start, and the progress display. Factory and setup must
 * be in place before the dialog is constructed.
 */
#include "appinfo/appinfo.h"
#include "mainwin/dlg_view_contract.h"
#include "mainwin/dlg_view_toolbar.h"
#include "mainwin/main_window.h"
#include "mainwin/print_preview.h"
#include "mainwin/view_dialog.h"
#include "models/project.h"
#include "models/records.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"
#include "view3d/view3d.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <stdexcept>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

namespace {

// A view that builds asynchronously and offers only what a test sets up.
struct FakeView : MW::ViewContract {
  // The pointer turns null when the widget is destroyed from outside, which also lets tests see
  // that a discarded view's widget is gone.
  QPointer<QWidget> w{new QWidget};
  bool spinning = false, gpu = false, failed = false, walkable = false;
  // Empty until a test or reload_sync() sets it.
  std::optional<long long> seq;
  bool debounce = false, busy = false;
  int reloads = 0, soon = 0, sync_reloads = 0, snapshots = 0;
  std::optional<QColor> last_bg;
  QImage picture = [] {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
  }();
  bool tb_visible_at_snapshot = true;
  std::function<bool()> tb_visible;

  QWidget* widget() const override { return w; }
  void set_project(orvu::models::Project&) override {}
  void reload() override { ++reloads; }
  bool spin() const override { return spinning; }
  void set_spin(bool on) override { spinning = on; }
  void reset_view() override {}
  // Counts the call and reports success in one expression, since the count is above zero after the
  // increment.
  bool reload_soon() override { return ++soon > 0; }
  std::optional<long long> applied_seq() const override { return seq; }
  // Leaves a sequence number of 1 behind, so later checks see an applied scene. `debounce` and
  // `busy` stay as the test set them.
  void reload_sync() override {
    ++sync_reloads;
    seq = 1;
  }
  bool debounce_active() const override { return debounce; }
  bool worker_busy() const override { return busy; }
  // Records the background and the toolbar's visibility at the moment the picture is taken;
  // afterwards the toolbar may be back already.
  std::optional<QImage> snapshot_image(const std::optional<QColor>& bg) override {
    ++snapshots;
    last_bg = bg;
    if (tb_visible) tb_visible_at_snapshot = tb_visible();
    return picture;
  }
  bool is_gpu() const override { return gpu; }
  bool load_failed() const override { return failed; }
  std::optional<QString> problem;
  std::optional<QString> start_problem() const override { return problem; }
  std::function<void(const QString&)> start_failed;
  // Keeps the callback instead of calling it, so a test decides when, and how often, the failure
  // is reported.
  void on_start_failed(QObject*, std::function<void(const QString&)> fn) override { start_failed = std::move(fn); }
  std::optional<bool> ceil;
  std::optional<bool> show_ceil() const override { return ceil; }
  void set_show_ceil(bool on) override { ceil = on; }
  void on_progress(QObject*, std::function<void(const QString&, bool)> fn) override { progress = std::move(fn); }
  std::function<void(const QString&, bool)> progress;
};

// Fixture that swaps in fake GPU views and scripted prompts. With no factory installed, a dialog
// uses the software view.
class DlgView : public MwTest {
 protected:
  void TearDown() override {
    // The factory is global and its lambda captures this fixture, so leaving it set would let a
    // later test call into a destroyed object.
    MW::gpu_view_factory() = {};
    MwTest::TearDown();
  }
  // Installs a fake GPU view made by `setup`; returns where it will be.
  FakeView** use_fake(std::function<void(FakeView&)> setup = {}) {
    // `setup` is captured by copy because the factory runs later, once for each dialog built, and
    // after use_fake() has returned.
    MW::gpu_view_factory() = [this, setup](orvu::models::Project&) {
      auto v = std::make_unique<FakeView>();
      if (setup) setup(*v);
      // The raw pointer is taken before ownership moves to the dialog. It is valid only as long as
      // that view lives, and the next view built replaces it.
      fake_ = v.get();
      return std::unique_ptr<MW::ViewContract>(std::move(v));
    };
    // Returns the address of the member, since no fake exists yet; `*f` becomes usable once a
    // dialog has been constructed.
    return &fake_;
  }
  // Puts the doors on the first wall and creates that wall when the project has none, so a test
  // can clear the walls and start again.
  static void add_door(MW::MainWindow& win, double swing) {
    if (win.project.walls().empty())
      win.project.walls().push_back(orvu::test::make_wall(0, 0, 9000, 0, win.project.new_uid("w"), 200.0));
    auto op = std::make_shared<orvu::models::Opening>();
    op->kind = "door";
    op->swing_deg = swing;
    win.project.walls()[0]->openings.push_back(op);
  }
  P::ScriptedPrompts sp;
  // Declared after `sp` because it refers to it; members are destroyed in reverse order, so the
  // prompts outlive their registration.
  P::ScopedPrompts scope{sp};
  FakeView* fake_ = nullptr;
};

}  // namespace

TEST(DlgViewSize, StartSizeFollowsTheUsableDesktop) {
  // The sizes fit 86 % of the width and 88 % of the height, cut to whole pixels: 1366 x 0.86 =
  // 1174.76 gives 1174. A height of 728 x 0.88 = 640 is raised to 700, but on the 680 high desktop
  // the result stops at 680.
  const std::pair<QSize, QSize> cases[] = {{{1920, 1040}, {1651, 915}},
                                           {{1366, 728}, {1174, 700}},
                                           {{1280, 680}, {1100, 680}},
                                           {{1024, 700}, {1024, 700}}};
  for (const auto& [avail, size] : cases) EXPECT_EQ(MW::_ViewDialog::_start_size(avail), size) << avail.width();
  // Without a known desktop there is nothing to scale, so a fixed size applies.
  EXPECT_EQ(MW::_ViewDialog::_start_size(std::nullopt), QSize(1280, 820));
}

TEST_F(DlgView, SoftwareViewWithToolbarFooterAndStartStates) {
  MW::MainWindow win;
  MW::_ViewDialog dlg(win);
  EXPECT_EQ(dlg.windowTitle(), "3D 效果预览");
  EXPECT_TRUE(qobject_cast<orvu::view3d::View3D*>(dlg.view));
  EXPECT_EQ(dlg.footer->text(), QString::fromUtf8(orvu::appinfo::APP_COPYRIGHT));
  EXPECT_FALSE(dlg.testAttribute(Qt::WA_DeleteOnClose));
  ASSERT_EQ(dlg._tb->acts.size(), 11);
  QStringList texts;
  for (QAction* a : dlg._tb->acts) texts << a->text();
  EXPECT_EQ(texts, QStringList({"重置", "旋转", "漫游", "吊顶", "屋顶", "灯光", "窗帘", "开门", "导出", "打印", "全屏"}));
  EXPECT_EQ(dlg._tb->by_text.size(), 11);
  EXPECT_EQ(dlg._tb->parentWidget(), dlg.view);
  EXPECT_FALSE(dlg._tb->testAttribute(Qt::WA_NativeWindow));
  EXPECT_FALSE(dlg.ceil_act->isChecked());
  EXPECT_TRUE(dlg.roof_act->isChecked());
  EXPECT_TRUE(dlg.light_act->isChecked());
  EXPECT_FALSE(dlg.curtain_act->isChecked());
  EXPECT_FALSE(dlg.door_act->isChecked());  // no doors
  EXPECT_FALSE(dlg.spin_act->isChecked());
  EXPECT_TRUE(dlg.spin_act->isEnabled());

  // The switches reach the view and end as the view says.
  auto* v = qobject_cast<orvu::view3d::View3D*>(dlg.view);
  dlg.ceil_act->trigger();
  EXPECT_TRUE(v->show_ceil);
  EXPECT_TRUE(dlg.ceil_act->isChecked());
  dlg.light_act->trigger();
  EXPECT_FALSE(v->scene().lights_on);
  EXPECT_FALSE(dlg.light_act->isChecked());
  dlg.spin_act->trigger();
  EXPECT_TRUE(v->_spin);
  // The project has no doors, so the switch starts off; a click still sets the view's value, and
  // the switch then follows that.
  dlg.door_act->trigger();
  EXPECT_EQ(v->scene().door_open, 100.0);
  EXPECT_TRUE(dlg.door_act->isChecked());

  // The wheel over the toolbar never reaches the view.
  const double zoom = v->zoom;
  // Built by hand so its accepted flag can be read afterwards. The toolbar is a child of the view,
  // and an ignored wheel event would travel on to that parent.
  QWheelEvent ev(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(dlg._tb, &ev);
  EXPECT_TRUE(ev.isAccepted());
  EXPECT_EQ(v->zoom, zoom);
}

TEST_F(DlgView, ToolbarStaysInTheTopRightCorner) {
  MW::MainWindow win;
  MW::_ViewDialog dlg(win);
  dlg.show();
  for (int w : {900, 1200}) {
    dlg.resize(w, 500);
    QApplication::processEvents();
    // QRect's right edge is x + width - 1, so a margin of 12 px puts the corner at width - 12 - 1.
    EXPECT_EQ(dlg._tb->geometry().topRight(), QPoint(dlg.view->width() - 12 - 1, 12)) << w;
  }
  use_fake();
  MW::_ViewDialog narrow(win);
  narrow.view->resize(40, 300);  // narrower than the toolbar
  // Called directly because this dialog is never shown. Aligning right would give a negative x, so
  // the toolbar stops at x = 6 and its left end stays reachable.
  narrow._place_toolbar();
  EXPECT_EQ(narrow._tb->pos(), QPoint(6, 12));
}

TEST_F(DlgView, DoorAndCurtainSwitchesStartFromTheProject) {
  MW::MainWindow win;
  // A door counts as open from 50 degrees, and half of the doors are enough: one of two is on, one
  // of three is off. An average would not fit, as 90 and 0 give 45 and are on while 49.9 is off.
  const std::vector<std::pair<std::vector<double>, bool>> cases{
      {{90, 0}, true}, {{90, 0, 0}, false}, {{50.0}, true}, {{49.9}, false}};
  for (const auto& [swings, open] : cases) {
    win.project.walls().clear();
    for (double s : swings) add_door(win, s);
    MW::_ViewDialog dlg(win);
    EXPECT_EQ(dlg.door_act->isChecked(), open) << swings.size();
  }
  // Double and sliding doors do not count.
  win.project.walls()[0]->openings[0]->kind = "door_dbl";
  MW::_ViewDialog no_doors(win);
  EXPECT_FALSE(no_doors._doors_are_open());

  win.project.decor = orvu::Value{{"curtain_open", 50}};
  MW::_ViewDialog dlg(win);
  EXPECT_TRUE(dlg.curtain_act->isChecked());
  dlg.curtain_act->trigger();  // from now on the view's own value decides
  EXPECT_FALSE(dlg.curtain_act->isChecked());
  // The project now says 80, yet the answer stays "closed", because the click has handed the
  // decision to the view.
  win.project.decor = orvu::Value{{"curtain_open", 80}};
  EXPECT_FALSE(dlg._curtain_is_open());
  win.project.decor = orvu::Value{{"curtain_open", 0}};
  // A new dialog has no click behind it and reads the project again.
  MW::_ViewDialog shut(win);
  EXPECT_FALSE(shut.curtain_act->isChecked());
}

TEST_F(DlgView, WalkingTogglesSpinAndTitleAlsoWhenTheViewLeavesByItself) {
  MW::MainWindow win;
  MW::_ViewDialog dlg(win);
  auto* v = qobject_cast<orvu::view3d::View3D*>(dlg.view);
  dlg.spin_act->trigger();
  dlg.walk_act->trigger();
  EXPECT_TRUE(v->walk);
  EXPECT_EQ(dlg.windowTitle(), "3D 效果预览 · 人眼漫游");
  EXPECT_FALSE(dlg.spin_act->isEnabled());
  EXPECT_FALSE(dlg.spin_act->isChecked());
  // Changes the view directly, not through the action, so the dialog has to learn of it from the
  // view to restore the switches and the title.
  v->set_walk(false);  // Esc in the view
  EXPECT_FALSE(dlg.walk_act->isChecked());
  EXPECT_TRUE(dlg.spin_act->isEnabled());
  EXPECT_EQ(dlg.spin_act->isChecked(), v->_spin);
  EXPECT_EQ(dlg.windowTitle(), "3D 效果预览");

  use_fake();  // a view that cannot walk
  MW::_ViewDialog other(win);
  // Triggering a checkable action checks it before the handler runs, so a refusal must also
  // uncheck it again.
  other.walk_act->trigger();
  EXPECT_FALSE(other.walk_act->isChecked());
  ASSERT_EQ(sp.asked().size(), 1u);
  EXPECT_EQ(sp.asked()[0].what, "inform");
  EXPECT_EQ(sp.asked()[0].text, "当前 3D 视图不支持人眼漫游。");
}

TEST_F(DlgView, FailedGpuViewsFallBackToTheSoftwareView) {
  MW::MainWindow win;
  QPointer<QWidget> discarded;
  use_fake([&](FakeView& f) {
    f.failed = true;
    discarded = f.w;
  });
  {
    MW::_ViewDialog dlg(win);
    EXPECT_TRUE(qobject_cast<orvu::view3d::View3D*>(dlg.view));
  }
  // Objects released with deleteLater() wait for the event loop, which does not run here; the
  // pending deletions are delivered by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(discarded.isNull());

  // A factory that throws must not stop the dialog from opening.
  MW::gpu_view_factory() = [](orvu::models::Project&) -> std::unique_ptr<MW::ViewContract> {
    throw std::runtime_error("no QtQuick3D");
  };
  MW::_ViewDialog dlg(win);
  EXPECT_TRUE(qobject_cast<orvu::view3d::View3D*>(dlg.view));
}

TEST_F(DlgView, AGpuViewThatCannotStartGivesWayToTheSoftwareViewAndSaysWhy) {
  MW::MainWindow win;
  // Found before the window shows.
  const std::pair<std::function<void(FakeView&)>, QString> before[] = {
      {[](FakeView& f) { f.failed = true; }, "QtQuick3D 场景编译失败"},
      {[](FakeView& f) { f.problem = "Qt Quick 正使用软件渲染，画不了 3D"; }, "Qt Quick 正使用软件渲染，画不了 3D"},
  };
  for (const auto& [setup, why] : before) {
    use_fake(setup);
    MW::_ViewDialog dlg(win);
    EXPECT_TRUE(qobject_cast<orvu::view3d::View3D*>(dlg.view)) << why.toStdString();
    EXPECT_EQ(dlg.fallback_why, why);
    EXPECT_EQ(win.statusBar()->currentMessage(), "GPU 3D 视图无法启动（" + why + "），已改用软件 3D 视图");
  }
  MW::gpu_view_factory() = [](orvu::models::Project&) -> std::unique_ptr<MW::ViewContract> {
    throw std::runtime_error("没有可用的 OpenGL");
  };
  {
    MW::_ViewDialog dlg(win);
    EXPECT_EQ(dlg.fallback_why, "没有可用的 OpenGL");
  }
  // A view that draws says nothing.
  win.statusBar()->clearMessage();
  use_fake();
  {
    MW::_ViewDialog dlg(win);
    EXPECT_TRUE(dlg.fallback_why.isEmpty());
    EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
  }

  // Found once shown: the software view takes the place, the toolbar and
  // its switches stay.
  QPointer<QWidget> gpu_widget;
  FakeView** f = use_fake([&](FakeView& v) {
    v.gpu = true;
    // The ceiling is on before the swap, so the checks below can tell whether the state was
    // carried over to the new view.
    v.ceil = true;
    gpu_widget = v.w;
  });
  MW::_ViewDialog dlg(win);
  dlg.show();
  // Calling an empty std::function would throw, so the test first makes sure the dialog has
  // registered its callback.
  ASSERT_TRUE((*f)->start_failed);
  EXPECT_TRUE(dlg.ceil_act->isChecked());
  (*f)->start_failed("5 秒内没有画出第一帧");
  (*f)->start_failed("5 秒内没有画出第一帧");  // said twice, swapped once
  // Delivers the calls queued for the dialog, so that the swap is complete before the checks.
  QApplication::sendPostedEvents(&dlg, QEvent::MetaCall);
  auto* soft = qobject_cast<orvu::view3d::View3D*>(dlg.view);
  ASSERT_TRUE(soft);
  // The new view must take the old one's place at the front of the layout, not be appended at its
  // end.
  EXPECT_EQ(dlg.layout()->indexOf(soft), 0);
  EXPECT_EQ(dlg._tb->parentWidget(), soft);
  EXPECT_TRUE(dlg._tb->isVisible());
  EXPECT_TRUE(soft->show_ceil);
  EXPECT_TRUE(dlg.ceil_act->isChecked());
  EXPECT_EQ(win.statusBar()->currentMessage(), "GPU 3D 视图无法启动（5 秒内没有画出第一帧），已改用软件 3D 视图");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gpu_widget.isNull());
  // The toolbar drives the view now shown.
  soft->yaw = 10.0;
  dlg._tb->by_text.value("重置")->trigger();
  EXPECT_NE(soft->yaw, 10.0);
}

TEST_F(DlgView, ReloadsWhileHiddenWaitForShowOrPicture) {
  MW::MainWindow win;
  FakeView** f = use_fake();
  MW::_ViewDialog dlg(win);
  dlg.reload_view();
  dlg.reload_view();
  // Two requests while hidden cost nothing; the show below turns them into a single reload.
  EXPECT_EQ((*f)->soon, 0);
  dlg.show();
  EXPECT_EQ((*f)->soon, 1);
  dlg.hide();
  dlg.reload_view();
  (*f)->seq = 5;
  // The sequence number 5 says a scene has been applied, so only the reload asked for while hidden
  // can force the rebuild.
  ASSERT_TRUE(dlg._snapshot_image());
  EXPECT_EQ((*f)->sync_reloads, 1);  // stale: rebuilt before the picture
  ASSERT_TRUE(dlg._snapshot_image());
  EXPECT_EQ((*f)->sync_reloads, 1);  // up to date
  dlg.show();
  // The rebuild for the picture has also settled the pending reload, so showing the window starts
  // no second one.
  EXPECT_EQ((*f)->soon, 1);
}

TEST_F(DlgView, SnapshotRebuildsPendingScenesAndHidesTheToolbarOverTheGpuView) {
  MW::MainWindow win;
  FakeView** f = use_fake([](FakeView& v) {
    v.gpu = true;
    v.seq = 0;  // nothing applied yet
  });
  MW::_ViewDialog dlg(win);
  // A native toolbar would break the Quick widget below it; raising it is enough.
  EXPECT_FALSE(dlg._tb->testAttribute(Qt::WA_NativeWindow));
  dlg.show();
  (*f)->tb_visible = [&] { return dlg._tb->isVisible(); };
  ASSERT_TRUE(dlg._snapshot_image());
  EXPECT_EQ((*f)->sync_reloads, 1);
  EXPECT_FALSE((*f)->tb_visible_at_snapshot);
  EXPECT_TRUE(dlg._tb->isVisible());
  // The first rebuild left the sequence number at 1. With both flags down the count stays 1; a
  // waiting debounce raises it to 2 and a busy worker to 3.
  for (auto [debounce, busy, rebuilds] : {std::tuple{false, false, 1}, {true, false, 2}, {false, true, 3}}) {
    (*f)->debounce = debounce;
    (*f)->busy = busy;
    dlg._snapshot_image();
    EXPECT_EQ((*f)->sync_reloads, rebuilds);
  }
}

TEST_F(DlgView, ExportWritesThePictureOrExplainsWhyNot) {
  MW::MainWindow win;
  FakeView** f = use_fake();
  MW::_ViewDialog dlg(win);
  // No answer is queued, so the save prompt counts as cancelled. The path is asked for before the
  // picture, which spares the snapshot.
  dlg._dlg_export();  // cancelled: no picture taken
  EXPECT_EQ((*f)->snapshots, 0);
  EXPECT_EQ(sp.asked().back().what, "save");
  EXPECT_TRUE(sp.asked().back().text == "导出 3D 效果图");

  const QString path = tmp_.filePath("v.png");
  sp.answer(path);
  dlg._dlg_export();
  EXPECT_FALSE((*f)->last_bg);  // the view's own background
  EXPECT_EQ(QImage(path).size(), QSize(64, 48));
  EXPECT_EQ(sp.asked().back().what, "inform");
  EXPECT_EQ(sp.asked().back().title, "导出成功");
  EXPECT_EQ(sp.asked().back().text, "已保存：\n" + path);

  // One name has an unknown format, the other a missing folder. Both must end in a warning and
  // leave no file behind.
  for (const QString& bad : {tmp_.filePath("v.nosuchformat"), tmp_.filePath("missing/v.png")}) {
    sp.answer(bad);
    dlg._dlg_export();
    EXPECT_EQ(sp.asked().back().what, "warn");
    EXPECT_EQ(sp.asked().back().title, "导出失败");
    EXPECT_EQ(sp.asked().back().text, "取不到当前 3D 画面");
    EXPECT_FALSE(QFile::exists(bad));
  }
}

TEST_F(DlgView, PrintTakesAWhitePictureIntoThePreview) {
  MW::MainWindow win;
  FakeView** f = use_fake();
  MW::_ViewDialog dlg(win);
  QImage shown;
  // The function receives the dialog in place of a user and returns its result code. The image is
  // copied out because the dialog need not outlive the call, and the reference cast throws if
  // another kind of dialog arrives.
  sp.answer(P::ScriptedPrompts::DialogFn([&](QDialog& d) {
    shown = dynamic_cast<MW::_ViewPrintPreview&>(d)._img;
    return int(QDialog::Rejected);
  }));
  dlg._dlg_print();
  EXPECT_EQ((*f)->last_bg, QColor("#ffffff"));
  EXPECT_EQ(shown.size(), QSize(64, 48));

  (*f)->picture = QImage();
  // With a null picture the user gets a warning instead of a preview of an empty page.
  dlg._dlg_print();
  EXPECT_EQ(sp.asked().back().what, "warn");
  EXPECT_EQ(sp.asked().back().title, "打印失败");
  EXPECT_EQ(sp.asked().back().text, "取不到当前 3D 画面，请稍候再试。");
}

TEST_F(DlgView, MaximiseTooltipFollowsTheWindowState) {
  MW::MainWindow win;
  MW::_ViewDialog dlg(win);
  EXPECT_EQ(dlg.max_act->toolTip(), "最大化 / 还原窗口");
  dlg.show();
  dlg._toggle_max();
  // The tooltip follows a change of window state, which arrives as an event, so events are
  // processed before each check.
  QApplication::processEvents();
  EXPECT_EQ(dlg.max_act->toolTip(), "还原窗口");
  dlg._toggle_max();
  QApplication::processEvents();
  EXPECT_EQ(dlg.max_act->toolTip(), "最大化窗口");
}

TEST_F(DlgView, MainWindowOpensOneWindowAndReloadsItEvenHidden) {
  MW::MainWindow win;
  FakeView** f = use_fake();
  win._open_3d();
  ASSERT_TRUE(win.view3d_dlg);
  const int soon = (*f)->soon;
  EXPECT_GE(soon, 1);
  // Closing only hides the dialog, so `*f` stays valid and the same window can be opened again.
  win.view3d_dlg->close();
  win._on_changed();
  EXPECT_EQ((*f)->soon, soon);  // hidden: marked stale only
  EXPECT_TRUE(win.view3d_dlg->_stale);
  win._open_3d();
  // Reopening makes up for the change missed while hidden.
  EXPECT_GT((*f)->soon, soon);
}

TEST_F(DlgView, PreparationShowsOverTheViewAndOnTheStatusBarUntilTheSceneIsIn) {
  MW::MainWindow win;
  win.show();
  // Busy from the start and without a progress text, as when the first build began before the
  // dialog registered its callback.
  FakeView** f = use_fake([](FakeView& v) { v.busy = true; });
  MW::_ViewDialog dlg(win);
  dlg.show();
  ASSERT_TRUE((*f)->progress);
  // The first build started before the window listened: a plain line first.
  QTRY_VERIFY_WITH_TIMEOUT(dlg.prep_label->isVisible(), 5000);
  EXPECT_EQ(dlg.prep_label->text(), QStringLiteral("正在准备 3D 视图…"));
  (*f)->progress(QStringLiteral("正在准备 3D 视图：转换模型 2/5"), false);
  EXPECT_EQ(dlg.prep_label->text(), QStringLiteral("正在准备 3D 视图：转换模型 2/5"));
  EXPECT_EQ(win.statusBar()->currentMessage(), QStringLiteral("正在准备 3D 视图：转换模型 2/5"));
  (*f)->progress(QStringLiteral("3D 视图已就绪"), true);
  EXPECT_FALSE(dlg.prep_label->isVisible());
  EXPECT_EQ(win.statusBar()->currentMessage(), QStringLiteral("3D 视图已就绪"));
  // A quick rebuild after an edit shows nothing.
  win.statusBar()->clearMessage();
  (*f)->progress(QStringLiteral("正在准备 3D 视图：生成墙体与楼板"), false);
  (*f)->progress(QStringLiteral("3D 视图已就绪"), true);
  // Gives a delayed label time to appear if the finished rebuild had not called it off. The status
  // bar stays empty too, even without the closing "ready" line.
  QTest::qWait(400);
  EXPECT_FALSE(dlg.prep_label->isVisible());
  EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
}
