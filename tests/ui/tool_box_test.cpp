#include "mainwin/tool_box.h"

#include "canvas/canvas.h"
#include "mainwin/icon_factories.h"
#include "mainwin/tool_host.h"
#include "models/project.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace C = orvu::canvas;
namespace M = orvu::models;
using orvu::mainwin::_ToolBox;

// A window holding a real canvas that records what the tool box asks of it
// and, like the real window, keeps the check marks in step with the mode.
class FakeWindow : public QWidget, public orvu::mainwin::ToolHost {
 public:
  // The canvas is both a member and a child widget. That works because members are destroyed
  // before the QWidget base: the canvas takes itself off the child list before the base deletes
  // its children.
  FakeWindow() : cv(project) { cv.setParent(this); }

  QWidget& host_widget() override { return *this; }
  C::Canvas& canvas() override { return cv; }
  void _set_tool(std::string_view mode) override {
    tools.emplace_back(mode);
    // Changing the mode emits mode_changed, so after sync_checks the check marks are already
    // updated when this call returns to the action's handler.
    cv.set_mode(mode);
  }
  void _set_poly_shape(int sides) override { shapes.push_back(sides); }

  // The window's share: check exactly the action of the canvas's mode.
  void sync_checks(const std::map<std::string, QAction*, std::less<>>& acts) {
    // The map is captured by reference, so it has to live as long as the mode can still change;
    // the tests pass the tool box's own map.
    QObject::connect(&cv, &C::Canvas::mode_changed, this, [&acts](const QString& m) {
      for (const auto& [mode, act] : acts) act->setChecked(mode == m.toStdString());
    });
  }

  // Declared before cv, which is constructed with it.
  M::Project project;
  C::Canvas cv;
  std::vector<std::string> tools;
  std::vector<int> shapes;
};

QImage icon_image(const QIcon& icon, int size) { return icon.pixmap(QSize(size, size)).toImage(); }

struct ToolCase {
  const char* mode;
  const char* text;
  const char* shortcut;
  // Null for the one tool that has no iconKey and no place in the strip.
  const char* icon;  // also the iconKey
  const char* tip;
};

// The entries with an icon stand in strip order, which the first test relies on when it counts
// through box.actions.
const ToolCase TOOL_CASES[] = {
    {"wall", "直墙", "B", "wall", "直墙 (B) · 右键平移 · 滚轮缩放"},
    {"rect", "矩形", "J", "rect", "矩形 (J) · 右键平移 · 滚轮缩放"},
    {"arc", "弧墙", "A", "arc", "弧墙 (A) · 右键平移 · 滚轮缩放"},
    {"poly", "多边形/圆", "P", "poly", "多边形/圆 (P) · 右键平移 · 滚轮缩放"},
    {"measure", "测量", "M", "measure", "测量 (M) · 右键平移 · 滚轮缩放"},
    {"dim", "尺寸标注", "D", "dim", "尺寸标注 (D) · 右键平移 · 滚轮缩放"},
    {"bg", "底图", "T", nullptr, "拖动/摆放底图 (T)：铺半透明参考图照图描墙"},
};

}  // namespace

