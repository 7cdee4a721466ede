#pragma once
// A user at the real main window. Plan points become mouse events on the
// canvas at the place the canvas shows them; commands are reached through the
// strips, the library tiles, the panels and the keyboard; every modal question
// is answered from a script. Nothing here calls an editing function.

#include "canvas/canvas.h"
#include "mainwin/main_window.h"
#include "prompts/prompts.h"

#include "ui/mw_test_util.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QDialog;
class QMenu;
class QTableWidget;
class QToolButton;

// Texts in failure messages and their explanations as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
QT_END_NAMESPACE

namespace orvu::journeys {

namespace C = orvu::canvas;
namespace MW = orvu::mainwin;
namespace P = orvu::prompts;

// Types `text` into `w`: ASCII as key clicks, other characters as an input method commits them.
void type_into(QWidget* w, const QString& text);

// The records of the current storey's items, sorted: equal lists hold the same items.
std::vector<std::string> item_records(models::Project& p);

class Journey : public MwTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds a fresh window (the previous one goes), shows it and waits until it is up.
  void open_window();

  MW::MainWindow& win() { return *win_; }
  C::Canvas& cv() { return win_->canvas(); }

  // ---- the mouse on the plan (plan millimetres)
  QPoint at(double x, double y) const;
  void move(double x, double y);
  void click(double x, double y, Qt::KeyboardModifiers mods = {});
  void right_click(double x, double y);
  // Press at `from`, move in `steps` even steps to `to`, release there.
  void drag(double x0, double y0, double x1, double y1, int steps = 8);
  // Turns the wheel by `notches` (negative: away from the user, zooming out) over a plan point.
  void wheel(double x, double y, int notches);
  // Clicks through a row of plan points, one after another.
  void click_path(std::initializer_list<std::pair<double, double>> pts);

  // ---- keys and text
  // A key to the widget with focus (the window when none has it).
  void key(int k, Qt::KeyboardModifiers mods = {});
  // A shortcut as the user presses it: a key with Ctrl unless told, through the shortcut map.
  void shortcut(int k, Qt::KeyboardModifiers mods = Qt::ControlModifier) { key(k, mods); }
  void type(const QString& text);

  // ---- commands
  // The strip button that carries `action`.
  QToolButton* strip_button(QAction* action) const;
  void click_button(QAbstractButton* b);
  // A left click in the middle of any widget (a link label, a list).
  void click_widget(QWidget* w);
  // Clicks the row `row` of a table (its first cell), with `mods` held.
  void click_row(QTableWidget* table, int row, Qt::KeyboardModifiers mods = {});
  // Brings a side-panel page up by clicking its tab.
  void show_page(QWidget* page);
  // Clicks the strip button of a drawing tool.
  void choose_tool(std::string_view mode);
  // Clicks the strip button (or the button over the canvas) of a command, found by its action text.
  void command(const QString& text);
  // Opens `menu` as a click on its button would, and chooses the entry whose text contains `entry`.
  void menu_entry(QMenu* menu, const QString& entry);
  // Picks a library tile: the page's category `cat`, the tile named `name` (its text or tooltip;
  // empty: the category's first tile).
  void pick_tile(QWidget* page, const QString& cat, const QString& name);

  // ---- answers to the next questions
  void answer(P::ScriptedPrompts::Answer a) { sp.answer(std::move(a)); }
  // Answers the next dialog as the user would work it: shown as running it
  // would show it, then `work` clicks in it; the dialog's result code, it
  // closed (rejected) when `work` left it open.
  void answer_dialog(std::function<void(QDialog&)> work);
  // The last question asked (empty when none).
  P::ScriptedPrompts::Asked last_asked() const;

  // ---- checks that the window is alive: it repaints and takes a click
  void expect_responsive();

  P::ScriptedPrompts sp;

 private:
  std::unique_ptr<P::ScopedPrompts> scope_;
  std::unique_ptr<MW::MainWindow> win_;
  double clock_ = 1000.0;  // the user's clock: a step takes a second
};

}  // namespace orvu::journeys