TEST(ToolBox, ToolActionsCarryTheirModeTextShortcutIconAndTooltip) {
  FakeWindow win;
  const _ToolBox box(win);
  ASSERT_EQ(box.tool_actions.size(), 7u);
  // Six tools with an icon key plus undo and redo; the seventh tool has an action and a shortcut
  // but no strip button.
  ASSERT_EQ(box.actions.size(), 8);
  QActionGroup* group = box.tool_actions.at("wall")->actionGroup();
  ASSERT_NE(group, nullptr);
  // An exclusive group would not let a user uncheck the checked tool by triggering it again, which
  // is how the tool box returns to the select tool.
  EXPECT_FALSE(group->isExclusive());
  EXPECT_EQ(group->parent(), &win);

  int strip = 0;
  for (const ToolCase& c : TOOL_CASES) {
    SCOPED_TRACE(c.mode);
    QAction* act = box.tool_actions.at(c.mode);
    EXPECT_EQ(act->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(act->toolTip(), QString::fromUtf8(c.tip));
    EXPECT_EQ(act->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
    EXPECT_TRUE(act->isCheckable());
    EXPECT_FALSE(act->isChecked());
    EXPECT_EQ(act->parent(), &win);
    EXPECT_EQ(act->actionGroup(), group);
    // Being added to the window, and not merely owned by it, is what makes the shortcut work
    // there.
    EXPECT_TRUE(win.actions().contains(act));
    const QString kind = QString::fromLatin1(c.icon ? c.icon : "bg");
    EXPECT_EQ(act->icon().availableSizes(), (QList<QSize>{QSize(20, 20), QSize(40, 40)}));
    // Icons have no useful equality, so the rendered pixels are compared with those of the icon
    // factory.
    EXPECT_EQ(icon_image(act->icon(), 20), icon_image(orvu::mainwin::_tool_icon(kind, 20), 20));
    if (c.icon) {
      EXPECT_EQ(act->property("iconKey").toString(), kind);
      // strip moves on only for tools with an icon, so this also checks their order and that no
      // other action stands between them.
      EXPECT_EQ(box.actions.at(strip++), act);
    } else {
      EXPECT_FALSE(act->property("iconKey").isValid());
      EXPECT_FALSE(box.actions.contains(act));
    }
  }
  // Select has no action of its own; it is reached by switching the current tool off.
  EXPECT_FALSE(box.tool_actions.contains("select"));
  EXPECT_EQ(_ToolBox::ICON, 20);
}

TEST(ToolBox, UndoAndRedoEndTheStripAndDriveTheCanvas) {
  FakeWindow win;
  const _ToolBox box(win);
  // Positions 6 and 7 follow the six tool buttons at 0 to 5.
  QAction* undo = box.actions.at(6);
  QAction* redo = box.actions.at(7);
  const struct {
    QAction* act;
    const char* text;
    const char* tip;
    const char* keys;
    const char* icon;
  } rows[] = {{undo, "撤销", "撤销 (Ctrl+Z)", "Ctrl+Z", "undo"},
              {redo, "重做", "重做 (Ctrl+Y)", "Ctrl+Y", "redo"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.act->text(), QString::fromUtf8(r.text));
    EXPECT_EQ(r.act->toolTip(), QString::fromUtf8(r.tip));
    EXPECT_EQ(r.act->shortcut(), QKeySequence(QString::fromLatin1(r.keys)));
    EXPECT_EQ(r.act->property("iconKey").toString(), QString::fromLatin1(r.icon));
    EXPECT_EQ(icon_image(r.act->icon(), 20), icon_image(orvu::mainwin::_tool_icon(r.icon, 20), 20));
    EXPECT_FALSE(r.act->isCheckable());
    EXPECT_EQ(r.act->actionGroup(), nullptr);
    EXPECT_EQ(r.act->parent(), &win);
    EXPECT_TRUE(win.actions().contains(r.act));
  }

  // Puts one state on the undo list. Each undo then moves one entry to the redo list and each redo
  // moves it back, so the two sizes show that the action reached the canvas.
  win.cv._push();
  ASSERT_EQ(win.cv._undo.size(), 1u);
  undo->trigger();
  EXPECT_EQ(win.cv._undo.size(), 0u);
  EXPECT_EQ(win.cv._redo.size(), 1u);
  redo->trigger();
  EXPECT_EQ(win.cv._undo.size(), 1u);
  EXPECT_EQ(win.cv._redo.size(), 0u);
  undo->trigger();
  undo->trigger();  // an empty undo list: nothing happens
  EXPECT_EQ(win.cv._redo.size(), 1u);
  // Undo and redo leave the tool alone: _set_tool was not called.
  EXPECT_TRUE(win.tools.empty());
}

TEST(ToolBox, TriggeringChecksOrUnchecksAndTheWindowKeepsOneToolChecked) {
  FakeWindow win;
  const _ToolBox box(win);
  QAction* wall = box.tool_actions.at("wall");
  QAction* rect = box.tool_actions.at("rect");

  // The group by itself is non-exclusive.
  wall->trigger();
  EXPECT_EQ(win.tools, (std::vector<std::string>{"wall"}));
  EXPECT_EQ(win.cv.mode, "wall");
  rect->trigger();
  EXPECT_EQ(win.tools.back(), "rect");
  // sync_checks has not run yet, so nothing unchecks the first tool when the second is triggered.
  EXPECT_TRUE(wall->isChecked());
  EXPECT_TRUE(rect->isChecked());

  // With the window's sync one tool stays checked, the one of the canvas's mode.
  win.sync_checks(box.tool_actions);
  // trigger() first checks the action, then its handler sets the mode, and the sync unchecks wall
  // and rect, left over from above.
  box.tool_actions.at("dim")->trigger();
  EXPECT_EQ(win.tools.back(), "dim");
  for (const auto& [mode, act] : box.tool_actions) EXPECT_EQ(act->isChecked(), mode == "dim") << mode;

  // Triggering the checked tool goes back to the select tool: nothing checked.
  box.tool_actions.at("dim")->trigger();
  EXPECT_EQ(win.tools.back(), "select");
  EXPECT_EQ(win.cv.mode, "select");
  for (const auto& [mode, act] : box.tool_actions) EXPECT_FALSE(act->isChecked()) << mode;

  box.tool_actions.at("bg")->trigger();
  EXPECT_EQ(win.tools.back(), "bg");
  box.tool_actions.at("bg")->trigger();
  EXPECT_EQ(win.tools.back(), "select");

  // Check marks set from code call nothing back.
  const std::size_t calls = win.tools.size();
  // setChecked emits toggled but not triggered. The tool box has to listen to triggered only:
  // otherwise each mark that sync_checks sets would call _set_tool again from within a mode
  // change.
  for (const auto& [mode, act] : box.tool_actions) act->setChecked(true);
  for (const auto& [mode, act] : box.tool_actions) act->setChecked(false);
  EXPECT_EQ(win.tools.size(), calls);
  EXPECT_TRUE(win.shapes.empty());
}

TEST(ToolBox, PolygonMenuListsTheShapesAndSetsThem) {
  FakeWindow win;
  const _ToolBox box(win);
  ASSERT_NE(box.poly_menu, nullptr);
  EXPECT_EQ(box.tool_actions.at("poly")->menu(), box.poly_menu);
  EXPECT_EQ(box.poly_menu->parent(), &win);

  // The number is the count of sides passed to _set_poly_shape; 0 stands for the circle.
  const std::vector<std::pair<int, const char*>> shapes = {{3, "正三角形"},
                                                           {4, "正方形"},
                                                           {5, "五边形"},
                                                           {6, "六边形"},
                                                           {8, "正八边形"},
                                                           {12, "正十二边形"},
                                                           {0, "圆形（4 段弧墙拼整圆）"}};
  const QList<QAction*> entries = box.poly_menu->actions();
  ASSERT_EQ(entries.size(), static_cast<qsizetype>(shapes.size()));
  std::vector<int> want;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    QAction* e = entries.at(static_cast<qsizetype>(i));
    EXPECT_EQ(e->text(), QString::fromUtf8(shapes[i].second));
    EXPECT_EQ(e->data().toInt(), shapes[i].first);
    EXPECT_FALSE(e->isCheckable());
    EXPECT_FALSE(e->property("iconKey").isValid());
    // Triggering the entries in menu order lets one comparison of win.shapes check both the values
    // and that each entry calls back exactly once.
    e->trigger();
    want.push_back(shapes[i].first);
  }
  EXPECT_EQ(win.shapes, want);
  // Choosing a shape only reports the shape; the tool box does not switch tools itself.
  EXPECT_TRUE(win.tools.empty());
}

TEST(ToolBox, CallbacksOutliveTheToolBox) {
  FakeWindow win;
  std::map<std::string, QAction*, std::less<>> tools;
  QList<QAction*> strip;
  QMenu* menu = nullptr;
  {
    const _ToolBox box(win);
    // Only pointers are copied out. They stay valid after the block because the window owns the
    // objects, and the handlers must not refer to the tool box, which no longer exists when they
    // run.
    tools = box.tool_actions;
    strip = box.actions;
    menu = box.poly_menu;
  }
  tools.at("arc")->trigger();
  EXPECT_EQ(win.tools, (std::vector<std::string>{"arc"}));
  // The last menu entry is the circle, hence the recorded 0.
  menu->actions().back()->trigger();
  EXPECT_EQ(win.shapes, (std::vector<int>{0}));
  win.cv._push();
  strip.at(6)->trigger();
  EXPECT_EQ(win.cv._redo.size(), 1u);
}

TEST(ToolBox, ShortcutsWorkAnywhereInTheWindow) {
  FakeWindow win;
  const _ToolBox box(win);
  win.sync_checks(box.tool_actions);
  auto* elsewhere = new QWidget(&win);
  // A bare child that handles no keys itself: a key pressed on it can only have an effect through
  // the window's shortcuts.
  elsewhere->setFocusPolicy(Qt::StrongFocus);
  win.resize(300, 200);
  win.show();
  QApplication::setActiveWindow(&win);
  // Qt matches window shortcuts only while their window is active, so the keys wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
  elsewhere->setFocus();

  // The first T checks the background tool and the second unchecks it, so a shortcut toggles just
  // as a click does.
  QTest::keyClick(elsewhere, Qt::Key_T);
  EXPECT_EQ(win.tools, (std::vector<std::string>{"bg"}));
  QTest::keyClick(elsewhere, Qt::Key_T);
  EXPECT_EQ(win.tools.back(), "select");
  QTest::keyClick(elsewhere, Qt::Key_J);
  EXPECT_EQ(win.tools.back(), "rect");
  EXPECT_TRUE(box.tool_actions.at("rect")->isChecked());

  win.cv._push();
  // The state pushed above moves to the redo list here, and Ctrl+Y brings it back, leaving one
  // undo entry.
  QTest::keyClick(elsewhere, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(win.cv._redo.size(), 1u);
  QTest::keyClick(elsewhere, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(win.cv._redo.size(), 0u);
  EXPECT_EQ(win.cv._undo.size(), 1u);
}
